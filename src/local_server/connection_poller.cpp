#include "local_server/connection_poller.h"

#include <poll.h>
#include <strings.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace local_server {
namespace {

void Close(socket_t socket) {
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

/// Gives the value of the header `line` when it is the header `name`, in any case.
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view name) {
    if (line.size() <= name.size() || line[name.size()] != ':' ||
        strncasecmp(line.data(), name.data(), name.size()) != 0) {
        return std::nullopt;
    }
    std::string_view value = line.substr(name.size() + 1);
    value.remove_prefix(std::min(value.find_first_not_of(" \t"), value.size()));
    value.remove_suffix(value.size() - (value.find_last_not_of(" \t") + 1));
    return value;
}

/// The length of the body that follows `head`, which ends before its blank line. Nothing when the body is chunked or
/// its length does not read as a number: those are left to the worker to read.
std::optional<size_t> BodyLength(std::string_view head) {
    size_t length = 0;
    // The request line comes first and is passed over.
    for (size_t end = head.find("\r\n"); end != std::string_view::npos;) {
        const size_t start = end + 2;
        end = head.find("\r\n", start);
        const std::string_view line = head.substr(start, end - start);
        if (ValueOf(line, "Transfer-Encoding")) return std::nullopt;
        if (const std::optional<std::string_view> value = ValueOf(line, "Content-Length")) {
            const auto [last, error] = std::from_chars(value->data(), value->data() + value->size(), length);
            if (error != std::errc() || last != value->data() + value->size()) return std::nullopt;
        }
    }
    return length;
}

/// What to do with a connection, as far as its request has arrived.
struct Verdict {
    enum Kind { kWait, kServe, kRefuse } kind;
    /// The status of a refusal.
    int status = 0;
};

/// Whether a worker can serve a connection that has sent `received` without waiting for its client: its head has
/// arrived with the body that follows it. One that cannot be served is refused.
Verdict Examine(std::string_view received, const ConnectionPoller::Limits& limits) {
    const size_t headEnd = received.find("\r\n\r\n");
    if (headEnd == std::string_view::npos || headEnd + 4 > limits.headBytes) {
        return received.size() >= limits.headBytes ? Verdict{Verdict::kRefuse, 431} : Verdict{Verdict::kWait};
    }
    const std::optional<size_t> length = BodyLength(received.substr(0, headEnd));
    // A body longer than the server takes is refused by the library as it is.
    const bool ready = !length || *length > limits.bodyBytes || received.size() - (headEnd + 4) >= *length;
    return {ready ? Verdict::kServe : Verdict::kWait};
}

const char* ReasonOf(int status) {
    switch (status) {
        case 431:
            return "Request Header Fields Too Large";
        default:
            return "Bad Request";
    }
}

}  // namespace

ConnectionPoller::ConnectionPoller(Arrived arrived, Limits limits)
    : arrived_(std::move(arrived)), limits_(limits), wakeUp_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (wakeUp_ < 0) throw std::runtime_error("The local server cannot wait for its connections");
    polling_ = std::thread([this] { Run(); });
}

ConnectionPoller::~ConnectionPoller() {
    {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    Wake();
    polling_.join();
    for (const Waiting& waiting : added_) Close(waiting.socket);
    ::close(wakeUp_);
}

void ConnectionPoller::Add(socket_t socket, Clock::time_point deadline) {
    {
        const std::scoped_lock lock(mutex_);
        added_.push_back({socket, deadline, {}});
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
    connection.received.append(bytes, static_cast<size_t>(got));
    const Verdict verdict = Examine(connection.received, limits_);
    if (verdict.kind == Verdict::kRefuse) Refuse(connection, verdict.status);
    return verdict.kind == Verdict::kServe;
}

void ConnectionPoller::Refuse(Waiting& connection, int status) {
    char answer[128];
    const int length =
        std::snprintf(answer, sizeof answer, "HTTP/1.1 %d %s\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", status,
                      ReasonOf(status));
    // A fresh connection has room for these few bytes; one that has none is not waited for.
    [[maybe_unused]] const ssize_t sent =
        send(connection.socket, answer, static_cast<size_t>(length), MSG_DONTWAIT | MSG_NOSIGNAL);
    ::shutdown(connection.socket, SHUT_WR);
    connection.received = std::string();
    connection.refused = true;
}

void ConnectionPoller::Run() {
    std::vector<Waiting> waiting;
    std::vector<pollfd> polled;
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
            const bool ready = failed || (polled[index + 1].revents != 0 && Receive(connection));
            const bool due = connection.deadline <= now;
            if (!connection.refused && (ready || (due && !connection.received.empty()))) {
                // A request still unfinished at its deadline goes too, so that the library answers what came of it.
                arrived_(connection.socket, connection.deadline, std::move(connection.received));
            } else if (ready || due) {
                Close(connection.socket);
            } else {
                // A connection is not moved onto itself.
                if (kept != index) waiting[kept] = std::move(connection);
                ++kept;
            }
        }
        waiting.resize(kept);
    }
    // Handed back, so that the destructor closes them with the ones not yet taken.
    const std::scoped_lock lock(mutex_);
    added_.insert(added_.end(), waiting.begin(), waiting.end());
}

}  // namespace local_server
