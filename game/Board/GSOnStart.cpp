/*
 * Starts or resumes a picture's game. The constructor compares the stored play record with the
 * chosen cut and mode, then either writes a fresh record and asks for the next state, or runs
 * Reset, a routine that puts the saved pieces back over several frames. Every restored group
 * passes through RightPos, which snaps it, links it or leaves it loose. Reset then settles
 * isGameOver, and Handle picks the successor from it. Because the routine may outlast this state,
 * it tests BoardGone after each wait before it touches a member.
 */
#include "Board/GSOnStart.h"

#include "Board/GSComplete.h"
#include "Board/GSFullScreen.h"
#include "Board/GSFullScreenRotation.h"
#include "Board/GSInitialized.h"
#include "Board/GSOnSplit.h"
#include "Board/GSOnSplitRotation.h"
#include "Board/GameStatus.h"
#include "Board/JigsawCellGroup.h"
#include "Board/LinkSearch.h"
#include "Frame/GameProcedure.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "Storage/PlayerSingle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Routine.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <optional>

namespace {

// PlacedPercent divides before it multiplies, so a full board gives 1.0 * 100, exactly 100, and
// Reset can compare with ==. A board with 47 of 48 pieces placed stays below it.
constexpr float kFinished = 100.0f;

} // namespace

GSOnStart::GSOnStart(std::shared_ptr<Context> shared) : GameStatusBase(std::move(shared)) {
    // The flag is static and would otherwise carry the result of the previous game into this one.
    isGameOver = false;
    const std::string& id = context->currentImgID;
    const auto stored = PlayerSingle::GetPlayed(id);
    Played fresh;
    fresh.imageId = id;
    fresh.groupId = context->currentGroupID;
    fresh.progress = 0;
    fresh.number = context->piecesX * context->piecesY;
    fresh.currentId = 0;
    fresh.type = TypeOf(Local::split_screen(), context->isRotation);
    // With isProgress set, any stored record is resumed. Otherwise it must match in piece count
    // and mode: a stored 48-piece game with rotation (type 1) does not serve a 48-piece game
    // without it (type 0), and is replaced.
    if (stored && (context->isProgress || (stored->number == fresh.number && stored->type == fresh.type))) {
        // The tray's pieces as they were left; the restore turns the board's pieces.
        if (context->isRotation)
            ApplyTurns(*context, stored->turns);
        // The turns must be set before this call, while each group still holds one piece, since
        // the restore may link groups together.
        Resume(*stored);
        return;
    }
    // The random turns go into the record at once, so that leaving and resuming shows the same
    // turns.
    if (context->isRotation) {
        TurnAtRandom();
        fresh.turns = TurnsOf(*context);
    }
    StartAfresh(fresh, stored.has_value());
}

void GSOnStart::TurnAtRandom() const {
    // Every piece waits at a quarter turn of its own; the restore turns saved pieces back
    // as they were saved.
    for (const auto& [index, group] : context->cellGroups)
        if (auto* g = group.get())
            g->SetTurn(engine::Random::Range(0, JigsawCellGroup::kTurns));
}

// The old record is removed before the new one is added for the same picture. Types 2 and 3 are
// the split-screen ones, hence the test for more than 1; a fresh split game begins in region 0.
void GSOnStart::StartAfresh(const Played& record, bool replace) {
    if (replace)
        PlayerSingle::RemoveHistoryData(record.imageId);
    PlayerSingle::AddHistoryData(record);
    if (ComputeBounds(record.type > 1, 0))
        CopyBounds();
    // This still runs inside the constructor, before the machine can hold the new state, so the
    // change is queued instead of made here.
    RequestChange();
}

// Frames the camera for the picture, the screen and the space the banner and unsafe rows take,
// then starts the restore. The record's region goes into currentId first, because the bounds here
// and CheckGameOver later depend on it.
void GSOnStart::Resume(const Played& record) {
    if (auto* camera = MainCamera()) {
        const auto& picture = context->texture ? context->texture : context->sourceTexture;
        const float width = picture ? static_cast<float>(picture->width()) : 0.0f;
        const float height =
            context->sourceTexture ? static_cast<float>(context->sourceTexture->height()) : 0.0f;
        const auto frame = GSInitialized::BoardFrame(width, height, GSInitialized::ScreenRatio(),
                                                     GSInitialized::BannerShare(), Unsafe());
        camera->SetOrthographicSize(frame.size);
        camera->transform().SetLocalPosition({0, frame.y, 0});
    }
    currentId = record.currentId;
    if (ComputeBounds(record.type > 1, currentId))
        CopyBounds();
    GameProcedure::Instance().StartRoutine(Reset(context->currentImgID));
}

