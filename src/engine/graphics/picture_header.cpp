#include "engine/graphics/picture_header.h"

namespace engine {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG";
/// Where the first chunk, which is the header, has its width; the height follows.
constexpr std::size_t kPngWidthAt = 16;
constexpr std::string_view kJpegStart = "\xFF\xD8";
constexpr unsigned char kMarker = 0xFF;
/// The markers that begin a frame, whose header holds the size, are 0xC0 to 0xCF but for these three.
constexpr unsigned char kFirstFrame = 0xC0, kLastFrame = 0xCF;
constexpr unsigned char kHuffmanTables = 0xC4, kExtension = 0xC8, kArithmeticTables = 0xCC;
/// The scan begins, or the image ends, with no frame header before it.
constexpr unsigned char kScan = 0xDA, kImageEnd = 0xD9;
/// Markers that stand alone, without a length.
constexpr unsigned char kFirstRestart = 0xD0, kLastRestart = 0xD7, kTemporary = 0x01;
/// In a frame header, after its length and the sample precision.
constexpr std::size_t kJpegHeightAt = 3, kJpegWidthAt = 5;
constexpr std::size_t kPngNumberLength = 4, kJpegNumberLength = 2, kMarkerLength = 2;

/// A big-endian number of this many bytes, or none beyond the end.
std::optional<std::uint32_t> Number(std::string_view bytes, std::size_t at, std::size_t length) {
    if (at + length > bytes.size()) return std::nullopt;
    std::uint32_t value = 0;
    for (const unsigned char byte : bytes.substr(at, length)) value = value << 8 | byte;
    return value;
}

bool IsFrame(unsigned char marker) {
    return marker >= kFirstFrame && marker <= kLastFrame && marker != kHuffmanTables && marker != kExtension &&
           marker != kArithmeticTables;
}

bool StandsAlone(unsigned char marker) {
    return (marker >= kFirstRestart && marker <= kLastRestart) || marker == kTemporary || marker == kMarker;
}

std::optional<DeclaredSize> DeclaredJpegSize(std::string_view bytes) {
    if (!bytes.starts_with(kJpegStart)) return std::nullopt;
    std::size_t at = kJpegStart.size();
    while (at + kMarkerLength <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != kMarker) return std::nullopt;
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        at += kMarkerLength;
        if (StandsAlone(marker)) {
            // A fill byte is a marker's first byte again.
            if (marker == kMarker) --at;
            continue;
        }
        if (marker == kScan || marker == kImageEnd) return std::nullopt;
        const auto length = Number(bytes, at, kJpegNumberLength);
        if (!length) return std::nullopt;
        if (IsFrame(marker)) {
            const auto height = Number(bytes, at + kJpegHeightAt, kJpegNumberLength);
            const auto width = Number(bytes, at + kJpegWidthAt, kJpegNumberLength);
            if (!height || !width) return std::nullopt;
            return DeclaredSize{*width, *height};
        }
        at += *length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<DeclaredSize> DeclaredPngSize(std::string_view bytes) {
    if (!bytes.starts_with(kPngSignature)) return std::nullopt;
    const auto width = Number(bytes, kPngWidthAt, kPngNumberLength);
    const auto height = Number(bytes, kPngWidthAt + kPngNumberLength, kPngNumberLength);
    if (!width || !height) return std::nullopt;
    return DeclaredSize{*width, *height};
}

std::optional<DeclaredSize> DeclaredPictureSize(std::string_view bytes) {
    if (auto png = DeclaredPngSize(bytes)) return png;
    return DeclaredJpegSize(bytes);
}

}  // namespace engine
