/*
 * Builds the loading page in code and registers that builder under the template's path. Build lays
 * out one page from top to bottom: the tile mark, the title, the subtitle and a row of dots. The
 * dots are created here but handed to the row's UILoadingIndicator, which holds references to
 * them.
 */
#include "Views/LoadingTemplate.h"

#include "UI/Theme.h"
#include "UI/UILoadingIndicator.h"
#include "UI/UILoadingPage.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::Vec2;

constexpr float kTile = 150;
constexpr float kGap = 18;

// The game's mark: four rounded tiles in warm tints, one of them lifted a little, as a
// piece about to drop into place.
void Mark(engine::Transform& page, Vec2 centre) {
    const Color tints[] = {Theme::kAccent, Color::FromBytes(255, 178, 82), Color::FromBytes(255, 208, 150),
                           Color::FromBytes(232, 110, 20)};
    // Half the distance between tile centres: (150 + 18) / 2 = 84, so neighbours sit 168 apart and
    // keep a gap of 18.
    const float step = (kTile + kGap) / 2;
    // The second tile is 22 higher than its grid place, which widens the gap beneath it from 18 to
    // 40.
    const Vec2 places[] = {{-step, step}, {step, step + 22}, {-step, -step}, {step, -step}};
    for (int i = 0; i < 4; ++i) {
        auto tile = Theme::Element(page, "Tile", {kTile, kTile}, centre + places[i]);
        auto& image = tile->AddComponent<engine::ui::Image>();
        image.SetColor(tints[i]);
        // Only the raised tile, index 1, gets a visible shadow; the others pass a fully
        // transparent colour.
        image.SetShape(Theme::kCardRadius, i == 1 ? Theme::kShadow : Color{0, 0, 0, 0}, {0, -12}, 28);
    }
}

engine::Ref<engine::SceneObject> Build(engine::Transform* parent) {
    auto page = Theme::Page(parent, "UILoading");
    page->AddComponent<UILoadingPage>();
    auto& room = page->transform();
    Mark(room, {0, 330});

    auto title = Theme::Element(room, "Title", {960, 150}, {0, 40});
    auto& name = title->AddComponent<engine::ui::Text>();
    name.SetText("Jigsaw");
    name.SetFontSize(Theme::kDisplaySize);
    name.SetBold(true);
    name.SetColor(Theme::kTextPrimary);

    auto subtitle = Theme::Element(room, "Subtitle", {960, 80}, {0, -70});
    auto& line = subtitle->AddComponent<engine::ui::Text>();
    line.SetText("Getting your pictures ready");
    line.SetFontSize(Theme::kCaptionSize);
    line.SetColor(Theme::kTextSecondary);

    auto row = Theme::Element(room, "Indicator", {240, 80}, {0, -250});
    auto& indicator = row->AddComponent<UILoadingIndicator>();
    for (int i = 0; i < 3; ++i) {
        // i - 1 centres the row: the dots land at x = -70, 0 and 70.
        auto dot = Theme::Element(row->transform(), "Dot", {34, 34}, {(i - 1) * 70.0f, 0});
        auto& image = dot->AddComponent<engine::ui::Image>();
        image.SetColor(Theme::kAccent);
        // Half of the dot's side of 34, so the square becomes a circle.
        image.SetShape(17);
        indicator.dots.push_back(image.ref<engine::ui::Image>());
    }
    return page;
}

} // namespace

void LoadingTemplate::Register() {
    engine::Resources::RegisterTemplate(std::string(kPath), Build);
}
