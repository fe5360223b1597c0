/*
 * Builds the world the theme tests run in: a temporary data folder, a bad server with one route
 * for each kind of broken reply, and an engine over the shipped content. The constructor prepares
 * the replies, starts the server and launches the engine last; the destructor takes them down in
 * the opposite order. Launch can run again within a test and carries the stored values across.
 * Time moves only when a test steps frames: Wait lets transfers and workers finish before each
 * frame, while Step does not and measures the frames instead.
 */
#include "themes_fixture.h"

#include <chrono>
#include <thread>

#include "app/game_architecture.h"
#include "engine/core/file.h"
#include "engine/core/workers.h"
#include "engine/declared_pictures.h"
#include "engine/graphics/bitmap.h"
#include "engine/net/http.h"
#include "engine/store/key_value_store.h"
#include "engine/stored_values.h"
#include "framework/resources/asset_bundle_download.h"
#include "framework/resources/asset_bundle_manager.h"
#include "framework/ui/ui_kit.h"

namespace Tovrin::Common::Testing {
namespace {

// Both stepping loops run until the sum of frames reaches the time asked for, so Wait(0.01f) still
// steps one whole frame and Wait(0) none.
constexpr float kFrame = 1.0f / 60;
/// Longer than a frame waits for a transfer.
constexpr int kSlowReplyMilliseconds = 1500;
/// Longer than the frames of a download's time-out take to step.
constexpr int kStalledReplyMilliseconds = 4000;
constexpr int kNotFound = 404;
constexpr int kServerError = 500;
/// The size and quality of "photo.jpg".
constexpr int kPhotoWidth = 64, kPhotoHeight = 48, kPhotoQuality = 90;
/// The side of the JPEG that "half.jpg" is cut from.
constexpr int kCutSide = 256;
/// The side that "huge.png" states, far beyond what can be shown.
constexpr std::uint32_t kHugeSide = 20000;

}  // namespace

ThemesTest::ThemesTest() {
    // mkdtemp writes the folder's final name over the X's in place, so it needs a buffer that can
    // be changed. Each test gets a folder of its own.
    std::string folder = testing::TempDir() + "themes_XXXXXX";
    dataFolder = mkdtemp(folder.data());
    const std::string picture =
        ReadFile(std::filesystem::path(KLONDIKE_DATA_DIR) / "server/themes/bg_2.png", SIZE_MAX).value();
    backPng = picture;
    Bitmap photo = Bitmap::Blank(kPhotoWidth, kPhotoHeight);
    // Fills the pixels with a fixed pattern that wraps at 256: byte 36 becomes 252 and byte 37
    // becomes 3. The picture is the same in each run.
    for (std::size_t at = 0; at < photo.Pixels.size(); ++at) photo.Pixels[at] = static_cast<std::uint8_t>(at * 7);
    photoJpeg = photo.EncodeJpeg(kPhotoQuality);
    bad_.Get("/photo.jpg", [this](const httplib::Request&, httplib::Response& reply) {
        // The handlers count a request before they fill in its reply, so refused and broken
        // downloads are counted as well.
        ++badRequests;
        reply.set_content(photoJpeg, "image/jpeg");
    });
    // A JPEG cut short, to 40 % of its bytes, and 20 bytes after the header of its scan. The first is of noise, so
    // that most of its bytes are those of its scan.
    Bitmap noise = Bitmap::Blank(kCutSide, kCutSide);
    for (std::size_t at = 0; at < noise.Pixels.size(); ++at) noise.Pixels[at] = static_cast<std::uint8_t>(at * 7);
    const std::string noiseJpeg = noise.EncodeJpeg(kPhotoQuality);
    // The cut is in whole bytes, rounded down: 1001 bytes would leave 400. "scan.jpg" is made from
    // the small photo instead of the noise.
    for (const auto& [name, cut] : {std::pair{"half.jpg", noiseJpeg.substr(0, noiseJpeg.size() * 2 / 5)},
                                    {"scan.jpg", fixtures::CutIntoItsScan(photoJpeg, 20)}}) {
        // The handler keeps its own copy of the bytes, because it is called long after the loop
        // and its list are gone.
        bad_.Get(std::string("/") + name, [this, cut](const httplib::Request&, httplib::Response& reply) {
            ++badRequests;
            reply.set_content(cut, "image/jpeg");
        });
    }
    bad_.Get("/half.png", [this, picture](const httplib::Request&, httplib::Response& reply) {
        ++badRequests;
        reply.set_content(picture.substr(0, picture.size() / 2), "image/png");
    });
    bad_.Get("/back.png", [this, picture](const httplib::Request&, httplib::Response& reply) {
        ++badRequests;
        reply.set_content(picture, "image/png");
    });
    const std::pair<std::string, std::string> huge[] = {
        {"huge.png", fixtures::PngDeclaring(kHugeSide, kHugeSide)},
        {"hidden.jpg", fixtures::JpegHidingItsFrame(kHugeSide, kHugeSide)},
        {"private.png", fixtures::PngWithAPrivateChunkFirst(kHugeSide, kHugeSide)}};
    for (const auto& [name, bytes] : huge) {
        bad_.Get("/" + name, [this, bytes](const httplib::Request&, httplib::Response& reply) {
            ++badRequests;
            // These pictures are all sent as image/png, "hidden.jpg" included, so the stated type
            // does not tell the format.
            reply.set_content(bytes, "image/png");
        });
        // Takes the name up to its first dot, so "huge.png" also gets the bundle "huge.ab", with
        // the same picture packed inside.
        const std::string bundle = name.substr(0, name.find('.')) + ".ab";
        bad_.Get("/" + bundle, [this, name, bytes](const httplib::Request&, httplib::Response& reply) {
            ++badRequests;
            reply.set_content(fixtures::StoredZip({{"assets/assetspackage/photo/" + name, bytes}}),
                              "application/octet-stream");
        });
    }
    bad_.Get("/stub.png", [this](const httplib::Request&, httplib::Response& reply) {
        ++badRequests;
        // The length is given because the text contains zero bytes. Without it the string would
        // end after the 8 bytes of the signature and lose the two that follow.
        reply.set_content(std::string("\x89PNG\r\n\x1A\n\0\0", 10), "image/png");
    });
    bad_.Get("/page.png", [this](const httplib::Request&, httplib::Response& reply) {
        ++badRequests;
        // The reply has the status of a success, so only its type and content show that it is no
        // picture.
        reply.set_content("<html><body>Welcome!</body></html>", "text/html");
    });
    bad_.Get("/slow.png", [this, picture](const httplib::Request&, httplib::Response& reply) {
        ++badRequests;
        // Sleeps in real time on the server's side, whereas the frames of a test advance by a
        // fixed step however long they take.
        std::this_thread::sleep_for(std::chrono::milliseconds(kSlowReplyMilliseconds));
        reply.set_content(picture, "image/png");
    });
    bad_.Get("/stall.ab", [this](const httplib::Request&, httplib::Response& reply) {
        ++badRequests;
        std::this_thread::sleep_for(std::chrono::milliseconds(kStalledReplyMilliseconds));
        reply.set_content("PK\x03\x04 too late", "application/octet-stream");
    });
    bad_.Get("/half.ab", [this](const httplib::Request&, httplib::Response& reply) {
        ++badRequests;
        // Opens with the signature of a zip entry but holds no archive, so a check of the first
        // bytes alone would accept it.
        reply.set_content("PK\x03\x04 and then nothing", "application/octet-stream");
    });
    bad_.Get("/photo.ab", [this](const httplib::Request&, httplib::Response& reply) {
        ++badRequests;
        reply.set_content("PK\x03\x04 a photo bundle", "application/octet-stream");
    });
    bad_.Get("/gone.ab", [this](const httplib::Request&, httplib::Response& reply) {
        ++badRequests;
        reply.status = kNotFound;
    });
    bad_.Get("/busy.ab", [this](const httplib::Request&, httplib::Response& reply) {
        ++badRequests;
        reply.status = kServerError;
    });
    bad_.Get("/to-file.ab", [this](const httplib::Request&, httplib::Response& reply) {
        ++badRequests;
        reply.set_redirect("file:///etc/hostname");
    });
    bad_.Get("/loop.ab", [this](const httplib::Request&, httplib::Response& reply) {
        ++badRequests;
        // Redirects to its own address, so a client that sets no limit on redirects would never
        // finish. Each round adds to badRequests.
        reply.set_redirect("/loop.ab");
    });
    // Serving starts after the last route is registered, since the server reads its routes from
    // other threads once it runs.
    badServing_.emplace(bad_);
    {
        // Starts a server just to learn an address, then stops it at the end of this block. The
        // address stays well formed, but connections to it are refused.
        httplib::Server closed;
        fixtures::Serving closing(closed);
        closedUrl_ = closing.BaseUrl();
    }
    Launch(false);
}

ThemesTest::~ThemesTest() {
    // The engine goes first, while the servers it may still be talking to and the folder it may
    // write to exist. The bad server stops before the members its handlers use are destroyed.
    engine_.reset();
    badServing_.reset();
    std::filesystem::remove_all(dataFolder);
}

std::string ThemesTest::Bad(const std::string& file) const {
    return badServing_->BaseUrl() + "/" + file;
}

void ThemesTest::Launch(bool offline) {
    KeyValueStore::Values stored;
    // The values have to be copied out before the old engine is destroyed. On the first launch
    // there is no engine and the store starts empty.
    if (engine_) stored = Store().All();
    engine_.reset();
    EngineConfig config;
    config.Device.ContentFolder = KLONDIKE_DATA_DIR;
    config.Device.DataFolder = dataFolder;
    engine_.emplace(config);
    // The values are put back before the architecture is brought up, so whatever reads the store
    // at that point finds those of the earlier run.
    fixtures::StoreValues(stored);
    Http().SetServer(server_.BaseUrl());
    Http().SetOffline(offline);
    GameArchitecture::Interface();
    UIKit::Root();
    auto& bundles = AssetBundleManager::Instance();
    bundles.StartRoutine(bundles.Initialize());
    // The manager initializes in a routine that needs frames to run, so the bundles are asked for
    // only after this wait. The next wait gives their loading time to end.
    Wait(0.1f);
    for (const char* name : {"config.ab", "language.ab", "font.ab", "card.ab", "background.ab", "common.ab"})
        bundles.LoadAssetBundleAsync(name);
    Wait(0.3f);
    // Made anew for each launch, as the previous node belonged to the scene of the engine that was
    // destroyed.
    owner_ = &Node::Create("test owner");
}

std::shared_ptr<ThemesTest::DownloadsHeard> ThemesTest::HearDownloads() {
    const auto heard = std::make_shared<DownloadsHeard>();
    Log::Listen([heard](Log::Level level, std::string_view line) {
        // Both listeners read the address at the time of the call, so Follow can switch to another
        // one without registering again. Lines of level Info are left out even when they name it.
        if (level != Log::Level::Info && line.find(heard->url) != std::string_view::npos)
            heard->warnings.emplace_back(line);
    });
    RegisterEvent<AssetsBundleDownloadEndEvent>([heard](const AssetsBundleDownloadEndEvent& e) {
        if (!e.succeed && e.url == heard->url) ++heard->failures;
    });
    return heard;
}

void ThemesTest::Relaunch(bool offline) {
    // Checks the faults of the run that is ending, before its engine is replaced. The test
    // framework calls TearDown again at the end of the test, for the last run.
    TearDown();
    Launch(offline);
}

void ThemesTest::Wait(float seconds) {
    for (float waited = 0; waited < seconds; waited += kFrame) {
        // The order matters: transfers end first, then the workers finish what is queued, and the
        // frame stepped after that can deliver the results to the game.
        Http().AwaitNewTransfers();
        Workers::Shared().AwaitIdle();
        engine_->Step(kFrame);
    }
}

double ThemesTest::Step(float seconds) {
    double longest = 0;
    for (float stepped = 0; stepped < seconds; stepped += kFrame) {
        // Times each frame by the real clock and keeps the worst, so a single stall is not hidden
        // among many quick frames. The result is 0 when no frame was stepped.
        const auto start = std::chrono::steady_clock::now();
        engine_->Step(kFrame);
        longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return longest;
}

}  // namespace Tovrin::Common::Testing
