#pragma once
// The cut preview page (dialog TRANSITION). This part holds the cut: once the picture
// has been downloaded, Set cuts it into the piece atlas and the silhouette atlas and
// hands both, with the picture, to the current procedure's context.
//
// The cut runs synchronously inside Set, on the transition scene's "Root" (the parent
// of the draw pieces) and "Camera2" (the cut camera): one draw piece per piece, all laid
// side by side, rendered twice by the cut camera, once with the picture and once
// without.

#include "Board/Int2.h"
#include "Board/JigsawCellDraw.h"
#include "Board/JigsawCellJoint.h"
#include "UI/UIBase.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {
class SceneLoad;
class Routine;
} // namespace engine

class UIExchangePage : public UIBase {
public:
    using CellDraws = std::map<std::int32_t, engine::Ref<JigsawCellDraw>>;

    // The page: its animation ("loading" loops, "loadingEnd" follows the download) and
    // the held load of the game scene.
    engine::Ref<engine::Animator> animator;
    std::shared_ptr<engine::SceneLoad> asyncOperation;

    // Holds the game scene, downloads the chosen picture, cuts it, then releases the
    // scene.
    void Show(std::shared_ptr<Context> shared) override;
    // Retry after the no-network dialog: the download starts again from the beginning.
    void LinkFail();
    // The download routine; it runs on the procedure machine, not on the page.
    static engine::Routine LoadImage2(engine::Ref<UIExchangePage> page, std::string url);

    // Cutting state.
    std::int32_t numberX = 0;
    std::int32_t numberY = 0;
    std::shared_ptr<engine::Texture> sourceTexture;
    engine::Ref<engine::SceneObject> cellGroupRoot;
    engine::Ref<engine::Camera> drawCamera;
    Int2 cellSize;
    // The shared material of the draw piece template "Draw".
    std::shared_ptr<engine::Material> drawMaterial;
    std::shared_ptr<engine::Texture> destinationTexture;
    std::shared_ptr<engine::Texture> blankTexture;
    CellDraws cellInfos;

    // Cuts `texture` into x columns and y rows and stores the picture and both atlases in
    // the current procedure's context. A picture whose atlas (twice its size each way)
    // would exceed the device's texture size limit is first scaled down, keeping its
    // proportions, and the context's texture becomes that scaled picture too.
    void Set(std::int32_t x, std::int32_t y, std::shared_ptr<engine::Texture> texture);
    // The whole cut: prepare, CreateCellDraw, CellJoints, PlacementCellDraw,
    // PlacementCamera.
    void Initialized();
    // One draw piece per piece under cellGroupRoot, keyed by px + py * numberX.
    void CreateCellDraw();
    // The sides of every piece, row by row from the top, left to right.
    void CellJoints();
    // The sides of piece (posX, posY): the top and left copy the neighbours' bottom and
    // right with the flag turned over, the right and bottom are drawn at random, border
    // sides are flat. Reads nothing but its arguments (and the random generator).
    static JigsawCellJoint CreateJoints(std::int32_t posX, std::int32_t posY, const CellDraws& cellInfos,
                                        std::int32_t numberX, std::int32_t numberY);
    // Lays the draw pieces out at a pitch of two cells, centred on the cut camera.
    void PlacementCellDraw();
    // Renders both atlases at 2W x 2H and stores them in the context.
    void PlacementCamera();
    // Renders `camera` once into a new pixelWidth x pixelHeight texture of `format`.
    static std::shared_ptr<engine::Texture> CaptureTexture2D(engine::Camera& camera, int pixelWidth,
                                                             int pixelHeight, engine::TextureFormat format);

    // The size a picture is cut at: its own, or scaled down with its proportions kept
    // until twice it fits within maxTextureSize.
    static Int2 CutSize(Int2 picture, int maxTextureSize);

private:
    void Prepare();
};
