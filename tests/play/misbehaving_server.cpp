#include "play/misbehaving_server.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <regex>
#include <thread>
#include <vector>

#include "local_server/game_api.h"

namespace play {
namespace {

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

/// The misdeeds kept to tell what led to a fault.
constexpr std::size_t kRecentKept = 8;
/// The header that carries the misdeed from routing's start to its end, where the sound reply is spoiled.
constexpr auto kMisdeedHeader = "X-Misdeed";
/// The most bytes that a lengthened reply gains.
constexpr int kMostExtraBytes = 4096;
/// A bloated body's size, in megabytes: far more than any reply of the game's.
constexpr int kFewestBloatMegabytes = 10, kMostBloatMegabytes = 40;
constexpr std::size_t kMegabyte = 1 << 20;
/// How deep a nested value goes.
constexpr int kShallowestNest = 10'000, kDeepestNest = 100'000;
/// A stalled body stops for this long, in milliseconds, somewhere in its middle.
constexpr int kShortestStall = 1'500, kLongestStall = 6'000;
/// A body that never ends comes in chunks of this size, a chunk every few milliseconds (some 30 MB a second), and
/// stops only when the client goes, or the server, or after this long, so that a run stays bounded.
constexpr std::size_t kEndlessChunk = 64 * 1024;
constexpr auto kEndlessPause = std::chrono::milliseconds(2);
constexpr auto kEndlessLongest = std::chrono::minutes(5);

/// Values of every type, each of which takes the place of a sound value of another type.
const std::vector<nlohmann::ordered_json> kSwappedValues{nullptr,
                                                         true,
                                                         0,
                                                         -1,
                                                         2147483648LL,
                                                         -9223372036854775807LL - 1,
                                                         1.5e300,
                                                         "",
                                                         "a text",
                                                         nlohmann::ordered_json::array(),
                                                         nlohmann::ordered_json::object(),
                                                         nlohmann::ordered_json::array({1, "two", nullptr})};

/// A value of `depth` arrays or objects, one inside the other, around a zero.
std::string Nested(int depth, bool objects) {
    const std::string open = objects ? R"({"d":)" : "[";
    std::string text;
    text.reserve(depth * (open.size() + 1) + 1);
    for (int i = 0; i < depth; ++i) text += open;
    text += '0';
    text.append(depth, objects ? '}' : ']');
    return text;
}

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
        case Misdeed::Lengthen:
            return "lengthen";
        case Misdeed::Bloat:
            return "bloat";
        case Misdeed::Nest:
            return "nest";
        case Misdeed::Swap:
            return "swap";
        case Misdeed::Stall:
            return "stall";
        case Misdeed::Endless:
            return "endless";
    }
    return "?";
}

std::vector<Misdeed> AllMisdeeds() {
    std::vector<Misdeed> all;
    for (int each = 0; each <= static_cast<int>(Misdeed::Endless); ++each) all.push_back(static_cast<Misdeed>(each));
    return all;
}

std::optional<Misdeed> MisdeedNamed(const std::string& name) {
    for (const Misdeed misdeed : AllMisdeeds()) {
        if (name == NameOf(misdeed)) return misdeed;
    }
    return std::nullopt;
}

