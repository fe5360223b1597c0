#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>

#include "engine/declared_pictures.h"
#include "engine/engine.h"
#include "engine/graphics/picture_header.h"
#include "engine/graphics/texture.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

/// A smooth picture of every colour channel, which a JPEG keeps within a few steps.
Bitmap Gradient(int width, int height) {
    Bitmap gradient = Bitmap::Blank(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* texel = gradient.At(x, y);
            texel[0] = static_cast<std::uint8_t>(x * 4), texel[1] = static_cast<std::uint8_t>(y * 4), texel[2] = 200;
            texel[3] = UINT8_MAX;
        }
    }
    return gradient;
}

/// A JPEG is decoded on a worker with a bound on its scans, so that one which repeats a small scan twenty thousand
/// times is damaged at the scan past the bound, with the one error that names it, instead of costing a pass over
/// every texel for each. What decoding a picture would cost is told from its bytes alone, and nothing for one that the
/// decoder would refuse.
TEST(PictureDecodeTest, AJpegOfTooManyScansIsDamagedAndItsCostIsKnownBeforeDecoding) {
    Engine engine;
    std::vector<std::string> told;
    Log::Listen([&told](Log::Level level, std::string_view line) {
        if (level >= Log::Level::Warning) told.emplace_back(line);
    });
    constexpr int kSide = 64, kTexels = kSide * kSide;
    constexpr int kRepeated = 20000;
    const Bitmap gradient = Gradient(kSide, kSide);
    const struct {
        const char* name;
        std::string bytes;
        // The red, green and blue of the top left texel, for a sound picture.
        std::optional<std::array<int, 3>> topLeft;
        std::optional<std::uint64_t> cost;
    } cases[] = {
        {"baseline", gradient.EncodeJpeg(95), std::array{0, 0, 200}, kTexels},
        {"progressive", fixtures::ProgressiveJpeg(kSide, kSide, 10), std::array{128, 128, 128}, 10 * kTexels},
        {"cmyk", fixtures::ProgressiveJpeg(kSide, kSide, 1, 4), std::array{64, 64, 64}, kTexels},
        {"as many scans as may be", fixtures::ProgressiveJpeg(kSide, kSide, kMaxJpegScans), std::array{128, 128, 128},
         std::uint64_t{kMaxJpegScans} * kTexels},
        {"one scan too many", fixtures::ProgressiveJpeg(kSide, kSide, kMaxJpegScans + 1), std::nullopt, std::nullopt},
        {"a scan repeated", fixtures::ProgressiveJpeg(kSide, kSide, kRepeated), std::nullopt, std::nullopt},
    };
    for (const auto& [name, bytes, topLeft, cost] : cases) {
        SCOPED_TRACE(name);
        told.clear();
        EXPECT_EQ(DecodingCost(bytes), cost);
        Texture picture(bytes);
        picture.Name = name;
        picture.Prepare();
        const Texels texels = picture.TakeTexels();
        EXPECT_EQ(picture.IsValid(), topLeft.has_value());
        if (!topLeft) {
            EXPECT_THAT(told, ElementsAre(AllOf(HasSubstr(name), HasSubstr("more than 100 scans"))));
            continue;
        }
        EXPECT_THAT(told, testing::IsEmpty());
        ASSERT_EQ(texels.Width, kSide);
        // The texels are kept bottom row first.
        const std::uint8_t* texel = texels.Levels.front().At(0, kSide - 1);
        for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(texel[channel], (*topLeft)[channel], 6) << channel;
        EXPECT_EQ(texel[3], UINT8_MAX);
    }
}

/// A JPEG cut short, or with data the decoder has to pass over, would be decoded grey from where its data goes wrong:
/// it is damaged, with the one error that names it and the decoder's reason, as a PNG cut short is.
TEST(PictureDecodeTest, AJpegWhoseDataIsCutOrCorruptIsDamaged) {
    Engine engine;
    std::vector<std::string> told;
    Log::Listen([&told](Log::Level level, std::string_view line) {
        if (level >= Log::Level::Warning) told.emplace_back(line);
    });
    // Of noise, so that most of its bytes are those of its scan.
    Bitmap noise = Bitmap::Blank(256, 256);
    for (std::size_t at = 0; at < noise.Pixels.size(); ++at) noise.Pixels[at] = static_cast<std::uint8_t>(at * 7);
    const std::string baseline = noise.EncodeJpeg(90);
    const std::string progressive = fixtures::ProgressiveJpeg(256, 256, 10);
    std::string junkBeforeItsScan = progressive;
    junkBeforeItsScan.insert(progressive.find("\xFF\xDA"), "junk");
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"baseline cut to 40 %", baseline.substr(0, baseline.size() * 2 / 5), "Premature end of JPEG file"},
        {"baseline cut 20 bytes into its scan", fixtures::CutIntoItsScan(baseline, 20), "Premature end of JPEG file"},
        {"progressive cut to 40 %", progressive.substr(0, progressive.size() * 2 / 5), "Premature end of JPEG file"},
        {"junk before its first scan", junkBeforeItsScan, "extraneous bytes"},
    };
    for (const auto& [name, bytes, why] : cases) {
        SCOPED_TRACE(name);
        told.clear();
        Texture picture(bytes);
        picture.Name = name;
        picture.Prepare();
        EXPECT_EQ(picture.TakeTexels().Levels.front().Width, 1) << "it shows as a transparent texel";
        EXPECT_FALSE(picture.IsValid());
        EXPECT_THAT(told, ElementsAre(AllOf(HasSubstr(name), HasSubstr(why))));
    }
}

/// The cost is that of what the decoder would do: a picture that it refuses for its size, or whose size it cannot
/// read, has none, and a scan that a careless reader would take for a segment's bytes is counted as the decoder meets
/// it.
TEST(PictureDecodeTest, TheCostOfDecodingIsTheTexelsTimesTheScansTheDecoderMeets) {
    const std::string progressive = fixtures::ProgressiveJpeg(16, 8, 3);
    // A stuffed zero and a restart marker in a scan's data are data; the pair before the frame is passed over as
    // the decoder does, and the length after it hides nothing.
    const std::size_t firstScan = progressive.find("\xFF\xDA");
    std::string stuffed = progressive;
    stuffed.insert(firstScan + 10, std::string("\xFF\x00\xFF\xD0", 4));
    const struct {
        const char* name;
        std::string bytes;
        std::optional<std::uint64_t> cost;
    } cases[] = {
        {"png", fixtures::PngDeclaring(300, 200), 300 * 200},
        {"jpeg hiding its frame", fixtures::JpegHidingItsFrame(300, 200), 300 * 200},
        {"progressive", progressive, 3 * 16 * 8},
        {"data with markers in it", stuffed, 3 * 16 * 8},
        {"too large a png", fixtures::PngDeclaring(kMaxPictureSide + 1, 1), std::nullopt},
        {"too large a jpeg", fixtures::JpegHidingItsFrame(1, kMaxPictureSide + 1), std::nullopt},
        {"a size that cannot be read", fixtures::PngWithAPrivateChunkFirst(300, 200), std::nullopt},
        {"cut before its frame", progressive.substr(0, 40), std::nullopt},
        {"not a picture", "GIF89a", std::nullopt},
    };
    for (const auto& [name, bytes, cost] : cases) EXPECT_EQ(DecodingCost(bytes), cost) << name;
}

}  // namespace
}  // namespace engine
