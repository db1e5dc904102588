/*
 * Checks the catalogue's way from a server reply to the indexes held in Context. A reply is a JSON
 * object whose data text is five characters of noise plus Base64; CatalogueDecoder turns it into
 * banners or groups, and ServerProtocol::AnalyzeData then spreads the groups over five lookup
 * tables. The parameterised suites feed hand-written replies and compare short text renderings of
 * the result, so one table row states one rule. A later fixture repeats the journey over HTTP
 * against the development server, with the sample catalogue intact and damaged. The last tests
 * cover the settings behind the endpoints and the random ordering helper.
 */
#include "Catalogue/CatalogueDecoder.h"
#include "Catalogue/ServerProtocol.h"
#include "Catalogue/Utils.h"
#include "Shared/Context.h"
#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "tools/catalogue-server/CatalogueServer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A reply body as the server sends it: five characters of noise, then the Base64 of
// the payload.
std::string Envelope(std::string_view payload, std::string_view noise = "x7Qa9") {
    // The payload goes in as Base64, so even bytes that are not valid UTF-8 can travel here;
    // dump() would throw on them if they stood in the JSON text directly.
    return nlohmann::json{{"status", 1},
                          {"server_time", 1700000000},
                          {"data", std::string(noise) + engine::Base64::Encode(payload)}}
        .dump();
}

// Puts data into the reply exactly as given, with neither noise nor encoding added. That lets a
// case write a wrong type or a malformed prefix by hand: "abcdeW10=" is the noise "abcde" followed
// by the Base64 of "[]".
std::string EnvelopeWithData(const nlohmann::json& data) {
    return nlohmann::json{{"status", 1}, {"data", data}}.dump();
}

// ---- Decoding -------------------------------------------------------------------

TEST(CatalogueDecoder, ReadsEveryFieldOfBothReplies) {
    // Each field gets a value different from its default, so a field that is not read shows up.
    // The start time 1700000000123 needs 64 bits, -1 checks that the end time is signed, and the
    // unknown key must be skipped without an error.
    const std::string banners = R"([{"id": 3, "name": "落日", "banner": "http://h/b.jpg", "sort_num": 2,
        "statue": 1, "type": 2, "start_time": 1700000000123, "end_time": -1, "relation_id": "p01",
        "desc": "d", "unknown": {"ignored": true}}])";
    std::string error;
    const auto top = CatalogueDecoder::DecodeBanners(Envelope(banners), error);
    ASSERT_TRUE(top) << error;
    ASSERT_EQ(top->banner.size(), 1u);
    const JigsawBanner& b = top->banner[0];
    EXPECT_EQ(b.id, 3);
    EXPECT_EQ(b.name, "落日");
    EXPECT_EQ(b.banner, "http://h/b.jpg");
    EXPECT_EQ(b.sort_num, 2);
    EXPECT_EQ(b.statue, 1);
    EXPECT_EQ(b.type, 2);
    EXPECT_EQ(b.start_time, 1700000000123);
    EXPECT_EQ(b.end_time, -1);
    EXPECT_EQ(b.relation_id, "p01");
    EXPECT_EQ(b.desc, "d");

    // 5000000000 does not fit in 32 bits, so the group's start time must stay 64-bit all the way.
    // The member's own "suit" is a text where a list is expected; the member is still kept because
    // that key is not looked at for members.
    const std::string groups = R"([{"id": 7, "name": "Nature", "icon": "i", "sort_num": 4, "statue": 2,
        "start_time": 5000000000, "end_time": 6, "relation_group": "rg", "desc": "gd",
        "material": [{"id": 11, "uniqid": "s1", "name": "Set", "icon": "si", "image2": "s2", "image3": "s3",
          "is_suit": true, "count": 2, "sid": "sid", "is_hot": true, "is_new": true, "price": 1.5,
          "is_pay": true, "number": 42, "statue": 2, "desc": "md",
          "suit": [{"uniqid": "m1", "price": 3, "number": 1, "suit": "members have no sets"}]}]}])";
    const auto model = CatalogueDecoder::DecodeGroups(Envelope(groups), error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->group.size(), 1u);
    const JigsawGroup& g = model->group[0];
    EXPECT_EQ(g.id, 7);
    EXPECT_EQ(g.name, "Nature");
    EXPECT_EQ(g.icon, "i");
    EXPECT_EQ(g.sort_num, 4);
    EXPECT_EQ(g.statue, 2);
    EXPECT_EQ(g.start_time, 5000000000);
    EXPECT_EQ(g.end_time, 6);
    EXPECT_EQ(g.relation_group, "rg");
    EXPECT_EQ(g.desc, "gd");
    ASSERT_EQ(g.material.size(), 1u);
    const JigsawMaterial& m = g.material[0];
    EXPECT_EQ(m.id, 11);
    EXPECT_EQ(m.uniqid, "s1");
    EXPECT_EQ(m.name, "Set");
    EXPECT_EQ(m.icon, "si");
    EXPECT_EQ(m.image2, "s2");
    EXPECT_EQ(m.image3, "s3");
    EXPECT_TRUE(m.is_suit);
    EXPECT_EQ(m.count, 2);
    EXPECT_EQ(m.sid, "sid");
    EXPECT_TRUE(m.is_hot);
    EXPECT_TRUE(m.is_new);
    EXPECT_DOUBLE_EQ(m.price, 1.5);
    EXPECT_TRUE(m.is_pay);
    EXPECT_EQ(m.number, 42);
    EXPECT_EQ(m.statue, 2);
    EXPECT_EQ(m.desc, "md");
    ASSERT_EQ(m.suit.size(), 1u);
    EXPECT_EQ(m.suit[0].uniqid, "m1");
    EXPECT_DOUBLE_EQ(m.suit[0].price, 3.0); // an integer is a valid price
    EXPECT_TRUE(m.suit[0].suit.empty());    // a member's own "suit" is not read
}

