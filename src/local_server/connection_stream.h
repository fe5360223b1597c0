#pragma once

#include <httplib.h>

#include <array>
#include <chrono>

namespace local_server {

/// One accepted connection as the HTTP server reads and writes it. Every read fails once its deadline has passed, so
/// that a request has to arrive whole by then; each write gets `writeTimeout` to find room.
class ConnectionStream final : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    ConnectionStream(socket_t socket, Clock::time_point readDeadline, std::chrono::microseconds writeTimeout);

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
    /// Headers are read a byte at a time, so reads go through a buffer of their own.
    std::array<char, 4096> buffer_{};
    size_t bufferStart_ = 0;
    size_t bufferEnd_ = 0;
};

}  // namespace local_server
