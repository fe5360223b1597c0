// Bytes that clients send to the local server, on one connection or, split at a line "=====", on several at once:
// through the server's reader, its framing of each request and the handlers that answer it. Every connection is sent
// its bytes and ended, then read until the server closes it or a short deadline passes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "local_server/local_server.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kMarker = "\r\n=====\r\n";
/// The connections of one input: the server holds more, but each one costs a round of reading here.
constexpr std::size_t kMostConnections = 8;
/// How long all the connections of an input have, together, to be answered.
constexpr auto kDeadline = std::chrono::milliseconds(300);

int gPort = 0;

int Connect() {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(gPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0 && errno != EINPROGRESS) {
        ::close(socket);
        return -1;
    }
    return socket;
}

/// One client: what it has left to send, and whether the server has closed its side.
struct Client {
    int socket = -1;
    std::string_view unsent;
    bool ended = false;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::Log::Level::Off);
    // Made once: the threads of a server per input would take most of the time.
    static const local_server::LocalServer server(KLONDIKE_DATA_DIR, 0, std::chrono::milliseconds(200),
                                                  std::chrono::milliseconds(500));
    gPort = std::stoi(server.BaseUrl().substr(server.BaseUrl().rfind(':') + 1));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<Client> clients;
    for (std::size_t start = 0; start <= input.size() && clients.size() < kMostConnections;) {
        const std::size_t end = std::min(input.find(kMarker, start), input.size());
        const int socket = Connect();
        if (socket < 0) break;
        clients.push_back({socket, input.substr(start, end - start)});
        if (clients.back().unsent.empty()) ::shutdown(socket, SHUT_WR);
        start = end + kMarker.size();
    }
    const auto deadline = Clock::now() + kDeadline;
    std::vector<pollfd> polled;
    for (;;) {
        polled.clear();
        for (const Client& client : clients) {
            const short events = client.ended ? 0 : static_cast<short>(POLLIN | (client.unsent.empty() ? 0 : POLLOUT));
            polled.push_back({client.socket, events, 0});
        }
        bool open = false;
        for (const Client& client : clients) open = open || !client.ended;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (!open || left <= 0) break;
        if (poll(polled.data(), polled.size(), static_cast<int>(left)) <= 0) continue;
        for (std::size_t index = 0; index < clients.size(); ++index) {
            Client& client = clients[index];
            const short events = polled[index].revents;
            if ((events & POLLOUT) && !client.unsent.empty()) {
                const ssize_t sent = send(client.socket, client.unsent.data(), client.unsent.size(), MSG_NOSIGNAL);
                if (sent > 0) client.unsent.remove_prefix(static_cast<std::size_t>(sent));
                // Ended, so that the server answers what came.
                if (sent < 0 || client.unsent.empty()) ::shutdown(client.socket, SHUT_WR);
                if (sent < 0) client.unsent = {};
            }
            if (events & (POLLIN | POLLHUP | POLLERR)) {
                char answer[65536];
                const ssize_t got = recv(client.socket, answer, sizeof answer, 0);
                if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) client.ended = true;
            }
        }
    }
    for (const Client& client : clients) ::close(client.socket);
    return 0;
}
