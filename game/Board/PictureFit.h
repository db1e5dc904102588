#pragma once
// The size a picture takes inside a frame: as large as fits, keeping its proportions.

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
};
