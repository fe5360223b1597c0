#include <gmock/gmock.h>
#include <zip.h>

#include <chrono>
#include <filesystem>

#include "engine/assets/bundle.h"
#include "engine/core/file.h"
#include "engine/core/json_reader.h"
#include "engine/declared_pictures.h"
#include "engine/engine.h"
#include "engine/graphics/picture_header.h"
#include "engine/graphics/texture.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::HasSubstr;

const std::filesystem::path kShipped = std::filesystem::path(KLONDIKE_DATA_DIR) / "AssetBundles";

/// A zip file of one entry of zeros, compressed as a real one is: small on the wire, large unpacked.
std::string ZerosZip(const std::string& path, std::size_t size) {
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    zip_source_keep(out);
    zip_t* archive = zip_open_from_source(out, ZIP_TRUNCATE, nullptr);
    const std::string zeros(size, '\0');
    zip_source_t* entry = zip_source_buffer(archive, zeros.data(), zeros.size(), 0);
    zip_file_add(archive, path.c_str(), entry, ZIP_FL_OVERWRITE);
    zip_close(archive);
    zip_source_open(out);
    zip_source_seek(out, 0, SEEK_END);
    std::string bytes(static_cast<std::size_t>(zip_source_tell(out)), '\0');
    zip_source_seek(out, 0, SEEK_SET);
    zip_source_read(out, bytes.data(), bytes.size());
    zip_source_close(out);
    zip_source_free(out);
    return bytes;
}

/// Every entry of a shipped bundle, each with the bytes that the function makes of its own.
std::vector<std::pair<std::string, std::string>> EntriesOf(const std::string& bundle,
                                                           const std::function<std::string(std::string)>& change) {
    const std::string path = (kShipped / bundle).string();
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, nullptr);
    std::vector<std::pair<std::string, std::string>> entries;
    for (zip_int64_t index = 0; archive && index < zip_get_num_entries(archive, 0); ++index) {
        zip_stat_t stat;
        zip_stat_index(archive, index, 0, &stat);
        std::string bytes(stat.size, '\0');
        zip_file_t* entry = zip_fopen_index(archive, index, 0);
        zip_fread(entry, bytes.data(), bytes.size());
        zip_fclose(entry);
        entries.emplace_back(stat.name, change(std::move(bytes)));
    }
    if (archive) zip_discard(archive);
    return entries;
}

