/*
 * Checks how pictures and bundles are downloaded, kept in memory and on disk, and handed to those
 * who wait for them. A test starts a load, which runs as a routine on a node, lets frames pass
 * with Wait, and then looks at the callbacks, the cached file, the log and the number of requests.
 * Relaunch(true) drops what is in memory and goes offline, so that only the disk can answer
 * afterwards. Refused, damaged and abandoned loads are covered as closely as those that succeed.
 */
#include <gmock/gmock.h>

#include <thread>

#include "app/events.h"
#include "engine/core/file.h"
#include "engine/core/md5.h"
#include "engine/declared_pictures.h"
#include "engine/graphics/texture.h"
#include "engine/stored_zip.h"
#include "engine/ui/image.h"
#include "framework/resources/res_load.h"
#include "themes/load_image_helper.h"
#include "themes/load_image_mgr.h"
#include "themes_fixture.h"

namespace Tovrin::Common::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A bundle of one "config.json".
std::string FaceBundle(std::string_view config) {
    return fixtures::StoredZip({{"assets/assetspackage/config.json", std::string(config)}});
}

class DownloadCacheTest : public ThemesTest {
protected:
    LoadImageMgr& Cache() { return LoadImageMgr::Instance(); }

    /// Runs a load on the owner and counts what it hands over.
    struct Outcome {
        // Stays 0 when a load fails, since failure is not reported through the callback; that is
        // how the tests tell a refusal.
        int calls = 0;
        TexturePtr texture;
        BundlePtr bundle;
        std::vector<float> progress;
    };
    Outcome& LoadPicture(const std::string& url, std::string uid = {}) {
        Outcome& outcome = outcomes_.emplace_back();
        // The routine belongs to the owner's component, so the load has a waiter for as long as
        // the owner lives. It runs at once up to its first yield, so a picture already in memory
        // is in the outcome before this returns.
        Owner().GetOrAdd<Component>().StartRoutine(Cache().LoadImage(
            url, [&outcome](TexturePtr texture) { ++outcome.calls, outcome.texture = std::move(texture); },
            [&outcome](float progress, int) { outcome.progress.push_back(progress); }, 7, std::move(uid)));
        return outcome;
    }
    Outcome& LoadBundle(const std::string& url) {
        Outcome& outcome = outcomes_.emplace_back();
        Owner().GetOrAdd<Component>().StartRoutine(Cache().LoadBundle(
            url, [&outcome](BundlePtr bundle) { ++outcome.calls, outcome.bundle = std::move(bundle); },
            [&outcome](float progress, int) { outcome.progress.push_back(progress); }, 7));
        return outcome;
    }

    // A deque, because the callbacks and the tests hold references to its elements: adding at the
    // end of a deque leaves those valid, while a vector could move them.
    std::deque<Outcome> outcomes_;
};

TEST_F(DownloadCacheTest, StoresADownloadAsPngAndServesItFromMemoryThenFromTheFileOffline) {
    const std::string url = Themes("bg_43.png");
    // The name on disk is the MD5 of the whole address plus the extension, so addresses that
    // differ only in their query have separate files.
    const auto file = dataFolder / "Local/Images" / (Md5Hex(url) + ".png");
    std::vector<std::string> ended;
    RegisterEvent<ResDownloadEndEvent>([&](const ResDownloadEndEvent& e) {
        ended.push_back(e.url);
        EXPECT_TRUE(Cache().imageDic.contains(url) && std::filesystem::exists(file))
            << "whoever hears of the end finds the picture in memory and on the disk";
    });
    Outcome& first = LoadPicture(url);
    // Holds without a single frame in between, as the transfer is registered when the routine
    // starts.
    EXPECT_TRUE(Cache().CheckIsDownloading(url));
    Wait(0.2f);
    ASSERT_EQ(first.calls, 1);
    EXPECT_FALSE(Cache().CheckIsDownloading(url));
    EXPECT_EQ(first.progress.back(), 1.0f);
    EXPECT_THAT(ended, ElementsAre(url));
    EXPECT_TRUE(ReadFile(file, SIZE_MAX).value().starts_with("\x89PNG"));

    Outcome& again = LoadPicture(url);
    EXPECT_EQ(again.calls, 1) << "a picture in memory arrives before the routine yields";
    EXPECT_EQ(again.texture, first.texture);

    // After this the picture can come only from the file. The outcome of the first load belongs to
    // the fixture and survives, but the new texture is another object, so the sizes are compared
    // and not the pointers.
    Relaunch(true);
    ended.clear();
    RegisterEvent<ResDownloadEndEvent>([&](const ResDownloadEndEvent& e) { ended.push_back(e.url); });
    Outcome& offline = LoadPicture(url);
    Wait(0.1f);
    ASSERT_EQ(offline.calls, 1);
    EXPECT_THAT(ended, IsEmpty()) << "nor is the reading of a cached file announced as the end of one";
    EXPECT_EQ(offline.texture->PixelSize(), first.texture->PixelSize());
    EXPECT_THAT(offline.progress, IsEmpty()) << "a cached file is no download";
}

