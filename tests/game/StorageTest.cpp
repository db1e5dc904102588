/*
 * Exercises the saved settings and the single-player records from both sides: through the getters
 * and setters of Local and PlayerSingle, and through the raw text that Preferences holds under
 * literal keys. Because the keys are spelled out here, changing one in the game fails these tests
 * instead of quietly losing saved games. Several tests close and reopen the store in dir_, so that
 * the final reads come from the database file and not from memory. Others open a second SQLite
 * connection to prefs.db to change data or plant failing writes beneath the running store. Small
 * helpers build pieces, list saved ids and turn records into comparable text.
 */
#include "Storage/Local.h"
#include "Storage/PlayerSingle.h"
#include "engine/core/DateText.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

#include "StoreFixture.h"
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sqlite3.h>
#include <sstream>
#include <unistd.h>

using engine::Preferences;

namespace {

class StorageTest : public StoreFixture {
protected:
    // The removal marker travels in x, so a removal is built with the same call: Piece(1,
    // PlayerSingle::RemovedX).
    static JigsawProgress Piece(int id, float x, float y = 0.f, float z = -1.f) { return {id, {x, y, z}}; }
    // Goes through the game's own reader and keeps the record's order, so a comparison of ids also
    // checks where a re-saved piece ended up.
    static std::vector<int> SavedIds(const std::string& picture) {
        std::vector<int> ids;
        for (const JigsawProgress& piece : PlayerSingle::GetPlayedProgress(picture).progress)
            ids.push_back(piece.id);
        return ids;
    }
    // ordered_json keeps fields in the order they were added, where plain json would sort them by
    // name, so comparing this text checks field order too.
    static std::string Serialized(const JigsawProgresses& list) {
        return nlohmann::ordered_json(list).dump();
    }
    // The stored JSON text with its insignificant whitespace dropped; fields stay in
    // their stored order.
    static std::string StoredRecord(const std::string& key) {
        // parse throws on text that is not JSON, so a broken record fails the test here instead of
        // comparing as some other value.
        return nlohmann::ordered_json::parse(Preferences::GetString(key)).dump();
    }
};

// Sends the log to a file for the life of the object.
class LogCapture {
public:
    // The process id in the name keeps test processes running side by side from sharing a file.
    // Two captures alive in one process would share it, so keep one at a time.
    LogCapture()
        : file_(std::filesystem::temp_directory_path() / ("jigsaw-storage-log-" + std::to_string(getpid()))) {
        engine::Log::Init(file_.string());
    }
    // The log is turned away from the file before the file is deleted, so a later test starts with
    // no leftover lines.
    ~LogCapture() {
        engine::Log::Init();
        std::filesystem::remove(file_);
    }
    // Flushes first, since lines still waiting in the log would be missing from the file. Each
    // call reads the file from its beginning.
    std::string Text() const {
        engine::Log::Flush();
        std::ifstream in(file_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path file_;
};

// The getters run before the HasKey checks at the end, so a getter that stored its own default
// would be caught.
TEST_F(StorageTest, FreshInstallReadsTheDefaults) {
    EXPECT_TRUE(Local::first_enter());
    EXPECT_EQ(Local::hint_count(), 0);
    EXPECT_TRUE(Local::split_screen());
    EXPECT_FALSE(Local::audio());
    EXPECT_EQ(Local::total_days(), 0);
    EXPECT_EQ(Local::start_times_day(), engine::DateText::FormatShortDate(engine::DateText::Today()));
    EXPECT_FALSE(Local::date_time().has_value());
    EXPECT_TRUE(PlayerSingle::GetHistoryData().history.empty());
    EXPECT_FALSE(PlayerSingle::GetPlayed("p1").has_value());
    EXPECT_TRUE(PlayerSingle::GetPlayedProgress("p1").progress.empty());
    // Reading a default writes nothing.
    EXPECT_FALSE(Preferences::HasKey("start_times_day"));
    EXPECT_FALSE(Preferences::HasKey("first_enter"));
}

TEST_F(StorageTest, BooleansAreStoredAsOneOrZeroAndAnyNonZeroReadsTrue) {
    // One name in Local both reads and writes a flag, so each use is wrapped in a lambda that
    // picks the right call.
    struct Flag {
        const char* key;
        std::function<bool()> get;
        std::function<void(bool)> set;
    };
    const Flag flags[] = {
        {"first_enter", [] { return Local::first_enter(); }, [](bool v) { Local::first_enter(v); }},
        {"split_screen", [] { return Local::split_screen(); }, [](bool v) { Local::split_screen(v); }},
        {"audio", [] { return Local::audio(); }, [](bool v) { Local::audio(v); }},
    };
    for (const Flag& flag : flags) {
        SCOPED_TRACE(flag.key);
        flag.set(true);
        // The fallback -1 tells a missing key apart from a stored 0 or 1.
        EXPECT_EQ(Preferences::GetInt(flag.key, -1), 1);
        flag.set(false);
        EXPECT_EQ(Preferences::GetInt(flag.key, -1), 0);
        EXPECT_FALSE(flag.get());
        // The setter writes only 0 and 1; 2 and -1 check that the getter compares with zero and
        // not with one.
        for (const int stored : {1, 2, -1}) {
            Preferences::SetInt(flag.key, stored);
            EXPECT_TRUE(flag.get()) << stored;
        }
    }
}

TEST_F(StorageTest, SettingsAreStoredWithTheirTypes) {
    Local::hint_count(3);
    Local::total_days(7);
    Local::start_times_day("12/1/2026");
    EXPECT_EQ(Preferences::GetInt("hint_count", -1), 3);
    EXPECT_EQ(Preferences::GetInt("total_days", -1), 7);
    EXPECT_EQ(Preferences::GetString("start_times_day"), "12/1/2026");
    EXPECT_EQ(Local::hint_count(), 3);
    EXPECT_EQ(Local::total_days(), 7);
    EXPECT_EQ(Local::start_times_day(), "12/1/2026");

    // Fractions of a second are dropped before saving, and the moments are then compared as
    // formatted text, which is also the form the store holds.
    const auto moment = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    Local::date_time(moment);
    EXPECT_EQ(Preferences::GetString("date_time"), engine::DateText::FormatLongTime(moment));
    const auto read = Local::date_time();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(engine::DateText::FormatLongTime(*read), engine::DateText::FormatLongTime(moment));
    EXPECT_EQ(engine::DateText::FormatShortDate(*read),
              engine::DateText::FormatShortDate(engine::DateText::Today()));

    // Text that is no time must read as no value, the same answer a fresh install gives, and not
    // as some arbitrary moment.
    Preferences::SetString("date_time", "not a time");
    EXPECT_FALSE(Local::date_time().has_value());
}

TEST_F(StorageTest, SavingAPieceReplacesItsEntryAndTheRemovalMarkerOnlyRemoves) {
    const std::string key = "palyer_progress_pic";
    PlayerSingle::SetPlayedProgress("pic", Piece(1, 10.f));
    PlayerSingle::SetPlayedProgress("pic", Piece(2, 20.f));
    PlayerSingle::SetPlayedProgress("pic", Piece(3, 30.f));
    // Saving a piece again drops its old entry and appends the new one, so 1, 2, 3 becomes 1, 3, 2
    // and back() is the piece just saved.
    PlayerSingle::SetPlayedProgress("pic", Piece(2, 25.5f, -7.f, -5.f));
    EXPECT_EQ(SavedIds("pic"), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(PlayerSingle::GetPlayedProgress("pic").progress.back().pos, (engine::Vec3{25.5f, -7.f, -5.f}));

    // RemovedX in x alone makes this a removal; the y of 5 is not stored.
    PlayerSingle::SetPlayedProgress("pic", Piece(1, PlayerSingle::RemovedX, 5.f));
    // Piece 9 was never saved, so its removal must neither add an entry nor disturb the others.
    PlayerSingle::SetPlayedProgress("pic", Piece(9, PlayerSingle::RemovedX));
    EXPECT_EQ(SavedIds("pic"), (std::vector<int>{3, 2}));

    // The store holds the record as JSON text, fields in order.
    const JigsawProgresses expected{{Piece(3, 30.f), Piece(2, 25.5f, -7.f, -5.f)}};
    EXPECT_EQ(StoredRecord(key), Serialized(expected));
    // The check above uses the same serializer that defines the format, so both sides could change
    // together. This literal pins the stored form itself.
    EXPECT_EQ(
        StoredRecord(key),
        R"({"progress":[{"id":3,"pos":{"x":30.0,"y":0.0,"z":-1.0}},{"id":2,"pos":{"x":25.5,"y":-7.0,"z":-5.0}}]})");
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(dir_));
    EXPECT_EQ(SavedIds("pic"), (std::vector<int>{3, 2}));
}

// Saves of random pieces, the removal marker included, checked against a plain list:
// the first steps use three ids only, so that the first, last and only entry are
// removed often; then forty ids fill the record past its reserve many times over (a
// broken record stays broken, so checking every few steps finds it).
TEST_F(StorageTest, ManySavesKeepTheStoredRecordEqualToTheLatestPositions) {
    const std::string key = "palyer_progress_pic";
    // The fixed seed makes a failure repeat. The draws use the remainder of the raw generator
    // output, which the C++ standard defines, and not a distribution, whose results differ between
    // libraries.
    std::mt19937 random(20261222);
    std::vector<JigsawProgress> expected;
    for (int step = 0; step < 1500; ++step) {
        const bool few = step < 300;
        // Ids run from 0 to 2 for the first 300 steps and from 0 to 39 after that.
        const int id = static_cast<int>(random() % (few ? 3 : 40));
        const bool removal = random() % 4 == 0;
        // The y of -step is new at each step, so a stale entry shows up, and multiples of 0.37
        // give numbers whose text differs in length.
        const JigsawProgress piece =
            Piece(id, removal ? PlayerSingle::RemovedX : static_cast<float>(step) * 0.37f,
                  -static_cast<float>(step));
        // The plain list follows the rule under test: a save erases the piece's entry and appends
        // the new one, while a removal only erases.
        std::erase_if(expected, [id](const JigsawProgress& p) { return p.id == id; });
        if (!removal)
            expected.push_back(piece);
        PlayerSingle::SetPlayedProgress("pic", piece);
        // True at steps 350 and 1050, so saving has to continue twice from a record loaded afresh
        // from the file.
        if (step % 700 == 350) {
            Preferences::Close();
            ASSERT_TRUE(Preferences::Open(dir_));
        }
        if (few || step % 7 == 0) {
            ASSERT_EQ(StoredRecord(key), Serialized({expected})) << "step " << step;
        }
    }
    // The last step, 1499, is not a multiple of 7, so the loop has not compared the final state
    // yet.
    EXPECT_EQ(StoredRecord(key), Serialized({expected}));
    EXPECT_EQ(Serialized(PlayerSingle::GetPlayedProgress("pic")), Serialized({expected}));
}

// A save's few bytes are committed after it returns; when that commit fails (here the
// stored text was cut short under the store), the next save writes the whole record,
// so nothing the game holds is lost.
TEST_F(StorageTest, ASaveWhoseCommitFailsIsWrittenWholeByTheNextSave) {
    const std::string key = "palyer_progress_pic";
    PlayerSingle::SetPlayedProgress("pic", Piece(1, 1.f));
    PlayerSingle::SetPlayedProgress("pic", Piece(2, 2.f));
    // Both saves must have reached the file before the second connection edits it; a write still
    // pending could otherwise land on top of the edit.
    Preferences::WaitForPendingWrites();
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((dir_ / "prefs.db").c_str(), &raw), SQLITE_OK);
        // Closes the second connection at the end of this block, before the next save runs.
        const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, sqlite3_close);
        // Replaces the two saved pieces with an empty list, so the stored text is shorter than the
        // one the store last wrote and the next small write no longer fits it.
        const std::string sql = "UPDATE prefs SET value = '" + Serialized({}) + "' WHERE key = '" + key + "'";
        ASSERT_EQ(sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    PlayerSingle::SetPlayedProgress("pic", Piece(3, 3.f));
    Preferences::WaitForPendingWrites();
    // Piece 3 exists only in memory at this point; the file still holds the empty list planted
    // above.
    EXPECT_EQ(StoredRecord(key), Serialized({})) << "the failed commit changed nothing";
    PlayerSingle::SetPlayedProgress("pic", Piece(4, 4.f));
    // Closing and reopening makes the ids come from the file, which proves that pieces 1 to 3 were
    // written along with piece 4.
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(dir_));
    EXPECT_EQ(SavedIds("pic"), (std::vector<int>{1, 2, 3, 4}));
}

// A group saved in one commit leaves exactly what saving its pieces one by one leaves,
// also when a batch runs past the record's reserve and repeats a piece.
TEST_F(StorageTest, SavingAGroupAtOnceEqualsSavingItsPiecesInTurn) {
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        std::vector<JigsawProgress> batch;
        // The first 20 rounds use batches of 1 to 5 pieces, the other 20 batches of 1 to 300.
        const int size = 1 + static_cast<int>(random() % (round < 20 ? 5 : 300));
        for (int i = 0; i < size; ++i) {
            // With 400 possible ids, a batch of a few hundred almost surely repeats some, so the
            // last entry for an id has to win inside a batch as well.
            const int id = static_cast<int>(random() % 400);
            const bool removal = random() % 5 == 0;
            batch.push_back(
                Piece(id, removal ? PlayerSingle::RemovedX : static_cast<float>(round + i), 1.5f));
        }
        // Neither record is cleared between rounds, so later batches also replace and remove
        // pieces saved by earlier ones.
        PlayerSingle::SetPlayedProgress("group", batch);
        for (const auto& piece : batch)
            PlayerSingle::SetPlayedProgress("single", piece);
        ASSERT_EQ(StoredRecord("palyer_progress_group"), StoredRecord("palyer_progress_single"))
            << "round " << round;
    }
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(dir_));
    EXPECT_EQ(Serialized(PlayerSingle::GetPlayedProgress("group")),
              Serialized(PlayerSingle::GetPlayedProgress("single")));
}

