/*
 * Keeps one carousel banner's image at the resolution its slot calls for and opens the difficulty
 * dialog when it is tapped. LoadImage starts the first load and connects the button; from then on
 * each update compares the slot with the resolution shown and the one on its way, and starts or
 * drops a load when they differ.
 */
#include "Screens/UITitlePicture.h"

#include "Frame/GameProcedure.h"
#include "Screens/UIPreviewItem.h"
#include "Shared/Context.h"
#include "UI/UIManagement.h"
#include "UI/UISimpleLoopScrollViewItem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"

engine::ui::RawImage* UITitlePicture::image() const {
    auto& transform = sceneObject().transform();
    if (transform.childCount() == 0 || transform.GetChild(0).childCount() == 0)
        return nullptr;
    return transform.GetChild(0).GetChild(0).sceneObject().GetComponent<engine::ui::RawImage>();
}

bool UITitlePicture::loaded() const {
    const auto* picture = image();
    return picture && picture->texture();
}

bool UITitlePicture::centre() const {
    const auto* slot = sceneObject().GetComponent<UISimpleLoopScrollViewItem>();
    return !slot || slot->currentPosition == 0;
}

void UITitlePicture::LoadImage() {
    started = true;
    if (auto* indicator = load.get())
        indicator->SetActive(!loaded());
    LoadWanted();
    if (auto* button = sceneObject().GetComponent<engine::ui::Button>()) {
        // Cleared first because LoadImage can run again on the same item; otherwise one tap would
        // call SetOnClick several times.
        button->onClick.Clear();
        button->onClick.Add([self = ref<UITitlePicture>()] {
            if (auto* banner = self.get())
                banner->SetOnClick();
        });
    }
}

void UITitlePicture::OnUpdate() {
    if (started)
        LoadWanted();
}

void UITitlePicture::LoadWanted() {
    // Without a texture no resolution counts as shown, so the checks below cannot take the banner
    // for finished.
    if (!loaded())
        shownResolution.reset();
    const Resolution wanted = centre() ? Resolution::Full : Resolution::Half;
    auto* loader = sceneObject().GetComponent<CachedImageLoader>();
    // For example, a banner showing Full leaves the centre and requests Half, then returns before
    // Half arrives: the request is dropped and Full stays.
    if (shownResolution == wanted) {
        // Back where it was before the other picture arrived.
        if (loadingResolution && loader)
            loader->Forget();
        loadingResolution.reset();
        return;
    }
    // This runs every frame, so a load already on its way must not be started again.
    if (loadingResolution == wanted)
        return;
    if (!loader)
        loader = &sceneObject().AddComponent<CachedImageLoader>();
    // Recorded before the call, so an answer given during Load can clear it again.
    loadingResolution = wanted;
    loader->Load(
        CachedImageLoader::Cache::Banner, jigsawBanner.relation_id, jigsawBanner.banner,
        [self = ref<UITitlePicture>(), wanted](const engine::Image& picture, bool) {
            auto* banner = self.get();
            auto* target = banner ? banner->image() : nullptr;
            if (!target)
                return;
            UIPreviewItem::PutImage(*target, picture);
            banner->shownResolution = wanted;
            banner->loadingResolution.reset();
            if (auto* indicator = banner->load.get())
                indicator->SetActive(false);
        },
        wanted);
}

void UITitlePicture::SetOnClick() {
    const int type = jigsawBanner.type;
    if (type == 3) {
        engine::Log::Debug("打开套图");
        return;
    }
    if (type != 1 && type != 2)
        return;
    auto context = GameProcedure::Instance().GetCurrentProcedureContext();
    if (!loaded() || !context)
        return;
    const Picture* picture = context->id2picture.find(jigsawBanner.relation_id);
    if (!picture)
        return;
    // The context is filled before the dialog is shown, because the dialog reads the texture,
    // group and picture id from it as it opens.
    context->texture = image()->texture();
    context->currentGroupID = picture->group_id;
    context->currentImgID = jigsawBanner.relation_id;
    UIManagement::Instance().Show(DIALOG_TYPE::DIFFICULTY, DIALOG_LAYER_TYPE::DYNAMIC,
                                  DIALOG_SHOW_TYPE::HIDE_PREVIOUS, DIALOG_FROM_TYPE::NONE);
}
