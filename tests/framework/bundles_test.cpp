/*
 * Loads, counts and unloads asset bundles through the shared AssetBundleManager, with small zip
 * files written into the folder for downloads. The fixture saves a manifest and four bundles, then
 * lets the manager start. Tests ask for bundles, step frames until the loaders are done, and
 * compare reference counts and loaded states with the expected ones. Others damage a download or
 * fill it with foreign entries, to see that the assets shipped with the game still win.
 */
#include <fstream>
#include <future>

#include "engine/assets/resources.h"
#include "engine/core/file.h"
#include "engine/stored_zip.h"
#include "framework/resources/asset_bundle_manager.h"
#include "framework/resources/asset_bundle_utility.h"
#include "framework_fixture.h"

namespace Tovrin {
namespace {

/// Four downloaded bundles of one text each in their own folders, and a manifest in which "a.ab" needs "shared.ab" and
/// "single.ab", and "b.ab" needs "shared.ab".
class BundlesTest : public FrameworkTest {
protected:
    static constexpr int kLongestLoadFrames = 30;

    BundlesTest() {
        // The files must be on disk before Initialize runs, since the manager learns the
        // dependencies from the manifest.
        Save("manifest",
             {{"AssetBundleManifest",
               R"({"a.ab":["shared.ab","single.ab"],"b.ab":["shared.ab"],"shared.ab":[],"single.ab":[]})"}});
        for (const char* name : {"a", "b", "shared", "single"}) {
            Save(fmt::format("{}.ab", name), {{fmt::format("assets/assetspackage/{0}/{0}.json", name), "{}"}});
        }
        Bundles().StartRoutine(Bundles().Initialize());
        // Gives the routine of Initialize its frames, so that a test begins with the manager
        // ready.
        Step(2);
    }

    static AssetBundleManager& Bundles() { return AssetBundleManager::Instance(); }

    static void Save(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
        const auto file = AssetBundleUtility::GetPersistentDataPath(name);
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when Save returns.
        std::ofstream(file, std::ios::binary) << fixtures::StoredZip(entries);
    }

    void Load(const std::vector<AssetBundleLoaderPtr>& loaders) {
        for (int frame = 0; frame < kLongestLoadFrames; ++frame) {
            // Looked at before stepping, so loaders that are already done cost no frame.
            if (std::ranges::all_of(loaders, [](const auto& loader) { return loader->IsDone(); })) return;
            Step();
        }
        ADD_FAILURE() << "the bundles did not load";
    }

