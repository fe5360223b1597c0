#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Pixels in memory: red, green, blue and alpha bytes, not premultiplied, top row first.
struct Bitmap {
    static constexpr int kChannels = 4;

    /// All transparent.
    static Bitmap Blank(int width, int height);
    /// From a PNG or JPEG file's bytes. Throws std::runtime_error when they are not a sound picture, as a file cut
    /// short is not, or are a JPEG of more than `kMaxJpegScans` scans, and std::bad_alloc when memory runs out.
    static Bitmap Decode(std::string_view bytes);

    /// Throws std::runtime_error for an empty bitmap or one too large to encode.
    std::string EncodePng() const;
    /// Without its alpha, at a quality from 0 to 100. Throws as EncodePng does.
    std::string EncodeJpeg(int quality) const;

    const std::uint8_t* At(int x, int y) const { return Pixels.data() + Offset(x, y); }
    std::uint8_t* At(int x, int y) { return Pixels.data() + Offset(x, y); }
    std::ptrdiff_t Offset(int x, int y) const { return (std::ptrdiff_t{y} * Width + x) * kChannels; }
    bool operator==(const Bitmap&) const = default;

    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;
};

}  // namespace engine
