// The small dialogs on their real templates, driven by taps at screen pixels of a
// 1080 x 2340 headless screen: what they play, store and show, the switch knob, the toast.

#include "Audio/AudioMgr.h"
#include "Frame/EventMgr.h"
#include "Frame/GameProcedure.h"
#include "Frame/SCENE_ID.h"
#include "Frame/ThreadMgr.h"
#include "HeadlessDevice.h"
#include "Procedures/Game.h"
#include "Storage/Local.h"
#include "UI/Theme.h"
#include "UI/UIConfirmDelete.h"
#include "UI/UIManagement.h"
#include "UI/UIPath.h"
#include "UI/UISetting.h"
#include "UI/UIToast.h"
#include "UI/UIToggleAnim.h"
#include "Views/DialogTemplates.h"
#include "Views/Views.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clips = std::vector<std::string>;

// Tests compare whole lists of these in playing order, so an extra or missing sound fails as
// surely as a wrong one.
const std::string kPop = "Audios/dialog_pop";
const std::string kClose = "Audios/dialog_close";
const std::string kClick = "Audios/onclick_button";

// A stand-in for pages that belong to other screens.
class PlainPage : public UIBase {};

// Makes a bare page with no controls under the parent it is given. The script is what the manager
// hands out through GetScript, so the object needs one.
engine::Ref<engine::SceneObject> PlainTemplate(engine::Transform* parent) {
    auto object = engine::SceneObject::Create("Page", parent);
    object->AddComponent<PlainPage>();
    return object;
}

// Every test works on the one UIManagement instance, so the game is reset both before and after
// each test. Expected sounds, stored values and layers therefore start from the same state
// whatever ran before.
class DialogsTest : public HeadlessDeviceTest<1080, 2340> {
protected:
    // The reset comes first: the hook, templates and layers set up below belong to this test and
    // must not be dropped again.
    void SetUp() override {
        ASSERT_NE(engine::GraphicsDevice::Current(), nullptr);
        Game::Reset();
        // Input moves on once per RunFrame, which is why the taps below change the pointer first
        // and then run frames.
        engine::Engine::AddHook(engine::FramePhase::Input, [] { engine::Input::BeginFrame(); });
        engine::Preferences::DeleteAll();
        AudioMgr::Instance().Initialize();
        // The tests recognise a dialog's behaviour by its clips, and a muted manager would leave
        // that list empty.
        AudioMgr::Instance().SoundMute(false);
        Views::RegisterTemplates();
        // These are the two pages the confirm dialog leads to, one by Restart and one by Continue.
        // Plain pages are enough, since only their showing is checked.
        for (auto later : {DIALOG_TYPE::DIFFICULTY, DIALOG_TYPE::TRANSITION})
            engine::Resources::RegisterTemplate(UIPath::Path(later), PlainTemplate);
        ui.Initialize();
        engine::AudioDevice::ClearPlayed();
    }
    void TearDown() override { Game::Reset(); }

