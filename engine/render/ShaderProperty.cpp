/*
 * Numbers names from 0 in order of first use; the map leads from name to id and the deque, indexed
 * by id, back.
 */
#include "engine/render/ShaderProperty.h"

#include <deque>
#include <unordered_map>

namespace engine {

namespace {

struct Table {
    std::unordered_map<std::string, int> ids;
    std::deque<std::string> names; // stable references
};

Table& table() {
    static Table instance;
    return instance;
}

} // namespace

int ShaderProperty::Id(std::string_view name) {
    auto& t = table();
    const std::string key(name);
    if (const auto found = t.ids.find(key); found != t.ids.end())
        return found->second;
    const int id = static_cast<int>(t.names.size());
    t.names.push_back(key);
    t.ids.emplace(key, id);
    return id;
}

const std::string& ShaderProperty::Name(int id) {
    // An id that was not handed out, -1 included, throws std::out_of_range.
    return table().names.at(static_cast<std::size_t>(id));
}

} // namespace engine
