#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <sys/resource.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Leaves a prepared statement ready for its next use however the caller returns.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

// The store's writer thread and the one edit it may hold: a key and its edits, copied.
class Writer {
public:
    struct Job {
        std::string key;
        std::vector<std::pair<std::size_t, std::string>> edits;
    };
    ~Writer() { Stop(); }
    // Waits until no edit is queued or being written. Not on the writer thread.
    void WaitIdle() {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return !job && !busy; });
    }
    // Queues `next` once the writer is idle; `stillValid`, run then under the writer's
    // lock, may refuse it. `commit` is what the thread runs for each job.
    template <class Check> bool Queue(Job next, Check&& stillValid, std::function<bool(const Job&)> commit) {
        std::unique_lock lock(mutex);
        idle.wait(lock, [this] { return !job && !busy; });
        if (!stillValid())
            return false;
        job = std::move(next);
        if (!thread.joinable()) {
            stop = false;
            run = std::move(commit);
            thread = std::thread([this] { Loop(); });
        }
        wake.notify_one();
        return true;
    }
    void Stop() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_one();
        if (thread.joinable())
            thread.join();
        thread = std::thread();
    }
    static bool OnWriterThread() { return onWriter; }

private:
    void Loop() {
        onWriter = true;
        // A background thread: it must not take the main thread's core from it when it
        // wakes with an edit (a niceness of 10, as phones give their background work).
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return job.has_value() || stop; });
            if (!job)
                return;
            Job current = std::move(*job);
            job.reset();
            busy = true;
            lock.unlock();
            run(current);
            lock.lock();
            busy = false;
            idle.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake, idle;
    std::optional<Job> job;
    bool busy = false;
    bool stop = false;
    std::function<bool(const Job&)> run;
    std::thread thread;
    static inline thread_local bool onWriter = false;
};

struct Store {
    std::recursive_mutex mutex; // a commit of several writes holds it across them
    Database db;                // declared before the statements, so they are finalized first
    Statement select;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    Statement rowOfText;
    Statement begin;
    Statement commit;
    Statement rollback;
    bool onFile = false;
    bool warnedInMemory = false;
    int batchDepth = 0;       // inside InOneCommit: writes join its transaction
    bool batchFailed = false; // a write of the open batch failed: it is rolled back
    bool setAsidePending = false;
    bool failingNoted = false, failingPending = false;
    std::filesystem::path setAsidePath;
    // The stamps have a lock of their own, so that queueing an edit never waits for a
    // commit. Taken after `mutex` when both are held.
    std::mutex stampMutex;
    std::uint64_t sequence = 0;
    std::uint64_t epoch = 0; // stamp of the last Open/Close/DeleteAll
    std::unordered_map<std::string, std::uint64_t> versions;
    // Keys whose queued edit the writer could not commit: their next EditStringSoon is
    // refused, so the caller writes the whole text; any write of the key clears it.
    std::unordered_set<std::string> failedEdits;
    Writer writer; // last: stopped before the rest goes
};

// How many store locks this thread holds: a call made inside a commit must not wait for
// the writer, which may be waiting for that very lock.
thread_local int heldLocks = 0;

// The store's lock, taken after the edit in flight (if any) is written, so that every
// call sees the writes queued before it.
class StoreLock {
public:
    explicit StoreLock(Store& store) : store_(store) {
        if (heldLocks == 0 && !Writer::OnWriterThread())
            store.writer.WaitIdle();
        store.mutex.lock();
        ++heldLocks;
    }
    ~StoreLock() {
        --heldLocks;
        store_.mutex.unlock();
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    Store& store_;
};

void Stamp(Store& store, const std::string& key) {
    std::lock_guard lock(store.stampMutex);
    store.versions[key] = ++store.sequence;
    store.failedEdits.erase(key);
}

std::uint64_t StampOf(Store& store, const std::string& key) {
    const auto found = store.versions.find(key);
    return found == store.versions.end() ? store.epoch : std::max(found->second, store.epoch);
}

Store& TheStore() {
    static Store store;
    return store;
}

void Release(Store& store) {
    store.select.reset();
    store.upsert.reset();
    store.remove.reset();
    store.removeAll.reset();
    store.rowOfText.reset();
    store.begin.reset();
    store.commit.reset();
    store.rollback.reset();
    store.db.reset();
    store.onFile = false;
    std::lock_guard lock(store.stampMutex);
    store.epoch = ++store.sequence;
    store.versions.clear();
    store.failedEdits.clear();
}

// Records that the store failed, for the game to tell the player once.
void NoteFailing(Store& store) {
    if (store.failingNoted)
        return;
    store.failingNoted = true;
    store.failingPending = true;
}

// Runs `sql`; the SQLite result code, logged when it is not SQLITE_OK.
int Execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    const int result = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (result != SQLITE_OK)
        Log::Error(std::string("preferences: ") + sql + ": " + (message ? message : sqlite3_errstr(result)));
    sqlite3_free(message);
    return result;
}

