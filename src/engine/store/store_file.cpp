#include "engine/store/store_file.h"

#include <sqlite3.h>
#include <sys/file.h>

#include <cstring>
#include <stdexcept>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct SqlError : std::runtime_error {
    explicit SqlError(sqlite3* database) : runtime_error(sqlite3_errmsg(database)), Code(sqlite3_errcode(database)) {}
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

    KeyValueStore::Value Value(int column) const {
        const int type = sqlite3_column_type(statement_, column);
        if (type == SQLITE_INTEGER) return sqlite3_column_int(statement_, column);
        if (type == SQLITE_FLOAT) return static_cast<float>(sqlite3_column_double(statement_, column));
        return Text(column);
    }

private:
    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};

void Execute(sqlite3* database, const char* sql) {
    if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw SqlError(database);
}

}  // namespace

StoreFile::StoreFile(fs::path file)
    : file_(std::move(file)), lock_(nullptr, std::fclose), database_(nullptr, sqlite3_close) {
    const fs::path folder = file_.parent_path();
    std::error_code error;
    fs::create_directories(folder, error);
    lock_.reset(std::fopen((file_.string() + ".lock").c_str(), "ae"));
    if (!lock_)
        throw std::runtime_error(fmt::format("Cannot use the folder {}: {}.", folder.string(), std::strerror(errno)));
    if (flock(fileno(lock_.get()), LOCK_EX | LOCK_NB) != 0)
        throw std::runtime_error(fmt::format("Another game is already running on the folder {}.", folder.string()));
}

KeyValueStore::Values StoreFile::Read() {
    try {
        return OpenAndRead();
    } catch (const SqlError& error) {
        if (!error.MeansDamage())
            throw std::runtime_error(fmt::format("Cannot open {}: {}.", file_.string(), error.what()));
        const fs::path kept = SetAside();
        Log::Error("{} is damaged ({}) and was kept as {}", file_.string(), error.what(), kept.string());
    }
    return OpenAndRead();
}

KeyValueStore::Values StoreFile::OpenAndRead() {
    sqlite3* database = nullptr;
    const int opened = sqlite3_open(file_.c_str(), &database);
    database_.reset(database);
    if (opened != SQLITE_OK) throw SqlError(database);

    // Until the file has proved sound, closing it must not fold its journal into it.
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Execute(database, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)");
    KeyValueStore::Values values;
    for (Statement rows(database, "SELECT key, value FROM prefs"); rows.Step();) values[rows.Text(0)] = rows.Value(1);
    Execute(database, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return values;
}

fs::path StoreFile::SetAside() {
    database_.reset();
    std::string kept;
    for (int number = 1; kept.empty() || fs::exists(kept); ++number)
        kept = fmt::format("{}.damaged-{}", file_.string(), number);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (fs::exists(file_.string() + suffix)) fs::rename(file_.string() + suffix, kept + suffix);
    }
    return kept;
}

void StoreFile::Write(const std::set<std::string>& keys, const KeyValueStore::Values& values) {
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
    } catch (const SqlError& error) {
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        throw std::runtime_error(fmt::format("Cannot save to {}: {}", file_.string(), error.what()));
    }
}

}  // namespace engine
