#pragma once

#include <httplib.h>

#include <chrono>
#include <string>

namespace local_server {

/// One accepted connection as the HTTP server reads and writes it. What is read is the request `received` from it
/// already, and nothing past it: its client cannot make the server read on. Each write gets `writeTimeout` to find
/// room, and none is made after `replyDeadline`, so that a client that reads slowly cannot hold the server for as long
/// as it likes.
class ConnectionStream final : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    ConnectionStream(socket_t socket, Clock::time_point replyDeadline, std::chrono::microseconds writeTimeout,
                     std::string received);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

private:
    /// Waits for `events` on the socket until `deadline`.
    bool Await(short events, Clock::time_point deadline) const;

    socket_t socket_;
    Clock::time_point replyDeadline_;
    std::chrono::microseconds writeTimeout_;
    std::string received_;
    /// How much of it is read.
    size_t read_ = 0;
};

}  // namespace local_server
