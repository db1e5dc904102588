/*
 * Builds the home screen's interface tree in code and registers one builder per template name, so
 * that the page and the cards it repeats can be created by name. BuildHome makes the page and lets
 * the section builders fill it; each one adds its objects and stores references to them in the
 * UIHomePage component, which is the state the sections share. The order matters: the header's
 * buttons must be stored before the own page is built, because that page picks them up and binds
 * its handlers to them. The item builders stand apart and return a single card, banner, tab or
 * list, with empty texts and placeholder pictures for the screen scripts to fill. Later siblings
 * lie over earlier ones, so the order of creation is also the order of layers.
 */
#include "Views/HomeTemplate.h"

#include "Screens/BackgroundTextureAdaptation.h"
#include "Screens/UIAreaText.h"
#include "Screens/UIAreaView.h"
#include "Screens/UIContent.h"
#include "Screens/UIContentPlayer.h"
#include "Screens/UIDaily.h"
#include "Screens/UIHomePage.h"
#include "Screens/UIMenu.h"
#include "Screens/UIPlayer.h"
#include "Screens/UIPreView.h"
#include "Screens/UIPreviewItem.h"
#include "Screens/UIPreviewItemPlayer.h"
#include "Screens/UITablecloth.h"
#include "Screens/UITitlePicture.h"
#include "Screens/UITitleView.h"
#include "Storage/Local.h"
#include "UI/EmbedScrollView.h"
#include "UI/Theme.h"
#include "UI/UILoadingIndicator.h"
#include "Views/TableclothPatterns.h"
#include "Views/TemplateBinding.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <string>

namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::RectTransform;

constexpr Color kCardShadow = Color::FromBytes(60, 40, 20, 40);
constexpr Color kPlaceholder = Color::FromBytes(236, 229, 220);
constexpr Color kBadgeDark = Color::FromBytes(40, 34, 30, 200);
// White with zero alpha, for images that are there to take touches and not to be seen. An object
// without a hit target would let a drag that starts in a gap between its children pass it by.
constexpr Color kClear{1, 1, 1, 0};
constexpr float kCardRadius = Theme::kCardRadius;
// The own page's strip of sub-tabs above its lists.
constexpr float kSubTabsHeight = 150;

// ---- small builders -----------------------------------------------------------------

engine::ui::Image& AddImage(engine::SceneObject& object, Color color, float radius = 0, bool hits = false) {
    // Images ignore touches unless asked, so that dots, badges and frames laid over a button do
    // not swallow its taps. A surface that has to take taps or drags must pass true for hits.
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetColor(color);
    image.SetShape(radius);
    image.SetHitTarget(hits);
    return image;
}

engine::ui::Text& AddText(engine::SceneObject& object, const std::string& text, float size, Color color,
                          bool bold = true) {
    // Text starts on one line and never as a hit target, so a label on a button leaves the tap to
    // the button. A caller with a longer message turns wrapping on afterwards, as the empty-list
    // placeholder does.
    auto& label = object.AddComponent<engine::ui::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetBold(bold);
    label.SetWrap(false);
    label.SetHitTarget(false);
    return label;
}

engine::ui::Text& Label(engine::Transform& parent, const std::string& name, const std::string& text,
                        Vec2 size, Vec2 position, float fontSize, Color color, bool bold = true) {
    auto object = Theme::Element(parent, name, size, position);
    return AddText(*object, text, fontSize, color, bold);
}

// Titles, tabs, badges and numbers are set in the rounded display face.
engine::ui::Text& Display(engine::ui::Text& text) {
    // Hands back the label it was given, as Name does, so that the two can be wrapped around
    // AddText or Label in one expression.
    text.SetFace(engine::ui::TextFace::Display);
    return text;
}

// A catalogue name: any script, cut with an ellipsis when it is longer than its card.
engine::ui::Text& Name(engine::ui::Text& text) {
    text.SetEllipsis(true);
    return text;
}

// Anchors a rectangle along the top of its parent, full width, `height` high, `top`
// below the parent's top edge.
RectTransform& TopStrip(engine::SceneObject& object, float height, float top = 0) {
    auto& rect = RectTransform::Of(object);
    // The anchors span the parent's width, so a size delta of 0 in x means exactly as wide as the
    // parent. With the pivot on the top edge a later change of height grows the strip downwards
    // and leaves its top in place. For example, height 420 and top 1000 cover the band from 1000
    // to 1420 below the parent's top.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, height});
    rect.SetAnchoredPosition({0, -top});
    return rect;
}

// A round button with a glyph.
engine::ui::Button& RoundButton(engine::Transform& parent, const std::string& name, const std::string& glyph,
                                Vec2 position, Vec2 anchor) {
    auto object = Theme::Element(parent, name, {132, 132}, position, anchor);
    // A radius of 66 is half of 132 and makes the square a circle. The second SetShape repeats
    // that radius because it sets the shape anew together with the shadow; leaving it at another
    // value would undo the circle.
    AddImage(*object, Theme::kSurface, 66, true).SetShape(66, kCardShadow, {0, -6}, 18);
    auto& button = object->AddComponent<engine::ui::Button>();
    button.SetColors({1, 1, 1, 1}, {0.86f, 0.86f, 0.86f, 1}, {1, 1, 1, 0.45f});
    Label(object->transform(), "Glyph", glyph, {132, 132}, {0, 2}, 64, Theme::kTextPrimary, false);
    return button;
}