/// A picture is decoded on a worker before it is handed over, so that the frame that shows it only sends it to the GPU,
/// and it is stored as it came, so that a JPEG is not decoded again to be stored.
TEST_F(DownloadCacheTest, APictureArrivesDecodedOnAWorkerAndIsStoredAsItCame) {
    const struct {
        std::string file, served, extension;
    } cases[] = {{"back.png", backPng, ".png"}, {"photo.jpg", photoJpeg, ".jpg"}};
    for (const auto& [file, served, extension] : cases) {
        SCOPED_TRACE(file);
        Outcome& outcome = LoadPicture(Bad(file));
        Wait(0.2f);
        ASSERT_EQ(outcome.calls, 1);
        EXPECT_TRUE(outcome.texture->IsPrepared()) << "its texels wait to be sent";
        EXPECT_EQ(ReadFile(dataFolder / "Local/Images" / (Md5Hex(Bad(file)) + extension), SIZE_MAX), served)
            << "kept under the name of its kind";
        // Asked with ".png" in both cases, CachedFile answers ".jpg" for the photo: a file already
        // stored under the other extension wins over the one asked for.
        EXPECT_EQ(LoadImageMgr::CachedFile(Bad(file), ".png").extension(), extension);
    }
    // A JPEG that an older build kept under the PNG's name is still found.
    const std::string older = Bad("photo.jpg?older");
    // The query gives this address a file name of its own, apart from the photo stored above. The
    // relaunch that follows leaves the content of the file as the only way to tell that it is a
    // JPEG.
    WriteFileAtomically(dataFolder / "Local/Images" / (Md5Hex(older) + ".png"), photoJpeg);
    Relaunch(true);
    for (const std::string& url : {Bad("photo.jpg"), older}) {
        SCOPED_TRACE(url);
        Outcome& cached = LoadPicture(url);
        Wait(0.1f);
        ASSERT_EQ(cached.calls, 1);
        EXPECT_TRUE(cached.texture->IsPrepared());
        EXPECT_EQ(cached.texture->PixelSize(), (Vec2{64, 48}));
    }
}

TEST_F(DownloadCacheTest, NeverKeepsWhatIsNotAPicture) {
    for (const std::string& url :
         {Bad("half.png"), Bad("half.jpg"), Bad("scan.jpg"), Bad("page.png"), Themes("missing.png")}) {
        SCOPED_TRACE(url);
        Outcome& outcome = LoadPicture(url);
        Wait(0.2f);
        EXPECT_EQ(outcome.calls, 0);
        EXPECT_FALSE(Cache().imageDic.contains(url));
        for (const char* extension : {".png", ".jpg"})
            EXPECT_FALSE(std::filesystem::exists(dataFolder / "Local/Images" / (Md5Hex(url) + extension)));
        EXPECT_FALSE(Cache().CheckIsDownloading(url));
    }
    // Four of the five addresses come from Bad, and each was asked for once. The two retries below
    // bring the count to six.
    EXPECT_EQ(badRequests, 4);
    for (const std::string& url : {Bad("page.png"), Bad("scan.jpg")}) {
        Outcome& retried = LoadPicture(url);
        Wait(0.2f);
        EXPECT_EQ(retried.calls, 0);
    }
    EXPECT_EQ(badRequests, 6) << "a failure is not remembered";
}

