/*
 * Starts the driver as a child process in each test and judges it from outside, by its replies,
 * exit code, log and pictures. Commands go through one DriverProcess in order, so a reply reflects
 * what the earlier commands left behind. An orderly run sends `quit` and then calls Finish, which
 * gives 0; a refused start or a kill by the watch shows as another code. Tests that read a log or
 * a picture name it after the process id or the data folder and remove it after reading.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>

#include "engine/core/file.h"
#include "play/driver_process.h"

namespace play {
namespace {

// Pins the clock, the device id and the seed, inputs that could otherwise differ between two runs
// and change the picture.
const std::vector<std::string> kFixedRun{"--now", "2024-03-05T10:00:00", "--device-id", "0123456789abcdef", "--seed",
                                         "7"};

TEST(Driver, AnswersEveryLineAndRefusesWhatItDoesNotKnow) {
    DriverProcess driver({"--server", "none"});
    // Each command is paired with the `ok` it must get. All go to one process, so a refusal must
    // also leave the driver able to answer the next line.
    const std::vector<std::pair<std::string, bool>> commands{{"wait 0.5", true},
                                                             {"wait", false},
                                                             {"wait -1", false},
                                                             {"tap 10", false},
                                                             {"move 1 x", false},
                                                             {"dance", false},
                                                             {"key q", false},
                                                             {"key escape", true},
                                                             {"ads fill 2", false},
                                                             {"ads fill 0", true},
                                                             {"ads revenue 0.01", true},
                                                             {"shot", false},
                                                             {"background 2", true},
                                                             {"type hello", true},
                                                             {"up", true}};
    for (const auto& [command, ok] : commands) {
        const auto reply = driver.Send(command);
        EXPECT_EQ(reply.at("ok"), ok) << command << ": " << reply.dump();
        if (!ok) {
            EXPECT_FALSE(reply.at("error").get<std::string>().empty()) << command;
        }
    }
    // Asked after the refusals above, so the empty `faults` also shows that a refused command is
    // not counted as a fault.
    const auto scene = driver.Send("scene");
    for (const char* key : {"panels", "buttons", "texts", "cards", "ad", "banner", "paused", "sounds", "faults"}) {
        EXPECT_TRUE(scene.contains(key)) << key;
    }
    EXPECT_EQ(scene.at("faults"), nlohmann::json::array());
    EXPECT_EQ(driver.Send("quit").at("ok"), true);
    EXPECT_EQ(driver.Finish(), 0);
}

TEST(Driver, TellsTheMainThreadsWorstFrameSinceTheLastAsk) {
    DriverProcess driver({"--server", "none"});
    // This reply is dropped: asking starts the count afresh, which keeps the frames of the start
    // out of the next answer.
    driver.Send("cpu");
    driver.Send("wait 1");
    const auto second = driver.Send("cpu");
    // One second of game time is 60 frames exactly, however long the machine took over them.
    EXPECT_EQ(second.at("frames"), 60);
    EXPECT_GT(second.at("worst").get<double>(), 0);
    EXPECT_LT(second.at("worst").get<double>(), 0.25);
    // No wait lies between the two asks, so no frame has run and both figures are back at zero.
    const auto again = driver.Send("cpu");
    EXPECT_EQ(again.at("frames"), 0);
    EXPECT_EQ(again.at("worst").get<double>(), 0);
}

TEST(Driver, AWatchedDriverPastItsMemoryOrTimeIsEndedAndSaysWhy) {
    DriverProcess hungry({"--server", "none"});
    // One megabyte is less than the running game needs, while 60 seconds is far off, so memory is
    // the limit that trips.
    hungry.Watch(1, 60);
    // The watch works on a thread of its own, so the kill may land during any of these commands;
    // Send throws once the driver is gone.
    EXPECT_THROW(
        {
            for (int step = 0; step < 100; ++step) hungry.Send("wait 0.1");
        },
        std::runtime_error);
    // A death by signal is told as 128 plus its number: 137 for SIGKILL.
    EXPECT_EQ(hungry.Finish(), 128 + SIGKILL);
    EXPECT_THAT(hungry.Verdict(), testing::StartsWith("the driver's memory reached"));

    DriverProcess slow({"--server", "none"});
    // Now memory is out of reach, and a day of game time, over five million frames, cannot be run
    // in 0.2 s.
    slow.Watch(100'000, 0.2);
    EXPECT_THROW(slow.Send("wait 86400"), std::runtime_error);
    EXPECT_EQ(slow.Finish(), 128 + SIGKILL);
    EXPECT_EQ(slow.Verdict(), "the driver gave no reply for 0.2 s");
}

TEST(Driver, OfflineTheLogSaysSoOnceAtTheStartAndNothingForEachRequest) {
    const std::filesystem::path log =
        std::filesystem::temp_directory_path() / fmt::format("klondike-offline-{}.log", getpid());
    {
        // The inner scope ends the driver before its log is read.
        DriverProcess driver({"--server", "none"}, log);
        // A new player's first deal, and a while at it: the start's requests and the deal's reports.
        for (const char* command : {"wait 0.5", "tap 100 912", "tap 360 1080", "wait 6", "tap 360 976", "wait 30"})
            driver.Send(command);
        EXPECT_EQ(driver.Send("quit").at("ok"), true);
        EXPECT_EQ(driver.Finish(), 0);
    }
    // A missing log reads as an empty text, which fails the first check below.
    const std::string said = engine::ReadFile(log, SIZE_MAX).value_or("");
    std::filesystem::remove(log);
    EXPECT_THAT(said, testing::StartsWith("warning: The game plays offline"));
    // One line break means one line in all; a warning for each request would raise the count.
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
}

TEST(Driver, TheSameFlagsGiveTheSameScreenshot) {
    std::vector<std::string> pictures;
    for (int run = 0; run < 2; ++run) {
        DriverProcess driver(kFixedRun);
        // Beside the data folder, not in it: a folder `/tmp/a` gives `/tmp/a.png`, so two runs
        // with folders of their own do not share a picture.
        const auto shot = driver.DataDir().parent_path() / (driver.DataDir().filename().string() + ".png");
        driver.Send("wait 3");
        TapButton(driver, "Toggle");
        TapButton(driver, "Start");
        driver.Send("wait 5");
        ASSERT_EQ(driver.Send("shot " + shot.string()).at("ok"), true);
        pictures.push_back(engine::ReadFile(shot, SIZE_MAX).value_or(""));
        std::filesystem::remove(shot);
    }
    // Without a least size, two unread pictures, both empty, would pass as equal.
    EXPECT_GT(pictures[0].size(), 10000u);
    // Compared inside EXPECT_TRUE so that a failure does not print the raw bytes of both pictures.
    EXPECT_TRUE(pictures[0] == pictures[1]);
}

TEST(Driver, ABadFlagOrAFolderInUseEndsTheRunWithASentence) {
    const std::filesystem::path log =
        std::filesystem::temp_directory_path() / fmt::format("klondike-flags-{}.log", getpid());
    // Several values lie just past an edge: port 0, the second before 1970, an id of 257
    // characters. The id of 131071 characters, with its closing zero byte, fills the 131072 bytes
    // Linux allows one argument, so it still reaches the driver.
    for (const auto& [flag, value] :
         std::vector<std::pair<std::string, std::string>>{{"--size", "huge"},
                                                          {"--server", "http://127.0.0.1:99999"},
                                                          {"--server", "http://127.0.0.1:0"},
                                                          {"--server", "http://" + std::string(131000, 'h') + "!"},
                                                          {"--server", "http://https://h"},
                                                          {"--now", "0000-01-01T00:00:00"},
                                                          {"--now", "1969-12-31T23:59:59"},
                                                          {"--device-id", "device\nid"},
                                                          {"--device-id", std::string(257, 'd')},
                                                          {"--device-id", std::string(131071, 'd')}}) {
        SCOPED_TRACE(flag + " " + value.substr(0, 20));
        EXPECT_EQ(DriverProcess({flag, value}, log).Finish(), 105);
        // The runs share one log, which must begin anew each time: were it appended to, it would
        // still start with `--size` when a later flag is checked.
        EXPECT_THAT(engine::ReadFile(log, SIZE_MAX).value_or(""), testing::StartsWith(flag + ": "));
    }
    std::filesystem::remove(log);
    // The edges of what is taken.
    for (const std::vector<std::string>& flags :
         std::vector<std::vector<std::string>>{{"--server", "http://127.0.0.1:65535"},
                                               {"--server", "none", "--now", "1970-01-01T00:00:00"},
                                               {"--server", "none", "--device-id", std::string(256, 'd')}}) {
        SCOPED_TRACE(flags.back().substr(0, 20));
        DriverProcess taken(flags);
        EXPECT_EQ(taken.Send("wait 0.1").at("ok"), true);
        EXPECT_EQ(taken.Send("quit").at("ok"), true);
        EXPECT_EQ(taken.Finish(), 0);
    }
    DriverProcess first;
    // The reply proves that the first driver is up and holds its folder before the second one
    // tries it.
    ASSERT_EQ(first.Send("wait 0.1").at("ok"), true);
    // A folder in use ends with 1, apart from the 105 of a bad flag. `first` must stay alive until
    // here.
    EXPECT_EQ(DriverProcess({"--data-dir", first.DataDir().string()}).Finish(), 1);
}

}  // namespace
}  // namespace play
