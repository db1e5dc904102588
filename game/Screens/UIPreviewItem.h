#pragma once
// A picture card of the library: the preview image (on the item's first child), the
// picture's name, and badges for a started picture: progress, piece count, rotation.
// A loading indicator turns while the preview downloads. Tapping the card opens the
// difficulty dialog, or the question that resumes an unfinished picture.
//
// The template is stored inactive; the list assigns the picture, then activates it.
//
// A card scrolled more than kKeptScreens screen heights away from the screen lets its
// preview texture go, and loads it again (from the image cache, decoded on a worker)
// once it comes back within that distance, before it can be seen.

#include "Shared/Picture.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Image;
class Texture;
} // namespace engine
namespace engine::ui {
class Button;
class RawImage;
class Text;
} // namespace engine::ui

class UIPreviewItem : public engine::Component {
public:
    std::int32_t groupId = 0;
    std::string id;
    std::int32_t number = 0;
    Picture jigsawMaterial;
    engine::Ref<engine::SceneObject> P;
    engine::Ref<engine::SceneObject> N;
    engine::Ref<engine::SceneObject> R;
    engine::Ref<engine::ui::Text> Pt;
    engine::Ref<engine::ui::Text> Nt;
    engine::Ref<engine::SceneObject> load;
    engine::Ref<engine::ui::Text> nameText;

    static constexpr float kKeptScreens = 1.0f;

    void OnEnabled() override;
    void OnUpdate() override;
    void OnDisabled() override;
    void OnClickBtn();

    bool loaded() const;
    engine::ui::RawImage* image() const;

    // Shows the play-record badges of picture `id` (hidden when it has no record).
    static void ShowBadges(const std::string& id, engine::SceneObject* progress, engine::SceneObject* count,
                           engine::SceneObject* rotation, engine::ui::Text* progressText,
                           engine::ui::Text* countText);
    // The progress text of a record: whole percent, truncated.
    static std::string ProgressText(float progress);
    // Puts a decoded preview on an item's image, cut to the image's shape.
    static void PutImage(engine::ui::RawImage& target, const engine::Image& picture);

private:
    void LoadPreview();

    int clickListener = 0;
    bool letGo = false; // the texture was let go while the card was far off screen
    engine::Color placeholder{1, 1, 1, 1};
};