// An absent key and an explicit null mean the same: 0, false, an empty text or an empty list. The
// second material of the last group also shows that a null "suit" is accepted on a picture that is
// not a set.
TEST(CatalogueDecoder, MissingOrNullFieldsTakeDefaults) {
    std::string error;
    const auto model =
        CatalogueDecoder::DecodeGroups(Envelope(R"([{}, {"id": 2, "name": null, "material": null},
                     {"material": [{"is_suit": true}, {"uniqid": "p", "suit": null}]}])"),
                                       error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->group.size(), 3u);
    EXPECT_EQ(model->group[0].id, 0);
    EXPECT_EQ(model->group[0].statue, 0);
    EXPECT_TRUE(model->group[0].material.empty());
    EXPECT_EQ(model->group[1].id, 2);
    EXPECT_EQ(model->group[1].name, "");
    ASSERT_EQ(model->group[2].material.size(), 2u);
    // A set that comes without a member list is kept as a set with no members, rather than left
    // out as a bad record.
    EXPECT_TRUE(model->group[2].material[0].suit.empty());
    EXPECT_FALSE(model->group[2].material[1].is_suit);
    EXPECT_DOUBLE_EQ(model->group[2].material[1].price, 0.0);

    const auto top = CatalogueDecoder::DecodeBanners(Envelope("[]"), error);
    ASSERT_TRUE(top) << error;
    EXPECT_TRUE(top->banner.empty());
}

// The noise here is four Chinese characters and an exclamation mark: five characters but 13 bytes
// in UTF-8. Skipping five bytes would stop inside the second character and leave bytes that are
// not Base64, so the decoder has to count characters.
TEST(CatalogueDecoder, CountsTheIgnoredPrefixInCharacters) {
    std::string error;
    const auto top = CatalogueDecoder::DecodeBanners(Envelope(R"([{"id": 1}])", "网络错误!"), error);
    ASSERT_TRUE(top) << error;
    ASSERT_EQ(top->banner.size(), 1u);
    EXPECT_EQ(top->banner[0].id, 1);
}

// Names a parameterised test after its case instead of its position in the table. GoogleTest
// requires such names to be unique within a suite and made of letters and digits, so the name of a
// new row has to follow that.
template <class Case> std::string CaseName(const testing::TestParamInfo<Case>& test) {
    return test.param.name;
}

// Selects which of the two decoders a table row is run through.
enum class Reply { Banners, Groups };

// One reply that must be refused as a whole. The body is the complete reply, envelope included,
// since many rows damage the envelope itself.
struct BadReply {
    const char* name;
    Reply reply;
    std::string body;
    const char* errorMentions; // the stage that must have failed
};

// GoogleTest finds this overload through the argument's type and uses it when it reports a
// parameter. Without it the report would be a dump of the struct's bytes.
void PrintTo(const BadReply& c, std::ostream* os) {
    *os << c.name;
}

class CatalogueDecoderRejects : public testing::TestWithParam<BadReply> {};

// The two decoders return different optional types, so has_value() reduces both to a bool before
// the conditional can join them. The message is matched by a fragment, which ties the row to the
// stage that failed while leaving the rest of the wording free.
TEST_P(CatalogueDecoderRejects, BodyWithoutValueAndSaysWhy) {
    const BadReply& c = GetParam();
    std::string error;
    const bool decoded = c.reply == Reply::Banners
                             ? CatalogueDecoder::DecodeBanners(c.body, error).has_value()
                             : CatalogueDecoder::DecodeGroups(c.body, error).has_value();
    EXPECT_FALSE(decoded);
    EXPECT_NE(error.find(c.errorMentions), std::string::npos) << "error: " << error;
}

// An array nested 100000 levels deep, correctly closed, so it is valid JSON. Used as a groups
// payload, its outer array is the group list and the single element is another array: the decoder
// has to get through the depth and then drop just group[0].
const std::string deepNesting = std::string(100000, '[') + std::string(100000, ']');

