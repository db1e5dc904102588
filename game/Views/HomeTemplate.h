#pragma once
// The home page's templates: the page "View/UIHome" with its header, its three pages
// and its tab bar, and the pieces its lists are built from: the banner, the category
// tab, the library's picture list and card, and the own list's card.

#include <string_view>

class HomeTemplate {
public:
    static constexpr std::string_view kBannerItem = "Home/BannerItem";
    static constexpr std::string_view kCategoryTab = "Home/CategoryTab";
    static constexpr std::string_view kPictureList = "Home/PictureList";
    static constexpr std::string_view kPictureItem = "Home/PictureItem";
    static constexpr std::string_view kOwnItem = "Home/OwnItem";

    // Heights of the header and of the tab bar; the pages fill what lies between.
    static constexpr float kHeaderHeight = 230;
    static constexpr float kTabBarHeight = 220;
    static constexpr float kPageHeight = 2340 - kHeaderHeight - kTabBarHeight;
    // The library's header (banners and categories), which scrolls away first.
    static constexpr float kBannerHeight = 400;
    static constexpr float kCategoryHeight = 110;

    static void Register();
};
