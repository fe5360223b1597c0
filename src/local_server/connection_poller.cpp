#include "local_server/connection_poller.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace local_server {
namespace {

const char* ReasonOf(int status) {
    switch (status) {
        case 413:
            return "Content Too Large";
        case 416:
            return "Range Not Satisfiable";
        case 417:
            return "Expectation Failed";
        case 431:
            return "Request Header Fields Too Large";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        default:
            return "Bad Request";
    }
}

/// Sends `text` if the connection has room for it now: a fresh one has room for a few bytes, and one that has none is
/// not waited for.
void SendAtOnce(socket_t socket, std::string_view text) {
    [[maybe_unused]] const ssize_t sent = send(socket, text.data(), text.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

}  // namespace

bool ConnectionBudget::Open() {
    if (connections_.fetch_add(1) < maxConnections_) return true;
    --connections_;
    return false;
}

void ConnectionBudget::Close(socket_t socket, size_t bytes) {
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    Give(bytes);
    --connections_;
}

bool ConnectionBudget::Take(size_t bytes) {
    if (bytes_.fetch_add(bytes) + bytes <= maxBytes_) return true;
    Give(bytes);
    return false;
}

ConnectionPoller::ConnectionPoller(Arrived arrived, Limits limits, ConnectionBudget& budget)
    : arrived_(std::move(arrived)), limits_(limits), budget_(budget), wakeUp_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (wakeUp_ < 0) throw std::runtime_error("The local server cannot wait for its connections");
    // So that taking a connection over needs no memory.
    added_.reserve(budget.MaxConnections());
    polling_ = std::thread([this] { Run(); });
}

ConnectionPoller::~ConnectionPoller() {
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    Wake();
    polling_.join();
    for (const Waiting& waiting : added_) budget_.Close(waiting.socket, waiting.held);
    ::close(wakeUp_);
}

void ConnectionPoller::Add(socket_t socket, Clock::time_point deadline) {
    {
        const std::scoped_lock lock(mutex_);
        added_.push_back({socket, deadline, {}, RequestFrame(limits_)});
    }
    Wake();
}

void ConnectionPoller::Wake() const {
    const uint64_t one = 1;
    // A full counter already wakes the poller.
    [[maybe_unused]] const ssize_t written = ::write(wakeUp_, &one, sizeof one);
}

bool ConnectionPoller::Receive(Waiting& connection) const {
    char bytes[16384];
    const ssize_t got = recv(connection.socket, bytes, sizeof bytes, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return false;
    // A connection that its client ended, or that broke, is answered by the worker as far as it can be.
    if (got <= 0) return true;
    if (connection.refused) return false;
    if (!budget_.Take(static_cast<size_t>(got))) {
        Refuse(connection, 503);
        return false;
    }
    connection.held += static_cast<size_t>(got);
    connection.received.append(bytes, static_cast<size_t>(got));
    const RequestFrame::Verdict verdict = connection.frame.Advance(connection.received);
    budget_.Give(connection.held - connection.received.size());
    connection.held = connection.received.size();
    if (verdict.kind == RequestFrame::Verdict::kContinue) {
        SendAtOnce(connection.socket, "HTTP/1.1 100 Continue\r\n\r\n");
    }
    if (verdict.kind == RequestFrame::Verdict::kRefuse) Refuse(connection, verdict.status);
    return verdict.kind == RequestFrame::Verdict::kServe;
}

void ConnectionPoller::Refuse(Waiting& connection, int status) const {
    char answer[128];
    const int length =
        std::snprintf(answer, sizeof answer, "HTTP/1.1 %d %s\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", status,
                      ReasonOf(status));
    SendAtOnce(connection.socket, std::string_view(answer, static_cast<size_t>(length)));
    ::shutdown(connection.socket, SHUT_WR);
    budget_.Give(connection.held);
    connection.held = 0;
    connection.received = std::string();
    connection.refused = true;
}

void ConnectionPoller::Run() {
    // No more can wait than the budget lets in, so that waiting needs no memory of its own.
    std::vector<Waiting> waiting;
    waiting.reserve(budget_.MaxConnections());
    std::vector<pollfd> polled;
    polled.reserve(budget_.MaxConnections() + 1);
    for (;;) {
        {
            const std::scoped_lock lock(mutex_);
            if (stopping_) break;
            waiting.insert(waiting.end(), added_.begin(), added_.end());
            added_.clear();
        }
        polled.assign(1, pollfd{wakeUp_, POLLIN, 0});
        auto nearest = Clock::time_point::max();
        for (const Waiting& connection : waiting) {
            polled.push_back({connection.socket, POLLIN, 0});
            nearest = std::min(nearest, connection.deadline);
        }
        int timeout = -1;
        if (!waiting.empty()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(nearest - Clock::now()).count();
            timeout = static_cast<int>(std::clamp<decltype(left)>(left, 0, std::numeric_limits<int>::max()));
        }
        bool failed = false;
        if (poll(polled.data(), polled.size(), timeout) < 0) {
            if (errno == EINTR) continue;
            // The workers still read every connection against its deadline.
            failed = true;
        }
        if (failed || polled[0].revents != 0) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t read = ::read(wakeUp_, &count, sizeof count);
        }
        const auto now = Clock::now();
        size_t kept = 0;
        for (size_t index = 0; index < waiting.size(); ++index) {
            Waiting& connection = waiting[index];
            try {
                const bool ready = failed || (polled[index + 1].revents != 0 && Receive(connection));
                const bool due = connection.deadline <= now;
                if (!connection.refused && (ready || (due && !connection.received.empty()))) {
                    // A request still unfinished at its deadline goes too, so that the library answers what came of
                    // it.
                    arrived_(connection.socket, std::move(connection.received));
                    continue;
                }
                if (ready || due) {
                    budget_.Close(connection.socket, connection.held);
                    continue;
                }
            } catch (...) {
                // Most likely memory that ran out: the request that needed it fails alone.
                budget_.Close(connection.socket, connection.held);
                continue;
            }
            // A connection is not moved onto itself.
            if (kept != index) waiting[kept] = std::move(connection);
            ++kept;
        }
        waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(kept), waiting.end());
    }
    // Handed back, so that the destructor closes them with the ones not yet taken.
    const std::scoped_lock lock(mutex_);
    added_.insert(added_.end(), waiting.begin(), waiting.end());
}

}  // namespace local_server