// The rows go through the stages in turn: reply, envelope fields, prefix, Base64, UTF-8, payload.
// Each is sound up to the stage it names. StatusNotInteger carries a good payload, so the status
// alone can refuse it. Absent data counts as a text that is too short. In PrefixNotStripped the
// noise has four characters, so removing five leaves "10=", which is not a whole Base64 group of
// four. Byte C3 opens a two-byte UTF-8 character that 28 cannot finish. A null payload is refused,
// unlike a null list inside a record.
INSTANTIATE_TEST_SUITE_P(
    Envelope, CatalogueDecoderRejects,
    testing::Values(
        BadReply{"BodyNotJson", Reply::Banners, "<html>502</html>", "reply is not JSON"},
        BadReply{"EmptyBody", Reply::Groups, "", "reply is not JSON"},
        BadReply{"BodyNotAnObject", Reply::Groups, "[1]", "reply is not an object"},
        BadReply{"DataNotText", Reply::Groups, EnvelopeWithData(12345), "reply.data is not a text"},
        BadReply{"StatusNotInteger", Reply::Banners, R"({"status": "1", "data": "abcdeW10="})",
                 "reply.status"},
        BadReply{"DataAbsent", Reply::Groups, R"({"status": 1})", "shorter than 5"},
        BadReply{"DataShorterThanPrefix", Reply::Banners, EnvelopeWithData("abcd"), "shorter than 5"},
        BadReply{"NothingAfterPrefix", Reply::Groups, EnvelopeWithData("abcde"), "payload is not valid JSON"},
        BadReply{"BadBase64Character", Reply::Groups, EnvelopeWithData("abcdeW10*"), "Base64"},
        BadReply{"Base64WithLineBreak", Reply::Banners, EnvelopeWithData("abcdeW1\n0="), "Base64"},
        BadReply{"Base64MissingPadding", Reply::Banners, EnvelopeWithData("abcdeW10"), "Base64"},
        BadReply{"PrefixNotStripped", Reply::Groups, EnvelopeWithData("abcdW10="), "Base64"},
        BadReply{"PayloadNotUtf8", Reply::Groups, Envelope("[{\"name\": \"\xC3\x28\"}]"), "UTF-8"},
        BadReply{"PayloadNotJson", Reply::Groups, Envelope("[{\"id\": 1}"), "payload is not valid JSON"},
        BadReply{"PayloadNull", Reply::Groups, Envelope("null"), "group is not an array"},
        BadReply{"PayloadObject", Reply::Banners, Envelope("{}"), "banner is not an array"},
        BadReply{"PayloadNumber", Reply::Banners, Envelope("7"), "banner is not an array"}),
    CaseName<BadReply>);

// A record with a bad field that the game uses is left out (with a log line naming it);
// one with a bad field that nothing reads is kept, the field at its default. The rest
// of the reply is read either way.
struct BadRecord {
    // Serves both as the test's name and as a part of its log file's name, so it must be valid in
    // both places.
    const char* name;
    Reply reply;
    // The bare JSON array; the test wraps it in a sound envelope, so the records alone are at
    // fault.
    std::string payload;
    const char* kept;        // what was read: "b=banners" or "g=groups m=materials s=set members"
    const char* logMentions; // the record left out, or nothing when none is
};

void PrintTo(const BadRecord& c, std::ostream* os) {
    *os << c.name;
}

class CatalogueDecoderRecords : public testing::TestWithParam<BadRecord> {};

// Together with the overload below, gives both kinds of result one text form that a table row can
// state as a literal.
std::string Kept(const TopBanners& top) {
    return "b=" + std::to_string(top.banner.size());
}

// Members are added up over the materials of all groups, so "g=1 m=1 s=1" says how many records
// survived on each level but not which ones; the log check covers that part.
std::string Kept(const JigsawModel& model) {
    std::size_t materials = 0, members = 0;
    for (const auto& group : model.group)
        for (const auto& material : group.material) {
            ++materials;
            members += material.suit.size();
        }
    return "g=" + std::to_string(model.group.size()) + " m=" + std::to_string(materials) +
           " s=" + std::to_string(members);
}

TEST_P(CatalogueDecoderRecords, LeavesOutOnlyRecordsWithBadUsedFields) {
    const BadRecord& c = GetParam();
    // The process in the name: test programs running side by side share the folder.
    const auto logFile = std::filesystem::temp_directory_path() /
                         ("jigsaw-catalogue-log-" + std::to_string(getpid()) + "-" + std::string(c.name));
    // The record left out is reported only in the log, as decoding itself succeeds. The log is
    // therefore sent to a file of this test's own for the length of the decoding.
    engine::Log::Init(logFile.string());
    std::string error, kept;
    if (c.reply == Reply::Banners) {
        const auto top = CatalogueDecoder::DecodeBanners(Envelope(c.payload), error);
        ASSERT_TRUE(top) << error;
        kept = Kept(*top);
    } else {
        const auto model = CatalogueDecoder::DecodeGroups(Envelope(c.payload), error);
        ASSERT_TRUE(model) << error;
        kept = Kept(*model);
    }
    // Flushed before the file is opened below, so that lines still held in a buffer are part of
    // what is read.
    engine::Log::Flush();
    engine::Log::Init();
    std::ifstream in(logFile);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named log instead of a string.
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The text is in memory by now, so the file goes before the expectations are evaluated, and a
    // mismatch leaves nothing behind in the shared folder.
    std::filesystem::remove(logFile);
    EXPECT_EQ(kept, c.kept);
    // A null logMentions is an expectation too: no record at all may be reported as left out,
    // which separates a field quietly set to its default from a dropped record.
    if (c.logMentions)
        EXPECT_NE(log.find(std::string("record left out: ") + c.logMentions), std::string::npos) << log;
    else
        EXPECT_EQ(log.find("record left out"), std::string::npos) << log;
}

