// The cloth the player picks on the daily page: it goes under the board at once, is
// stored, and lies under the board of the next game.

#include "HeadlessDevice.h"
#include "Procedures/Game.h"
#include "Screens/UITablecloth.h"
#include "Storage/Local.h"
#include "Views/GameScene.h"
#include "Views/TableclothPatterns.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Material.h"
#include "engine/render/QuadRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

class TableclothTest : public HeadlessDeviceTest<1080, 2340> {
protected:
    void SetUp() override {
        HeadlessDeviceTest::SetUp();
        Game::Reset();
        engine::Preferences::DeleteAll();
    }
    void TearDown() override { Game::Reset(); }

    // The texture on the board's backdrop (the first child of "Root").
    static std::shared_ptr<engine::Texture> Backdrop() {
        auto* root = engine::SceneObject::Find("Root");
        if (!root || root->transform().childCount() == 0)
            return nullptr;
        auto* quad = root->transform().GetChild(0).sceneObject().GetComponent<engine::QuadRenderer>();
        return quad && quad->material() ? quad->material()->mainTexture() : nullptr;
    }

    // A swatch as the daily page builds it: a toggle with the cloth's picture inside.
    struct Swatch {
        engine::Ref<engine::SceneObject> object;
        engine::ui::Toggle* toggle;
        UITablecloth* cloth;
    };
    static Swatch MakeSwatch(int index) {
        auto object = engine::SceneObject::Create("Cloth" + std::to_string(index));
        auto& toggle = object->AddComponent<engine::ui::Toggle>();
        auto& cloth = object->AddComponent<UITablecloth>();
        cloth.index = index;
        auto picture = engine::SceneObject::Create("Cloth", &object->transform());
        picture->AddComponent<engine::ui::RawImage>().SetTexture(TableclothPatterns::Texture(index));
        return {object, &toggle, &cloth};
    }
};

} // namespace

TEST_F(TableclothTest, TheChosenClothLiesUnderTheBoardAtOnceAndInTheNextGame) {
    GameScene::Build();
    ASSERT_NE(Backdrop(), nullptr);
    EXPECT_EQ(Backdrop(), TableclothPatterns::Texture(0)) << "the first cloth on a first run";
    for (const int chosen : {2, 3, 1}) {
        SCOPED_TRACE(chosen);
        const Swatch swatch = MakeSwatch(chosen);
        swatch.toggle->SetIsOnWithoutNotify(true);
        swatch.cloth->ChangeBG(true);
        EXPECT_EQ(Backdrop(), TableclothPatterns::Texture(chosen)) << "the board in play changes at once";
        EXPECT_EQ(Local::tablecloth(), chosen);

        // A swatch switched off changes nothing, whatever its handler is told.
        const Swatch other = MakeSwatch((chosen + 1) % TableclothPatterns::kCount);
        other.cloth->ChangeBG(true);
        EXPECT_EQ(Backdrop(), TableclothPatterns::Texture(chosen));
        EXPECT_EQ(Local::tablecloth(), chosen);

        // The next game is built on the stored choice.
        Game::Reset();
        GameScene::Build();
        EXPECT_EQ(Backdrop(), TableclothPatterns::Texture(chosen)) << "the next game";
    }
}
