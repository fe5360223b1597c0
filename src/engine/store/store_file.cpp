#include "engine/store/store_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/file.h"
#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kReadWrite = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

struct SqlError : std::runtime_error {
    explicit SqlError(sqlite3* database) : runtime_error(sqlite3_errmsg(database)), Code(sqlite3_errcode(database)) {}
    SqlError(const char* what, int code) : runtime_error(what), Code(code) {}
    bool MeansDamage() const { return Code == SQLITE_NOTADB || Code == SQLITE_CORRUPT || Code == SQLITE_ERROR; }
    int Code;
};

class Statement {
public:
    Statement(sqlite3* database, const char* sql) : database_(database) {
        if (sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr) != SQLITE_OK) throw SqlError(database);
    }
    Statement(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }

    void Bind(int index, int value) { sqlite3_bind_int(statement_, index, value); }
    void Bind(int index, float value) { sqlite3_bind_double(statement_, index, value); }
    void Bind(int index, const std::string& value) {
        sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    /// False after the last row, when the statement is ready to run again.
    bool Step() {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) return true;
        if (result != SQLITE_DONE) throw SqlError(database_);
        sqlite3_reset(statement_);
        return false;
    }

    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string(text, sqlite3_column_bytes(statement_, column)) : "";
    }

    /// A whole number beyond the range of an int is held to that range, and the log names its key.
    KeyValueStore::Value Value(int column, std::string_view key) const {
        const int type = sqlite3_column_type(statement_, column);
        if (type == SQLITE_INTEGER) return HeldToInt(sqlite3_column_int64(statement_, column), key);
        if (type == SQLITE_FLOAT) return static_cast<float>(sqlite3_column_double(statement_, column));
        return Text(column);
    }

private:
    static int HeldToInt(sqlite3_int64 whole, std::string_view key) {
        using Limits = std::numeric_limits<int>;
        if (std::in_range<int>(whole)) return static_cast<int>(whole);
        const int held = whole < 0 ? Limits::min() : Limits::max();
        Log::Error("The stored value \"{}\" is {}, beyond the range of a whole number, and reads as {}", key, whole,
                   held);
        return held;
    }

    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};

/// Every row of the table of values.
KeyValueStore::Values ReadValues(sqlite3* database) {
    KeyValueStore::Values values;
    for (Statement rows(database, "SELECT key, value FROM prefs"); rows.Step();) {
        std::string key = rows.Text(0);
        KeyValueStore::Value value = rows.Value(1, key);
        values[std::move(key)] = std::move(value);
    }
    return values;
}

/// The errors of a folder that is full or read-only, by its disk or by its permissions, as opposed to one that is
/// missing. A forbidden folder, which cannot even be read, fails again when its lock file is opened for reading.
bool IsUnwritable(int error) {
    return error == EROFS || error == ENOSPC || error == EDQUOT || error == EACCES;
}

/// Why the store or one of the files that SQLite keeps beside it, which SQLite would open and wait on, is no file.
std::optional<std::string> NotFiles(const fs::path& file) {
    if (const auto kind = NotAFile(file)) return fmt::format("it is {}", *kind);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string beside = file.string() + suffix;
        if (const auto kind = NotAFile(beside)) return fmt::format("{} is {}", beside, *kind);
    }
    return std::nullopt;
}

void Execute(sqlite3* database, const char* sql) {
    if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw SqlError(database);
}

/// The journal is folded into the store each time it holds 64 pages, some 30 saves of a deal, and is then cut back to
/// their size: it never takes more than about 256 KB of the disk, which the store needs on a nearly full one.
constexpr const char* kJournal =
    "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 64; "
    "PRAGMA journal_size_limit = 262144";
/// The longest that SQLite adds to the store's name for the files beside it.
constexpr std::size_t kLongestSuffix = std::string_view("-journal").size();
constexpr const char* kShortNames = "klondike-short-names";

/// SQLite turns every name into a full path, with its links resolved, and gives up on one longer than its limit. The
/// files of a store in a folder of a long path are named through a descriptor of that folder, which this file system
/// layer keeps as it is.
int KeepName(sqlite3_vfs* vfs, const char* name, int room, char* full) {
    // The ordinary layer's own functions take the same data as this one.
    sqlite3_vfs* ordinary = sqlite3_vfs_find(nullptr);
    if (name[0] != '/') return ordinary->xFullPathname(vfs, name, room, full);
    if (std::strlen(name) >= static_cast<std::size_t>(room)) return SQLITE_CANTOPEN;
    std::strcpy(full, name);
    return SQLITE_OK;
}

/// Removes the files that opening a store that was not there made, which hold nothing: left as they are, the next
/// start would call the empty store damaged.
void RemoveMade(const fs::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(file.string() + suffix, ignored);
}

