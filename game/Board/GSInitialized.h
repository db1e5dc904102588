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

private:
    Int2 PictureSize() const;
};