// True when the whole file reads as a sound database; a quick check costs a few
// milliseconds for the store's size and spares a start on a broken file.
bool PassesQuickCheck(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr) != SQLITE_OK)
        return false;
    const Statement check(raw);
    bool sound = false;
    for (int row = 0; sqlite3_step(check.get()) == SQLITE_ROW; ++row) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        sound = row == 0 && text && std::string_view(text) == "ok";
        if (!sound) {
            Log::Error(std::string("preferences: quick check: ") + (text ? text : "?"));
            break;
        }
    }
    return sound;
}

bool IsDamage(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        Log::Error(std::string("preferences: cannot prepare ") + sql + ": " + sqlite3_errmsg(db));
        return nullptr;
    }
    return Statement(statement);
}

enum class Attached { Ok, Damaged, Failed };

// Opens `target` into `store`; on failure leaves the store released and says whether the
// file itself is unreadable (Damaged) or the store cannot be used for another reason.
Attached Attach(Store& store, const std::string& target, bool onFile) {
    sqlite3* raw = nullptr;
    const int result =
        sqlite3_open_v2(target.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (result != SQLITE_OK) {
        Log::Error("preferences: cannot open " + target + ": " +
                   (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(result)));
        // Something that is not a file (a folder, say) stands where the store belongs.
        std::error_code error;
        const auto status = std::filesystem::symlink_status(target, error);
        const bool inTheWay =
            onFile && !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
        return inTheWay ? Attached::Damaged : Attached::Failed;
    }
    sqlite3_busy_timeout(db.get(), 2000);
    // WAL with synchronous=NORMAL: a commit is one append to the log, kept by the OS
    // when the process dies; only a power loss may take the last commits.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
        if (!onFile)
            break;
        if (const int code = Execute(db.get(), sql); code != SQLITE_OK)
            return IsDamage(code) ? Attached::Damaged : Attached::Failed;
    }
    if (onFile && !PassesQuickCheck(db.get()))
        return Attached::Damaged;
    if (const int code =
            Execute(db.get(), "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)");
        code != SQLITE_OK)
        return IsDamage(code) ? Attached::Damaged : Attached::Failed;
    store.select = Prepare(db.get(), "SELECT value FROM prefs WHERE key = ?1");
    store.upsert = Prepare(db.get(), "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    store.remove = Prepare(db.get(), "DELETE FROM prefs WHERE key = ?1");
    store.removeAll = Prepare(db.get(), "DELETE FROM prefs");
    store.rowOfText = Prepare(db.get(), "SELECT rowid FROM prefs WHERE key = ?1 AND typeof(value) = 'text'");
    store.begin = Prepare(db.get(), "BEGIN IMMEDIATE");
    store.commit = Prepare(db.get(), "COMMIT");
    store.rollback = Prepare(db.get(), "ROLLBACK");
    store.db = std::move(db);
    if (!store.select || !store.upsert || !store.remove || !store.removeAll || !store.rowOfText ||
        !store.begin || !store.commit || !store.rollback) {
        Release(store);
        return Attached::Failed;
    }
    store.onFile = onFile;
    return Attached::Ok;
}

// "prefs.db.unreadable-20261225-130512", with a count added when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file.string() + ".unreadable-" + stamp;
    std::filesystem::path name = base;
    std::error_code error;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name, error)); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Moves the unreadable store and its log files aside; the new name, empty on failure.
