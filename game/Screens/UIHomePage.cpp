/*
 * Runs the home page and its three tabs. Show fills the library once, refreshes the player's list
 * and the day number, and opens the library the first time. The tab handlers recolour labels,
 * switch buttons and start a slide, which OnUpdate advances and FinishSlide can cut short. They
 * share tempObj, the page being left, and currentObj, the page arriving; when a slide ends,
 * tempObj takes over currentObj.
 */
#include "Screens/UIHomePage.h"

#include "Audio/AudioMgr.h"
#include "Frame/EventMgr.h"
#include "Frame/GameProcedure.h"
#include "Screens/UIMenu.h"
#include "Screens/UIPlayer.h"
#include "Shared/Context.h"
#include "Storage/Local.h"
#include "UI/UIManagement.h"
#include "engine/core/DateText.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <chrono>
#include <functional>

namespace {

// Both overloads skip null, so the handlers can pass a Ref's pointer without checking it.
void SetActive(engine::SceneObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

void SetActive(engine::ui::RectTransform* page, bool active) {
    if (page)
        page->sceneObject().SetActive(active);
}

std::string DayOfMonth() {
    const std::chrono::year_month_day today{engine::DateText::Today()};
    // std::to_string takes no std::chrono::day, hence the cast. The 5th gives "5", without a
    // leading zero.
    return std::to_string(static_cast<unsigned>(today.day()));
}

} // namespace

float UIHomePage::PageWidth() const {
    const auto* page = MenuObj.get();
    const float width = page ? page->canvasRect().width : 0;
    // A missing library page or a width of 0 falls back to the reference width, so a slide still
    // has a distance to cover.
    return width > 0 ? width : 1080;
}

void UIHomePage::Show(std::shared_ptr<Context> shared) {
    UIBase::Show(std::move(shared));
    // `shared` has been moved into the base call and must not be read here; the context comes from
    // the running procedure.
    auto shown = GameProcedure::Exists() ? GameProcedure::Instance().GetCurrentProcedureContext() : nullptr;
    // `built` stays false until a context exists, so the library is filled by the first Show that
    // finds one.
    if (!built && shown) {
        built = true;
        auto* menu = MenuObj ? MenuObj->sceneObject().GetComponent<UIMenu>() : nullptr;
        if (menu && !shown->topBanners.banner.empty())
            menu->CreateTitleItem(shown->topBanners);
        // The pointer addresses id2picture but shares ownership of the whole context, so the index
        // lives as long as a list holds it.
        if (menu)
            menu->CreateAreaTextItem(shown->id2group,
                                     std::shared_ptr<const PictureIndex>(shown, &shown->id2picture),
                                     shown->id2suit, shown->id2suitgroup);
    }
    sequence = std::make_unique<engine::TweenSequence>();
    if (auto* day = DailyText.get())
        sequence->AppendText(*day, DayOfMonth(), kDaySeconds);
    if (shown) {
        if (auto* player = PlayerObj ? PlayerObj->sceneObject().GetComponent<UIPlayer>() : nullptr)
            player->SetData(std::shared_ptr<const GroupPicturesIndex>(shown, &shown->group2Pictures));
        Local::RestoreSplitScreen(*shown);
    }
    // Show can run again without a Hide; the flag keeps the handler from being registered twice.
    // The handler holds a Ref and checks it, so it does not touch a page that is gone.
    if (!listening) {
        listening = true;
        EventMgr::Instance().Rsgister(
            EVENT_ID::HOME_TEXT_ANIMATOR,
            std::function<void(std::string)>([self = ref<UIHomePage>()](std::string dest) {
                if (auto* page = self.get())
                    page->TxtAnimator(std::move(dest));
            }));
    }
    // tempObj is set once OpenMenu has put the library in place, so a later Show keeps the tab the
    // player left.
    if (!tempObj)
        Open();
}

void UIHomePage::Hide() {
    // Unregistering names only the event, so it is done only while this page's own handler is
    // registered.
    if (listening) {
        EventMgr::Instance().UnRsgister(EVENT_ID::HOME_TEXT_ANIMATOR);
        listening = false;
    }
    UIBase::Hide();
}

void UIHomePage::Close() {
    UIBase::Close();
}

void UIHomePage::SetLock(bool locked) {
    UIBase::SetLock(locked);
}

void UIHomePage::OnDestroyed() {
    if (listening)
        EventMgr::Instance().UnRsgister(EVENT_ID::HOME_TEXT_ANIMATOR);
    listening = false;
}

void UIHomePage::TxtAnimator(std::string dest) {
    // Titles asked for before the first Show are dropped, as the sequence does not exist yet.
    if (sequence && TitleTxt)
        sequence->AppendText(*TitleTxt, std::move(dest), kTitleSeconds);
}

void UIHomePage::Colour(engine::ui::Text* text, bool chosen) {
    if (text)
        text->SetColor(chosen ? kChosen : kNotChosen);
}

// The toggle sits two levels above menuToggle. If it is already on, setting it on would change
// nothing, so OpenMenu is called directly.
void UIHomePage::Open() {
    auto* tab = menuToggle ? menuToggle->transform().parent() : nullptr;
    tab = tab ? tab->parent() : nullptr;
    auto* toggle = tab ? tab->sceneObject().GetComponent<engine::ui::Toggle>() : nullptr;
    if (!toggle)
        return;
    if (toggle->isOn())
        OpenMenu(true);
    else
        toggle->SetIsOn(true);
}

// Jumps to the end state OnUpdate would reach: the arriving page at 0, the old one hidden and put
// back at 0. The tab handlers call it before they compare pages, because until then tempObj is
// still the page being left.
void UIHomePage::FinishSlide() {
    if (!isSliding())
        return;
    if (auto* incoming = currentObj.get())
        incoming->SetAnchoredPosition({0, 0});
    if (auto* outgoing = tempObj.get(); outgoing && outgoing != currentObj.get()) {
        outgoing->SetAnchoredPosition({0, 0});
        outgoing->sceneObject().SetActive(false);
    }
    startMoveAnimator = startInverseMoveAnimator = false;
    tempObj = currentObj;
}

void UIHomePage::StartSlide(engine::ui::RectTransform& incoming, bool fromLeft) {
    currentObj = incoming.ref<engine::ui::RectTransform>();
    incoming.sceneObject().SetActive(true);
    // From the left the page starts at -1080 on the reference screen, otherwise at 1080; OnUpdate
    // brings it to 0.
    incoming.SetAnchoredPosition({fromLeft ? -PageWidth() : PageWidth(), 0});
    startInverseMoveAnimator = fromLeft;
    startMoveAnimator = !fromLeft;
}

void UIHomePage::OpenMenu(bool isOn) {
    // Switching off is ignored; the tab being switched on does the work.
    if (!isOn)
        return;
    FinishSlide();
    SetActive(playerToggle.get(), false);
    SetActive(menuToggle.get(), true);
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_SWITCH);
    if (auto* player = PlayerObj ? PlayerObj->sceneObject().GetComponent<UIPlayer>() : nullptr)
        player->CancelDelete();
    SetActive(setting.get(), true);
    SetActive(DeleteObj.get(), false);
    TxtAnimator("Library");
    Colour(MenuTxt.get(), true);
    Colour(DailyTxt.get(), false);
    Colour(PlayerTxt.get(), false);
    Colour(DailyText.get(), false);
    auto* library = MenuObj.get();
    if (!library)
        return;
    // The library is the leftmost page, so it comes in from the left whichever page is open.
    if (tempObj && tempObj.get() != library) {
        StartSlide(*library, true);
        return;
    }
    // Reached with no page open yet, or with the library already open: nothing slides, the other
    // two pages are hidden and both refs name the library.
    SetActive(library, true);
    SetActive(DailyObj.get(), false);
    SetActive(PlayerObj.get(), false);
    tempObj = MenuObj;
    currentObj = MenuObj;
}

