#pragma once
// A banner of the library's carousel: the banner image (on the first child of the
// item's first child) with a loading indicator while it downloads. Tapping a picture
// banner opens the difficulty dialog for its picture.
//
// Only the banner in the carousel's centre slot is seen whole; the others show a strip
// at the screen's edges, smaller. So the centre banner holds its picture at full
// resolution and the others at half width and height (a quarter of the memory). When
// the ring moves, the banner arriving in the centre loads its full picture again (from
// the image cache) and the one leaving it goes down to the half one; the texture held
// stays shown until its replacement arrives, so a banner that had a picture never
// blanks. An item without a carousel slot counts as centred.

#include "Catalogue/CachedImageLoader.h"
#include "Shared/ServerRecords.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <optional>

namespace engine::ui {
class RawImage;
}

class UITitlePicture : public engine::Component {
public:
    using Resolution = CachedImageLoader::Resolution;

    engine::Ref<engine::SceneObject> load;
    JigsawBanner jigsawBanner;

    void LoadImage();
    void SetOnClick();

    engine::ui::RawImage* image() const;
    bool loaded() const;
    // Whether the item sits in (or is moving to) the carousel's centre slot.
    bool centre() const;
    // The resolution of the picture shown, none while there is none.
    std::optional<Resolution> shown() const { return shownResolution; }

    void OnUpdate() override;

private:
    // Starts loading the resolution the item's slot calls for, unless it is shown or on
    // its way already; drops a load that is no longer wanted.
    void LoadWanted();

    bool started = false; // LoadImage has run
    std::optional<Resolution> shownResolution;
    std::optional<Resolution> loadingResolution;
};
