#include "play/recording_server.h"

#include <chrono>
#include <thread>

#include "local_server/game_api.h"

namespace play {
namespace {

constexpr auto kJsonType = "application/json";

}  // namespace

RecordingServer::RecordingServer(nlohmann::json clientConfig) {
    // A connection kept alive would hold the shutdown for seconds.
    server_.set_keep_alive_max_count(1);
    // The logger sees a request after its form is read.
    server_.set_logger([this](const httplib::Request& request, const httplib::Response&) {
        const std::lock_guard lock(mutex_);
        requests_.push_back({request.method, request.path, request.params});
    });
    if (!clientConfig.is_null()) {
        // Handlers are tried in the order they were added, so this one comes before the game's own.
        server_.Get(
            "/clientconfig",
            [reply = nlohmann::json{{"code", 0}, {"reason", ""}, {"data", clientConfig}}.dump()](
                const httplib::Request&, httplib::Response& response) { response.set_content(reply, kJsonType); });
    }
    local_server::AddGameApi(server_, KLONDIKE_DATA_DIR);
    baseUrl_ = serving_.emplace(server_).BaseUrl();
}

RecordingServer::~RecordingServer() {
    serving_.reset();
}

std::vector<RecordingServer::Request> RecordingServer::Requests(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    std::vector<Request> found;
    for (const Request& request : requests_) {
        if (request.Path == path) found.push_back(request);
    }
    return found;
}

std::vector<RecordingServer::Request> RecordingServer::AwaitRequests(const std::string& path, std::size_t count,
                                                                     const std::function<void()>& step) const {
    constexpr int kTries = 100;
    constexpr auto kPause = std::chrono::milliseconds(50);
    for (int tries = 0; tries < kTries && Requests(path).size() < count; ++tries) {
        std::this_thread::sleep_for(kPause);
        step();
    }
    return Requests(path);
}

std::string FieldOf(const RecordingServer::Request& request, const std::string& name) {
    const auto field = request.Fields.find(name);
    return field == request.Fields.end() ? "" : field->second;
}

}  // namespace play
