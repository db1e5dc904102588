/*
 * Runs the page around the board: the tray of loose pieces, the hints, the edge filter, the
 * picture card and the settings panel. Show registers handlers on the event bus, and through these
 * the board has the tray filled, changed and laid out again. dragItems lists the items that have a
 * slot; changes to it are followed by UpdateScrollView, which sorts, renumbers and sizes the
 * strip. A hint takes an item out of the tray, places and saves its group, then flies it to its
 * place and asks for the completion check. The edge filter remembers what it hid in pairs2 and
 * edgeItems until it is turned off.
 */
#include "Board/UIGamePage.h"

#include "Audio/AudioMgr.h"
#include "Board/GPGame.h"
#include "Board/GSOnSplit.h"
#include "Board/GameAds.h"
#include "Board/GameStatus.h"
#include "Board/JigsawCellGroup.h"
#include "Board/PictureFit.h"
#include "Catalogue/Utils.h"
#include "Frame/EventMgr.h"
#include "Frame/GameProcedure.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "Storage/PlayerSingle.h"
#include "UI/UIManagement.h"
#include "UI/UIToggleAnim.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h" // Toggle.h uses it inline

#include <algorithm>
#include <climits>

namespace {

// Every id that RegisterHandlers uses has to be listed here, because UnregisterHandlers goes by
// this list: an id left out would keep its handler after the page is hidden.
constexpr EVENT_ID kPageEvents[] = {EVENT_ID::UPDATE_DRAG_ITEM,        EVENT_ID::CREATE_UI_CELL,
                                    EVENT_ID::UPDATE_ENTER_SCROLLVIEW, EVENT_ID::UPDATE_EXIT_SCROLLVIEW,
                                    EVENT_ID::UPDATE_SCROLLVIEW,       EVENT_ID::SHOW_EDGES};
// Hint counts from here on show as "99" right after a hint.
constexpr int kHintDisplayLimit = 100;

// Compares the objects themselves, so two separate refs to one item count as the same entry.
bool Holds(const std::vector<UIGamePage::ItemRef>& list, const UIDragItem* item) {
    return std::any_of(list.begin(), list.end(), [item](const auto& entry) { return entry.get() == item; });
}

void PlayClick() {
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_ONCLICK_BUTTON);
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (auto* target = object.get())
        target->SetActive(active);
}

// The hook is tested before it is called, so with none set the answer is simply false.
bool RewardedLoaded() {
    return UIGamePage::rewardedAd.isLoaded && UIGamePage::rewardedAd.isLoaded();
}

} // namespace

// ---- Showing and hiding -------------------------------------------------------------

void UIGamePage::Show(std::shared_ptr<Context> shared) {
    if (!shared)
        shared = GameProcedure::Instance().GetCurrentProcedureContext();
    // `shared` is moved away here; the code below has to use the page's own context.
    UIBase::Show(std::move(shared));
    if (auto* cells = engine::SceneObject::Find("Root/Cells"))
        rootCells = cells->ref();
    LeaveRoomForBanner();
    // Comes after the lookup of rootCells, which the UPDATE_DRAG_ITEM handler reads to find the
    // parked pieces.
    RegisterHandlers();
    UpdateHint();
    // The routine lives as long as the page, not just while it is shown, so a second Show must not
    // start another one.
    if (!refreshing) {
        refreshing = true;
        GameProcedure::Instance().StartRoutine(RefreshHints(ref<UIGamePage>()));
    }
    // The flag is shared by all pages and lowered when a flight completes. A flight cut short by
    // leaving the game could leave it raised, and HintBtn would then refuse every hint.
    ishint = false;
}

void UIGamePage::LeaveRoomForBanner() {
    auto* rect = rectTransform.get();
    if (!rect)
        return;
    const engine::ui::Canvas* canvas = rect->canvas();
    // The banner's height comes in screen pixels and the offset is in canvas units: 150 pixels at
    // a scale factor of 1.5 lift the lower edge by 100. A missing canvas or a scale of zero or
    // less counts as 1, which avoids a division by zero.
    const float scale = canvas ? canvas->root().scaleFactor() : 1.0f;
    rect->SetOffsetMin({rect->offsetMin().x, GameAds::BannerPixels() / (scale > 0 ? scale : 1.0f)});
}

