#include "play/misbehaving_server.h"

#include <fmt/format.h>

#include <chrono>
#include <regex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "local_server/game_api.h"

namespace play {
namespace {

constexpr auto kHost = "127.0.0.1";
constexpr auto kJsonType = "application/json";

/// The version record, and the versions in it: the built-in one and one past it.
constexpr auto kVersionRecordPath = "/appcfg";
constexpr auto kBuiltInVersion = R"("1\.0\.0")";
constexpr auto kNewerVersion = R"("1.0.1")";

/// Each misdeed's share of the replies; half of them are sound.
const std::vector<std::pair<Misdeed, int>> kMisdeedWeights{
    {Misdeed::None, 50},     {Misdeed::Refuse, 8},    {Misdeed::Hang, 4}, {Misdeed::Rubbish, 10},
    {Misdeed::Mistyped, 10}, {Misdeed::Truncate, 10}, {Misdeed::Slow, 8},
};
/// A hang outlasts the driver's real-time wait for a transfer, so that the game's own time-out ends it.
constexpr auto kHangTime = std::chrono::milliseconds(2500);
/// A slow reply comes after the driver has gone on stepping frames.
constexpr auto kSlowTime = std::chrono::milliseconds(1200);
/// The longest rubbish reply.
constexpr int kMostRubbishBytes = 600;

/// Replies of the right shape with values of the wrong type, where the game expects an object with a code.
const std::vector<std::string> kMistypedReplies{
    R"({"code":"0","reason":"","data":{}})",
    R"({"code":0,"reason":"","data":"a text where an object belongs"})",
    R"({"code":0,"reason":"","data":[1,2,3]})",
    R"({"code":0,"reason":7,"data":{"userid":"x","sessionid":5,"solution":12,"levelid":[],"version":{}}})",
    R"({"code":null})",
    R"([{"code":0}])",
    R"({"code":1.5e300,"data":{"a":{"b":{"c":null}}}})",
    R"("just a text")",
};

/// Closes the connection before a byte of the body: the headers promise a body that never comes.
void CloseEarly(httplib::Response& response) {
    response.set_content_provider(1, "application/octet-stream",
                                  [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

}  // namespace

const char* NameOf(Misdeed misdeed) {
    switch (misdeed) {
        case Misdeed::None:
            return "none";
        case Misdeed::Refuse:
            return "refuse";
        case Misdeed::Hang:
            return "hang";
        case Misdeed::Rubbish:
            return "rubbish";
        case Misdeed::Mistyped:
            return "mistyped";
        case Misdeed::Truncate:
            return "truncate";
        case Misdeed::Slow:
            return "slow";
    }
    return "?";
}

MisbehavingServer::MisbehavingServer(std::uint32_t seed)
    : MisbehavingServer(
          seed, [this](const httplib::Request&) { return Choose(); }, false) {}

MisbehavingServer::MisbehavingServer(const std::string& target, Misdeed misdeed)
    : MisbehavingServer(
          0,
          [this, target = std::regex(target), misdeed](const httplib::Request& request) {
              const Misdeed chosen = std::regex_match(request.path, target) ? misdeed : Misdeed::None;
              const std::lock_guard lock(mutex_);
              ++counts_[chosen];
              return chosen;
          },
          true) {}

MisbehavingServer::MisbehavingServer(std::uint32_t seed, std::function<Misdeed(const httplib::Request&)> choose,
                                     bool newerConfig)
    : random_(seed) {
    server_.set_keep_alive_max_count(1);
    server_.set_pre_routing_handler(
        [this, choose = std::move(choose)](const httplib::Request& request, httplib::Response& response) {
            const Misdeed misdeed = choose(request);
            if (misdeed == Misdeed::Slow) std::this_thread::sleep_for(kSlowTime);
            if (misdeed == Misdeed::None || misdeed == Misdeed::Slow || misdeed == Misdeed::Truncate) {
                // A cut-short reply is the sound one, cut after routing; the others pass as they are.
                if (misdeed == Misdeed::Truncate) response.set_header("X-Truncate", "1");
                return httplib::Server::HandlerResponse::Unhandled;
            }
            Spoil(misdeed, response);
            return httplib::Server::HandlerResponse::Handled;
        });
    server_.set_post_routing_handler([newerConfig](const httplib::Request& request, httplib::Response& response) {
        if (newerConfig && request.path == kVersionRecordPath) {
            response.body = std::regex_replace(response.body, std::regex(kBuiltInVersion), kNewerVersion);
        }
        if (!response.has_header("X-Truncate")) return;
        response.headers.erase("X-Truncate");
        // The length goes with the body, so that the cut-short reply arrives whole, as a sound one would.
        response.headers.erase("Content-Length");
        response.body.resize(response.body.size() / 2);
    });
    local_server::AddGameApi(server_, KLONDIKE_DATA_DIR);
    const int port = server_.bind_to_any_port(kHost);
    if (port < 0) throw std::runtime_error("the misbehaving server has no port");
    accepting_ = std::async(std::launch::async, [this] { server_.listen_after_bind(); });
    while (!server_.is_running() && accepting_.wait_for(std::chrono::microseconds(100)) != std::future_status::ready) {
    }
    baseUrl_ = fmt::format("http://{}:{}", kHost, port);
}

MisbehavingServer::~MisbehavingServer() {
    server_.stop();
    if (accepting_.valid()) accepting_.wait();
}

std::map<Misdeed, int> MisbehavingServer::Counts() const {
    const std::lock_guard lock(mutex_);
    return counts_;
}

Misdeed MisbehavingServer::Choose() {
    std::vector<int> weights;
    for (const auto& [misdeed, weight] : kMisdeedWeights) weights.push_back(weight);
    const std::lock_guard lock(mutex_);
    std::discrete_distribution<std::size_t> choose(weights.begin(), weights.end());
    const Misdeed misdeed = kMisdeedWeights[choose(random_)].first;
    ++counts_[misdeed];
    return misdeed;
}

void MisbehavingServer::Spoil(Misdeed misdeed, httplib::Response& response) {
    switch (misdeed) {
        case Misdeed::Refuse:
            if (const std::lock_guard lock(mutex_); std::bernoulli_distribution(0.5)(random_)) {
                response.status = 503;
            } else {
                CloseEarly(response);
            }
            return;
        case Misdeed::Hang:
            std::this_thread::sleep_for(kHangTime);
            CloseEarly(response);
            return;
        case Misdeed::Rubbish: {
            const std::lock_guard lock(mutex_);
            std::string rubbish(std::uniform_int_distribution<int>(0, kMostRubbishBytes)(random_), '\0');
            for (char& byte : rubbish) byte = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random_));
            response.set_content(rubbish, kJsonType);
            return;
        }
        case Misdeed::Mistyped: {
            const std::lock_guard lock(mutex_);
            response.set_content(
                kMistypedReplies[std::uniform_int_distribution<std::size_t>(0, kMistypedReplies.size() - 1)(random_)],
                kJsonType);
            return;
        }
        default:
            return;
    }
}

}  // namespace play
