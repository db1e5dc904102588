#pragma once
// The catalogue indexes kept in the game context. They keep the order in which the
// server listed things: screens list categories and pictures in that order before
// their own stable sorts.

#include "Shared/Group.h"
#include "Shared/Picture.h"
#include "engine/core/OrderedMap.h"

#include <string>
#include <vector>

using GroupIndex = engine::OrderedMap<int, Group>;                        // group id → group
using PictureIndex = engine::OrderedMap<std::string, Picture>;            // uniqid → picture
using GroupPicturesIndex = engine::OrderedMap<int, std::vector<Picture>>; // group id → pictures