// A pill that shows a badge text: dark with white text, or in the accent.
engine::Ref<engine::SceneObject> Badge(engine::Transform& parent, const std::string& name, Vec2 size,
                                       Vec2 position, Vec2 anchor, Color fill,
                                       engine::ui::Text** text = nullptr) {
    auto badge = Theme::Element(parent, name, size, position, anchor);
    // Half the height as radius gives fully round ends: a badge 150 by 64 becomes a pill with
    // radius 32, and one of 64 by 64 becomes a circle.
    AddImage(*badge, fill, size.y / 2);
    auto& label = Display(Label(badge->transform(), "Text", "", size, {0, 1}, 38, Theme::kTextOnAccent));
    // The label is handed out as a plain pointer and only on request. Callers that keep it turn it
    // into a reference at once, before they reuse the same variable for the next badge.
    if (text)
        *text = &label;
    return badge;
}

// The loading dots over a picture that is still on its way.
engine::Ref<engine::SceneObject> LoadingDots(engine::Transform& parent) {
    auto row = Theme::Element(parent, "Loading", {150, 40}, {});
    auto& indicator = row->AddComponent<UILoadingIndicator>();
    for (int i = 0; i < 3; ++i) {
        // The index is shifted by one to centre the row: the dots sit at -50, 0 and 50. Being 26
        // wide, they reach 63 to either side and stay inside the row's 75.
        auto dot = Theme::Element(row->transform(), "Dot", {26, 26}, {static_cast<float>(i - 1) * 50, 0});
        indicator.dots.push_back(AddImage(*dot, Theme::kAccent, 13).ref<engine::ui::Image>());
    }
    return row;
}

// The preview of a card: the first child of the card, rounded, with a soft placeholder
// colour until the picture arrives.
engine::ui::RawImage& CardPicture(engine::Transform& card, Vec2 size, Vec2 position) {
    // Anchored to the middle of the card's top edge, so the position is measured down from there.
    // Callers create the picture before the name and anything else on the card, which keeps it the
    // first child; a new element has to be added after it.
    auto picture = Theme::Element(card, "Picture", size, position, {0.5f, 1});
    auto& image = picture->AddComponent<engine::ui::RawImage>();
    image.SetColor(kPlaceholder);
    image.SetCornerRadius(kCardRadius - 8);
    image.SetHitTarget(false);
    return image;
}

// ---- the library's pieces ----------------------------------------------------------------

constexpr Vec2 kCard{480, 560};
// Leaves a margin of 16 at the left and right, (480 - 448) / 2, and with kCardInset the same at
// the top. Below the picture 560 - 16 - 448 = 96 remain for the name. Changing one of these sizes
// means checking the other two and the name's position.
constexpr Vec2 kCardPicture{448, 448};
constexpr float kCardInset = 16;

// Builds a library card: picture, loading dots, name and three corner badges. The card is returned
// inactive and with empty texts, so nothing half filled is seen before the list has prepared it.
engine::Ref<engine::SceneObject> BuildPictureItem(engine::Transform* parent) {
    auto card = engine::SceneObject::Create("PictureItem", parent);
    card->SetLayer(5);
    card->SetActive(false); // the list activates it once its picture is set
    RectTransform::Of(*card).SetSizeDelta(kCard);
    AddImage(*card, Theme::kSurface, kCardRadius, true).SetShape(kCardRadius, kCardShadow, {0, -8}, 24);
    auto& button = card->AddComponent<engine::ui::Button>();
    button.SetColors({1, 1, 1, 1}, {0.9f, 0.9f, 0.9f, 1}, {1, 1, 1, 0.5f});
    auto& item = card->AddComponent<UIPreviewItem>();
    // The centre lies 16 + 224 = 240 below the card's top, which puts the picture's upper edge 16
    // below it. The dots and badges are children of the picture and are therefore placed relative
    // to its corners, not the card's.
    auto& picture = CardPicture(card->transform(), kCardPicture, {0, -kCardInset - kCardPicture.y / 2});
    auto& frame = picture.sceneObject().transform();
    item.load = LoadingDots(frame);
    auto& name = Name(Label(card->transform(), "Name", "", {kCard.x - 2 * 28, 70}, {0, -kCard.y / 2 + 50}, 38,
                            Theme::kTextPrimary));
    item.nameText = name.ref<engine::ui::Text>();
    // One variable serves the three badges in turn: each Badge call overwrites it, so its
    // reference has to be stored before the next call. After the last call it points at the
    // rotation badge's label, which gets a fixed glyph and needs no reference.
    engine::ui::Text* text = nullptr;
    // The offsets are a margin of 20 plus half the badge's size, 75 by 32, measured from the
    // corner named by the anchor. The badge's edges thus end up 20 from the picture's left and top
    // edges; the other two follow the same sum with the signs turned for their corners.
    item.P = Badge(frame, "Progress", {150, 64}, {20 + 75, -20 - 32}, {0, 1}, Theme::kAccent, &text);
    item.Pt = text->ref<engine::ui::Text>();
    item.N = Badge(frame, "Pieces", {150, 64}, {-20 - 75, -20 - 32}, {1, 1}, kBadgeDark, &text);
    item.Nt = text->ref<engine::ui::Text>();
    item.R = Badge(frame, "Rotation", {64, 64}, {-20 - 32, 20 + 32}, {1, 0}, kBadgeDark, &text);
    text->SetText("\u21BB");
    card->SetActive(false);
    return card;
}

// An empty list that starts with no height. It hangs from its parent's top at full width, so
// giving it a height later extends it downwards.
engine::Ref<engine::SceneObject> BuildPictureList(engine::Transform* parent) {
    auto list = engine::SceneObject::Create("PictureList", parent);
    list->SetLayer(5);
    TopStrip(*list, 0);
    list->AddComponent<UIContent>();
    return list;
}

