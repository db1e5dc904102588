/*
 * Runs the UIManagement singleton through showing, hiding, closing, locking and unloading dialogs,
 * and checks which objects and layers remain and in what state. The base fixture resets the game,
 * registers a template per dialog path and initializes the manager, so a Show call builds a dialog
 * that logs its own show and hide into a shared list. A second fixture replaces three of those
 * templates with screen-wide buttons and sends pointer taps through engine frames, counting the
 * clicks per dialog. Both the log and the counters are file-level state, so each fixture's SetUp
 * clears what its tests read.
 */
#include "Procedures/Game.h"
#include "UI/UILayerNormal.h"
#include "UI/UIManagement.h"
#include "UI/UIPath.h"
#include "engine/platform/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Dialogs are built inside templates, out of a test's reach, so they report here. Tests clear it
// midway to compare just the calls that follow.
std::vector<std::string> calls;

class TestDialog : public UIBase {
public:
    // The entry is built from `dialog`, so the manager has to set that field before it calls Show;
    // otherwise the expected "show NOT_NETWORK" text would not match.
    void Show(std::shared_ptr<Context> shared) override {
        calls.push_back("show " + ToString(dialog));
        UIBase::Show(std::move(shared));
    }
    void Hide() override {
        calls.push_back("hide " + ToString(dialog));
        UIBase::Hide();
    }
};

class DialogManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::Reset();
        calls.clear();
        // Identifiers 1 to 10 get a template; 11 is the first value whose path is expected to be
        // empty.
        for (int d = 1; d <= 10; ++d)
            engine::Resources::RegisterTemplate(
                UIPath::Path(static_cast<DIALOG_TYPE>(d)), [](engine::Transform* parent) {
                    auto object = engine::SceneObject::Create("Dialog", parent);
                    object->AddComponent<TestDialog>();
                    return object;
                });
        ui.Initialize();
    }
    void TearDown() override { Game::Reset(); }
    // Advances the engine by one frame of 1/30 second. Tests call it before checking that an
    // object is destroyed or a scene load has been survived.
    static void EndFrame() { engine::Engine::RunFrame(1.0f / 30.0f); }

    // Bound while the fixture is constructed, before SetUp calls Game::Reset, so it relies on the
    // singleton keeping its address through a reset.
    UIManagement& ui = UIManagement::Instance();
};

} // namespace

TEST_F(DialogManagerTest, PathsAndTheLayersAreLaidOutOnce) {
    EXPECT_EQ(UIPath::Path(DIALOG_TYPE::LOADING), "View/UILoading");
    EXPECT_EQ(UIPath::Path(DIALOG_TYPE::CONFIRM), "View/UIConfirm");
    EXPECT_EQ(UIPath::Path(DIALOG_TYPE::NONE), "");
    EXPECT_EQ(UIPath::Path(static_cast<DIALOG_TYPE>(11)), "");
    auto& rootTransform = ui.root->transform();
    // An ASSERT, because the GetChild(3) below needs four children to exist.
    ASSERT_EQ(rootTransform.childCount(), 4u);
    EXPECT_EQ(rootTransform.GetChild(0).sceneObject().name(), "FixedRoot");
    EXPECT_EQ(rootTransform.GetChild(3).sceneObject().name(), "GuideRoot");
    for (auto* layer : ui.layers())
        EXPECT_FALSE(layer->IsActive()) << "layers stay hidden until their first dialog";
    EXPECT_EQ(ui.popUpLayer.layer, 30);
    // Each layer names itself (in the "@dialog" log lines) as the kind routed to it.
    for (auto kind : {DIALOG_LAYER_TYPE::FIXED, DIALOG_LAYER_TYPE::DYNAMIC, DIALOG_LAYER_TYPE::POP_UP,
                      DIALOG_LAYER_TYPE::GUIDE}) {
        ASSERT_NE(ui.LayerOf(kind), nullptr);
        EXPECT_EQ(ui.LayerOf(kind)->name(), ToString(kind));
    }
    UILayerNormal normal;
    normal.layer = UILayerNormal::kNumber;
    EXPECT_EQ(normal.name(), "NORMAL");
    ASSERT_NE(ui.GetUICamera(), nullptr);
    // 32 is 1 << 5, so the camera's mask has only bit 5 set.
    EXPECT_EQ(ui.GetUICamera()->cullingMask(), 32u);
}

