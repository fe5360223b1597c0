#include <future>
#include <numeric>
#include <set>
#include <thread>

#include "../themes/themes_fixture.h"
#include "engine/core/file.h"
#include "engine/core/workers.h"
#include "engine/graphics/texture.h"
#include "engine/ui/image.h"
#include "framework/resources/asset_bundle_download.h"
#include "framework/resources/asset_bundle_utility.h"
#include "framework/resources/res_load.h"
#include "journey/push_map_image_load_manager.h"

namespace Tovrin::Common::Testing {
namespace {

class PhotoLoaderTest : public ThemesTest {
protected:
    PushMapImageLoadManager& Loader() { return PushMapImageLoadManager::Instance(); }

    Node& Picture() {
        Node& node = Node::Create("picture", &Owner());
        node.Add<Image>();
        return node;
    }

    static TexturePtr Shown(const Node& node) {
        const auto* image = node.Get<Image>();
        return image && image->Sprite ? image->Sprite->GetTexture() : nullptr;
    }
    static TexturePtr Asset(const std::string& path) { return ResLoad::Instance().GetAssetCache<Texture>(path); }
};

TEST_F(PhotoLoaderTest, ABuiltInPhotoFillsEveryObjectAndAnOpenBundleAtOnce) {
    Node& photo = Picture();
    Node& shadow = Picture();
    Loader().LoadSprite("2", PushMapImageType::Photo, photo);
    Loader().LoadSprite("2", PushMapImageType::Shadow, shadow);
    EXPECT_EQ(Shown(photo), Asset(PushMapImageLoadManager::kPhotoLoading));
    Wait(0.2f);
    ASSERT_NE(Asset("photo_2/photo_2.png"), nullptr);
    EXPECT_EQ(Shown(photo), Asset("photo_2/photo_2.png"));
    EXPECT_EQ(Shown(shadow), Asset("photo_2/photo_shadow_2.png"));

    Node& again = Picture();
    Loader().LoadSprite("2", PushMapImageType::Photo, again);
    EXPECT_EQ(Shown(again), Asset("photo_2/photo_2.png")) << "an open bundle serves in the same call";
}

TEST_F(PhotoLoaderTest, ADownloadedPhotoServesTheLastRequestOfEachObject) {
    Node& reused = Picture();
    Node& shadow = Picture();
    Loader().LoadSprite("10", PushMapImageType::Photo, reused);
    Loader().LoadSprite("10", PushMapImageType::Shadow, shadow);
    Loader().LoadSprite("11", PushMapImageType::Photo, reused);
    Wait(1);
    ASSERT_NE(Asset("photo_11/photo_11.png"), nullptr);
    EXPECT_EQ(Shown(reused), Asset("photo_11/photo_11.png")) << "the earlier photo never lands on a reused object";
    EXPECT_EQ(Shown(shadow), Asset("photo_10/photo_shadow_10.png"));

    Relaunch(true);
    Node& offline = Picture();
    Loader().LoadSprite("10", PushMapImageType::Photo, offline);
    Wait(0.2f);
    EXPECT_EQ(Shown(offline), Asset("photo_10/photo_10.png")) << "a downloaded bundle is kept";
}

TEST_F(PhotoLoaderTest, ABackgroundAskedForWhileItIsFetchedAheadAppears) {
    Node& table = Node::Create("table", &Owner());
    auto& background = table.Add<RawImage>();
    Loader().TryDownLoadBgImgAssetBundle("12");
    Loader().LoadSprite("12", PushMapImageType::Bg, table);
    Wait(1);
    ASSERT_NE(Asset("photo_bg_12/photo_bg_12.png"), nullptr);
    EXPECT_EQ(background.Texture, Asset("photo_bg_12/photo_bg_12.png"));
}

TEST_F(PhotoLoaderTest, AnUnknownPhotoKeepsItsLoadingPicture) {
    Node& unknown = Picture();
    Loader().LoadSprite("700", PushMapImageType::Photo, unknown);
    Wait(0.2f);
    EXPECT_EQ(Shown(unknown), Asset(PushMapImageLoadManager::kPhotoLoading));
}

/// A download that cannot be saved, or that the server does not have, is asked for once in the run, by however many
/// objects, and logged once; the objects keep their loading pictures.
TEST_F(PhotoLoaderTest, ADownloadThatAskingAgainCannotMendIsAskedForOnce) {
    constexpr float kLongWhile = 300;
    struct Case {
        const char* Name;
        const char* File;
        /// Whether a folder takes the bundle's place in the data folder.
        bool Blocked;
    };
    // Shared with the listener, which outlives the test's own variables.
    struct Heard {
        std::string id;
        std::vector<std::string> logged;
    };
    const auto heard = std::make_shared<Heard>();
    Log::Listen([heard](Log::Level level, std::string_view line) {
        if (level != Log::Level::Info && line.find(heard->id) != std::string_view::npos)
            heard->logged.emplace_back(line);
    });
    auto& [id, logged] = *heard;
    for (const auto& [name, file, blocked] : {Case{"blocked", "photo.ab", true}, Case{"gone", "gone.ab", false}}) {
        SCOPED_TRACE(name);
        id = name;
        logged.clear();
        if (blocked) std::filesystem::create_directories(AssetBundleUtility::GetPersistentDataPath(id + ".ab"));
        Loader().photoConfig.data[id] = {.id = id, .photoAbName = name, .photoAbUrl = Bad(file)};
        const int before = badRequests;
        Node& first = Picture();
        Loader().LoadSprite(id, PushMapImageType::Photo, first);
        Wait(kLongWhile);
        Node& second = Picture();
        Loader().LoadSprite(id, PushMapImageType::Photo, second);
        Wait(PushMapImageLoadManager::kLongestDownloadRetryDelay);

        EXPECT_EQ(badRequests - before, 1);
        EXPECT_FALSE(logged.empty());
        EXPECT_EQ(std::set(logged.begin(), logged.end()).size(), logged.size()) << testing::PrintToString(logged);
        EXPECT_EQ(Shown(first), Asset(PushMapImageLoadManager::kPhotoLoading));
        EXPECT_EQ(Shown(second), Asset(PushMapImageLoadManager::kPhotoLoading));
    }
}

/// Each failed request is one warning that names the address and why it failed, whether it is asked again or not.
TEST_F(PhotoLoaderTest, EachFailedDownloadIsOneWarningWithItsAddressAndWhy) {
    constexpr float kTwoTries = PushMapImageLoadManager::kFirstDownloadRetryDelay + 1;
    struct Case {
        std::string Id;
        std::string Url;
        const char* Why;
        int Requests;
    };
    const std::vector<Case> cases{
        {"busy", Bad("busy.ab"), "HTTP status 500", 2},
        {"gone", Bad("gone.ab"), "HTTP status 404", 1},
        {"closed", Closed("closed.ab"), "Couldn't connect", 2},
        {"local", "file:///tmp/local.ab", "refused", 1},
    };
    const auto heard = HearDownloads();
    for (const auto& [id, url, why, requests] : cases) {
        SCOPED_TRACE(id);
        heard->Follow(url);
        Loader().photoConfig.data[id] = {.id = id, .photoAbName = id, .photoAbUrl = url};
        Loader().LoadSprite(id, PushMapImageType::Photo, Picture());
        Wait(kTwoTries);
        EXPECT_EQ(heard->failures, requests);
        ASSERT_EQ(std::ssize(heard->warnings), requests) << testing::PrintToString(heard->warnings);
        for (const std::string& line : heard->warnings) {
            EXPECT_NE(line.find(url), std::string::npos) << line;
            EXPECT_NE(line.find(why), std::string::npos) << line;
        }
    }
}

/// An address that cannot even be sent, or that leads off the web or round in a loop, fails for good: it is not asked
/// for again in the run.
TEST_F(PhotoLoaderTest, AnAddressThatCannotBeSentIsAskedForOnce) {
    constexpr std::size_t kHugeAddress = 1 << 20;
    const std::vector<std::pair<const char*, std::string>> cases{
        {"long", Bad("photo.ab?" + std::string(kHugeAddress, 'x'))},
        {"line break", Bad("photo.ab\r\nX-Injected: 1")},
        {"redirect to a file", Bad("to-file.ab")},
        {"redirect loop", Bad("loop.ab")},
    };
    for (const auto& [id, url] : cases) {
        SCOPED_TRACE(id);
        std::vector<bool> failures;
        RegisterEvent<AssetsBundleDownloadEndEvent>([&failures, url](const AssetsBundleDownloadEndEvent& e) {
            if (e.url == url && !e.succeed) failures.push_back(e.permanent);
        });
        Loader().photoConfig.data[id] = {.id = id, .photoAbName = "unsent", .photoAbUrl = url};
        Loader().LoadSprite(id, PushMapImageType::Photo, Picture());
        Wait(PushMapImageLoadManager::kLongestDownloadRetryDelay);
        EXPECT_EQ(failures, std::vector<bool>{true});
        Relaunch();
    }
}

/// A disk that is full as a photo bundle is written may have room later: the download is asked for again, and the
/// photo appears once it fits.
TEST_F(PhotoLoaderTest, APhotoThatDoesNotFitOnAFullDiskIsAskedForAgain) {
    const auto partial = AssetBundleUtility::GetPersistentDataPath("photo_10.ab.part");
    std::filesystem::create_directories(partial.parent_path());
    // Its first write meets a full disk; the failed write takes the link away.
    std::filesystem::create_symlink("/dev/full", partial);
    Node& waiting = Picture();
    Loader().LoadSprite("10", PushMapImageType::Photo, waiting);
    Wait(PushMapImageLoadManager::kFirstDownloadRetryDelay + 1);
    ASSERT_NE(Asset("photo_10/photo_10.png"), nullptr);
    EXPECT_EQ(Shown(waiting), Asset("photo_10/photo_10.png"));
}

/// A bundle address in a server's reply is fetched only over the web: a file address reads nothing, is refused with one
/// warning and is not asked for again.
TEST_F(PhotoLoaderTest, ABundleAtAFileAddressIsRefusedOnceAndNothingIsRead) {
    const auto refusals = std::make_shared<int>(0);
    Log::Listen([refusals](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning && line.find("'file://") != std::string_view::npos &&
            line.find("refused") != std::string_view::npos)
            ++*refusals;
    });
    int failures = 0;
    RegisterEvent<AssetsBundleDownloadEndEvent>([&failures](const AssetsBundleDownloadEndEvent& e) {
        if (e.name == "local.ab" && !e.succeed) ++failures;
    });
    const auto elsewhere = AssetBundleUtility::GetPersistentDataPath("elsewhere/local.ab");
    std::filesystem::create_directories(elsewhere.parent_path());
    ASSERT_TRUE(engine::WriteFileAtomically(elsewhere, "any bytes"));
    Loader().photoConfig.data["local"] = {
        .id = "local", .photoAbName = "local", .photoAbUrl = "file://" + elsewhere.string()};
    Node& first = Picture();
    Loader().LoadSprite("local", PushMapImageType::Photo, first);
    Wait(PushMapImageLoadManager::kLongestDownloadRetryDelay);
    Loader().LoadSprite("local", PushMapImageType::Photo, Picture());
    Wait(PushMapImageLoadManager::kLongestDownloadRetryDelay);

