#pragma once
// The draw piece template "Draw": an object with a JigsawCellDraw, on the draw layer,
// whose child carries the quad. Every instance starts on the board's shared draw
// material (the draw shader, colour and alpha written as they are) and gets the four
// joint masks (PieceMaterials).

class DrawTemplate {
public:
    static void Register();
};
