#include "local_server/local_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <future>
#include <stdexcept>

#include "local_server/game_api.h"

namespace local_server {
namespace {

constexpr auto kHost = "127.0.0.1";
constexpr size_t kWorkerThreads = 4;
constexpr size_t kMaxBodyBytes = 1 << 20;

}  // namespace

/// The HTTP server and the thread that accepts its connections.
class LocalServer::Listener : public httplib::Server {
public:
    Listener() {
        new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
        // A connection that is kept alive would hold a worker, and with it the shutdown, for seconds.
        set_keep_alive_max_count(1);
        set_tcp_nodelay(true);
        set_payload_max_length(kMaxBodyBytes);
        // The default options would let two servers share one port.
        set_socket_options([](socket_t socket) {
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });
    }

    ~Listener() override {
        stop();
        if (accepting_.valid()) accepting_.wait();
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
    std::future<void> accepting_;
};

LocalServer::LocalServer(const std::filesystem::path& dataFolder, int port) : listener_(std::make_unique<Listener>()) {
    AddGameApi(*listener_, dataFolder);
    baseUrl_ = fmt::format("http://{}:{}", kHost, listener_->Start(port));
}

LocalServer::~LocalServer() = default;

}  // namespace local_server