    EXPECT_EQ(*refusals, 1);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(std::filesystem::exists(AssetBundleUtility::GetPersistentDataPath("local.ab")));
    EXPECT_EQ(Shown(first), Asset(PushMapImageLoadManager::kPhotoLoading));
}

/// A bundle name in a server's reply that is one of the game's own bundles would put the download in that bundle's
/// place at every later launch: it is refused for good with one warning, nothing is fetched and the shipped bundle
/// still serves.
TEST_F(PhotoLoaderTest, ABundleNamedAsOneOfTheGamesOwnIsRefusedOnceAndNothingIsFetched) {
    struct Case {
        const char* Id;
        PushMapImageType Type;
        PhotoConfigData Photo;
    };
    const std::vector<Case> cases{
        {"own_photo", PushMapImageType::Photo, {.photoAbName = "common", .photoAbUrl = Bad("photo.ab?1")}},
        {"own_bg",
         PushMapImageType::Bg,
         {.bgAbName = "card", .bgAbUrl = Bad("photo.ab?2"), .bgAssetPath = "card/any.png"}},
        {"own_suffixed", PushMapImageType::Photo, {.photoAbName = "config.ab", .photoAbUrl = Bad("photo.ab?3")}},
    };
    const auto warnings = std::make_shared<std::vector<std::string>>();
    Log::Listen([warnings](Log::Level level, std::string_view line) {
        if (level != Log::Level::Info) warnings->emplace_back(line);
    });
    std::vector<bool> failures;
    RegisterEvent<AssetsBundleDownloadEndEvent>([&failures](const AssetsBundleDownloadEndEvent& e) {
        if (!e.succeed) failures.push_back(e.permanent);
    });
    for (const auto& [id, type, photo] : cases) {
        SCOPED_TRACE(id);
        warnings->clear();
        failures.clear();
        Loader().photoConfig.data[id] = photo;
        Node& first = Picture();
        Loader().LoadSprite(id, type, first);
        Wait(PushMapImageLoadManager::kLongestDownloadRetryDelay);
        Loader().LoadSprite(id, type, Picture());
        Wait(1);
        EXPECT_EQ(failures, std::vector<bool>{true});
        EXPECT_EQ(warnings->size(), 1u) << testing::PrintToString(*warnings);
    }
    EXPECT_EQ(badRequests, 0);
    for (const char* own : {"common.ab", "card.ab", "config.ab"})
        EXPECT_FALSE(AssetBundleUtility::CheckPersistentFileExsits(own)) << own;
    Relaunch(true);
    EXPECT_NE(ResLoad::Instance().GetAssetCache<engine::Asset>("common/prefab/prefab_game_top_menu.prefab"), nullptr);
}

/// A file server that takes a download and then says nothing is given up on in time, as a failure that may pass, and
/// asked again.
TEST_F(PhotoLoaderTest, ADownloadThatTheServerLeavesUnansweredFailsInTimeAndIsAskedAgain) {
    std::vector<bool> failures;
    RegisterEvent<AssetsBundleDownloadEndEvent>([&failures](const AssetsBundleDownloadEndEvent& e) {
        if (e.name == "stall.ab" && !e.succeed) failures.push_back(e.permanent);
    });
    Loader().photoConfig.data["stall"] = {.id = "stall", .photoAbName = "stall", .photoAbUrl = Bad("stall.ab")};
    Loader().LoadSprite("stall", PushMapImageType::Photo, Picture());
    Wait(AssetBundleDownload::kDownloadTimeoutSeconds + 1);
    EXPECT_EQ(failures, std::vector<bool>{false}) << "one failure, and one that may pass";
    EXPECT_FALSE(AssetBundleDownload::Instance().IsAssetDownloading(Bad("stall.ab")));
    EXPECT_EQ(badRequests, 1);

    Wait(PushMapImageLoadManager::kFirstDownloadRetryDelay);
    EXPECT_TRUE(AssetBundleDownload::Instance().IsAssetDownloading(Bad("stall.ab"))) << "asked again";
    EXPECT_EQ(badRequests, 2);
}

/// A server in trouble is asked again, at ever longer waits up to the longest, and a new object that asks meanwhile
/// does not bring the next try forward.
TEST_F(PhotoLoaderTest, AFailedDownloadIsAskedForAgainAfterEverLongerWaits) {
    constexpr float kFirst = PushMapImageLoadManager::kFirstDownloadRetryDelay;
    constexpr float kLongest = PushMapImageLoadManager::kLongestDownloadRetryDelay;
    /// A try takes a few frames from the end of the wait to its failure.
    constexpr double kTolerance = 0.1;
    std::vector<double> failed;
    RegisterEvent<AssetsBundleDownloadEndEvent>([&failed](const AssetsBundleDownloadEndEvent& e) {
        if (e.name == "busy.ab" && !e.succeed) failed.push_back(Time().Now);
    });
    Loader().photoConfig.data["busy"] = {.id = "busy", .photoAbName = "busy", .photoAbUrl = Bad("busy.ab")};
    Node& waiting = Picture();
    Loader().LoadSprite("busy", PushMapImageType::Photo, waiting);
    Wait(1);
    Loader().LoadSprite("busy", PushMapImageType::Photo, Picture());

    const std::vector<float> waits{kFirst,      2 * kFirst,  4 * kFirst, 8 * kFirst,
                                   16 * kFirst, 32 * kFirst, kLongest,   kLongest};
    Wait(std::accumulate(waits.begin(), waits.end(), 0.0f) + 1);
    ASSERT_EQ(failed.size(), waits.size() + 1);
    EXPECT_EQ(badRequests, std::ssize(failed));
    for (size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(failed[i + 1] - failed[i], waits[i], kTolerance) << i;
    EXPECT_EQ(Shown(waiting), Asset(PushMapImageLoadManager::kPhotoLoading));
}

/// A bundle that comes damaged at every launch is kept aside each time, and only its newest copy stays.
TEST_F(PhotoLoaderTest, APhotoBundleThatComesDamagedKeepsOnlyItsNewestCopyAside) {
    constexpr int kLaunches = 3;
    const auto folder = AssetBundleUtility::GetPersistentDataPath("");
    const auto keptCopies = [&folder] {
        std::vector<std::string> copies;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("half.ab.")) copies.push_back(name);
        }
        return copies;
    };
    for (int launch = 1; launch <= kLaunches; ++launch) {
        if (launch > 1) Relaunch();
        Loader().photoConfig.data["half"] = {.id = "half", .photoAbName = "half", .photoAbUrl = Bad("half.ab")};
        Node& waiting = Picture();
        Loader().LoadSprite("half", PushMapImageType::Photo, waiting);
        Wait(1);
        EXPECT_EQ(Shown(waiting), Asset(PushMapImageLoadManager::kPhotoLoading));
        EXPECT_EQ(keptCopies(), std::vector{fmt::format("half.ab.damaged-{}", launch)}) << "launch " << launch;
    }
    EXPECT_EQ(badRequests, kLaunches);
}

