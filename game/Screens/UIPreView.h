#pragma once
// The library's picture view: the two-level scroll of the banner and category header
// over one picture list per category, of which one is shown. Choosing a category
// (ACTIVE_CONTENT with its name) slides its list in from the right; pulling past the end
// of the shown list loads its next page.

#include "Shared/CatalogueIndexes.h"
#include "Shared/Group.h"
#include "UI/UISimpleEmbedScrollView.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class UIContent;

class UIPreView : public UISimpleEmbedScrollView {
public:
    float switchSpeed = 50;
    // How far a list slides in from; the page's width.
    float slideDistance = 1080;
    engine::OrderedMap<std::string, engine::Ref<engine::ui::RectTransform>> contents;
    bool changeContent = false;
    engine::Ref<engine::ui::RectTransform> temp;
    // The rectangle the lists live in (their parent).
    engine::Ref<engine::ui::RectTransform> listParent;

    // `id2picture` is the catalogue's index, shared by the lists (never copied).
    void CreateContentItem(const std::string& name, const Group& group,
                           const std::shared_ptr<const PictureIndex>& id2picture, const PictureIndex& id2suit,
                           const PictureIndex& id2suitgroup);
    // A list of pictures found already (entries of `id2picture`, each once).
    void CreateContentItem(const std::string& name, std::vector<const Picture*> pictures,
                           const std::shared_ptr<const PictureIndex>& id2picture);
    void ActiveContent(std::string name);
    void OnFirstRun() override;
    void OnUpdate() override;
    void OnDestroyed() override;

    // The list shown now (the inner content), or null.
    UIContent* shownList() const;

protected:
    void UpDateContent() override;

private:
    UIContent* NewList(const std::string& name);
    void ShowFirst(const std::string& name);

    bool registered = false;
};