// Saving builds on what the store holds now, whoever changed it since the last save.
TEST_F(StorageTest, SavingAfterAnOutsideChangeStartsFromTheStoredRecord) {
    const std::string key = "palyer_progress_pic";
    struct Case {
        const char* name;
        std::function<void()> change;
        // The ids after piece 1 is saved, the change is made and piece 2 is saved. After the raw
        // write this is 7, 2: piece 1 must not come back from memory.
        std::vector<int> expected;
    };
    const Played played{4, "pic", 24, 2, 0.f, false, 0};
    const Case cases[] = {
        {"raw write", [&] { Preferences::SetString(key, Serialized({{Piece(7, 1.f)}})); }, {7, 2}},
        {"key deleted", [&] { Preferences::DeleteKey(key); }, {2}},
        {"all deleted", [] { Preferences::DeleteAll(); }, {2}},
        {"picture restarted",
         [&] {
             // Removing works only on a listed picture, which is why each case first adds "pic" to
             // the history.
             PlayerSingle::RemoveHistoryData("pic");
             PlayerSingle::AddHistoryData(played);
         },
         {2}},
        {"store reopened", [&] { Preferences::Close(), Preferences::Open(dir_); }, {1, 2}},
        {"other picture saved", [] { PlayerSingle::SetPlayedProgress("other", Piece(1, 1.f)); }, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty store, so its result does not depend on the cases before
        // it.
        Preferences::DeleteAll();
        PlayerSingle::AddHistoryData(played);
        PlayerSingle::SetPlayedProgress("pic", Piece(1, 1.f));
        c.change();
        PlayerSingle::SetPlayedProgress("pic", Piece(2, 2.f));
        EXPECT_EQ(SavedIds("pic"), c.expected);
        // Compares the raw text with what the reader returns, so a cached copy that differs from
        // the store is noticed even when the ids match.
        EXPECT_EQ(StoredRecord(key), Serialized(PlayerSingle::GetPlayedProgress("pic")));
    }
}

TEST_F(StorageTest, HistoryAddsAndRemovesByTheRules) {
    const Played first{1, "a", 24, 0, 0.f, false, 0};
    const Played second{1, "b", 35, 3, 0.f, false, 0};
    EXPECT_EQ(PlayerSingle::AddHistoryData(first), "a");
    PlayerSingle::SetPlayedProgress("a", Piece(5, 1.f));
    PlayerSingle::AddHistoryData(second);
    PlayerSingle::AddHistoryData(first); // listed once: moved to the end
    EXPECT_EQ(PlayerSingle::GetHistoryData().history, (std::vector<std::string>{"b", "a"}));
    // Adding a listed picture again also clears its pieces: piece 5 is gone, and an empty list is
    // stored in place of the old one.
    EXPECT_EQ(Preferences::GetString("palyer_progress_a"), R"({"progress":[]})");
    EXPECT_EQ(PlayerSingle::GetPlayed("b")->type, 3);

    // An id that is not in the history changes nothing, even with its record stored.
    PlayerSingle::SetPlayed("stray", first);
    // "stray" has a record but no place in the history, so the removal leaves both its record and
    // the two listed pictures alone.
    PlayerSingle::RemoveHistoryData("stray");
    EXPECT_TRUE(PlayerSingle::GetPlayed("stray").has_value());
    EXPECT_EQ(PlayerSingle::GetHistoryData().history.size(), 2u);

    PlayerSingle::RemoveHistoryData("a");
    EXPECT_EQ(PlayerSingle::GetHistoryData().history, (std::vector<std::string>{"b"}));
    // Removal deletes both keys of the picture, while the records of "b" stay.
    EXPECT_FALSE(Preferences::HasKey("palyer_played_a"));
    EXPECT_FALSE(Preferences::HasKey("palyer_progress_a"));
    EXPECT_TRUE(PlayerSingle::GetPlayed("b").has_value());
}

TEST_F(StorageTest, RestartingWithAnotherModeMovesThePictureToTheEndAndClearsItsPieces) {
    PlayerSingle::AddHistoryData({1, "a", 24, 0, 0.f, false, 0});
    PlayerSingle::AddHistoryData({1, "b", 24, 0, 0.f, false, 0});
    PlayerSingle::SetPlayedProgress("a", Piece(5, 1.f));
    PlayerSingle::RemoveHistoryData("a");
    PlayerSingle::AddHistoryData({1, "a", 70, 2, 0.f, false, 0});
    // "a" was added first, but removing and adding it again puts it behind "b".
    EXPECT_EQ(PlayerSingle::GetHistoryData().history, (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(SavedIds("a").empty());
    EXPECT_EQ(PlayerSingle::GetPlayed("a")->number, 70);
}

// The store refuses, from here on, every change of `key` (a trigger on its own
// connection to the database), as if the process died just before that write.
void RefuseChangesOf(const std::filesystem::path& dir, const std::string& key) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &raw), SQLITE_OK);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, sqlite3_close);
    // A deleted row has no NEW values, so the delete trigger has to compare OLD.key.
    for (const char* when : {"BEFORE INSERT ON prefs WHEN NEW.key", "BEFORE UPDATE ON prefs WHEN NEW.key",
                             "BEFORE DELETE ON prefs WHEN OLD.key"}) {
        // Being static, the counter runs on across calls, so the trigger names never repeat, even
        // when one database gets several sets.
        static int n = 0;
        // RAISE(ABORT) undoes only the failing statement. Earlier writes of the same transaction
        // stay until the store rolls them back, and that is what the callers test.
        const std::string sql = "CREATE TRIGGER refuse" + std::to_string(++n) + " " + when + " = '" + key +
                                "' BEGIN SELECT RAISE(ABORT, 'refused'); END";
        ASSERT_EQ(sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
}

// Every id of the history has its record and every record is listed in the history.
void ExpectHistoryMatchesRecords(const std::filesystem::path& dir) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &raw), SQLITE_OK);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, sqlite3_close);
    std::set<std::string> records;
    sqlite3_exec(
        db.get(),
        "SELECT substr(key, 15) FROM prefs WHERE key LIKE 'palyer\\_played\\_%' ESCAPE '\\' AND key NOT LIKE "
        "'%.bad'",
        [](void* out, int, char** values, char**) {
            // Runs once per row with the id in values[0]; any result other than 0 would stop the
            // query early.
            static_cast<std::set<std::string>*>(out)->insert(values[0]);
            return 0;
        },
        &records, nullptr);
    const auto history = PlayerSingle::GetHistoryData().history;
    // Compared as sets, so order and repeats do not count here; the caller compares the exact list
    // itself.
    EXPECT_EQ(std::set<std::string>(history.begin(), history.end()), records);
}

