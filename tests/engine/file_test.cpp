/*
 * Checks reading a whole file and replacing one atomically on a real file system, against what may
 * stand at a path instead of a regular file: pipes, links, devices and folders. Each case sets up
 * the path, runs the call through WithinTime, so that a call that blocks fails the test instead of
 * hanging it, and then compares the result and the errors logged. Both tests reuse the same few
 * paths, so every round clears its own before it starts.
 */
#include "engine/core/file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr auto kLongestOpening = std::chrono::seconds(5);
// Small enough that the cases can stand exactly at the limit, with 256 bytes, and one past it,
// with 257.
constexpr std::uintmax_t kLimit = 256;

// Gives each test an empty folder, named by process id so that test processes running side by side
// do not share one, and gathers the lines logged as errors. Lesser levels are dropped, so an empty
// list does not rule out a warning.
class FileTest : public testing::Test {
protected:
    FileTest() : folder_(fs::temp_directory_path() / fmt::format("klondike-file-{}", getpid())) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Log::Listen([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Error) errors_.emplace_back(line);
        });
    }
    ~FileTest() override { fs::remove_all(folder_); }

    /// Hears the log.
    Engine engine_;
    fs::path folder_;
    std::vector<std::string> errors_;
};

/// Runs `work`, failing the test when it does not end in time; a named pipe that it waits on is let go by a reader
/// that stays till the end and a writer that leaves at once.
template <class Result>
Result WithinTime(const std::function<Result()>& work, const fs::path& pipe) {
    // It needs a thread of its own, since a deferred task would never time out. The future also
    // waits for its thread when destroyed, so the pipe has to be let go before this function can
    // return.
    auto running = std::async(std::launch::async, work);
    if (running.wait_for(kLongestOpening) != std::future_status::timeout) return running.get();
    ADD_FAILURE() << "waits on " << pipe.string();
    // The reader comes first: opening a pipe for writing without blocking fails while nobody reads
    // it. Held open, it also frees work that waits to write, and closing the writer gives work
    // that reads its end of file.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    EXPECT_EQ(write(writer, "let go", 6), 6);
    close(writer);
    Result result = running.get();
    close(reader);
    return result;
}

TEST_F(FileTest, OnlyARegularFileWithinItsLimitIsReadAndAnythingElseIsRefusedWithoutWaitingAndNamed) {
    const fs::path file = folder_ / "device-id";
    const fs::path regular = folder_ / "kept";
    std::ofstream(regular) << "kept bytes";
    // No value in Read means that the file is refused or missing; an empty Said means that nothing
    // may be logged, as for a missing file.
    struct Case {
        const char* Name;
        std::function<void()> Make;
        std::optional<std::string> Read;
        std::string Said;
    };
    const std::vector<Case> cases{
        {"link to a file", [&] { fs::create_symlink(regular, file); }, "kept bytes", ""},
        {"file at its limit", [&] { std::ofstream(file) << std::string(kLimit, 'a'); }, std::string(kLimit, 'a'), ""},
        {"missing", [] {}, std::nullopt, ""},
        {"named pipe", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, std::nullopt, "is a named pipe, not a file"},
        {"link to a named pipe",
         [&] {
             // A failed ASSERT leaves only this lambda, and the case then goes on to its
             // expectations.
             ASSERT_EQ(mkfifo((folder_ / "pipe").c_str(), 0644), 0);
             fs::create_symlink(folder_ / "pipe", file);
         },
         std::nullopt, "is a named pipe, not a file"},
        {"link to an endless device", [&] { fs::create_symlink("/dev/zero", file); }, std::nullopt,
         "is a device, not a file"},
        {"folder", [&] { fs::create_directory(file); }, std::nullopt, "is a folder, not a file"},
        {"file past its limit", [&] { std::ofstream(file) << std::string(kLimit + 1, 'a'); }, std::nullopt,
         fmt::format("is larger than the {} bytes that it can hold", kLimit)},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name);
        // Removes a link itself and not what it points to, so "kept" outlives the case that links
        // to it.
        fs::remove_all(file);
        fs::remove_all(folder_ / "pipe");
        errors_.clear();
        each.Make();
        const auto read = WithinTime<std::optional<std::string>>([&] { return ReadFile(file, kLimit); }, file);
        EXPECT_EQ(read, each.Read);
        if (each.Said.empty()) {
            EXPECT_THAT(errors_, testing::IsEmpty());
        } else {
            // The error names the path that was asked for, also where a link led elsewhere.
            EXPECT_THAT(errors_, testing::ElementsAre(fmt::format("{} {}, and is not read", file.string(), each.Said)));
        }
    }
}

TEST_F(FileTest, AWriteReplacesWhateverStandsAtItsTemporaryNameAndFollowsNoLinkOutOfTheFolder) {
    const fs::path file = folder_ / "device-id";
    // The name that the write goes through before the file takes its place; the cases put
    // something there first.
    const fs::path partial = file.string() + ".part";
    const fs::path outside = folder_ / "outside";
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"named pipe", [&] { ASSERT_EQ(mkfifo(partial.c_str(), 0644), 0); }},
        {"link", [&] { fs::create_symlink(outside, partial); }},
        {"stale file", [&] { std::ofstream(partial) << "half of an older write"; }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(partial);
        // Written afresh each round, so that damage done in one case cannot show up in the next.
        std::ofstream(outside) << "not ours";
        make();
        EXPECT_TRUE(WithinTime<bool>([&] { return WriteFileAtomically(file, "new id\n"); }, partial));
        EXPECT_EQ(ReadFile(file, kLimit), "new id\n");
        // The link was replaced rather than written through, or its target would hold the new id.
        EXPECT_EQ(ReadFile(outside, kLimit), "not ours");
        // Looks at the name itself without following a link, so a link left behind counts as
        // existing even if its target is gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(partial)));
    }
    EXPECT_THAT(errors_, testing::IsEmpty());
}

}  // namespace
}  // namespace engine