TEST_F(DialogManagerTest, NormalLayerAndUnknownDialogsChangeNothing) {
    ui.Show(DIALOG_TYPE::HOME, DIALOG_LAYER_TYPE::NORMAL, DIALOG_SHOW_TYPE::HIDE_PREVIOUS,
            DIALOG_FROM_TYPE::NONE);
    for (auto* layer : ui.layers())
        EXPECT_FALSE(layer->IsActive());
    EXPECT_FALSE(ui.IsActive(DIALOG_TYPE::HOME));
    // FIXED is also the answer for a dialog that no layer holds, so this result alone does not
    // prove that the dialog exists; IsExistence tells the two cases apart.
    EXPECT_EQ(ui.Dialog2Layer(DIALOG_TYPE::HOME), DIALOG_LAYER_TYPE::FIXED);
    EXPECT_FALSE(ui.IsExistence(DIALOG_TYPE::HOME));
    EXPECT_EQ(ui.GetScript<TestDialog>(DIALOG_TYPE::HOME), nullptr);
    // Hiding and closing a dialog that was never shown has to be harmless. No expectation follows,
    // so the test passes this step by simply getting through it.
    ui.Hide(DIALOG_TYPE::HOME);
    ui.Close(DIALOG_TYPE::HOME);

    ui.Show(DIALOG_TYPE::NONE, DIALOG_LAYER_TYPE::DYNAMIC, DIALOG_SHOW_TYPE::HIDE_PREVIOUS,
            DIALOG_FROM_TYPE::NONE);
    EXPECT_TRUE(ui.dynamicLayer.IsActive()) << "the layer is shown before the empty path is found";
    EXPECT_TRUE(ui.dynamicLayer.type2Component.empty());
}

TEST_F(DialogManagerTest, ShowModesTreatOnlyThePreviousDialogOfTheSameLayer) {
    ui.Show(DIALOG_TYPE::HOME, DIALOG_LAYER_TYPE::FIXED, DIALOG_SHOW_TYPE::HIDE_PREVIOUS,
            DIALOG_FROM_TYPE::NONE);
    ui.Show(DIALOG_TYPE::CONFIRM, DIALOG_LAYER_TYPE::DYNAMIC, DIALOG_SHOW_TYPE::HIDE_PREVIOUS,
            DIALOG_FROM_TYPE::NONE);
    EXPECT_TRUE(ui.IsActive(DIALOG_TYPE::HOME)) << "a dynamic dialog leaves the fixed page alone";

    // SETTING becomes the current dialog of the dynamic layer and CONFIRM its previous one, which
    // the show mode then acts on.
    ui.Show(DIALOG_TYPE::SETTING, DIALOG_LAYER_TYPE::DYNAMIC, DIALOG_SHOW_TYPE::SHOW_PREVIOUS,
            DIALOG_FROM_TYPE::HOME);
    auto* confirm = ui.GetScript<TestDialog>(DIALOG_TYPE::CONFIRM);
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->IsOpen());
    EXPECT_TRUE(confirm->IsLocked()) << "SHOW_PREVIOUS keeps it visible but locked";
    EXPECT_EQ(ui.GetScript<TestDialog>(DIALOG_TYPE::SETTING)->from, DIALOG_FROM_TYPE::HOME);

    // Now the roles swap: SETTING is the previous dialog, so HIDE_PREVIOUS hides it while CONFIRM
    // is brought back.
    ui.Show(DIALOG_TYPE::CONFIRM, DIALOG_LAYER_TYPE::DYNAMIC, DIALOG_SHOW_TYPE::HIDE_PREVIOUS,
            DIALOG_FROM_TYPE::NONE);
    EXPECT_EQ(ui.GetScript<TestDialog>(DIALOG_TYPE::CONFIRM), confirm) << "shown again: the same object";
    EXPECT_FALSE(confirm->IsLocked()) << "a reused dialog is unlocked before its show";
    EXPECT_FALSE(ui.IsActive(DIALOG_TYPE::SETTING));
    EXPECT_TRUE(ui.IsExistence(DIALOG_TYPE::SETTING)) << "hidden dialogs stay registered";
}

