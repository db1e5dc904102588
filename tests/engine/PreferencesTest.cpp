/*
 * Exercises a key-value store kept in the SQLite file prefs.db, from typed reads and writes to
 * damaged files, a full disk and a killed process. The store is reached through static calls, so
 * persistence is tested by closing it and opening the same folder again. Version gives a number
 * that grows with each change of a key, and EditStringSoon takes an edit only if the caller's
 * number is current. It commits on a writer thread, and later calls on the store wait for it.
 * Problems gather in one Trouble value, which TakeTrouble returns and clears.
 */
#include "engine/prefs/Preferences.h"

#include "StoreFixture.h"
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using engine::Preferences;

namespace {

using PreferencesTest = StoreFixture;

// A read with another type's getter gives the fallback and does not convert: the text "12" is not
// the int 12, and the float 3.0 is not the int 3.
TEST_F(PreferencesTest, ValuesKeepTheTypeTheyWereWrittenWith) {
    const std::string big(100000, 'x');
    Preferences::SetInt("int", -7);
    Preferences::SetFloat("float", 3.0f);
    Preferences::SetFloat("fraction", -0.1f);
    Preferences::SetString("text", "12");
    Preferences::SetString("big", big);
    Preferences::SetString("empty", "");

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asText;
    };
    // Fallbacks: 99, 99.5, "fallback".
    const Case cases[] = {
        {"int", -7, 99.5f, "fallback"},
        {"float", 99, 3.0f, "fallback"},
        {"fraction", 99, -0.1f, "fallback"},
        {"text", 99, 99.5f, "12"},
        {"big", 99, 99.5f, big},
        {"empty", 99, 99.5f, ""},
        {"absent", 99, 99.5f, "fallback"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Preferences::GetInt(c.key, 99), c.asInt);
        // Exact equality is meant: a float must come back bit for bit, even -0.1, which has no
        // exact binary form.
        EXPECT_EQ(Preferences::GetFloat(c.key, 99.5f), c.asFloat);
        EXPECT_EQ(Preferences::GetString(c.key, "fallback"), c.asText);
        // An empty text is a stored value, so its key exists.
        EXPECT_EQ(Preferences::HasKey(c.key), std::string(c.key) != "absent");
    }
}

TEST_F(PreferencesTest, KeysAreCaseSensitiveTextsNeverPartOfTheSql) {
    // The quote would end a literal if keys were pasted into the SQL, and % and _ are wildcards to
    // LIKE. The length argument keeps the zero byte inside "a\0b". Cut off there, it would be the
    // same key as "a".
    const std::string keys[] = {
        "Key", "key", "KEY ", "", "it's'); DROP TABLE prefs; --", "%", "_", "名前/ü", std::string("a\0b", 3),
        "a"};
    // All keys are written before the first is read, so two that were taken for one would show as
    // an overwritten number.
    for (std::size_t i = 0; i < std::size(keys); ++i)
        ASSERT_TRUE(Preferences::SetInt(keys[i], static_cast<int>(i)));
    for (std::size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(Preferences::GetInt(keys[i], -1), static_cast<int>(i)) << "key #" << i;
    EXPECT_FALSE(Preferences::HasKey("kEY"));
    EXPECT_FALSE(Preferences::HasKey("a_"));
}

TEST_F(PreferencesTest, DeletesOneKeyOrAll) {
    Preferences::SetInt("a", 1);
    Preferences::SetString("b", "two");
    Preferences::SetInt("c", 3);
    EXPECT_TRUE(Preferences::DeleteKey("a"));
    // The result tells whether the store could carry out the delete, not whether the key was
    // there.
    EXPECT_TRUE(Preferences::DeleteKey("never-written"));
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetString("b"), "two");
    EXPECT_TRUE(Preferences::DeleteAll());
    EXPECT_FALSE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("c"));
}

