#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace local_server {

/// How long a connection has to send its whole request before it is closed.
inline constexpr std::chrono::milliseconds kRequestReadTimeout = std::chrono::seconds(5);
/// How long a reply has to be sent whole, however slowly its client reads it.
inline constexpr std::chrono::milliseconds kReplyTimeout = std::chrono::seconds(10);
/// How many connections the server holds at once; one more is closed as soon as it is accepted.
inline constexpr size_t kMaxConnections = 128;
/// The bytes of the requests that all its connections hold together; a request that would pass them is refused.
inline constexpr size_t kMaxRequestBytes = 32 << 20;

/// Stands in for the game server and its file server, on 127.0.0.1 only. It answers from its own threads from
/// construction until destruction.
class LocalServer {
public:
    /// `dataFolder` is the built content: the files below its "server" folder are served. Port 0 takes a free port.
    /// Throws std::runtime_error when the port cannot be had. Destruction closes the connections that are still open.
    explicit LocalServer(const std::filesystem::path& dataFolder, int port = 0,
                         std::chrono::milliseconds requestReadTimeout = kRequestReadTimeout,
                         std::chrono::milliseconds replyTimeout = kReplyTimeout);
    ~LocalServer();

    /// Scheme, host and port, without a trailing slash.
    const std::string& BaseUrl() const { return baseUrl_; }

private:
    class Listener;
    std::unique_ptr<Listener> listener_;
    std::string baseUrl_;
};

}  // namespace local_server
