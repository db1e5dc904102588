#pragma once
// The piece templates' names and the materials they start from. The board owns them:
// the board set-up gives the shared materials the cut's atlases, and every piece then
// takes its own copy (JigsawCell::SetCell); the templates (registered by the views)
// only build objects on them.
//
// Pieces and shadows draw with the "Piece" shader from the piece atlas (a shadow is the
// atlas's alpha in the shadow tint, "_Shadow" = 1), so a whole board of both is one
// instanced draw; the outline pieces show the silhouette atlas. The draw pieces of the
// cut preview page draw with the "JigsawDraw" material and the four joint masks.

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

    // The tint of shadows (drawn from the silhouette atlas) and of outline pieces.
    static constexpr engine::Color kShadowColor{0, 0, 0, 0.35f};
    static constexpr engine::Color kEdgeColor{1, 1, 1, 0.5f};
    // The outline pieces of the region in play.
    static constexpr engine::Color kRegionEdgeColor{1, 0.82f, 0.5f, 0.65f};
    static constexpr const char* kShadowProperty = "_Shadow";
    // Loose pieces are bevelled (1), placed ones not (0).
    static constexpr const char* kBevelProperty = "_Bevel";

    static engine::Material& CellMaterial() { return *SharedCellMaterial(); }
    static engine::Material& ShadowMaterial() { return *SharedShadowMaterial(); }
    static engine::Material& EdgeMaterial() { return *SharedEdgeMaterial(); }
    static const std::shared_ptr<engine::Material>& SharedCellMaterial();
    static const std::shared_ptr<engine::Material>& SharedShadowMaterial();
    static const std::shared_ptr<engine::Material>& SharedEdgeMaterial();

    // The draw pieces' shared material, made on first use for the live device, and the
    // joint masks (the flat mask, then the three tab masks). Both live as long as the
    // graphics device they were made for.
    static const std::shared_ptr<engine::Material>& DrawMaterial();
    static const std::vector<std::shared_ptr<engine::Texture>>& JointMasks();

private:
    static constexpr const char* kPieceShader = "Piece";
    static constexpr const char* kEdgeShader = "Outline";
    static const std::shared_ptr<engine::Material>& Shared(int which, const char* shaderName,
                                                           engine::Color tint, float shadow);
    static std::shared_ptr<engine::Material>& Slot(int which);
};