// An edit lays its bytes over the text from an offset and cannot lengthen it. The edits of one
// call apply in order, and if one of them does not fit, none does.
TEST_F(PreferencesTest, EditStringOverwritesInPlaceOrChangesNothing) {
    using Edit = Preferences::TextEdit;
    const std::string big(100000, 'b');
    Preferences::SetString("text", "0123456789");
    Preferences::SetString("big", big);
    Preferences::SetInt("number", 1);
    struct Case {
        const char* name;
        const char* key;
        std::vector<Edit> edits;
        bool applied;
        std::string text; // the stored text afterwards
    };
    // The cases build on each other, since each starts from the text the last one left.
    // "ab234567yz" becomes "abXXX567yz" and then "abX-X567yz". Two bytes at offset 9 would need 11
    // where there are 10, so the fitting edit at 0 is dropped too. An empty edit may sit at offset
    // 10, the very end, but not at 11.
    const Case cases[] = {
        {"two edits", "text", {{0, "ab"}, {8, "yz"}}, true, "ab234567yz"},
        {"edits in order", "text", {{2, "XXX"}, {3, "-"}}, true, "abX-X567yz"},
        {"empty edit at the end", "text", {{10, ""}}, true, "abX-X567yz"},
        {"one edit past the end", "text", {{0, "QQ"}, {9, "QQ"}}, false, "abX-X567yz"},
        {"offset past the end", "text", {{11, ""}}, false, "abX-X567yz"},
        {"far into a long text", "big", {{99990, "0123456789"}}, true, big.substr(0, 99990) + "0123456789"},
        {"not a text", "number", {{0, "2"}}, false, "fallback"},
        {"absent", "absent", {{0, "2"}}, false, "fallback"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = Preferences::Version(c.key);
        EXPECT_EQ(Preferences::EditString(c.key, c.edits), c.applied);
        EXPECT_EQ(Preferences::GetString(c.key, "fallback"), c.text);
        // The version grows even when the edit is refused, so a caller cannot take it as proof
        // that the text changed.
        EXPECT_GT(Preferences::Version(c.key), before);
    }
    // A refused edit neither turns a number into text nor creates a missing key.
    EXPECT_EQ(Preferences::GetInt("number"), 1);
    EXPECT_FALSE(Preferences::HasKey("absent"));
}

// The text of `key` as another connection to the file reads it.
std::string ReadElsewhere(const std::filesystem::path& dir, const std::string& key) {
    // A connection of its own sees what has been committed, and nothing of a transaction still
    // open in the store.
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open((dir / "prefs.db").c_str(), &raw), SQLITE_OK);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, sqlite3_close);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db.get(), "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string text;
    if (sqlite3_step(statement) == SQLITE_ROW)
        text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // Must come before the connection closes on return, because sqlite3_close refuses while a
    // statement is open.
    sqlite3_finalize(statement);
    return text;
}

// EditStringSoon returns before its edit is committed, but the next call on the store waits for
// that commit. At most one edit is thus in flight, and the order of calls is the order in the
// file.
TEST_F(PreferencesTest, EditsSoonAreCommittedOneAtATimeBeforeAnyLaterCall) {
    using Edit = Preferences::TextEdit;
    const Edit first{0, "A"}, second{1, "B"}, last{9, "Z"};
    Preferences::SetString("text", "0123456789");
    // Repeated because the outcome depends on how the two threads happen to interleave.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(Preferences::EditStringSoon("text", Preferences::Version("text"), {&first, 1}));
        // The version is fetched again, since the first edit has moved it.
        ASSERT_TRUE(Preferences::EditStringSoon("text", Preferences::Version("text"), {&second, 1}));
        // Looks at the first letter alone: whether the second edit's 'B' has arrived yet is a
        // matter of timing.
        EXPECT_EQ(ReadElsewhere(dir_, "text")[0], 'A') << "the second edit waits for the first one's commit";
        EXPECT_EQ(Preferences::GetString("text"), "AB23456789") << "a read waits for the edit in flight";
        Preferences::SetString("text", "0123456789");
        ASSERT_TRUE(Preferences::EditStringSoon("text", Preferences::Version("text"), {&last, 1}));
        // The plain write goes after the edit queued before it, never under it.
        Preferences::SetString("text", "0123456789");
    }
    const auto stale = Preferences::Version("text");
    Preferences::SetInt("other", 1);
    // A write to another key leaves this version valid.
    EXPECT_EQ(Preferences::Version("text"), stale);
    // The text is the same as before, yet the write moves the version and makes the saved one
    // stale.
    Preferences::SetString("text", "0123456789");
    EXPECT_FALSE(Preferences::EditStringSoon("text", stale, {&first, 1})) << "the key changed since";
    // Reading after a reopen shows what reached the file: neither the refused 'A' nor a late 'Z'
    // may be in it.
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(dir_));
    EXPECT_EQ(Preferences::GetString("text"), "0123456789");
}