    // Each step is 1/30 s, so n frames are n / 30 seconds of game time: 27 frames make 0.9 s.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Engine::RunFrame(1.0f / 30.0f);
    }
    // The press gets a frame of its own before the release. The click comes in the first frame
    // after the release; the second lets its consequences run on.
    static void TapAt(engine::Vec2 screen) {
        engine::Input::PointerDown(0, screen);
        Frames(1);
        engine::Input::PointerUp(0);
        Frames(2);
    }
    // The object at `path` (names separated by '/') under a dialog's root.
    static engine::SceneObject* Find(engine::SceneObject& root, std::string_view path) {
        // Goes down one level per name. For "Panel/Keep" the first pass looks for "Panel" and
        // leaves "Keep", the second looks for "Keep" and leaves nothing. An empty path answers the
        // root; a name that is not found answers null and ends the walk.
        engine::SceneObject* at = &root;
        while (at && !path.empty()) {
            const auto cut = path.find('/');
            const std::string_view name = path.substr(0, cut);
            // The last name has no '/' behind it. Without this case npos + 1 would wrap to 0 and
            // the same name would be looked for again under the object just found.
            path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
            engine::SceneObject* next = nullptr;
            // The first child with the name wins. Inactive children are not skipped, so finding a
            // control does not prove that it is shown.
            for (std::size_t i = 0; i < at->transform().childCount() && !next; ++i)
                if (at->transform().GetChild(i).sceneObject().name() == name)
                    next = &at->transform().GetChild(i).sceneObject();
            at = next;
        }
        return at;
    }
    // Taps the centre of the control at `path` in `dialog`, as a finger would.
    void Tap(DIALOG_TYPE dialog, std::string_view path) {
        // A failed ASSERT leaves only this helper, not the test that called it; the test then
        // fails but runs on with its next line.
        UIBase* script = ui.GetScript<UIBase>(dialog);
        ASSERT_NE(script, nullptr) << ToString(dialog);
        engine::SceneObject* control = Find(script->sceneObject(), path);
        ASSERT_NE(control, nullptr) << path;
        // The place is read from the live layout at the moment of the tap, so the dialog must have
        // finished its entrance, as Show sees to.
        const engine::Rect r = engine::ui::RectTransform::Of(*control).screenRect();
        TapAt(r.Center());
    }
    void Show(DIALOG_TYPE dialog, DIALOG_LAYER_TYPE layer,
              DIALOG_SHOW_TYPE show = DIALOG_SHOW_TYPE::HIDE_PREVIOUS,
              DIALOG_FROM_TYPE from = DIALOG_FROM_TYPE::NONE) {
        ui.Show(dialog, layer, show, from);
        Frames(8); // past the panel's entrance
    }
    // The clips played since the last call.
    static Clips Played() {
        // Copied before the clear, so the caller owns its list. Calling this and ignoring the
        // answer is how tests drop sounds they do not care about.
        Clips clips = engine::AudioDevice::PlayedClips();
        engine::AudioDevice::ClearPlayed();
        return clips;
    }

    UIManagement& ui = UIManagement::Instance();
};

} // namespace

// Follows the no-network panel through failure, retry and a second failure. Retrying hides the
// panel without destroying it, so the later showing must bring back the same object.
TEST_F(DialogsTest, NoNetworkRetryHidesRaisesAndTheNextFailureShowsItAgain) {
    int retries = 0;
    // The handler takes no arguments because the bus matches handlers by exact shape; one with a
    // parameter would not be reached by a plain raise.
    EventMgr::Instance().Rsgister(EVENT_ID::NOT_NETWORK, std::function<void()>([&retries] { ++retries; }));
    Show(DIALOG_TYPE::LOADING, DIALOG_LAYER_TYPE::FIXED);
    Played();

    Show(DIALOG_TYPE::NOT_NETWORK, DIALOG_LAYER_TYPE::POP_UP);
    EXPECT_EQ(Played(), Clips{kPop});
    UIBase* dialog = ui.GetScript<UIBase>(DIALOG_TYPE::NOT_NETWORK);
    ASSERT_NE(dialog, nullptr);

    // The retry button's documented place, tapped as a test program does.
    TapAt({540, 1170 - DialogTemplates::kRetryY});
    EXPECT_EQ(retries, 1);
    // The order matters: the button's click comes before the sound of the panel going away.
    EXPECT_EQ(Played(), (Clips{kClick, kClose}));
    EXPECT_FALSE(ui.IsActive(DIALOG_TYPE::NOT_NETWORK));
    EXPECT_TRUE(ui.IsExistence(DIALOG_TYPE::NOT_NETWORK)) << "hidden, kept for the next failure";
    EXPECT_TRUE(ui.IsActive(DIALOG_TYPE::LOADING)) << "the page below stays";

    Show(DIALOG_TYPE::NOT_NETWORK, DIALOG_LAYER_TYPE::POP_UP);
    EXPECT_EQ(Played(), (Clips{kClose, kPop})) << "the manager hides the previous dialog first";
    EXPECT_TRUE(ui.IsActive(DIALOG_TYPE::NOT_NETWORK));
    EXPECT_EQ(ui.GetScript<UIBase>(DIALOG_TYPE::NOT_NETWORK), dialog) << "the same object, reused";
    // 540 and 1170 are half of the 1080 x 2340 screen. The template's y counts upwards from the
    // middle while screen pixels count downwards, hence the subtraction.
    TapAt({540, 1170 - DialogTemplates::kRetryY});
    EXPECT_EQ(retries, 2);
}

