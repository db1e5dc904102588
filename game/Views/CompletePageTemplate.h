#pragma once
// The completion page template "View/UIComplete": a warm page with drifting confetti,
// the title, the finished picture in a white frame that pops in, a line saying what was
// done, and one large button back to the puzzles.

#include <string_view>

class CompletePageTemplate {
public:
    static constexpr std::string_view kPath = "View/UIComplete";
    // The close button's centre, in units above the middle of the screen.
    static constexpr float kCloseY = -700;
    static void Register();
};
