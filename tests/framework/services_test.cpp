/*
 * Exercises the services around the game: dates, timers, sound, language files, picture numbers,
 * panels and bundle downloads. Most tests run on the fixture's engine, whose frames move timers,
 * loads and panel closing along, so a result is read only after Step or Pass. Content comes from
 * real bundles, from archives written into the data folder, or from assets put straight into the
 * bundle manager's cache. The download test talks to a local HTTP server on its own thread.
 */
#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <thread>

#include "engine/stored_zip.h"
#include "engine/ui/image.h"
#include "framework/audio/audio_kit.h"
#include "framework/audio/audio_manager.h"
#include "framework/hooks.h"
#include "framework/resources/asset_bundle_download.h"
#include "framework/resources/asset_bundle_utility.h"
#include "framework/resources/localization.h"
#include "framework/resources/res_load.h"
#include "framework/ui/ui_kit.h"
#include "framework/ui/widgets.h"
#include "framework/utils/file_utils.h"
#include "framework/utils/time_utils.h"
#include "framework/utils/timer.h"
#include "framework_fixture.h"

namespace Tovrin {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ServicesTest = FrameworkTest;

TEST(TimeUtils, AdjacentDaysAreWholeDates) {
    // The hours are ignored: 23:00 on the last day of February 2023 and midnight on the next date
    // count as neighbours.
    EXPECT_TRUE(TimeUtils::IsAdjacentNaturalDay(DateTime{2023, 2, 28, 23}, DateTime{2023, 3, 1}));
    // 2024 is a leap year, so the 29th lies between the two.
    EXPECT_FALSE(TimeUtils::IsAdjacentNaturalDay(DateTime{2024, 2, 28}, DateTime{2024, 3, 1}));
    // A day number that falls back to 1 is not enough; these dates are 30 days apart.
    EXPECT_FALSE(TimeUtils::IsAdjacentNaturalDay(DateTime{2024, 1, 31}, DateTime{2024, 3, 1}));
    // 90061 is 86400 + 3600 + 60 + 1, one each of days, hours, minutes and seconds.
    EXPECT_EQ(TimeUtils::FormatDayTime(90061), "01:01:01:01");
    // That date was a Sunday, which counts as 7 and not as 0.
    EXPECT_EQ(DateUtils::GetDayOfWeek(2022, 1, 2), 7);
}

TEST_F(ServicesTest, ATimerPausesContinuesAndMayUnregisterItselfInItsTick) {
    constexpr auto kType = TimerType::CorePlayTimer;
    auto& timers = TimerMgr::Instance();
    const auto timer = std::make_shared<Timer>();
    // The handler captures the shared pointer by reference. A copy held inside the timer's own
    // action would keep the timer alive for good.
    timer->UpdateAction.Register([&] {
        if (timer->curTime == 2) timers.UnRegisterTimer(kType);
    });
    timers.RegisterTimer(kType, timer);
    // A second timer of the same kind does not displace the first, whose ticks are the ones
    // checked below.
    timers.RegisterTimer(kType, std::make_shared<Timer>());
    timers.StartTimer(kType);
    // One and a half seconds give one tick. The three paused seconds add none, and of the five
    // after them only the first tick counts, because the handler unregisters the timer at 2.
    Pass(1.5f);
    timers.PauseTimer(kType);
    Pass(3);
    EXPECT_EQ(timer->curTime, 1);
    timers.ContinueTimer(kType);
    Pass(5);
    EXPECT_EQ(timer->curTime, 2);
    EXPECT_EQ(timers.GetTimer(kType), nullptr);
}

TEST_F(ServicesTest, TheSoundSwitchStopsAndForgetsPlayingSounds) {
    constexpr auto kSound = "common/sound/Panel_Open.mp3";
    // The bundle that holds the sound is not loaded yet, so there is nothing to play.
    EXPECT_EQ(AudioKit::PlaySound(kSound), nullptr);
    const auto missing = ResLoad::Instance().LoaderAssetBundleAsync("missing.ab");
    const auto common = ResLoad::Instance().LoaderAssetBundleAsync("common.ab");
    Step(3);
    // A load that finds no bundle also ends as done, so waiting on IsDone cannot hang on a missing
    // file.
    ASSERT_TRUE(missing->IsDone() && common->IsDone());
    AudioKit::PlaySound(kSound);
    AudioKit::PlaySound(kSound, true);
    EXPECT_EQ(AudioManager::Instance().PlayingCount(), 2);
    // Three seconds outlast the first sound, while the one started with true goes on playing.
    Pass(3);
    EXPECT_EQ(AudioManager::Instance().PlayingCount(), 1);
    // The switch acts within the assignment: no frame runs before the count is read.
    AudioKit::Settings().IsOn = false;
    EXPECT_EQ(AudioManager::Instance().PlayingCount(), 0);
    EXPECT_EQ(AudioKit::PlaySound(kSound), nullptr);
}

TEST_F(ServicesTest, ALanguageFileThatCannotBeReadIsLoggedAndTheBuiltInOneServes) {
    Hooks().SystemLanguageName = [] { return "fr"; };
    std::vector<std::string> errors;
    Log::Listen([&errors](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    constexpr auto kFrench = "language/fr.json";
    const auto downloaded = AssetBundleUtility::GetPersistentDataPath("language.ab");
    // The archive is intact but the JSON inside it breaks off after the colon, so the bundle loads
    // and only the parsing of the language file fails.
    ASSERT_TRUE(FileUtils::SafeWriteAllBytes(
        downloaded, fixtures::StoredZip({{fmt::format("assets/assetspackage/{}", kFrench), R"({"common_ok":)"}})));
    const auto bundle = ResLoad::Instance().LoaderAssetBundleAsync("language.ab");
    Step(3);
    ASSERT_TRUE(bundle->IsDone());

    EXPECT_EQ(Localization::GetString("common_cancel"), "Annuler");
    EXPECT_THAT(errors, Contains(HasSubstr(kFrench)));
    EXPECT_FALSE(std::filesystem::exists(downloaded)) << "the next run would fall for it again";
    EXPECT_TRUE(std::filesystem::exists(downloaded.string() + ".damaged-1")) << "set aside, not lost";

    // Both texts are valid JSON of the wrong shape, an array instead of an object and an array
    // instead of a text. Each falls back to the built-in file.
    for (const char* mistyped : {"[]", R"({"common_cancel":["Annuler"]})"}) {
        AssetBundleManager::Instance().AddAssetCache(kFrench, std::make_shared<TextAsset>(mistyped));
        Localization::LoadLocalLanguageFile();
        EXPECT_EQ(Localization::GetString("common_cancel"), "Annuler") << mistyped;
    }
    // Taking the faults here also empties the list, so the check at the end sees only what the
    // later lookups add.
    EXPECT_THAT(TakeFaults(), IsEmpty());

    AssetBundleManager::Instance().AddAssetCache(kFrench, std::make_shared<TextAsset>(R"({"a":"b"})"));
    Localization::LoadLocalLanguageFile();
    EXPECT_EQ(Localization::GetString("a"), "b") << "a sound file of the bundle comes before the built-in one";
    EXPECT_EQ(Localization::GetString("c"), "");
    EXPECT_EQ(Localization::GetString(""), "");
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("'c'"))) << "a key that the loaded file lacks is a fault";
}

TEST_F(ServicesTest, ADigitWithoutItsPictureOrTemplateIsLoggedAndSkipped) {
    auto& cache = AssetBundleManager::Instance();
    cache.AddAssetCache("digit", std::make_shared<Template>(R"({"components":{"Image":{}}})"));
    // Only the digit 4 has a picture. Of 404 the two fours become children and the zero is
    // skipped.
    cache.AddAssetCache("n/4.png", std::make_shared<Texture>(Bitmap{1, 1, {255, 255, 255, 255}}));
    Node& number = Node::Create("number");
    auto& digits = number.Add<PictureNumber>();
    digits.GetNumber("n/{0}.png", 404, "digit");
    ASSERT_EQ(number.ChildCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_NE(number.Child(i).Get<Image>()->Sprite, nullptr);
    // The picture exists this time but the template does not, so no child is added and the count
    // stays at two.
    digits.GetNumber("n/{0}.png", 4, "missing");
    EXPECT_EQ(number.ChildCount(), 2);
}

struct Note : UIPanelData {
    int Number = 0;
};

/// Closes itself when it is made with a negative number.
struct NotePanel : UIPanel {
    int Number = 0;
    int Opens = 0;
    void OnInit(const UIData& data) override {
        Number = data.Get<Note>().Number;
        if (Number < 0) CloseSelf();
    }
    void OnOpen(const UIData&) override { ++Opens; }
};
// Registers the component so that the templates below can create it by its name.
ENGINE_COMPONENT(NotePanel);

TEST_F(ServicesTest, PanelsOpenStackAndGoBack) {
    for (const char* name : {"a", "b"}) {
        AssetBundleManager::Instance().AddAssetCache(name,
                                                     std::make_shared<Template>(R"({"components":{"NotePanel":{}}})"));
    }
    EXPECT_EQ(UIKit::OpenPanel("missing"), nullptr);
    // Closed inside its OnInit: neither opened nor shown, and out of the table at once.
    auto* closed = dynamic_cast<NotePanel*>(UIKit::OpenPanel("a", {.Data = Note{.Number = -1}}));
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->State, PanelState::Closed);
    EXPECT_EQ(closed->Opens, 0);
    EXPECT_EQ(UIKit::GetPanel("a"), nullptr);
    UIPanel* first = UIKit::OpenPanel("a", {.Data = Note{.Number = 7}});
    // Opening a panel that is already open returns the same one and leaves its data alone, which
    // is why Number is still 7 further down.
    EXPECT_EQ(UIKit::OpenPanel("a", {.Data = Note{.Number = 8}}), first);
    // True puts the closed panel on the stack. Back() on the second panel then closes that one and
    // opens the stacked one again, so a single child is left after a second.
    UIKit::ClosePanel("a", true);
    UIKit::OpenPanel("b")->Back();
    Pass(1);
    ASSERT_EQ(UIKit::Root().Panel->ChildCount(), 1);
    EXPECT_EQ(UIKit::GetPanel<NotePanel>("a")->Number, 7);
    EXPECT_EQ(UIKit::GetPanel("a")->GetNode().Size(), Vec2(720, 1280));

    UIKit::ClosePanel("a");
    // The node outlives the close for a while: it is still there after 0.2 seconds and gone after
    // 0.4.
    Pass(0.2f);
    EXPECT_EQ(UIKit::Root().Panel->ChildCount(), 1);
    Pass(0.2f);
    EXPECT_EQ(UIKit::Root().Panel->ChildCount(), 0);
}

TEST_F(ServicesTest, OpeningAndClosingReportByNameButTheStackAndBackDoNot) {
    for (const char* name : {"a", "b"}) {
        AssetBundleManager::Instance().AddAssetCache(name,
                                                     std::make_shared<Template>(R"({"components":{"NotePanel":{}}})"));
    }
    std::vector<std::string> reports;
    Hooks().ReportOpenPanel = [&](const std::string& name) { reports.push_back("open " + name); };
    Hooks().ReportClosePanel = [&](const std::string& name) { reports.push_back("close " + name); };
    // Inside this test the name hides the fixture's Step(); Pass() still reaches it.
    struct Step {
        const char* What;
        std::function<void()> Do;
        std::vector<std::string> Reports;
    };
    // The order matters, since each step starts from the panels that the one before left. Pushing
    // by name reports a close and pushing by reference does not. Going back from a name that is
    // not open still brings the stacked panel up, and the last step relies on that.
    const Step steps[] = {
        {"open", [] { UIKit::OpenPanel("a", {.Data = Note{}}); }, {"open a"}},
        {"open unreported", [] { UIKit::OpenPanel("b", {.Data = Note{}, .IsReport = false}); }, {}},
        {"push by name", [] { UIKit::ClosePanel("a", true); }, {"close a"}},
        {"back, which opens the pushed one", [] { UIKit::GetPanel("b")->Back(); }, {}},
        {"push the panel itself", [] { UIKit::ClosePanel(*UIKit::GetPanel("a"), true); }, {}},
        {"back by a name that is not open", [] { UIKit::Back("b"); }, {}},
        {"close the panel", [] { UIKit::ClosePanel(*UIKit::GetPanel("a")); }, {"close a"}},
    };
    for (const Step& step : steps) {
        step.Do();
        // The exchange empties the list, so each step is compared with its own reports alone.
        EXPECT_EQ(std::exchange(reports, {}), step.Reports) << step.What;
    }
    Pass(1);
    EXPECT_EQ(UIKit::Root().Panel->ChildCount(), 0);
}

/// The library's listen queue of five drops a burst of connections beyond it, and they try again a second later.
struct WideServer : httplib::Server {
    // Call it after binding, since the socket does not exist before. Calling listen again on a
    // listening socket replaces the length of its queue.
    void WidenListenQueue() { ::listen(svr_sock_, SOMAXCONN); }
};

// Has nothing to set up; the test needs it only to register for the download event.
struct EmptyArchitecture : Architecture<EmptyArchitecture> {
    void Init() override {}
};

TEST_F(ServicesTest, TenDownloadsRunAtOnceAndOnlyOneSavedInsideTheFolderSucceeds) {
    // Twelve slow downloads, ten at a time, need two rounds of 500 ms. The 120 frames of at least
    // 16 ms give them 1.9 seconds or more.
    constexpr int kHoldMilliseconds = 500, kFrames = 120, kFrameMilliseconds = 16, kServerThreads = 16;
    WideServer server;
    server.Get("/ok/.*", [](const auto&, httplib::Response& reply) { reply.set_content("bytes", "text/plain"); });
    // Holds each bundle a while, so that the server sees how many arrive at once.
    std::atomic<int> inFlight = 0, mostAtOnce = 0, arrived = 0;
    server.Get("/slow/.*", [&](const auto&, httplib::Response& reply) {
        ++arrived;
        mostAtOnce = std::max(mostAtOnce.load(), ++inFlight);
        std::this_thread::sleep_for(std::chrono::milliseconds(kHoldMilliseconds));
        --inFlight;
        reply.set_content("bytes", "text/plain");
    });
    const std::string origin = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
    server.WidenListenQueue();
    // One request per connection frees the server's thread after the reply, instead of leaving it
    // waiting on an idle connection.
    server.set_keep_alive_max_count(1);
    // More threads than downloads, so that the server would hold more than ten at once if they came.
    server.new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
    // Declared after the server and the counters, so the thread is joined before anything that it
    // uses is destroyed.
    std::jthread serving([&] { server.listen_after_bind(); });

    auto& downloads = AssetBundleDownload::Instance();
    std::vector<std::string> failed;
    EmptyArchitecture::Interface().RegisterEvent<AssetsBundleDownloadEndEvent>([&](const auto& event) {
        if (event.succeed) return;
        failed.push_back(event.name);
        // Asks for the same missing address under a new name from inside the handler, which shows
        // that a failure may start another download. It fails in turn, but under a name that is
        // not retried again.
        if (event.name == "lost") downloads.RequestAssetBundleAsync("retried", event.url);
    });
    downloads.RequestAssetBundleAsync("lost", origin + "/404");
    // The server does deliver this file; it fails because its name leads out of the data folder.
    downloads.RequestAssetBundleAsync("../escaped", origin + "/ok/escaped");
    // A folder where the file should go makes the write fail.
    std::filesystem::create_directories(AssetBundleUtility::GetPersistentDataPath("blocked.ab"));
    downloads.RequestAssetBundleAsync("blocked", origin + "/ok/blocked");
    for (int i = 0; i < 12; ++i)
        downloads.RequestAssetBundleAsync(fmt::format("{}.ab", i), fmt::format("{}/slow/{}", origin, i));
    // Frames of real time, so that a finished download frees its place while the others still run.
    for (int frame = 0; frame < kFrames; ++frame) {
        Step();
        Http().AwaitNewTransfers(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(kFrameMilliseconds));
    }
    // Makes listen_after_bind return; without it the join at the end of the test would wait
    // forever.
    server.stop();

    EXPECT_THAT(failed, ::testing::UnorderedElementsAre("lost", "retried", "../escaped", "blocked"));
    EXPECT_EQ(arrived, 12);
    // The server has sixteen threads, so the limit of ten comes from the downloading side.
    EXPECT_EQ(mostAtOnce, 10);
    // Only the twelve slow bundles left a file. The folder that blocks a write is not counted, and
    // the failed downloads left nothing behind.
    EXPECT_EQ(FileUtils::GetSpecifyFilesInFolder(Device().DataFolder).size(), 12u);
    EXPECT_FALSE(std::filesystem::exists(AssetBundleUtility::GetPersistentDataPath("lost.ab")));
    EXPECT_TRUE(AssetBundleUtility::CheckPersistentFileExsits("11.ab"));
}

}  // namespace
}  // namespace Tovrin