TEST_F(DialogManagerTest, ShowingTheCurrentDialogAgainHidesOrReplacesIt) {
    ui.Show(DIALOG_TYPE::NOT_NETWORK, DIALOG_LAYER_TYPE::POP_UP, DIALOG_SHOW_TYPE::HIDE_PREVIOUS,
            DIALOG_FROM_TYPE::NONE);
    auto* first = ui.GetScript<TestDialog>(DIALOG_TYPE::NOT_NETWORK);
    calls.clear();
    ui.Show(DIALOG_TYPE::NOT_NETWORK, DIALOG_LAYER_TYPE::POP_UP, DIALOG_SHOW_TYPE::HIDE_PREVIOUS,
            DIALOG_FROM_TYPE::NONE);
    // The current dialog counts as its own previous one, so it is hidden first and then shown, on
    // the same object.
    EXPECT_EQ(calls, (std::vector<std::string>{"hide NOT_NETWORK", "show NOT_NETWORK"}));
    EXPECT_EQ(ui.GetScript<TestDialog>(DIALOG_TYPE::NOT_NETWORK), first);
    EXPECT_TRUE(ui.IsActive(DIALOG_TYPE::NOT_NETWORK));

    // The raw pointer `first` cannot tell whether its object still exists; this reference turns
    // false once the object is destroyed.
    auto firstRef = first->ref<TestDialog>();
    ui.Show(DIALOG_TYPE::NOT_NETWORK, DIALOG_LAYER_TYPE::POP_UP, DIALOG_SHOW_TYPE::CLOSE_PREVIOUS,
            DIALOG_FROM_TYPE::NONE);
    EndFrame();
    EXPECT_FALSE(firstRef) << "CLOSE_PREVIOUS destroys the old object";
    ASSERT_NE(ui.GetScript<TestDialog>(DIALOG_TYPE::NOT_NETWORK), nullptr);
    EXPECT_TRUE(ui.IsActive(DIALOG_TYPE::NOT_NETWORK));
}

TEST_F(DialogManagerTest, UnloadingALayerKeepsItsCurrentDialogName) {
    ui.Show(DIALOG_TYPE::GAME, DIALOG_LAYER_TYPE::FIXED, DIALOG_SHOW_TYPE::HIDE_PREVIOUS,
            DIALOG_FROM_TYPE::NONE);
    ui.UnLoad(DIALOG_LAYER_TYPE::FIXED);
    EndFrame();
    EXPECT_FALSE(ui.fixedLayer.IsActive());
    EXPECT_TRUE(ui.fixedLayer.type2Component.empty());
    // The name outlives the component map, so the next Show finds a previous dialog, GAME, that
    // has no component. It must cope with that, and the log below holds just "show HOME".
    EXPECT_EQ(ui.fixedLayer.currentDialog, DIALOG_TYPE::GAME);
    calls.clear();
    ui.Show(DIALOG_TYPE::HOME, DIALOG_LAYER_TYPE::FIXED, DIALOG_SHOW_TYPE::CLOSE_PREVIOUS,
            DIALOG_FROM_TYPE::NONE);
    EXPECT_EQ(calls, std::vector<std::string>{"show HOME"}) << "nothing left to close";
}

