#pragma once
// A group of linked pieces: the unit the player drags. Every group starts with one
// piece; a link moves the pieces of one group into another, which then carries them.
// A group placed at its pieces' correct position is frozen there.

#include "Board/JigsawCell.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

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
    // A turn is a number of quarter turns clockwise, 0 to 3.
    static constexpr float kQuarterTurn = -90;
    static constexpr int kTurns = 4;
    // A held group rises: it shows this much larger (its pieces stay where they are for
    // the play logic; only what they show grows), its shadow further, darker and
    // softer. It rises and settles in these times.
    static constexpr float kLiftScale = 1.04f;
    static constexpr float kRiseSeconds = 0.1f;
    static constexpr float kSettleSeconds = 0.15f;

    int index = 0;
    // Only ever appended to.
    std::vector<engine::Ref<JigsawCell>> cells;
    bool freeze = false;

    void AddCells(const std::vector<engine::Ref<JigsawCell>>& addCells);
    // Takes the piece as a child, keeping where it is in the world, at local z 0.
    void AddCell(const engine::Ref<JigsawCell>& cell);
    // Local z: placed groups stay at -1 whatever is asked.
    void UpdateIndex(float deep);
    // Records every piece's board position (where the group's move and turn put it),
    // z -3.
    void UpdateCellPos();
    // Flashes every piece for 0.2 seconds.
    void ShowMask();
    void HideMask();
    void ShowShadow();
    void HideShadow();
    // Pushes the group back inside the bounds (left, right, bottom, top, world units)
    // and sets its z to -5. The pieces' recorded positions are left to the caller.
    void Rebound(float nx, float px, float ny, float py);

    // Full-screen play: place and freeze at world position + delta, unturned, with the
    // sound, the saved positions and the flash.
    void SetToRightPosition(engine::Vec3 delta, const std::string& currentImgID);
    // Split-screen play and restore: place and freeze unturned, silently and without
    // saving.
    void SetToRightPositionSplit(engine::Vec3 delta);
    // Full-screen play: move by delta to join a neighbour, with the sound, the saved
    // positions and the flash. The caller hands the pieces over and freezes the group.
    void SetToLinkPosition(engine::Vec3 delta, const std::string& currentImgID);
    // Split-screen play and restore: only the move.
    void SetToLinkPositionSplit(engine::Vec3 delta);
    // What a player hears and sees of a snap or a link: the sound and the flash.
    void AnnouncePlaced();

    // How far the group is lifted (0 lying, 1 held), at once.
    void SetLift(float amount);
    float lift() const { return lifted; }
    // The size it shows at, 1 lying.
    float shownScale() const { return (1 + (kLiftScale - 1) * lifted) * arrival; }
    // Rises to held over kRiseSeconds.
    void Rise();
    // Settles from `from` down to lying over kSettleSeconds, easing out. The play logic
    // puts the group down first, lying (SetLift(0)), and lets it settle after.
    void Settle(float from);
    // A group that comes out of the tray first shows at the size its card showed it
    // (`scale` of its board size) and grows or shrinks to its board size over
    // kArriveSeconds.
    void Arrive(float scale);
    static constexpr float kArriveSeconds = 0.2f;

    // Off the board, waiting in the tray (parked or pulled back into it).
    bool IsOffBoard() const;
    // The first piece, or null.
    JigsawCell* FirstCell() const;
    // The group that holds a piece now, or null.
    static JigsawCellGroup* Of(const JigsawCell& cell);

    // How far the group is turned, in quarter turns clockwise (0 to 3).
    int Turn() const;
    void SetTurn(int turn);
    // A board offset between two of the group's pieces as it shows when the group is
    // turned by `turn`.
    static engine::Vec3 Turned(engine::Vec3 offset, int turn);

    // Every piece's saved entry (its index, world position and turn) for the picture.
    void SaveCells(const std::string& currentImgID) const;

private:
    void EnableColliders(bool enabled) const;
    void SetBevel(bool on) const;
    // A loose group's rim is its outer edge: no piece shows it on a side where a piece of
    // the group lies beside it.
    void BevelOuterRim() const;
    void ApplyLift(float amount);
    // Shows the pieces at the lift and arrival in force.
    void Show();
    float lifted = 0;
    // Rising: drawn over the page from the rise's first frame, while still lying.
    bool rising = false;
    float arrival = 1;
    engine::Tween lifting;
    engine::Tween arriving;
};