/// On the map a photo is shown far smaller than it is drawn: shortly after it lands, a reduced copy, made once, takes
/// its place, and an object given another picture meanwhile keeps that one.
TEST_F(PhotoLoaderTest, AMapPhotoGivesWayToAReducedCopyMadeOnce) {
    constexpr Vec2 kOnTheMap{164, 178};
    const auto onMap = [this] {
        Node& node = Picture();
        node.SetSizeDelta(kOnTheMap);
        return &node;
    };
    Node& first = *onMap();
    Node& second = *onMap();
    Node& reused = *onMap();
    Loader().LoadReducedSprite("2", PushMapImageType::Photo, first);
    Loader().LoadReducedSprite("2", PushMapImageType::Photo, reused);
    Wait(0.05f);
    const TexturePtr full = Asset("photo_2/photo_2.png");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(Shown(first), full) << "the photo itself stands in at first";
    Loader().LoadSprite("3", PushMapImageType::Photo, reused);
    Wait(0.5f);

    const TexturePtr reduced = Shown(first);
    ASSERT_NE(reduced, full);
    EXPECT_EQ(reduced->PixelSize(), glm::floor(full->PixelSize() / 2.0f));
    EXPECT_LT(glm::length(reduced->Size() - full->Size()), 2.0f) << "the copy has the photo's size in design pixels";
    EXPECT_EQ(Shown(reused), Asset("photo_3/photo_3.png"));

    const auto meanColour = [](const Bitmap& pixels) {
        glm::dvec4 sum{0};
        for (int y = 0; y < pixels.Height; ++y) {
            for (int x = 0; x < pixels.Width; ++x) {
                const std::uint8_t* texel = pixels.At(x, y);
                sum += glm::dvec4(texel[0], texel[1], texel[2], texel[3]);
            }
        }
        return sum / static_cast<double>(pixels.Width * pixels.Height);
    };
    const glm::dvec4 difference = glm::abs(meanColour(reduced->Pixels()) - meanColour(full->Pixels()));
    EXPECT_LT(std::max({difference.r, difference.g, difference.b, difference.a}), 1.5) << "the copy keeps the colours";

    Loader().LoadReducedSprite("2", PushMapImageType::Photo, second);
    Wait(0.5f);
    EXPECT_EQ(Shown(second), reduced) << "one copy serves every object";
}

