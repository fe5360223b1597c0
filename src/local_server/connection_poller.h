#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace local_server {

/// Holds accepted connections in one thread and reads their requests, so that a client that is silent or slow to send
/// costs no worker. A connection goes to `arrived`, with the bytes read from it, once its request head has arrived
/// with the body its length gives (of at most `maxBodyBytes`), once its client ended it, or once the head grows longer
/// than the HTTP library takes; one still unfinished at its deadline goes there too, and one still silent is closed.
class ConnectionPoller {
public:
    using Clock = std::chrono::steady_clock;
    using Arrived = std::function<void(socket_t socket, Clock::time_point deadline, std::string received)>;

    ConnectionPoller(Arrived arrived, size_t maxBodyBytes);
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
        /// What the client has sent so far.
        std::string received;
    };

    void Run();
    void Wake() const;
    /// Reads what the client has sent, and gives whether the connection is ready for a worker.
    bool Receive(Waiting& connection) const;

    const Arrived arrived_;
    const size_t maxBodyBytes_;
    /// Written to when a connection is added or the poller stops.
    const int wakeUp_;
    std::mutex mutex_;
    std::vector<Waiting> added_;
    bool stopping_ = false;
    std::thread polling_;
};

}  // namespace local_server
