#include "play/driver_process.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>

extern char** environ;

namespace play {
namespace {

/// Seconds the start may take to reach a table, with its downloads and whatever stands before the table.
constexpr int kLongestStartSeconds = 20;
/// How often the watch looks at the driver.
constexpr auto kWatchEvery = std::chrono::milliseconds(20);

long long SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// The peak of a process's resident memory, as its status in /proc tells it, in megabytes.
double PeakMegabytesOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::strtod(line.c_str() + 6, nullptr) / 1024;
    }
    return 0;
}

/// Long enough for a move's flight to land.
constexpr const char* kSettleAfterTap = "wait 0.8";

std::filesystem::path NewDataDir() {
    static std::atomic<int> made = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("klondike-play-" + std::to_string(getpid()) + "-" + std::to_string(made++));
    std::filesystem::remove_all(dir);
    return dir;
}

}  // namespace

DriverProcess::DriverProcess(std::vector<std::string> flags, const std::filesystem::path& logFile,
                             std::vector<std::string> launcher) {
    // A driver that has ended must fail the next command, not end the test program with it.
    signal(SIGPIPE, SIG_IGN);
    if (std::ranges::find(flags, "--data-dir") == flags.end()) {
        dataDir_ = NewDataDir();
        flags.insert(flags.begin(), {"--data-dir", dataDir_.string()});
    }
    std::vector<std::string> words = std::move(launcher);
    words.emplace_back(KLONDIKE_BINARY_DIR "/klondike-driver");
    words.insert(words.end(), flags.begin(), flags.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int toDriver[2];
    int fromDriver[2];
    if (pipe(toDriver) != 0 || pipe(fromDriver) != 0) throw std::runtime_error("no pipes");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toDriver[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromDriver[1], STDOUT_FILENO);
    if (!logFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    for (int end : {toDriver[0], toDriver[1], fromDriver[0], fromDriver[1]}) {
        posix_spawn_file_actions_addclose(&actions, end);
    }
    const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toDriver[0]);
    close(fromDriver[1]);
    if (failed != 0) throw std::runtime_error("cannot start the driver");
    in_ = fdopen(toDriver[1], "w");
    out_ = fdopen(fromDriver[0], "r");
}

DriverProcess::~DriverProcess() {
    if (pid_ > 0) Finish();
    StopWatching();
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_);
}

void DriverProcess::Post(const std::string& command) {
    if (!in_) throw std::runtime_error("the driver has finished");
    fputs((command + "\n").c_str(), in_);
    fflush(in_);
}

nlohmann::json DriverProcess::Send(const std::string& command) {
    sentAt_ = SteadyNanoseconds();
    Post(command);
    char* line = nullptr;
    std::size_t capacity = 0;
    const ssize_t length = getline(&line, &capacity, out_);
    sentAt_ = 0;
    const std::unique_ptr<char, decltype(&free)> owned(line, &free);
    if (length <= 1) {
        const std::string verdict = Verdict();
        throw std::runtime_error(verdict.empty() ? "the driver gave no reply to " + command
                                                 : verdict + ", during " + command);
    }
    return nlohmann::json::parse(line, line + length);
}

void DriverProcess::Watch(double mostMegabytes, double mostSeconds) {
    StopWatching();
    watching_ = true;
    watcher_ = std::thread([this, pid = pid_, mostMegabytes, mostSeconds] {
        const auto mostNanoseconds = static_cast<long long>(mostSeconds * 1e9);
        while (watching_) {
            std::string verdict;
            const long long sent = sentAt_;
            if (const double peak = PeakMegabytesOf(pid); peak > mostMegabytes) {
                verdict = fmt::format("the driver's memory reached {:.0f} MB, over {:g} MB", peak, mostMegabytes);
            } else if (sent != 0 && SteadyNanoseconds() - sent > mostNanoseconds) {
                verdict = fmt::format("the driver gave no reply for {:g} s", mostSeconds);
            }
            if (!verdict.empty()) {
                {
                    const std::lock_guard lock(verdictMutex_);
                    verdict_ = verdict;
                }
                kill(pid, SIGKILL);
                return;
            }
            std::this_thread::sleep_for(kWatchEvery);
        }
    });
}

void DriverProcess::StopWatching() {
    watching_ = false;
    if (watcher_.joinable()) watcher_.join();
}

std::string DriverProcess::Verdict() const {
    const std::lock_guard lock(verdictMutex_);
    return verdict_;
}

double DriverProcess::PeakMegabytes() const {
    return pid_ > 0 ? PeakMegabytesOf(pid_) : 0;
}

int DriverProcess::Finish() {
    // The watch goes on while the driver ends, which may hang too, and stops before the process is reaped, so that it
    // never signals another process of the same id.
    sentAt_ = SteadyNanoseconds();
    if (in_) fclose(in_);
    in_ = nullptr;
    siginfo_t ended{};
    waitid(P_PID, static_cast<id_t>(pid_), &ended, WEXITED | WNOWAIT);
    StopWatching();
    sentAt_ = 0;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    if (out_) fclose(out_);
    out_ = nullptr;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void DriverProcess::Kill() {
    if (pid_ > 0) kill(pid_, SIGKILL);
    Finish();
}

nlohmann::json FindButton(const nlohmann::json& scene, const std::string& name) {
    for (const auto& button : scene.at("buttons")) {
        if (button.at("name") == name) return button;
    }
    ADD_FAILURE() << "no button " << name << " in " << scene.at("buttons").dump();
    return {{"x", 0}, {"y", 0}};
}

void TapButton(DriverProcess& driver, const std::string& name) {
    Tap(driver, FindButton(driver.Send("scene"), name));
}

void Tap(DriverProcess& driver, const nlohmann::json& item) {
    driver.Send("tap " + item.at("x").dump() + " " + item.at("y").dump());
}

nlohmann::json ReachTable(DriverProcess& driver) {
    for (int round = 0, quiet = 0; round < kLongestStartSeconds; ++round) {
        const nlohmann::json scene = driver.Send("scene");
        const auto find = [&scene](const char* name) -> const nlohmann::json* {
            const auto& buttons = scene.at("buttons");
            const auto found = std::ranges::find(buttons, name, [](const auto& button) { return button.at("name"); });
            return found == buttons.end() ? nullptr : &*found;
        };
        // The journey's table has an exit of its own, which leaves the level. The table counts once it has shown
        // alone for a second, since a panel may open a moment after the last one closed.
        const bool table = find("undo") && !scene.at("cards").empty();
        if (table && !find("Start") && !find("close")) {
            if (++quiet > 1) break;
            driver.Send("wait 1");
            continue;
        }
        quiet = 0;
        if (const auto* start = find("Start")) {
            if (const auto* toggle = find("Toggle")) Tap(driver, *toggle);
            Tap(driver, *start);
        } else if (const auto* close = find("close")) {
            Tap(driver, *close);
        } else if (const auto* exit = find("exit"); exit && !table) {
            Tap(driver, *exit);
        } else if (!table && !scene.at("buttons").empty()) {
            // A screen without a close button, such as a map, is left by the back key.
            driver.Send("key escape");
        }
        driver.Send("wait 1");
    }
    driver.Send(kSettleAfterTap);
    return driver.Send("scene");
}

}  // namespace play