// Builds one banner: a rounded card with a picture of the same size, 940 by 372, covering it. The
// loading dots are added to the frame after the picture and so lie over its placeholder colour.
engine::Ref<engine::SceneObject> BuildBannerItem(engine::Transform* parent) {
    auto item = engine::SceneObject::Create("BannerItem", parent);
    item->SetLayer(5);
    RectTransform::Of(*item).SetSizeDelta({940, 372});
    AddImage(*item, Theme::kSurface, 44, true).SetShape(44, kCardShadow, {0, -10}, 28);
    auto& button = item->AddComponent<engine::ui::Button>();
    button.SetColors({1, 1, 1, 1}, {0.9f, 0.9f, 0.9f, 1}, {1, 1, 1, 0.5f});
    auto& banner = item->AddComponent<UITitlePicture>();
    auto frame = Theme::Element(item->transform(), "Frame", {940, 372}, {});
    auto picture = Theme::Element(frame->transform(), "Picture", {940, 372}, {});
    auto& image = picture->AddComponent<engine::ui::RawImage>();
    image.SetColor(kPlaceholder);
    image.SetCornerRadius(44);
    image.SetHitTarget(false);
    banner.load = LoadingDots(frame->transform());
    return item;
}

// Builds a category pill. The size of 200 by 100 is a starting value; both labels stretch to their
// parent, so they follow the tab if it is made wider for a longer name.
engine::Ref<engine::SceneObject> BuildCategoryTab(engine::Transform* parent) {
    auto tab = engine::SceneObject::Create("CategoryTab", parent);
    tab->SetLayer(5);
    RectTransform::Of(*tab).SetSizeDelta({200, 100});
    auto& pill = AddImage(*tab, Theme::kSurface, 50, true);
    auto& toggle = tab->AddComponent<engine::ui::Toggle>();
    toggle.SetColors({1, 1, 1, 1}, {0.9f, 0.9f, 0.9f, 1}, {1, 1, 1, 0.5f});
    tab->AddComponent<UIAreaText>();
    // Two labels: the quiet one, and over it the white one shown while the tab is chosen.
    auto label = Theme::Element(tab->transform(), "Label", {}, {});
    RectTransform::Of(*label).StretchToParent();
    Name(Display(AddText(*label, "", 42, Theme::kTextSecondary)));
    auto chosen = Theme::Element(label->transform(), "Chosen", {}, {});
    RectTransform::Of(*chosen).StretchToParent();
    auto& chosenText = Name(Display(AddText(*chosen, "", 42, Theme::kTextOnAccent)));
    // The toggle shows and hides the white label as its checkmark, while the quiet label beneath
    // stays visible. The two overlap exactly, so both must be given the same string; with
    // different strings the quiet one would show through behind the white one.
    toggle.SetCheckmark(&chosenText);
    // The checkmark covers the text alone, so the pill's fill is changed here. The handler keeps a
    // reference and tests it rather than capturing the image itself, so a call after the image is
    // gone does nothing.
    toggle.onValueChanged.Add([image = pill.ref<engine::ui::Image>()](bool on) {
        if (auto* fill = image.get())
            fill->SetColor(on ? Theme::kAccent : Theme::kSurface);
    });
    return tab;
}

// ---- the own list's card --------------------------------------------------------------

engine::Ref<engine::SceneObject> BuildOwnItem(engine::Transform* parent) {
    auto card = engine::SceneObject::Create("OwnItem", parent);
    card->SetLayer(5);
    card->SetActive(false); // the list activates it once its picture is set
    RectTransform::Of(*card).SetSizeDelta(kCard);
    AddImage(*card, Theme::kSurface, kCardRadius, true).SetShape(kCardRadius, kCardShadow, {0, -8}, 24);
    auto& button = card->AddComponent<engine::ui::Button>();
    button.SetColors({1, 1, 1, 1}, {0.9f, 0.9f, 0.9f, 1}, {1, 1, 1, 0.5f});
    auto& item = card->AddComponent<UIPreviewItemPlayer>();
    // The whole card is one button for opening the puzzle. Outside delete mode it takes the taps;
    // the badges and the picture above it are not hit targets.
    BindClick(button, item, &UIPreviewItemPlayer::OnClickBtn);
    auto& picture = CardPicture(card->transform(), kCardPicture, {0, -kCardInset - kCardPicture.y / 2});
    auto& frame = picture.sceneObject().transform();
    item.load = LoadingDots(frame);
    item.nameText = Name(Label(card->transform(), "Name", "", {kCard.x - 2 * 28, 70}, {0, -kCard.y / 2 + 50},
                               38, Theme::kTextPrimary))
                        .ref<engine::ui::Text>();
    // Used like the variable in BuildPictureItem: every Badge call replaces the pointer, so each
    // label's reference is taken straight after its own call.
    engine::ui::Text* text = nullptr;
    Badge(frame, "Progress", {150, 64}, {20 + 75, -20 - 32}, {0, 1}, Theme::kAccent, &text);
    item.progressTxt = text->ref<engine::ui::Text>();
    Badge(frame, "Pieces", {150, 64}, {-20 - 75, -20 - 32}, {1, 1}, kBadgeDark, &text);
    item.numberTxt = text->ref<engine::ui::Text>();
    item.isRotation = Badge(frame, "Rotation", {64, 64}, {-20 - 32, 20 + 32}, {1, 0}, kBadgeDark, &text);
    text->SetText("\u21BB");

    // Delete mode: a veil over the whole card takes the taps and selects the card.
    auto veil = Theme::Element(card->transform(), "Select", {}, {});
    RectTransform::Of(*veil).StretchToParent();
    // The veil is a hit target as large as the card and lies over it, so while it is active a tap
    // reaches OnDelete and not the card's own button. It has to be created after the picture and
    // the name to stay on top of them.
    AddImage(*veil, Color::FromBytes(255, 255, 255, 70), kCardRadius, true);
    auto& select = veil->AddComponent<engine::ui::Button>();
    BindClick(select, item, &UIPreviewItemPlayer::OnDelete);
    item.deleteObj = veil;
    auto mark = Theme::Element(card->transform(), "Mark", {84, 84}, {-28 - 42, -28 - 42}, {1, 1});
    AddImage(*mark, Theme::kSurface, 42).SetShape(42, kCardShadow, {0, -3}, 10);
    auto& check = mark->AddComponent<engine::ui::Toggle>();
    // The mark only displays whether the card is selected. It is not interactive and its images
    // take no touches, so a tap on it goes to the veil below; otherwise tapping the mark would do
    // something else than tapping the rest of the card.
    check.SetInteractable(false);
    item.deleteBtn = check.ref<engine::ui::Toggle>();
    auto tick = Theme::Element(mark->transform(), "Tick", {84, 84}, {});
    AddImage(*tick, Theme::kAccent, 42);
    Label(tick->transform(), "Glyph", "\u2713", {84, 84}, {0, 2}, 54, Theme::kTextOnAccent);
    // The tick fills the mark's full 84 by 84, so showing or hiding it is enough to switch between
    // a filled and an empty circle. It is stored in confirmBtn, although it is a picture and
    // carries no button.
    item.confirmBtn = tick;
    card->SetActive(false);
    return card;
}