// A bad record takes down only its own level: a mistyped set member costs that member, a "suit"
// that is no list costs the material, a "material" that is no list costs the group. Types are
// strict for used fields, so 2.0 is no integer and 2147483648 is one more than a 32-bit int holds.
// Positions in the log count the records as sent: in [5, {...}, null, {}] the null is group[2]
// although 5 was dropped before it. With a repeated key the last value decides, so "1" then 2 is
// kept while 3 then "4" is not.
INSTANTIATE_TEST_SUITE_P(
    Records, CatalogueDecoderRecords,
    testing::Values(
        BadRecord{"ElementNotObject", Reply::Banners, "[{}, 5]", "b=1", "banner[1] is not an object"},
        BadRecord{"BannerNameAsArray", Reply::Banners, R"([{"name": ["a"]}, {"id": 2}])", "b=1",
                  "banner[0].name is not a text"},
        BadRecord{"GroupIdAsText", Reply::Groups, R"([{"id": "1"}, {"id": 2}])", "g=1 m=0 s=0",
                  "group[0].id is not a 32-bit"},
        BadRecord{"GroupStatueAsFloat", Reply::Groups, R"([{"statue": 2.0}])", "g=0 m=0 s=0",
                  "group[0].statue"},
        BadRecord{"IdBeyond32Bits", Reply::Groups, R"([{"id": 2147483648}])", "g=0 m=0 s=0", "group[0].id"},
        BadRecord{"MaterialNotArray", Reply::Groups, R"([{"material": {}}])", "g=0 m=0 s=0",
                  "group[0].material is not an array"},
        BadRecord{"IsSuitAsNumber", Reply::Groups, R"([{"material": [{"is_suit": 1}, {}]}])", "g=1 m=1 s=0",
                  "material[0].is_suit is not a boolean"},
        BadRecord{"UniqidAsNumber", Reply::Groups, R"([{"material": [{"uniqid": 17}]}])", "g=1 m=0 s=0",
                  "material[0].uniqid is not a text"},
        BadRecord{"SuitNotArray", Reply::Groups, R"([{"material": [{"is_suit": true, "suit": "m1"}]}])",
                  "g=1 m=0 s=0", "material[0].suit is not an array"},
        BadRecord{"SuitMemberWrongType", Reply::Groups,
                  R"([{"material": [{"is_suit": true, "suit": [{"number": "5"}, {}]}]}])", "g=1 m=1 s=1",
                  "suit[0].number"},
        BadRecord{"DeeplyNestedPayload", Reply::Groups, deepNesting, "g=0 m=0 s=0",
                  "group[0] is not an object"},
        BadRecord{"RepeatedKeyTakesTheLastValue", Reply::Groups,
                  R"([{"id": "1", "id": 2}, {"id": 3, "id": "4"}])", "g=1 m=0 s=0",
                  "group[1].id is not a 32-bit"},
        BadRecord{"ScalarsAndNestedArraysAmongRecords", Reply::Groups,
                  R"([5, {"desc": [[1, {"a": [null]}], []], "material": [[2], {}]}, null, {}])",
                  "g=2 m=1 s=0", "group[2] is not an object"},
        BadRecord{"UnreadBannerFieldsMistyped", Reply::Banners,
                  R"([{"id": 1, "sort_num": "1", "statue": 1.5, "type": "t", "start_time": "s",
                       "end_time": 9223372036854775808, "desc": {}}])",
                  "b=1", nullptr},
        BadRecord{"UnreadGroupAndMaterialFieldsMistyped", Reply::Groups,
                  R"([{"statue": 2, "start_time": "x", "end_time": 1.5, "desc": 7,
                       "material": [{"uniqid": "a", "price": "0.99", "statue": 2.0, "id": "7",
                                     "image3": 1, "count": "2", "sid": 3, "desc": []}]}])",
                  "g=1 m=1 s=0", nullptr}),
    CaseName<BadRecord>);

// The unread fields of a kept record: right types are kept as they came, wrong ones
// fall back to their defaults; the used fields beside them are read.
TEST(CatalogueDecoder, UnreadFieldsAreReadLeniently) {
    std::string error;
    // Good and bad values stand side by side on purpose: the group's text-typed "desc" is a number
    // beside a valid start time, and the material mixes usable fields with a mistyped price and
    // statue.
    const auto model =
        CatalogueDecoder::DecodeGroups(Envelope(R"([{"id": 3, "statue": 2, "desc": 7, "start_time": 12,
                      "material": [{"uniqid": "a", "image2": "full/a.jpg", "number": 9, "price": "0.99",
                                    "statue": 2.5, "sid": "s1"}]}])"),
                                       error);
    ASSERT_TRUE(model) << error;
    ASSERT_EQ(model->group.size(), 1u);
    const auto& group = model->group[0];
    EXPECT_EQ(group.id, 3);
    EXPECT_EQ(group.desc, "");
    EXPECT_EQ(group.start_time, 12);
    ASSERT_EQ(group.material.size(), 1u);
    const auto& m = group.material[0];
    EXPECT_EQ(m.uniqid, "a");
    EXPECT_EQ(m.image2, "full/a.jpg");
    EXPECT_EQ(m.number, 9);
    // The text "0.99" is not converted to a number; a price of the wrong type becomes 0.
    EXPECT_EQ(m.price, 0.0);
    // 2.5 is neither rounded nor cut to 2, which matters because 2 is the value that marks a group
    // as published.
    EXPECT_EQ(m.statue, 0);
    EXPECT_EQ(m.sid, "s1");
}

// ---- Indexing -------------------------------------------------------------------

// Compact renderings of the indexes, in their iteration order: "uniqid@group_id",
// "*" for a set's own record followed by its members in parentheses.
std::string Render(const Picture& p) {
    // The group id is part of the text because the same uniqid can occur in several groups, and
    // the tests need to see which occurrence was stored.
    std::string text = p.uniqid + "@" + std::to_string(p.group_id);
    if (p.is_suit) {
        text += "*(";
        for (std::size_t i = 0; i < p.suits.size(); ++i)
            text += (i ? "," : "") + p.suits[i];
        text += ")";
    } else if (!p.suits.empty()) {
        // Makes a broken rule visible: only a set may carry members. No expected text contains
        // this marker, so a plain picture with members fails its comparison.
        text += "!suits on a plain picture";
    }
    return text;
}

