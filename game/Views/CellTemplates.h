#pragma once
// The piece templates "Cell", a group holding one piece, and "Edge", a single outline
// piece, built on the board's shared materials (PieceMaterials).
//
//   Cell (JigsawCellGroup)
//     Piece (JigsawCell)
//       Draw    quad + box collider over the piece's own cell
//       Shadow  quad behind the piece, inactive
//   Edge (JigsawCell)
//     Quad    quad, no collider

class CellTemplates {
public:
    static void Register();
};
