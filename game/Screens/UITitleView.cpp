/*
 * Fills a carousel item by storing the banner record first, then starting its image load.
 */
#include "Screens/UITitleView.h"

#include "Screens/UITitlePicture.h"
#include "engine/scene/SceneObject.h"

void UITitleView::FillItem(engine::SceneObject& item, const JigsawBanner& banner) {
    if (auto* picture = item.GetComponent<UITitlePicture>()) {
        picture->jigsawBanner = banner;
        picture->LoadImage();
    }
}