void UIHomePage::OpenDaily(bool isOn) {
    if (!isOn)
        return;
    FinishSlide();
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_SWITCH);
    SetActive(setting.get(), true);
    SetActive(DeleteObj.get(), false);
    SetActive(Del.get(), false);
    SetActive(Clo.get(), false);
    TxtAnimator("Daily");
    Colour(DailyTxt.get(), true);
    Colour(DailyText.get(), true);
    Colour(MenuTxt.get(), false);
    Colour(PlayerTxt.get(), false);
    auto* daily = DailyObj.get();
    if (!tempObj || tempObj.get() == daily || !daily)
        return;
    // The daily page lies in the middle: it comes from the left when leaving the player's page and
    // from the right when leaving the library.
    StartSlide(*daily, tempObj.get() == PlayerObj.get());
}

void UIHomePage::OpenPlayer(bool isOn) {
    if (!isOn)
        return;
    FinishSlide();
    SetActive(playerToggle.get(), true);
    SetActive(menuToggle.get(), false);
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_DIALOG_SWITCH);
    SetActive(setting.get(), true);
    SetActive(DeleteObj.get(), true);
    SetActive(Del.get(), false);
    SetActive(Clo.get(), false);
    TxtAnimator("Player");
    Colour(PlayerTxt.get(), true);
    Colour(MenuTxt.get(), false);
    Colour(DailyTxt.get(), false);
    Colour(DailyText.get(), false);
    auto* own = PlayerObj.get();
    if (!tempObj || tempObj.get() == own || !own)
        return;
    StartSlide(*own, false);
}

void UIHomePage::OpenSetting() {
    UIManagement::Instance().Show(DIALOG_TYPE::SETTING, DIALOG_LAYER_TYPE::DYNAMIC,
                                  DIALOG_SHOW_TYPE::SHOW_PREVIOUS, DIALOG_FROM_TYPE::HOME);
}

void UIHomePage::OnUpdate() {
    if (!isSliding())
        return;
    auto* incoming = currentObj.get();
    auto* outgoing = tempObj.get();
    // Without an arriving page there is nothing to move to 0, so the slide is called off.
    if (!incoming) {
        startMoveAnimator = startInverseMoveAnimator = false;
        return;
    }
    // The old page leaves on the side opposite the new one. With width 1080 and switchSpeed 200 a
    // slide takes 6 updates: five of 200 and a last one of 80.
    const float away = startMoveAnimator ? -PageWidth() : PageWidth();
    if (outgoing)
        outgoing->SetAnchoredPosition(
            engine::MoveTowards(outgoing->anchoredPosition(), {away, 0}, switchSpeed));
    incoming->SetAnchoredPosition(engine::MoveTowards(incoming->anchoredPosition(), {0, 0}, switchSpeed));
    // An exact comparison works because MoveTowards stops on its target instead of passing it.
    if (incoming->anchoredPosition() == engine::Vec2{0, 0}) {
        if (outgoing && outgoing != incoming) {
            outgoing->SetAnchoredPosition({0, 0});
            outgoing->sceneObject().SetActive(false);
        }
        startMoveAnimator = startInverseMoveAnimator = false;
        tempObj = currentObj;
    }
}
