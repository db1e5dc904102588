#pragma once
// The size a picture takes inside a frame: as large as fits, keeping its proportions;
// or the part of it that covers the frame, cut evenly from both sides.

#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

class PictureFit {
public:
    static engine::Vec2 Inside(engine::Vec2 picture, engine::Vec2 room) {
        if (picture.x <= 0 || picture.y <= 0)
            return room;
        const float scale = std::min(room.x / picture.x, room.y / picture.y);
        return picture * scale;
    }

    // Sizes a picture view to its texture's proportions within `largest` less the
    // frame's margin on each side, and the frame round it.
    static void FitFrame(engine::ui::RawImage* picture, engine::SceneObject* frame, engine::Vec2 largest,
                         float inset) {
        const std::shared_ptr<engine::Texture> texture = picture ? picture->texture() : nullptr;
        if (!picture || !frame || !texture || texture->width() <= 0 || texture->height() <= 0)
            return;
        const engine::Vec2 margin{2 * inset, 2 * inset};
        const engine::Vec2 size{static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        const engine::Vec2 fitted = Inside(size, largest - margin);
        engine::ui::RectTransform::Of(picture->sceneObject()).SetSizeDelta(fitted);
        engine::ui::RectTransform::Of(*frame).SetSizeDelta(fitted + margin);
    }

    // Texture coordinates (0..1) of the centred part of `picture` with the frame's shape.
    static engine::Rect CoverUv(engine::Vec2 picture, engine::Vec2 room) {
        if (picture.x <= 0 || picture.y <= 0 || room.x <= 0 || room.y <= 0)
            return {0, 0, 1, 1};
        const float pictureRatio = picture.x / picture.y;
        const float roomRatio = room.x / room.y;
        if (pictureRatio > roomRatio) {
            const float w = roomRatio / pictureRatio;
            return {(1 - w) / 2, 0, w, 1};
        }
        const float h = pictureRatio / roomRatio;
        return {0, (1 - h) / 2, 1, h};
    }
};
