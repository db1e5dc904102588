#pragma once
// A banner of the library's carousel: the banner image (on the first child of the
// item's first child) with a loading indicator while it downloads. Tapping a picture
// banner opens the difficulty dialog for its picture.

#include "Shared/ServerRecords.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class RawImage;
}

class UITitlePicture : public engine::Component {
public:
    engine::Ref<engine::SceneObject> load;
    JigsawBanner jigsawBanner;

    void LoadImage();
    void SetOnClick();

    engine::ui::RawImage* image() const;
    bool loaded() const;
};
