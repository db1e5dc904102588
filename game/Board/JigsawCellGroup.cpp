/*
 * Moves, turns, lifts, snaps and saves a set of pieces as one by parenting them to this object's
 * transform. Snaps and links move the group transform first and save afterwards, because saving
 * reads the pieces' resulting world positions. Each piece also carries a recorded currentPos that
 * link searches compare, so it has to be kept in step with the transforms. Two tweens, one for
 * lift and one for arrival size, change separate values that meet in Show, which passes both to
 * the pieces.
 */
#include "Board/JigsawCellGroup.h"

#include "Audio/AudioMgr.h"
#include "Board/RaisedCamera.h"
#include "Storage/PlayerSingle.h"
#include "engine/core/Log.h"
#include "engine/render/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

void JigsawCellGroup::AddCells(const std::vector<engine::Ref<JigsawCell>>& addCells) {
    // The list may be this group's own: walk a copy.
    const auto adding = addCells;
    for (const auto& cell : adding)
        AddCell(cell);
    // Done once after the whole batch, since a later piece can cover a side of an earlier one.
    // AddCell on its own leaves the rim as it was.
    BevelOuterRim();
}

void JigsawCellGroup::AddCell(const engine::Ref<JigsawCell>& cell) {
    // Appended before the null check, so the list can hold empty references; that is why the loops
    // over it test each piece.
    cells.push_back(cell);
    auto* piece = cell.get();
    if (!piece)
        return;
    engine::Transform& t = piece->transform();
    t.SetParent(&transform(), true);
    engine::Vec3 local = t.localPosition();
    // The pieces lie flat within the group, so their depth comes from the group's own z.
    local.z = 0;
    t.SetLocalPosition(local);
}

void JigsawCellGroup::UpdateIndex(float deep) {
    engine::Vec3 local = transform().localPosition();
    local.z = freeze ? kPlacedDepth : deep;
    transform().SetLocalPosition(local);
}

void JigsawCellGroup::UpdateCellPos() {
    // The board root is the world's origin at unit scale: a piece's world position is its
    // board position, turned with its group.
    for (const auto& cell : cells)
        if (auto* piece = cell.get()) {
            // Reads the transforms as they are now, so call it after the group has been moved or
            // turned; otherwise link searches compare old positions.
            piece->currentPos = piece->transform().position();
            piece->currentPos.z = -3;
        }
}

void JigsawCellGroup::ShowMask() {
    for (const auto& cell : cells)
        if (auto* piece = cell.get())
            piece->ShowMask();
    // The flashed pieces themselves are restored: by then they may belong to another
    // group, and this one may have been emptied by a link.
    sceneObject().Invoke(
        [flashed = cells] {
            for (const auto& cell : flashed)
                if (auto* piece = cell.get())
                    piece->HideMask();
        },
        kMaskSeconds);
}

void JigsawCellGroup::HideMask() {
    for (const auto& cell : cells)
        if (auto* piece = cell.get())
            piece->HideMask();
}

void JigsawCellGroup::ShowShadow() {
    for (const auto& cell : cells)
        if (auto* piece = cell.get())
            piece->ShowShadow();
}

void JigsawCellGroup::HideShadow() {
    for (const auto& cell : cells)
        if (auto* piece = cell.get())
            piece->HideShadow();
}

