#pragma once
// The daily puzzles page: sections laid out in its template. SetTitlePreview puts one of
// the two packaged daily pictures, chosen at random, into the first picture slot.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

class UIDaily : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> content;

    void SetTitlePreview();
    // On a page wider than the 1080 units the sections are laid out for, the sections
    // are drawn larger so they keep the page's margins. Done whenever the page is shown.
    void FitContent();
    void OnEnabled() override { FitContent(); }
    // The packaged picture "1080_" + n.
    static bool ShowPackaged(int n, engine::SceneObject& slot);
};