// Adding and removing a picture change the history and the picture's records in one
// commit: a store that fails half-way keeps them matching.
TEST_F(StorageTest, HistoryChangesAreAllOrNothing) {
    struct Case {
        const char* name;
        // The key whose write fails. Varying it makes the same commit fail at different writes.
        const char* refusedKey;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"add, history refused", "palyer_history",
         [] {
             PlayerSingle::AddHistoryData({1, "b", 24, 0, 0.f, false, 0});
         }},
        {"add, progress refused", "palyer_progress_b",
         [] {
             PlayerSingle::AddHistoryData({1, "b", 24, 0, 0.f, false, 0});
         }},
        {"remove, history refused", "palyer_history", [] { PlayerSingle::RemoveHistoryData("a"); }},
        {"remove, progress refused", "palyer_progress_a", [] { PlayerSingle::RemoveHistoryData("a"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is closed before its directory is deleted. Starting from a new database also
        // gets rid of the triggers of the previous case.
        Preferences::Close();
        std::filesystem::remove_all(dir_);
        ASSERT_TRUE(Preferences::Open(dir_));
        // Picture "a" has to be stored before the triggers exist, or they would refuse this setup
        // as well.
        PlayerSingle::AddHistoryData({1, "a", 24, 0, 0.f, false, 0});
        RefuseChangesOf(dir_, c.refusedKey);
        // Takes the log lines while the refused writes run. It needs a name: an unnamed object
        // would be destroyed at once and end the capture.
        const LogCapture log;
        c.change();
        ExpectHistoryMatchesRecords(dir_);
        // The same list fits all four cases: a failed add leaves "b" out, and a failed removal
        // keeps "a" in.
        EXPECT_EQ(PlayerSingle::GetHistoryData().history, (std::vector<std::string>{"a"}))
            << "nothing changed";
        EXPECT_TRUE(PlayerSingle::GetPlayed("a").has_value());
    }
}

TEST_F(StorageTest, PictureIdsAreAppendedToTheKeysUnchanged) {
    // Characters with a meaning in SQL, in LIKE patterns or in JSON, along with spaces, non-ASCII
    // text and capitals: all must come back exactly as given.
    const std::string ids[] = {"a b",  "it's'); DROP TABLE prefs; --", "%_*", "名前/ü", "", "x\"y\\z",
                               "UPPER"};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        PlayerSingle::AddHistoryData({2, id, 24, 0, 0.f, false, 0});
        PlayerSingle::SetPlayedProgress(id, Piece(3, 1.f));
        EXPECT_TRUE(Preferences::HasKey("palyer_played_" + id));
        EXPECT_EQ(StoredRecord("palyer_progress_" + id), Serialized({{Piece(3, 1.f)}}));
        EXPECT_EQ(PlayerSingle::GetPlayed(id)->imageId, id);
    }
    // Keys are case-sensitive, so saving "UPPER" must not create or match a lower-case key.
    EXPECT_FALSE(Preferences::HasKey("palyer_played_upper"));
    EXPECT_EQ(PlayerSingle::GetHistoryData().history,
              std::vector<std::string>(std::begin(ids), std::end(ids)));
}

TEST_F(StorageTest, UnreadableRecordsReadAsAbsentAndAreLogged) {
    struct Case {
        const char* key;
        const char* text;
    };
    // Some texts are no JSON at all; others are valid JSON of the wrong shape or type. Among the
    // numbers, 3000000000 is too large for a 32-bit int, 24.5 is not whole and 1e39 is beyond the
    // largest float, about 3.4e38.
    const Case cases[] = {
        {"palyer_history", "{not json"},
        {"palyer_history", R"({"history":"a"})"},
        {"palyer_history", "[]"},
        {"palyer_played_p", R"({"groupId":"seven"})"},
        {"palyer_played_p", R"({"imageId":"p","suit":1})"},
        {"palyer_played_p", ""},
        {"palyer_played_p", R"({"number":3000000000})"},
        {"palyer_played_p", R"({"number":24.5})"},
        {"palyer_played_p", R"({"progress":1e39})"},
        {"palyer_progress_p", R"({"progress":{"id":1}})"},
        {"palyer_progress_p", "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        // Also deletes the ".bad" copy of the previous case, so each case has to produce its own.
        Preferences::DeleteAll();
        Preferences::SetString(c.key, c.text);
        // Created after the bad text is stored and before the first read, because it is the reads
        // that report the problem.
        const LogCapture log;
        EXPECT_TRUE(PlayerSingle::GetHistoryData().history.empty());
        EXPECT_FALSE(PlayerSingle::GetPlayed("p").has_value());
        EXPECT_TRUE(PlayerSingle::GetPlayedProgress("p").progress.empty());
        EXPECT_NE(log.Text().find(std::string("error: PlayerSingle: cannot read ") + c.key),
                  std::string::npos)
            << log.Text();
        EXPECT_EQ(Preferences::GetString(std::string(c.key) + ".bad", "(none)"), c.text)
            << "the unreadable text is kept aside";
    }
    // Saving over an unreadable record starts a fresh one.
    Preferences::SetString("palyer_progress_p", "{broken");
    PlayerSingle::SetPlayedProgress("p", Piece(4, 2.f));
    EXPECT_EQ(SavedIds("p"), (std::vector<int>{4}));
    Preferences::SetString("palyer_history", "{broken");
    // The broken history has to be put aside before the new one is written over it, as the ".bad"
    // check below confirms.
    PlayerSingle::AddHistoryData({1, "q", 24, 0, 0.f, false, 0});
    EXPECT_EQ(PlayerSingle::GetHistoryData().history, (std::vector<std::string>{"q"}));
    EXPECT_EQ(Preferences::GetString("palyer_history.bad"), "{broken") << "not lost to the new history";
}

// A picture whose record cannot be read starts afresh (as the board does when it finds
// no record) without being listed twice.
TEST_F(StorageTest, APictureWithAnUnreadableRecordStartsAfreshListedOnce) {
    PlayerSingle::AddHistoryData({1, "a", 24, 0, 0.f, false, 0});
    PlayerSingle::AddHistoryData({1, "b", 24, 0, 0.f, false, 0});
    Preferences::SetString("palyer_played_a", "{torn");
    const LogCapture log;
    ASSERT_FALSE(PlayerSingle::GetPlayed("a").has_value());
    // The history still lists "a" although its record is unreadable, so this must move the entry
    // to the end and not add a second one.
    PlayerSingle::AddHistoryData({1, "a", 35, 0, 0.f, false, 0});
    EXPECT_EQ(PlayerSingle::GetHistoryData().history, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(PlayerSingle::GetPlayed("a")->number, 35);
    EXPECT_EQ(Preferences::GetString("palyer_played_a.bad"), "{torn");
}

// One damaged entry costs that entry only: its piece goes back to the tray, the other
// pieces and pictures stay.
TEST_F(StorageTest, BadListEntriesAreSkippedAndTheRestOfTheRecordKept) {
    // Only 1 and 8 are whole. The others have a null coordinate, a text id, a position that is no
    // object, an id beyond 32 bits, a coordinate beyond float range, or are no object at all.
    Preferences::SetString("palyer_progress_p", R"({"progress":[
        {"id":1,"pos":{"x":10,"y":20,"z":-1}},
        {"id":2,"pos":{"x":null,"y":0,"z":0}},
        {"id":"three","pos":{"x":1,"y":1,"z":1}},
        {"id":4,"pos":5},
        {"id":5000000000,"pos":{"x":1,"y":1,"z":1}},
        {"id":6,"pos":{"x":1e39,"y":0,"z":0}},
        7,
        {"id":8,"pos":{"x":-30,"y":40.5,"z":-1}}]})");
    EXPECT_EQ(SavedIds("p"), (std::vector<int>{1, 8}));
    // Index 1 is piece 8, since skipped entries leave no gap. Its x is written as the integer -30
    // and still reads as a float.
    EXPECT_EQ(PlayerSingle::GetPlayedProgress("p").progress[1].pos, (engine::Vec3{-30.f, 40.5f, -1.f}));

    Preferences::SetString("palyer_history", R"({"history":["a",1,null,"b",{"c":1}]})");
    // Only the strings survive; the number, the null and the object are dropped.
    EXPECT_EQ(PlayerSingle::GetHistoryData().history, (std::vector<std::string>{"a", "b"}));

    // Saving goes on from what could be read.
    PlayerSingle::SetPlayedProgress("p", Piece(9, 3.f));
    EXPECT_EQ(SavedIds("p"), (std::vector<int>{1, 8, 9}));
}

// A position that is no number (a pointer at NaN reaching the board) is never stored:
// the piece loses its saved place instead of the record becoming unreadable.
TEST_F(StorageTest, NonFinitePositionsAreNeverStored) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    PlayerSingle::SetPlayedProgress("p",
                                    std::vector<JigsawProgress>{Piece(1, 5.f), Piece(2, 6.f), Piece(3, 7.f)});
    // One bad coordinate on any axis is enough. Pieces 1 and 2 lose the places saved above, piece
    // 4 never gets one, and piece 3 is untouched.
    PlayerSingle::SetPlayedProgress(
        "p", std::vector<JigsawProgress>{Piece(1, nan), Piece(2, 1.f, inf), Piece(4, 0.f, 0.f, -inf)});
    const std::string stored = Preferences::GetString("palyer_progress_p");
    // nlohmann::json writes NaN and infinity as null, so the word would show that such a number
    // had reached the record.
    EXPECT_EQ(stored.find("null"), std::string::npos) << stored;
    EXPECT_EQ(SavedIds("p"), (std::vector<int>{3}));
    // What is stored reads back whole after the cache is gone.
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(dir_));
    EXPECT_EQ(SavedIds("p"), (std::vector<int>{3}));
}