const char* ShortNames() {
    static sqlite3_vfs shortNames = [] {
        sqlite3_vfs* ordinary = sqlite3_vfs_find(nullptr);
        sqlite3_vfs made = *ordinary;
        made.pNext = nullptr;
        made.zName = kShortNames;
        made.xFullPathname = KeepName;
        return made;
    }();
    static const bool registered = sqlite3_vfs_register(&shortNames, 0) == SQLITE_OK;
    return registered ? kShortNames : nullptr;
}

}  // namespace

StoreFile::StoreFile(fs::path file)
    : file_(std::move(file)), name_(file_.string()), lock_(nullptr, std::fclose), database_(nullptr, sqlite3_close) {
    const fs::path folder = file_.parent_path();
    std::error_code error;
    fs::create_directories(folder, error);
    NameShortly();
    const std::string lock = file_.string() + ".lock";
    if (const auto kind = NotAFile(lock)) {
        throw std::runtime_error(
            fmt::format("Cannot lock the folder {}: its lock file {} is {}.", folder.string(), lock, *kind));
    }
    lock_.reset(std::fopen(lock.c_str(), "ae"));
    if (!lock_ && IsUnwritable(errno)) {
        const int unwritable = errno;
        // A folder that takes no writes can still be locked through a lock file that is there already.
        lock_.reset(std::fopen(lock.c_str(), "re"));
        if (!lock_ && errno == ENOENT) {
            // Nothing can be saved there either, so a second game could do no harm.
            Log::Error("The folder {} takes no writes ({}), so the game cannot be locked to it", folder.string(),
                       std::strerror(unwritable));
            return;
        }
    }
    if (!lock_) {
        const int failure = errno;
        if (failure == ENOENT && fs::is_symlink(lock, error)) {
            throw std::runtime_error(
                fmt::format("Cannot lock the folder {}: its lock file {} is a link to {}, which does not exist.",
                            folder.string(), lock, fs::read_symlink(lock, error).string()));
        }
        throw std::runtime_error(fmt::format("Cannot use the folder {}: {}.", folder.string(), std::strerror(failure)));
    }
    if (flock(fileno(lock_.get()), LOCK_EX | LOCK_NB) != 0)
        throw std::runtime_error(fmt::format("Another game is already running on the folder {}.", folder.string()));
}