void UIGamePage::Hide() {
    UnregisterHandlers();
    UIBase::Hide();
}

// UnregisterHandlers clears by event id, whoever registered. The test for the owner keeps an old
// page, destroyed late, from removing the handlers of a page that has registered since.
void UIGamePage::OnDestroyed() {
    // A page unloaded with its layer is never hidden; its handlers must not stay on the
    // bus, where they would shut out the next page's.
    if (registered == this)
        UnregisterHandlers();
    UIBase::OnDestroyed();
}

// Holds a ref, not a pointer, because the page can be destroyed during the wait. It is therefore
// looked up again after each wait, and the loop ends at the next test once the page is gone.
engine::Routine UIGamePage::RefreshHints(engine::Ref<UIGamePage> page) {
    while (page) {
        co_await engine::WaitSeconds{kHintRefreshSeconds};
        if (auto* live = page.get())
            live->UpdateHint();
    }
}

void UIGamePage::RegisterHandlers() {
    // Handlers of an earlier page that went without being hidden would win over ours
    // (the bus keeps the first handler of each shape).
    UnregisterHandlers();
    auto& events = EventMgr::Instance();
    // The handlers capture this ref instead of `this`, so an event that arrives after the page is
    // destroyed does nothing.
    const engine::Ref<UIGamePage> page = ref<UIGamePage>();
    events.Rsgister(EVENT_ID::UPDATE_DRAG_ITEM, std::function<void()>([page] {
                        if (auto* p = page.get())
                            p->CreateITem2();
                    }));
    events.Rsgister(EVENT_ID::UPDATE_ENTER_SCROLLVIEW, std::function<void(ItemRef)>([page](ItemRef item) {
                        if (auto* p = page.get())
                            p->UpdateEnterScrollView(item);
                    }));
    events.Rsgister(EVENT_ID::UPDATE_EXIT_SCROLLVIEW, std::function<void(ItemRef)>([page](ItemRef item) {
                        if (auto* p = page.get())
                            p->UpdateExitScrollView(item);
                    }));
    events.Rsgister(EVENT_ID::UPDATE_SCROLLVIEW, std::function<void()>([page] {
                        if (auto* p = page.get())
                            p->UpdateScrollView();
                    }));
    events.Rsgister(EVENT_ID::SHOW_EDGES, std::function<void()>([page] {
                        if (auto* p = page.get())
                            p->ShowCellEdge();
                    }));
    // The one handler here that returns a value: the board gets the new tray item, or an empty ref
    // when the page is gone or the item could not be made.
    events.Rsgister(EVENT_ID::CREATE_UI_CELL, std::function<ItemRef(GroupRef)>([page](GroupRef cellGroup) {
                        auto* p = page.get();
                        return p ? p->CreateImagedragOutContainer2(cellGroup) : ItemRef();
                    }));
    registered = this;
}

void UIGamePage::UnregisterHandlers() {
    for (EVENT_ID id : kPageEvents)
        EventMgr::Instance().UnRsgister(id);
    registered = nullptr;
}

// ---- The tray -----------------------------------------------------------------------

engine::ui::RectTransform* UIGamePage::content() const {
    const auto* tray = scrollRect.get();
    return tray ? tray->content() : nullptr;
}

// Reads the strip's children rather than dragItems, so items hidden by the edge filter are
// included, and a hint may pick one of them. The pointers hold only until an item is destroyed.
std::vector<UIDragItem*> UIGamePage::TrayItems() const {
    std::vector<UIDragItem*> items;
    const auto* strip = content();
    if (!strip)
        return items;
    const engine::Transform& t = strip->transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        engine::SceneObject& child = t.GetChild(i).sceneObject();
        if (child.IsDestroyed() || child.destroyPending())
            continue;
        if (auto* item = child.GetComponent<UIDragItem>())
            items.push_back(item);
    }
    return items;
}

