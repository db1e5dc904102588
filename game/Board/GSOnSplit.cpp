/*
 * Sets up one region of a split-screen board and decides when that region is finished. The
 * constructor looks up the region, stores the box that dropped groups are bounced back into and
 * starts the camera flight; the drag limits, the tray and the outlines wait for the end of the
 * zoom. Pressing, dragging and dropping run in the base state, which comes back here through
 * LinkCell and CheckGameOver. The context carries the groups and outlines from region to region,
 * and a static reference remembers which scene has already been shrunk.
 */
#include "Board/GSOnSplit.h"

#include "Board/BoardScene.h"
#include "Board/JigsawCellGroup.h"
#include "Board/OutlineBoard.h"
#include "Board/PieceMaterials.h"
#include "Frame/EventMgr.h"
#include "Shared/Context.h"
#include "Storage/PlayerSingle.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace {

using GroupRef = engine::Ref<JigsawCellGroup>;

void SetActive(const std::vector<GroupRef>& groups, bool active) {
    for (const auto& group : groups)
        if (auto* g = group.get())
            g->sceneObject().SetActive(active);
}

// The game scene whose board area has been shrunk for split-screen play: the shrink is
// done once per game scene, at its first region.
engine::Ref<engine::SceneObject>& ShrunkScene() {
    // Static because each region is played by a new state object: a member would forget the shrink
    // between regions.
    static engine::Ref<engine::SceneObject> scene;
    return scene;
}

} // namespace

GSOnSplit::GSOnSplit(std::shared_ptr<Context> shared) : GSOnPlaying(std::move(shared)) {
    // The region must be known before the two calls below, which look it up; without a played
    // record it stays 0.
    if (const auto played = PlayerSingle::GetPlayed(context->currentImgID))
        cuttentId = played->currentId;
    StoreBounds();
    FlyToRegion();
}

std::vector<GroupRef> GSOnSplit::RegionGroups(int region) const {
    const auto found = context->splitCellGroups.find(region);
    return found == context->splitCellGroups.end() ? std::vector<GroupRef>{} : found->second;
}

// Spans the box of the groups' home places, which DropGroup passes to Rebound. Homes at (100, 40)
// and (300, -20) give nx 100, px 300, ny -20, py 40.
void GSOnSplit::StoreBounds() const {
    const std::vector<GroupRef> groups = RegionGroups(cuttentId);
    const JigsawCell* first = groups.empty() || !groups.front() ? nullptr : groups.front()->FirstCell();
    engine::Vec3 start;
    if (first)
        start = first->rightPos;
    else
        engine::Log::Debug("splitCellGroups == null");
    // Starting from a real home place keeps the origin out of the box; from zero, the example's nx
    // would be 0.
    float nx = start.x, px = start.x, ny = start.y, py = start.y;
    for (const auto& group : groups) {
        const JigsawCell* cell = group ? group->FirstCell() : nullptr;
        if (!cell)
            continue;
        nx = std::min(nx, cell->rightPos.x);
        px = std::max(px, cell->rightPos.x);
        ny = std::min(ny, cell->rightPos.y);
        py = std::max(py, cell->rightPos.y);
    }
    context->nx = nx;
    context->px = px;
    context->ny = ny;
    context->py = py;
}

void GSOnSplit::FlyToRegion() {
    engine::Camera* camera = MainCamera();
    if (!camera) {
        OnArrived();
        return;
    }
    // A flight of an earlier region still under way gives way to this one.
    engine::TweenManager::Kill(camera->sceneObject());
    if (const auto target = context->cameraPos.find(cuttentId); target != context->cameraPos.end())
        engine::TweenManager::Move(camera->sceneObject(), {target->second.x, target->second.y, 0},
                                   kMoveSeconds);
    // The zoom outlasts the move (0.3 s against 0.25 s), so OnArrived hangs on it and measures the
    // view with the camera at rest.
    engine::TweenManager::OrthographicSize(*camera, context->cameraOrthographicSize, kZoomSeconds)
        .OnComplete(Guard(std::function<void()>([this] { OnArrived(); })));
}

void GSOnSplit::OnArrived() {
    if (const engine::Camera* camera = MainCamera()) {
        // MouseDrag clamps the group's position to these four limits. With an unsafe top share of
        // 0.04 the upper one lies at viewport height 0.862.
        left = camera->ViewportToWorld({0, 0, 0}).x;
        right = camera->ViewportToWorld({1, 1, 0}).x;
        const UnsafeShares unsafe = Unsafe();
        top = camera->ViewportToWorld({0, kTopViewport - unsafe.top, 0}).y;
        bottom = camera->ViewportToWorld({0, kBottomViewport + unsafe.bottom, 0}).y;
    }
    ShowRegions();
    PlaceOutlines();
    ShrinkSceneOnce();
    // Once the board's area has its final size.
    if (auto* area = engine::SceneObject::Find(BoardScene::kBackground))
        OutlineBoard::Bake(*area, context->edgesCellGroups);
}