std::filesystem::path SetAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = AsideName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        Log::Error("preferences: cannot move " + file.string() + " aside: " + error.message());
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path companion = file.string() + suffix;
        std::error_code ignored;
        if (std::filesystem::exists(std::filesystem::symlink_status(companion, ignored)))
            std::filesystem::rename(companion, aside.string() + suffix, ignored);
    }
    return aside;
}

// The store to use now: the opened file, or the in-memory fallback.
Store& Ready(Store& store) {
    if (store.db)
        return store;
    if (!store.warnedInMemory) {
        store.warnedInMemory = true;
        Log::Warning("preferences: no store opened, using an in-memory database");
    }
    Attach(store, ":memory:", false);
    return store;
}

void BindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

constexpr int AnyType = 0;

// Runs `read` on the stored value of `key` when it exists with type `type` (or AnyType).
template <class Read> bool ReadValue(const std::string& key, int type, Read&& read) {
    Store& store = TheStore();
    const StoreLock lock(store);
    if (!Ready(store).select)
        return false;
    const StatementUse use(store.select.get());
    BindKey(use.get(), key);
    const int result = sqlite3_step(use.get());
    if (result != SQLITE_ROW) {
        if (result != SQLITE_DONE) {
            Log::Error("preferences: cannot read " + key + ": " + sqlite3_errmsg(store.db.get()));
            NoteFailing(store);
        }
        return false;
    }
    if (type != AnyType && sqlite3_column_type(use.get(), 0) != type)
        return false;
    read(use.get());
    return true;
}

bool Change(Store& store, sqlite3_stmt* statement, const std::string& what) {
    const int result = sqlite3_step(statement);
    if (result != SQLITE_DONE) {
        Log::Error("preferences: cannot change " + what + ": " + sqlite3_errmsg(store.db.get()));
        NoteFailing(store);
        store.batchFailed = store.batchDepth > 0;
        return false;
    }
    return true;
}

// Stores a value under `key`; `bind` binds it as parameter 2 of the upsert.
template <class Bind> bool WriteValue(const std::string& key, Bind&& bind) {
    Store& store = TheStore();
    const StoreLock lock(store);
    Stamp(store, key);
    if (!Ready(store).upsert)
        return false;
    const StatementUse use(store.upsert.get());
    BindKey(use.get(), key);
    bind(use.get());
    return Change(store, use.get(), key);
}

struct BlobCloser {
    void operator()(sqlite3_blob* blob) const { sqlite3_blob_close(blob); }
};
using Blob = std::unique_ptr<sqlite3_blob, BlobCloser>;

// Writes the edits into the stored text of `key` inside the open transaction.
bool WriteEdits(Store& store, const std::string& key, std::span<const Preferences::TextEdit> edits) {
    sqlite3_int64 row = 0;
    {
        const StatementUse use(store.rowOfText.get());
        BindKey(use.get(), key);
        if (sqlite3_step(use.get()) != SQLITE_ROW)
            return false;
        row = sqlite3_column_int64(use.get(), 0);
    }
    sqlite3_blob* raw = nullptr;
    if (sqlite3_blob_open(store.db.get(), "main", "prefs", "value", row, 1, &raw) != SQLITE_OK) {
        sqlite3_blob_close(raw);
        Log::Error("preferences: cannot edit " + key + ": " + sqlite3_errmsg(store.db.get()));
        return false;
    }
    const Blob blob(raw);
    const auto length = static_cast<std::size_t>(sqlite3_blob_bytes(blob.get()));
    for (const Preferences::TextEdit& edit : edits)
        if (edit.offset > length || edit.bytes.size() > length - edit.offset)
            return false;
    for (const Preferences::TextEdit& edit : edits) {
        if (sqlite3_blob_write(blob.get(), edit.bytes.data(), static_cast<int>(edit.bytes.size()),
                               static_cast<int>(edit.offset)) != SQLITE_OK) {
            Log::Error("preferences: cannot edit " + key + ": " + sqlite3_errmsg(store.db.get()));
            return false;
        }
    }
    return true;
}

bool Run(sqlite3_stmt* statement) {
    const StatementUse use(statement);
    return sqlite3_step(use.get()) == SQLITE_DONE;
}

} // namespace