// ---- the page -------------------------------------------------------------------------

void BuildHeader(engine::Transform& page, UIHomePage& home) {
    auto header = engine::SceneObject::Create("Header", &page);
    header->SetLayer(5);
    TopStrip(*header, HomeTemplate::kHeaderHeight);
    auto title =
        Theme::Element(header->transform(), "Title", {620, 130}, {Theme::kMargin + 310, -30}, {0, 0.5f});
    auto& titleText = Display(AddText(*title, "Library", Theme::kDisplaySize * 0.9f, Theme::kTextPrimary));
    titleText.SetAlignment(engine::ui::TextAlign::Left);
    home.TitleTxt = titleText.ref<engine::ui::Text>();

    auto& setting =
        RoundButton(header->transform(), "Setting", "\u2699", {-Theme::kMargin - 66, -30}, {1, 0.5f});
    BindClick(setting, home, &UIHomePage::OpenSetting);
    home.setting = setting.sceneObject().ref();
    // Placed from the right edge: margin, 132 for the settings button, a gap of 24 and half of its
    // own 220. The anchors are moved to the header's right side on the next step, and the position
    // has its meaning only together with them.
    auto& edit = Theme::SecondaryButton(header->transform(), "Edit", "Edit",
                                        {-Theme::kMargin - 132 - 24 - 110, -30}, 220);
    RectTransform::Of(edit.sceneObject()).SetAnchors({1, 0.5f}, {1, 0.5f});
    home.DeleteObj = edit.sceneObject().ref();
    // Delete and Done occupy the same corner as Setting and Edit: Delete starts at the margin and
    // is 260 wide, and Done follows after a gap of 24. The two pairs overlap, so they must not be
    // shown at the same time; BuildHome starts with Delete and Done hidden.
    auto& del =
        Theme::PrimaryButton(header->transform(), "Delete", "Delete", {-Theme::kMargin - 130, -30}, 260);
    RectTransform::Of(del.sceneObject()).SetAnchors({1, 0.5f}, {1, 0.5f});
    home.Del = del.sceneObject().ref();
    auto& done = Theme::SecondaryButton(header->transform(), "Done", "Done",
                                        {-Theme::kMargin - 260 - 24 - 110, -30}, 220);
    RectTransform::Of(done.sceneObject()).SetAnchors({1, 0.5f}, {1, 0.5f});
    home.Clo = done.sceneObject().ref();
}

// A stretched page between the header and the tab bar.
engine::Ref<engine::SceneObject> PageArea(engine::Transform& parent, const std::string& name) {
    auto page = engine::SceneObject::Create(name, &parent);
    page->SetLayer(5);
    auto& rect = RectTransform::Of(*page);
    rect.SetAnchors({0, 0}, {1, 1});
    // Both offsets are inward distances from the parent's edges: up from the bottom by the tab
    // bar's height and down from the top by the header's. The page's height therefore follows the
    // screen, while its neighbours keep theirs.
    rect.SetOffsetMin({0, HomeTemplate::kTabBarHeight});
    rect.SetOffsetMax({0, -HomeTemplate::kHeaderHeight});
    return page;
}

