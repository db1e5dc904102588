#pragma once
// The board set-up state: builds one group per piece, parked off the board, frames the
// board camera on the picture and asks the machine to move on to the game start.

#include "Board/GameStatusBase.h"
#include "Board/Int2.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <map>
#include <memory>
#include <vector>

class JigsawCell;
class JigsawCellGroup;

class GSInitialized : public GameStatusBase {
public:
    explicit GSInitialized(std::shared_ptr<Context> shared);

    engine::Ref<engine::SceneObject> backgroundQuad;
    engine::Ref<engine::SceneObject> illustrateQuad;
    float docked = 0;
    const char* prefGroupEdge;
    std::map<int, engine::Ref<JigsawCellGroup>> cellGroups;
    int numberX = 0;
    int numberY = 0;
    Int2 cellSize;
    engine::Ref<engine::SceneObject> cellGroupRoot;
    engine::Ref<engine::SceneObject> rootEdges;
    float ratio = 0;
    std::map<int, engine::Vec2> cameraPos;
    std::map<int, std::vector<engine::Ref<JigsawCellGroup>>> splitCellGroups;
    std::map<int, engine::Ref<JigsawCell>> edgesCellGroups;

    void Handle(GameStatus& status, std::shared_ptr<Context> shared) override;

    void OnInitialized();
    void SetData();
    void CreateCellGroup();
    // Context.cells: each group's piece, under its index.
    void IndexCells();
    void SetCellGroupPosition();
    // The split-screen regions and their outline pieces.
    void SplitScreen();
    void BoardCreateEdges();

    // Screen height over width, from the graphics device's screen when there is one.
    static float ScreenRatio();

    // Where the board camera starts: its orthographic size and height.
    struct CameraFrame {
        float size;
        float y;
    };
    // The whole picture (w x h board units) in view: as wide as the screen, a little
    // above the middle; a picture too tall for that is fitted into the screen's band
    // between the page's top buttons and its tray, so that no place lies under the tray.
    // `banner` is the share of the screen's height the banner takes below the page, and
    // `unsafe` the screen's unsafe rows, which move the band's edges in.
    static CameraFrame BoardFrame(float w, float h, float screenRatio, float banner = 0,
                                  UnsafeShares unsafe = {});
    // The banner's share of the screen's height (0 without one).
    static float BannerShare();
    // The band's top and bottom, as fractions of the screen height from the top.
    static constexpr float kBandTop = 200.0f / 2340.0f;
    static constexpr float kBandBottom = (2340.0f - 489.0f - 24.0f) / 2340.0f;

private:
    Int2 PictureSize() const;
};
