#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "local_server/request_frame.h"

namespace local_server {

/// What the connections of one server hold together, from their acceptance until they are closed: their number, and
/// the bytes of their requests.
class ConnectionBudget {
public:
    ConnectionBudget(size_t connections, size_t bytes) : maxConnections_(connections), maxBytes_(bytes) {}

    /// Counts a connection in, unless as many as allowed are open.
    bool Open();
    /// Closes a connection that is counted in, and gives back the bytes that it holds.
    void Close(socket_t socket, size_t bytes);
    /// Takes `bytes` more for a connection, unless all of them together would hold more than allowed.
    bool Take(size_t bytes);
    void Give(size_t bytes) { bytes_ -= bytes; }
    size_t MaxConnections() const { return maxConnections_; }

private:
    const size_t maxConnections_;
    const size_t maxBytes_;
    std::atomic<size_t> connections_ = 0;
    std::atomic<size_t> bytes_ = 0;
};

/// Holds accepted connections in one thread and reads their requests, so that a client that is silent or slow to send
/// costs no worker. A connection goes to `arrived`, with the bytes read from it, once its request has arrived whole,
/// or once its client ended it; one still unfinished at its deadline goes there too, and one still silent is closed.
/// A request that the server does not take is answered at once with its refusal and closed; a client that waits for
/// a continue before it sends its body is answered at once, and one that would pass the `budget` with the 503 of a busy
/// server. The connections that go to `arrived` are closed through the budget, with the bytes they were given.
class ConnectionPoller {
public:
    using Clock = std::chrono::steady_clock;
    using Arrived = std::function<void(socket_t socket, std::string received)>;

    using Limits = RequestFrame::Limits;

    ConnectionPoller(Arrived arrived, Limits limits, ConnectionBudget& budget);
    ConnectionPoller(const ConnectionPoller&) = delete;
    ConnectionPoller& operator=(const ConnectionPoller&) = delete;
    /// Closes the connections that still wait.
    ~ConnectionPoller();

    /// Takes over a connection that the budget counts in; it is waited for until `deadline`.
    void Add(socket_t socket, Clock::time_point deadline);

private:
    struct Waiting {
        socket_t socket;
        Clock::time_point deadline;
        /// What the client has sent so far.
        std::string received;
        RequestFrame frame;
        /// The bytes that the budget gave it.
        size_t held = 0;
        /// Answered with a refusal: what the client still sends is read past until it ends the connection, so that
        /// the refusal is not lost to a reset.
        bool refused = false;
    };

    void Run();
    void Wake() const;
    /// Reads what the client has sent, and gives whether the connection is ready for a worker, or to be closed once
    /// it is refused.
    bool Receive(Waiting& connection) const;
    /// Answers the connection with `status` at once, and reads no more of its request.
    void Refuse(Waiting& connection, int status) const;

    const Arrived arrived_;
    const Limits limits_;
    ConnectionBudget& budget_;
    /// Written to when a connection is added or the poller stops.
    const int wakeUp_;
    std::mutex mutex_;
    std::vector<Waiting> added_;
    bool stopping_ = false;
    std::thread polling_;
};

}  // namespace local_server