// The separator stands only between items, so an empty list gives an empty text and a single item
// stands alone.
std::string Join(const std::vector<std::string>& items, const char* separator) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i ? separator : "") + items[i];
    return text;
}

std::string Render(const PictureIndex& index) {
    std::vector<std::string> items;
    // Key and record should agree on the uniqid, and then the key is not shown. If they differ the
    // text reads "key!=record", which matches no expected rendering.
    for (const auto& [key, picture] : index)
        items.push_back(key == picture.uniqid ? Render(picture) : key + "!=" + Render(picture));
    return Join(items, " ");
}

std::string Render(const GroupIndex& index) {
    std::vector<std::string> items;
    // Plain pictures come before the bar and sets after it: "1 g [p1,p2|s1]" is group 1 named g
    // with two pictures and one set. A group with neither still appears, as "[|]".
    for (const auto& [id, g] : index)
        items.push_back(std::to_string(id) + " " + g.name + " [" + Join(g.group2picture, ",") + "|" +
                        Join(g.group2suit, ",") + "]");
    return Join(items, " ");
}

std::string Render(const GroupPicturesIndex& index) {
    std::vector<std::string> items;
    for (const auto& [id, pictures] : index) {
        std::vector<std::string> rendered;
        for (const Picture& p : pictures)
            rendered.push_back(Render(p));
        // A group without pictures renders as its id, a colon and a space. That trailing space is
        // why the expected text for three empty groups has two spaces before each slash.
        items.push_back(std::to_string(id) + ": " + Join(rendered, " "));
    }
    return Join(items, " / ");
}

// One catalogue and the five renderings expected after indexing it. An empty text means that the
// index must end up empty.
struct IndexCase {
    const char* name;
    const char* groups; // the groups array as the server sends it
    // Expected renderings from here on. id2picture holds the plain pictures, id2suitgroup the
    // sets' own records, id2suit the sets' members, and group2Pictures lists all three kinds group
    // by group.
    const char* id2group;
    const char* id2picture;
    const char* id2suitgroup;
    const char* id2suit;
    const char* group2Pictures;
};

void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << c.name;
}

class AnalyzeDataEdgeCases : public testing::TestWithParam<IndexCase> {};

TEST_P(AnalyzeDataEdgeCases, BuildsTheIndexes) {
    // The groups are decoded from JSON rather than built by hand, so defaults such as a missing
    // statue reach AnalyzeData just as they would from a real reply.
    const IndexCase& c = GetParam();
    std::string error;
    const auto model = CatalogueDecoder::DecodeGroups(Envelope(c.groups), error);
    ASSERT_TRUE(model) << error;

    // Leftovers from an earlier catalogue must not survive.
    Context context;
    // Neither id 99 nor "old" occurs in any of the catalogues, so a leftover in any of the five
    // indexes would appear as an extra item in its rendering. This makes it part of the contract
    // that AnalyzeData empties its outputs first.
    context.id2group.try_emplace(99, Group{99, "stale"});
    context.id2picture.try_emplace("old", Picture{99, "old"});
    context.id2suitgroup.try_emplace("old", Picture{99, "old"});
    context.id2suit.try_emplace("old", Picture{99, "old"});
    context.group2Pictures.try_emplace(99, std::vector<Picture>{Picture{99, "old"}});

    // Three of the five outputs hold the same kind of entry, so mixing up their order here would
    // not stand out in the code; the separate renderings below are what tell them apart.
    ServerProtocol::AnalyzeData(*model, context.id2group, context.id2picture, context.id2suitgroup,
                                context.id2suit, context.group2Pictures);
    EXPECT_EQ(Render(context.id2group), c.id2group);
    EXPECT_EQ(Render(context.id2picture), c.id2picture);
    EXPECT_EQ(Render(context.id2suitgroup), c.id2suitgroup);
    EXPECT_EQ(Render(context.id2suit), c.id2suit);
    EXPECT_EQ(Render(context.group2Pictures), c.group2Pictures);
}

