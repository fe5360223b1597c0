#pragma once

#include <httplib.h>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <random>
#include <string>

namespace play {

/// The ways a reply can go wrong, each one of them a real network's habit.
enum class Misdeed { None, Refuse, Hang, Rubbish, Mistyped, Truncate, Slow };

/// The game server's stand-in on a bad day: it answers as the local server does, but a seeded share of its replies
/// close the connection, hang, come slowly, come cut short, or carry rubbish or values of the wrong type. The random
/// player launches the game against it, so that every reply and download meets each of these faults in time.
class MisbehavingServer {
public:
    explicit MisbehavingServer(std::uint32_t seed);
    /// Spoils every reply to a path that matches `target` in the one way given, and answers the rest soundly. Its
    /// version record calls every configuration file newer than the built-in one, so that the game fetches them all.
    MisbehavingServer(const std::string& target, Misdeed misdeed);
    MisbehavingServer(const MisbehavingServer&) = delete;
    ~MisbehavingServer();

    /// The driver's `--server` flag for this server.
    const std::string& BaseUrl() const { return baseUrl_; }
    /// How often each misdeed was done so far.
    std::map<Misdeed, int> Counts() const;

private:
    MisbehavingServer(std::uint32_t seed, std::function<Misdeed(const httplib::Request&)> choose, bool newerConfig);
    Misdeed Choose();
    void Spoil(Misdeed misdeed, httplib::Response& response);

    httplib::Server server_;
    std::future<void> accepting_;
    std::string baseUrl_;
    mutable std::mutex mutex_;
    std::mt19937 random_;
    std::map<Misdeed, int> counts_;
};

const char* NameOf(Misdeed misdeed);

}  // namespace play
