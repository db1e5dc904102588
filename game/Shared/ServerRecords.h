#pragma once
// Records of the catalogue server's replies, read from JSON with the keys named as the
// fields. A field that is missing (or null) keeps its default. A field the client uses
// that is present with the wrong type makes its record unreadable, and a list leaves
// such a record out (with a log line naming it) rather than failing whole. Fields the
// client never reads are kept when they have their type so that a reply can be
// inspected as it came, and left at their defaults when they have not.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// The envelope of both catalogue replies.
struct ServerModel {
    int status = 0;
    std::int64_t server_time = 0;
    // Five characters of no meaning, then the Base64 of the payload.
    std::string data;
};

struct JigsawBanner {
    int id = 0;
    std::string name;
    std::string banner; // address of the banner image
    int sort_num = 0;
    int statue = 0;
    int type = 0;
    std::int64_t start_time = 0;
    std::int64_t end_time = 0;
    std::string relation_id; // names the banner's cache file
    std::string desc;
};

struct TopBanners {
    std::vector<JigsawBanner> banner;
};

// A picture, or a set of pictures whose members are in `suit`. Members are read one
// level deep: a member's own `suit` is not read.
struct JigsawMaterial {
    int id = 0;
    std::string uniqid;
    std::string name;
    std::string icon;   // address of the preview image
    std::string image2; // address of the full picture
    std::string image3;
    bool is_suit = false;
    int count = 0;
    std::string sid;
    bool is_hot = false;
    bool is_new = false;
    double price = 0.0;
    bool is_pay = false;
    int number = 0;
    int statue = 0;
    std::string desc;
    std::vector<JigsawMaterial> suit; // empty when absent
};

struct JigsawGroup {
    int id = 0;
    std::string name;
    std::string icon;
    int sort_num = 0;
    int statue = 0; // only groups with statue 2 are shown
    std::int64_t start_time = 0;
    std::int64_t end_time = 0;
    std::string relation_group;
    std::string desc;
    std::vector<JigsawMaterial> material; // empty when absent
};

struct JigsawModel {
    std::vector<JigsawGroup> group;
};

// Readers from parsed JSON. Each returns false, with `error` telling which field was
// wrong, when the value is not an object or a present used field has the wrong type;
// they never throw for bad input. The lists of `TopBanners` (key "banner") and
// `JigsawModel` (key "group") must be present as arrays.
bool ReadRecord(const nlohmann::json& json, ServerModel& out, std::string& error);
bool ReadRecord(const nlohmann::json& json, JigsawBanner& out, std::string& error);
bool ReadRecord(const nlohmann::json& json, TopBanners& out, std::string& error);
bool ReadRecord(const nlohmann::json& json, JigsawMaterial& out, std::string& error);
bool ReadRecord(const nlohmann::json& json, JigsawGroup& out, std::string& error);
bool ReadRecord(const nlohmann::json& json, JigsawModel& out, std::string& error);
