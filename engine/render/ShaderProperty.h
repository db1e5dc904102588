#pragma once
// Material and shader property names ("_MainTex", "_Color", "_Invert1") interned as
// small integers, so drawing compares ids instead of strings.

#include <string>
#include <string_view>

namespace engine {

class ShaderProperty {
public:
    static int Id(std::string_view name);
    static const std::string& Name(int id);
};

} // namespace engine
