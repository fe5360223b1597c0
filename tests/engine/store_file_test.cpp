/*
 * Runs the file-backed store of values against real files in a temporary folder, and sets up the
 * troubles a disk can hold: foreign databases, odd file types, numbers out of range, no room left
 * and a long path. Tests that check what was saved close the StoreFile that wrote it and open
 * another, so that they see what reached the disk. The fixture gathers the error lines of the log,
 * which lets a test demand exactly one complaint. Openings that could block on a pipe run on a
 * second thread with a time limit, so a hang becomes a failure.
 */
#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <future>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/file.h"
#include "engine/core/log.h"
#include "engine/store/store_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class StoreFileTest : public testing::Test {
protected:
    // The process number in the name keeps test processes that run at the same time out of each
    // other's folder. Whatever an earlier process of the same number left there is removed first.
    StoreFileTest() : folder_(fs::temp_directory_path() / fmt::format("klondike-store-file-{}", getpid())) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Log::Listen([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Error) errors_.emplace_back(line);
        });
    }
    ~StoreFileTest() override { fs::remove_all(folder_); }

    fs::path File() const { return folder_ / "store.db"; }

    /// Hears the log.
    Engine engine_;
    fs::path folder_;
    // Holds lines of level Error only. Tests that loop over several cases clear it at the start of
    // each, since they compare the whole list.
    std::vector<std::string> errors_;
};

/// A database that holds some other table, but not the one of the values.
void WriteForeignDatabase(const fs::path& file) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('kept')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(database);
}

TEST_F(StoreFileTest, AFileWithoutTheTableOfValuesIsKeptAsideAndAFreshOneTakesItsPlace) {
    // A file of no bytes and a sound database without the expected table must be treated alike.
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> cases{
        {"empty", [](const fs::path& file) { std::ofstream{file}; }},
        {"another table", WriteForeignDatabase},
    };
    for (const auto& [name, write] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        errors_.clear();
        write(File());
        // Read before the store touches the file, to compare with the copy set aside.
        const std::optional<std::string> bytes = ReadFile(File(), SIZE_MAX);
        {
            // The inner scope closes this store before the file is opened again below.
            StoreFile store(File());
            EXPECT_TRUE(store.Read().empty());
            store.Write({"Score"}, {{"Score", 7}});
        }
        EXPECT_THAT(errors_, testing::ElementsAre(testing::AllOf(testing::HasSubstr(File().string()),
                                                                 testing::HasSubstr("store.db.damaged-1"))));
        // Compared inside EXPECT_TRUE so that a failure does not print the bytes of a whole
        // database.
        EXPECT_TRUE(ReadFile(File().string() + ".damaged-1", SIZE_MAX) == bytes) << "set aside, not lost";
        EXPECT_EQ(StoreFile(File()).Read(), (KeyValueStore::Values{{"Score", 7}}));
    }
}