// The dialog gets its number and its delete action from static callbacks, so the test can stand in
// for the list that owns the selection.
TEST_F(DialogsTest, DeleteQuestionCountsTheSelectionAndEachButtonCloses) {
    int deletes = 0;
    UIConfirmDelete::selectedCount = [] { return std::size_t{3}; };
    UIConfirmDelete::ownListConfirm = [&deletes] { ++deletes; };

    // Keep must close without raising the delete action, Delete must raise it exactly once.
    const struct {
        const char* button;
        int deletes;
    } cases[] = {{"Panel/Keep", 0}, {"Panel/Delete", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Zeroed for each button, so a case's expected number does not depend on the cases before
        // it.
        deletes = 0;
        Show(DIALOG_TYPE::CONFIRM_DELETE, DIALOG_LAYER_TYPE::DYNAMIC);
        EXPECT_EQ(Played(), Clips{kPop});
        auto* dialog = ui.GetScript<UIConfirmDelete>(DIALOG_TYPE::CONFIRM_DELETE);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->text);
        EXPECT_EQ(dialog->text->text(), "Delete puzzle : 3");
        // A Ref turns false once its object is destroyed. It can still be asked after the tap,
        // when the plain dialog pointer must no longer be used.
        auto object = dialog->sceneObject().ref();
        Tap(DIALOG_TYPE::CONFIRM_DELETE, c.button);
        EXPECT_EQ(deletes, c.deletes);
        EXPECT_EQ(Played(), Clips{kClose});
        EXPECT_FALSE(ui.IsExistence(DIALOG_TYPE::CONFIRM_DELETE));
        EXPECT_FALSE(object) << "closed dialogs are destroyed";
    }

    // Delete has to cope with an empty callback. Clearing it also drops the static's reference to
    // this test's local counter.
    UIConfirmDelete::ownListConfirm = nullptr; // the own list has gone
    Show(DIALOG_TYPE::CONFIRM_DELETE, DIALOG_LAYER_TYPE::DYNAMIC);
    Tap(DIALOG_TYPE::CONFIRM_DELETE, "Panel/Delete");
    EXPECT_FALSE(ui.IsExistence(DIALOG_TYPE::CONFIRM_DELETE)) << "still closes";
}

// Takes the three ways out of the dialog in turn. All of them close it; they differ in what is
// shown or started afterwards.
TEST_F(DialogsTest, ConfirmContinuesLaterStartsAfreshOrDismisses) {
    // The transition loads a scene, so one is registered under its identifier with nothing to
    // build.
    engine::SceneManager::Register(static_cast<int>(SCENE_ID::TRANSITION), "Transition", [] {});
    GameProcedure::Instance();

    Show(DIALOG_TYPE::CONFIRM, DIALOG_LAYER_TYPE::DYNAMIC);
    EXPECT_EQ(Played(), Clips{kPop});
    Tap(DIALOG_TYPE::CONFIRM, "Panel/Close");
    EXPECT_EQ(Played(), Clips{kClose});
    EXPECT_FALSE(ui.IsExistence(DIALOG_TYPE::CONFIRM));
    EXPECT_FALSE(ui.IsExistence(DIALOG_TYPE::DIFFICULTY));

    Show(DIALOG_TYPE::CONFIRM, DIALOG_LAYER_TYPE::DYNAMIC);
    Played();
    Tap(DIALOG_TYPE::CONFIRM, "Panel/Restart");
    EXPECT_EQ(Played(), Clips{kClose});
    EXPECT_FALSE(ui.IsExistence(DIALOG_TYPE::CONFIRM));
    EXPECT_TRUE(ui.dynamicLayer.IsActive(DIALOG_TYPE::DIFFICULTY)) << "the difficulty dialog takes over";
    // Removes the page that Restart opened, so the next round starts without it.
    ui.Close(DIALOG_TYPE::DIFFICULTY);

    Show(DIALOG_TYPE::CONFIRM, DIALOG_LAYER_TYPE::DYNAMIC);
    Played();
    UIBase* dialog = ui.GetScript<UIBase>(DIALOG_TYPE::CONFIRM);
    ASSERT_NE(dialog, nullptr);
    const engine::Rect r =
        engine::ui::RectTransform::Of(*Find(dialog->sceneObject(), "Panel/Continue")).screenRect();
    // Pressed and released by hand, because Tap runs two frames after the release and the state
    // straight after the click has to be seen here.
    engine::Input::PointerDown(0, r.Center());
    Frames(1);
    engine::Input::PointerUp(0);
    Frames(1); // the click
    EXPECT_EQ(Played(), Clips{kClose});
    EXPECT_FALSE(ui.IsExistence(DIALOG_TYPE::CONFIRM));
    EXPECT_EQ(GameProcedure::Instance().current().type(), GP_TYPE::NONE)
        << "nothing changes inside the click";
    // The change of procedure is put off to a later frame; five frames are enough for it and for
    // the transition page to show.
    Frames(5);
    EXPECT_EQ(GameProcedure::Instance().current().type(), GP_TYPE::TRANSITION);
    EXPECT_TRUE(ui.IsActive(DIALOG_TYPE::TRANSITION));
}