MisbehavingServer::MisbehavingServer(std::uint32_t seed, MisdeedWeights weights, const std::string& paths,
                                     bool newerConfig)
    : MisbehavingServer(
          seed,
          [this, only = std::regex(paths.empty() ? ".*" : paths)](const httplib::Request& request) {
              return std::regex_match(request.path, only) ? Choose(request.path) : Misdeed::None;
          },
          newerConfig) {
    if (!weights.empty()) weights_ = std::move(weights);
}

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
    : random_(seed), weights_(kMisdeedWeights) {
    server_.set_keep_alive_max_count(1);
    server_.set_pre_routing_handler(
        [this, choose = std::move(choose)](const httplib::Request& request, httplib::Response& response) {
            const Misdeed misdeed = choose(request);
            if (misdeed == Misdeed::Slow) std::this_thread::sleep_for(kSlowTime);
            if (misdeed == Misdeed::None || misdeed == Misdeed::Slow)
                return httplib::Server::HandlerResponse::Unhandled;
            if (misdeed >= Misdeed::Truncate) {
                // The sound reply is made first and spoiled once routing is done.
                response.set_header(kMisdeedHeader, std::to_string(static_cast<int>(misdeed)));
                return httplib::Server::HandlerResponse::Unhandled;
            }
            Spoil(misdeed, response);
            return httplib::Server::HandlerResponse::Handled;
        });
    server_.set_post_routing_handler([this, newerConfig](const httplib::Request& request, httplib::Response& response) {
        if (newerConfig && request.path == kVersionRecordPath) {
            response.body = std::regex_replace(response.body, std::regex(kBuiltInVersion), kNewerVersion);
        }
        if (!response.has_header(kMisdeedHeader)) return;
        const auto misdeed = static_cast<Misdeed>(std::stoi(response.get_header_value(kMisdeedHeader)));
        response.headers.erase(kMisdeedHeader);
        SpoilSound(misdeed, response);
    });
    local_server::AddGameApi(server_, KLONDIKE_DATA_DIR);
    baseUrl_ = serving_.emplace(server_).BaseUrl();
}

MisbehavingServer::~MisbehavingServer() {
    stopping_ = true;
    serving_.reset();
}

std::map<Misdeed, int> MisbehavingServer::Counts() const {
    const std::lock_guard lock(mutex_);
    return counts_;
}

std::vector<std::string> MisbehavingServer::Recent() const {
    const std::lock_guard lock(mutex_);
    return recent_;
}

Misdeed MisbehavingServer::Choose(const std::string& path) {
    std::vector<int> weights;
    for (const auto& [misdeed, weight] : weights_) weights.push_back(weight);
    const std::lock_guard lock(mutex_);
    std::discrete_distribution<std::size_t> choose(weights.begin(), weights.end());
    const Misdeed misdeed = weights_[choose(random_)].first;
    ++counts_[misdeed];
    if (misdeed != Misdeed::None) {
        if (recent_.size() == kRecentKept) recent_.erase(recent_.begin());
        recent_.push_back(fmt::format("{} {}", NameOf(misdeed), path));
    }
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

int MisbehavingServer::Between(int low, int high) {
    const std::lock_guard lock(mutex_);
    return std::uniform_int_distribution<int>(low, high)(random_);
}

bool MisbehavingServer::Pause(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (!stopping_ && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            end - std::chrono::steady_clock::now(), std::chrono::milliseconds(50)));
    }
    return !stopping_;
}

