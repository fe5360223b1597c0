#pragma once

#include <httplib.h>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "net/serving.h"

namespace play {

/// The ways a reply can go wrong, each one of them a real network's habit or a hostile server's. The first ones put a
/// reply of their own in place of the sound one; from `Lengthen` on, each spoils the sound reply itself: a few bytes
/// more than it has, a body tens of megabytes long, a value nested many thousands deep (the whole reply or one member),
/// one value of the wrong type, a pause in the middle of the body, or a body that never ends.
enum class Misdeed {
    None,
    Refuse,
    Hang,
    Rubbish,
    Mistyped,
    Truncate,
    Slow,
    Lengthen,
    Bloat,
    Nest,
    Swap,
    Stall,
    Endless
};
/// Each misdeed with its share of the replies.
using MisdeedWeights = std::vector<std::pair<Misdeed, int>>;

/// The game server's stand-in on a bad day: it answers as the local server does, but a seeded share of its replies
/// close the connection, hang, come slowly, come cut short, or carry rubbish or values of the wrong type, and, when
/// asked for, the sound reply lengthened, bloated, nested deep, with a value of another type, stalled or never ending.
/// The random player launches the game against it, so that every reply and download meets each of these faults in
/// time, and the hostile soak does so at every launch.
class MisbehavingServer {
public:
    /// Does the misdeeds given, each as often as its weight says, or else the usual mix of the first seven, half of
    /// the replies sound; only to the paths that match `paths`, when it is given. With `newerConfig`, its version
    /// record calls every configuration file newer than the built-in one, so that the game fetches them all.
    explicit MisbehavingServer(std::uint32_t seed, MisdeedWeights weights = {}, const std::string& paths = {},
                               bool newerConfig = false);
    /// Spoils every reply to a path that matches `target` in the one way given, and answers the rest soundly. Its
    /// version record calls every configuration file newer than the built-in one, so that the game fetches them all.
    MisbehavingServer(const std::string& target, Misdeed misdeed);
    MisbehavingServer(const MisbehavingServer&) = delete;
    ~MisbehavingServer();

    /// The driver's `--server` flag for this server.
    const std::string& BaseUrl() const { return baseUrl_; }
    /// How often each misdeed was done so far.
    std::map<Misdeed, int> Counts() const;
    /// The last misdeeds done, each with the path of the request it spoiled, the latest last.
    std::vector<std::string> Recent() const;

private:
    MisbehavingServer(std::uint32_t seed, std::function<Misdeed(const httplib::Request&)> choose, bool newerConfig);
    Misdeed Choose(const std::string& path);
    void Spoil(Misdeed misdeed, httplib::Response& response);
    /// Spoils the sound reply that routing has made.
    void SpoilSound(Misdeed misdeed, httplib::Response& response);
    /// Waits up to that long, or until the server stops; false once it stops.
    bool Pause(std::chrono::milliseconds time);
    int Between(int low, int high);

    httplib::Server server_;
    std::optional<fixtures::Serving> serving_;
    std::string baseUrl_;
    mutable std::mutex mutex_;
    std::mt19937 random_;
    MisdeedWeights weights_;
    std::map<Misdeed, int> counts_;
    std::vector<std::string> recent_;
    std::atomic<bool> stopping_ = false;
};

const char* NameOf(Misdeed misdeed);
/// The misdeed of that name, as `NameOf` gives it, if there is one.
std::optional<Misdeed> MisdeedNamed(const std::string& name);
/// Every misdeed.
std::vector<Misdeed> AllMisdeeds();

}  // namespace play