// Makes an item under the strip and ties it to its group. It neither gives it a slot nor adds it
// to dragItems; both callers do that. The result is empty when there is no strip or the template
// carries no UIDragItem.
UIGamePage::ItemRef UIGamePage::CreateItem(const std::string& path, GroupRef cellGroup) {
    auto* strip = content();
    if (!strip)
        return {};
    auto object = engine::Resources::Instantiate(path, &strip->transform());
    auto* item = object ? object->GetComponent<UIDragItem>() : nullptr;
    if (!item)
        return {};
    item->cellGroup2 = std::move(cellGroup);
    item->scrollRect = scrollRect;
    item->UpdateItem();
    return item->ref<UIDragItem>();
}

void UIGamePage::CreateITem2() {
    dragItems.clear();
    // RegionGroups reads this copy in split-screen play, so the edge filter finds no groups before
    // the tray has been filled.
    if (context && Local::split_screen())
        hideCells2 = context->splitCellGroups;
    std::vector<GroupRef> parked;
    if (auto* cells = rootCells.get()) {
        const engine::Transform& t = cells->transform();
        for (std::size_t i = 0; i < t.childCount(); ++i) {
            engine::SceneObject& child = t.GetChild(i).sceneObject();
            auto* cellGroup = child.GetComponent<JigsawCellGroup>();
            // An exact comparison of floats: it accepts only groups still standing at the parking
            // constant itself. Groups already moved onto the board, and inactive ones, get no
            // item.
            if (cellGroup && child.activeSelf() &&
                child.transform().position().x == JigsawCellGroup::kParked.x)
                parked.push_back(cellGroup->ref<JigsawCellGroup>());
        }
    }
    const std::vector<GroupRef> shuffled = Utils::RandomSortList(parked);
    for (std::size_t k = 0; k < shuffled.size(); ++k) {
        contentLength += spacing + cellSize;
        const ItemRef item = CreateItem(fillTemplate, shuffled[k]);
        if (auto* live = item.get()) {
            live->PlaceAt(static_cast<int>(k));
            dragItems.push_back(item);
        }
    }
    SetContentWidth(contentLength);
}

// The tray count is refreshed here as well, so both filling the tray and laying it out again keep
// the number current, even without a strip.
void UIGamePage::SetContentWidth(float width) {
    if (auto* strip = content())
        strip->SetSizeDelta({width, kContentHeight});
    UpdateTrayCount();
}

// Gives -1 when the play is not split. Outside the GSOnSplit state the region last shown stands
// in, so the line keeps its region between states.
int UIGamePage::RegionInPlay() const {
    if (!Local::split_screen())
        return -1;
    const auto status = GPGame::gameStatus;
    if (const auto* playing = status ? dynamic_cast<const GSOnSplit*>(status->state.get()) : nullptr)
        return playing->cuttentId;
    return shownRegion;
}

int UIGamePage::PiecesLeft() const {
    if (!context)
        return 0;
    // Every listed group began with one piece; the open ones hold the pieces not placed.
    int left = 0;
    // Counts pieces, not groups, and looks at the context rather than the tray, so loose pieces on
    // the board and those hidden by the filter count too. Open groups of 1 and 3 pieces beside a
    // frozen one of 5 give 4.
    auto count = [&left](const GroupRef& cellGroup) {
        if (const JigsawCellGroup* g = cellGroup.get(); g && !g->freeze)
            left += static_cast<int>(g->cells.size());
    };
    const int region = RegionInPlay();
    if (region < 0) {
        for (const auto& [index, cellGroup] : context->cellGroups)
            count(cellGroup);
    } else if (const auto found = context->splitCellGroups.find(region);
               found != context->splitCellGroups.end()) {
        for (const auto& cellGroup : found->second)
            count(cellGroup);
    }
    return left;
}

std::string UIGamePage::RegionLine(int region, int regions, float percent) {
    const std::string done = std::to_string(static_cast<int>(percent)) + " %";
    // A puzzle of one region is played as a whole: only how far it is.
    if (regions <= 1)
        return done + " done";
    return "Region " + std::to_string(region + 1) + " of " + std::to_string(regions) + " \u00B7 " + done;
}

