#pragma once

#include <string>
#include <vector>

// A picture (or a set of pictures) as the client keeps it: a value record copied into
// the catalogue indexes and the screens' lists.
struct Picture {
    int group_id = 0; // the group it was read from
    std::string uniqid;
    std::string name;
    std::string icon;   // address of the preview image
    std::string image2; // address of the full picture
    bool is_hot = false;
    bool is_new = false;
    double price = 0.0;
    bool is_pay = false;
    int number = 0;
    bool is_suit = false;           // true only for a set's own record
    std::vector<std::string> suits; // a set's members, in server order, without duplicates

    bool operator==(const Picture&) const = default;
};