TEST_F(DialogManagerTest, ClosingTheLastDialogHidesTheLayerUnlessAToastIsThere) {
    ui.Show(DIALOG_TYPE::CONFIRM, DIALOG_LAYER_TYPE::DYNAMIC, DIALOG_SHOW_TYPE::HIDE_PREVIOUS,
            DIALOG_FROM_TYPE::NONE);
    ui.Close(DIALOG_TYPE::CONFIRM);
    EXPECT_FALSE(ui.dynamicLayer.IsActive());
    EXPECT_FALSE(ui.IsExistence(DIALOG_TYPE::CONFIRM));

    ui.Show(DIALOG_TYPE::HOME, DIALOG_LAYER_TYPE::FIXED, DIALOG_SHOW_TYPE::HIDE_PREVIOUS,
            DIALOG_FROM_TYPE::NONE);
    // The toast is parented to the layer without going through Show, so type2Component knows
    // nothing of it. Emptiness therefore cannot be judged from that map alone.
    engine::SceneObject::Create("Toast", &ui.fixedLayer.rectTransform->transform());
    ui.Close(DIALOG_TYPE::HOME);
    EXPECT_TRUE(ui.fixedLayer.IsActive()) << "an unregistered child keeps the layer from counting as empty";
}

TEST_F(DialogManagerTest, OneIdentifierOnTwoLayers) {
    ui.Show(DIALOG_TYPE::SETTING, DIALOG_LAYER_TYPE::POP_UP, DIALOG_SHOW_TYPE::HIDE_PREVIOUS,
            DIALOG_FROM_TYPE::NONE);
    ui.Show(DIALOG_TYPE::SETTING, DIALOG_LAYER_TYPE::DYNAMIC, DIALOG_SHOW_TYPE::HIDE_PREVIOUS,
            DIALOG_FROM_TYPE::NONE);
    // A lookup by identifier yields a single layer, here DYNAMIC although POP_UP held the dialog
    // first, and GetScript agrees with it. Lock and Hide below differ: they reach the copies on
    // both layers.
    EXPECT_EQ(ui.Dialog2Layer(DIALOG_TYPE::SETTING), DIALOG_LAYER_TYPE::DYNAMIC);
    EXPECT_EQ(ui.GetScript<TestDialog>(DIALOG_TYPE::SETTING), ui.dynamicLayer.Find(DIALOG_TYPE::SETTING));
    ui.Lock(DIALOG_TYPE::SETTING);
    EXPECT_TRUE(ui.dynamicLayer.Find(DIALOG_TYPE::SETTING)->IsLocked());
    EXPECT_TRUE(ui.popUpLayer.Find(DIALOG_TYPE::SETTING)->IsLocked());
    ui.Hide(DIALOG_TYPE::SETTING);
    EXPECT_FALSE(ui.dynamicLayer.IsActive(DIALOG_TYPE::SETTING));
    EXPECT_FALSE(ui.popUpLayer.IsActive(DIALOG_TYPE::SETTING));
}

TEST_F(DialogManagerTest, DialogsAndLayersSurviveSceneLoads) {
    // The scene's setup function is empty, so nothing in it could recreate the dialog; if HOME is
    // active afterwards, it was carried over.
    engine::SceneManager::Register(2, "Home", [] {});
    ui.Show(DIALOG_TYPE::HOME, DIALOG_LAYER_TYPE::FIXED, DIALOG_SHOW_TYPE::HIDE_PREVIOUS,
            DIALOG_FROM_TYPE::NONE);
    engine::SceneManager::LoadAsync(2);
    EndFrame();
    EndFrame();
    EXPECT_TRUE(ui.IsActive(DIALOG_TYPE::HOME));
    EXPECT_TRUE(ui.GetUICamera());
}

// ---- pointer routing through the layers ----------------------------------------------

