/*
 * Puts a packaged daily picture into the page's first slot and enlarges the sections on wide
 * pages. SetTitlePreview only notes a number; OnEnabled later fits the content and has
 * ShowTitlePreview load that picture. titlePicture then goes back to -1, so showing the page again
 * does not load it again.
 */
#include "Screens/UIDaily.h"

#include "Screens/UIPreviewItem.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/image/Image.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"

bool UIDaily::ShowPackaged(int n, engine::SceneObject& slot) {
    const std::string name = "catalogue/daily/1080_" + std::to_string(n);
    const auto path = engine::Assets::Find(name, {".jpg", ".png"});
    auto* target = slot.GetComponent<engine::ui::RawImage>();
    if (!path || !target) {
        engine::Log::Warning("daily: no packaged picture " + name);
        return false;
    }
    const auto picture = engine::Image::Load(*path);
    if (!picture) {
        engine::Log::Warning("daily: cannot read " + path->string());
        return false;
    }
    UIPreviewItem::PutImage(*target, *picture);
    return true;
}

void UIDaily::FitContent() {
    constexpr float kDesignWidth = 1080;
    auto* rect = content.get();
    const auto* parent = rect ? rect->transform().parent() : nullptr;
    if (!parent)
        return;
    const engine::Rect page = engine::ui::RectTransform::Of(parent->sceneObject()).rect();
    if (page.width <= kDesignWidth || page.height <= 0)
        return;
    const float scale = page.width / kDesignWidth;
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, 0});
    // The height is divided by the scale because scaling multiplies it back: a page of 1620 by
    // 2400 gives scale 1.5 and a content of 1080 by 1600, drawn at 1620 by 2400.
    rect->SetSizeDelta({kDesignWidth, page.height / scale});
    rect->transform().SetLocalScale({scale, scale, 1});
}

void UIDaily::OnEnabled() {
    FitContent();
    ShowTitlePreview();
}

void UIDaily::SetTitlePreview() {
    // The template builds the page and then hides it: the picture waits for the page to
    // be shown.
    titlePicture = engine::Random::Range(0, 2);
}

void UIDaily::ShowTitlePreview() {
    auto* sections = content.get();
    if (titlePicture < 0 || !sections)
        return;
    auto& transform = sections->sceneObject().transform();
    // Leaving here keeps the number, so the next showing tries again once the slot exists.
    if (transform.childCount() == 0 || transform.GetChild(0).childCount() == 0)
        return;
    ShowPackaged(titlePicture, transform.GetChild(0).GetChild(0).sceneObject());
    // Reset whether or not ShowPackaged succeeded: a picture that cannot be found or read is
    // logged once, not at every showing.
    titlePicture = -1;
}
