/*
 * Supplies the keys of the event bus: EventMgr maps each value to its handlers, so one identifier
 * can serve handlers of several signatures side by side.
 */
#pragma once

#include <cstdint>

// Event identifiers of the event bus.
enum class EVENT_ID : std::int32_t {
    TOAST = 0,
    CHANGE_GAME_STATUS = 1,
    ACTIVE_CONTENT = 2,
    UPDATE_DRAG_ITEM = 3,
    MOUSE_DOWN = 4,
    MOUSE_DRAG = 5,
    MOUSE_UP = 6,
    DARG = 7,
    POINTER_ENTER = 8,
    POINTER_EXIT = 9,
    CREATE_UI_CELL = 10,
    PICT_OVER = 11,
    NOT_NETWORK = 12,
    CAMERA_SCALE = 13,
    CHECK_GAME_PASS = 14,
    HOME_TEXT_ANIMATOR = 15,
    UPDATE_ENTER_SCROLLVIEW = 16,
    UPDATE_EXIT_SCROLLVIEW = 17,
    UPDATE_SCROLLVIEW = 18,
    SHOW_EDGES = 19,
};