// Builds the library: a clipped view with one tall strip inside that holds the banners, the
// category tabs and the picture lists. UIPreView gets the measures and the strip, and UIMenu gets
// references to the three parts so that it can work with them.
void BuildLibrary(engine::Transform& page, UIHomePage& home) {
    auto library = PageArea(page, "Library");
    home.MenuObj = RectTransform::Of(*library).ref<RectTransform>();
    auto& menu = library->AddComponent<UIMenu>();

    auto viewObject = Theme::Element(library->transform(), "View", {}, {});
    RectTransform::Of(*viewObject).StretchToParent();
    AddImage(*viewObject, kClear, 0, true); // takes the drags between the cards
    viewObject->AddComponent<engine::ui::RectMask>();
    auto& view = viewObject->AddComponent<UIPreView>();
    view.itemTemplate = std::string(HomeTemplate::kPictureItem);
    view.contentItem = std::string(HomeTemplate::kPictureList);
    // The height of what lies above the lists. It is used three times, for the script, for the
    // strip's total height and for the lists' offset, and these have to agree. The float sum is
    // cut to a whole number here, and the later uses read the cut value back so that they cannot
    // differ by a fraction.
    view.TopHeight = static_cast<int>(HomeTemplate::kBannerHeight + HomeTemplate::kCategoryHeight);
    view.SelfHeight = static_cast<int>(HomeTemplate::kPageHeight);
    view.BottomHeight = 40;
    menu.preView = view.ref<UIPreView>();

    auto outer = engine::SceneObject::Create("Outer", &viewObject->transform());
    outer->SetLayer(5);
    // The strip is higher than a page by exactly the banners and tabs. Once it has moved up by
    // TopHeight those are out of sight and the lists' top edge meets the top of the view.
    view.outContent =
        TopStrip(*outer, static_cast<float>(view.TopHeight) + HomeTemplate::kPageHeight).ref<RectTransform>();

    auto banners = Theme::Element(outer->transform(), "Banners", {1080, HomeTemplate::kBannerHeight},
                                  {0, -HomeTemplate::kBannerHeight / 2 - 4}, {0.5f, 1});
    auto& titleView = banners->AddComponent<UITitleView>();
    titleView.itemTemplate = std::string(HomeTemplate::kBannerItem);
    menu.titleView = titleView.ref<UITitleView>();

    auto row = engine::SceneObject::Create("Categories", &outer->transform());
    row->SetLayer(5);
    TopStrip(*row, HomeTemplate::kCategoryHeight, HomeTemplate::kBannerHeight);
    // An unseen hit target behind the tabs, so a sideways drag can also start in the gaps between
    // them. The mask added next cuts off tabs that have scrolled beyond the row.
    AddImage(*row, kClear, 0, true);
    row->AddComponent<engine::ui::RectMask>();
    auto& scroll = row->AddComponent<engine::ui::ScrollView>();
    scroll.SetVertical(false);
    auto tabs = engine::SceneObject::Create("Tabs", &row->transform());
    tabs->SetLayer(5);
    auto& tabsRect = RectTransform::Of(*tabs);
    // Anchor and pivot both sit at the left middle, so the row of tabs begins at the left edge and
    // a change of width extends it to the right. The width of 1080 is a starting value.
    tabsRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    tabsRect.SetPivot({0, 0.5f});
    tabsRect.SetSizeDelta({1080, 100});
    tabs->AddComponent<engine::ui::ToggleGroup>();
    scroll.SetContent(&tabsRect);
    auto& area = row->AddComponent<UIAreaView>();
    area.tabTemplate = std::string(HomeTemplate::kCategoryTab);
    area.content = tabsRect.ref<RectTransform>();
    menu.areaView = area.ref<UIAreaView>();

    auto lists = engine::SceneObject::Create("Lists", &outer->transform());
    lists->SetLayer(5);
    TopStrip(*lists, HomeTemplate::kPageHeight, static_cast<float>(view.TopHeight));
    lists->AddComponent<engine::ui::RectMask>();
    view.listParent = RectTransform::Of(*lists).ref<RectTransform>();
}

// Builds the daily page from two strips under one content object: the picture of the day from 30
// to 930 below the top, and the choice of tablecloth from 1000 to 1420.
void BuildDaily(engine::Transform& page, UIHomePage& home) {
    auto daily = PageArea(page, "Daily");
    home.DailyObj = RectTransform::Of(*daily).ref<RectTransform>();
    auto& script = daily->AddComponent<UIDaily>();
    auto content = Theme::Element(daily->transform(), "Content", {}, {});
    RectTransform::Of(*content).StretchToParent();
    script.content = RectTransform::Of(*content).ref<RectTransform>();

    // Today's picture: a large card.
    auto today = engine::SceneObject::Create("Today", &content->transform());
    today->SetLayer(5);
    TopStrip(*today, 900, 30);
    // Centred 460 below the strip's top and 720 high, the picture covers 100 to 820. The heading
    // above ends at 65 and the caption below runs from 830 to 890, so everything fits the strip's
    // 900.
    auto picture = Theme::Element(today->transform(), "Picture", {960, 720}, {0, -100 - 360}, {0.5f, 1});
    auto& image = picture->AddComponent<engine::ui::RawImage>();
    image.SetColor(kPlaceholder);
    image.SetCornerRadius(48);
    image.SetHitTarget(false);
    auto& heading = Label(today->transform(), "Heading", "Picture of the day", {960, 70}, {0, -30}, 48,
                          Theme::kTextPrimary);
    // Label places its text without choosing an anchor, so the anchors are moved to the middle of
    // the top edge here. Without this step the offset of -30 would not be measured from the top of
    // the card.
    RectTransform::Of(heading.sceneObject()).SetAnchors({0.5f, 1}, {0.5f, 1});
    heading.SetAlignment(engine::ui::TextAlign::Left);
    auto& caption = Label(today->transform(), "Caption", "A new picture to enjoy every day.", {960, 60},
                          {0, -860}, 38, Theme::kTextSecondary, false);
    RectTransform::Of(caption.sceneObject()).SetAnchors({0.5f, 1}, {0.5f, 1});
    caption.SetAlignment(engine::ui::TextAlign::Left);

    // The table the pieces lie on.
    auto table = engine::SceneObject::Create("Table", &content->transform());
    table->SetLayer(5);
    TopStrip(*table, 420, 1000);
    auto& tableHeading = Display(
        Label(table->transform(), "Heading", "Your table", {960, 70}, {0, -35}, 52, Theme::kTextPrimary));
    RectTransform::Of(tableHeading.sceneObject()).SetAnchors({0.5f, 1}, {0.5f, 1});
    tableHeading.SetAlignment(engine::ui::TextAlign::Left);
    auto swatches = Theme::Element(table->transform(), "Cloths", {960, 220}, {0, -110 - 120}, {0.5f, 1});
    auto& group = swatches->AddComponent<engine::ui::ToggleGroup>();
    for (int i = 0; i < TableclothPatterns::kCount; ++i) {
        // Swatches are 200 wide and 240 apart, which leaves gaps of 40. Four of them land at -360,
        // -120, 120 and 360 and are centred; with another number the starting value has to change
        // for the row to stay in the middle.
        const float x = -360 + 240 * static_cast<float>(i);
        auto swatch = Theme::Element(swatches->transform(), "Cloth" + std::to_string(i), {200, 200}, {x, 0});
        AddImage(*swatch, Theme::kSurface, 40, true).SetShape(40, kCardShadow, {0, -6}, 18);
        auto& toggle = swatch->AddComponent<engine::ui::Toggle>();
        auto& cloth = swatch->AddComponent<UITablecloth>();
        cloth.index = i;
        auto inner = Theme::Element(swatch->transform(), "Cloth", {168, 168}, {});
        auto& raw = inner->AddComponent<engine::ui::RawImage>();
        raw.SetTexture(TableclothPatterns::Texture(i));
        // A rectangle three units wide and high repeats the tiling pattern three times each way,
        // so the small swatch shows the pattern and not just one enlarged tile.
        raw.SetUvRect({0, 0, 3, 3});
        raw.SetCornerRadius(30);
        raw.SetHitTarget(false);
        // The chosen cloth wears an accent frame.
        auto frame = Theme::Element(swatch->transform(), "Chosen", {200, 200}, {});
        auto& frameImage = AddImage(*frame, Theme::kAccent, 40);
        // The frame is a full 200 by 200 square and the cloth on it 168, so a border of 16 remains
        // visible around the cloth. It was created last and would hide the cloth if it were not
        // moved to the back.
        frame->transform().SetAsFirstSibling();
        toggle.SetCheckmark(&frameImage);
        toggle.SetGroup(&group);
        // The stored choice is marked without notifying, and the handler is bound afterwards.
        // Building the page thus shows the current cloth without running ChangeBG as if the player
        // had just picked it.
        toggle.SetIsOnWithoutNotify(i == Local::tablecloth());
        BindValue(toggle, cloth, &UITablecloth::ChangeBG);
    }
    script.SetTitlePreview();
}