TEST_F(DownloadCacheTest, ADamagedCachedFileIsFetchedAgainAndHeals) {
    const std::string picture = Themes("bg_2_small.png");
    const std::string bundle = Themes("card_face_3.ab");
    const auto pictureFile = LoadImageMgr::CachedFile(picture, ".png");
    const auto bundleFile = LoadImageMgr::CachedFile(bundle, ".ab");
    // Written before the first load, so that nothing in memory can hide the damage. The file
    // starts like a real PNG, so a look at its first bytes is not enough to find it out.
    WriteFileAtomically(pictureFile, "\x89PNG cut short");
    // The space after \x04 is needed: a hex escape takes every hex digit that follows, and the c
    // of "cut" is one.
    WriteFileAtomically(bundleFile, "PK\x03\x04 cut short");

    Outcome& image = LoadPicture(picture);
    Outcome& face = LoadBundle(bundle);
    Wait(0.3f);
    ASSERT_EQ(image.calls, 1);
    ASSERT_EQ(face.calls, 1);
    EXPECT_TRUE(image.texture->IsValid());
    EXPECT_NE(face.bundle->Load<TextAsset>("config.json"), nullptr);
    // Decodes the file itself, to show that the good download has replaced the damaged one on the
    // disk as well.
    EXPECT_TRUE(Texture(ReadFile(pictureFile, SIZE_MAX).value()).IsValid());

    // A JPEG cut short, as an older build kept it for good.
    const std::string photo = Bad("photo.jpg");
    const auto photoFile = dataFolder / "Local/Images" / (Md5Hex(photo) + ".jpg");
    WriteFileAtomically(photoFile, fixtures::CutIntoItsScan(photoJpeg, 20));
    Outcome& healed = LoadPicture(photo);
    Wait(0.3f);
    ASSERT_EQ(healed.calls, 1);
    EXPECT_TRUE(healed.texture->IsValid());
    EXPECT_EQ(ReadFile(photoFile, SIZE_MAX), photoJpeg);

    Relaunch(true);
    // Damaged only after the relaunch, since the bundle healed above was still in memory until
    // then.
    WriteFileAtomically(bundleFile, "PK\x03\x04 cut short");
    Outcome& offline = LoadBundle(bundle);
    Wait(0.3f);
    EXPECT_EQ(offline.calls, 0) << "offline a damaged bundle cannot heal, and is not handed over";
    EXPECT_FALSE(Cache().bundleDic.contains(bundle));
}

TEST_F(DownloadCacheTest, FetchesOnlyWebAddressesAndReadsNoOtherFile) {
    // Both paths lead into the data folder, so a load that read local files would have something
    // to find.
    const std::string outside = (std::filesystem::path(KLONDIKE_DATA_DIR) / "server/themes/bg_2.png").string();
    const std::string bundle = (std::filesystem::path(KLONDIKE_DATA_DIR) / "server/themes/bgbundle_44.ab").string();
    std::vector<std::string> warnings;
    Log::Listen([&warnings](Log::Level level, std::string_view line) {
        if (level >= Log::Level::Warning) warnings.emplace_back(line);
    });
    // Covers the file scheme in both cases, for a picture and a bundle, a bare path, an address
    // without a scheme, and two other schemes. The replace swaps the four letters of "http" for
    // "ftp" and keeps the rest of the address.
    for (const std::string& url :
         {"file://" + outside, "FILE://" + outside, "file://" + bundle, outside, std::string("//127.0.0.1:1/bg_2.png"),
          Bad("half.png").replace(0, 4, "ftp"), std::string("data:image/png;base64,iVBORw0KGgo=")}) {
        SCOPED_TRACE(url);
        warnings.clear();
        Outcome& picture = url.ends_with(".ab") ? LoadBundle(url) : LoadPicture(url);
        Wait(0.1f);
        EXPECT_EQ(picture.calls, 0);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_THAT(warnings.front(), testing::HasSubstr(url));
    }
    bool shown = false;
    ResLoad::Instance().LoadLocalSprite(
        "file://" + outside, [&shown](const SpritePtr&) { shown = true; }, "strip 3");
    Wait(0.1f);
    EXPECT_FALSE(shown) << "a strip icon from the server takes the same road";
    // is_empty throws for a folder that does not exist, so this line also needs the cache folder
    // to be there.
    EXPECT_TRUE(std::filesystem::is_empty(LoadImageMgr::GetLocalPath())) << "nothing is copied into the cache";
    EXPECT_EQ(badRequests, 0);

    Outcome& web = LoadPicture(Bad("back.png").replace(0, 4, "HTTP"));
    Wait(0.2f);
    EXPECT_EQ(web.calls, 1) << "the scheme's case does not matter";
    EXPECT_EQ(badRequests, 1);
}