// The first occurrence wins in the lookup tables, while group2Pictures repeats what a group lists.
// With p1 and s1 in groups 1 and 2, the tables keep p1@1 and s1@1, yet group 2 still lists p1@2
// and s1@2 with its own members, and the new member m9 enters id2suit. A repeated group id is
// stricter: the second group 7 adds p2, s2 and m2 to the tables but nothing to the group or its
// list. Unpublished groups claim nothing, so p1 in hidden group 1 leaves p1@3 free.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, AnalyzeDataEdgeCases,
    testing::Values(
        IndexCase{"EmptyCatalogue", "[]", "", "", "", "", ""},
        IndexCase{
            "OnlyStatueTwoIsPublished",
            R"([{"id": 1, "name": "hidden", "statue": 1, "material": [{"uniqid": "p1"}, {"uniqid": "p2"}]},
                      {"id": 2, "name": "gone", "statue": 3, "material": [{"uniqid": "s", "is_suit": true,
                                                                           "suit": [{"uniqid": "m"}]}]},
                      {"id": 3, "name": "shown", "statue": 2, "material": [{"uniqid": "p1"}]},
                      {"id": 4, "name": "draft", "material": [{"uniqid": "p4"}]}])",
            "3 shown [p1|]", "p1@3", "", "", "3: p1@3"},
        IndexCase{"GroupWithoutMaterial",
                  R"([{"id": 5, "name": "empty", "statue": 2},
                      {"id": 6, "name": "null", "statue": 2, "material": null},
                      {"id": 7, "name": "none", "statue": 2, "material": []}])",
                  "5 empty [|] 6 null [|] 7 none [|]", "", "", "", "5:  / 6:  / 7: "},
        IndexCase{"SetWithoutSuit",
                  R"([{"id": 1, "name": "g", "statue": 2, "material": [{"uniqid": "s1", "is_suit": true},
                      {"uniqid": "s2", "is_suit": true, "suit": []}]}])",
                  "1 g [|s1,s2]", "", "s1@1*() s2@1*()", "", "1: s1@1*() s2@1*()"},
        IndexCase{"MembersComeBeforeTheirSet",
                  R"([{"id": 1, "name": "g", "statue": 2, "material": [{"uniqid": "p1"},
                      {"uniqid": "s1", "is_suit": true, "suit": [{"uniqid": "m1"}, {"uniqid": "m2"}]},
                      {"uniqid": "p2"}]}])",
                  "1 g [p1,p2|s1]", "p1@1 p2@1", "s1@1*(m1,m2)", "m1@1 m2@1",
                  "1: p1@1 m1@1 m2@1 s1@1*(m1,m2) p2@1"},
        IndexCase{"MembersEnterId2suitNotId2picture",
                  R"([{"id": 1, "name": "a", "statue": 2, "material": [
                        {"uniqid": "s1", "is_suit": true, "suit": [{"uniqid": "m1", "is_suit": true}, {"uniqid": "m2"}]}]},
                      {"id": 2, "name": "b", "statue": 2, "material": [{"uniqid": "m2"}]}])",
                  "1 a [|s1] 2 b [m2|]", "m2@2", "s1@1*(m1,m2)", "m1@1 m2@1",
                  "1: m1@1 m2@1 s1@1*(m1,m2) / 2: m2@2"},
        IndexCase{"FirstOccurrenceWinsAcrossGroups",
                  R"([{"id": 1, "name": "a", "statue": 2, "material": [{"uniqid": "p1"},
                        {"uniqid": "s1", "is_suit": true, "suit": [{"uniqid": "m1"}]}]},
                      {"id": 2, "name": "b", "statue": 2, "material": [{"uniqid": "p2"}, {"uniqid": "p1"},
                        {"uniqid": "s1", "is_suit": true, "suit": [{"uniqid": "m9"}, {"uniqid": "m1"}]}]}])",
                  "1 a [p1|s1] 2 b [p2,p1|s1]", "p1@1 p2@2", "s1@1*(m1)", "m1@1 m9@2",
                  "1: p1@1 m1@1 s1@1*(m1) / 2: p2@2 p1@2 m9@2 m1@2 s1@2*(m9,m1)"},
        IndexCase{"DuplicatesInsideOneGroup",
                  R"([{"id": 1, "name": "g", "statue": 2, "material": [{"uniqid": "p1"}, {"uniqid": "p1"},
                        {"uniqid": "s1", "is_suit": true, "suit": [{"uniqid": "m1"}, {"uniqid": "m1"}]},
                        {"uniqid": "s1", "is_suit": true, "suit": [{"uniqid": "m2"}]}]}])",
                  "1 g [p1|s1]", "p1@1", "s1@1*(m1)", "m1@1 m2@1",
                  "1: p1@1 p1@1 m1@1 m1@1 s1@1*(m1) m2@1 s1@1*(m2)"},
        IndexCase{"DuplicateGroupIdsKeepTheFirstGroup",
                  R"([{"id": 7, "name": "first", "statue": 2, "material": [{"uniqid": "p1"}]},
                      {"id": 8, "name": "other", "statue": 2},
                      {"id": 7, "name": "second", "statue": 2, "material": [{"uniqid": "p1"}, {"uniqid": "p2"},
                        {"uniqid": "s2", "is_suit": true, "suit": [{"uniqid": "m2"}]}]}])",
                  "7 first [p1|] 8 other [|]", "p1@7 p2@7", "s2@7*(m2)", "m2@7", "7: p1@7 / 8: "},
        IndexCase{"IndexesKeepServerOrderNotKeyOrder",
                  R"([{"id": 9, "name": "z", "statue": 2, "material": [{"uniqid": "zz"}, {"uniqid": "aa"}]},
                      {"id": 2, "name": "y", "statue": 2, "material": [{"uniqid": "mm"}]}])",
                  "9 z [zz,aa|] 2 y [mm|]", "zz@9 aa@9 mm@2", "", "", "9: zz@9 aa@9 / 2: mm@2"}),
    CaseName<IndexCase>);

