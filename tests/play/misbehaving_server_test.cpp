#include "play/misbehaving_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

namespace play {
namespace {

/// A reply of the game's, the client configuration, as the misbehaving server spoils it.
struct Fetched {
    std::string Body;
    double Seconds = 0;
};

/// Reads at most `most` bytes, so that a body that never ends is left once that much has come.
Fetched Fetch(Misdeed misdeed, std::size_t most = std::size_t{64} << 20) {
    MisbehavingServer server("/clientconfig", misdeed);
    httplib::Client client(server.BaseUrl());
    client.set_read_timeout(std::chrono::seconds(10));
    Fetched fetched;
    const auto start = std::chrono::steady_clock::now();
    client.Get("/clientconfig", [&](const char* data, std::size_t length) {
        fetched.Body.append(data, length);
        return fetched.Body.size() < most;
    });
    fetched.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return fetched;
}

/// How deep the value nests at its deepest, in arrays and objects.
int Depth(const std::string& text) {
    int depth = 0;
    int deepest = 0;
    for (const char each : text) {
        if (each == '[' || each == '{') deepest = std::max(deepest, ++depth);
        if (each == ']' || each == '}') --depth;
    }
    return deepest;
}

TEST(MisbehavingServer, SpoilsTheSoundReplyInEachWayItNames) {
    const std::string sound = Fetch(Misdeed::None).Body;
    const auto soundValue = nlohmann::json::parse(sound);
    ASSERT_EQ(soundValue.at("code"), 0);

    const std::string longer = Fetch(Misdeed::Lengthen).Body;
    EXPECT_GT(longer.size(), sound.size());
    EXPECT_EQ(longer.substr(0, sound.size()), sound);

    EXPECT_GE(Fetch(Misdeed::Bloat).Body.size(), std::size_t{10} << 20);

    const std::string nested = Fetch(Misdeed::Nest).Body;
    EXPECT_GE(Depth(nested), 10'000);
    EXPECT_TRUE(nlohmann::json::accept(nested));

    const auto swapped = nlohmann::json::parse(Fetch(Misdeed::Swap).Body);
    EXPECT_NE(swapped, soundValue);
    EXPECT_EQ(swapped.flatten().size() <= soundValue.flatten().size() + 3, true) << "one value changed, no more";

    const Fetched stalled = Fetch(Misdeed::Stall);
    EXPECT_EQ(stalled.Body, sound);
    EXPECT_GE(stalled.Seconds, 1.4);

    // A body that never ends is still coming when the client has read four megabytes and leaves.
    EXPECT_EQ(Fetch(Misdeed::Endless, std::size_t{4} << 20).Body.size() >= std::size_t{4} << 20, true);
}

}  // namespace
}  // namespace play