TEST_F(DownloadCacheTest, APictureTooLargeToShowIsRefusedWithAWarningAsADamagedOneIs) {
    std::vector<std::string> told;
    Log::Listen([&told](Log::Level level, std::string_view line) {
        if (level >= Log::Level::Warning) told.emplace_back(line);
    });
    // The size that the decoder would find, whether the file shows it plainly or not.
    const struct {
        std::string file;
        std::string told;
    } cases[] = {
        {"huge.png", "20000 x 20000"}, {"hidden.jpg", "20000 x 20000"}, {"private.png", "size cannot be read"}};
    // The second member is bound as stated, because told already names the list of warnings in
    // this test.
    for (const auto& [file, stated] : cases) {
        SCOPED_TRACE(file);
        told.clear();
        Node& cell = Node::Create("cell");
        // Kept as a pointer, so the check below proves that the image holds this very texture and
        // not merely one that looks the same.
        const TexturePtr placeholder = std::make_shared<Texture>(Bitmap::Blank(2, 2));
        cell.Add<RawImage>().Texture = placeholder;
        cell.Add<LoadImageHelper>().LoadImageAction(cell.Get<RawImage>(), Bad(file));
        Wait(0.2f);
        EXPECT_EQ(cell.Get<RawImage>()->Texture, placeholder) << "the cell keeps what it showed";
        EXPECT_FALSE(std::filesystem::exists(LoadImageMgr::CachedFile(Bad(file), ".png")));
        // Has to be an ASSERT, since front() on an empty vector is undefined.
        ASSERT_FALSE(told.empty());
        EXPECT_THAT(told.front(), testing::HasSubstr(Bad(file)));
        EXPECT_THAT(told.front(), testing::HasSubstr(stated));

        // In a bundle, it makes the whole bundle damaged.
        told.clear();
        // Cuts the name at its dot, so "huge.png" becomes "huge.ab".
        const std::string bundleUrl = Bad(file.substr(0, file.find('.')) + ".ab");
        Outcome& bundle = LoadBundle(bundleUrl);
        Wait(0.2f);
        EXPECT_EQ(bundle.calls, 0);
        // Two lines are expected here: one names the picture inside the bundle, the other the
        // address of the bundle that is refused for it.
        EXPECT_THAT(told, testing::Contains(testing::HasSubstr("photo/" + file)));
        EXPECT_THAT(told, testing::Contains(testing::AllOf(testing::HasSubstr(bundleUrl),
                                                           testing::HasSubstr("not a usable bundle"))));
    }
}

TEST_F(DownloadCacheTest, ABundleIsCachedAsItCameAndCountsAsDownloadingUntilLoaded) {
    const std::string url = Themes("bgbundle_44.ab");
    bool downloadingAtTheEnd = false;
    RegisterEvent<ResDownloadEndEvent>([&](const ResDownloadEndEvent&) {
        // Read inside the handler, because the state exists only at that moment: the bundle is
        // already in bundleDic, yet its address still counts as downloading. Once the frames have
        // passed, it no longer does.
        downloadingAtTheEnd = Cache().CheckIsDownloading(url);
        EXPECT_TRUE(Cache().bundleDic.contains(url)) << "the bundle is kept before its end is announced";
    });
    Outcome& first = LoadBundle(url);
    // Started before any frame has passed, so it finds the first transfer under way and joins it.
    Outcome& joined = LoadBundle(url);
    Wait(0.3f);
    ASSERT_EQ(first.calls, 1);
    EXPECT_EQ(joined.bundle, first.bundle) << "one transfer, one bundle";
    EXPECT_TRUE(downloadingAtTheEnd);
    EXPECT_FALSE(Cache().CheckIsDownloading(url));
    EXPECT_EQ(ReadFile(LoadImageMgr::CachedFile(url, ".ab"), SIZE_MAX),
              ReadFile(std::filesystem::path(KLONDIKE_DATA_DIR) / "server/themes/bgbundle_44.ab", SIZE_MAX));

    Outcome& broken = LoadBundle(Bad("half.ab"));
    Wait(0.2f);
    EXPECT_EQ(broken.calls, 0);
    EXPECT_FALSE(std::filesystem::exists(LoadImageMgr::CachedFile(Bad("half.ab"), ".ab")));
}

TEST_F(DownloadCacheTest, ATransferWithoutWaitersIsDropped) {
    const std::string url = Bad("slow.png");
    Node& cell = Node::Create("cell");
    // The routine runs on the cell and not on the owner, so destroying the cell takes away the
    // only waiter. The callback fails the test if the picture is handed over all the same.
    cell.Add<Component>().StartRoutine(Cache().LoadImage(url, [](const TexturePtr&) { FAIL() << "the cell is gone"; }));
    EXPECT_TRUE(Cache().CheckIsDownloading(url));
    cell.Destroy();
    Wait(0.1f);
    EXPECT_FALSE(Cache().CheckIsDownloading(url));

    Outcome& later = LoadPicture(url);
    Wait(0.1f);
    // This address takes real time to answer, which stepping frames does not provide. The wait
    // before the sleep gets the transfer going, and the one after it lets the engine hand the
    // picture over.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Wait(0.1f);
    EXPECT_EQ(later.calls, 1) << "a new transfer starts";
}

