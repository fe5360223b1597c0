#include "local_server/connection_poller.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <stdexcept>

namespace local_server {
namespace {

void Close(socket_t socket) {
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}

}  // namespace

ConnectionPoller::ConnectionPoller(Arrived arrived)
    : arrived_(std::move(arrived)), wakeUp_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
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
        added_.push_back({socket, deadline});
    }
    Wake();
}

void ConnectionPoller::Wake() const {
    const uint64_t one = 1;
    // A full counter already wakes the poller.
    [[maybe_unused]] const ssize_t written = ::write(wakeUp_, &one, sizeof one);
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
        if (poll(polled.data(), polled.size(), timeout) < 0) {
            if (errno == EINTR) continue;
            // The workers still read every connection against its deadline.
            for (pollfd& connection : polled) connection.revents = POLLIN;
        }
        if (polled[0].revents != 0) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t read = ::read(wakeUp_, &count, sizeof count);
        }
        const auto now = Clock::now();
        size_t kept = 0;
        for (size_t index = 0; index < waiting.size(); ++index) {
            const Waiting connection = waiting[index];
            if (polled[index + 1].revents != 0) {
                arrived_(connection.socket, connection.deadline);
            } else if (connection.deadline <= now) {
                Close(connection.socket);
            } else {
                waiting[kept++] = connection;
            }
        }
        waiting.resize(kept);
    }
    // Handed back, so that the destructor closes them with the ones not yet taken.
    const std::scoped_lock lock(mutex_);
    added_.insert(added_.end(), waiting.begin(), waiting.end());
}

}  // namespace local_server