// A sub-tab of the own list: a pill toggle.
engine::ui::Toggle& SubTab(engine::Transform& parent, const std::string& name, const std::string& label,
                           float x, engine::ui::ToggleGroup& group, engine::ui::Text** text) {
    auto tab = Theme::Element(parent, name, {440, 110}, {x, 0});
    auto& pill = AddImage(*tab, Theme::kMuted, 55, true);
    auto& toggle = tab->AddComponent<engine::ui::Toggle>();
    auto fill = Theme::Element(tab->transform(), "Fill", {440, 110}, {});
    auto& fillImage = AddImage(*fill, Theme::kAccent, 55);
    toggle.SetCheckmark(&fillImage);
    // The press tint goes to the grey pill, while the accent fill on top of it serves as the
    // checkmark. The fill is created before the label, so it covers the pill but not the text.
    toggle.SetTargetGraphic(&pill);
    *text = &Display(Label(tab->transform(), "Label", label, {420, 110}, {0, 1}, 44, Theme::kTextPrimary));
    toggle.SetGroup(&group);
    return toggle;
}

// One list of the own page: a vertical scroll view with its content and placeholder.
// Its EmbedScrollView hands the drags to the page's scroll (`page`) until the sub-tabs
// have scrolled away, then to the list, and back once the list is pulled past its top.
engine::ui::ScrollView& OwnList(engine::Transform& parent, const std::string& name, const std::string& empty,
                                UIPlayer& player, engine::ui::ScrollView& page) {
    auto view = engine::SceneObject::Create(name, &parent);
    view->SetLayer(5);
    auto& rect = RectTransform::Of(*view);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    // Leaves the top 150 of the body to the sub-tabs. As the body is the page's height plus 150,
    // the list is exactly as high as the page and fills it once the sub-tabs have scrolled away.
    rect.SetOffsetMax({0, -kSubTabsHeight});
    AddImage(*view, kClear, 0, true);
    view->AddComponent<engine::ui::RectMask>();
    auto& scroll = view->AddComponent<engine::ui::ScrollView>();
    scroll.SetHorizontal(false);
    auto& placeholder =
        Label(view->transform(), "Empty", empty, {860, 200}, {0, 200}, 44, Theme::kTextSecondary, false);
    placeholder.SetWrap(true);
    auto content = engine::SceneObject::Create("Content", &view->transform());
    content->SetLayer(5);
    auto& contentRect = TopStrip(*content, 0);
    scroll.SetContent(&contentRect);
    auto& list = content->AddComponent<UIContentPlayer>();
    list.not_ = placeholder.sceneObject().ref();
    // Passes each scroll movement on to the list script. The reference is tested on every call, so
    // a movement reported after the script is gone is ignored.
    scroll.onValueChanged.Add([self = list.ref<UIContentPlayer>()](Vec2 position) {
        if (auto* target = self.get())
            target->Scroll(position);
    });
    auto& handOver = view->AddComponent<EmbedScrollView>();
    handOver.outScroll = page.ref<engine::ui::ScrollView>();
    handOver.inScroll = scroll.ref<engine::ui::ScrollView>();
    // The list's own scrolling starts switched off so that the first drag moves the page and not
    // both at once. EmbedScrollView holds references to the two scroll views and switches between
    // them from here on.
    scroll.SetEnabled(false); // the page scrolls first
    (void)player;
    return scroll;
}