// Takes the smallest and largest correct x and y over the first piece of each group, so these are
// piece centres and not the picture's edges. With columns at -150, -50, 50 and 150, nx is -150 and
// px is 150.
bool GSOnStart::ComputeBounds(bool split, int region) {
    std::vector<engine::Ref<JigsawCellGroup>> groups;
    bool first = true;
    if (split) {
        // The members keep their old values here, and the false result keeps the caller from
        // copying them to the context.
        if (region >= static_cast<int>(context->splitCellGroups.size()))
            return false;
        if (const auto found = context->splitCellGroups.find(region); found != context->splitCellGroups.end())
            groups = found->second;
        if (groups.empty() || !groups.front() || !groups.front()->FirstCell()) {
            engine::Log::Debug("splitCellGroups == null");
            // The box collapses to the origin. With first cleared, any later group that does have
            // a piece can only widen it from there.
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

// Takes the saved positions by value and returns them clamped, leaving the stored ones as they
// are. It measures the whole board, not the current split region.
JigsawProgresses GSOnStart::OnBoard(const Board& board, JigsawProgresses saved) {
    bool first = true;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& [index, group] : board) {
        const JigsawCell* cell = group ? group->FirstCell() : nullptr;
        if (!cell)
            continue;
        const engine::Vec3 right = cell->rightPos;
        minX = first ? right.x : std::min(minX, right.x);
        maxX = first ? right.x : std::max(maxX, right.x);
        minY = first ? right.y : std::min(minY, right.y);
        maxY = first ? right.y : std::max(maxY, right.y);
        first = false;
    }
    // Without a single piece there are no limits to clamp to, so the positions pass through
    // unchanged.
    if (first)
        return saved;
    // Play keeps every dropped piece within the places of the pieces; a stored position
    // beyond them (1e30, say) would leave a piece neither on the board nor in the tray.
    for (JigsawProgress& entry : saved.progress) {
        // With piece places from -150 to 150, a saved x of 400 becomes 150 and one of 20 stays 20.
        entry.pos.x = std::clamp(entry.pos.x, minX, maxX);
        entry.pos.y = std::clamp(entry.pos.y, minY, maxY);
    }
    return saved;
}

// True when this state has been destroyed or no group of the board is left. An empty board counts
// as gone too, since none_of holds for an empty range. It is static and works on its arguments
// alone, so it may be called after the state has died.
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
        // A group already at this place, depth included, is skipped whole: its turn is not set and
        // RightPos does not run.
        if (group->transform().localPosition() == place)
            continue;
        group->transform().SetLocalPosition(place);
        // The turn has to be set before RightPos, which snaps only unturned groups.
        group->SetTurn(entry.turn);
        RightPos(*group);
    }
}

bool GSOnStart::AnimateBack(const Board& board, const JigsawProgress& entry,
                            const std::shared_ptr<int>& moving) {
    const auto found = board.find(entry.id);
    JigsawCellGroup* group = found == board.end() ? nullptr : found->second.get();
    if (!group)
        return false;
    // Counted before the tween starts and uncounted when it lands, so zero means that no move is
    // under way.
    ++*moving;
    group->SetTurn(entry.turn);
    // Guard drops the callback once this state is gone, and the count then never returns to zero;
    // the wait in Reset therefore also ends on BoardGone. The captured reference is checked again
    // on landing because the group may have been destroyed meanwhile.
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
    // Token, board and saved positions are local copies, so the checks after each wait need
    // nothing from this object.
    const std::weak_ptr<const int> alive = lifeToken();
    const Board board = context->cellGroups;
    const JigsawProgresses saved = OnBoard(board, PlayerSingle::GetPlayedProgress(pictureId));
    const std::optional<Played> record = PlayerSingle::GetPlayed(pictureId);
    const auto moving = std::make_shared<int>(0);
    // Positions without a record, or a record without positions, restore nothing; the routine then
    // only waits kSettleSeconds and moves on to play.
    const bool restore = !saved.progress.empty() && record;
    const bool finished = restore && record->progress == kFinished;
    const engine::WaitUntil landed{
        [moving, alive, board] { return *moving == 0 || BoardGone(alive, board); }};
    if (restore && !finished)
        RestoreAtOnce(board, saved);
    // The pieces of a finished puzzle go back one after another, 0.1 seconds each, so 100 pieces
    // take about 10 seconds. An entry without a group costs no wait.
    for (std::size_t i = 0; finished && i < saved.progress.size(); ++i) {
        if (!AnimateBack(board, saved.progress[i], moving))
            continue;
        co_await engine::WaitSeconds{kMoveSeconds};
        // The game may have been left during the wait. The next AnimateBack would use a destroyed
        // state, so this test comes first.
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
    // Runs after all snaps and links, since CheckGameOver reads the freeze flags of the groups.
    if (restore)
        isGameOver = CheckGameOver();
    co_await engine::WaitSeconds{kSettleSeconds};
    if (BoardGone(alive, board))
        co_return;
    RequestChange();
}

void GSOnStart::RightPos(JigsawCellGroup& group) {
    group.UpdateCellPos();
    const JigsawCell* first = group.FirstCell();
    if (!first)
        return;
    const engine::Vec3 position = group.transform().localPosition();
    // Only x and y count: the depth of a placed group would otherwise add to the distance. A piece
    // that belongs at (150, 50) and lies at (147, 54) has the offset (3, -4), length 5, and snaps
    // if dockValue is greater than 5.
    const engine::Vec3 offset = first->rightPos - engine::Vec3{position.x, position.y, 0};
    if (group.Turn() == 0 && offset.Length() < context->dockValue) {
        group.SetToRightPositionSplit(offset);
        group.UpdateCellPos();
        return;
    }
    // A saved group of several pieces comes back whole: each of its pieces joins every
    // neighbour it was saved beside.
    if (LinkSearch::LinkAll(*context, group, context->dockValue, {}))
        return;
    // Loose: above the placed pieces, and above the loose ones restored before it.
    group.UpdateIndex(JigsawCellGroup::kReboundDepth - static_cast<float>(looseRestored++));
}

// In split-screen play only the current region has to be complete, and an unknown region is never
// complete. Null groups count as placed.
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

// Completion outranks the mode. Storing the successor drops the machine's reference to this state,
// which stays alive because GameStatus::Request holds another until Handle returns.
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
