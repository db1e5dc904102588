#include "Board/GSOnStart.h"

#include "Board/GSComplete.h"
#include "Board/GSFullScreen.h"
#include "Board/GSFullScreenRotation.h"
#include "Board/GSInitialized.h"
#include "Board/GSOnSplit.h"
#include "Board/GSOnSplitRotation.h"
#include "Board/GameStatus.h"
#include "Board/JigsawCellGroup.h"
#include "Frame/GameProcedure.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "Storage/PlayerSingle.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Routine.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <optional>

namespace {

constexpr float kFinished = 100.0f;

} // namespace

GSOnStart::GSOnStart(std::shared_ptr<Context> shared) : GameStatusBase(std::move(shared)) {
    isGameOver = false;
    const std::string& id = context->currentImgID;
    const auto stored = PlayerSingle::GetPlayed(id);
    if (context->isProgress && stored) {
        Resume(*stored);
        return;
    }
    Played fresh;
    fresh.imageId = id;
    fresh.groupId = context->currentGroupID;
    fresh.progress = 0;
    fresh.number = context->piecesX * context->piecesY;
    fresh.currentId = 0;
    fresh.type = TypeOf(Local::split_screen(), context->isRotation);
    if (!stored)
        StartAfresh(fresh, false);
    else if (stored->number != fresh.number || stored->type != fresh.type)
        StartAfresh(fresh, true);
    else
        Resume(*stored);
}

void GSOnStart::StartAfresh(const Played& record, bool replace) {
    if (replace)
        PlayerSingle::RemoveHistoryData(record.imageId);
    PlayerSingle::AddHistoryData(record);
    if (ComputeBounds(record.type > 1, 0))
        CopyBounds();
    RequestChange();
}

void GSOnStart::Resume(const Played& record) {
    if (auto* camera = MainCamera()) {
        const auto& picture = context->texture ? context->texture : context->sourceTexture;
        const float width = picture ? static_cast<float>(picture->width()) : 0.0f;
        const float size = GSInitialized::ScreenRatio() * width * 0.5f;
        camera->SetOrthographicSize(size);
        camera->transform().SetLocalPosition({0, -size / 9.0f, 0});
    }
    currentId = record.currentId;
    if (ComputeBounds(record.type > 1, currentId))
        CopyBounds();
    GameProcedure::Instance().StartRoutine(Reset(context->currentImgID));
}

bool GSOnStart::ComputeBounds(bool split, int region) {
    std::vector<engine::Ref<JigsawCellGroup>> groups;
    bool first = true;
    if (split) {
        if (region >= static_cast<int>(context->splitCellGroups.size()))
            return false;
        if (const auto found = context->splitCellGroups.find(region); found != context->splitCellGroups.end())
            groups = found->second;
        if (groups.empty() || !groups.front() || !groups.front()->FirstCell()) {
            engine::Log::Debug("splitCellGroups == null");
            nx = px = ny = py = 0;
            first = false;
        }
    } else {
        for (const auto& [index, group] : context->cellGroups)
            groups.push_back(group);
    }
    for (const auto& group : groups) {
        const JigsawCell* cell = group ? group->FirstCell() : nullptr;
        if (!cell)
            continue;
        const engine::Vec3 right = cell->rightPos;
        nx = first ? right.x : std::min(nx, right.x);
        px = first ? right.x : std::max(px, right.x);
        ny = first ? right.y : std::min(ny, right.y);
        py = first ? right.y : std::max(py, right.y);
        first = false;
    }
    return true;
}

void GSOnStart::CopyBounds() const {
    context->nx = nx;
    context->px = px;
    context->ny = ny;
    context->py = py;
}

bool GSOnStart::BoardGone(const std::weak_ptr<const int>& alive, const Board& board) {
    return alive.expired() ||
           std::none_of(board.begin(), board.end(), [](const auto& g) { return g.second; });
}

void GSOnStart::RestoreAtOnce(const Board& board, const JigsawProgresses& saved) {
    for (const JigsawProgress& entry : saved.progress) {
        const auto found = board.find(entry.id);
        JigsawCellGroup* group = found == board.end() ? nullptr : found->second.get();
        if (!group)
            continue;
        const engine::Vec3 place{entry.pos.x, entry.pos.y, JigsawCellGroup::kPlacedDepth};
        if (group->transform().localPosition() == place)
            continue;
        group->transform().SetLocalPosition(place);
        RightPos(*group);
    }
}

bool GSOnStart::AnimateBack(const Board& board, const JigsawProgress& entry,
                            const std::shared_ptr<int>& moving) {
    const auto found = board.find(entry.id);
    JigsawCellGroup* group = found == board.end() ? nullptr : found->second.get();
    if (!group)
        return false;
    ++*moving;
    engine::TweenManager::MoveLocal(group->sceneObject(), {entry.pos.x, entry.pos.y, 0}, kMoveSeconds)
        .OnComplete(Guard(std::function<void()>([this, g = found->second, moving] {
            --*moving;
            if (auto* target = g.get())
                RightPos(*target);
        })));
    return true;
}