void GSOnSplit::ShowRegions() const {
    // All groups go dark first, so that only this region's are active when the tray event is sent;
    // the finished ones return after it.
    for (const auto& [region, groups] : context->splitCellGroups)
        SetActive(groups, false);
    SetActive(RegionGroups(cuttentId), true);
    // The tray takes the parked groups that are active: this region's pieces not yet
    // on the board.
    EventMgr::Instance().Dispatch<>(EVENT_ID::UPDATE_DRAG_ITEM);
    // The finished regions stay in view.
    for (const auto& [region, groups] : context->splitCellGroups)
        if (region < cuttentId)
            SetActive(groups, true);
}

void GSOnSplit::PlaceOutlines() const {
    auto& outlines = context->edgesCellGroups;
    if (outlines.empty())
        return;
    // The finished regions' places are covered by their pieces: their outlines go. The
    // region in play has its places marked in a warmer, brighter tint than the regions
    // still to come.
    for (const auto& [region, groups] : context->splitCellGroups) {
        // With region 1 in play, region 0 loses its outlines, region 1 is tinted and region 2 is
        // left as it is.
        if (region > cuttentId)
            continue;
        for (const auto& group : groups)
            if (const JigsawCellGroup* g = group.get())
                if (const auto found = outlines.find(g->index); found != outlines.end())
                    if (JigsawCell* outline = found->second.get()) {
                        if (region < cuttentId)
                            engine::SceneObject::Destroy(&outline->sceneObject());
                        else if (auto* quad = outline->meshRenderer.get(); quad && quad->material())
                            quad->material()->SetColor(PieceMaterials::kRegionEdgeColor);
                    }
    }
    for (const auto& [index, outlineRef] : outlines) {
        JigsawCell* outline = outlineRef.get();
        // Outlines destroyed in the loop above can still be in the map, only marked as pending.
        if (!outline || outline->sceneObject().destroyPending())
            continue;
        outline->transform().SetLocalPosition(outline->rightPos);
    }
}

engine::Vec2 GSOnSplit::ShrinkOf(int pieces) {
    switch (pieces) {
    case 140:
        return {30, 0};
    case 630:
        return {60, 40};
    case 1200:
        return {0, 10};
    default:
        return {0, 0};
    }
}

void GSOnSplit::ShrinkSceneOnce() const {
    engine::SceneObject* root = engine::SceneObject::Find("Root");
    // Scales are reduced by subtraction, so a second pass on the same root would shrink it again:
    // a 630-piece board would lose another 60 by 40.
    if (!root || ShrunkScene().get() == root)
        return;
    ShrunkScene() = root->ref();
    engine::Input::SetMultiTouchEnabled(false);
    const engine::Vec2 shrink = ShrinkOf(context->piecesX * context->piecesY);
    // The board area and the illustration.
    for (std::size_t child = 1; child <= 2 && child < root->transform().childCount(); ++child) {
        engine::Transform& quad = root->transform().GetChild(child);
        const engine::Vec3 scale = quad.localScale();
        quad.SetLocalScale({scale.x - shrink.x, scale.y - shrink.y, scale.z});
    }
}

void GSOnSplit::LinkCell(std::function<void()> completion) {
    Link(std::move(completion));
}

void GSOnSplit::Link(std::function<void()> completion) {
    // Only the region's groups are shown and loose: the search stays in the region.
    if (!LinkDropped())
        return;
    // Runs only after a link, and before the check that may request the next state. It clears
    // curGroup, so DropGroup keeps its own reference to the dropped group.
    if (completion)
        completion();
    CheckGameOver();
}

bool GSOnSplit::CheckGameOver() {
    const std::vector<GroupRef> groups = RegionGroups(cuttentId);
    // Null entries do not hold the region open, and a region without groups counts as finished at
    // once.
    const bool open = std::any_of(groups.begin(), groups.end(),
                                  [](const GroupRef& group) { return group && !group->freeze; });
    if (open) {
        EventMgr::Instance().Dispatch<>(EVENT_ID::SHOW_EDGES);
        return false;
    }
    RequestChange();
    return true;
}