void UIGamePage::UpdateTrayCount() {
    if (auto* count = trayCount.get())
        count->SetText(std::to_string(PiecesLeft()));
    auto* line = regionText.get();
    // The line's parent is switched, not the line, so that its whole card disappears when there is
    // no region to show.
    engine::Transform* card = line ? line->transform().parent() : nullptr;
    if (!card)
        return;
    const int region = RegionInPlay();
    card->sceneObject().SetActive(region >= 0 && context);
    if (region < 0 || !context)
        return;
    // Kept for RegionInPlay, which falls back on it when no split state is running.
    shownRegion = region;
    line->SetText(RegionLine(region, static_cast<int>(context->splitCellGroups.size()),
                             GameStatusBase::PlacedPercent(*context)));
}

// An item already listed is ignored, since a double entry would take two slots. A new one goes to
// the end; its index decides its real place at the next UpdateScrollView.
void UIGamePage::UpdateEnterScrollView(ItemRef item) {
    if (item && !Holds(dragItems, item.get()))
        dragItems.push_back(std::move(item));
}

// Leaves a gap in the numbering, which stays until UpdateScrollView closes it.
void UIGamePage::UpdateExitScrollView(ItemRef item) {
    std::erase_if(dragItems, [&item](const ItemRef& entry) { return entry.get() == item.get(); });
}

void UIGamePage::UpdateScrollView() {
    // An item destroyed without leaving the layout first has no slot to take.
    std::erase_if(dragItems, [](const ItemRef& entry) { return !entry; });
    // Items with equal indexes keep their order in the list, so one appended later comes after the
    // one that already had the slot.
    std::stable_sort(dragItems.begin(), dragItems.end(),
                     [](const ItemRef& a, const ItemRef& b) { return a->index < b->index; });
    for (std::size_t i = 0; i < dragItems.size(); ++i) {
        UIDragItem& item = *dragItems[i];
        const int slot = static_cast<int>(i);
        // After slot 1 is vacated, indexes 0, 2, 3 become 0, 1, 2 and the last two items slide
        // over. An item with isMove false keeps its index and position but still uses up a slot
        // number, so the others are numbered around it.
        if (item.index == slot || !item.isMove)
            continue;
        item.index = slot;
        item.currentPos = UIDragItem::SlotCentre(slot);
        item.SlideToCurrent();
    }
    SetContentWidth(UIDragItem::kSlotWidth * static_cast<float>(dragItems.size()));
}

// The new item may stand on a slot that is already taken: nothing is moved aside here, and the
// next UpdateScrollView sorts that out.
UIGamePage::ItemRef UIGamePage::CreateImagedragOutContainer2(GroupRef cellGroup) {
    const ItemRef item = CreateItem(returnTemplate, std::move(cellGroup));
    if (auto* live = item.get()) {
        const float x = rectTransform ? rectTransform->anchoredPosition().x : 0.0f;
        live->PlaceAt(UIDragItem::SlotAt(x));
        dragItems.push_back(item);
    }
    return item;
}

// ---- Hints --------------------------------------------------------------------------

std::string UIGamePage::HintText(int count) {
    // 99 and everything above it read "99"; 98 is still shown as it is.
    return count >= kHintDisplayLimit ? "99" : std::to_string(count);
}

void UIGamePage::HintBtn() {
    const int count = Local::hint_count();
    const std::vector<UIDragItem*> items = TrayItems();
    if (count <= 0) {
        // The reward is added to the count as it stands when the reward arrives, not to `count`
        // read above. The callback captures nothing of the page, so it does not depend on the page
        // still being there.
        if (RewardedLoaded())
            rewardedAd.show([] { Local::hint_count(Local::hint_count() + kRewardHints); });
    } else if (!items.empty() && !ishint) {
        PlayClick();
        // Raised before the hint is paid for, so a second press during the flight costs nothing.
        // An empty tray costs nothing either, since this branch is then not entered.
        ishint = true;
        Local::hint_count(count - 1);
        if (auto* text = hintTxt.get())
            text->SetText(HintText(count - 1));
        const int pick = engine::Random::Range(0, static_cast<int>(items.size()));
        PlaceHint(*items[static_cast<std::size_t>(pick)]);
        // The chosen item has been destroyed by now, so `items` holds a dead pointer and must not
        // be read again. This call closes the gap it left.
        UpdateScrollView();
    }
    if (Local::hint_count() <= 0)
        SetActive(hintImage, false);
}