TEST_F(PreferencesTest, AnEditSoonThatCannotBeCommittedChangesNothingAndRefusesTheNextOne) {
    using Edit = Preferences::TextEdit;
    Preferences::SetString("text", "0123456789");
    // Another hand shortens the text under the store, so that the edit reaches past it.
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((dir_ / "prefs.db").c_str(), &raw), SQLITE_OK);
        const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, sqlite3_close);
        // The store does not see this change, so its version for the key stays current and the
        // edit below is still accepted.
        ASSERT_EQ(sqlite3_exec(db.get(), "UPDATE prefs SET value = '01' WHERE key = 'text'", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
    }
    const Edit far{8, "yz"}, near{0, "X"};
    // True means that the edit was queued. That offset 8 lies beyond the two stored bytes comes
    // out later, on the writer thread.
    EXPECT_TRUE(Preferences::EditStringSoon("text", Preferences::Version("text"), {&far, 1}));
    // Makes sure that the failure has happened before its effects are checked.
    Preferences::WaitForPendingWrites();
    EXPECT_EQ(Preferences::GetString("text"), "01");
    // The version passed is current, so the refusal comes from the failed edit and not from a
    // stale number.
    EXPECT_FALSE(Preferences::EditStringSoon("text", Preferences::Version("text"), {&near, 1}))
        << "after a failed edit the caller must write the whole text";
    EXPECT_EQ(Preferences::GetString("text"), "01");
    // Writing the whole text puts the key in a known state again, after which edits are accepted.
    Preferences::SetString("text", "abc");
    EXPECT_TRUE(Preferences::EditStringSoon("text", Preferences::Version("text"), {&near, 1}));
    EXPECT_EQ(Preferences::GetString("text"), "Xbc");
}

TEST_F(PreferencesTest, ValuesPersistAcrossReopenAndOverwriteInPlace) {
    Preferences::SetInt("hint_count", 3);
    Preferences::SetInt("hint_count", 4);
    Preferences::SetString("start_times_day", "12/22/2026");
    Preferences::Close();
    EXPECT_FALSE(Preferences::IsOpen());
    ASSERT_TRUE(Preferences::Open(dir_));
    EXPECT_TRUE(Preferences::IsOpen());
    EXPECT_EQ(Preferences::GetInt("hint_count"), 4);
    EXPECT_EQ(Preferences::GetString("start_times_day"), "12/22/2026");
}

// The child writes and kills itself the moment the last setter returns; nothing may
// be lost or half-written, the delete included.
TEST_F(PreferencesTest, CompletedWritesSurviveSigkill) {
    Preferences::SetString("doomed", "before");
    Preferences::Close(); // the child opens its own connection
    const std::string big(50000, 'p');
    // Forked while the store is closed, since an SQLite connection must not be carried across a
    // fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The exit codes tell the failures apart: 3 is a store that did not open, 4 a child that
        // outlived its own kill. _exit skips the exit handlers inherited from the test process.
        if (!Preferences::Open(dir_))
            _exit(3);
        Preferences::SetInt("total_days", 5);
        Preferences::SetFloat("ratio", 0.25f);
        Preferences::SetString("palyer_progress_a", big);
        // Offset 49994, so the six letters end exactly at the end of the 50000.
        const Preferences::TextEdit edit{big.size() - 6, "edited"};
        Preferences::EditString("palyer_progress_a", {&edit, 1});
        // Committed on the writer thread, but before the next write goes.
        const Preferences::TextEdit soon{0, "soon"};
        Preferences::EditStringSoon("palyer_progress_a", Preferences::Version("palyer_progress_a"),
                                    {&soon, 1});
        Preferences::DeleteKey("doomed");
        Preferences::SetInt("total_days", 6);
        // SIGKILL cannot be caught, so no destructor or Close gets to run. What the kernel already
        // holds outlives the process, so this covers a crash and not a power loss.
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The wait status holds a signal number only if a signal ended the child.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit status " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    ASSERT_TRUE(Preferences::Open(dir_));
    EXPECT_EQ(Preferences::GetInt("total_days"), 6);
    EXPECT_EQ(Preferences::GetFloat("ratio"), 0.25f);
    // 4 + 49990 + 6 bytes: both edits are in and the length is still 50000.
    EXPECT_EQ(Preferences::GetString("palyer_progress_a"),
              "soon" + big.substr(4, big.size() - 10) + "edited");
    EXPECT_FALSE(Preferences::HasKey("doomed"));
}

