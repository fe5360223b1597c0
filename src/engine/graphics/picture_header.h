#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// The longest side of a picture that the game decodes. A larger one would stall a frame and take gigabytes while
/// showing nothing that a screen of the game could hold.
inline constexpr std::uint32_t kMaxPictureSide = 4096;

/// The most scans that a JPEG is decoded with. A progressive JPEG has about ten; each scan is a pass over every
/// texel, so a file that repeats a small scan thousands of times would cost minutes to decode.
inline constexpr int kMaxJpegScans = 100;

/// The size that a picture file states before its pixels.
struct DeclaredSize {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
};

/// From a PNG's header, as its decoder reads it; none for other bytes, a header cut short or damaged, or a file whose
/// first chunk is not its header.
std::optional<DeclaredSize> DeclaredPngSize(std::string_view bytes);
/// From a PNG's or a JPEG's header, as their decoders read them but without decoding any pixels; none for other bytes
/// or a header that they cannot read.
std::optional<DeclaredSize> DeclaredPictureSize(std::string_view bytes);
/// What decoding a PNG or JPEG would cost, in texels decoded: its texels, times its scans for a JPEG, counted from the
/// markers that begin them as its decoder would meet them, and never fewer. None for one that is refused before its
/// pixels are decoded: a size that cannot be read or that is past `kMaxPictureSide`, or more than `kMaxJpegScans`
/// scans; one whose data turns out damaged has its cost. Decodes nothing, and costs about what reading the bytes does.
std::optional<std::uint64_t> DecodingCost(std::string_view bytes);

}  // namespace engine
