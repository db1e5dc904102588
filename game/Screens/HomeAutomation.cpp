/*
 * Builds a JSON snapshot of the home screens from the live scene objects, so a reader gets what is
 * on screen rather than what the catalogue holds. Register installs Home as the state field; Home
 * finds the open dialogs, Page reports the tabs and passes the library and own pages to their
 * helpers, and Wheel covers the difficulty dialog. The code keeps nothing between calls. Missing
 * parts turn into empty strings, empty arrays, zeros, false or absent keys, so a read also works
 * while the screens are still being built.
 */
#include "Screens/HomeAutomation.h"

#include "Screens/UIAreaText.h"
#include "Screens/UIAreaView.h"
#include "Screens/UIContent.h"
#include "Screens/UIContentPlayer.h"
#include "Screens/UIDifficulty.h"
#include "Screens/UIHomePage.h"
#include "Screens/UIMenu.h"
#include "Screens/UIPlayer.h"
#include "Screens/UIPreView.h"
#include "Screens/UIPreviewItem.h"
#include "Screens/UIPreviewItemPlayer.h"
#include "Screens/UISelectDifficulty.h"
#include "Screens/UITitlePicture.h"
#include "Screens/UITitleView.h"
#include "UI/ButtonsAutomation.h"
#include "UI/UIManagement.h"
#include "engine/platform/Script.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

json RectOf(engine::SceneObject& object) {
    return ButtonsAutomation::Pixels(engine::ui::RectTransform::Of(object).screenRect());
}

// The texels of the texture an image shows, [0, 0] when it shows none.
json TextureSize(const engine::ui::RawImage* image) {
    const auto* texture = image ? image->texture().get() : nullptr;
    return texture ? json::array({texture->width(), texture->height()}) : json::array({0, 0});
}

std::string TextOf(const engine::Ref<engine::ui::Text>& text) {
    return text ? text->text() : std::string();
}

// Pages are matched by address. Testing `shown` for null first matters: a null page would
// otherwise equal an empty reference and be reported as that page.
const char* PageName(const UIHomePage& page, const engine::ui::RectTransform* shown) {
    if (shown && shown == page.MenuObj.get())
        return "library";
    if (shown && shown == page.DailyObj.get())
        return "daily";
    if (shown && shown == page.PlayerObj.get())
        return "player";
    return "none";
}

// Each tab is found from its label: the label's parent is taken as the tab object, whose toggle
// and rectangle are reported. A label that is missing or has no parent leaves its tab out, so the
// array can hold fewer than three entries; look them up by name, not by position.
json Tabs(const UIHomePage& page) {
    json tabs = json::array();
    for (const auto* label : {page.MenuTxt.get(), page.DailyTxt.get(), page.PlayerTxt.get()}) {
        auto* tab = label ? label->sceneObject().transform().parent() : nullptr;
        if (!tab)
            continue;
        auto& object = tab->sceneObject();
        const auto* toggle = object.GetComponent<engine::ui::Toggle>();
        tabs.push_back({{"name", object.name()},
                        {"label", label->text()},
                        {"on", toggle && toggle->isOn()},
                        {"rect", RectOf(object)},
                        {"reachable", ButtonsAutomation::Reachable(object)}});
    }
    return tabs;
}