TEST_F(StorageTest, MissingFieldsTakeDefaultsAndAnyJsonNumberIsRead) {
    Preferences::SetString("palyer_played_p", R"({"imageId":"p","number":1.2e3,"progress":50})");
    const auto played = PlayerSingle::GetPlayed("p");
    ASSERT_TRUE(played.has_value());
    EXPECT_EQ(played->imageId, "p");
    // 1.2e3 is accepted for an int field because its value is whole, whereas 24.5 in the same
    // field makes a record unreadable.
    EXPECT_EQ(played->number, 1200);
    EXPECT_EQ(played->progress, 50.f);
    EXPECT_EQ(played->groupId, 0);
    EXPECT_EQ(played->type, 0);
    EXPECT_FALSE(played->suit);

    Preferences::SetString("palyer_progress_p",
                           R"({"progress":[{"id":3.0,"pos":{"x":1,"y":-2.5e1}},{"id":4}]})");
    const auto pieces = PlayerSingle::GetPlayedProgress("p").progress;
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].id, 3);
    // The missing z becomes 0 and -2.5e1 reads as -25. An entry that lacks fields is kept, unlike
    // one with a field of the wrong type.
    EXPECT_EQ(pieces[0].pos, (engine::Vec3{1.f, -25.f, 0.f}));
    EXPECT_EQ(pieces[1].pos, (engine::Vec3{}));
    EXPECT_TRUE(PlayerSingle::GetHistoryData().history.empty());
}