// Complements the renderings above, which show just ids, names and membership: here whole records
// are compared, so a field that is not copied or lands in the wrong place is noticed.
TEST(AnalyzeData, CopiesTheRecordFields) {
    std::string error;
    const auto model = CatalogueDecoder::DecodeGroups(
        Envelope(
            R"([{"id": 4, "name": "Sea", "icon": "gi", "sort_num": 3, "statue": 2, "relation_group": "rg",
            "material": [{"id": 1, "uniqid": "p1", "name": "Boats", "icon": "pi", "image2": "full", "is_hot": true,
                          "is_new": true, "price": 2.5, "is_pay": true, "number": 17},
                         {"uniqid": "s1", "name": "Set", "is_suit": true, "number": 3,
                          "suit": [{"uniqid": "m1", "name": "Member", "image2": "mf", "number": 8}]}]}])"),
        error);
    ASSERT_TRUE(model) << error;
    Context context;
    ServerProtocol::AnalyzeData(*model, context.id2group, context.id2picture, context.id2suitgroup,
                                context.id2suit, context.group2Pictures);

    EXPECT_EQ(context.id2group.at(4), (Group{4, "Sea", "gi", 3, "rg", {"p1"}, {"s1"}}));
    // The initialisers are positional and follow the field order of Picture, so reordering or
    // inserting a field there means changing these rows. The leading 4 is the id of the group; the
    // material's own id, 1, is not carried over.
    const Picture boats{4, "p1", "Boats", "pi", "full", true, true, 2.5, true, 17, false, {}};
    // A member takes the id of the group its set is in. Fields absent from the JSON stay at their
    // defaults, hence the empty icon and the price of 0.
    const Picture member{4, "m1", "Member", "", "mf", false, false, 0.0, false, 8, false, {}};
    const Picture set{4, "s1", "Set", "", "", false, false, 0.0, false, 3, true, {"m1"}};
    EXPECT_EQ(context.id2picture.at("p1"), boats);
    EXPECT_EQ(context.id2suit.at("m1"), member);
    EXPECT_EQ(context.id2suitgroup.at("s1"), set);
    // The list order is part of the expectation: the picture first, then the set's member ahead of
    // the set itself.
    EXPECT_EQ(context.group2Pictures.at(4), (std::vector<Picture>{boats, member, set}));
}

// ---- Against the development server -------------------------------------------

// The bundled sample catalogue as the development server answers it, and damaged the
// ways the server can damage it.
class CatalogueFromServer : public testing::Test {
protected:
    // Called by each test rather than from SetUp, because the faults have to be chosen before the
    // server starts.
    void Start(tools::CatalogueFaults faults = {}) {
        tools::CatalogueServerOptions options;
        options.root = std::filesystem::path(JIGSAW_SOURCE_DIR) / "assets/catalogue";
        // Has to equal the token that Post sends, since both ends of the exchange are set up in
        // this fixture.
        options.token = "catalogue-test-token";
        options.faults = faults;
        server_ = std::make_unique<tools::CatalogueServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
    }
    void TearDown() override {
        // The client side is shut down first, so no request is still in progress when the server
        // stops. server_ is null if a test ended without calling Start.
        engine::Http::Shutdown();
        if (server_)
            server_->Stop();
    }

    // Sends the request and drives it to its end, returning the body as received, still in its
    // envelope. The check on success is an EXPECT because the ASSERT macros return without a value
    // and so cannot be used in a function that returns one.
    std::string Post(const char* path) {
        auto request = engine::Http::Post(server_->url() + path, "data", "catalogue-test-token");
        // Replies advance only while Poll is called, so the test has to pump it. The limit of 400
        // rounds turns a server that never answers into a failed expectation instead of a hang.
        for (int i = 0; i < 400 && !request->isDone(); ++i)
            engine::Http::Poll(25);
        EXPECT_TRUE(request->succeeded()) << request->error() << " " << request->status();
        return request->body();
    }

    // Reads the sample catalogue straight from disk with the JSON library, bypassing the decoder,
    // so the expected counts come from an independent source and keep up with edits to the file.
    static nlohmann::json CatalogueFile() {
        std::ifstream in(std::filesystem::path(JIGSAW_SOURCE_DIR) / "assets/catalogue/catalogue.json");
        return nlohmann::json::parse(in);
    }

    std::unique_ptr<tools::CatalogueServer> server_;
};

TEST_F(CatalogueFromServer, BundledCatalogueDecodesAndIndexes) {
    Start();
    std::string error;
    const auto top = CatalogueDecoder::DecodeBanners(Post(tools::CatalogueServer::bannersPath), error);
    ASSERT_TRUE(top) << error;
    const auto model = CatalogueDecoder::DecodeGroups(Post(tools::CatalogueServer::groupsPath), error);
    ASSERT_TRUE(model) << error;

    const nlohmann::json file = CatalogueFile();
    // ASSERT rather than EXPECT, as the loop below uses the same index on both lists. Comparing by
    // position also requires the reply to keep the order of the file.
    ASSERT_EQ(top->banner.size(), file["banners"].size());
    for (std::size_t i = 0; i < top->banner.size(); ++i)
        EXPECT_EQ(top->banner[i].relation_id, file["banners"][i]["relation_id"]);
    ASSERT_EQ(model->group.size(), file["groups"].size());

    Context context;
    ServerProtocol::AnalyzeData(*model, context.id2group, context.id2picture, context.id2suitgroup,
                                context.id2suit, context.group2Pictures);
    // Sets, not counters: the indexes keep one entry per id, so an id that the file repeats must
    // be counted once here too.
    std::set<int> published;
    std::set<std::string> plain, sets;
    for (const auto& g : file["groups"]) {
        // Each group in the file must have a "statue", and each material an "is_suit" and a
        // "uniqid", because these lookups have no fallback. Only "material" may be absent, which
        // the loop below treats as an empty list.
        if (g["statue"] != 2)
            continue;
        published.insert(g["id"].get<int>());
        for (const auto& m : g.value("material", nlohmann::json::array()))
            (m["is_suit"].get<bool>() ? sets : plain).insert(m["uniqid"].get<std::string>());
    }
    EXPECT_EQ(context.id2group.size(), published.size());
    // As many entries as published groups, because a group without pictures still gets its empty
    // list.
    EXPECT_EQ(context.group2Pictures.size(), published.size());
    EXPECT_EQ(context.id2picture.size(), plain.size());
    EXPECT_EQ(context.id2suitgroup.size(), sets.size());
    for (const auto& [uniqid, picture] : context.id2picture)
        EXPECT_TRUE(picture.icon.starts_with(server_->url())) << uniqid << " " << picture.icon;
}