// Works in a fixed order: leave the tray list, note where the card is, destroy the item, place and
// save the group, then set it back to the card and let it fly. The group is an object of its own
// and outlives the item.
void UIGamePage::PlaceHint(UIDragItem& item) {
    EventMgr::Instance().Dispatch<ItemRef>(EVENT_ID::UPDATE_EXIT_SCROLLVIEW, item.ref<UIDragItem>());
    const engine::Camera* camera = GameStatusBase::MainCamera();
    // From the card, or from the tray's edge for a card scrolled out of view.
    engine::Vec2 card = engine::ui::RectTransform::Of(item.sceneObject()).screenRect().Center();
    if (const engine::ui::ScrollView* tray = scrollRect.get(); tray && tray->viewport()) {
        const engine::Rect strip = tray->viewport()->screenRect();
        // With a strip from 100 to 900, a card centred at 1200 starts its flight from 900, the
        // right edge.
        card.x = std::clamp(card.x, strip.x, strip.x + strip.width);
    }
    JigsawCellGroup* cellGroup = item.cellGroup2.get();
    const JigsawCell* first = cellGroup ? cellGroup->FirstCell() : nullptr;
    // The item goes before the completion check, so that the check's edge-filter
    // refresh sees the tray without it.
    engine::SceneObject::DestroyImmediate(&item.sceneObject());
    if (!first) {
        (void)EventMgr::Instance().Request<bool>(EVENT_ID::CHECK_GAME_PASS);
        return;
    }
    // Placed and saved before the flight: a game left meanwhile keeps the hint.
    const engine::Vec3 target = first->rightPos;
    cellGroup->transform().SetPosition(target);
    cellGroup->SetToRightPositionSplit({});
    if (context) {
        cellGroup->SaveCells(context->currentImgID);
        GameStatusBase::StoreProgress(*context);
    }
    // The result is already stored, so this move back to the card is only for show. Without a
    // camera the start is the target and the group stays over its place for the length of the
    // flight.
    const engine::Vec3 start = camera ? camera->ScreenToWorld({card.x, card.y, 0}) : target;
    cellGroup->transform().SetPosition({start.x, start.y, kFlightDepth});
    cellGroup->SetLift(1);
    ishint = true;
    // A ref, because the group may be destroyed while it flies. The callback then skips the
    // landing but still lowers the flag and asks for the completion check.
    const GroupRef flying = cellGroup->ref<JigsawCellGroup>();
    engine::TweenManager::Move(cellGroup->sceneObject(), {target.x, target.y, kFlightDepth},
                               kHintFlightSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete([flying, target] {
            ishint = false;
            if (JigsawCellGroup* landed = flying.get()) {
                // The flight ran at its own depth; the group now drops to the depth of placed
                // pieces.
                landed->transform().SetPosition({target.x, target.y, JigsawCellGroup::kPlacedDepth});
                landed->Settle(1);
                landed->AnnouncePlaced();
            }
            (void)EventMgr::Instance().Request<bool>(EVENT_ID::CHECK_GAME_PASS);
        });
}

// The button has three states: hints in hand show their number; none left but an advert loaded
// keeps the button usable with the advert mark; neither disables it and shows "0". An advert can
// become ready at any time, which is why RefreshHints calls this repeatedly.
void UIGamePage::UpdateHint() {
    const int count = Local::hint_count();
    auto* button = hintBtn.get();
    if (count > 0) {
        if (button)
            button->SetInteractable(true);
        SetActive(hintImage, true);
        if (auto* text = hintTxt.get())
            text->SetText(std::to_string(count));
        SetActive(hintAds, false);
    } else if (RewardedLoaded()) {
        if (button)
            button->SetInteractable(true);
        SetActive(hintImage, true);
        SetActive(hintAds, true);
    } else {
        if (button)
            button->SetInteractable(false);
        SetActive(hintImage, false);
        if (auto* text = hintTxt.get())
            text->SetText("0");
        SetActive(hintAds, false);
    }
}

// ---- Edge filter --------------------------------------------------------------------

std::vector<JigsawCellGroup*> UIGamePage::RegionGroups() const {
    std::vector<JigsawCellGroup*> groups;
    if (!context)
        return groups;
    // Only groups with a first cell pass, and SeekEgde2 relies on that when it reads FirstCell
    // without a test.
    auto keep = [&groups](const GroupRef& ref) {
        if (auto* cellGroup = ref.get(); cellGroup && !cellGroup->cells.empty() && cellGroup->FirstCell())
            groups.push_back(cellGroup);
    };
    if (!Local::split_screen()) {
        for (const auto& [index, cellGroup] : context->cellGroups)
            keep(cellGroup);
        return groups;
    }
    const auto played = PlayerSingle::GetPlayed(context->currentImgID);
    // Without a saved record region 0 is used; a region that is not listed gives an empty result.
    const auto region = hideCells2.find(played ? played->currentId : 0);
    if (region != hideCells2.end())
        for (const auto& cellGroup : region->second)
            keep(cellGroup);
    return groups;
}

void UIGamePage::SeekEgde2() {
    const std::vector<JigsawCellGroup*> region = RegionGroups();
    // The bounds start inverted, so with no groups nothing can lie inside them and nothing is
    // hidden.
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (const JigsawCellGroup* cellGroup : region) {
        const Int2 pos = cellGroup->FirstCell()->Info.pos;
        minX = std::min(minX, pos.x);
        maxX = std::max(maxX, pos.x);
        minY = std::min(minY, pos.y);
        maxY = std::max(maxY, pos.y);
    }
    // Inside means strictly between the bounds: for columns 4 to 7 and rows 0 to 2, only columns 5
    // and 6 of row 1 are hidden. A group of several pieces is judged by its first cell alone.
    auto interior = [&](const JigsawCellGroup& cellGroup) {
        const JigsawCell* first = cellGroup.cells.empty() ? nullptr : cellGroup.FirstCell();
        if (!first)
            return false;
        const Int2 pos = first->Info.pos;
        return pos.x > minX && pos.x < maxX && pos.y > minY && pos.y < maxY;
    };
    pairs2.clear();
    for (JigsawCellGroup* cellGroup : region)
        if (interior(*cellGroup)) {
            cellGroup->sceneObject().SetActive(false);
            pairs2.push_back(cellGroup->ref<JigsawCellGroup>());
        }
    edgeItems.clear();
    // A hidden item also leaves dragItems, otherwise the layout would keep an empty slot for it.
    // edgeItems holds it until the filter ends.
    for (UIDragItem* item : TrayItems()) {
        const JigsawCellGroup* cellGroup = item->cellGroup2.get();
        if (!cellGroup || !interior(*cellGroup))
            continue;
        item->sceneObject().SetActive(false);
        const ItemRef ref = item->ref<UIDragItem>();
        edgeItems.push_back(ref);
        UpdateExitScrollView(ref);
    }
}

void UIGamePage::HideCellEdge(bool on) {
    PlayClick();
    if (on) {
        SeekEgde2();
    } else {
        for (const GroupRef& cellGroup : pairs2)
            if (auto* live = cellGroup.get())
                live->sceneObject().SetActive(true);
        pairs2.clear();
        // Items a hint has used up meanwhile are gone for good.
        for (const ItemRef& item : edgeItems)
            if (auto* live = item.get()) {
                live->sceneObject().SetActive(true);
                UpdateEnterScrollView(item);
            }
        edgeItems.clear();
    }
    // Returning items still have the index from before they were hidden. If B and D are hidden
    // from A B C D E, the rest become A0 C1 E2; B1 and D3 are then appended, and sorting gives A C
    // B E D when all may move. The old order is thus only roughly restored.
    UpdateScrollView();
}

void UIGamePage::ShowCellEdge() {
    // Raised after every drop that placed or linked pieces and did not end the play.
    UpdateTrayCount();
    auto* toggle = hide.get();
    if (!toggle || !toggle->isOn())
        return;
    // Hidden items are in this list too, hence the test for active ones. An empty tray also counts
    // as nothing shown and ends the filter.
    const std::vector<UIDragItem*> items = TrayItems();
    const bool anyShown = std::any_of(items.begin(), items.end(),
                                      [](UIDragItem* item) { return item->sceneObject().activeSelf(); });
    if (anyShown)
        return;
    // Through the toggle, so that its label and look turn "off" too (its listeners end
    // the filter).
    toggle->SetIsOn(false);
    // If the toggle's listeners have already ended the filter, both lists are empty and this is
    // skipped, which avoids a second click sound and layout.
    if (!pairs2.empty() || !edgeItems.empty())
        HideCellEdge(false);
}

// ---- Other controls -----------------------------------------------------------------

void UIGamePage::See(bool on) {
    PlayClick();
    EventMgr::Instance().Dispatch<bool>(EVENT_ID::PICT_OVER, on);
    ShowPictureCard(on);
}

void UIGamePage::ShowPictureCard(bool on) {
    auto* picture = pictureImage.get();
    auto* card = pictureCard.get();
    if (!picture || !card)
        return;
    const std::shared_ptr<engine::Texture> texture = context ? context->texture : nullptr;
    // The piece picture: its colours, opaque (its alpha holds the pieces' shapes).
    picture->SetTexture(texture);
    picture->SetOpaqueTexture(true);
    if (texture) {
        // The card keeps its width and takes the picture's proportions.
        auto& cardRect = engine::ui::RectTransform::Of(*card);
        const engine::Vec2 size{static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        // Derived from the card's width, which is never changed here, so repeated calls give the
        // same size. Only the height follows the picture, and the box passed on limits how tall
        // that can get.
        const float width = cardRect.sizeDelta().x - kCardInset;
        const engine::Vec2 fitted = PictureFit::Inside(size, {width, width * kCardTallest});
        engine::ui::RectTransform::Of(picture->sceneObject()).SetSizeDelta(fitted);
        cardRect.SetSizeDelta({cardRect.sizeDelta().x, fitted.y + kCardInset});
    }
    // Without a picture the card stays hidden even when it is asked for.
    card->SetActive(on && texture);
}

void UIGamePage::Setting(bool on) {
    auto* container = settingContainer.get();
    if (container) {
        auto& rect = engine::ui::RectTransform::Of(*container);
        // A slide still running is stopped first; otherwise opening and closing quickly would
        // leave two tweens pulling at the same position. The new one starts from wherever the
        // container stands.
        engine::TweenManager::Kill(*container);
        engine::TweenManager::MoveAnchored(rect, {rect.anchoredPosition().x, on ? kSettingTravel : 0.0f},
                                           kSettingSeconds);
    }
    if (on) {
        AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_POP_UP);
        if (auto* sound = audio.get()) {
            // The toggle shows sound on while the setting stores muted, hence the negation.
            // Listeners are not told, because this only displays the stored setting and they would
            // take it for a press; the knob is therefore set separately.
            sound->SetIsOnWithoutNotify(!Local::audio());
            if (auto* knob = sound->sceneObject().GetComponent<UIToggleAnim>())
                knob->Jump(sound->isOn());
        }
        SetActive(SettingPanel, true);
    } else {
        AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_CLOSE);
        SetActive(SettingPanel, false);
    }
}

void UIGamePage::SetToggle() {
    if (auto* toggle = set.get())
        toggle->SetIsOn(false);
    // With nothing hidden the call would only play a click and lay the tray out again.
    if (!pairs2.empty() || !edgeItems.empty())
        HideCellEdge(false);
}

void UIGamePage::Audio() {
    PlayClick();
    // A missing toggle counts as off, so the sound is then stored as muted.
    const auto* sound = audio.get();
    // The stored flag means muted.
    Local::audio(!(sound && sound->isOn()));
    AudioMgr::Instance().SoundMute(Local::audio());
}

// OnBack comes through here as well, so both ways out leave the game first and close the dialog
// after. Nothing touches the page once Close has been called.
void UIGamePage::OnClose() {
    GPGame::Back();
    UIManagement::Instance().Close(DIALOG_TYPE::GAME);
}

// The page keeps no pointer state: entering and leaving are passed straight on to the bus.
void UIGamePage::PointerEnter() {
    EventMgr::Instance().Dispatch<>(EVENT_ID::POINTER_ENTER);
}

void UIGamePage::PointerExit() {
    EventMgr::Instance().Dispatch<>(EVENT_ID::POINTER_EXIT);
}

bool UIGamePage::OnBack() {
    OnClose();
    return true;
}