// Collects three independent parts: category tabs, the shown list's cards and the banners. Their
// arrays exist from the start, so a reader finds them empty, not absent, when a view is missing.
// The scroll keys are added only with a picture view, and `pages` only with a shown list.
json Library(const UIMenu& menu) {
    json library{{"categories", json::array()}, {"previews", json::array()}, {"banners", json::array()}};
    if (const auto* area = menu.areaView.get(); area && area->content) {
        auto& row = area->content->sceneObject().transform();
        for (std::size_t i = 0; i < row.childCount(); ++i) {
            auto& object = row.GetChild(i).sceneObject();
            const auto* tab = object.GetComponent<UIAreaText>();
            const auto* toggle = object.GetComponent<engine::ui::Toggle>();
            // A child without a UIAreaText is still listed, under its object's own name.
            library["categories"].push_back({{"name", tab ? tab->groupName : object.name()},
                                             {"on", toggle && toggle->isOn()},
                                             {"rect", RectOf(object)},
                                             {"reachable", ButtonsAutomation::Reachable(object)}});
        }
    }
    if (const auto* view = menu.preView.get()) {
        const auto* list = view->shownList();
        library["list"] = list ? list->sceneObject().name() : "";
        library["sliding"] = view->changeContent;
        // These positions are offsets of the scroll contents within their parents, not screen
        // pixels like the `rect` entries, so the two must not be compared.
        library["outer"] = view->outContent ? view->outContent->anchoredPosition().y : 0;
        library["inner"] = view->inContent ? view->inContent->anchoredPosition().y : 0;
        library["end"] = view->EndPosition();
        if (list) {
            // `total` is the index of the last page, hence the + 1: with pages of 20, 45 pictures
            // give total 2 and 3 pages. An empty list has total 0 and so reports one page as well.
            library["pages"] = list->total + 1;
            auto& items = list->sceneObject().transform();
            for (std::size_t i = 0; i < items.childCount(); ++i) {
                auto& object = items.GetChild(i).sceneObject();
                // Only cards created so far are found here. The list adds them a page at a time,
                // so there can be fewer than `pages` suggests.
                const auto* item = object.GetComponent<UIPreviewItem>();
                if (!item)
                    continue;
                // Progress and piece count are read only while their objects are active; a text
                // left in a hidden object would otherwise be reported as if the player saw it.
                library["previews"].push_back(
                    {{"uniqid", item->id},
                     {"name", TextOf(item->nameText)},
                     {"progress", item->P && item->P->activeSelf() ? TextOf(item->Pt) : ""},
                     {"pieces", item->N && item->N->activeSelf() ? TextOf(item->Nt) : ""},
                     {"rotation", item->R && item->R->activeSelf()},
                     {"loaded", item->loaded()},
                     {"loading", item->load && item->load->activeSelf()},
                     {"rect", RectOf(object)},
                     {"reachable", ButtonsAutomation::Reachable(object)}});
            }
        }
    }
    if (const auto* carousel = menu.titleView.get()) {
        auto& ring = carousel->sceneObject().transform();
        // Banners come in child order, which need not be their order on screen; `slot` tells where
        // each one stands.
        for (std::size_t i = 0; i < ring.childCount(); ++i) {
            auto& object = ring.GetChild(i).sceneObject();
            const auto* banner = object.GetComponent<UITitlePicture>();
            const auto* slot = object.GetComponent<UISimpleLoopScrollViewItem>();
            if (!banner)
                continue;
            // A banner without a slot component gets slot 0 but `centre` false, so use `centre`,
            // not slot 0, to find the middle one.
            library["banners"].push_back({{"relation_id", banner->jigsawBanner.relation_id},
                                          {"name", banner->jigsawBanner.name},
                                          {"slot", slot ? slot->currentPosition : 0},
                                          {"centre", slot && slot->currentPosition == 0},
                                          {"loaded", banner->loaded()},
                                          {"texture", TextureSize(banner->image())},
                                          {"rect", RectOf(object)},
                                          {"reachable", ButtonsAutomation::Reachable(object)}});
        }
    }
    return library;
}

// Takes the cards from the list's own Items() instead of walking child objects. A null list gives
// an empty array, which lets Own pass its lists on unchecked.
json OwnList(const UIContentPlayer* list) {
    json items = json::array();
    if (!list)
        return items;
    for (auto* item : list->Items()) {
        auto& object = item->sceneObject();
        // An entry is reachable if the tap would land on the card or on its delete object: where
        // the delete object covers the card, the first test alone would say false.
        items.push_back(
            {{"uniqid", item->id},
             {"name", TextOf(item->nameText)},
             {"progress", TextOf(item->progressTxt)},
             {"pieces", TextOf(item->numberTxt)},
             {"rotation", item->isRotation && item->isRotation->activeSelf()},
             {"loaded", item->loaded()},
             {"selected", item->selected()},
             {"rect", RectOf(object)},
             {"reachable", ButtonsAutomation::Reachable(object) ||
                               (item->deleteObj && ButtonsAutomation::Reachable(*item->deleteObj))}});
    }
    return items;
}

