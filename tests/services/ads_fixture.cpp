/*
 * Answers ad reports on a local HTTP server, keeps their parameters, and runs frames together with
 * a wall clock that the tests set by hand. The handler adds to the report list under a mutex, and
 * taking the reports empties that list under the same mutex.
 */
#include "services/ads_fixture.h"

#include "app/config_model.h"
#include "app/hall_model.h"
#include "engine/net/http.h"
#include "klondike/level_model.h"

namespace Tovrin::Klondike::Testing {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kTransferWait = 0.5;
constexpr int kReportFrames = 6;

}  // namespace

AdsTest::AdsTest() {
    server_.Post("/adshow/report", [this](const httplib::Request& request, httplib::Response& response) {
        Report report;
        for (const auto& [key, value] : request.params) report[key] = value;
        const std::lock_guard lock(mutex_);
        reports_.push_back(std::move(report));
        response.set_content(R"({"code":0})", "application/json");
    });
    server_.set_keep_alive_max_count(1);
    serving_.emplace(server_);
    Http().SetServer(serving_->BaseUrl());
    Device().LocalTime = [this] { return now_; };
}

AdsTest::~AdsTest() {
    // Members are destroyed in reverse order, so without this the mutex and the list would go
    // before the serving that uses them.
    serving_.reset();
}

void AdsTest::Pass(float seconds) {
    for (float passed = 0; passed < seconds; passed += kFrame) {
        now_ += kFrame;
        Wait(kFrame);
        Http().AwaitNewTransfers(kTransferWait);
    }
}

void AdsTest::AllowAds() {
    GetModel<HallModel>().ADSState = true;
    auto& levels = GetModel<LevelModel>();
    // One deal past the free ones: with 3 free deals the total becomes 4.
    levels.TotalLevels_Dollar = GetModel<ConfigModel>().AdsConfig.freeDealsForNewUser + 1;
    levels.PlayLevels_Dollar = 1;
}

void AdsTest::StartAds() {
    Ads().Init();
    Pass(0.1f);
    ASSERT_TRUE(Ads().IsSdkInit());
    ASSERT_TRUE(Ads().IsAdLoaded(ENUM_AD_TYPE::Reward));
}

std::vector<AdsTest::Report> AdsTest::TakeReports() {
    // Requests leave one a frame.
    Pass(kReportFrames * kFrame);
    const std::lock_guard lock(mutex_);
    // The exchange leaves an empty list, so the next call returns later reports only.
    return std::exchange(reports_, {});
}

std::vector<int> AdsTest::TakeSteps() {
    std::vector<int> steps;
    for (const Report& report : TakeReports()) steps.push_back(std::stoi(report.at("type")));
    return steps;
}

}  // namespace Tovrin::Klondike::Testing
