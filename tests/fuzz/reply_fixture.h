// What the reply targets share: the game's architecture, without a scene or panels, over a data folder of its own,
// whose requests a game server on the loopback answers. The route under test gets the input as its reply body and every
// other request gets a 404. A target whose reply reaches far keeps a whole launch per input (ReplyRun); one whose reply
// fills a few values keeps one launch for the process, as the game does, and puts those values back after each input
// (SharedRun), since a launch per input would spend nearly all of the time starting the game.
#pragma once

#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/game_architecture.h"
#include "engine/core/workers.h"
#include "engine/engine.h"
#include "engine/net/http.h"
#include "engine/store/key_value_store.h"
#include "engine/stored_values.h"
#include "fuzz_support.h"
#include "net/serving.h"

namespace fuzz {

/// The game server: answers one route with the body of the input in hand, and counts how often it did.
class ReplyServer {
public:
    ReplyServer() {
        const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex_);
            if (request.path != route_) {
                response.status = 404;
                return;
            }
            ++answered_;
            response.set_content(body_, "application/json");
        };
        server_.Get(".*", answer);
        server_.Post(".*", answer);
        server_.set_keep_alive_max_count(1);
        serving_.emplace(server_);
    }

    void Answer(std::string route, std::string body) {
        const std::lock_guard lock(mutex_);
        route_ = std::move(route);
        body_ = std::move(body);
        answered_ = 0;
    }
    /// How often the route was answered since the body was set.
    int Answered() {
        const std::lock_guard lock(mutex_);
        return answered_;
    }
    std::string Url() const { return serving_->BaseUrl(); }

private:
    std::string route_;
    httplib::Server server_;
    std::optional<fixtures::Serving> serving_;
    std::mutex mutex_;
    std::string body_;
    int answered_ = 0;
};

/// A launch of the game on `folder`, whose requests the server answers.
class Launch {
public:
    static constexpr float kFrame = 1.0f / 60;
    /// Frames that a reply takes from the server's answer to the end of what its handler starts.
    static constexpr int kHandlingFrames = 8;
    static constexpr int kMostFrames = 120;

    Launch(ReplyServer& server, const std::filesystem::path& folder, const engine::KeyValueStore::Values& stored)
        : server_(server), folder_(folder) {
        engine::EngineConfig config;
        config.Device.ContentFolder = KLONDIKE_DATA_DIR;
        config.Device.DataFolder = folder_;
        config.Device.Id = "fuzz-device";
        config.Device.LocalTime = [] { return 1'709'632'800.0; };
        config.Seed = 1;
        engine_.emplace(config);
        fixtures::StoreValues(stored);
        engine::Http().SetServer(server_.Url());
        Tovrin::Common::GameArchitecture::Interface();
    }
    Launch(const Launch&) = delete;
    ~Launch() {
        AbortOnFaults();
        engine_.reset();
    }

    /// Steps frames, giving each new transfer time to end.
    void Pass(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            engine::Workers::Shared().AwaitIdle();
            engine_->Step(kFrame);
            engine::Http().AwaitNewTransfers(0.5);
        }
    }

    /// Steps until the server has answered the route, then steps on while the reply is handled. Going offline as
    /// soon as the reply is on its way makes whatever it asks for fail at once, instead of reaching an address that
    /// the input names.
    void AwaitReply(bool offline) {
        for (int frame = 0; frame < kMostFrames && server_.Answered() == 0; ++frame) Pass(1);
        if (offline) engine::Http().SetOffline(true);
        Pass(kHandlingFrames);
    }

    const std::filesystem::path& Folder() const { return folder_; }

private:
    ReplyServer& server_;
    std::filesystem::path folder_;
    std::optional<engine::Engine> engine_;
};

/// A launch for one input, on an emptied `folder`.
class ReplyRun {
public:
    static constexpr int kHandlingFrames = Launch::kHandlingFrames;

    ReplyRun(ReplyServer& server, const std::filesystem::path& folder) : server_(server), folder_(folder) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        launch_.emplace(server_, folder_, engine::KeyValueStore::Values{});
    }

    void Pass(int frames) { launch_->Pass(frames); }
    void AwaitReply(bool offline) { launch_->AwaitReply(offline); }

private:
    ReplyServer& server_;
    std::filesystem::path folder_;
    std::optional<Launch> launch_;
};

/// The one launch of the process, for replies that fill a few values: after each input the store and the data
/// folder are as they were before it, the run is online again, and the target puts back the values it names.
class SharedRun {
public:
    static constexpr int kHandlingFrames = Launch::kHandlingFrames;

    SharedRun(ReplyServer& server, const std::filesystem::path& folder) : launch_(server, Emptied(folder), {}) {
        stored_ = engine::Store().All();
    }

    void Pass(int frames) { launch_.Pass(frames); }
    void AwaitReply(bool offline) { launch_.AwaitReply(offline); }

    /// Ends an input: what it left in the store and the data folder goes, and a fault ends the process.
    void Reset() {
        AbortOnFaults();
        engine::Http().SetOffline(false);
        std::vector<std::string> added;
        for (const auto& [key, value] : engine::Store().All()) {
            if (!stored_.contains(key)) added.push_back(key);
        }
        for (const std::string& key : added) engine::Store().Remove(key);
        fixtures::StoreValues(stored_);
        Emptied(launch_.Folder());
    }

private:
    static const std::filesystem::path& Emptied(const std::filesystem::path& folder) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder;
    }

    Launch launch_;
    engine::KeyValueStore::Values stored_;
};

/// The server of this process, made at the first use.
inline ReplyServer& Server() {
    static ReplyServer server;
    return server;
}

/// The one launch of this process, made at the first use and kept to the end, past the workers that it would wait for.
inline SharedRun& TheSharedRun() {
    static SharedRun& run = *new SharedRun(Server(), RunFolder());
    return run;
}

}  // namespace fuzz
