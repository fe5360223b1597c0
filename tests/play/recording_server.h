#pragma once

#include <httplib.h>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "net/serving.h"

namespace play {

/// The game server's stand-in, as a test sees it: it answers as the local server does, keeps every request that
/// reaches it, and can hand out a client configuration of the test's own.
class RecordingServer {
public:
    struct Request {
        std::string Method, Path;
        httplib::Params Fields;
    };

    /// `clientConfig`, when not null, is the data of every "/clientconfig" reply.
    explicit RecordingServer(nlohmann::json clientConfig = nullptr);
    RecordingServer(const RecordingServer&) = delete;
    ~RecordingServer();

    /// The driver's `--server` flag for this server.
    const std::string& BaseUrl() const { return baseUrl_; }
    /// The requests to `path` so far, oldest first.
    std::vector<Request> Requests(const std::string& path) const;
    /// Calls `step` (which should let the game run a little) until at least `count` requests to `path` have
    /// arrived, or a few seconds have passed: a request leaves on the game's clock but arrives on the machine's.
    std::vector<Request> AwaitRequests(const std::string& path, std::size_t count,
                                       const std::function<void()>& step) const;

private:
    httplib::Server server_;
    std::optional<fixtures::Serving> serving_;
    std::string baseUrl_;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
};

/// The value of a form or query field, or "" when the request has none.
std::string FieldOf(const RecordingServer::Request& request, const std::string& name);

}  // namespace play