// Builds the own page: two sub-tabs over two lists, of which one is shown at a time. It reads the
// header's buttons from home and dereferences them at the end, so BuildHeader must have run
// before.
void BuildPlayer(engine::Transform& page, UIHomePage& home) {
    auto own = PageArea(page, "Player");
    home.PlayerObj = RectTransform::Of(*own).ref<RectTransform>();
    auto& player = own->AddComponent<UIPlayer>();
    player.itemTemplate = std::string(HomeTemplate::kOwnItem);
    player.setting = home.setting;
    player.delete_ = home.DeleteObj;
    player.Del = home.Del;
    player.Clo = home.Clo;

    // The page scrolls its sub-tabs away before the list scrolls (see OwnList): its body
    // is the page's height plus the sub-tabs' strip.
    own->AddComponent<engine::ui::RectMask>();
    auto body = engine::SceneObject::Create("Body", &own->transform());
    body->SetLayer(5);
    auto& bodyRect = RectTransform::Of(*body);
    bodyRect.SetAnchors({0, 0}, {1, 1});
    bodyRect.SetPivot({0.5f, 1});
    // Reaches 150 below the page's lower edge and so makes the body that much taller than the
    // page. The page can scroll by just this amount, and the mask on the page keeps the overhang
    // from being drawn over the tab bar.
    bodyRect.SetOffsetMin({0, -kSubTabsHeight});
    bodyRect.SetOffsetMax({0, 0});
    auto& pageScroll = own->AddComponent<engine::ui::ScrollView>();
    pageScroll.SetHorizontal(false);
    // Clamped and without inertia, the page stops exactly at 0 or 150 and does not run on or
    // spring back. The change of hands between page and list depends on these two ends being
    // reached cleanly.
    pageScroll.SetBounds(engine::ui::ScrollBounds::Clamped);
    pageScroll.SetInertia(false);
    pageScroll.SetContent(&bodyRect);

    auto tabs = Theme::Element(body->transform(), "SubTabs", {920, 110}, {0, -75}, {0.5f, 1});
    auto& group = tabs->AddComponent<engine::ui::ToggleGroup>();
    engine::ui::Text* text = nullptr;
    // The tabs are 440 wide and centred at -230 and 230, which leaves 20 between them and fills
    // 900 of the row's 920. As with the badges, the label's reference is stored before the second
    // call overwrites the pointer.
    auto& all = SubTab(tabs->transform(), "All", "All", -230, group, &text);
    player.allPuzzle = text->ref<engine::ui::Text>();
    auto& progress = SubTab(tabs->transform(), "InProgress", "In progress", 230, group, &text);
    player.inProgress = text->ref<engine::ui::Text>();
    player.all = all.ref<engine::ui::Toggle>();
    player.progress = progress.ref<engine::ui::Toggle>();

    auto& allScroll = OwnList(body->transform(), "AllList",
                              "No puzzles yet.\nPick a picture in the library to begin.", player, pageScroll);
    auto& progressScroll =
        OwnList(body->transform(), "ProgressList",
                "Nothing in progress.\nEvery puzzle you started is finished.", player, pageScroll);
    player.allScroll = allScroll.ref<engine::ui::ScrollView>();
    player.progressScroll = progressScroll.ref<engine::ui::ScrollView>();
    // Sets the opening state by hand: the full list visible, the other hidden, the toggle for all
    // puzzles on and its label in the colour for accent fills. The handlers are bound below and do
    // not run for this, so the four settings have to match each other.
    progressScroll.sceneObject().SetActive(false);
    all.SetIsOnWithoutNotify(true);
    if (text)
        player.allPuzzle->SetColor(Theme::kTextOnAccent);
    BindValue(all, player, &UIPlayer::OpenAll);
    BindValue(progress, player, &UIPlayer::OpenProgress);
    // Edit, Delete and Done sit in the header but act on the own lists, so their clicks go to
    // UIPlayer and not to UIHomePage.
    BindClick(*home.DeleteObj->GetComponent<engine::ui::Button>(), player, &UIPlayer::OpenDelete);
    BindClick(*home.Del->GetComponent<engine::ui::Button>(), player, &UIPlayer::ConfirmDelete);
    BindClick(*home.Clo->GetComponent<engine::ui::Button>(), player, &UIPlayer::CancelDelete);
}

// A tab of the bar: a toggle with an icon (whose first child marks the chosen tab) and
// a label. Returns the toggle; `label` gets the label text and `icon` the icon object.
engine::ui::Toggle& Tab(engine::Transform& bar, const std::string& name, const std::string& text, int index,
                        engine::ui::ToggleGroup& group, engine::ui::Text*& label,
                        engine::SceneObject*& icon) {
    auto tab = engine::SceneObject::Create(name, &bar);
    tab->SetLayer(5);
    auto& rect = RectTransform::Of(*tab);
    // The bar is divided into three equal parts by anchors: index 1 covers one third to two thirds
    // of the width. A size delta of zero makes the tab fill its part on any screen width. A fourth
    // tab would need the divisor changed here.
    rect.SetAnchors({static_cast<float>(index) / 3, 0}, {static_cast<float>(index + 1) / 3, 1});
    rect.SetSizeDelta({0, 0});
    AddImage(*tab, kClear, 0, true);
    auto& toggle = tab->AddComponent<engine::ui::Toggle>();
    toggle.SetGroup(&group);
    auto iconObject = Theme::Element(tab->transform(), "Icon", {150, 96}, {0, 30});
    icon = iconObject.get();
    // Has to stay the icon's first child, since BuildTabBar fetches it with GetChild(0). The
    // drawings are added later and therefore follow it and lie on top of it.
    auto chosen = Theme::Element(iconObject->transform(), "Chosen", {150, 96}, {});
    AddImage(*chosen, Theme::kAccentSoft, 48);
    label = &Display(Label(tab->transform(), "Label", text, {340, 60}, {0, -58}, 38, UIHomePage::kNotChosen));
    return toggle;
}

