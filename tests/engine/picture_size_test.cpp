#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "engine/declared_pictures.h"
#include "engine/engine.h"
#include "engine/graphics/picture_header.h"
#include "engine/graphics/texture.h"

namespace engine {
namespace {

using testing::HasSubstr;

/// A file that states a size beyond what can be shown is refused from its header, before anything is decoded, with
/// one warning that names it; so is, with an error, one whose size cannot be read the way the decoder reads it. It
/// then stands as a damaged picture does, whoever asks first.
TEST(PictureSizeTest, AFileStatingTooLargeASizeOrNoneIsRefusedBeforeDecoding) {
    Engine engine;
    std::vector<std::pair<Log::Level, std::string>> told;
    Log::Listen([&told](Log::Level level, std::string_view line) {
        if (level >= Log::Level::Warning) told.emplace_back(level, line);
    });
    constexpr std::uint32_t kJustTooLarge = kMaxPictureSide + 1;
    const struct {
        std::string bytes;
        bool onWorker;
        Log::Level level;
        std::string told;
    } cases[] = {
        {fixtures::PngDeclaring(20000, 20000), false, Log::Level::Warning, "20000 x 20000"},
        {fixtures::PngDeclaring(20000, 20000), true, Log::Level::Warning, "20000 x 20000"},
        {fixtures::PngDeclaring(kJustTooLarge, 1), false, Log::Level::Warning, "4097 x 1"},
        {fixtures::JpegDeclaring(1, 20000), true, Log::Level::Warning, "1 x 20000"},
        {fixtures::JpegHidingItsFrame(20000, 20000), false, Log::Level::Warning, "20000 x 20000"},
        {fixtures::JpegHidingItsFrame(kJustTooLarge, kJustTooLarge), true, Log::Level::Warning, "4097 x 4097"},
        {fixtures::PngWithAPrivateChunkFirst(20000, 20000), false, Log::Level::Error, "size cannot be read"},
        {fixtures::PngWithAPrivateChunkFirst(kJustTooLarge, kJustTooLarge), true, Log::Level::Error,
         "size cannot be read"},
        {fixtures::JpegDeclaring(640, 480).substr(0, 24), false, Log::Level::Error, "size cannot be read"},
    };
    for (const auto& [bytes, onWorker, level, stated] : cases) {
        SCOPED_TRACE(stated);
        told.clear();
        Texture picture(bytes);
        picture.Name = "huge.png";
        if (onWorker) {
            picture.Prepare();
            const Texels texels = picture.TakeTexels();
            EXPECT_EQ(texels.Levels.front().Width, 1) << "it shows as a transparent texel";
        }
        EXPECT_FALSE(picture.IsValid());
        EXPECT_EQ(picture.Pixels(), Bitmap::Blank(1, 1));
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told.front().first, level);
        EXPECT_THAT(told.front().second, HasSubstr("huge.png"));
        EXPECT_THAT(told.front().second, HasSubstr(stated));
        // Nor does it hand its size or its bytes to anyone who would make a copy of it, as a map photo's reduction
        // does.
        const Texture unseen(bytes);
        EXPECT_EQ(unseen.PixelSize(), Vec2{1.0f});
        EXPECT_EQ(unseen.Encoded(), nullptr);
    }
}

/// Gives the process this much more address space than it holds now, and no more.
void LimitMemoryTo(std::size_t more) {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    const rlim_t limit = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + more;
    const rlimit bounds{limit, limit};
    setrlimit(RLIMIT_AS, &bounds);
}

/// Memory that runs out while a picture is decoded or encoded loses that picture, with an error, and not the game.
TEST(PictureSizeDeathTest, MemoryRunningOutLosesThePictureAndNotTheGame) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator ends the process where memory runs out";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string largest = Bitmap::Blank(kMaxPictureSide, kMaxPictureSide).EncodePng();
    // Room for the decoder's picture and its conversion, but not for the copy that it is handed over in.
    constexpr std::size_t kRoom = 160u << 20;
    EXPECT_EXIT(
        {
            Engine engine;
            LimitMemoryTo(kRoom);
            bool told = false;
            Log::Listen([&told](Log::Level level, std::string_view line) {
                told |= level == Log::Level::Error && line.find("large.png") != std::string_view::npos;
            });
            Texture picture(largest);
            picture.Name = "large.png";
            const bool lost = !picture.IsValid() && told;
            std::exit(lost ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

/// Layout asks for a picture's size on the frame's own thread, so it comes from the header and decodes nothing:
/// pictures whose pixels are broken answer the size they state, and are found damaged only when they are decoded.
TEST(PictureSizeTest, AskingForThePixelSizeDecodesNothing) {
    Engine engine;
    std::vector<std::string> told;
    Log::Listen([&told](Log::Level level, std::string_view line) {
        if (level >= Log::Level::Warning) told.emplace_back(line);
    });
    for (const std::string& bytes : {fixtures::JpegDeclaring(640, 480), fixtures::PngDeclaring(640, 480)}) {
        told.clear();
        const Texture picture(bytes);
        EXPECT_EQ(picture.PixelSize(), (Vec2{640, 480}));
        EXPECT_THAT(told, testing::IsEmpty()) << "nothing was decoded";
        EXPECT_FALSE(picture.IsValid());
        EXPECT_EQ(told.size(), 1u);
    }
}

/// Text chunks before the pixels are passed over, not inflated: reading the size of a picture whose forty text chunks
/// each inflate to 7 MB costs about what reading its bytes does.
TEST(PictureSizeTest, TheSizeOfAPngIsReadWithoutInflatingItsText) {
    constexpr int kChunks = 40;
    constexpr std::size_t kInflated = 7'000'000;
    constexpr auto kLongest = std::chrono::milliseconds(250);
    const std::string png = fixtures::PngWithCompressedText(kChunks, kInflated);
    const auto start = std::chrono::steady_clock::now();
    const auto size = DeclaredPictureSize(png);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(size);
    EXPECT_EQ(size->Width, 16u);
    EXPECT_LT(took, kLongest);
}

TEST(PictureSizeTest, ReadsTheSizeFromPngAndJpegHeaders) {
    EXPECT_EQ(DeclaredPictureSize(fixtures::PngDeclaring(300, 20000))->Height, 20000u);
    EXPECT_EQ(DeclaredPictureSize(fixtures::JpegDeclaring(640, 480))->Width, 640u);
    EXPECT_EQ(DeclaredPictureSize(fixtures::JpegDeclaring(640, 480))->Height, 480u);
    EXPECT_EQ(DeclaredPictureSize(fixtures::JpegHidingItsFrame(20000, 300))->Width, 20000u);
    EXPECT_EQ(DeclaredPictureSize(fixtures::JpegHidingItsFrame(20000, 300))->Height, 300u);
    for (const std::string& cut :
         {fixtures::PngDeclaring(300, 200).substr(0, 20), fixtures::JpegDeclaring(640, 480).substr(0, 24),
          fixtures::PngWithAPrivateChunkFirst(300, 200), std::string("GIF89a")}) {
        EXPECT_FALSE(DeclaredPictureSize(cut));
    }
}

/// Every cut of a header that the reader knows, from no bytes to all of them, is read without a throw and without a
/// read past its end (which the sanitizers would catch): no size until the header that states it is whole, and then
/// either none or the one stated. A picture made of such bytes is damaged, and says so, whoever asks.
TEST(PictureSizeTest, EveryCutOfAHeaderIsReadWithoutAThrow) {
    constexpr std::uint32_t kWidth = 300, kHeight = 200;
    constexpr std::size_t kPngHeaderEnd = 8 + 4 + 4 + 13 + 4;
    const auto frameEnd = [](const std::string& jpeg) {
        const std::size_t frame = jpeg.find("\xFF\xC0");
        return frame + 2 +
               (std::size_t{static_cast<std::uint8_t>(jpeg[frame + 2])} << 8 |
                static_cast<std::uint8_t>(jpeg[frame + 3]));
    };
    const std::string jpeg = fixtures::JpegDeclaring(kWidth, kHeight);
    const std::string hiding = fixtures::JpegHidingItsFrame(kWidth, kHeight);
    const struct {
        const char* name;
        std::string bytes;
        std::size_t sizeWholeAt;
    } headers[] = {
        {"png", fixtures::PngDeclaring(kWidth, kHeight), kPngHeaderEnd},
        {"png with a private chunk first", fixtures::PngWithAPrivateChunkFirst(kWidth, kHeight), std::string::npos},
        {"jpeg", jpeg, frameEnd(jpeg)},
        {"jpeg hiding its frame", hiding, frameEnd(hiding)},
    };
    for (const auto& [name, whole, sizeWholeAt] : headers) {
        for (std::size_t length = 0; length <= whole.size(); ++length) {
            SCOPED_TRACE(testing::Message() << name << " cut to " << length << " bytes");
            // A copy of its own, so that a read past the cut is a read past the block.
            const auto cut = std::make_unique<char[]>(length);
            std::copy_n(whole.data(), length, cut.get());
            std::optional<DeclaredSize> size;
            ASSERT_NO_THROW(size = DeclaredPictureSize({cut.get(), length}));
            if (length < sizeWholeAt) {
                EXPECT_FALSE(size);
            } else if (size) {
                EXPECT_EQ(size->Width, kWidth);
                EXPECT_EQ(size->Height, kHeight);
            }
            if (size) continue;
            Texture picture(std::string(cut.get(), length));
            EXPECT_NO_THROW(EXPECT_EQ(picture.PixelSize(), Vec2{1.0f}));
            EXPECT_NO_THROW(EXPECT_FALSE(picture.IsValid()));
        }
    }
}

}  // namespace
}  // namespace engine
