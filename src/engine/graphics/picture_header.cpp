#include "engine/graphics/picture_header.h"

// The headers are read by the libraries that decode the pixels, so that the size checked is the size decoded.
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace engine {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";
/// The first chunk's type, after the signature and the chunk's length. A sound file has its header there.
constexpr std::size_t kFirstChunkTypeAt = 12;
constexpr std::string_view kPngHeader = "IHDR";
constexpr std::string_view kJpegStart = "\xFF\xD8";
constexpr std::uint8_t kJpegMarker = 0xFF;
/// The markers that stand alone, with no length after them: those that no segment has, the restarts and the start.
constexpr std::uint8_t kFirstJpegSegment = 0xC0, kFirstRestart = 0xD0, kJpegStartMarker = 0xD8;
constexpr std::uint8_t kJpegEnd = 0xD9, kJpegScan = 0xDA;

/// What the PNG reader has taken of the bytes so far.
struct PngBytes {
    std::string_view Bytes;
    std::size_t Taken = 0;
};

void ReadPng(png_structp png, png_bytep into, std::size_t length) {
    auto& source = *static_cast<PngBytes*>(png_get_io_ptr(png));
    if (length > source.Bytes.size() - source.Taken) png_error(png, "cut short");
    std::memcpy(into, source.Bytes.data() + source.Taken, length);
    source.Taken += length;
}

/// A header that cannot be read is answered with no size, and says nothing on its own.
[[noreturn]] void StopPng(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}

void IgnorePng(png_structp /*png*/, png_const_charp /*message*/) {}

/// The JPEG reader's error handling, with where to go back to when it fails.
struct JpegErrors {
    jpeg_error_mgr Manager;
    std::jmp_buf Failed;
};

[[noreturn]] void StopJpeg(j_common_ptr jpeg) {
    std::longjmp(reinterpret_cast<JpegErrors*>(jpeg->err)->Failed, 1);
}

void IgnoreJpeg(j_common_ptr /*jpeg*/, int /*level*/) {}

std::optional<DeclaredSize> DeclaredJpegSize(std::string_view bytes) {
    if (!bytes.starts_with(kJpegStart)) return std::nullopt;
    jpeg_decompress_struct jpeg{};
    JpegErrors errors{};
    jpeg.err = jpeg_std_error(&errors.Manager);
    errors.Manager.error_exit = StopJpeg;
    errors.Manager.emit_message = IgnoreJpeg;
    if (setjmp(errors.Failed) != 0) {
        jpeg_destroy_decompress(&jpeg);
        return std::nullopt;
    }
    jpeg_create_decompress(&jpeg);
    jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&jpeg, TRUE);
    const DeclaredSize size{jpeg.image_width, jpeg.image_height};
    jpeg_destroy_decompress(&jpeg);
    return size;
}

/// The scans that the JPEG decoder could meet, up to one more than `most`. Its marker reader and its entropy decoder
/// both look for a marker byte followed by a code other than another one or a zero, so every byte is looked at in the
/// same way, within a scan or not, but those of a segment, which are passed over by the length that it states; a
/// marker that stands alone is passed over, whether the decoder takes it as data or refuses it.
int CountJpegScans(std::string_view bytes, int most) {
    int scans = 0;
    for (std::size_t at = kJpegStart.size(); at < bytes.size() && scans <= most;) {
        if (static_cast<std::uint8_t>(bytes[at++]) != kJpegMarker) continue;
        while (at < bytes.size() && static_cast<std::uint8_t>(bytes[at]) == kJpegMarker) ++at;
        if (at == bytes.size()) break;
        const auto code = static_cast<std::uint8_t>(bytes[at++]);
        if (code == kJpegEnd) break;
        if (code < kFirstJpegSegment || (code >= kFirstRestart && code <= kJpegStartMarker)) continue;
        if (code == kJpegScan) ++scans;
        if (bytes.size() - at < 2) break;
        const std::size_t length = static_cast<std::uint8_t>(bytes[at]) << 8 | static_cast<std::uint8_t>(bytes[at + 1]);
        at += std::min(std::max<std::size_t>(length, 2), bytes.size() - at);
    }
    return scans;
}

}  // namespace

std::optional<DeclaredSize> DeclaredPngSize(std::string_view bytes) {
    // Any bytes at all may come here: too few to hold the first chunk's type are no PNG to read.
    if (!bytes.starts_with(kPngSignature) || bytes.size() < kFirstChunkTypeAt + kPngHeader.size() ||
        bytes.substr(kFirstChunkTypeAt, kPngHeader.size()) != kPngHeader)
        return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopPng, IgnorePng);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    PngBytes source{.Bytes = bytes};
    if (!info || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &source, ReadPng);
    // Every chunk but those that make the picture is passed over unread: text and profiles are never inflated, so
    // what reading the header costs is only that of the bytes.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    const DeclaredSize size{png_get_image_width(png, info), png_get_image_height(png, info)};
    png_destroy_read_struct(&png, &info, nullptr);
    return size;
}

std::optional<DeclaredSize> DeclaredPictureSize(std::string_view bytes) {
    if (auto png = DeclaredPngSize(bytes)) return png;
    return DeclaredJpegSize(bytes);
}

std::optional<std::uint64_t> DecodingCost(std::string_view bytes) {
    const auto size = DeclaredPictureSize(bytes);
    if (!size || size->Width > kMaxPictureSide || size->Height > kMaxPictureSide) return std::nullopt;
    const std::uint64_t texels = std::uint64_t{size->Width} * size->Height;
    if (!bytes.starts_with(kJpegStart)) return texels;
    const int scans = CountJpegScans(bytes, kMaxJpegScans);
    if (scans > kMaxJpegScans) return std::nullopt;
    return texels * static_cast<std::uint64_t>(std::max(scans, 1));
}

}  // namespace engine