TEST_F(StoreFileTest, AWholeNumberBeyondTheRangeOfAnIntIsHeldToItWithOneErrorThatNamesItsKey) {
    {
        // Opening and reading once leaves a file with the table prefs, which the INSERT below
        // needs.
        StoreFile store(File());
        store.Read();
    }
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &database), SQLITE_OK);
    // Cutting these to 32 bits would give believable wrong values: 4294967301 is 2^32 + 5 and
    // would become 5, and -4294967296 would become 0. Wins and Losses sit exactly on the limits,
    // so they must come back unchanged and without an error.
    EXPECT_EQ(sqlite3_exec(database,
                           "INSERT INTO prefs VALUES ('Launches', 4294967301), ('Moves', 9223372036854775807), "
                           "('Score', -4294967296), ('Wins', 2147483647), ('Losses', -2147483648)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(database);

    const KeyValueStore::Values read = StoreFile(File()).Read();
    constexpr int kLargest = std::numeric_limits<int>::max();
    constexpr int kSmallest = std::numeric_limits<int>::min();
    EXPECT_EQ(read, (KeyValueStore::Values{{"Launches", kLargest},
                                           {"Moves", kLargest},
                                           {"Score", kSmallest},
                                           {"Wins", kLargest},
                                           {"Losses", kSmallest}}));
    EXPECT_THAT(errors_, testing::UnorderedElementsAre(testing::HasSubstr("\"Launches\" is 4294967301"),
                                                       testing::HasSubstr("\"Moves\" is 9223372036854775807"),
                                                       testing::HasSubstr("\"Score\" is -4294967296")));
}

/// The message that opening the store at `file` ends with, or none. An opening that hangs fails the test, and is
/// let go by a reader of the lock file.
std::optional<std::string> OpeningFailure(const fs::path& file) {
    constexpr auto kLongestOpening = std::chrono::seconds(5);
    // The opening runs on its own thread because opening a named pipe can block without end.
    auto opening = std::async(std::launch::async, [&file]() -> std::optional<std::string> {
        try {
            // The braces make a temporary that is closed at once; with parentheses this line would
            // declare a variable called file.
            StoreFile{file};
        } catch (const std::runtime_error& error) {
            // Other kinds of exception are not turned into a message: the future carries them to
            // get() below, which throws them in the test.
            return error.what();
        }
        return std::nullopt;
    });
    if (opening.wait_for(kLongestOpening) == std::future_status::timeout) {
        ADD_FAILURE() << "opening the store hangs";
        // A writer that waits on a pipe goes on once somebody opens it for reading, and O_NONBLOCK
        // lets this open return without a writer. The reader stays open until the opening has
        // ended. Without it the wait would last for good, as would the destructor of a future made
        // by std::async.
        const int reader = open((file.string() + ".lock").c_str(), O_RDONLY | O_NONBLOCK);
        opening.wait();
        close(reader);
    }
    return opening.get();
}

TEST_F(StoreFileTest, ALockFileThatIsNoFileStopsTheStartWithOneSentenceThatSaysWhatItIs) {
    const fs::path lock = File().string() + ".lock";
    // The folder "gone" is never made, so a link to this path leads nowhere.
    const fs::path missing = folder_ / "gone" / "store.db.lock";
    const std::vector<std::tuple<const char*, std::function<void()>, std::string>> cases{
        {"folder", [&] { fs::create_directory(lock); }, "is a folder"},
        {"named pipe", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); }, "is a named pipe"},
        {"dangling link", [&] { fs::create_symlink(missing, lock); },
         fmt::format("is a link to {}, which does not exist", missing.string())},
    };
    for (const auto& [name, make, said] : cases) {
        SCOPED_TRACE(name);
        // Empties the folder, since the lock path must be free before the next kind of thing is
        // made there.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        make();
        EXPECT_EQ(OpeningFailure(File()), fmt::format("Cannot lock the folder {}: its lock file {} {}.",
                                                      folder_.string(), lock.string(), said));
    }
}

TEST_F(StoreFileTest, AStoreThatIsAFolderIsNamedOnceAndTheGamePlaysWithoutSaving) {
    fs::create_directory(File());
    StoreFile store(File());
    EXPECT_TRUE(store.Read().empty());
    EXPECT_NO_THROW(store.Write({"Score"}, {{"Score", 7}}));
    EXPECT_THAT(errors_, testing::ElementsAre(fmt::format(
                             "Cannot read {} (it is a folder); the game plays from its defaults and saves nothing",
                             File().string())));
    // Neither the read nor the write may leave a file inside the folder that stands in the store's
    // place.
    EXPECT_TRUE(fs::is_empty(File()));
}

