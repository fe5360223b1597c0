#include "local_server/connection_stream.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace local_server {
namespace {

constexpr size_t kReadBytes = 4096;

/// Asks the system for one end of the connection, and gives its numeric address and port.
void NameEnd(socket_t socket, int (*get)(int, sockaddr*, socklen_t*), std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if (get(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
        return;
    }
    ip = host;
    port = std::atoi(service);
}

}  // namespace

ConnectionStream::ConnectionStream(socket_t socket, Clock::time_point readDeadline,
                                   std::chrono::microseconds writeTimeout, std::string received)
    : socket_(socket), readDeadline_(readDeadline), writeTimeout_(writeTimeout), buffer_(std::move(received)) {}

bool ConnectionStream::Await(short events, Clock::time_point deadline) const {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd ready{socket_, events, 0};
        const int found = poll(&ready, 1, static_cast<int>(left.count()));
        if (found > 0) return true;
        if (found < 0 && errno != EINTR) return false;
    }
}

bool ConnectionStream::is_readable() const {
    return bufferStart_ < buffer_.size() || Await(POLLIN, readDeadline_);
}

bool ConnectionStream::is_writable() const {
    return Await(POLLOUT, Clock::now() + writeTimeout_);
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    if (bufferStart_ == buffer_.size()) {
        if (!is_readable()) return -1;
        buffer_.resize(kReadBytes);
        bufferStart_ = 0;
        ssize_t got = 0;
        do {
            got = recv(socket_, buffer_.data(), buffer_.size(), 0);
        } while (got < 0 && errno == EINTR);
        buffer_.resize(static_cast<size_t>(std::max<ssize_t>(got, 0)));
        if (got <= 0) return got;
    }
    const size_t taken = std::min(size, buffer_.size() - bufferStart_);
    std::memcpy(ptr, buffer_.data() + bufferStart_, taken);
    bufferStart_ += taken;
    return static_cast<ssize_t>(taken);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    if (!is_writable()) return -1;
    ssize_t sent = 0;
    do {
        sent = send(socket_, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    NameEnd(socket_, getpeername, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    NameEnd(socket_, getsockname, ip, port);
}

}  // namespace local_server
