#pragma once
// The cut preview page (dialog TRANSITION). This part holds the cut: once the picture
// has been downloaded, Set cuts it into the piece picture (the picture's colours with the
// pieces' shapes as one signed distance field in alpha, see PieceField) and hands it,
// with the picture, to the current procedure's context.
//
// The cut runs synchronously inside Set, on the transition scene's "Root" (the parent
// of the draw pieces) and "Camera2" (the cut camera): one draw piece per piece, all laid
// over their cells, rendered in one draw by the cut camera into the piece picture, which
// the board's pieces, their shadows and split-screen play's outline pieces all read.

#include "Board/Int2.h"
#include "Board/JigsawCellDraw.h"
#include "Board/JigsawCellJoint.h"
#include "UI/UIBase.h"
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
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
namespace engine::ui {
class RawImage;
class Text;
} // namespace engine::ui

class UIExchangePage : public UIBase {
public:
    using CellDraws = std::map<std::int32_t, engine::Ref<JigsawCellDraw>>;

    // The page: its animation ("loading" loops, "loadingEnd" follows the download) and
    // the held load of the game scene.
    engine::Ref<engine::Animator> animator;
    std::shared_ptr<engine::SceneLoad> asyncOperation;

    // Set on the template: the picture's preview in its frame, its name, the piece count,
    // and the panel that takes the bar's place when the picture does not come.
    engine::Ref<engine::ui::RawImage> preview;
    engine::Ref<engine::SceneObject> previewFrame;
    engine::Ref<engine::ui::Text> title;
    engine::Ref<engine::ui::Text> details;
    engine::Ref<engine::SceneObject> bar;
    engine::Ref<engine::SceneObject> failure;
    engine::Ref<engine::ui::Text> failureTitle;
    engine::Ref<engine::ui::Text> failureText;
    engine::Ref<engine::SceneObject> retryButton;

    static constexpr engine::Vec2 kPreviewMax{760, 760};
    static constexpr float kPreviewInset = 28;
    // How far the work has come (0..1): the download fills most of the bar, then the
    // decode and the cut. The bar follows it smoothly.
    static constexpr float kDownloadShare = 0.6f;
    static constexpr float kDecodedProgress = 0.7f;
    static constexpr float kScaledProgress = 0.8f;
    float progress = 0;
    float shownProgress = 0;
    // Seconds the page stays up at least, and at a full bar before the game.
    static constexpr float kLeastSeconds = 2.0f;
    static constexpr float kFullSeconds = 0.5f;
    // A picture that cannot be opened says so this long, then the home screens return.
    static constexpr float kCannotOpenSeconds = 3.0f;
    static constexpr const char* kCannotOpen = "This picture cannot be opened";
    static constexpr const char* kCannotDownload = "The picture did not arrive";

    // Holds the game scene, downloads the chosen picture, cuts it, then releases the
    // scene.
    void Show(std::shared_ptr<Context> shared) override;
    // Retry after a failed download: the download starts again from the beginning.
    void LinkFail();
    // The failure panel: a download that failed offers Retry and Home; a file that is
    // not a picture offers Home only and goes home by itself after a moment.
    void ShowFailure(bool cannotOpen);
    // Back to the home screens; the held game scene is given up.
    void GoHome();
    // The picture in the preview frame (the frame hides while there is none).
    void ShowPreview(std::shared_ptr<engine::Texture> picture);
    void OnUpdate() override;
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

    // Cuts `texture` into x columns and y rows and stores the picture and the piece
    // picture in the current procedure's context. A picture that would exceed the device's texture size limit
    // or the memory budget (the setting "atlas_budget_mib", 256 by default) is first scaled down, keeping its
    // proportions; a picture the grid does not divide is cropped around its centre to whole cells. The
    // context's texture becomes the picture as cut.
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
    // Lays the draw pieces out over their cells, centred on the cut camera.
    void PlacementCellDraw();
    // Renders the piece picture (RGBA8, the picture's size: its colours, and the pieces'
    // field in alpha) and stores it in the context, for the pieces and for the outline
    // pieces (destinationTexture and blankTexture are the same texture); the picture is
    // the context's sourceTexture. The last cut's target is reused when it
    // has the same size.
    void PlacementCamera();
    // Gives every draw piece the picture whose colours it copies (null: none).
    void SetDrawPicture(const std::shared_ptr<engine::Texture>& picture);

    // The size a picture is cut at: its own, or scaled down with its proportions kept
    // until twice it fits within maxTextureSize and 4 x W x H x atlasBytesPerTexel bytes
    // within atlasBudget bytes (0: no budget): the piece picture, W x H texels of 4 bytes.
    static Int2 CutSize(Int2 picture, int maxTextureSize, std::int64_t atlasBudget = 0,
                        int atlasBytesPerTexel = 1);
    // The largest size within `picture` that is a whole number of cells of `grid` each
    // way (a side shorter than its cell count is kept).
    static Int2 WholeCells(Int2 picture, Int2 grid);
    // Where the whole-cell part of a picture starts, from its top-left corner: half the
    // spare columns on the left, half the spare rows (rounded down) on the top.
    static Int2 WholeCellsOrigin(Int2 picture, Int2 grid);

    // Lets the last game's pictures go once no board shows them (home, or the system
    // short of memory there): the target kept for the next cut, the picture and the
    // piece picture in `context`, the piece materials with the joint masks, and the compiled
    // shaders nothing holds any more. The next cut makes them again.
    static void ReleaseLastCut(Context& context);

private:
    void Prepare();
    // The last cut's target, drawn into again by a cut of the same size and layout.
    static std::shared_ptr<engine::RenderTarget>& KeptTarget();
};
