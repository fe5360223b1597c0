#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace local_server {

/// Holds accepted connections in one thread until their clients send something, so that a client that connects and
/// stays silent costs no worker. A connection that has bytes to read, or that its client ended, goes to `arrived`; one
/// still silent at its deadline is closed.
class ConnectionPoller {
public:
    using Clock = std::chrono::steady_clock;
    using Arrived = std::function<void(socket_t socket, Clock::time_point deadline)>;

    explicit ConnectionPoller(Arrived arrived);
    ConnectionPoller(const ConnectionPoller&) = delete;
    ConnectionPoller& operator=(const ConnectionPoller&) = delete;
    /// Closes the connections that still wait.
    ~ConnectionPoller();

    /// Takes the connection over; it is waited for until `deadline`.
    void Add(socket_t socket, Clock::time_point deadline);

private:
    struct Waiting {
        socket_t socket;
        Clock::time_point deadline;
    };

    void Run();
    void Wake() const;

    const Arrived arrived_;
    /// Written to when a connection is added or the poller stops.
    const int wakeUp_;
    std::mutex mutex_;
    std::vector<Waiting> added_;
    bool stopping_ = false;
    std::thread polling_;
};

}  // namespace local_server