void JigsawCellGroup::Rebound(float nx, float px, float ny, float py) {
    const engine::Vec3 position = transform().position();
    // The extents start from the group's own origin, so that point is kept inside the bounds too,
    // and a group without pieces still gets a valid result. Piece positions are measured, not
    // their outlines.
    float minX = position.x, maxX = position.x, minY = position.y, maxY = position.y;
    for (const auto& cell : cells)
        if (const auto* piece = cell.get()) {
            const engine::Vec3 p = piece->transform().position();
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    float x = position.x, y = position.y;
    // The left bound wins when both are crossed: with bounds -10 to 10 and pieces from -12 to 13,
    // the group moves right by 2 and still reaches 15. The bottom bound wins in the same way
    // below.
    if (minX < nx)
        x += nx - minX;
    else if (maxX > px)
        x += px - maxX;
    if (minY < ny)
        y += ny - minY;
    else if (maxY > py)
        y += py - maxY;
    transform().SetPosition({x, y, kReboundDepth});
}

void JigsawCellGroup::SetLift(float amount) {
    // A rise or settle still running would overwrite the new amount on its next step, so it is
    // stopped first.
    lifting.Kill();
    rising = false;
    ApplyLift(amount);
}

void JigsawCellGroup::ApplyLift(float amount) {
    lifted = std::clamp(amount, 0.0f, 1.0f);
    Show();
}

void JigsawCellGroup::Show() {
    for (const auto& cell : cells)
        if (auto* piece = cell.get())
            piece->Lift(lifted, arrival, piece->transform().localPosition());
    // Lifted, it is drawn over the page (the tray) until it lies flat again.
    RaisedCamera::Raise(sceneObject(), lifted > 0 || rising);
}

void JigsawCellGroup::Arrive(float scale) {
    arriving.Kill();
    // A zero or negative scale counts as full size, which needs no animation.
    arrival = scale > 0 ? scale : 1;
    Show();
    if (arrival == 1)
        return;
    const float from = arrival;
    arriving = engine::TweenManager::Animate(*this, kArriveSeconds, [this, from](float p) {
        // Eases out: from 0.6, p = 0.5 gives eased 0.75 and an arrival of 0.9, so most of the
        // change comes early.
        const float eased = 1 - (1 - p) * (1 - p);
        arrival = from + (1 - from) * eased;
        Show();
    });
}

void JigsawCellGroup::Rise() {
    const float from = lifted;
    // Stops any running lift animation without changing the height shown. It also clears rising,
    // so the flag has to be set after this call.
    SetLift(from);
    rising = true;
    Show();
    lifting = engine::TweenManager::Animate(*this, kRiseSeconds, [this, from](float p) {
        // Goes through ApplyLift because SetLift would kill the very tween that is running this
        // step and clear rising. Starting from 0.2, p = 0.5 gives 0.8.
        ApplyLift(from + (1 - from) * (1 - (1 - p) * (1 - p)));
    });
}

void JigsawCellGroup::Settle(float from) {
    SetLift(from);
    if (from <= 0)
        return;
    // The square makes the drop fast at first and slow at the end: from 1, p = 0.5 already leaves
    // only 0.25.
    lifting = engine::TweenManager::Animate(*this, kSettleSeconds,
                                            [this, from](float p) { ApplyLift(from * (1 - p) * (1 - p)); });
}

void JigsawCellGroup::SetBevel(bool on) const {
    for (const auto& cell : cells)
        if (auto* piece = cell.get())
            piece->SetBevel(on);
}

void JigsawCellGroup::BevelOuterRim() const {
    // A frozen group shows no bevel, so pieces handed to a placed group lose theirs here.
    if (freeze) {
        SetBevel(false);
        return;
    }
    std::vector<Int2> taken;
    taken.reserve(cells.size());
    for (const auto& cell : cells)
        if (const auto* piece = cell.get())
            taken.push_back(piece->Info.pos);
    // Row first, then column. The sort and the binary search must share this order, or lookups
    // would miss pieces that are present.
    const auto before = [](Int2 a, Int2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
    std::sort(taken.begin(), taken.end(), before);
    const auto has = [&](Int2 at) { return std::binary_search(taken.begin(), taken.end(), at, before); };
    for (const auto& cell : cells)
        if (auto* piece = cell.get()) {
            const Int2 p = piece->Info.pos;
            int sides = 0;
            // A side counts as rim when no piece of the group holds the grid place next to it,
            // which includes the picture's border. Rows grow downwards, so y - 1 is the top. For
            // pieces at (1, 1) and (2, 1), the first loses its right side and the second its left.
            sides |= has({p.x - 1, p.y}) ? 0 : JigsawCell::kLeft;
            sides |= has({p.x + 1, p.y}) ? 0 : JigsawCell::kRight;
            sides |= has({p.x, p.y - 1}) ? 0 : JigsawCell::kTop;
            sides |= has({p.x, p.y + 1}) ? 0 : JigsawCell::kBottom;
            piece->SetBevelSides(sides);
        }
}

void JigsawCellGroup::EnableColliders(bool enabled) const {
    for (const auto& cell : cells)
        if (const auto* piece = cell.get())
            if (auto* box = piece->collider())
                box->SetEnabled(enabled);
}

void JigsawCellGroup::SaveCells(const std::string& currentImgID) const {
    // One commit for the whole group: a large group linking must not cost a store write
    // per piece.
    std::vector<JigsawProgress> pieces;
    pieces.reserve(cells.size());
    for (const auto& cell : cells)
        if (const auto* piece = cell.get())
            pieces.push_back({piece->index, piece->transform().position(), Turn()});
    PlayerSingle::SetPlayedProgress(currentImgID, pieces);
}

void JigsawCellGroup::SetToRightPosition(engine::Vec3 delta, const std::string& currentImgID) {
    engine::Log::Debug("Right");
    freeze = true;
    // The target is for the group's origin, which the rotation reset below does not shift.
    const engine::Vec3 target = transform().position() + delta;
    EnableColliders(false);
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_JIGSAW_ADSORPTION);
    transform().SetLocalRotation(0);
    transform().SetPosition({target.x, target.y, kPlacedDepth});
    SetBevel(false);
    // Saved only after the rotation and position are final, since the entries take both from the
    // transforms. The pieces' currentPos is not updated here; a link search does not read it for a
    // frozen neighbour group.
    SaveCells(currentImgID);
    ShowMask();
    ShowShadow();
}

void JigsawCellGroup::SetToRightPositionSplit(engine::Vec3 delta) {
    // Setting freeze also makes later UpdateIndex calls keep the placed depth.
    freeze = true;
    engine::Vec3 target = transform().position() + delta;
    EnableColliders(false);
    target.z = kPlacedDepth;
    transform().SetLocalRotation(0);
    transform().SetPosition(target);
    SetBevel(false);
    ShowShadow();
}

void JigsawCellGroup::SetToLinkPosition(engine::Vec3 delta, const std::string& currentImgID) {
    engine::Log::Debug("Position");
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_JIGSAW_ADSORPTION);
    transform().SetLocalPosition(transform().localPosition() + delta);
    // The recorded positions shift by the same delta as the transform, keeping their own z. This
    // has to happen before the pieces are handed over, because the next search from the joined
    // group compares these values.
    for (const auto& cell : cells)
        if (auto* piece = cell.get())
            piece->currentPos += delta;
    SaveCells(currentImgID);
    ShowMask();
}

