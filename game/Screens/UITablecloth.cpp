/*
 * Applies a tablecloth when its toggle is switched on: the choice is stored first, then the
 * toggle's picture is put on the board's background if a board is loaded.
 */
#include "Screens/UITablecloth.h"

#include "Storage/Local.h"
#include "engine/render/Material.h"
#include "engine/render/QuadRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"

void UITablecloth::ChangeBG(bool) {
    const auto* toggle = sceneObject().GetComponent<engine::ui::Toggle>();
    if (!toggle || !toggle->isOn())
        return;
    // Stored before the board is looked up, so a choice made without one is still kept.
    Local::tablecloth(index);
    const auto* picture = sceneObject().GetComponentInChildren<engine::ui::RawImage>(true);
    auto* root = engine::SceneObject::Find("Root");
    if (!picture || !root || root->transform().childCount() == 0)
        return;
    if (auto* quad = root->transform().GetChild(0).sceneObject().GetComponent<engine::QuadRenderer>())
        if (quad->material())
            quad->material()->SetMainTexture(picture->texture());
}