    /// The reference count of each bundle, and whether it is loaded.
    static std::vector<std::pair<int, bool>> States() {
        std::vector<std::pair<int, bool>> states;
        // States come in this order, so the second pair, for instance, is b.ab.
        for (const char* name : {"a.ab", "b.ab", "shared.ab", "single.ab"}) {
            states.emplace_back(Bundles().GetReferenceCount(name), Bundles().IsAssetBundleLoaded(name));
        }
        return states;
    }
};

using State = std::vector<std::pair<int, bool>>;

TEST_F(BundlesTest, ABundleOpensOnceReadWhileTheFramesGoOn) {
    // More jobs than there are workers hold all of them.
    constexpr int kBlockers = 8;
    // One promise frees all the blockers: each holds a copy of the shared future and waits on it.
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::vector<std::future<bool>> blockers;
    for (int i = 0; i < kBlockers; ++i) {
        blockers.push_back(Workers::Shared().Submit<bool>([released] {
            released.wait();
            return true;
        }));
    }
    const auto b = Bundles().LoadAssetBundleAsync("b.ab");
    for (int frame = 0; frame < 3; ++frame) StepAhead();
    // No worker is free to read the file, so after three frames nothing may have opened, and the
    // frames themselves were not held up.
    EXPECT_FALSE(b->IsDone());
    EXPECT_FALSE(Bundles().IsAssetBundleLoaded("shared.ab"));
    // Must come before Load, which would otherwise step until it gave up.
    release.set_value();
    Load({b});
    EXPECT_TRUE(Bundles().IsAssetBundleLoaded("b.ab"));
}

// In the manifest a.ab and b.ab both need shared.ab, while only a.ab needs single.ab.
TEST_F(BundlesTest, ABundleThatTwoOthersNeedIsResident) {
    EXPECT_TRUE(Bundles().IsAssetBundleResident("shared.ab"));
    for (const char* name : {"a.ab", "b.ab", "single.ab"}) EXPECT_FALSE(Bundles().IsAssetBundleResident(name)) << name;
}

TEST_F(BundlesTest, AResidentBundleOutlivesItsLastReference) {
    const auto a = Bundles().LoadAssetBundleAsync("a.ab");
    // A new request counts one and the load one more; a dependency keeps both.
    EXPECT_EQ(States(), (State{{2, false}, {0, false}, {2, false}, {2, false}}));
    Load({a});
    // Once loaded, a.ab gives back one of its two references; its dependencies keep both of
    // theirs.
    EXPECT_EQ(States(), (State{{1, true}, {0, false}, {2, true}, {2, true}}));

    // The second unload of each takes its last reference.
    for (const auto& [name, unloaded] : {std::pair{"shared.ab", false}, std::pair{"single.ab", true}}) {
        EXPECT_FALSE(Bundles().UnloadAssetBundle(name)) << name;
        // Both counts reach 0, but shared.ab is resident, so it stays loaded and the call returns
        // false.
        EXPECT_EQ(Bundles().UnloadAssetBundle(name), unloaded) << name;
    }
    EXPECT_EQ(States(), (State{{1, true}, {0, false}, {0, true}, {0, false}}));
    EXPECT_TRUE(Bundles().UnloadAssetBundle("a.ab"));
    EXPECT_NE(Bundles().GetAssetCache("a/a.json"), nullptr) << "an unloaded bundle's assets stay cached";

    // Two loads in one frame make one request, and finish together.
    const auto first = Bundles().LoadAssetBundleAsync("b.ab");
    const auto second = Bundles().LoadAssetBundleAsync("b.ab");
    // One for the request and one for each of the two loads. When both have finished, one is left.
    EXPECT_EQ(Bundles().GetReferenceCount("b.ab"), 3);
    Load({first});
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(States(), (State{{0, false}, {1, true}, {2, true}, {0, false}}));

    // Only when told does a resident bundle go, and its dependencies lose one reference.
    Bundles().SetAssetBundleResident("b.ab", true);
    // Passing true unloads a resident bundle too. The count of shared.ab falls from 2 to 1.
    EXPECT_TRUE(Bundles().UnloadAssetBundle("b.ab", true));
    EXPECT_EQ(States(), (State{{0, false}, {0, false}, {1, true}, {0, false}}));
}

TEST_F(BundlesTest, TheBundlesAskedForInAFrameAllOpenAtTheNextUpdateInTheOrderAsked) {
    std::vector<std::string> opened;
    Log::Listen([&opened](Log::Level, std::string_view line) {
        // Keeps what follows the first ": ", which is the bundle's name.
        if (line.starts_with("AssetBundleManager : ")) opened.emplace_back(line.substr(line.find(": ") + 2));
    });
    const auto b = Bundles().LoadAssetBundleAsync("b.ab");
    const auto a = Bundles().LoadAssetBundleAsync("a.ab");
    EXPECT_FALSE(a->IsDone());
    Step();
    EXPECT_TRUE(a->IsDone() && b->IsDone());
    // Dependencies open before the bundle that needs them. a.ab needs shared.ab too, but b.ab has
    // already brought it in, so it appears once.
    EXPECT_EQ(opened, (std::vector<std::string>{"shared.ab", "b.ab", "single.ab", "a.ab"}));
    EXPECT_NE(Bundles().GetAssetCache("a/a.json"), nullptr);
}

TEST_F(BundlesTest, ADownloadedBundleThatCannotBeOpenedIsKeptAsideAndTheShippedOneServes) {
    struct Case {
        const char* Bundle;
        /// An asset of the shipped bundle; none when the bundle is only ever downloaded.
        const char* ShippedAsset;
    };
    // Begins with the letters of a real zip, so a look at the first two bytes would not find the
    // damage.
    constexpr const char* kDamagedBytes = "PK, but no zip";
    std::vector<std::string> errors;
    Log::Listen([&errors](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    for (const auto& [bundle, shippedAsset] :
         {Case{"common.ab", "common/prefab/prefab_game_menu.prefab"}, Case{"single.ab", nullptr}}) {
        SCOPED_TRACE(bundle);
        errors.clear();
        const auto downloaded = AssetBundleUtility::GetPersistentDataPath(bundle);
        // For common.ab this puts a download in front of the shipped bundle; for single.ab it
        // overwrites the good one that the fixture saved.
        std::ofstream(downloaded, std::ios::binary) << kDamagedBytes;

        const auto loader = Bundles().LoadAssetBundleAsync(bundle);
        Load({loader});
        // Holds for single.ab as well, although nothing could be opened: a load that ended counts
        // as loaded, and only the null assetbundle tells that there are no contents.
        EXPECT_TRUE(Bundles().IsAssetBundleLoaded(bundle));
        EXPECT_EQ(loader->assetbundle != nullptr, shippedAsset != nullptr);
        if (shippedAsset) {
            EXPECT_NE(Bundles().GetAssetCache(shippedAsset), nullptr);
        }

        EXPECT_FALSE(std::filesystem::exists(downloaded)) << "the next run would fall for it again";
        EXPECT_EQ(engine::ReadFile(downloaded.string() + ".damaged-1", SIZE_MAX), kDamagedBytes)
            << "set aside, not lost";
        EXPECT_THAT(errors,
                    testing::Contains(testing::AllOf(testing::HasSubstr(bundle), testing::HasSubstr("kept as"))));
    }
}

TEST_F(BundlesTest, ADownloadSuppliesOnlyItsOwnFolderAndNeverAShippedAsset) {
    constexpr const char* kShipped = "common/prefab/prefab_themes_panel.prefab";
    // Loads the shipped bundle first, so that its asset is in the cache before the download offers
    // one of the same path.
    Load({Bundles().LoadAssetBundleAsync("common.ab")});
    const AssetPtr shipped = Bundles().GetAssetCache(kShipped);
    ASSERT_NE(shipped, nullptr);

    std::vector<std::string> warnings;
    Log::Listen([&warnings](Log::Level level, std::string_view line) {
        if (level >= Log::Level::Warning) warnings.emplace_back(line);
    });
    // Only the first entry lies in the bundle's own folder. The others try a shipped asset's path,
    // a name outside any bundle folder, and photo_90, which begins with the same letters and would
    // pass a comparison that forgot the slash.
    Save("photo_9.ab", {{"assets/assetspackage/photo_9/photo_9.json", "{}"},
                        {std::string("assets/assetspackage/") + kShipped, "{}"},
                        {"assets/assetspackage/mainbg", "{}"},
                        {"assets/assetspackage/photo_90/elsewhere.json", "{}"}});
    const auto photo = Bundles().LoadAssetBundleAsync("photo_9.ab");
    Load({photo});
    ASSERT_NE(photo->assetbundle, nullptr);
    EXPECT_NE(Bundles().GetAssetCache("photo_9/photo_9.json"), nullptr);
    // The same object as before, not merely an asset of the same name.
    EXPECT_EQ(Bundles().GetAssetCache(kShipped), shipped);
    EXPECT_EQ(Bundles().GetAssetCache("photo_90/elsewhere.json"), nullptr);
    // One warning sums up the three refused entries, instead of one for each.
    ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
    EXPECT_THAT(warnings.front(), testing::AllOf(testing::HasSubstr("photo_9.ab"), testing::HasSubstr("3 entries")));

    // Nor when a template looks an asset up beyond the cache: the game's own bundles and resources come first.
    EXPECT_EQ(FindAsset(kShipped), shipped);
    // The download's "mainbg" differs from this name only in its capitals, so a lookup that
    // ignored case could have found it.
    const AssetPtr builtIn = Resources().Load("MainBg");
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(FindAsset("MainBg"), builtIn);
}

}  // namespace
}  // namespace Tovrin