// Takes the parameter through WithParamInterface because the base fixture already derives from
// testing::Test; TestWithParam would bring in that class a second time.
class CatalogueFromDamagingServer : public CatalogueFromServer,
                                    public testing::WithParamInterface<tools::CorruptMode> {};

TEST_P(CatalogueFromDamagingServer, DamagedRepliesDoNotDecode) {
    // One kind of damage applies to both requests of the test, so banners and groups are each
    // checked against it.
    Start({.corrupt = GetParam()});
    std::string error;
    EXPECT_FALSE(CatalogueDecoder::DecodeBanners(Post(tools::CatalogueServer::bannersPath), error));
    EXPECT_FALSE(error.empty());
    // Emptied so that the message of the banners cannot satisfy the check made for the groups.
    error.clear();
    EXPECT_FALSE(CatalogueDecoder::DecodeGroups(Post(tools::CatalogueServer::groupsPath), error));
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Corrupt, CatalogueFromDamagingServer,
                         testing::Values(tools::CorruptMode::Base64, tools::CorruptMode::Json,
                                         tools::CorruptMode::Truncate),
                         [](const testing::TestParamInfo<tools::CorruptMode>& mode) {
                             // Names each test after its kind of damage, as the parameter is a
                             // bare enum value with no name field for CaseName to use.
                             return std::string(tools::CorruptModeName(mode.param));
                         });

// ---- Settings and helpers -------------------------------------------------------

// Puts a setting back as it was when the test is over, for the tests that follow.
class SettingScope {
public:
    // The value is read through key_, not through the parameter, which has already been moved
    // from.
    explicit SettingScope(std::string key) : key_(std::move(key)), saved_(engine::Settings::Get(key_)) {}
    // Runs however the test leaves its scope, a failed ASSERT included, so a changed setting does
    // not leak into the next test.
    ~SettingScope() { engine::Settings::Set(key_, saved_); }

private:
    // Must stay declared before saved_: members are initialised in declaration order, and saved_
    // is looked up with key_.
    std::string key_;
    std::string saved_;
};

TEST(Utils, EndpointsAndTokenComeFromTheSettings) {
    // Both scopes come before the first Set, since they record the values that are current when
    // they are constructed.
    const SettingScope url("server_url"), token("request_token");
    // This address ends in a slash and the one set further down does not. Both must give endpoints
    // with exactly one slash between host and path.
    engine::Settings::Set("server_url", "http://127.0.0.1:9123/");
    // Contains the characters that encodings tend to alter; the token must come back unchanged.
    engine::Settings::Set("request_token", "token+/=");
    EXPECT_EQ(Utils::banner_url(),
              "http://127.0.0.1:9123/Material_library/public/V2/Quillmosa/getHomeBanners");
    EXPECT_EQ(Utils::data_url(),
              "http://127.0.0.1:9123/Material_library/public/V2/Quillmosa/getGroupJigsaws");
    EXPECT_EQ(Utils::cipherRelease(), "token+/=");
    // Changing the setting again shows that the endpoint is worked out at each call and not
    // remembered from the first one.
    engine::Settings::Set("server_url", "http://127.0.0.1:8080");
    EXPECT_EQ(Utils::data_url(),
              "http://127.0.0.1:8080/Material_library/public/V2/Quillmosa/getGroupJigsaws");
}

TEST(Utils, RandomSortListKeepsTheElements) {
    // Covers the empty list, a single element, repeated values, and 200 elements with values from
    // 0 to 16. Repeats matter because losing one of two equal elements would go unnoticed if only
    // distinct values were compared.
    const std::vector<std::vector<int>> lists = {{}, {7}, {1, 2, 2, 3, 3, 3}, [] {
                                                     std::vector<int> many(200);
                                                     for (int i = 0; i < 200; ++i)
                                                         many[i] = i % 17;
                                                     return many;
                                                 }()};
    for (const auto& list : lists) {
        // Takes its list by value, so sorting leaves the original order of the caller's list
        // alone.
        auto sorted = [](std::vector<int> v) {
            std::sort(v.begin(), v.end());
            return v;
        };
        // Compares sorted copies: the order is free, but no element may be lost, added or doubled.
        // The call without a seed is tried once per list, and the loop below repeats the check
        // with 20 fixed seeds.
        EXPECT_EQ(sorted(Utils::RandomSortList(list)), sorted(list));
        for (std::uint64_t seed = 0; seed < 20; ++seed)
            EXPECT_EQ(sorted(Utils::RandomSortList(list, seed)), sorted(list));
    }
    const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "g", "h"};
    // The same seed must give the same order, which the seeded tests here depend on to be
    // repeatable.
    EXPECT_EQ(Utils::RandomSortList(names, 42), Utils::RandomSortList(names, 42));
}

TEST(Utils, RandomSortListReachesEveryOrder) {
    // Every position of the insertion, ends included, must be possible: then all six
    // orders of three elements occur.
    std::set<std::vector<int>> seen;
    // The seeds are fixed, so the outcome does not change from run to run. If the orders are
    // evenly likely, 300 draws give each of the six about 50 occurrences, so a missing one points
    // to an order that cannot be reached rather than to bad luck.
    for (std::uint64_t seed = 0; seed < 300; ++seed)
        seen.insert(Utils::RandomSortList(std::vector<int>{1, 2, 3}, seed));
    EXPECT_EQ(seen.size(), 6u);
}

} // namespace