TEST_F(StoreFileTest, AJournalThatIsNoFileIsNamedOnceWithoutWaitingOnItAndTheStoreIsLeftAsItWas) {
    for (const char* suffix : {"-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        errors_.clear();
        {
            // Saves 7 and closes. SQLite removes its journal files when the last connection closes
            // in good order, which leaves the name free for the pipe.
            StoreFile store(File());
            store.Read();
            store.Write({"Score"}, {{"Score", 7}});
        }
        const fs::path journal = File().string() + suffix;
        ASSERT_EQ(mkfifo(journal.c_str(), 0644), 0);
        // On a thread of its own, since a read from a pipe without data could wait for ever.
        auto reading = std::async(std::launch::async, [this] {
            StoreFile store(File());
            const KeyValueStore::Values values = store.Read();
            store.Write({"Score"}, {{"Score", 8}});
            return values;
        });
        if (reading.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
            ADD_FAILURE() << "reading the store waits on its journal";
            // Opened for both reading and writing, the pipe has two ends at once, so this open
            // does not wait and the six bytes can wake a blocked reader.
            const int both = open(journal.c_str(), O_RDWR | O_NONBLOCK);
            EXPECT_EQ(write(both, "let go", 6), 6);
            close(both);
        }
        EXPECT_TRUE(reading.get().empty());
        EXPECT_THAT(errors_,
                    testing::ElementsAre(fmt::format(
                        "Cannot read {} ({} is a named pipe); the game plays from its defaults and saves nothing",
                        File().string(), journal.string())));
        fs::remove(journal);
        // With the pipe gone the store reads 7 again: the attempt to save 8 changed nothing.
        EXPECT_EQ(StoreFile(File()).Read(), (KeyValueStore::Values{{"Score", 7}}));
    }
}

/// Makes every file of this process stop growing past `bytes`, as a nearly full disk does, for its lifetime: a write
/// past it fails, without the signal that would end the process.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, so no write can meet the limit while SIGXFSZ
    // would still end the process. Only the soft limit is lowered; the hard one is kept, because a
    // process without privileges could not raise it again.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        signal_ = signal(SIGXFSZ, SIG_IGN);
        const rlimit limited{bytes, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // A copy would put the old limit back when it ended, while the first object still counted on
    // the lower one.
    FileSizeLimit(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        // Undone in the reverse order: the limit rises first, then the old signal handler returns.
        setrlimit(RLIMIT_FSIZE, &before_);
        signal(SIGXFSZ, signal_);
    }

private:
    rlimit before_{};
    sighandler_t signal_;
};

TEST_F(StoreFileTest, TheJournalStaysShortHoweverManySavesThereAre) {
    // 327,680 bytes, while the saves below carry 1,000,000 bytes of text. A journal that only grew
    // would pass the limit.
    constexpr std::uintmax_t kLongestJournal = 320 << 10;
    constexpr int kSaves = 1000;
    const std::string move(1000, 'm');
    StoreFile store(File());
    store.Read();
    std::uintmax_t longest = 0;
    for (int save = 0; save < kSaves; ++save) {
        // Fifty keys are written in turn, so the journal gets changes from different rows and not
        // one row over and over.
        store.Write({"Moves" + std::to_string(save % 50)}, {{"Moves" + std::to_string(save % 50), move}});
        // Measured after each save, since a journal that was cut back later would hide its longest
        // moment. The size call throws if the journal is missing.
        longest = std::max(longest, fs::file_size(File().string() + "-wal"));
    }
    EXPECT_LE(longest, kLongestJournal);
}

TEST_F(StoreFileTest, ADiskWithRoomForTheStoreButNotItsJournalTakesEverySave) {
    // 98,304 bytes for each file. The store holds just two small values and fits, but 400 saves of
    // over 1,000 bytes each would not fit in a journal that kept them all.
    constexpr rlim_t kRoom = 96 << 10;
    constexpr int kSaves = 400;
    const std::string move(1000, 'm');
    {
        StoreFile store(File());
        store.Read();
        // Declared after the store, so it is destroyed first and the store closes with the old
        // limit back in place.
        const FileSizeLimit limit(kRoom);
        for (int save = 0; save < kSaves; ++save) {
            ASSERT_NO_THROW(store.Write({"Moves", "Count"}, {{"Moves", move + std::to_string(save)}, {"Count", save}}))
                << "save " << save;
        }
    }
    EXPECT_EQ(StoreFile(File()).Read(),
              (KeyValueStore::Values{{"Moves", move + std::to_string(kSaves - 1)}, {"Count", kSaves - 1}}));
}

// Each added folder name has 60 characters, well under the usual limit of 255 for one name, so it
// is the whole path that is long.
TEST_F(StoreFileTest, AStoreInAFolderOfAVeryLongPathIsSavedAndReadBack) {
    fs::path deep = folder_;
    while (deep.string().size() < 600) deep /= std::string(60, 'd');
    fs::create_directories(deep);
    const fs::path file = deep / "store.db";
    {
        StoreFile store(file);
        EXPECT_TRUE(store.Read().empty());
        store.Write({"Score"}, {{"Score", 7}});
    }
    EXPECT_EQ(StoreFile(file).Read(), (KeyValueStore::Values{{"Score", 7}}));
    EXPECT_THAT(errors_, testing::IsEmpty());
    // The file must stand at the full path, not at a shortened one that the store would read back
    // just as happily.
    EXPECT_TRUE(fs::is_regular_file(file));
}

}  // namespace
}  // namespace engine
