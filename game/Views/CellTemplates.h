#pragma once
// The piece templates: "Cell", a group holding one piece, and "Edge", a single outline
// piece. Their quads start from the shared materials below; the board set-up gives
// those the cut's atlases, and every piece then takes its own copy (JigsawCell::SetCell).
//
// Pieces and shadows draw with the "Piece" shader from the piece atlas (a shadow is the
// atlas's alpha in the shadow tint, "_Shadow" = 1), so a whole board of both is one
// instanced draw; the outline pieces show the silhouette atlas.
//
//   Cell (JigsawCellGroup)
//     Piece (JigsawCell)
//       Draw    quad + box collider over the piece's own cell
//       Shadow  quad behind the piece, inactive
//   Edge (JigsawCell)
//     Quad    quad, no collider

#include "engine/render/Material.h"

#include <memory>

class CellTemplates {
public:
    static constexpr const char* kCell = "Cell";
    static constexpr const char* kEdge = "Edge";
    // The tint of shadows (drawn from the silhouette atlas) and of outline pieces.
    static constexpr engine::Color kShadowColor{0, 0, 0, 0.35f};
    static constexpr engine::Color kEdgeColor{1, 1, 1, 0.5f};

    static void Register();

    static engine::Material& CellMaterial() { return *SharedCellMaterial(); }
    static engine::Material& ShadowMaterial() { return *SharedShadowMaterial(); }
    static engine::Material& EdgeMaterial() { return *SharedEdgeMaterial(); }
    static const std::shared_ptr<engine::Material>& SharedCellMaterial();
    static const std::shared_ptr<engine::Material>& SharedShadowMaterial();
    static const std::shared_ptr<engine::Material>& SharedEdgeMaterial();

    static constexpr const char* kShadowProperty = "_Shadow";

private:
    static constexpr const char* kPieceShader = "Piece";
    static constexpr const char* kEdgeShader = "Outline";
    static const std::shared_ptr<engine::Material>& Shared(int which, const char* shaderName,
                                                           engine::Color tint, float shadow);
    static std::shared_ptr<engine::Material>& Slot(int which);
};
