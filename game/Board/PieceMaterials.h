#pragma once
// The piece templates' names and the materials they start from. The board owns them:
// the board set-up gives the shared materials the cut's atlases, and every piece then
// takes its own copy (JigsawCell::SetCell); the templates (registered by the views)
// only build objects on them.
//
// Pieces and shadows draw with the "Piece" shader from the piece picture (the main
// texture: the picture's colours with the cut's field in alpha, see PieceField); a
// shadow is the shape in the shadow tint ("_Shadow" = 1). A whole board of both is one
// instanced draw. The outline pieces read the same piece picture. The draw pieces of the cut draw with the
// "JigsawDraw" material, which holds the joint masks.

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string_view>
#include <vector>

class PieceMaterials {
public:
    // Template names: a group holding one piece, a single outline piece, a draw piece.
    static constexpr const char* kCell = "Cell";
    static constexpr const char* kEdge = "Edge";
    static constexpr std::string_view kDraw = "Draw";

    // The tint of shadows (drawn from the mask) and of outline pieces.
    static constexpr engine::Color kShadowColor{0, 0, 0, 0.35f};
    static constexpr engine::Color kEdgeColor{1, 1, 1, 0.5f};
    // The outline pieces of the region in play.
    static constexpr engine::Color kRegionEdgeColor{1, 0.82f, 0.5f, 0.65f};
    static constexpr const char* kShadowProperty = "_Shadow";
    static constexpr const char* kJointsProperty = "_Joints";
    // Loose pieces are bevelled (1), placed ones not (0).
    static constexpr const char* kBevelProperty = "_Bevel";

    static engine::Material& CellMaterial() { return *SharedCellMaterial(); }
    static engine::Material& ShadowMaterial() { return *SharedShadowMaterial(); }
    static engine::Material& EdgeMaterial() { return *SharedEdgeMaterial(); }
    static const std::shared_ptr<engine::Material>& SharedCellMaterial();
    static const std::shared_ptr<engine::Material>& SharedShadowMaterial();
    static const std::shared_ptr<engine::Material>& SharedEdgeMaterial();
    // The shared materials and the draw material go, with the picture and the atlases
    // the last cut gave them, the joint masks and their hold on the shaders; they are
    // made again on first use.
    static void Release();

    // The draw pieces' shared material, made on first use for the live device, with the
    // joint masks ("_Joints": the flat side's mask, then the three tabs', stacked bottom
    // to top in one texture). It lives until Release or the end of the graphics device it
    // was made for.
    static const std::shared_ptr<engine::Material>& DrawMaterial();

private:
    static constexpr const char* kPieceShader = "Piece";
    static constexpr const char* kEdgeShader = "Outline";
    static const std::shared_ptr<engine::Material>& Shared(int which, const char* shaderName,
                                                           engine::Color tint, float shadow);
    static std::shared_ptr<engine::Material>& Slot(int which);
};