void StoreFile::NameShortly() {
    // SQLite measures the path with its links resolved.
    std::error_code error;
    const fs::path full = fs::weakly_canonical(file_, error);
    const std::size_t length = (error ? file_ : full).string().size();
    const std::size_t longest = static_cast<std::size_t>(sqlite3_vfs_find(nullptr)->mxPathname);
    if (length + kLongestSuffix < longest) return;
    folder_ = ::open(file_.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::string name = fmt::format("/proc/self/fd/{}/{}", folder_, file_.filename().string());
    vfs_ = ShortNames();
    if (folder_ >= 0 && vfs_ && fs::is_directory(fs::path(name).parent_path(), error)) {
        name_ = std::move(name);
        return;
    }
    unnamable_ = fmt::format("its path is {} bytes, longer than the {} that the store's files can have", length,
                             longest - kLongestSuffix - 1);
}

StoreFile::~StoreFile() {
    database_.reset();
    if (folder_ >= 0) ::close(folder_);
}

sqlite3* StoreFile::Open(int flags) const {
    sqlite3* database = nullptr;
    sqlite3_open_v2(name_.c_str(), &database, flags, vfs_);
    return database;
}

KeyValueStore::Values StoreFile::Read() {
    if (!unnamable_.empty()) return Unreadable(unnamable_);
    if (const auto why = NotFiles(file_)) return Unreadable(*why);
    const bool existed = fs::exists(file_);
    try {
        return OpenAndRead();
    } catch (const SqlError& error) {
        if (!existed) {
            database_.reset();
            RemoveMade(file_);
        }
        if (!existed || !error.MeansDamage()) return ReadWithoutWriting(error.what());
        std::error_code failure;
        const fs::path kept = SetAside(failure);
        if (failure) {
            // A damaged file in a folder that takes no writes stays as it is, and nothing is saved over it.
            return Unreadable(fmt::format("{}, and it cannot be set aside: {}", error.what(), failure.message()));
        }
        Log::Error("{} is damaged ({}) and was kept as {}", file_.string(), error.what(), kept.string());
    }
    return OpenAndRead();
}

namespace {

/// Every value of a database opened read-only at `uri`, through the file system layer `vfs`.
KeyValueStore::Values ReadOnly(const std::string& uri, const char* vfs) {
    sqlite3* database = nullptr;
    const int opened = sqlite3_open_v2(uri.c_str(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> reader(database, sqlite3_close);
    if (opened != SQLITE_OK) throw SqlError(database);
    return ReadValues(database);
}

}  // namespace

KeyValueStore::Values StoreFile::ReadWithoutWriting(const std::string& why) {
    database_.reset();
    Log::Error("Cannot save to {} ({}); the game plays on and saves once it can", file_.string(), why);
    if (!fs::exists(file_)) return {};
    // A journal is read through its index, which a full or read-only folder may not let it make. Without a journal
    // the file alone holds every value.
    std::error_code missing;
    const bool journal = fs::file_size(file_.string() + "-wal", missing) > 0 && !missing;
    try {
        return ReadOnly("file:" + name_ + (journal ? "" : "?immutable=1"), vfs_);
    } catch (const SqlError& error) {
        if (!journal) return Unreadable(error.what());
    }
    // The file without its journal misses the last saves; saving over it could mix old values with new ones, so this
    // run keeps its changes to itself.
    unreadable_ = true;
    try {
        Log::Error("The journal of {} cannot be read; the game plays from the values before it and saves nothing",
                   file_.string());
        return ReadOnly("file:" + name_ + "?immutable=1", vfs_);
    } catch (const SqlError& error) {
        return Unreadable(error.what());
    }
}

KeyValueStore::Values StoreFile::Unreadable(const std::string& why) {
    // Saving over values that could not be read would lose them, so this run keeps its changes to itself.
    unreadable_ = true;
    Log::Error("Cannot read {} ({}); the game plays from its defaults and saves nothing", file_.string(), why);
    return {};
}

void StoreFile::OpenForWriting() {
    const bool existed = fs::exists(file_);
    sqlite3* database = Open(kReadWrite);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> writer(database, sqlite3_close);
    try {
        if (sqlite3_errcode(database) != SQLITE_OK) throw SqlError(database);
        Execute(database, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)");
        Execute(database, kJournal);
    } catch (const SqlError& error) {
        if (!existed) {
            writer.reset();
            RemoveMade(file_);
        }
        throw std::runtime_error(fmt::format("Cannot save to {}: {}", file_.string(), error.what()));
    }
    database_ = std::move(writer);
    Log::Info("{} takes writes again", file_.string());
}

KeyValueStore::Values StoreFile::OpenAndRead() {
    // Opening makes the file when it is missing; one that was there already must hold the values. One that cannot be
    // written to is read without writing.
    const bool existed = fs::exists(file_);
    sqlite3* database = Open(kReadWrite);
    database_.reset(database);
    if (sqlite3_errcode(database) != SQLITE_OK) throw SqlError(database);

    // Until the file has proved sound, closing it must not fold its journal into it.
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (existed && sqlite3_db_readonly(database, "main") == 0 &&
        !Statement(database, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'").Step()) {
        throw SqlError("it holds no table of values", SQLITE_NOTADB);
    }
    Execute(database, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)");
    KeyValueStore::Values values = ReadValues(database);
    Execute(database, kJournal);
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return values;
}

fs::path StoreFile::SetAside(std::error_code& failure) {
    database_.reset();
    // Every copy is kept: a store holds the player's progress.
    fs::path kept;
    for (int number = 1; kept.empty() || fs::exists(kept); ++number) kept = DamagedCopy(file_, number);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (fs::exists(file_.string() + suffix)) fs::rename(file_.string() + suffix, kept.string() + suffix, failure);
        if (failure) break;
    }
    return kept;
}

void StoreFile::Write(const std::set<std::string>& keys, const KeyValueStore::Values& values) {
    // The start said that nothing is saved.
    if (unreadable_) return;
    if (!database_) OpenForWriting();
    sqlite3* database = database_.get();
    try {
        WriteOnce(keys, values);
    } catch (const SqlError&) {
        // The journal may hold the room that the store needs: folded into the store and cut off, it gives it back.
        sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        try {
            WriteOnce(keys, values);
        } catch (const SqlError& error) {
            throw std::runtime_error(fmt::format("Cannot save to {}: {}", file_.string(), error.what()));
        }
    }
}

void StoreFile::WriteOnce(const std::set<std::string>& keys, const KeyValueStore::Values& values) {
    sqlite3* database = database_.get();
    try {
        Execute(database, "BEGIN IMMEDIATE");
        Statement put(database, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)");
        Statement erase(database, "DELETE FROM prefs WHERE key = ?");
        for (const std::string& key : keys) {
            const auto found = values.find(key);
            Statement& statement = found == values.end() ? erase : put;
            statement.Bind(1, key);
            if (found != values.end()) std::visit([&](const auto& value) { put.Bind(2, value); }, found->second);
            statement.Step();
        }
        Execute(database, "COMMIT");
    } catch (const SqlError&) {
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace engine
