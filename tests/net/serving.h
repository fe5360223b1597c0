#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>

namespace fixtures {

/// Serves a test's HTTP server on 127.0.0.1 and a free port, from a thread of its own, from construction until `Stop`
/// or destruction. Add the server's handlers first: they are read while it serves.
class Serving {
public:
    static constexpr const char* kHost = "127.0.0.1";

    /// `bound` runs once the port is taken, before the server serves.
    explicit Serving(httplib::Server& server, const std::function<void()>& bound = {}) : server_(server) {
        port_ = server.bind_to_any_port(kHost);
        if (port_ < 0) throw std::runtime_error("a test server has no port");
        if (bound) bound();
        accepting_ = std::async(std::launch::async, [&server] { server.listen_after_bind(); });
        // A stop that comes before the server runs is lost.
        while (!server.is_running() && accepting_.wait_for(kPoll) != std::future_status::ready) {
        }
    }
    Serving(const Serving&) = delete;
    ~Serving() { Stop(); }

    void Stop() {
        server_.stop();
        if (accepting_.valid()) accepting_.wait();
    }

    int Port() const { return port_; }
    /// Scheme, host and port, without a trailing slash.
    std::string BaseUrl() const { return "http://" + std::string(kHost) + ":" + std::to_string(port_); }

private:
    static constexpr std::chrono::microseconds kPoll{100};

    httplib::Server& server_;
    int port_ = -1;
    std::future<void> accepting_;
};

}  // namespace fixtures