void JigsawCellGroup::AnnouncePlaced() {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_JIGSAW_ADSORPTION);
    ShowMask();
}

void JigsawCellGroup::SetToLinkPositionSplit(engine::Vec3 delta) {
    transform().SetLocalPosition(transform().localPosition() + delta);
    for (const auto& cell : cells)
        if (auto* piece = cell.get())
            piece->currentPos += delta;
}

bool JigsawCellGroup::IsOffBoard() const {
    const float x = transform().localPosition().x;
    // An exact comparison on x alone: a group counts as off the board only while its x is
    // precisely one of the two constants, so any sideways shift from there puts it on the board.
    return x == kParked.x || x == kInTray.x;
}

JigsawCell* JigsawCellGroup::FirstCell() const {
    return cells.empty() ? nullptr : cells.front().get();
}

JigsawCellGroup* JigsawCellGroup::Of(const JigsawCell& cell) {
    // Looks at the direct parent only, so the answer changes as soon as AddCell reparents the
    // piece.
    const engine::Transform* parent = cell.transform().parent();
    return parent ? parent->sceneObject().GetComponent<JigsawCellGroup>() : nullptr;
}

int JigsawCellGroup::Turn() const {
    // Rounding absorbs small angle errors, and the modulo below folds negatives into 0 to 3: a
    // rotation of 90 gives -1 and so turn 3, and 270 gives -3 and so turn 1, the same as -90.
    const int quarters = static_cast<int>(std::lround(transform().localRotation() / kQuarterTurn));
    return (quarters % kTurns + kTurns) % kTurns;
}

void JigsawCellGroup::SetTurn(int turn) {
    // Turns outside the range wrap first: -1 becomes 3, which sets -270 degrees.
    transform().SetLocalRotation(kQuarterTurn * static_cast<float>((turn % kTurns + kTurns) % kTurns));
}

engine::Vec3 JigsawCellGroup::Turned(engine::Vec3 offset, int turn) {
    // Exact quarter turns clockwise (y up), so that turned pieces still meet to the unit.
    switch ((turn % kTurns + kTurns) % kTurns) {
    case 1:
        // An offset of (100, 0) becomes (0, -100): the right-hand neighbour now lies below.
        return {offset.y, -offset.x, offset.z};
    case 2:
        return {-offset.x, -offset.y, offset.z};
    case 3:
        return {-offset.y, offset.x, offset.z};
    default:
        return offset;
    }
}
