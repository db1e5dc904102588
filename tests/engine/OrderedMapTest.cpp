#include "engine/core/OrderedMap.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Map = engine::OrderedMap<std::string, int>;

std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key + "=" + std::to_string(value));
    return keys;
}

TEST(OrderedMap, IteratesInFirstInsertionOrder) {
    Map map;
    map.try_emplace("zeta", 1);
    map.try_emplace("alpha", 2);
    EXPECT_FALSE(map.try_emplace("zeta", 9).second); // a present key is neither replaced nor moved
    map["mid"] = 3;
    map["alpha"] += 10;
    map.insert_or_assign("zeta", 4); // replaced in place
    map.insert_or_assign("omega", 5);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta=4", "alpha=12", "mid=3", "omega=5"}));
    EXPECT_EQ(map.size(), 4u);
    ASSERT_NE(map.find("mid"), nullptr);
    EXPECT_EQ(*map.find("mid"), 3);
    EXPECT_EQ(map.find("none"), nullptr);
    EXPECT_THROW(map.at("none"), std::out_of_range);

    EXPECT_TRUE(map.erase("alpha"));
    EXPECT_FALSE(map.erase("alpha"));
    map.try_emplace("alpha", 6); // comes back at the end
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"zeta=4", "mid=3", "omega=5", "alpha=6"}));
}

TEST(OrderedMap, KeepsOrderThroughGrowthCopyAndMove) {
    Map map;
    std::vector<std::string> expected;
    // Enough keys to rehash the table several times, in an order unlike their hashes.
    for (int i = 0; i < 2000; ++i) {
        const std::string key = std::to_string((i * 7919) % 2000);
        map.try_emplace(key, i);
        expected.push_back(key + "=" + std::to_string(i));
    }
    EXPECT_EQ(Keys(map), expected);

    Map copy;
    {
        const Map original = map; // copy, then let the source go away
        copy = original;
    }
    copy["extra"] = 1;
    EXPECT_EQ(map.size(), 2000u); // the copy is independent of its source
    expected.push_back("extra=1");
    EXPECT_EQ(Keys(copy), expected);

    const Map moved = std::move(copy);
    EXPECT_EQ(Keys(moved), expected);
}

} // namespace