json Own(const UIPlayer& player) {
    json selected = json::array();
    // These ids come from the static selection, while each entry's `selected` flag comes from its
    // own item, so a reader can check one against the other.
    for (const auto& [id, item] : UIPlayer::selected2)
        selected.push_back(id);
    // A missing or inactive progress scroll means "all". Both lists are reported whichever is
    // showing, so `list` has to be read to know which one is on screen.
    const bool progressShown = player.progressScroll && player.progressScroll->sceneObject().activeSelf();
    const auto* allList = player.allList();
    const auto* progressList = player.progressList();
    // The two empty flags tell whether the list's `not_` object is active, not whether the array
    // has entries; a missing list gives false.
    return {{"list", progressShown ? "progress" : "all"},
            {"delete", player.isDeleteMode()},
            {"selected", selected},
            {"all", OwnList(allList)},
            {"progress", OwnList(progressList)},
            {"allEmpty", allList && allList->not_ && allList->not_->activeSelf()},
            {"progressEmpty", progressList && progressList->not_ && progressList->not_->activeSelf()}};
}

} // namespace

// The library and own parts are added whenever their components exist, even for a page that is not
// showing; `page` names the one that is.
json HomeAutomation::Page(const UIHomePage& page) {
    json home{{"page", PageName(page, page.shownPage())},
              {"sliding", page.isSliding()},
              {"title", TextOf(page.TitleTxt)},
              {"day", TextOf(page.DailyText)},
              {"tabs", Tabs(page)}};
    if (const auto* menu = page.MenuObj ? page.MenuObj->sceneObject().GetComponent<UIMenu>() : nullptr)
        home["library"] = Library(*menu);
    if (const auto* player =
            page.PlayerObj ? page.PlayerObj->sceneObject().GetComponent<UIPlayer>() : nullptr)
        home["own"] = Own(*player);
    return home;
}

// The wheel is the UIDifficulty on the scroll object. Without it the entries and centre label are
// empty, but rotation and texture are still reported.
json HomeAutomation::Wheel(const UISelectDifficulty& dialog) {
    json entries = json::array();
    const auto* wheel =
        dialog.LoopRect ? dialog.LoopRect->sceneObject().GetComponent<UIDifficulty>() : nullptr;
    if (wheel)
        for (const auto& item : wheel->items())
            if (item)
                entries.push_back(
                    {{"label", item->label()}, {"slot", item->id()}, {"rect", RectOf(item->sceneObject())}});
    const auto* centre = wheel ? wheel->Centre() : nullptr;
    // A missing LoopRect gives an empty array instead of four numbers, so check the length before
    // using `rect`.
    return {{"entries", entries},
            {"centre", centre ? centre->label() : ""},
            {"rect", dialog.LoopRect ? RectOf(dialog.LoopRect->sceneObject()) : json::array()},
            {"rotation", dialog.rotion && dialog.rotion->isOn()},
            {"texture", TextureSize(dialog.preview.get())}};
}

json HomeAutomation::Home() {
    auto& dialogs = UIManagement::Instance();
    // The field is registered at start-up, but GPLauncher initialises the dialog manager later; a
    // read in between gets null.
    if (!dialogs.IsInitialized())
        return json();
    // Starts as an object so that the wheel can be reported without a home page. Page's result
    // replaces the whole object, so it must be assigned before the wheel is added, or the `wheel`
    // key would be lost.
    json home = json::object();
    if (dialogs.IsExistence(DIALOG_TYPE::HOME))
        if (const auto* page = dialogs.GetScript<UIHomePage>(DIALOG_TYPE::HOME))
            home = Page(*page);
    if (dialogs.IsExistence(DIALOG_TYPE::DIFFICULTY))
        if (const auto* dialog = dialogs.GetScript<UISelectDifficulty>(DIALOG_TYPE::DIFFICULTY))
            home["wheel"] = Wheel(*dialog);
    // With neither dialog found the field is null, not {}, the same answer as before
    // initialisation.
    return home.empty() ? json() : home;
}

void HomeAutomation::Register() {
    engine::Script::RegisterStateField("home", [] { return Home(); });
}