// Back answers whether a dialog took the key, not whether something closed: a locked dialog and
// the no-network panel both answer true and stay.
TEST_F(DialogsTest, TheBackKeyGoesBackOnTheDialogInFront) {
    Show(DIALOG_TYPE::LOADING, DIALOG_LAYER_TYPE::FIXED);
    EXPECT_FALSE(ui.Back()) << "a page without a back action leaves the game to the caller";

    // Settings over the page: back hides them, as their close button does.
    Show(DIALOG_TYPE::SETTING, DIALOG_LAYER_TYPE::DYNAMIC, DIALOG_SHOW_TYPE::SHOW_PREVIOUS);
    Played();
    EXPECT_TRUE(ui.Back());
    Frames(1);
    EXPECT_EQ(Played(), Clips{kClose});
    EXPECT_FALSE(ui.IsActive(DIALOG_TYPE::SETTING));
    EXPECT_TRUE(ui.IsActive(DIALOG_TYPE::LOADING));

    // The question over the settings: back dismisses the one in front only.
    Show(DIALOG_TYPE::SETTING, DIALOG_LAYER_TYPE::DYNAMIC, DIALOG_SHOW_TYPE::SHOW_PREVIOUS);
    Show(DIALOG_TYPE::CONFIRM, DIALOG_LAYER_TYPE::DYNAMIC, DIALOG_SHOW_TYPE::SHOW_PREVIOUS);
    Played();
    // Locking is tried on the dialog in front while another is open below, so a key that slipped
    // through would show as the settings closing.
    ui.Lock(DIALOG_TYPE::CONFIRM);
    EXPECT_TRUE(ui.Back()) << "a locked dialog takes the key";
    Frames(1);
    EXPECT_TRUE(ui.IsExistence(DIALOG_TYPE::CONFIRM)) << "and does nothing, as its buttons would";
    ui.UnLock(DIALOG_TYPE::CONFIRM);
    EXPECT_TRUE(ui.Back());
    Frames(1);
    EXPECT_FALSE(ui.IsExistence(DIALOG_TYPE::CONFIRM));
    EXPECT_TRUE(ui.IsActive(DIALOG_TYPE::SETTING));

    // The no-network panel on the layer above is in front of both and goes on only by retry.
    Show(DIALOG_TYPE::NOT_NETWORK, DIALOG_LAYER_TYPE::POP_UP);
    EXPECT_TRUE(ui.Back());
    Frames(1);
    EXPECT_TRUE(ui.IsActive(DIALOG_TYPE::NOT_NETWORK));
    EXPECT_TRUE(ui.IsActive(DIALOG_TYPE::SETTING));
}

