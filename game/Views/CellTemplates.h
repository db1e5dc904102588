#pragma once
// The piece templates: "Cell", a group holding one piece, and "Edge", a single outline
// piece. Their quads start from the shared materials below; the board set-up gives
// those the cut's atlases, and every piece then takes its own copy (JigsawCell::SetCell).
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
    static constexpr engine::Color kEdgeColor{1, 1, 1, 0.3f};

    static void Register();

    static engine::Material& CellMaterial() { return *SharedCellMaterial(); }
    static engine::Material& ShadowMaterial() { return *SharedShadowMaterial(); }
    static engine::Material& EdgeMaterial() { return *SharedEdgeMaterial(); }
    static const std::shared_ptr<engine::Material>& SharedCellMaterial();
    static const std::shared_ptr<engine::Material>& SharedShadowMaterial();
    static const std::shared_ptr<engine::Material>& SharedEdgeMaterial();

private:
    static constexpr const char* kShader = "Quad";
    static const std::shared_ptr<engine::Material>& Shared(int which, engine::Color tint);
    static std::shared_ptr<engine::Material>& Slot(int which);
};
