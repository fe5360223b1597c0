#pragma once

#include <cstdio>

#include "engine/store/key_value_store.h"

struct sqlite3;

namespace engine {

/// The SQLite database behind the store, locked against a second game. Failures throw std::runtime_error.
class StoreFile {
public:
    explicit StoreFile(std::filesystem::path file);

    /// Opens the database. A damaged one is set aside and an empty one takes its place. One in a full or read-only
    /// folder is read without writing, and opened for writing at the first write that finds room.
    KeyValueStore::Values Read();
    /// Writes the given keys in one transaction, deleting those that have no value. After a read that could not read
    /// all of the file, writes nothing.
    void Write(const std::set<std::string>& keys, const KeyValueStore::Values& values);

private:
    KeyValueStore::Values OpenAndRead();
    KeyValueStore::Values ReadWithoutWriting(const std::string& why);
    KeyValueStore::Values Unreadable(const std::string& why);
    void OpenForWriting();
    /// Renames the file and its journal to a free name, which it returns; stops at the first rename that fails.
    std::filesystem::path SetAside(std::error_code& failure);

    std::filesystem::path file_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> lock_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
    bool unreadable_ = false;
};

}  // namespace engine