TEST_F(DialogsTest, SettingsShowStoreAndApplyTheSwitches) {
    // The stored audio flag means muted, the reverse of the switch: false here must show as a
    // switch that is on.
    Local::audio(false);
    Local::split_screen(false);
    Show(DIALOG_TYPE::SETTING, DIALOG_LAYER_TYPE::DYNAMIC, DIALOG_SHOW_TYPE::SHOW_PREVIOUS,
         DIALOG_FROM_TYPE::HOME);
    auto* dialog = ui.GetScript<UISetting>(DIALOG_TYPE::SETTING);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->audio && dialog->play);
    EXPECT_TRUE(dialog->audio->isOn()) << "sound is on while not muted";
    EXPECT_FALSE(dialog->play->isOn());
    EXPECT_EQ(Played(), Clips{kPop}) << "showing the stored state clicks nothing";

    Tap(DIALOG_TYPE::SETTING, "Panel/Play");
    EXPECT_TRUE(Local::split_screen());
    Tap(DIALOG_TYPE::SETTING, "Panel/Ads");
    Tap(DIALOG_TYPE::SETTING, "Panel/Restore");
    Tap(DIALOG_TYPE::SETTING, "Panel/Lock");
    // One click each for Play, Ads, Restore and Lock. No close sound is among them, so none of the
    // four hid the dialog.
    EXPECT_EQ(Played(), (Clips{kClick, kClick, kClick, kClick}));
    EXPECT_FALSE(Local::audio()) << "the further controls only click";

    Tap(DIALOG_TYPE::SETTING, "Panel/Sound");
    EXPECT_TRUE(Local::audio()) << "sound off stores muted";
    EXPECT_TRUE(AudioMgr::Instance().sound->mute) << "and mutes at once";
    EXPECT_EQ(Played(), Clips{kClick}) << "the click sounds before the mute";
    Tap(DIALOG_TYPE::SETTING, "Panel/Close");
    EXPECT_TRUE(Played().empty()) << "muted";
    EXPECT_FALSE(ui.IsActive(DIALOG_TYPE::SETTING));
    EXPECT_TRUE(ui.IsExistence(DIALOG_TYPE::SETTING)) << "hidden, never closed";

    Local::split_screen(false); // changed elsewhere while hidden
    Show(DIALOG_TYPE::SETTING, DIALOG_LAYER_TYPE::DYNAMIC, DIALOG_SHOW_TYPE::SHOW_PREVIOUS,
         DIALOG_FROM_TYPE::HOME);
    EXPECT_EQ(ui.GetScript<UISetting>(DIALOG_TYPE::SETTING), dialog);
    EXPECT_FALSE(dialog->audio->isOn());
    EXPECT_FALSE(dialog->play->isOn());
    auto* knob = dialog->audio->sceneObject().GetComponent<UIToggleAnim>();
    ASSERT_NE(knob, nullptr);
    // -26 is the off end of the knob's way. A knob sliding over from 26 at 5 a frame would only be
    // at 26 - 8 * 5 = -14 after the eight frames of Show.
    EXPECT_EQ(knob->checkmark->anchoredPosition().x, -26) << "the knob starts on its side";
}

// Builds a lone switch on the fixed layer, without a dialog, and follows its knob frame by frame.
// The knob moves 5 units a frame between -26 and 26.
TEST_F(DialogsTest, SwitchKnobCrossesInElevenFramesAndTurnsAtOnce) {
    ui.fixedLayer.ShowLayer();
    auto& toggle = Theme::Switch(ui.fixedLayer.rectTransform->transform(), "Switch", "Sound", {}, 780);
    auto* anim = toggle.sceneObject().GetComponent<UIToggleAnim>();
    ASSERT_NE(anim, nullptr);
    ASSERT_TRUE(anim->checkmark);
    const auto knobX = [anim] { return anim->checkmark->anchoredPosition().x; };
    EXPECT_EQ(anim->distance, 26);
    EXPECT_EQ(anim->switchSpeed, 5);
    EXPECT_EQ(knobX(), -26);

    toggle.SetIsOn(true);
    Frames(10);
    // Ten steps from the off end: -26 + 10 * 5 = 24.
    EXPECT_EQ(knobX(), 24);
    EXPECT_TRUE(anim->startOpenAnimator);
    Frames(1);
    // An eleventh full step would reach 29; the knob stops at its end, 26, and the animation flag
    // goes off.
    EXPECT_EQ(knobX(), 26);
    EXPECT_FALSE(anim->startOpenAnimator) << "arrived";
    Frames(3);
    EXPECT_EQ(knobX(), 26);

    toggle.SetIsOn(false);
    Frames(3);
    // Three steps back from the on end: 26 - 3 * 5 = 11.
    EXPECT_EQ(knobX(), 11);
    toggle.SetIsOn(true); // switched back mid-way
    EXPECT_TRUE(anim->startOpenAnimator);
    EXPECT_FALSE(anim->startCloseAnimator);
    Frames(1);
    // The way back starts from where the knob is, 11 + 5 = 16, and not from either end. Two more
    // steps then land exactly on 26.
    EXPECT_EQ(knobX(), 16) << "the knob turns round in the next frame";
    Frames(2);
    EXPECT_EQ(knobX(), 26);
    EXPECT_FALSE(anim->startOpenAnimator);
}

