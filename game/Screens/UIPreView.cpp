/*
 * Keeps one picture list per category name and slides between them. CreateContentItem builds the
 * lists hidden, ActiveContent picks one and sets up the slide, and OnUpdate moves it on step by
 * step. During a slide inContent is the list coming in and temp the one going out; when the slide
 * ends, temp is set to the new list as well. changeContent marks a slide in progress.
 */
#include "Screens/UIPreView.h"

#include "Frame/EventMgr.h"
#include "Screens/UIContent.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

void UIPreView::CreateContentItem(const std::string& name, const Group& group,
                                  const std::shared_ptr<const PictureIndex>& id2picture, const PictureIndex&,
                                  const PictureIndex&) {
    // A name that already has a list keeps it as it is, and without an index none is built. "All"
    // is still brought on screen if its list exists.
    if (!contents.find(name) && id2picture)
        if (auto* list = NewList(name)) {
            list->SetPictures(id2picture, group.group2picture);
            list->SetUpdateGroup(itemTemplate);
        }
    if (name == "All")
        ShowFirst(name);
}

void UIPreView::CreateContentItem(const std::string& name, std::vector<const Picture*> pictures,
                                  const std::shared_ptr<const PictureIndex>& id2picture) {
    if (!contents.find(name) && id2picture)
        if (auto* list = NewList(name)) {
            list->SetPictures(id2picture, std::move(pictures));
            list->SetUpdateGroup(itemTemplate);
        }
    if (name == "All")
        ShowFirst(name);
}

UIContent* UIPreView::NewList(const std::string& name) {
    auto* parent = listParent ? &listParent->sceneObject().transform() : &sceneObject().transform();
    auto object = engine::Resources::Instantiate(contentItem, parent);
    // Nothing is stored in contents on failure, so a later call with the same name can try again.
    if (!object)
        return nullptr;
    auto& rect = engine::ui::RectTransform::Of(*object);
    contents.insert_or_assign(name, rect.ref<engine::ui::RectTransform>());
    object->SetActive(false);
    object->SetName(name);
    return object->GetComponent<UIContent>();
}

void UIPreView::ShowFirst(const std::string& name) {
    if (auto* list = contents.find(name); list && *list) {
        (*list)->sceneObject().SetActive(true);
        inContent = *list;
    }
}

UIContent* UIPreView::shownList() const {
    return inContent ? inContent->sceneObject().GetComponent<UIContent>() : nullptr;
}

void UIPreView::ActiveContent(std::string name) {
    for (const auto& [key, list] : contents)
        if (list)
            list->sceneObject().SetActive(false);
    const auto* found = contents.find(name);
    if (!found || !*found)
        return;
    const auto chosen = *found;
    // ShowFirst sets inContent but not temp, so the first choice appears at once, without a slide,
    // and gives the next one a list to push out.
    if (!temp) {
        chosen->sceneObject().SetActive(true);
        inContent = chosen;
        temp = chosen;
        return;
    }
    if (inContent.get() != chosen.get()) {
        // A switch under way ends at once: the page never keeps two lists sliding.
        if (changeContent && inContent) {
            // If C is chosen while A goes out and B comes in, A and B both return to x 0 and B
            // becomes the outgoing list. A stays hidden by the loop above.
            temp->SetAnchoredPosition({0, temp->anchoredPosition().y});
            inContent->SetAnchoredPosition({0, inContent->anchoredPosition().y});
            temp = inContent;
        }
        temp->sceneObject().SetActive(true);
        chosen->sceneObject().SetActive(true);
        inContent = chosen;
        chosen->SetAnchoredPosition({slideDistance, chosen->anchoredPosition().y});
        changeContent = true;
    } else {
        // The loop above hid this list too, so choosing it again has to turn it back on.
        chosen->sceneObject().SetActive(true);
    }
}

void UIPreView::OnFirstRun() {
    if (registered)
        return;
    registered = true;
    EventMgr::Instance().Rsgister(EVENT_ID::ACTIVE_CONTENT, std::function<void(std::string)>(
                                                                [self = ref<UIPreView>()](std::string name) {
                                                                    if (auto* view = self.get())
                                                                        view->ActiveContent(std::move(name));
                                                                }));
}

void UIPreView::OnDestroyed() {
    if (registered)
        EventMgr::Instance().UnRsgister(EVENT_ID::ACTIVE_CONTENT);
}

void UIPreView::OnUpdate() {
    UISimpleEmbedScrollView::OnUpdate();
    if (!changeContent)
        return;
    auto* incoming = inContent.get();
    auto* outgoing = temp.get();
    if (!incoming) {
        changeContent = false;
        return;
    }
    if (outgoing)
        outgoing->SetAnchoredPosition(engine::MoveTowards(
            outgoing->anchoredPosition(), {-slideDistance, outgoing->anchoredPosition().y}, switchSpeed));
    // The target keeps the list's own y, so the whole step goes into x. At the default speed of 50
    // over 1080, the list is at 30 after 21 updates and lands on exactly 0 with the 22nd, which
    // the comparison below relies on.
    incoming->SetAnchoredPosition(
        engine::MoveTowards(incoming->anchoredPosition(), {0, incoming->anchoredPosition().y}, switchSpeed));
    if (incoming->anchoredPosition().x == 0) {
        // The outgoing list goes back to x 0 for its next use. The test against incoming keeps the
        // page from hiding the list it has just brought in.
        if (outgoing && outgoing != incoming) {
            outgoing->SetAnchoredPosition({0, outgoing->anchoredPosition().y});
            outgoing->sceneObject().SetActive(false);
        }
        changeContent = false;
        temp = inContent;
    }
}

void UIPreView::UpDateContent() {
    if (auto* list = shownList())
        list->UpdatePreviewItem();
}
