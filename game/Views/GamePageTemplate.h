#pragma once
// The game page template "View/UIGame" and its two tray item templates.
//
//   UIGame (UIGamePage, full screen, takes no touches itself)
//     Tray            bottom panel, rounded top corners, soft shadow; the tray area
//       Header        piece count, edge filter, reference picture, hint with its badge
//       Strip         the scroll view's viewport; Content holds the items
//     PictureCard     the reference picture, upper right, lets touches through
//     SettingPanel    dimming behind the open settings bar; a tap closes the bar
//     SettingContainer  the settings bar, above the screen until it slides down 750
//     Close, Setting  round buttons in the upper corners
//
// The panel is as high as the strip the board keeps its pieces out of (the lowest
// 20.9 % of the screen).

#include <string_view>

class GamePageTemplate {
public:
    static constexpr std::string_view kPath = "View/UIGame";
    static constexpr std::string_view kFillItem = "View/UIGameItem";
    static constexpr std::string_view kReturnItem = "View/UIGameItemReturn";

    static void Register();
};