// The toast hangs under the fixed layer's object but is not in the layer's table of dialogs, so
// showing and removing it must leave the page there untouched.
TEST_F(DialogsTest, ToastSitsOnTheFixedLayerUnregisteredForOneSecond) {
    Show(DIALOG_TYPE::LOADING, DIALOG_LAYER_TYPE::FIXED);
    GameProcedure::Instance().Toast("Picture saved");
    // The fixed layer has to be the root's first child, which the assertion below confirms.
    auto& fixed = ui.root->transform().GetChild(0).sceneObject();
    ASSERT_EQ(&fixed, ui.fixedLayer.rectTransform.get());
    auto* toast = fixed.GetComponentInChildren<UIToast>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(&toast->transform().parent()->sceneObject(), &fixed) << "a child of the fixed layer's object";
    ASSERT_TRUE(toast->toast);
    EXPECT_EQ(toast->toast->text(), "Picture saved");
    EXPECT_EQ(ui.fixedLayer.type2Component.size(), 1u) << "only the page is registered";
    auto object = toast->sceneObject().ref();

    // The two waits enclose the one second with three frames to spare on either side, so the test
    // does not hang on the exact frame of removal.
    Frames(27); // 0.9 s
    EXPECT_TRUE(object);
    Frames(6); // 1.1 s
    EXPECT_FALSE(object);
    EXPECT_TRUE(ui.IsActive(DIALOG_TYPE::LOADING));
}

// Compares pixels of the page before and after the panel opens, so it covers both the stacking of
// the layers and the dimming between them.
TEST_F(DialogsTest, TheNoNetworkPanelIsDrawnOverTheDimmedLoadingPage) {
    // Without this hook the frames run by Show would draw nothing for ReadScreen to read.
    engine::Engine::AddHook(engine::FramePhase::Render, [] { engine::Renderer::RenderFrame(); });
    Show(DIALOG_TYPE::LOADING, DIALOG_LAYER_TYPE::FIXED);
    // A pixel near the corner, away from the panel, so that only the dimming can change it.
    const engine::Color32 page = engine::Renderer::ReadScreen().GetPixel(40, 40);
    Show(DIALOG_TYPE::NOT_NETWORK, DIALOG_LAYER_TYPE::POP_UP);
    const engine::Image screen = engine::Renderer::ReadScreen();

    // Allows 3 steps of difference per colour channel, so rounding in the drawing does not fail
    // the test.
    const auto near = [](engine::Color32 c, int r, int g, int b) {
        return std::abs(c.r - r) <= 3 && std::abs(c.g - g) <= 3 && std::abs(c.b - b) <= 3;
    };
    const int buttonY = static_cast<int>(1170 - DialogTemplates::kRetryY);
    // The retry button, left of its label, in the accent; the white panel above it.
    EXPECT_TRUE(near(screen.GetPixel(300, buttonY), 251, 130, 3));
    EXPECT_TRUE(near(screen.GetPixel(300, buttonY - 160), 255, 255, 255));
    EXPECT_TRUE(near(page, 246, 241, 233)) << "the loading page's paper";
    const engine::Color32 dimmed = screen.GetPixel(40, 40);
    // Sixty steps are far more than rounding: from the paper's red of 246 the dimmed value has to
    // fall below 186.
    EXPECT_LT(dimmed.r, page.r - 60) << "the page is dimmed behind the dialog";
}
