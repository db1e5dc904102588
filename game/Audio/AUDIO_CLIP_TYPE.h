/*
 * Numbers the game's sounds and maps each number to the resource that AudioFactory loads for it.
 */
#pragma once

#include <cstdint>
#include <string_view>

// Sound identifiers; each plays one packaged sound resource.
enum class AUDIO_CLIP_TYPE : std::int32_t {
    NONE = 0,
    // A new sound needs a case in ResourcePath too; without one its path is empty,
    // AudioFactory::Cilp answers null and PlaySound stays silent.
    G_JIGSAW_DELETE = 1,
    G_JIGSAW_UP = 2,
    G_JIGSAW_DOWN = 3,
    G_ONCLICK_BUTTON = 4,
    G_DIALOG_CLOSE = 5,
    G_DIALOG_POP_UP = 6,
    G_DIALOG_SWITCH = 7,
    G_JIGSAW_ADSORPTION = 8,
    G_GAME_WIN_0 = 9,
    G_GAME_WIN_1 = 10,
};

// The resource path of the sound `type` plays; empty for NONE and unknown values.
inline std::string_view ResourcePath(AUDIO_CLIP_TYPE type) {
    switch (type) {
    case AUDIO_CLIP_TYPE::G_JIGSAW_DELETE:
        return "Audios/jigsaw_delete";
    case AUDIO_CLIP_TYPE::G_JIGSAW_UP:
        return "Audios/jigsaw_up";
    case AUDIO_CLIP_TYPE::G_JIGSAW_DOWN:
        return "Audios/jigsaw_down";
    case AUDIO_CLIP_TYPE::G_ONCLICK_BUTTON:
        return "Audios/onclick_button";
    case AUDIO_CLIP_TYPE::G_DIALOG_CLOSE:
        return "Audios/dialog_close";
    case AUDIO_CLIP_TYPE::G_DIALOG_POP_UP:
        // The paths are written out because they do not always follow the identifiers: this one
        // ends in dialog_pop, not dialog_pop_up.
        return "Audios/dialog_pop";
    case AUDIO_CLIP_TYPE::G_DIALOG_SWITCH:
        return "Audios/dialog_switch";
    case AUDIO_CLIP_TYPE::G_JIGSAW_ADSORPTION:
        return "Audios/jigsaw_adsorption";
    case AUDIO_CLIP_TYPE::G_GAME_WIN_0:
        return "Audios/game_win_0";
    case AUDIO_CLIP_TYPE::G_GAME_WIN_1:
        return "Audios/game_win_1";
    default:
        // Also reached by integers cast to the enum that match no enumerator, such as 11.
        return {};
    }
}
