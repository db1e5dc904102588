#pragma once
// Split-screen play: the board played region by region. One state plays one region: it
// flies the board camera to the region and zooms onto it, shows the region's groups and
// those of the regions already finished, fills the tray with the region's pieces, puts
// the outline pieces of the regions still to come in their places, links only among the
// region's groups, and is complete when the region is. There is no pan or pinch zoom.
//
// Until the zoom has arrived the tray is empty and the movement limits are all 0, so a
// group dragged during the flight is held at the origin.

#include "Board/GSOnPlaying.h"

#include <vector>

class GSOnSplit : public GSOnPlaying {
public:
    static constexpr float kMoveSeconds = 0.25f;
    static constexpr float kZoomSeconds = 0.3f;
    // The strip between the tray and the top bar, as viewport heights.
    static constexpr float kBottomViewport = 0.25f;
    static constexpr float kTopViewport = 0.902f;

    explicit GSOnSplit(std::shared_ptr<Context> shared);

    // The region being played (the stored record's currentId).
    int cuttentId = 0;

    void LinkCell(std::function<void()> completion) override;
    bool CheckGameOver() override;

    // The link search of this mode: among the region's groups only (the others are
    // hidden or placed); a link lowers the stack and forgets the dragged group.
    void Link(std::function<void()> completion);

    // How the scene's board area and illustration shrink when the first region of a
    // game is set up (width, height).
    static engine::Vec2 ShrinkOf(int pieces);

private:
    std::vector<engine::Ref<JigsawCellGroup>> RegionGroups(int region) const;
    void StoreBounds() const;
    void FlyToRegion();
    // Once the camera has arrived: limits, groups, tray, outline pieces.
    void OnArrived();
    void ShowRegions() const;
    void PlaceOutlines() const;
    void ShrinkSceneOnce() const;
};
