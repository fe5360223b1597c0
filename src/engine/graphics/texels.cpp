/*
 * Turns a decoded picture into the levels that a GPU texture takes. DecodeTexels halves an overly
 * large picture, then hands it to PrepareTexels, which flips the rows, premultiplies the colours
 * and builds the smaller levels from the finished full one. Nothing here keeps state between
 * calls, and a failure in DecodeTexels travels in the result's Error instead of as an exception.
 */
#include "engine/graphics/texels.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

namespace engine {
namespace {

/// The next smaller level of a mipmap chain, each texel sampled linearly at its centre as a GL blit would. Made here,
/// because a software renderer makes each level with a draw that waits for all its threads.
constexpr int kWeightBits = 8;
constexpr int kWeightOne = 1 << kWeightBits;

Bitmap HalfSize(const Bitmap& level) {
    Bitmap half = Bitmap::Blank(std::max(level.Width / 2, 1), std::max(level.Height / 2, 1));
    const auto taps = [](int to, int toSize, int fromSize) {
        // Texel centres lie at half steps. Going from 5 to 2, texel 0 maps to 0.5 * 2.5 - 0.5 =
        // 0.75, so it blends texels 0 and 1 with a weight of 192 out of 256.
        const float centre =
            (static_cast<float>(to) + 0.5f) * static_cast<float>(fromSize) / static_cast<float>(toSize) - 0.5f;
        const float low = std::floor(centre);
        const int first = std::clamp(static_cast<int>(low), 0, fromSize - 1);
        // At the far edge both taps are the last texel, so a side of 1 blends with itself.
        return std::tuple{first, std::min(first + 1, fromSize - 1),
                          static_cast<int>(std::lround((centre - low) * kWeightOne))};
    };
    const auto lerp = [](int from, int to, int weight) {
        // Adding half before the shift rounds to nearest: from 10 to 21 at 128 gives 10 + (1536 >>
        // 8) = 16.
        return from + (((to - from) * weight + kWeightOne / 2) >> kWeightBits);
    };
    for (int y = 0; y < half.Height; ++y) {
        const auto [top, bottom, down] = taps(y, half.Height, level.Height);
        for (int x = 0; x < half.Width; ++x) {
            const auto [left, right, across] = taps(x, half.Width, level.Width);
            std::uint8_t* texel = half.At(x, y);
            for (int channel = 0; channel < Bitmap::kChannels; ++channel) {
                const auto at = [&](int column, int row) { return int{level.At(column, row)[channel]}; };
                const int upper = lerp(at(left, top), at(right, top), across);
                const int lower = lerp(at(left, bottom), at(right, bottom), across);
                texel[channel] = static_cast<std::uint8_t>(lerp(upper, lower, down));
            }
        }
    }
    return half;
}

}  // namespace

Bitmap UpsideDown(const Bitmap& bitmap) {
    Bitmap flipped = Bitmap::Blank(bitmap.Width, bitmap.Height);
    for (int y = 0; y < bitmap.Height; ++y)
        std::copy(bitmap.At(0, y), bitmap.At(bitmap.Width, y), flipped.At(0, bitmap.Height - 1 - y));
    return flipped;
}

Bitmap UpsideDown(Bitmap&& bitmap) {
    // With an odd height the two indices meet on the middle row, which stays where it is.
    for (int top = 0, bottom = bitmap.Height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(bitmap.At(0, top), bitmap.At(bitmap.Width, top), bitmap.At(0, bottom));
    return std::move(bitmap);
}

Texels PrepareTexels(Bitmap pixels, bool mipmapped) {
    Texels texels{.Width = pixels.Width, .Height = pixels.Height};
    // `full` refers into Levels, so it must not be used once the loop below adds levels.
    Bitmap& full = texels.Levels.emplace_back(UpsideDown(std::move(pixels)));
    const int pitch = full.Width * Bitmap::kChannels;
    // SDL knows only this format; all that matters is that alpha is the fourth byte.
    SDL_PremultiplyAlpha(full.Width, full.Height, SDL_PIXELFORMAT_BGRA32, full.Pixels.data(), pitch,
                         SDL_PIXELFORMAT_BGRA32, full.Pixels.data(), pitch);
    if (!mipmapped) return texels;
    while (texels.Levels.back().Width > 1 || texels.Levels.back().Height > 1)
        texels.Levels.push_back(HalfSize(texels.Levels.back()));
    return texels;
}

Texels DecodeTexels(std::string_view encoded, bool mipmapped) {
    try {
        Bitmap pixels = Bitmap::Decode(encoded);
        // Kept from before the halving: 6000 x 3000 is sent as 1500 x 750, yet reports its own
        // size.
        const int width = pixels.Width;
        const int height = pixels.Height;
        while (std::max(pixels.Width, pixels.Height) > kLargestSentSide) pixels = HalfSize(pixels);
        Texels texels = PrepareTexels(std::move(pixels), mipmapped);
        texels.Width = width;
        texels.Height = height;
        return texels;
    } catch (const std::exception& error) {
        // Also memory that ran out while decoding or preparing.
        return {.Levels = {}, .Error = error.what()};
    }
}

}  // namespace engine