/// Every card view asks for the chosen back under a uid of its own, as the table's 52 do.
TEST_F(DownloadCacheTest, OnePictureIsOneDownloadForEveryCardAndADamagedFileIsToldOfAndFetchedOnce) {
    constexpr int kCards = 52;
    std::vector<std::string> lines;
    Log::Listen([&lines](Log::Level level, std::string_view line) {
        if (level >= Log::Level::Warning) lines.emplace_back(line);
    });
    const auto chooseBack = [](const std::string& url) {
        // Shared with the callbacks, since they run after this lambda has returned. A null sprite
        // adds 0, so the count reaches 52 only if every card gets a picture.
        auto shown = std::make_shared<int>(0);
        for (int card = 0; card < kCards; ++card)
            ResLoad::Instance().LoadLocalSprite(
                url, [shown](const SpritePtr& sprite) { *shown += sprite != nullptr; }, std::to_string(card));
        return shown;
    };
    const std::string url = Bad("back.png");
    const auto fresh = chooseBack(url);
    EXPECT_TRUE(Cache().CheckIsDownloading(url));
    Wait(0.2f);
    EXPECT_EQ(*fresh, kCards);
    EXPECT_EQ(badRequests, 1);
    EXPECT_THAT(lines, IsEmpty());

    // The query makes it a new address with a cached file of its own, so the good picture already
    // in memory does not answer for it. One more download brings the requests from 1 to 2.
    const std::string damaged = Bad("back.png?v=2");
    WriteFileAtomically(LoadImageMgr::CachedFile(damaged, ".png"), "\x89PNG cut short");
    const auto healed = chooseBack(damaged);
    Wait(0.2f);
    EXPECT_EQ(*healed, kCards);
    EXPECT_EQ(badRequests, 2) << "the damaged file is fetched once";
    EXPECT_EQ(lines.size(), 2u) << "what is wrong, and what is done about it, once each";
    EXPECT_TRUE(Texture(ReadFile(LoadImageMgr::CachedFile(damaged, ".png"), SIZE_MAX).value()).IsValid());
}

/// A cached back that cannot even be removed, as when a folder stands in its place, is told of once for all the cards
/// that share it, and the download still dresses them.
TEST_F(DownloadCacheTest, ACachedFileThatCannotBeRemovedIsToldOfOnceForEveryCard) {
    constexpr int kCards = 52;
    const std::string url = Bad("back.png");
    const auto cached = LoadImageMgr::CachedFile(url, ".png");
    // The inner folder matters: std::filesystem::remove would delete an empty folder, but it fails
    // on one that holds something.
    std::filesystem::create_directories(cached / "in the way");
    const auto mentions = std::make_shared<int>(0);
    Log::Listen([mentions, name = cached.string()](Log::Level level, std::string_view line) {
        // Counts only the lines about this path, so other warnings do not disturb the result.
        if (level >= Log::Level::Warning && line.find(name + " could not be loaded") != std::string_view::npos)
            ++*mentions;
    });
    const auto shown = std::make_shared<int>(0);
    for (int card = 0; card < kCards; ++card)
        ResLoad::Instance().LoadLocalSprite(
            url, [shown](const SpritePtr& sprite) { *shown += sprite != nullptr; }, std::to_string(card));
    Wait(0.2f);
    EXPECT_EQ(*shown, kCards);
    EXPECT_EQ(*mentions, 1);
    EXPECT_EQ(badRequests, 1);
}

