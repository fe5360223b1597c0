#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace play {

/// The driver program, run as a player's bug report would run it: flags on the command line, one command a line in,
/// one reply a line out.
class DriverProcess {
public:
    /// A fresh data folder of its own unless `--data-dir` is among the flags. The log goes to `logFile` when one is
    /// named, else to the test's own standard error. A `launcher`, a program by its full path and its arguments, runs
    /// the driver in place of the test, for instance with fewer rights.
    explicit DriverProcess(std::vector<std::string> flags = {}, const std::filesystem::path& logFile = {},
                           std::vector<std::string> launcher = {});
    DriverProcess(const DriverProcess&) = delete;
    ~DriverProcess();

    nlohmann::json Send(const std::string& command);
    /// Sends a command without waiting for its reply, so that a kill can land while it runs.
    void Post(const std::string& command);
    /// Closes the input and waits for the exit code.
    int Finish();
    /// Ends the run at once, as a phone does to an app in the background.
    void Kill();
    bool IsRunning() const { return pid_ > 0; }

    /// From now on, ends the driver at once when the peak of its memory passes `mostMegabytes` or when one command
    /// goes unanswered for `mostSeconds`, so that a game that eats the machine or freezes is a fault, not a hang.
    void Watch(double mostMegabytes, double mostSeconds);
    /// Why the watch ended the driver, or an empty text.
    std::string Verdict() const;
    /// The peak of the driver's resident memory so far, in megabytes; 0 once it has finished.
    double PeakMegabytes() const;

    const std::filesystem::path& DataDir() const { return dataDir_; }

private:
    void StopWatching();

    std::filesystem::path dataDir_;
    pid_t pid_ = -1;
    std::thread watcher_;
    std::atomic<bool> watching_ = false;
    /// When the command in flight was sent, in nanoseconds of the steady clock, or 0.
    std::atomic<long long> sentAt_ = 0;
    mutable std::mutex verdictMutex_;
    std::string verdict_;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

/// The button of that name in a scene reply; fails the test when there is none.
nlohmann::json FindButton(const nlohmann::json& scene, const std::string& name);
/// Taps the middle of the named button.
void TapButton(DriverProcess& driver, const std::string& name);
/// Taps the middle of a button or card of a scene reply.
void Tap(DriverProcess& driver, const nlohmann::json& item);
/// Taps its way past whatever stands before the table, a round a second: the consent gate, then any panel's close or
/// exit button, until the table shows its cards and its undo button. Returns the scene once the last tap has settled.
nlohmann::json ReachTable(DriverProcess& driver);

}  // namespace play