// The icons drawn in the tab bar, in the tab label's colour.
void TileIcon(engine::Transform& icon) {
    for (int i = 0; i < 4; ++i) {
        // The lower bit of the index picks the column and its half the row: 0 is upper left, 1
        // upper right, 2 lower left and 3 lower right. With centres 32 apart and tiles of 26, a
        // gap of 6 stays between them.
        auto tile =
            Theme::Element(icon, "Tile", {26, 26}, {(i % 2 == 0 ? -16.0f : 16.0f), (i < 2 ? 16.0f : -16.0f)});
        AddImage(*tile, UIHomePage::kChosen, 7);
    }
}

// Two sheets shifted by 16 in each direction. The front one is created second so that it covers
// the back one where they overlap.
void StackIcon(engine::Transform& icon) {
    auto back = Theme::Element(icon, "Back", {48, 40}, {8, 8});
    AddImage(*back, UIHomePage::kNotChosen, 9);
    auto front = Theme::Element(icon, "Front", {48, 40}, {-8, -8});
    AddImage(*front, UIHomePage::kChosen, 9);
}

// Builds the bar along the bottom with its three tabs and stores the parts that UIHomePage
// recolours or shows when the page changes. Tab overwrites label and icon on each call, so
// everything needed from them is taken before the next tab is made.
void BuildTabBar(engine::Transform& page, UIHomePage& home) {
    auto bar = engine::SceneObject::Create("Tabs", &page);
    bar->SetLayer(5);
    auto& rect = RectTransform::Of(*bar);
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({0, HomeTemplate::kTabBarHeight});
    // The shadow is offset upwards, unlike those of the cards, because the bar stands at the lower
    // edge and casts it on the page above.
    AddImage(*bar, Theme::kSurface, 0, true).SetShape(0, Color::FromBytes(60, 40, 20, 30), {0, 6}, 24);
    auto& group = bar->AddComponent<engine::ui::ToggleGroup>();

    engine::ui::Text* label = nullptr;
    engine::SceneObject* icon = nullptr;
    auto& library = Tab(bar->transform(), "LibraryTab", "Library", 0, group, label, icon);
    home.MenuTxt = label->ref<engine::ui::Text>();
    home.menuToggle = icon->transform().GetChild(0).sceneObject().ref();
    TileIcon(icon->transform());
    BindValue(library, home, &UIHomePage::OpenMenu);

    auto& daily = Tab(bar->transform(), "DailyTab", "Daily", 1, group, label, icon);
    home.DailyTxt = label->ref<engine::ui::Text>();
    // The library is the page open at the start, so its mark stays visible while those of the
    // other two tabs are hidden. The day's mark is not stored in home, unlike the other two.
    icon->transform().GetChild(0).sceneObject().SetActive(false);
    auto calendar = Theme::Element(icon->transform(), "Calendar", {72, 72}, {});
    AddImage(*calendar, Theme::kSurface, 16).SetShape(16, Color::FromBytes(60, 40, 20, 60), {0, -2}, 6);
    // The number starts empty and is reached through home.DailyText, so the date does not have to
    // be known while the page is built.
    auto& day =
        Display(Label(calendar->transform(), "Day", "", {72, 72}, {0, -2}, 42, UIHomePage::kNotChosen));
    home.DailyText = day.ref<engine::ui::Text>();
    BindValue(daily, home, &UIHomePage::OpenDaily);

    auto& own = Tab(bar->transform(), "PlayerTab", "My Puzzles", 2, group, label, icon);
    home.PlayerTxt = label->ref<engine::ui::Text>();
    home.playerToggle = icon->transform().GetChild(0).sceneObject().ref();
    home.playerToggle->SetActive(false);
    StackIcon(icon->transform());
    BindValue(own, home, &UIHomePage::OpenPlayer);
}

// Puts the page together from back to front: background, the container of the three pages, header
// and tab bar. The header is created after the container and so lies over it, although its builder
// runs before the pages are filled.
engine::Ref<engine::SceneObject> BuildHome(engine::Transform* parent) {
    auto page = Theme::Page(parent, "UIHome");
    auto background = Theme::Element(page->transform(), "Background", {1080, 2340}, {});
    AddImage(*background, Theme::kBackground);
    background->AddComponent<BackgroundTextureAdaptation>();
    auto& home = page->AddComponent<UIHomePage>();
    auto pages = engine::SceneObject::Create("Pages", &page->transform());
    pages->SetLayer(5);
    RectTransform::Of(*pages).StretchToParent();
    BuildHeader(page->transform(), home);
    BuildLibrary(pages->transform(), home);
    BuildDaily(pages->transform(), home);
    BuildPlayer(pages->transform(), home);
    BuildTabBar(page->transform(), home);
    // The pages are built while active and hidden afterwards, which leaves the library showing.
    // Delete, Done and Edit are hidden too, as they belong to the own page. These lines rely on
    // the builders above having stored the references.
    home.DailyObj->sceneObject().SetActive(false);
    home.PlayerObj->sceneObject().SetActive(false);
    home.Del->SetActive(false);
    home.Clo->SetActive(false);
    home.DeleteObj->SetActive(false);
    return page;
}

} // namespace

// Ties each name to its builder. The names are the same constants the builders write into
// itemTemplate, contentItem and tabTemplate, so a new item needs both a constant and an entry
// here. It has to run before the page or one of the items is requested by name.
void HomeTemplate::Register() {
    engine::Resources::RegisterTemplate(std::string(UIHomePage::kPath), BuildHome);
    engine::Resources::RegisterTemplate(std::string(kBannerItem), BuildBannerItem);
    engine::Resources::RegisterTemplate(std::string(kCategoryTab), BuildCategoryTab);
    engine::Resources::RegisterTemplate(std::string(kPictureList), BuildPictureList);
    engine::Resources::RegisterTemplate(std::string(kPictureItem), BuildPictureItem);
    engine::Resources::RegisterTemplate(std::string(kOwnItem), BuildOwnItem);
}