// Coroutine locals stay at function scope and co_await takes plain values: block-scope
// objects alive across a suspension are not reliably destroyed once by this compiler.
engine::Routine GSOnStart::Reset(std::string pictureId) {
    const std::weak_ptr<const int> alive = lifeToken();
    const Board board = context->cellGroups;
    const JigsawProgresses saved = PlayerSingle::GetPlayedProgress(pictureId);
    const std::optional<Played> record = PlayerSingle::GetPlayed(pictureId);
    const auto moving = std::make_shared<int>(0);
    const bool restore = !saved.progress.empty() && record;
    const bool finished = restore && record->progress == kFinished;
    const engine::WaitUntil landed{
        [moving, alive, board] { return *moving == 0 || BoardGone(alive, board); }};
    if (restore && !finished)
        RestoreAtOnce(board, saved);
    for (std::size_t i = 0; finished && i < saved.progress.size(); ++i) {
        if (!AnimateBack(board, saved.progress[i], moving))
            continue;
        co_await engine::WaitSeconds{kMoveSeconds};
        if (BoardGone(alive, board))
            co_return;
    }
    // Tweens step after routines in a frame: let the last move land (and snap) before
    // the check looks at it.
    if (finished) {
        co_await landed;
    }
    if (BoardGone(alive, board))
        co_return;
    if (restore)
        isGameOver = CheckGameOver();
    co_await engine::WaitSeconds{kSettleSeconds};
    if (BoardGone(alive, board))
        co_return;
    RequestChange();
}

std::vector<engine::Ref<JigsawCellGroup>> GSOnStart::Candidates(bool split) const {
    if (split) {
        const auto found = context->splitCellGroups.find(currentId);
        return found == context->splitCellGroups.end() ? std::vector<engine::Ref<JigsawCellGroup>>{}
                                                       : found->second;
    }
    std::vector<engine::Ref<JigsawCellGroup>> all;
    all.reserve(context->cellGroups.size());
    for (const auto& [index, group] : context->cellGroups)
        all.push_back(group);
    return all;
}

void GSOnStart::RightPos(JigsawCellGroup& group) {
    group.UpdateCellPos();
    const JigsawCell* first = group.FirstCell();
    if (!first)
        return;
    const engine::Vec3 position = group.transform().localPosition();
    const engine::Vec3 offset = first->rightPos - engine::Vec3{position.x, position.y, 0};
    if (offset.Length() < context->dockValue) {
        group.SetToRightPositionSplit(offset);
        group.UpdateCellPos();
        return;
    }
    Link(group, Local::split_screen());
}

bool GSOnStart::Link(JigsawCellGroup& group, bool split) {
    const float dock = context->dockValue;
    for (const auto& candidateRef : Candidates(split)) {
        JigsawCellGroup* candidate = candidateRef.get();
        // Groups in the tray wait off the board; their pieces have no board position.
        if (!candidate || candidate == &group || candidate->freeze || candidate->IsOffBoard() ||
            (split && candidate->cells.empty()))
            continue;
        for (const auto& aRef : group.cells) {
            const JigsawCell* a = aRef.get();
            if (!a)
                continue;
            for (const auto& bRef : candidate->cells) {
                const JigsawCell* b = bRef.get();
                if (!b || !JigsawCell::Neighbours(a->Info.pos, b->Info.pos))
                    continue;
                const engine::Vec3 expected = b->currentPos + (a->rightPos - b->rightPos);
                const engine::Vec3 offset = expected - a->currentPos;
                const float distance = split ? offset.xy().Length() : offset.Length();
                if (distance >= dock)
                    continue;
                group.SetToLinkPositionSplit(offset);
                candidate->AddCells(group.cells);
                group.freeze = true;
                return true;
            }
        }
    }
    return false;
}

bool GSOnStart::CheckGameOver() const {
    if (Local::split_screen()) {
        const auto found = context->splitCellGroups.find(currentId);
        if (found == context->splitCellGroups.end())
            return false;
        return std::all_of(found->second.begin(), found->second.end(),
                           [](const auto& group) { return !group || group->freeze; });
    }
    return std::all_of(context->cellGroups.begin(), context->cellGroups.end(),
                       [](const auto& entry) { return !entry.second || entry.second->freeze; });
}

void GSOnStart::Handle(GameStatus& status, std::shared_ptr<Context> shared) {
    if (isGameOver)
        status.state = std::make_shared<GSComplete>(std::move(shared));
    else if (Local::split_screen() && context->isRotation)
        status.state = std::make_shared<GSOnSplitRotation>(std::move(shared));
    else if (Local::split_screen())
        status.state = std::make_shared<GSOnSplit>(std::move(shared));
    else if (context->isRotation)
        status.state = std::make_shared<GSFullScreenRotation>(std::move(shared));
    else
        status.state = std::make_shared<GSFullScreen>(std::move(shared));
}