TEST_F(PreferencesTest, WithoutAnOpenStoreUsesMemoryAndLeavesTheFileAlone) {
    Preferences::SetInt("kept", 1);
    Preferences::Close();
    EXPECT_FALSE(Preferences::IsOpen());
    // The memory that stands in for the closed store starts without the file's values.
    EXPECT_FALSE(Preferences::HasKey("kept"));
    EXPECT_TRUE(Preferences::SetInt("memory", 2));
    EXPECT_EQ(Preferences::GetInt("memory"), 2);
    ASSERT_TRUE(Preferences::Open(dir_));
    // Opening does not carry over what was written to memory meanwhile.
    EXPECT_FALSE(Preferences::HasKey("memory"));
    EXPECT_EQ(Preferences::GetInt("kept"), 1);
}

TEST_F(PreferencesTest, OpenFailureFallsBackToMemoryAndIsReportedOnce) {
    EXPECT_EQ(Preferences::TakeTrouble(), Preferences::Trouble::None);
    const auto notADir = dir_ / "file";
    // A plain file where the store expects its folder makes the open fail.
    std::ofstream(notADir) << "x";
    EXPECT_FALSE(Preferences::Open(notADir));
    EXPECT_FALSE(Preferences::IsOpen());
    EXPECT_EQ(Preferences::TakeTrouble(), Preferences::Trouble::Failing);
    // Taking the trouble clears it, so the user would be told once.
    EXPECT_EQ(Preferences::TakeTrouble(), Preferences::Trouble::None);
    // Setters report success while memory stands in, so their result does not show that a value
    // will last.
    EXPECT_TRUE(Preferences::SetInt("still", 1));
    EXPECT_EQ(Preferences::GetInt("still"), 1);
    // The file in the way of the folder is not the store's: it stays as it was.
    std::ifstream in(notADir);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "x");
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteAt(const std::filesystem::path& path, std::size_t offset, const std::string& bytes) {
    // Opening for both reading and writing keeps the rest of the file; for writing alone it would
    // be emptied first.
    std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(offset));
    out << bytes;
}

