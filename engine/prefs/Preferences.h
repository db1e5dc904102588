#pragma once
// The engine's key-value preferences store: integers, floats and texts under
// case-sensitive text keys, kept in one SQLite database "prefs.db" in the data folder.
//
// Every Set/Delete is its own committed transaction in write-ahead-log mode, so a value
// whose setter has returned survives the process being killed the moment after.
// All operations are process-wide and thread-safe (the day check writes from a timer
// thread while the main thread uses the store).
//
// Values keep the type they were written with: reading a key with another type's getter
// (an integer through GetString, say) gives the fallback, as for an absent key.
//
// Until Open succeeds (and after Close) the store is an in-memory database, so tools and
// unit tests work without a data folder; a warning says so once per process.
//
// A "prefs.db" that cannot be read (cut short, damaged, not a database, not a file) is
// never played over: Open moves it aside under a dated name, starts a fresh store and
// records the trouble for the game to tell the player. A store that cannot be opened
// or written (disk full, read-only) is recorded the same way; the game goes on.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    // Opens (creating when needed) dataDir/"prefs.db". Any store open before is closed.
    // An unreadable file is set aside first (see above). On failure the error is logged,
    // the in-memory store is used, Failing is recorded and false is returned.
    static bool Open(const std::filesystem::path& dataDir);
    static void Close();
    // True while a database file is open (not the in-memory fallback).
    static bool IsOpen();
    // Moves every committed value from the write-ahead log into the database file and
    // syncs it to the disk, so not even a power loss takes them (the application going to
    // the background, where the system may end it without notice). False on failure.
    static bool Flush();

    enum class Trouble {
        None,
        SetAside, // the stored file could not be read: it was moved aside, a fresh one made
        Failing,  // the store could not be opened, read or written; values may not last
    };
    // The next trouble not yet taken, or None. Each kind is recorded at most once per Open
    // (and once before the first), so the player hears of it once.
    static Trouble TakeTrouble();
    // Where the last unreadable file was moved to; empty when none was.
    static std::filesystem::path SetAsidePath();

    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = {});

    // Each returns true once the change is committed; a failure is logged.
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();

    // Bytes that replace as many bytes of a stored text, from `offset` on.
    struct TextEdit {
        std::size_t offset = 0;
        std::string_view bytes;
    };
    // Overwrites parts of the text stored under `key` in place, all in one commit. The
    // text keeps its length, so only the pages the edits touch are written: a long text
    // can be changed a little at a cost that does not grow with it. Returns false, with
    // nothing changed, when the key holds no text or an edit reaches past its end.
    // The caller keeps the text valid UTF-8.
    static bool EditString(const std::string& key, std::span<const TextEdit> edits);
    // EditString off the caller's thread: the edits are copied and committed by the store's
    // writer thread, and the call returns at once (on a store in memory it commits before
    // it returns). `basedOn` is the key's Version as the caller last saw it; when the key
    // has changed since, nothing is queued and false is returned, so the caller writes the
    // whole text instead. At most one such edit is in flight: the call first waits for the
    // one before it, so a kill takes at most the last one. Every other call (from any
    // thread) waits for the edit in flight before it touches the store, so reads see it
    // and writes keep their order. An edit the writer cannot commit changes nothing, and
    // the key's next EditStringSoon is refused, which sends the caller to the whole text.
    // Waits until the edit in flight, if any, is committed (or has failed).
    static void WaitForPendingWrites();
    static bool EditStringSoon(const std::string& key, std::uint64_t basedOn,
                               std::span<const TextEdit> edits);

    // Runs `writes` (Set/Delete/Edit calls) as one transaction: after a crash either all
    // of them are there or none. False, with none kept, when any of them failed. Holds
    // the store for the other threads meanwhile; may nest (the outer call commits).
    static bool InOneCommit(const std::function<void()>& writes);

    // A stamp that changes whenever `key` may have changed in this process: every
    // Set/Delete of the key, DeleteAll, Open and Close give it a new, larger value.
    // Lets a reader keep a parsed copy of a value and know when it went stale.
    static std::uint64_t Version(const std::string& key);
};

} // namespace engine
