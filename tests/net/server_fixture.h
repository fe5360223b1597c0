#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/store/key_value_store.h"
#include "framework/architecture/capabilities.h"
#include "net/serving.h"

namespace Tovrin::Common::Testing {

/// The whole architecture without a scene, over a fresh data folder, talking to a game server on the loopback that
/// records every request and answers as the test says. Any fault fails the test.
class ServerTest : public ::testing::Test, public ICanUseArchitecture {
protected:
    struct Request {
        std::string method;
        std::string target;  ///< The path and query, as they arrived.
        std::string body;
        httplib::Headers headers;
    };
    struct Reply {
        int status = 200;
        std::string body = R"({"code":0})";
        /// The connection closes once the headers are out, before the body.
        bool closeEarly = false;
        /// Real time before the reply.
        std::chrono::milliseconds delay{0};
        /// Where a redirect sends the client, with the status.
        std::string location;
        /// The body never ends: chunks of 64 KB for as long as the client takes them, up to `kEndlessBytes`.
        bool endless = false;
    };
    static constexpr std::size_t kEndlessChunk = 64 << 10;
    static constexpr std::size_t kEndlessBytes = std::size_t{512} << 20;
    using Script = std::function<std::optional<Reply>(const Request&)>;

    ServerTest();
    ~ServerTest() override;

    /// Steps frames, giving each new transfer time to end.
    void Pass(float seconds);
    /// Ends the run as a quit does, and starts a second one on the same data folder and store.
    void Relaunch();
    /// The requests so far, and forgets them.
    std::vector<Request> TakeRequests();
    /// How the server answers from now on; a request the script leaves alone gets `{"code":0}`.
    void AnswerWith(Script script);

    std::string ServerUrl() const;
    /// The real time of the longest frame that `Pass` stepped.
    std::chrono::duration<double> LongestFrame() const { return longestFrame_; }

private:
    void Launch(const KeyValueStore::Values& stored);

    std::filesystem::path folder_;
    /// The library's listen queue of five drops a burst of connections beyond it, and they try again a second later.
    struct WideServer : httplib::Server {
        void WidenListenQueue() { ::listen(svr_sock_, SOMAXCONN); }
    };

    std::optional<Engine> engine_;
    WideServer server_;
    std::optional<fixtures::Serving> serving_;
    std::mutex mutex_;
    std::vector<Request> requests_;
    Script script_;
    std::chrono::duration<double> longestFrame_{0};
};

}  // namespace Tovrin::Common::Testing