bool Preferences::Open(const std::filesystem::path& dataDir) {
    Store& store = TheStore();
    const StoreLock lock(store);
    Release(store);
    store.setAsidePending = store.failingPending = store.failingNoted = false;
    store.setAsidePath.clear();
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    const std::filesystem::path file = dataDir / "prefs.db";
    Attached attached = Attach(store, file.string(), true);
    if (attached == Attached::Damaged) {
        Release(store);
        const std::filesystem::path aside = SetAside(file);
        if (!aside.empty()) {
            Log::Error("preferences: " + file.string() + " cannot be read; it was moved to " +
                       aside.string() + " and a fresh store was started");
            store.setAsidePath = aside;
            store.setAsidePending = true;
            attached = Attach(store, file.string(), true);
        }
    }
    if (attached == Attached::Ok)
        return true;
    Release(store);
    Log::Error("preferences: no store in " + dataDir.string() + ": nothing will be kept after this run");
    NoteFailing(store);
    return false;
}

void Preferences::Close() {
    Store& store = TheStore();
    {
        const StoreLock lock(store);
        Release(store);
    }
    if (heldLocks == 0)
        store.writer.Stop();
}

bool Preferences::IsOpen() {
    Store& store = TheStore();
    const StoreLock lock(store);
    return store.db && store.onFile;
}

bool Preferences::Flush() {
    Store& store = TheStore();
    const StoreLock lock(store);
    if (!store.db || !store.onFile)
        return true;
    return Execute(store.db.get(), "PRAGMA wal_checkpoint(TRUNCATE)") == SQLITE_OK;
}

Preferences::Trouble Preferences::TakeTrouble() {
    Store& store = TheStore();
    const StoreLock lock(store);
    if (std::exchange(store.setAsidePending, false))
        return Trouble::SetAside;
    if (std::exchange(store.failingPending, false))
        return Trouble::Failing;
    return Trouble::None;
}

std::filesystem::path Preferences::SetAsidePath() {
    Store& store = TheStore();
    const StoreLock lock(store);
    return store.setAsidePath;
}

bool Preferences::HasKey(const std::string& key) {
    return ReadValue(key, AnyType, [](sqlite3_stmt*) {});
}

int Preferences::GetInt(const std::string& key, int fallback) {
    int value = fallback;
    ReadValue(key, SQLITE_INTEGER, [&](sqlite3_stmt* row) { value = sqlite3_column_int(row, 0); });
    return value;
}

float Preferences::GetFloat(const std::string& key, float fallback) {
    float value = fallback;
    ReadValue(key, SQLITE_FLOAT,
              [&](sqlite3_stmt* row) { value = static_cast<float>(sqlite3_column_double(row, 0)); });
    return value;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
    std::string value;
    const bool found = ReadValue(key, SQLITE_TEXT, [&](sqlite3_stmt* row) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        value.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    });
    return found ? value : fallback;
}

bool Preferences::SetInt(const std::string& key, int value) {
    return WriteValue(key, [value](sqlite3_stmt* statement) { sqlite3_bind_int(statement, 2, value); });
}

bool Preferences::SetFloat(const std::string& key, float value) {
    return WriteValue(key, [value](sqlite3_stmt* statement) { sqlite3_bind_double(statement, 2, value); });
}

bool Preferences::SetString(const std::string& key, const std::string& value) {
    return WriteValue(key, [&value](sqlite3_stmt* statement) {
        sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    });
}

bool Preferences::DeleteKey(const std::string& key) {
    Store& store = TheStore();
    const StoreLock lock(store);
    Stamp(store, key);
    if (!Ready(store).remove)
        return false;
    const StatementUse use(store.remove.get());
    BindKey(use.get(), key);
    return Change(store, use.get(), key);
}

bool Preferences::DeleteAll() {
    Store& store = TheStore();
    const StoreLock lock(store);
    {
        std::lock_guard stamps(store.stampMutex);
        store.epoch = ++store.sequence;
        store.versions.clear();
        store.failedEdits.clear();
    }
    if (!Ready(store).removeAll)
        return false;
    const StatementUse use(store.removeAll.get());
    return Change(store, use.get(), "all keys");
}

