#pragma once
// The size a picture takes inside a frame: as large as fits, keeping its proportions;
// or the part of it that covers the frame, cut evenly from both sides.

#include "engine/core/Math.h"

#include <algorithm>

class PictureFit {
public:
    static engine::Vec2 Inside(engine::Vec2 picture, engine::Vec2 room) {
        if (picture.x <= 0 || picture.y <= 0)
            return room;
        const float scale = std::min(room.x / picture.x, room.y / picture.y);
        return picture * scale;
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
