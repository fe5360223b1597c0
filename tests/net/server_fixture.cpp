/*
 * Runs the engine against a scripted HTTP server in the same process. The handler records each
 * request and answers as `script_` says, sharing both with the test's thread under `mutex_`. A
 * test sets a script, moves the engine on with Pass and collects the requests, while Relaunch
 * starts a new engine on the same server and folder.
 */
#include "net/server_fixture.h"

#include <cstdlib>
#include <thread>

#include "app/game_architecture.h"
#include "engine/core/workers.h"
#include "engine/net/http.h"
#include "engine/stored_values.h"
#include "framework/ui/ui_kit.h"

namespace Tovrin::Common::Testing {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kTransferWait = 0.5;

}  // namespace

ServerTest::ServerTest() {
    std::string folder = ::testing::TempDir() + "server_XXXXXX";
    folder_ = mkdtemp(folder.data());
    const auto record = [this](const httplib::Request& request, httplib::Response& response) {
        Request seen{request.method, request.target, request.body, request.headers};
        std::optional<Reply> answer;
        {
            // Covers only the record and the script; the delay below runs unlocked, so a slow
            // reply does not hold up other requests.
            const std::lock_guard lock(mutex_);
            requests_.push_back(seen);
            if (script_) answer = script_(seen);
        }
        const Reply given = answer.value_or(Reply{});
        std::this_thread::sleep_for(given.delay);
        response.status = given.status;
        if (!given.location.empty()) {
            response.set_redirect(given.location, given.status);
        } else if (given.endless) {
            response.set_chunked_content_provider("application/json", [](std::size_t offset, httplib::DataSink& sink) {
                const std::string chunk(kEndlessChunk, ' ');
                return offset < kEndlessBytes && sink.write(chunk.data(), chunk.size());
            });
        } else if (given.closeEarly) {
            // Announces one byte and then fails to provide it, so the client sees the reply break
            // off.
            response.set_content_provider(1, "application/json",
                                          [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        } else {
            response.set_content(given.body, "application/json");
        }
    };
    server_.Get(".*", record);
    server_.Post(".*", record);
    server_.set_keep_alive_max_count(1);
    serving_.emplace(server_, [this] { server_.WidenListenQueue(); });
    Launch({});
}

ServerTest::~ServerTest() {
    EXPECT_EQ(Faults(), std::vector<std::string>());
    // The engine goes first, while its server still answers, and the folder last, when neither
    // uses it.
    engine_.reset();
    serving_.reset();
    std::filesystem::remove_all(folder_);
}

void ServerTest::Launch(const KeyValueStore::Values& stored) {
    EngineConfig config;
    config.Device.ContentFolder = KLONDIKE_DATA_DIR;
    config.Device.DataFolder = folder_;
    engine_.emplace(config);
    fixtures::StoreValues(stored);
    Http().SetServer(ServerUrl());
    GameArchitecture::Interface();
    UIKit::Root();
}

void ServerTest::Relaunch() {
    EXPECT_EQ(Faults(), std::vector<std::string>());
    // What the store holds once the run has ended, as a quit leaves it.
    KeyValueStore::Values stored = Store().All();
    // Captures `stored` by reference, so it must outlive the reset below, which ends the run.
    engine_->Suspending.Add([&stored] { stored = Store().All(); });
    engine_.reset();
    Launch(stored);
}

void ServerTest::Pass(float seconds) {
    // Rounds up to whole frames: 0.04 s takes three, starting at 0, 1/60 and 2/60.
    for (float passed = 0; passed < seconds; passed += kFrame) {
        Workers::Shared().AwaitIdle();
        // Times the step alone, without the waits for workers and transfers around it.
        const auto start = std::chrono::steady_clock::now();
        engine_->Step(kFrame);
        longestFrame_ =
            std::max(longestFrame_, std::chrono::duration<double>(std::chrono::steady_clock::now() - start));
        Http().AwaitNewTransfers(kTransferWait);
    }
}

std::vector<ServerTest::Request> ServerTest::TakeRequests() {
    const std::lock_guard lock(mutex_);
    // Leaves the list empty, so each request is handed out once.
    return std::exchange(requests_, {});
}

void ServerTest::AnswerWith(Script script) {
    const std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

std::string ServerTest::ServerUrl() const {
    return serving_->BaseUrl();
}

}  // namespace Tovrin::Common::Testing