void MisbehavingServer::SpoilSound(Misdeed misdeed, httplib::Response& response) {
    // Each spoiled body sets its own length, or none where the closed connection or the chunks end it.
    response.headers.erase("Content-Length");
    std::string& body = response.body;
    // A content provider sets the type again.
    std::string type = response.get_header_value("Content-Type");
    if (type.empty()) type = "application/octet-stream";
    switch (misdeed) {
        case Misdeed::Truncate:
            // Without a length, the cut-short reply arrives whole, as a sound one would.
            body.resize(body.size() / 2);
            return;
        case Misdeed::Lengthen:
            for (int extra = Between(1, kMostExtraBytes); extra > 0; --extra) {
                body += static_cast<char>(Between(0, 255));
            }
            break;
        case Misdeed::Bloat: {
            const std::size_t size =
                static_cast<std::size_t>(Between(kFewestBloatMegabytes, kMostBloatMegabytes)) * kMegabyte;
            switch (Between(0, 2)) {
                case 0:
                    // Still the sound reply to a JSON reader: white space after it.
                    body.resize(std::max(size, body.size()), ' ');
                    break;
                case 1:
                    // A text member of that size, first in the reply's object.
                    if (body.starts_with("{")) {
                        body.insert(1, "\"padding\":\"" + std::string(size, 'x') + (body == "{}" ? "\"" : "\","));
                        break;
                    }
                    [[fallthrough]];
                default: {
                    const std::string sound = body.empty() ? std::string("x") : body;
                    while (body.size() < size) body += sound;
                }
            }
            break;
        }
        case Misdeed::Nest: {
            const std::string deep = Nested(Between(kShallowestNest, kDeepestNest), Between(0, 1) == 1);
            const auto data = body.find(R"("data":{)");
            switch (Between(0, 2)) {
                case 0:
                    body = "[" + body + "," + deep + "]";
                    break;
                case 1:
                    // A member of the reply's data, where the values that the game reads are.
                    if (data != std::string::npos) {
                        body.insert(data + 8, R"("deep":)" + deep + (body[data + 8] == '}' ? "" : ","));
                        break;
                    }
                    [[fallthrough]];
                default:
                    if (body.starts_with("{")) {
                        body.insert(1, R"("deep":)" + deep + (body == "{}" ? "" : ","));
                    } else {
                        body = deep;
                    }
            }
            break;
        }
        case Misdeed::Swap: {
            auto value = nlohmann::ordered_json::parse(body, nullptr, false);
            if (value.is_discarded()) break;
            std::vector<nlohmann::ordered_json::json_pointer> places{nlohmann::ordered_json::json_pointer()};
            const nlohmann::ordered_json leaves = value.flatten();
            for (const auto& [place, leaf] : leaves.items()) {
                // Every leaf and every container above it.
                for (auto up = nlohmann::ordered_json::json_pointer(place); !up.empty(); up = up.parent_pointer()) {
                    places.push_back(up);
                }
            }
            const auto& place = places[static_cast<std::size_t>(Between(0, static_cast<int>(places.size()) - 1))];
            nlohmann::ordered_json& chosen = value[place];
            std::vector<nlohmann::ordered_json> others;
            for (const auto& other : kSwappedValues) {
                if (other.type() != chosen.type()) others.push_back(other);
            }
            chosen = others[static_cast<std::size_t>(Between(0, static_cast<int>(others.size()) - 1))];
            body = value.dump();
            break;
        }
        case Misdeed::Stall: {
            if (body.empty()) break;
            auto sound = std::make_shared<std::string>(std::move(body));
            const std::size_t cut = static_cast<std::size_t>(Between(0, static_cast<int>(sound->size())));
            const auto stall = std::chrono::milliseconds(Between(kShortestStall, kLongestStall));
            body.clear();
            response.headers.erase("Content-Type");
            response.set_header("Content-Length", std::to_string(sound->size()));
            response.set_content_provider(
                sound->size(), type,
                [this, sound, cut, stall](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset == 0 && cut > 0 && !sink.write(sound->data(), cut)) return false;
                    if (!Pause(stall)) return false;
                    const std::size_t from = std::max(offset, cut);
                    return sink.write(sound->data() + from, sound->size() - from);
                });
            return;
        }
        case Misdeed::Endless: {
            auto start = std::make_shared<std::string>(body.substr(0, body.size() / 2));
            body.clear();
            response.headers.erase("Content-Type");
            response.set_header("Transfer-Encoding", "chunked");
            const auto until = std::chrono::steady_clock::now() + kEndlessLongest;
            response.set_chunked_content_provider(
                type, [this, start, until](std::size_t offset, httplib::DataSink& sink) {
                    if (offset == 0 && !start->empty() && !sink.write(start->data(), start->size())) return false;
                    static const std::string chunk(kEndlessChunk, '7');
                    if (stopping_ || std::chrono::steady_clock::now() > until) {
                        sink.done();
                        return true;
                    }
                    std::this_thread::sleep_for(kEndlessPause);
                    return sink.write(chunk.data(), chunk.size());
                });
            return;
        }
        default:
            return;
    }
    response.set_header("Content-Length", std::to_string(body.size()));
}

}  // namespace play