TEST_F(StorageTest, RecordsWriteFieldsInOrderAndFloatsReadBackExactly) {
    PlayerSingle::SetPlayed("p", {12, "p", 140, 3, 37.5f, false, 2});
    EXPECT_EQ(
        Preferences::GetString("palyer_played_p"),
        R"({"groupId":12,"imageId":"p","number":140,"type":3,"progress":37.5,"suit":false,"currentId":2})");
    // A rotation game's turns come last, only when there are any.
    PlayerSingle::SetPlayed("p", {12, "p", 4, 1, 0, false, 0, "0312"});
    EXPECT_EQ(Preferences::GetString("palyer_played_p"),
              R"({"groupId":12,"imageId":"p","number":4,"type":1,"progress":0.0,"suit":false,"currentId":0,)"
              R"("turns":"0312"})");
    EXPECT_EQ(PlayerSingle::GetPlayed("p")->turns, "0312");

    // Values that are easily lost in text: fractions with no exact binary form, a very small
    // number, 2^24, where floats stop holding every whole number, the largest finite float and
    // negative zero.
    const float values[] = {0.1f, -380.4f, 1e-7f, 16777216.f, 3.4028235e38f, -0.f, 1.f / 3.f, 123456.789f};
    for (const float value : values) {
        PlayerSingle::SetPlayed("p", {0, "p", 24, 0, value, false, 0});
        PlayerSingle::SetPlayedProgress("p", Piece(1, value, -value, value / 7.f));
        const float progress = PlayerSingle::GetPlayed("p")->progress;
        // Parses the stored text directly instead of asking PlayerSingle, so a value kept in
        // memory cannot hide a loss of digits in the text.
        const auto stored = nlohmann::json::parse(Preferences::GetString("palyer_progress_p"))
                                .get<JigsawProgresses>()
                                .progress.at(0)
                                .pos;
        // Compares the bytes because == treats 0 and -0 as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&progress, &value, sizeof value), 0) << value;
        EXPECT_EQ(stored, (engine::Vec3{value, -value, value / 7.f})) << value;
    }
    PlayerSingle::SetPlayed("p", {0, "p", 24, 0, 0.1f, false, 0});
    // Widened to double, 0.1f prints as 0.10000000149011612. The comma in the searched text makes
    // sure that no further digits follow 0.1.
    EXPECT_NE(Preferences::GetString("palyer_played_p").find("\"progress\":0.1,"), std::string::npos);
}

} // namespace
