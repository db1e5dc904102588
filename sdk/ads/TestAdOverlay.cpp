/*
 * Draws test ads with the engine's own UI: a strip along the bottom for a banner, and a scrim over
 * the whole screen with a card and a close button for the other formats. Root makes a separate
 * camera and canvas when first needed, ShowBanner and ShowCard build under it and record a Shown
 * entry, and Hide destroys what an owner has on screen. The owner pointer is only compared, not
 * dereferenced, and each show hides the owner's earlier ad first, so an owner has at most one.
 */
#include "sdk/ads/TestAdOverlay.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

namespace sdk::ads {
namespace {

// A layer of its own, seen only by the overlay's camera.
constexpr int kOverlayLayer = 30;
constexpr float kDensityWidthDp = 360; // a phone this many dp wide
constexpr float kBannerHeightDp = 50;

const engine::Color kBannerFill = engine::Color::FromBytes(250, 250, 250);
const engine::Color kBannerEdge = engine::Color::FromBytes(206, 210, 218);
const engine::Color kInk = engine::Color::FromBytes(40, 44, 52);
const engine::Color kScrim = engine::Color::FromBytes(12, 14, 20, 235);
const engine::Color kCardFill = engine::Color::FromBytes(255, 255, 255);
const engine::Color kBadge = engine::Color::FromBytes(255, 196, 0);
const engine::Color kClose = engine::Color::FromBytes(60, 64, 72);
const engine::Color kCloseInk = engine::Color::FromBytes(255, 255, 255);

// The objects can be gone while the entry is still listed, so readers check the references with
// get() before using them.
struct Shown {
    const void* owner;
    AdFormat format;
    std::string network;
    engine::Ref<engine::SceneObject> object;
    engine::Ref<engine::SceneObject> closeButton;
};

std::vector<Shown>& shownAds() {
    static std::vector<Shown> list;
    return list;
}

engine::Ref<engine::SceneObject>& overlayRoot() {
    static engine::Ref<engine::SceneObject> root;
    return root;
}

engine::Vec2 Screen() {
    return engine::ui::Canvas::ScreenSize();
}

// The size is added to the span between the anchors. With equal anchors it is the element's full
// size; with anchors from {0, 0} to {1, 0}, a width of 0 means the parent's full width.
engine::Ref<engine::SceneObject> Element(engine::Transform& parent, const std::string& name,
                                         engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 size,
                                         engine::Vec2 position) {
    auto object = engine::SceneObject::Create(name, &parent);
    object->SetLayer(kOverlayLayer);
    auto& rect = engine::ui::RectTransform::Of(*object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

engine::ui::Text& Label(engine::Transform& parent, const std::string& text, engine::Vec2 size,
                        engine::Vec2 position, float fontSize, engine::Color color, bool bold) {
    auto object = Element(parent, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    auto& label = object->AddComponent<engine::ui::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetBold(bold);
    label.SetAlignment(engine::ui::TextAlign::Center);
    // Lets a tap on the text reach what lies beneath it, such as the close button under its "X".
    label.SetHitTarget(false);
    return label;
}

// The overlay's camera and canvas; made again after an engine reset. One canvas unit is
// one pixel.
engine::Transform& Root() {
    auto& root = overlayRoot();
    // The reference is null before the first ad and again once the object has been destroyed; both
    // cases build the camera and the canvas anew.
    if (!root.get()) {
        auto cameraObject = engine::SceneObject::Create("TestAdCamera");
        cameraObject->transform().SetLocalPosition({0, 0, -10});
        auto& camera = cameraObject->AddComponent<engine::Camera>();
        // Clearing depth alone keeps the game's picture visible behind the ad.
        camera.SetClearFlags(engine::CameraClearFlags::Depth);
        camera.SetCullingMask(1u << kOverlayLayer);
        camera.SetOrthographicSize(5);
        camera.SetDepth(1000); // over every camera of the game
        cameraObject->DontDestroyOnLoad();

        root = engine::SceneObject::Create("TestAds");
        root->SetLayer(kOverlayLayer);
        engine::ui::RectTransform::Of(*root);
        auto& canvas = root->AddComponent<engine::ui::Canvas>();
        canvas.SetCamera(&camera);
        // With the screen's own size as reference the canvas scale comes to 1, which lets the
        // sizes below be given in pixels.
        canvas.SetReferenceResolution(Screen());
        canvas.SetMatchWidthOrHeight(1.0f);
        canvas.SetSortOrder(1000); // hit-tested before every canvas of the game
        root->DontDestroyOnLoad();
    }
    return root.get()->transform();
}

// Counts a rewarded card down to its reward.
class RewardCountdown : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text;
    double rewardAt = 0;
    // Display only: the reward event itself is posted by SimulatedAdClient::Show. Rounding up
    // means 4.2 seconds left reads "5 s" and 0.3 reads "1 s", so the label goes from 1 straight to
    // "Reward earned".
    void OnUpdate() override {
        auto* label = text.get();
        if (!label)
            return;
        const double left = rewardAt - engine::Time::time();
        label->SetText(left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                                : "Reward earned");
    }
};

// Gives [x, y, width, height] in whole pixels, or an empty array when the object is gone.
nlohmann::json RectJson(const engine::Ref<engine::SceneObject>& object) {
    auto* live = object.get();
    if (!live)
        return nlohmann::json::array();
    const engine::Rect r = engine::ui::RectTransform::Of(*live).screenRect();
    return {std::lround(r.x), std::lround(r.y), std::lround(r.width), std::lround(r.height)};
}

} // namespace

// On a screen 1080 pixels wide this is 50 * 1080 / 360 = 150 pixels.
float TestAdOverlay::BannerHeight() {
    return std::round(kBannerHeightDp * Screen().x / kDensityWidthDp);
}

// Takes 50/320 of the width: at 1080 pixels that is 168.75, rounded to 169, against the standard
// 150.
float TestAdOverlay::AdaptiveBannerHeight() {
    return std::max(BannerHeight(), std::round(Screen().x * 50 / 320));
}

void TestAdOverlay::ShowBanner(const void* owner, const std::string& network, float height) {
    Hide(owner);
    // Anchored to the whole bottom edge and raised by half its height, so that the strip stands on
    // that edge.
    auto strip = Element(Root(), "TestBanner", {0, 0}, {1, 0}, {0, height}, {0, height / 2});
    auto& fill = strip->AddComponent<engine::ui::Image>();
    fill.SetColor(kBannerFill);
    auto edge = Element(strip->transform(), "Edge", {0, 1}, {1, 1}, {0, 3}, {0, -1.5f});
    edge->AddComponent<engine::ui::Image>().SetColor(kBannerEdge);
    // The badge is 0.9 of the height wide with its centre at 0.6, which leaves a gap of 0.15 on
    // the left: 22.5 pixels for a strip of 150.
    auto badge = Element(strip->transform(), "Badge", {0, 0.5f}, {0, 0.5f}, {height * 0.9f, height * 0.5f},
                         {height * 0.6f, 0});
    auto& badgeFill = badge->AddComponent<engine::ui::Image>();
    badgeFill.SetColor(kBadge);
    badgeFill.SetShape(height * 0.1f);
    Label(badge->transform(), "Ad", {height * 0.9f, height * 0.5f}, {0, 0}, height * 0.3f, kInk, true);
    Label(strip->transform(), "Test ad · " + network, {Screen().x * 0.7f, height}, {0, 0}, height * 0.34f,
          kInk, false);
    // A banner has no close button; the empty reference makes Describe leave out "close".
    shownAds().push_back({owner, AdFormat::Banner, network, strip, {}});
}

void TestAdOverlay::ShowCard(const void* owner, AdFormat format, const std::string& network,
                             float rewardSeconds, std::function<void()> close) {
    Hide(owner);
    const engine::Vec2 screen = Screen();
    // At 1080 pixels wide one dp is 3 pixels; every fixed size of the card is scaled by this.
    const float unit = screen.x / kDensityWidthDp; // one dp
    auto scrim = Element(Root(), "TestCard", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    scrim->AddComponent<engine::ui::Image>().SetColor(kScrim); // takes every tap

    // Leaves 24 dp free on each side and caps the height. At 1080 x 1920 the card is 936 wide and
    // min(1152, 1560) = 1152 high; the 520 dp cap takes over on screens taller than 2600.
    const engine::Vec2 cardSize{screen.x - 48 * unit, std::min(screen.y * 0.6f, 520 * unit)};
    auto card = Element(scrim->transform(), "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, cardSize, {0, 0});
    auto& cardFill = card->AddComponent<engine::ui::Image>();
    cardFill.SetColor(kCardFill);
    cardFill.SetShape(16 * unit);
    const bool rewarded = format == AdFormat::Rewarded;
    Label(card->transform(), "Test ad", {cardSize.x, 48 * unit}, {0, cardSize.y * 0.22f}, 34 * unit, kInk,
          true);
    Label(card->transform(), std::string(rewarded ? "Rewarded" : "Interstitial") + " · " + network,
          {cardSize.x, 30 * unit}, {0, cardSize.y * 0.08f}, 20 * unit, kInk, false);
    if (rewarded) {
        auto& countdown = Label(card->transform(), "", {cardSize.x, 30 * unit}, {0, -cardSize.y * 0.12f},
                                20 * unit, kInk, false);
        auto& timer = card->AddComponent<RewardCountdown>();
        timer.text = countdown.ref<engine::ui::Text>();
        // Uses the same seconds as the reward event the client posts, so the label changes when
        // that event falls due.
        timer.rewardAt = engine::Time::time() + rewardSeconds;
        // Fills the label at once; it was made with empty text and would otherwise stay blank
        // until the first update.
        timer.OnUpdate();
    }

    // In the card's upper-right corner, clear of the game's own corner buttons below.
    const float side = 44 * unit;
    // The offset is half the button plus 12 dp. At 3 pixels per dp the button is 132 wide and its
    // centre 102 in from the corner, leaving a gap of 36.
    auto closeObject = Element(card->transform(), "Close", {1, 1}, {1, 1}, {side, side},
                               {-side / 2 - 12 * unit, -side / 2 - 12 * unit});
    auto& closeFill = closeObject->AddComponent<engine::ui::Image>();
    closeFill.SetColor(kClose);
    closeFill.SetShape(side / 2);
    auto& button = closeObject->AddComponent<engine::ui::Button>();
    // Keep the callback as the last step: the client's Close calls Hide, which destroys this card
    // and its button immediately.
    button.onClick.Add([close] {
        if (close)
            close();
    });
    Label(closeObject->transform(), "X", {side, side}, {0, 0}, 22 * unit, kCloseInk, true);
    shownAds().push_back({owner, format, network, scrim, closeObject});
}

// Destroying the strip or scrim takes its children with it. An owner with nothing on screen is
// ignored, and an entry whose object is already gone is still removed.
void TestAdOverlay::Hide(const void* owner) {
    auto& list = shownAds();
    for (auto it = list.begin(); it != list.end();) {
        if (it->owner == owner) {
            if (auto* object = it->object.get())
                engine::SceneObject::DestroyImmediate(object);
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

nlohmann::json TestAdOverlay::Describe() {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& shown : shownAds()) {
        if (!shown.object.get())
            continue;
        // For a card the rectangle is that of the scrim, not of the white card inside it.
        nlohmann::json entry{
            {"format", ToString(shown.format)}, {"network", shown.network}, {"rect", RectJson(shown.object)}};
        if (shown.closeButton.get())
            entry["close"] = RectJson(shown.closeButton);
        list.push_back(std::move(entry));
    }
    return list;
}

// Banners do not count, nor do entries whose objects no longer exist.
bool TestAdOverlay::CardShown() {
    return std::any_of(shownAds().begin(), shownAds().end(), [](const Shown& shown) {
        return shown.format != AdFormat::Banner && shown.object.get();
    });
}

} // namespace sdk::ads
