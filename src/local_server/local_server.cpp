#include "local_server/local_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <future>
#include <mutex>
#include <set>
#include <stdexcept>

#include "local_server/connection_poller.h"
#include "local_server/connection_stream.h"
#include "local_server/game_api.h"

namespace local_server {
namespace {

constexpr auto kHost = "127.0.0.1";
/// Enough for a burst of downloads beside a few clients that are slow to send their requests.
constexpr size_t kWorkerThreads = 16;
constexpr size_t kMaxHeadBytes = 8 << 10;
constexpr size_t kMaxBodyBytes = 1 << 20;

/// Runs each task on the thread that hands it over.
class RunAtOnce final : public httplib::TaskQueue {
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
};

}  // namespace

/// The HTTP server, the thread that accepts its connections and the one that waits for their requests to arrive. Each
/// connection carries one request, which has to arrive whole within the read time-out of its acceptance.
class LocalServer::Listener : public httplib::Server {
public:
    Listener(std::chrono::milliseconds requestReadTimeout, std::chrono::milliseconds replyTimeout)
        : requestReadTimeout_(requestReadTimeout),
          replyTimeout_(replyTimeout),
          poller_(std::make_unique<ConnectionPoller>(
              [this](socket_t socket, std::string received) {
                  workers_.enqueue(
                      [this, socket, received = std::move(received)]() mutable { Serve(socket, std::move(received)); });
              },
              ConnectionPoller::Limits{.headBytes = kMaxHeadBytes, .bodyBytes = kMaxBodyBytes}, budget_)) {
        // The accepting thread only hands its connections to the poller.
        new_task_queue = [] { return new RunAtOnce; };
        set_tcp_nodelay(true);
        set_payload_max_length(kMaxBodyBytes);
        // The default options would let two servers share one port.
        set_socket_options([](socket_t socket) {
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });
    }

    ~Listener() override {
        CloseConnections();
        stop();
        if (accepting_.valid()) accepting_.wait();
        poller_.reset();
        workers_.shutdown();
    }

    /// Returns the port in use.
    int Start(int port) {
        const int bound = port == 0 ? bind_to_any_port(kHost) : bind_to_port(kHost, port) ? port : -1;
        if (bound < 0) throw std::runtime_error(fmt::format("The local server cannot listen on {}:{}", kHost, port));
        // The library's backlog of five would make a burst of downloads wait a second for their connections.
        ::listen(svr_sock_, SOMAXCONN);
        accepting_ = std::async(std::launch::async, [this] { listen_after_bind(); });
        // stop() is lost on a server that does not run yet.
        while (!is_running() && accepting_.wait_for(std::chrono::microseconds(100)) != std::future_status::ready) {
        }
        return bound;
    }

private:
    /// Takes a connection that was just accepted, unless as many as the server holds are open: so many clients would
    /// take the descriptors that the game needs for its files.
    bool process_and_close_socket(socket_t socket) override {
        if (budget_.Open()) {
            poller_->Add(socket, ConnectionPoller::Clock::now() + requestReadTimeout_);
        } else {
            ::close(socket);
        }
        return true;
    }

    // The library's own reading waits afresh for every byte, so a client that trickles its request would hold a
    // worker, and with it the shutdown, for as long as it likes: it reads only the request that the poller gathered.
    void Serve(socket_t socket, std::string received) {
        const size_t held = received.size();
        try {
            if (Open(socket)) {
                ConnectionStream stream(
                    socket, ConnectionStream::Clock::now() + replyTimeout_,
                    std::chrono::seconds(write_timeout_sec_) + std::chrono::microseconds(write_timeout_usec_),
                    std::move(received));
                // Not kept alive: a connection that waits for a second request would hold a worker for nothing.
                bool closed = false;
                process_request(stream, /*close_connection=*/true, closed, [](httplib::Request&) {});
            }
        } catch (...) {
            // Most likely memory that ran out: the request that needed it fails alone, and its connection is closed.
        }
        Forget(socket);
        budget_.Close(socket, held);
    }

    /// Counts the connection among the open ones, unless the server is stopping.
    bool Open(socket_t socket) {
        const std::scoped_lock lock(connectionsMutex_);
        if (stopping_) return false;
        connections_.insert(socket);
        return true;
    }

    void Forget(socket_t socket) {
        const std::scoped_lock lock(connectionsMutex_);
        connections_.erase(socket);
    }

    /// Ends every connection's wait for its client, so that the workers can finish.
    void CloseConnections() {
        const std::scoped_lock lock(connectionsMutex_);
        stopping_ = true;
        for (const socket_t socket : connections_) ::shutdown(socket, SHUT_RDWR);
    }

    const std::chrono::milliseconds requestReadTimeout_;
    const std::chrono::milliseconds replyTimeout_;
    /// Outlives the poller and the workers, which close their connections through it.
    ConnectionBudget budget_{kMaxConnections, kMaxRequestBytes};
    /// Stopped before the workers, which it feeds.
    std::unique_ptr<ConnectionPoller> poller_;
    httplib::ThreadPool workers_{kWorkerThreads};
    std::future<void> accepting_;
    std::mutex connectionsMutex_;
    std::set<socket_t> connections_;
    bool stopping_ = false;
};

LocalServer::LocalServer(const std::filesystem::path& dataFolder, int port,
                         std::chrono::milliseconds requestReadTimeout, std::chrono::milliseconds replyTimeout)
    : listener_(std::make_unique<Listener>(requestReadTimeout, replyTimeout)) {
    AddGameApi(*listener_, dataFolder);
    baseUrl_ = fmt::format("http://{}:{}", kHost, listener_->Start(port));
}

LocalServer::~LocalServer() = default;

}  // namespace local_server
