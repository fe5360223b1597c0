#pragma once

#include <httplib.h>

#include <chrono>
#include <string>

namespace local_server {

/// One accepted connection as the HTTP server reads and writes it. The bytes `received` from it already are read
/// first. Every read of the socket fails once its deadline has passed, so that a request has to arrive whole by then;
/// each write gets `writeTimeout` to find room.
class ConnectionStream final : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    ConnectionStream(socket_t socket, Clock::time_point readDeadline, std::chrono::microseconds writeTimeout,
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
    Clock::time_point readDeadline_;
    std::chrono::microseconds writeTimeout_;
    /// Headers are read a byte at a time, so reads go through a buffer of their own, which starts with the bytes
    /// received before.
    std::string buffer_;
    size_t bufferStart_ = 0;
};

}  // namespace local_server
