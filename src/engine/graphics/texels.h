#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/bitmap.h"

namespace engine {

/// A picture as the GPU takes it: bottom row first, colours premultiplied, and with its smaller levels when it is
/// mipmapped. Making it is the slow part of showing a picture, so it is made on worker threads where it can be.
struct Texels {
    /// The full size first. Empty when the picture could not be decoded.
    std::vector<Bitmap> Levels;
    /// Why it could not be decoded.
    std::string Error;
    /// The picture's own size, in pixels. The levels are smaller when it was decoded larger than any screen shows.
    int Width = 0;
    int Height = 0;
};

/// The longest side, in pixels, that a decoded picture is sent to the GPU with: the tallest screen the game is drawn
/// on. A larger picture is halved until it fits, as it would only cost GPU memory and the time to reserve it.
inline constexpr int kLargestSentSide = 2560;

/// The rows in the other order.
Bitmap UpsideDown(const Bitmap& bitmap);
/// The same, in the bitmap's own memory.
Bitmap UpsideDown(Bitmap&& bitmap);
/// Any thread may call it. The pixels become the full-size level, so a picture is not held twice while it is made.
Texels PrepareTexels(Bitmap pixels, bool mipmapped);
/// Decodes a PNG or JPEG file's bytes and prepares them, halved until they fit `kLargestSentSide`. Any thread may call
/// it.
Texels DecodeTexels(std::string_view encoded, bool mipmapped);

}  // namespace engine
