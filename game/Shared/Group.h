#pragma once

#include <string>
#include <vector>

// A category of the library, as the client keeps it.
struct Group {
    int id = 0;
    std::string name;
    std::string icon;
    int sort_num = 0;
    std::string relation_group;
    // `uniqid` of every plain picture of the group, in server order, without duplicates.
    std::vector<std::string> group2picture;
    // `uniqid` of every set of the group, in server order, without duplicates.
    std::vector<std::string> group2suit;

    bool operator==(const Group&) const = default;
};
