/*
 * Checks the tables that translate enum values to names and back. Small tables over a local enum
 * pin down the lookup rules, including aliases and fallbacks; one shared template then puts each
 * listed game table through the same round trip. The last test compares a few wrapper functions
 * with fixed texts, which a round trip alone could not do, since it accepts any consistent
 * spelling.
 */
#include "Frame/GP_TYPE.h"
#include "UI/DIALOG_LAYER_TYPE.h"
#include "UI/DIALOG_TYPE.h"
#include "engine/core/NameTable.h"
#include "sdk/ads/AdClient.h"
#include "sdk/remote_config/RemoteConfigClient.h"
#include "tools/catalogue-server/CatalogueServerOptions.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <type_traits>

namespace {

// Values 0, 1 and 2; the second table below leaves out Dim to exercise the fallback.
enum class Shade { Light, Dark, Dim };
constexpr auto kShadeNames = engine::NameTable<Shade>::Of(
    {{Shade::Light, "light"}, {Shade::Dark, "dark"}, {Shade::Dim, "dim"}}, "light");
// A second name for a value: it reads, but the first one is written.
constexpr auto kAliasedNames = engine::NameTable<Shade>::Of(
    {{Shade::Light, "light"}, {Shade::Dark, "dark"}, {Shade::Dark, "black"}}, "?");

static_assert(kShadeNames.Name(Shade::Dim) == "dim" && kShadeNames.Find("dark") == Shade::Dark,
              "a table can be read at compile time");

// Find matches the whole name with exact case. The fallback text is only written: "?" is not an
// entry, so it does not read back.
TEST(NameTable, ReadsBothWaysKeepsTheFirstOfTwoNamesAndNamesWhatItLacks) {
    EXPECT_EQ(kAliasedNames.Find("black"), Shade::Dark);
    EXPECT_EQ(kAliasedNames.Find("dark"), Shade::Dark);
    EXPECT_EQ(kAliasedNames.Name(Shade::Dark), "dark");
    EXPECT_EQ(kAliasedNames.Name(Shade::Dim), "?");
    // No entry has the value 7, so the table's fallback is returned, which here equals a real
    // name.
    EXPECT_EQ(kShadeNames.Name(static_cast<Shade>(7)), "light");
    for (const char* unknown : {"", "Dark", "dark ", "darker", "?"})
        EXPECT_FALSE(kAliasedNames.Find(unknown)) << '"' << unknown << '"';
}

// Every name reads back as its value and every value's name reads back as the value; no
// two values share a name; a name that is not in the table is not read as a value; and
// no value between the first and the last is left without a name of its own.
template <class Table> void ExpectAWholeRoundTrip(const Table& table) {
    using Value = std::remove_cvref_t<decltype(table.entries()[0].first)>;
    std::set<std::string_view> names;
    // Starting at 0 means that the value 0 must always have an entry.
    long long highest = 0;
    for (const auto& [value, name] : table.entries()) {
        EXPECT_TRUE(names.insert(name).second) << "two entries named " << name;
        EXPECT_EQ(table.Find(name), value) << name;
        EXPECT_EQ(table.Find(table.Name(value)), value) << name;
        highest = std::max(highest, static_cast<long long>(value));
    }
    // Finds gaps below the highest listed value only. An enumerator added after it but forgotten
    // in the table goes unnoticed here.
    for (long long number = 0; number <= highest; ++number)
        EXPECT_TRUE(std::any_of(table.entries().begin(), table.entries().end(),
                                [&](const auto& entry) { return entry.first == static_cast<Value>(number); }))
            << "value " << number << " has no name";
    // Variants of a real name, one character longer, make sure that a matching beginning is not
    // enough.
    const std::string first(table.Name(table.entries()[0].first));
    for (const std::string& unknown : {std::string(), std::string("no-such-name"), first + "x", first + " "})
        EXPECT_FALSE(table.Find(unknown)) << '"' << unknown << '"';
}

TEST(NameTable, EveryTableOfTheGameReadsBackWhatItWrites) {
    struct Case {
        const char* name;
        // Each table may have its own type, so a lambda without captures wraps the template call
        // and fits this plain function pointer. A new table needs a row below to be checked.
        void (*check)();
    };
    const Case cases[] = {
        {"GP_TYPE", [] { ExpectAWholeRoundTrip(kGpTypeNames); }},
        {"DIALOG_TYPE", [] { ExpectAWholeRoundTrip(kDialogTypeNames); }},
        {"DIALOG_LAYER_TYPE", [] { ExpectAWholeRoundTrip(kDialogLayerNames); }},
        {"DependencyStatus", [] { ExpectAWholeRoundTrip(sdk::kDependencyStatusNames); }},
        {"FetchOutcome", [] { ExpectAWholeRoundTrip(sdk::kFetchOutcomeNames); }},
        {"AdFormat", [] { ExpectAWholeRoundTrip(sdk::ads::kAdFormatNames); }},
        {"CorruptMode", [] { ExpectAWholeRoundTrip(tools::kCorruptModeNames); }},
    };
    for (const auto& [name, check] : cases) {
        SCOPED_TRACE(name);
        check();
    }
}

// The written text need not match the enumerator: NONE is written as "FIXED".
TEST(NameTable, TheWrappersWriteTheTablesNames) {
    EXPECT_EQ(ToString(GP_TYPE::CHECK_RESOURCES), "CHECK_RESOURCES");
    EXPECT_EQ(ToString(DIALOG_TYPE::NOT_NETWORK), "NOT_NETWORK");
    EXPECT_EQ(ToString(DIALOG_LAYER_TYPE::NONE), "FIXED");
    EXPECT_STREQ(sdk::ToString(sdk::DependencyStatus::UpdateRequired), "UnavailableUpdaterequired");
    // No enumerator is meant by 9; the wrapper must still return a text.
    EXPECT_STREQ(sdk::ToString(static_cast<sdk::DependencyStatus>(9)), "UnavailableOther");
    EXPECT_EQ(sdk::ads::ToString(sdk::ads::AdFormat::Interstitial), "interstitial");
    EXPECT_EQ(tools::ParseCorruptMode("truncate"), tools::CorruptMode::Truncate);
    EXPECT_FALSE(tools::ParseCorruptMode("Truncate"));
}

} // namespace