namespace {

// EditString's commit, under the store's lock.
bool CommitEdits(Store& store, const std::string& key, std::span<const Preferences::TextEdit> edits) {
    if (!Ready(store).begin)
        return false;
    if (store.batchDepth > 0) {
        if (WriteEdits(store, key, edits))
            return true;
        store.batchFailed = true;
        return false;
    }
    if (!Run(store.begin.get())) {
        Log::Error("preferences: cannot edit " + key + ": " + sqlite3_errmsg(store.db.get()));
        NoteFailing(store);
        return false;
    }
    if (WriteEdits(store, key, edits)) {
        if (Run(store.commit.get()))
            return true;
        Log::Error("preferences: cannot change " + key + ": " + sqlite3_errmsg(store.db.get()));
        NoteFailing(store);
    }
    Run(store.rollback.get());
    return false;
}

// The writer thread's commit of one queued edit. When it fails the key is marked, so that
// its next EditStringSoon is refused and the caller writes the whole text.
bool CommitJob(const Writer::Job& job) {
    Store& store = TheStore();
    std::vector<Preferences::TextEdit> edits;
    edits.reserve(job.edits.size());
    for (const auto& [offset, bytes] : job.edits)
        edits.push_back({offset, bytes});
    const StoreLock lock(store);
    if (CommitEdits(store, job.key, edits))
        return true;
    std::lock_guard stamps(store.stampMutex);
    store.failedEdits.insert(job.key);
    return false;
}

} // namespace

bool Preferences::EditString(const std::string& key, std::span<const TextEdit> edits) {
    Store& store = TheStore();
    const StoreLock lock(store);
    Stamp(store, key);
    return CommitEdits(store, key, edits);
}

void Preferences::WaitForPendingWrites() {
    if (heldLocks == 0 && !Writer::OnWriterThread())
        TheStore().writer.WaitIdle();
}

bool Preferences::EditStringSoon(const std::string& key, std::uint64_t basedOn,
                                 std::span<const TextEdit> edits) {
    Store& store = TheStore();
    bool onFile = false;
    {
        const StoreLock lock(store);
        onFile = store.db && store.onFile && store.batchDepth == 0;
    }
    const auto unchanged = [&] { return StampOf(store, key) == basedOn && !store.failedEdits.contains(key); };
    if (!onFile || heldLocks > 0) {
        {
            std::lock_guard stamps(store.stampMutex);
            if (!unchanged())
                return false;
        }
        return EditString(key, edits);
    }
    Writer::Job job{key, {}};
    job.edits.reserve(edits.size());
    for (const TextEdit& edit : edits)
        job.edits.emplace_back(edit.offset, std::string(edit.bytes));
    return store.writer.Queue(
        std::move(job),
        [&] {
            std::lock_guard stamps(store.stampMutex);
            if (!unchanged())
                return false;
            store.versions[key] = ++store.sequence;
            return true;
        },
        CommitJob);
}

bool Preferences::InOneCommit(const std::function<void()>& writes) {
    Store& store = TheStore();
    const StoreLock lock(store);
    if (store.batchDepth > 0) {
        ++store.batchDepth;
        writes();
        --store.batchDepth;
        return !store.batchFailed;
    }
    if (!Ready(store).begin || !Run(store.begin.get())) {
        Log::Error(std::string("preferences: cannot begin a commit: ") +
                   (store.db ? sqlite3_errmsg(store.db.get()) : "no store"));
        NoteFailing(store);
        return false;
    }
    store.batchDepth = 1;
    store.batchFailed = false;
    try {
        writes();
    } catch (...) {
        store.batchDepth = 0;
        Run(store.rollback.get());
        throw;
    }
    store.batchDepth = 0;
    if (!store.batchFailed) {
        if (Run(store.commit.get()))
            return true;
        Log::Error(std::string("preferences: cannot commit: ") + sqlite3_errmsg(store.db.get()));
        NoteFailing(store);
    }
    Run(store.rollback.get());
    return false;
}

std::uint64_t Preferences::Version(const std::string& key) {
    Store& store = TheStore();
    std::lock_guard lock(store.stampMutex);
    return StampOf(store, key);
}

} // namespace engine
