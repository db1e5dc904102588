#pragma once
// Facts the game and its development catalogue server share: the application's name
// (its data folder, log and environment prefix) the catalogue's and the remote configuration's request paths,
// relative to the server's base address.

class Endpoints {
public:
    static constexpr const char* kAppName = "jigsaw";
    static constexpr const char* kBanners = "/Material_library/public/V2/Quillmosa/getHomeBanners";
    static constexpr const char* kGroups = "/Material_library/public/V2/Quillmosa/getGroupJigsaws";
    static constexpr const char* kRemoteConfig = "/remote-config";
};
