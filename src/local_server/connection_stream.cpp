/*
 * Gives the HTTP library a connection whose request is already in memory, so that only replies
 * touch the network. Reads walk through the stored bytes and never wait. Writes first wait for
 * room on the socket, within a limit that combines the time for one write with the deadline for
 * the whole reply.
 */
#include "local_server/connection_stream.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace local_server {
namespace {

/// Asks the system for one end of the connection, and gives its numeric address and port.
void NameEnd(socket_t socket, int (*get)(int, sockaddr*, socklen_t*), std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    // The numeric flags keep this from waiting on a name lookup. On failure ip and port stay as
    // the caller set them.
    if (get(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
        return;
    }
    ip = host;
    port = std::atoi(service);
}

}  // namespace

ConnectionStream::ConnectionStream(socket_t socket, Clock::time_point replyDeadline,
                                   std::chrono::microseconds writeTimeout, std::string received)
    : socket_(socket), replyDeadline_(replyDeadline), writeTimeout_(writeTimeout), received_(std::move(received)) {}

bool ConnectionStream::Await(short events, Clock::time_point deadline) const {
    for (;;) {
        // Rounded up, so that 0.4 ms left still waits 1 ms. It is worked out anew each round, so
        // an interrupted poll does not extend the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{socket_, events, 0};
        const int found = poll(&ready, 1, static_cast<int>(left.count()));
        if (found > 0) return true;
        if (found < 0 && errno != EINTR) return false;
    }
}

bool ConnectionStream::is_readable() const {
    return read_ < received_.size();
}

bool ConnectionStream::is_writable() const {
    // The earlier limit wins: with a 5 s timeout and 2 s left for the reply, the wait is 2 s.
    return Await(POLLOUT, std::min(Clock::now() + writeTimeout_, replyDeadline_));
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    const size_t taken = std::min(size, received_.size() - read_);
    std::memcpy(ptr, received_.data() + read_, taken);
    read_ += taken;
    // Gives 0 once all is read, which ends the input.
    return static_cast<ssize_t>(taken);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    // What finds no room at once is waited for here: a blocking send would wait for all of it, past the deadline.
    for (;;) {
        if (!is_writable()) return -1;
        // May send less than size, and the count tells the caller how much went. MSG_NOSIGNAL
        // turns a closed connection into an error instead of a signal that would end the process.
        const ssize_t sent = send(socket_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) return sent;
    }
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    NameEnd(socket_, getpeername, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    NameEnd(socket_, getsockname, ip, port);
}

}  // namespace local_server
