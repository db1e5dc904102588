#pragma once
// The shared game context: the one record through which procedures, game states,
// dialogs and pages exchange the catalogue and the state of the current game. It is
// created once, when the catalogue has arrived, and lives for the whole process.

#include "Catalogue/CatalogueIndexes.h"
#include "Catalogue/ServerRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
} // namespace engine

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

    // The current game's grid: columns and rows.
    int piecesX = 0;
    int piecesY = 0;

    // The picture of the current game: the chosen picture's preview first, then the full
    // picture once the cut preview page has downloaded it.
    std::shared_ptr<engine::Texture> texture;

    // The cut: the picture as cut, the piece atlas (RGBA8) and the silhouette atlas
    // (RGBA16F), both twice the picture's size each way. Kept until the next cut.
    std::shared_ptr<engine::Texture> sourceTexture;
    std::shared_ptr<engine::Texture> destinationTexture;
    std::shared_ptr<engine::Texture> blankTexture;
};