// An unreadable store is never played over and never lost: it is moved aside under a
// dated name, a fresh store takes its place (and keeps what is written to it), and the
// trouble is reported once.
TEST_F(PreferencesTest, UnreadableStoreIsSetAsideAndAFreshOneStarted) {
    const auto file = dir_ / "prefs.db";
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const std::string garbage(4096, '\x5a');
    // Each case damages a closed and complete store. The 100 bytes at offset 0 cover SQLite's file
    // header. The page at 4096 leaves that header whole, so the damage shows only to a check that
    // looks further.
    const Case cases[] = {
        {"cut short", [&] { std::filesystem::resize_file(file, std::filesystem::file_size(file) / 3); }},
        {"garbage header", [&] { WriteAt(file, 0, garbage.substr(0, 100)); }},
        {"garbage page", [&] { WriteAt(file, 4096, garbage); }},
        {"text file", [&] { std::ofstream(file, std::ios::trunc) << "hello, this is not a database\n"; }},
        {"directory",
         [&] {
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::Close();
        // Drops the files set aside by the case before. Open creates the folder again.
        std::filesystem::remove_all(dir_);
        ASSERT_TRUE(Preferences::Open(dir_));
        // About 20000 bytes of values, enough for the file to reach well past the page overwritten
        // at 4096.
        for (int i = 0; i < 200; ++i)
            Preferences::SetString("palyer_played_" + std::to_string(i), std::string(100, 'r'));
        Preferences::Close(); // the log is folded into the file
        c.damage();
        const bool wasDirectory = std::filesystem::is_directory(file);
        // Kept to prove later that setting the file aside did not alter a byte. A directory has no
        // bytes to read.
        const std::string damaged = wasDirectory ? std::string() : ReadAll(file);
        // Nothing has looked at the damaged file yet, so the report below comes from Open.
        EXPECT_EQ(Preferences::TakeTrouble(), Preferences::Trouble::None);

        ASSERT_TRUE(Preferences::Open(dir_));
        EXPECT_TRUE(Preferences::IsOpen());
        // Open succeeds here, so this value is what tells the caller that the old data is no
        // longer in use.
        EXPECT_EQ(Preferences::TakeTrouble(), Preferences::Trouble::SetAside);
        EXPECT_EQ(Preferences::TakeTrouble(), Preferences::Trouble::None);
        const auto aside = Preferences::SetAsidePath();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(aside.parent_path(), dir_);
        // The rest of the name varies from run to run, so just the fixed start is compared.
        EXPECT_TRUE(aside.filename().string().starts_with("prefs.db.unreadable-")) << aside;
        if (wasDirectory)
            EXPECT_TRUE(std::filesystem::is_directory(aside));
        else
            EXPECT_EQ(ReadAll(aside), damaged);
        EXPECT_FALSE(Preferences::HasKey("palyer_played_0"));

        // The fresh store is a real one: what is written now is there at the next start,
        // and that start is a quiet one.
        EXPECT_TRUE(Preferences::SetInt("hint_count", 3));
        Preferences::Close();
        ASSERT_TRUE(Preferences::Open(dir_));
        EXPECT_EQ(Preferences::GetInt("hint_count"), 3);
        EXPECT_EQ(Preferences::TakeTrouble(), Preferences::Trouble::None);
        // The path belongs to the latest Open and is empty again after one that set nothing aside.
        EXPECT_TRUE(Preferences::SetAsidePath().empty());
    }
}

// A disk that fills up mid-run: the write fails, the trouble is reported once however
// many writes fail, and the store works again once there is room.
TEST_F(PreferencesTest, FailingWritesAreReportedOnceAndTheStoreGoesOn) {
    Preferences::SetString("kept", "before");
    EXPECT_EQ(Preferences::TakeTrouble(), Preferences::Trouble::None);
    const auto file = dir_ / "prefs.db";
    const auto wal = dir_ / "prefs.db-wal";
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write beyond the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error, as a full disk would.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // Just the soft limit is lowered. The hard one stays, so the process may raise the soft one
    // again without privileges.
    rlimit full = saved;
    // Neither the database nor its log can grow beyond the present size of the larger one, which
    // leaves no room for 200000 bytes.
    full.rlim_cur =
        static_cast<rlim_t>(std::max(std::filesystem::file_size(file), std::filesystem::file_size(wal)));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const std::string big(200000, 'b');
    // The results are checked after the limit is lifted, as it holds for every file the process
    // writes, the test's own output included.
    const bool first = Preferences::SetString("big", big);
    const bool second = Preferences::SetString("big2", big);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(Preferences::TakeTrouble(), Preferences::Trouble::Failing);
    EXPECT_EQ(Preferences::TakeTrouble(), Preferences::Trouble::None);
    EXPECT_EQ(Preferences::GetString("kept"), "before");
    // The write that failed now succeeds without a reopen in between.
    EXPECT_TRUE(Preferences::SetString("big", big));
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(dir_));
    EXPECT_EQ(Preferences::GetString("big"), big);
    EXPECT_EQ(Preferences::GetString("kept"), "before");
}

TEST_F(PreferencesTest, VersionMovesOnEveryChangeOfTheKeyOnly) {
    const auto v0 = Preferences::Version("a");
    Preferences::SetInt("a", 1);
    const auto v1 = Preferences::Version("a");
    EXPECT_GT(v1, v0);
    Preferences::SetInt("b", 1);
    // Reading is not a change, and neither is the write to "b" above.
    Preferences::GetInt("a");
    EXPECT_EQ(Preferences::Version("a"), v1);
    Preferences::SetInt("a", 1); // same value still counts as a write
    const auto v2 = Preferences::Version("a");
    EXPECT_GT(v2, v1);
    Preferences::DeleteKey("a");
    const auto v3 = Preferences::Version("a");
    EXPECT_GT(v3, v2);
    Preferences::DeleteAll();
    // DeleteAll moves the version of this key too, although it was already deleted.
    const auto v4 = Preferences::Version("a");
    EXPECT_GT(v4, v3);
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(dir_));
    // A number taken before the store was closed is thus stale after the reopen, and an edit based
    // on it is refused.
    EXPECT_GT(Preferences::Version("a"), v4);
}

// The day check writes from a timer thread while the main thread uses the store.
TEST_F(PreferencesTest, TwoThreadsWriteAndReadWithoutLosingValues) {
    constexpr int rounds = 300;
    // The read and the write are two separate calls, so the sum is exact only because no other
    // thread touches total_days.
    std::thread timer([] {
        for (int i = 1; i <= rounds; ++i)
            Preferences::SetInt("total_days", Preferences::GetInt("total_days") + 1);
    });
    int mismatches = 0;
    for (int i = 0; i < rounds; ++i) {
        const std::string value = "value " + std::to_string(i);
        Preferences::SetString("palyer_history", value);
        // Adds 1 for each value that does not read back as written. Checking once after the loop
        // keeps the threads running side by side.
        mismatches += Preferences::GetString("palyer_history") != value;
    }
    // The count is final only when the timer thread has ended.
    timer.join();
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(Preferences::GetInt("total_days"), rounds);
}

} // namespace
