#pragma once
// The daily puzzles page: sections laid out in its template. SetTitlePreview picks one of
// the two packaged daily pictures at random for the first picture slot; it is decoded
// and put in when the page is next enabled (shown), so a home that never shows the page
// holds no picture for it.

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
    void OnEnabled() override;
    // The packaged picture "1080_" + n.
    static bool ShowPackaged(int n, engine::SceneObject& slot);

private:
    void ShowTitlePreview();
    int titlePicture = -1; // the packaged picture still to put in, or -1
};
