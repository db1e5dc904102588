/*
 * Fills a library card from its picture, keeps its preview texture while the card is near the
 * screen, and opens the matching dialog on a tap. OnEnabled copies the picture's fields, so
 * jigsawMaterial must be set before the card is activated. LoadPreview fetches the image through a
 * CachedImageLoader on the same object, and its callback puts the texture in place. OnUpdate drops
 * that texture when the card is far away and uses the letGo flag to load it again.
 */
#include "Screens/UIPreviewItem.h"

#include "Board/PictureFit.h"
#include "Catalogue/CachedImageLoader.h"
#include "Frame/GameProcedure.h"
#include "Screens/ResumeSettings.h"
#include "Shared/Context.h"
#include "Storage/PlayerSingle.h"
#include "UI/UIManagement.h"
#include "engine/core/Log.h"
#include "engine/image/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace {

void SetActive(engine::SceneObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

} // namespace

// Truncation keeps 99.9 at "99%", so an unfinished picture does not read as done.
std::string UIPreviewItem::ProgressText(float progress) {
    return std::to_string(static_cast<int>(std::trunc(progress))) + "%";
}

void UIPreviewItem::ShowBadges(const std::string& id, engine::SceneObject* progress,
                               engine::SceneObject* count, engine::SceneObject* rotation,
                               engine::ui::Text* progressText, engine::ui::Text* countText) {
    const auto played = PlayerSingle::GetPlayed(id);
    SetActive(progress, played.has_value());
    SetActive(count, played.has_value());
    // An odd type means rotation: 3 shows the badge, while 2 or a missing record hides it.
    SetActive(rotation, played && played->type % 2 == 1);
    if (!played)
        return;
    if (progressText)
        progressText->SetText(ProgressText(played->progress));
    if (countText)
        countText->SetText(std::to_string(played->number));
}

void UIPreviewItem::PutImage(engine::ui::RawImage& target, const engine::Image& picture) {
    auto texture = engine::Texture::FromImage(picture);
    const auto size = target.rectTransform().size();
    target.SetUvRect(PictureFit::CoverUv(
        {static_cast<float>(picture.width()), static_cast<float>(picture.height())}, size));
    target.SetTexture(std::move(texture));
    // White replaces the placeholder colour the image carried while it had no texture.
    target.SetColor({1, 1, 1, 1});
}

engine::ui::RawImage* UIPreviewItem::image() const {
    auto& transform = sceneObject().transform();
    if (transform.childCount() == 0)
        return nullptr;
    return transform.GetChild(0).sceneObject().GetComponent<engine::ui::RawImage>();
}

bool UIPreviewItem::loaded() const {
    const auto* picture = image();
    return picture && picture->texture();
}

void UIPreviewItem::OnEnabled() {
    groupId = jigsawMaterial.group_id;
    id = jigsawMaterial.uniqid;
    number = jigsawMaterial.number;
    SetActive(load.get(), false);
    SetActive(P.get(), false);
    SetActive(N.get(), false);
    SetActive(R.get(), false);
    if (auto* label = nameText.get())
        label->SetText(jigsawMaterial.name);
    ShowBadges(id, P.get(), N.get(), R.get(), Pt.get(), Nt.get());
    if (!loaded())
        LoadPreview();
    // OnDisabled clears the button's listeners, so switching the card off and on again leaves one
    // handler and a tap is handled once.
    if (auto* button = sceneObject().GetComponent<engine::ui::Button>())
        clickListener = button->onClick.Add([self = ref<UIPreviewItem>()] {
            if (auto* item = self.get())
                item->OnClickBtn();
        });
}

void UIPreviewItem::LoadPreview() {
    // The colour is read before PutImage turns it white; a reload after letting go keeps the
    // colour saved earlier.
    if (auto* picture = image(); picture && !letGo)
        placeholder = picture->color(); // what an image not loaded yet shows
    // Cleared at the start of the load, not on arrival, so OnUpdate asks for one load instead of
    // one per frame.
    letGo = false;
    SetActive(load.get(), true);
    auto* loader = sceneObject().GetComponent<CachedImageLoader>();
    if (!loader)
        loader = &sceneObject().AddComponent<CachedImageLoader>();
    loader->Load(CachedImageLoader::Cache::Preview, id, jigsawMaterial.icon,
                 [self = ref<UIPreviewItem>()](const engine::Image& decoded, bool) {
                     // The card may be gone by the time the image arrives, so the reference is
                     // checked first. The badges are read again because the record may have
                     // changed since OnEnabled.
                     auto* item = self.get();
                     auto* target = item ? item->image() : nullptr;
                     if (!target)
                         return;
                     PutImage(*target, decoded);
                     SetActive(item->load.get(), false);
                     ShowBadges(item->id, item->P.get(), item->N.get(), item->R.get(), item->Pt.get(),
                                item->Nt.get());
                 });
}

void UIPreviewItem::OnUpdate() {
    auto* picture = image();
    const auto& rect = engine::ui::RectTransform::Of(sceneObject());
    const auto* canvas = rect.rootCanvas();
    if (!picture || !canvas)
        return;
    const float screen = canvas->targetHeight();
    const engine::Rect shown = rect.screenRect();
    // With a screen height of 1920, a card is far when its y is above 3840 or its y plus height is
    // below -1920: at y 3900 it lets go, at 3800 it stays.
    const bool far = shown.y + shown.height < -kKeptScreens * screen || shown.y > (1 + kKeptScreens) * screen;
    if (far && picture->texture()) {
        picture->SetTexture(nullptr);
        picture->SetColor(placeholder);
        if (auto* loader = sceneObject().GetComponent<CachedImageLoader>())
            loader->Forget();
        letGo = true;
    } else if (!far && letGo) {
        LoadPreview();
    }
}

void UIPreviewItem::OnDisabled() {
    if (auto* button = sceneObject().GetComponent<engine::ui::Button>())
        button->onClick.Clear();
    clickListener = 0;
}

void UIPreviewItem::OnClickBtn() {
    // The tap hands the preview's texture to the context, so a card without one does not respond.
    if (!loaded())
        return;
    if (jigsawMaterial.is_suit) {
        engine::Log::Debug("打开套图");
        return;
    }
    auto context = GameProcedure::Instance().GetCurrentProcedureContext();
    if (!context)
        return;
    context->texture = image()->texture();
    context->currentGroupID = jigsawMaterial.group_id;
    context->currentImgID = jigsawMaterial.uniqid;
    DIALOG_TYPE dialog = DIALOG_TYPE::DIFFICULTY;
    const auto played = PlayerSingle::GetPlayed(jigsawMaterial.uniqid);
    // No record, or one at 100, leads to the difficulty dialog. With a record at 40, the saved
    // settings go into the context before the resume question opens.
    if (played && played->progress != 100.0f) {
        ResumeSettings::Apply(*context, jigsawMaterial, *played);
        dialog = DIALOG_TYPE::CONFIRM;
    }
    UIManagement::Instance().Show(dialog, DIALOG_LAYER_TYPE::DYNAMIC, DIALOG_SHOW_TYPE::HIDE_PREVIOUS,
                                  DIALOG_FROM_TYPE::NONE);
}
