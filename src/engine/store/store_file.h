#pragma once

#include <cstdio>

#include "engine/store/key_value_store.h"

struct sqlite3;

namespace engine {

/// The SQLite database behind the store, locked against a second game. Failures throw std::runtime_error.
class StoreFile {
public:
    explicit StoreFile(std::filesystem::path file);
    StoreFile(const StoreFile&) = delete;
    ~StoreFile();

    /// Opens the database. A damaged one is set aside and an empty one takes its place. One in a full or read-only
    /// folder is read without writing, and opened for writing at the first write that finds room.
    KeyValueStore::Values Read();
    /// Writes the given keys in one transaction, deleting those that have no value. A write that fails is tried once
    /// more after the journal is folded into the store and cut off, which gives back its room on a full disk. After a
    /// read that could not read all of the file, writes nothing.
    void Write(const std::set<std::string>& keys, const KeyValueStore::Values& values);

private:
    /// Names the store for SQLite through a descriptor of its folder when its path is past SQLite's limit.
    void NameShortly();
    /// The database by that name; SQLite's error on it tells whether it opened.
    sqlite3* Open(int flags) const;
    void WriteOnce(const std::set<std::string>& keys, const KeyValueStore::Values& values);
    KeyValueStore::Values OpenAndRead();
    KeyValueStore::Values ReadWithoutWriting(const std::string& why);
    KeyValueStore::Values Unreadable(const std::string& why);
    void OpenForWriting();
    /// Renames the file and its journal to a free name, which it returns; stops at the first rename that fails.
    std::filesystem::path SetAside(std::error_code& failure);

    std::filesystem::path file_;
    /// What SQLite knows the file by, through the file system layer `vfs_` (none for its own).
    std::string name_;
    const char* vfs_ = nullptr;
    int folder_ = -1;
    /// Why the store cannot be named to SQLite at all.
    std::string unnamable_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> lock_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
    bool unreadable_ = false;
};

}  // namespace engine