/// The reduced copy is made on a worker, and no frame waits for it: while every worker is busy, the frames go on at
/// their pace with the photo itself in place, and the copy takes its place once it has been made.
TEST_F(PhotoLoaderTest, NoFrameWaitsForAReducedCopy) {
    constexpr Vec2 kOnTheMap{164, 178};
    // More than there are workers, so that every one of them is held.
    constexpr int kHeldJobs = 8;
    constexpr float kHeldSeconds = 1.0f;
    constexpr double kLongestFrame = 0.5;
    Loader().LoadSprite("2", PushMapImageType::Photo, Picture());
    Wait(0.05f);
    const TexturePtr full = Asset("photo_2/photo_2.png");
    ASSERT_NE(full, nullptr);

    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    for (int job = 0; job < kHeldJobs; ++job) Workers::Shared().Submit<int>([released] { return released.wait(), 0; });
    std::thread releaser([&release, kHeldSeconds] {
        std::this_thread::sleep_for(std::chrono::duration<float>(kHeldSeconds));
        release.set_value();
    });
    Node& onMap = Picture();
    onMap.SetSizeDelta(kOnTheMap);
    Loader().LoadReducedSprite("2", PushMapImageType::Photo, onMap);
    const double longest = Step(0.5f);
    const TexturePtr shownMeanwhile = Shown(onMap);
    releaser.join();
    EXPECT_LT(longest, kLongestFrame) << "a frame waited for the worker";
    EXPECT_EQ(shownMeanwhile, full) << "the photo itself stays while its copy is made";
    Wait(0.5f);
    EXPECT_NE(Shown(onMap), full);
    EXPECT_EQ(Shown(onMap)->PixelSize(), glm::floor(full->PixelSize() / 2.0f));
}

}  // namespace
}  // namespace Tovrin::Common::Testing
