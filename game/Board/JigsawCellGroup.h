#pragma once
// A group of linked pieces: the unit the player drags. Every group starts with one
// piece; a link moves the pieces of one group into another, which then carries them.
// A group placed at its pieces' correct position is frozen there.

#include "Board/JigsawCell.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

class JigsawCellGroup : public engine::Component {
public:
    // Placed groups lie here; loose ones further back.
    static constexpr float kPlacedDepth = -1.0f;
    static constexpr float kReboundDepth = -5.0f;
    static constexpr float kMaskSeconds = 0.2f;
    // Off-board positions: groups parked before they reach the board, and groups pulled
    // back into the tray.
    static constexpr engine::Vec3 kParked{-20000, -20000, 0};
    static constexpr engine::Vec3 kInTray{20000, 20000, 0};

    int index = 0;
    // Only ever appended to.
    std::vector<engine::Ref<JigsawCell>> cells;
    bool freeze = false;

    void AddCells(const std::vector<engine::Ref<JigsawCell>>& addCells);
    // Takes the piece as a child, keeping where it is in the world, at local z 0.
    void AddCell(const engine::Ref<JigsawCell>& cell);
    // Local z: placed groups stay at -1 whatever is asked.
    void UpdateIndex(float deep);
    // Records every piece's board position (local + group), z -3.
    void UpdateCellPos();
    // Flashes every piece for 0.2 seconds.
    void ShowMask();
    void HideMask();
    void ShowShadow();
    void HideShadow();
    // Pushes the group back inside the bounds (left, right, bottom, top, world units)
    // and sets its z to -5. The pieces' recorded positions are left to the caller.
    void Rebound(float nx, float px, float ny, float py);

    // Full-screen play: place and freeze at world position + delta, with the sound,
    // the saved positions and the flash.
    void SetToRightPosition(engine::Vec3 delta, const std::string& currentImgID);
    // Split-screen play and restore: place and freeze, silently and without saving.
    void SetToRightPositionSplit(engine::Vec3 delta);
    // Full-screen play: move by delta to join a neighbour, with the sound, the saved
    // positions and the flash. The caller hands the pieces over and freezes the group.
    void SetToLinkPosition(engine::Vec3 delta, const std::string& currentImgID);
    // Split-screen play and restore: only the move.
    void SetToLinkPositionSplit(engine::Vec3 delta);

    // Off the board, waiting in the tray (parked or pulled back into it).
    bool IsOffBoard() const;
    // The first piece, or null.
    JigsawCell* FirstCell() const;

    // Every piece's saved entry (its index and world position) for the picture.
    void SaveCells(const std::string& currentImgID) const;

    // What a link search needs of one piece: its place in the grid, its right position
    // and where it is now. Read once, before any group changes.
    struct PieceState {
        Int2 grid;
        engine::Vec3 right;
        engine::Vec3 current;
    };
    std::vector<PieceState> PieceStates() const;

private:
    void EnableColliders(bool enabled) const;
};