/// A failed download of a picture or a bundle is one warning, however many wait for it, that names the address and
/// why it failed. What is wrong inside a damaged file is an error of its own.
TEST_F(DownloadCacheTest, AFailedDownloadIsOneWarningWithItsAddressAndWhy) {
    struct Case {
        std::string Url;
        bool IsBundle;
        const char* Why;
    };
    // The reasons come from three stages: the connection, the status of the answer, and the
    // content once it has arrived.
    const std::vector<Case> cases{
        {Bad("missing.png"), false, "HTTP status 404"}, {Bad("page.png"), false, "not a picture"},
        {Bad("stub.png"), false, "not a picture"},      {Closed("back.png"), false, "Couldn't connect"},
        {Bad("missing.ab"), true, "HTTP status 404"},   {Bad("half.ab"), true, "not a usable bundle"},
    };
    const auto lines = std::make_shared<std::vector<std::string>>();
    Log::Listen([lines](Log::Level level, std::string_view line) {
        // Takes the exact level, unlike the other tests here, because a damaged file may log an
        // error beside the one warning that is counted.
        if (level == Log::Level::Warning) lines->emplace_back(line);
    });
    for (const auto& [url, isBundle, why] : cases) {
        SCOPED_TRACE(url);
        lines->clear();
        // Both loads start before a frame passes, so they wait for the same transfer, and a
        // warning for each waiter would show up as two.
        for (int waiter = 0; waiter < 2; ++waiter) isBundle ? LoadBundle(url) : LoadPicture(url);
        Wait(0.2f);
        ASSERT_EQ(lines->size(), 1u) << testing::PrintToString(*lines);
        EXPECT_THAT(lines->front(), testing::AllOf(testing::HasSubstr(url), testing::HasSubstr(why)));
    }
}

TEST_F(DownloadCacheTest, KeepsTheCurrentBundlesAndRefusesAFaceWithoutItsTable) {
    Outcome& fish = LoadBundle(Themes("bgbundle_44.ab"));
    Wait(0.3f);
    ASSERT_TRUE(fish.bundle);
    Cache().UpdateBgRes(fish.bundle);
    // The second call must not release the bundle as if it were the former one. Only the change to
    // nullptr below takes it out of bundleDic.
    Cache().UpdateBgRes(fish.bundle);
    EXPECT_TRUE(Cache().bundleDic.contains(Themes("bgbundle_44.ab"))) << "the current bundle again changes nothing";
    EXPECT_NE(Cache().GetBgSprite<Template>("prefab_main_bg.prefab"), nullptr);
    Cache().UpdateBgRes(nullptr);
    EXPECT_FALSE(Cache().bundleDic.contains(Themes("bgbundle_44.ab")));

    // The first table has no "999" entry. The others have one with a pattern that cannot be used:
    // an argument index of 2, a field called x, widths of 100000000 and 2000000000 that would pad
    // a name to that many characters, and a closing brace without a partner. The widths are valid
    // format syntax, so catching format errors alone would not stop them.
    const char* tables[] = {
        R"({"0": {"Num": "a.png", "BigSuit": "b.png", "SmallSuit": "c.png"}})",
        R"({"999": {"Num": "num_{2}.png", "BigSuit": "big_{0}.png", "SmallSuit": "small_{0}.png"}})",
        R"({"999": {"Num": "num_{0}_{1}.png", "BigSuit": "big_{x}.png", "SmallSuit": "s.png"}})",
        R"({"999": {"Num": "num_{0}_{1:>100000000}.png", "BigSuit": "big_{0}.png", "SmallSuit": "small_{0}.png"}})",
        R"({"999": {"Num": "num_{0}_{1}.png", "BigSuit": "big_{0:>2000000000}.png", "SmallSuit": "small_{0}.png"}})",
        R"({"999": {"Num": "num_{}_{}.png", "BigSuit": "big_{0}.png", "SmallSuit": "small_{0}}.png"}})"};
    std::vector<std::string> told;
    Log::Listen([&told](Log::Level level, std::string_view line) {
        if (level >= Log::Level::Warning) told.emplace_back(line);
    });
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        told.clear();
        // The zip around the table is well formed, so the refusal comes from the table and not
        // from a damaged bundle.
        EXPECT_FALSE(Cache().UpdateCardFaceRes(Bundle::FromBytes(FaceBundle(table), "face.ab"), {}));
        ASSERT_EQ(told.size(), 1u) << testing::PrintToString(told);
        EXPECT_THAT(told.front(), testing::HasSubstr("card face"));
        EXPECT_LT(told.front().size(), 1000u) << "a pattern is told by an excerpt";
    }
    const auto good = Bundle::Open(std::filesystem::path(KLONDIKE_DATA_DIR) / "AssetBundles/card_face_2.ab");
    // Comes after all the refusals, which shows that they do not keep a good face from becoming
    // the current one.
    EXPECT_TRUE(Cache().UpdateCardFaceRes(good, {}));
    EXPECT_EQ(Cache().CardFaceAB(), good);
}

}  // namespace
}  // namespace Tovrin::Common::Testing