namespace {

// Indexed directly by dialog identifier, so 11 slots are needed for the values up to 10.
int clicksOn[11] = {};

// A dialog whose whole screen is one button that counts its clicks.
engine::Ref<engine::SceneObject> FullScreenButton(engine::Transform* parent) {
    auto object = engine::SceneObject::Create("Dialog", parent);
    auto& script = object->AddComponent<TestDialog>();
    engine::ui::RectTransform::Of(*object).StretchToParent();
    object->AddComponent<engine::ui::Image>();
    auto& button = object->AddComponent<engine::ui::Button>();
    // The identifier is read at click time, since one function serves three paths and cannot know
    // it while building. The captured reference stays valid because script and button belong to
    // the same object.
    button.onClick.Add([&script] { ++clicksOn[static_cast<int>(script.dialog)]; });
    return object;
}

class DialogInputTest : public DialogManagerTest {
protected:
    void SetUp() override {
        DialogManagerTest::SetUp();
        std::fill(std::begin(clicksOn), std::end(clicksOn), 0);
        engine::Engine::AddHook(engine::FramePhase::Input, [] { engine::Input::BeginFrame(); });
        // Has to follow the base SetUp, which registers plain templates for these same paths; run
        // earlier, these would be the ones replaced.
        for (auto dialog : {DIALOG_TYPE::HOME, DIALOG_TYPE::NOT_NETWORK, DIALOG_TYPE::CONFIRM})
            engine::Resources::RegisterTemplate(UIPath::Path(dialog), FullScreenButton);
    }
    // Press and release fall in separate frames so that each is processed on its own, and one more
    // frame runs before the caller reads the counters.
    static void Tap() {
        engine::Input::PointerDown(0, {540, 1170});
        EndFrame();
        engine::Input::PointerUp(0);
        EndFrame();
        EndFrame();
    }
};

} // namespace

TEST_F(DialogInputTest, PopUpCoversTheFixedPageAndLocksLetTapsThrough) {
    ui.Show(DIALOG_TYPE::HOME, DIALOG_LAYER_TYPE::FIXED, DIALOG_SHOW_TYPE::HIDE_PREVIOUS,
            DIALOG_FROM_TYPE::NONE);
    Tap();
    EXPECT_EQ(clicksOn[static_cast<int>(DIALOG_TYPE::HOME)], 1);

    ui.Show(DIALOG_TYPE::NOT_NETWORK, DIALOG_LAYER_TYPE::POP_UP, DIALOG_SHOW_TYPE::HIDE_PREVIOUS,
            DIALOG_FROM_TYPE::NONE);
    Tap();
    EXPECT_EQ(clicksOn[static_cast<int>(DIALOG_TYPE::NOT_NETWORK)], 1);
    EXPECT_EQ(clicksOn[static_cast<int>(DIALOG_TYPE::HOME)], 1) << "the pop-up covers the page";

    ui.Lock(DIALOG_TYPE::NOT_NETWORK);
    Tap();
    EXPECT_EQ(clicksOn[static_cast<int>(DIALOG_TYPE::NOT_NETWORK)], 1) << "a locked dialog ignores taps";
    EXPECT_EQ(clicksOn[static_cast<int>(DIALOG_TYPE::HOME)], 2) << "and they reach what is below";

    // The dialog's own lock is lifted before the layer is locked, so the next ignored tap can only
    // be due to the layer.
    ui.UnLock(DIALOG_TYPE::NOT_NETWORK);
    ui.Lock(DIALOG_LAYER_TYPE::POP_UP);
    Tap();
    EXPECT_EQ(clicksOn[static_cast<int>(DIALOG_TYPE::NOT_NETWORK)], 1) << "a switched-off layer ignores taps";
    ui.UnLock(DIALOG_LAYER_TYPE::POP_UP);
    // The count goes from 1 to 2, which shows that unlocking the layer is enough to restore input
    // without showing the dialog again.
    Tap();
    EXPECT_EQ(clicksOn[static_cast<int>(DIALOG_TYPE::NOT_NETWORK)], 2);
}
