#pragma once
// The shared game context: the one record through which procedures, game states,
// dialogs and pages exchange the catalogue and the state of the current game. It is
// created once, when the catalogue has arrived, and lives for the whole process.

#include "Shared/CatalogueIndexes.h"
#include "Shared/Picture.h"
#include "Shared/PlayerRecords.h"
#include "Shared/ServerRecords.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
} // namespace engine

class JigsawCell;
class JigsawCellGroup;

class Context {
public:
    // Catalogue indexes, filled once from the groups reply.
    GroupIndex id2group;
    PictureIndex id2picture;   // plain pictures
    PictureIndex id2suitgroup; // sets, with their members' ids in `suits`
    PictureIndex id2suit;      // members of sets
    GroupPicturesIndex group2Pictures;
    TopBanners topBanners; // the home page banners

    // Image cache bookkeeping: identifiers of the cached previews and banners, and of
    // the pictures whose cached images have become stale.
    std::vector<std::string> previewCache;
    std::vector<std::string> bannerCache;
    std::vector<std::string> oldCache;

    // The player's own split-screen setting, kept while a resumed game forces its saved
    // mode; resetSplit is set while it must be written back.
    bool currentSplit = true;
    bool resetSplit = false;
    // The current picture (its uniqid, the key of its progress records) and its group.
    std::string currentImgID;
    int currentGroupID = 0;

    // The current game's grid: columns and rows.
    int piecesX = 0;
    int piecesY = 0;
    // The saved game's time stamp when one is resumed from the player's own list.
    std::int64_t timestamp = 0;
    bool isRotation = false;
    // The game continues saved progress instead of starting afresh.
    bool isProgress = false;

    // The picture of the current game: the chosen picture's preview first, then the full
    // picture once the cut preview page has downloaded it.
    std::shared_ptr<engine::Texture> texture;
    // The catalogue record of the current picture (image2: the full picture's address).
    Picture picture;
    // The progress record of a resumed game, as the screens that resume one found it.
    Played played;

    // Half the board camera's view height for the whole board or the current region.
    float cameraOrthographicSize = 0;
    // Distance under which a dropped group snaps to its place or links to a neighbour.
    float dockValue = 0;
    // The camera position of each split-screen region.
    std::map<int, engine::Vec2> cameraPos;
    // Left, right, bottom and top bounds a dropped group is kept inside (world units).
    float nx = 0;
    float px = 0;
    float ny = 0;
    float py = 0;

    // The cut: the picture as cut, and the piece picture (RGBA8, the picture's size: its
    // colours, and in alpha the pieces' shapes as one signed distance field), which both
    // the pieces and the outline pieces read (destinationTexture and blankTexture are the
    // same texture). Kept until the next cut.
    std::shared_ptr<engine::Texture> sourceTexture;
    std::shared_ptr<engine::Texture> destinationTexture;
    std::shared_ptr<engine::Texture> blankTexture;

    // The groups of the current game by index; the groups of each split-screen region;
    // the outline pieces of split-screen play by piece index.
    std::map<int, engine::Ref<JigsawCellGroup>> cellGroups;
    std::map<int, std::vector<engine::Ref<JigsawCellGroup>>> splitCellGroups;
    std::map<int, engine::Ref<JigsawCell>> edgesCellGroups;
    // Every piece of the current game by piece index (px + py x nx): the index through
    // which a drop finds the groups beside its pieces.
    std::vector<engine::Ref<JigsawCell>> cells;
};