/// A download whose entries are not all of their kind, or that passes a budget, is refused as a whole, with one
/// error that names it; one of the game's own bundles, handed over as a download, passes.
TEST(BundleTest, ADownloadIsCheckedByItsContents) {
    Engine engine;
    std::vector<std::string> told;
    Log::Listen([&told](Log::Level level, std::string_view line) {
        if (level >= Log::Level::Warning) told.emplace_back(line);
    });
    const std::string face = *ReadFile(kShipped / "card_face_2.ab", SIZE_MAX);
    auto crowded = EntriesOf("card_face_2.ab", [](std::string bytes) { return bytes; });
    std::vector<std::pair<std::string, std::string>> slow;
    constexpr int kFaces = 52, kSlowSide = 1024;
    for (int face = 0; face < kFaces; ++face) {
        slow.emplace_back(fmt::format("a/num_{}.jpg", face),
                          fixtures::ProgressiveJpeg(kSlowSide, kSlowSide, kMaxJpegScans));
    }
    constexpr int kExtraEntries = 200'000;
    for (int extra = 0; extra < kExtraEntries; ++extra) crowded.emplace_back(fmt::format("extra/{}.txt", extra), "");

    const struct {
        const char* what;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"common.ab, its entries emptied",
         fixtures::StoredZip(EntriesOf("common.ab", [](std::string) { return std::string(); })), "unusable"},
        {"a face with 200,000 more entries", fixtures::StoredZip(crowded), "more than 2048 entries"},
        {"500 MB of zeros", ZerosZip("assets/assetspackage/photo_9/photo_9.png", 500 << 20), "too many bytes"},
        {"a picture too wide", fixtures::StoredZip({{"a/wide.png", fixtures::PngDeclaring(4097, 1)}}), "4097 x 1"},
        {"a picture that is none", fixtures::StoredZip({{"a/none.jpg", "\xFF\xD8 no more"}}), "not a picture"},
        {"a picture of a scan too many",
         fixtures::StoredZip({{"a/slow.jpg", fixtures::ProgressiveJpeg(16, 16, kMaxJpegScans + 1)}}),
         "more than 100 scans"},
        {"52 pictures, each within the rules, that would take a minute to decode", fixtures::StoredZip(slow),
         "5452 million texels"},
        {"a template that is no JSON", fixtures::StoredZip({{"a/panel.prefab", "{\"children\": ["}}), "not JSON"},
        {"a configuration that is no JSON", fixtures::StoredZip({{"a/config.json", "garbage"}}), "not JSON"},
        {"a configuration nested too deep",
         fixtures::StoredZip(
             {{"a/deep.json", std::string(kJsonDepthLimit + 1, '[') + std::string(kJsonDepthLimit + 1, ']')}}),
         "depth rule"},
        {"a sound that is none", fixtures::StoredZip({{"a/click.mp3", "garbage"}}), "not a sound"},
    };
    for (const auto& [what, bytes, why] : cases) {
        SCOPED_TRACE(what);
        told.clear();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Bundle::FromBytes(bytes, "bad.ab"), nullptr);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_THAT(told, testing::ElementsAre(AllOf(HasSubstr("bad.ab"), HasSubstr(why))));
    }

    told.clear();
    const BundlePtr good = Bundle::FromBytes(face, "card_face_2.ab");
    ASSERT_NE(good, nullptr);
    EXPECT_THAT(told, testing::IsEmpty());
    // By its full path, or by the end of it, with or without the extension.
    for (const char* path : {"assets/assetspackage/big_0.png", "big_0.png", "BIG_0", "config.json"}) {
        EXPECT_NE(good->Load(path), nullptr) << path;
    }
    EXPECT_EQ(good->Load("ig_0.png"), nullptr) << "a tail begins a folder or the file";
    EXPECT_EQ(good->Load<Template>("big_0"), nullptr) << "a picture is no template";
}

/// Lookups by name use the index, so a bundle of many entries costs no more per lookup than a small one.
TEST(BundleTest, LookupsThatMissTheExactPathDoNotScanTheEntries) {
    Engine engine;
    std::vector<std::pair<std::string, std::string>> entries;
    constexpr int kEntries = 2000;
    for (int entry = 0; entry < kEntries; ++entry) entries.emplace_back(fmt::format("a/b/{}.txt", entry), "");
    const BundlePtr bundle = Bundle::FromBytes(fixtures::StoredZip(entries), "many.ab");
    ASSERT_NE(bundle, nullptr);
    constexpr int kLookups = 20'000;
    const auto start = std::chrono::steady_clock::now();
    for (int lookup = 0; lookup < kLookups; ++lookup)
        EXPECT_NE(bundle->Load(fmt::format("b/{}", lookup % kEntries)), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

/// The downloads open at once hold no more than their budget together; a refused one may open once others close.
TEST(BundleTest, TheOpenDownloadsKeepToOneBudgetOfMemory) {
    Engine engine;
    constexpr std::size_t kLarge = 30 << 20;
    const std::string bytes = fixtures::StoredZip({{"a/large.bytes", std::string(kLarge, 'x')}});
    std::vector<std::string> told;
    Log::Listen([&told](Log::Level level, std::string_view line) {
        if (level >= Log::Level::Warning) told.emplace_back(line);
    });
    BundlePtr first = Bundle::FromBytes(bytes, "first.ab");
    const BundlePtr second = Bundle::FromBytes(bytes, "second.ab");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Bundle::FromBytes(bytes, "third.ab"), nullptr);
    EXPECT_THAT(told, testing::ElementsAre(AllOf(HasSubstr("third.ab"), HasSubstr("64 MB"))));
    first.reset();
    EXPECT_NE(Bundle::FromBytes(bytes, "third.ab"), nullptr);
    // The game's own bundles are not counted.
    Device().ContentFolder = KLONDIKE_DATA_DIR;
    EXPECT_NE(Bundle::Open(kShipped / "background.ab"), nullptr);
}

}  // namespace
}  // namespace engine
