#include "engine/graphics/texels.h"

#include <gtest/gtest.h>

#include <tuple>

#include "engine/graphics/texture.h"

namespace engine {
namespace {

/// A bitmap whose every texel holds its row number in red, and one column per texel number in green.
Bitmap Rows(int width, int height) {
    Bitmap rows = Bitmap::Blank(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            rows.At(x, y)[0] = static_cast<std::uint8_t>(y);
            rows.At(x, y)[1] = static_cast<std::uint8_t>(x);
            rows.At(x, y)[3] = UINT8_MAX;
        }
    }
    return rows;
}

TEST(TexelsTest, TurningInPlaceGivesTheSameRowsAsACopy) {
    // An odd height has a middle row that stays where it is.
    for (const auto& [width, height] : {std::pair{1, 1}, {3, 2}, {2, 5}, {4, 6}}) {
        const Bitmap rows = Rows(width, height);
        const Bitmap copied = UpsideDown(rows);
        const Bitmap turned = UpsideDown(Rows(width, height));
        EXPECT_EQ(turned.Pixels, copied.Pixels) << width << "x" << height;
        EXPECT_EQ(turned.At(width - 1, 0)[0], height - 1) << width << "x" << height;
        EXPECT_EQ(turned.At(width - 1, 0)[1], width - 1) << width << "x" << height;
    }
}

TEST(TexelsTest, TheFullLevelIsTheGivenPixelsTurnedAndItsChainEndsAtOneTexel) {
    const Texels texels = PrepareTexels(Rows(4, 3), true);
    ASSERT_EQ(texels.Levels.size(), 3u);
    EXPECT_EQ(texels.Levels.front().Pixels, UpsideDown(Rows(4, 3)).Pixels);
    EXPECT_EQ(texels.Levels.back().Width, 1);
    EXPECT_EQ(texels.Levels.back().Height, 1);
    EXPECT_EQ(PrepareTexels(Rows(4, 3), false).Levels.size(), 1u);
}

TEST(TexelsTest, APictureLargerThanAnyScreenIsSentHalvedAndKeepsItsOwnSize) {
    // Sides just over the limit, and a long thin one; the last fits and is sent as it is.
    for (const auto& [width, height, sentWidth, sentHeight] : {std::tuple{4096, 4096, 2048, 2048},
                                                               {kLargestSentSide + 1, 8, 1280, 4},
                                                               {16, 8000, 4, 2000},
                                                               {2560, 64, 2560, 64}}) {
        const Texels texels = DecodeTexels(Rows(width, height).EncodePng(), false);
        ASSERT_TRUE(texels.Error.empty()) << texels.Error;
        EXPECT_EQ(texels.Levels.front().Width, sentWidth) << width << "x" << height;
        EXPECT_EQ(texels.Levels.front().Height, sentHeight) << width << "x" << height;
        EXPECT_EQ(texels.Width, width);
        EXPECT_EQ(texels.Height, height);
    }
}

TEST(TexelsTest, AHalvedPictureKeepsItsSizeOnTheTexture) {
    Texture picture(Bitmap::Blank(4096, 2048).EncodePng());
    picture.Prepare();
    EXPECT_TRUE(picture.IsValid());
    EXPECT_EQ(picture.PixelSize(), Vec2(4096, 2048));
    EXPECT_EQ(picture.TakeTexels().Levels.front().Width, 2048);
    EXPECT_EQ(picture.PixelSize(), Vec2(4096, 2048));
}

}  // namespace
}  // namespace engine
