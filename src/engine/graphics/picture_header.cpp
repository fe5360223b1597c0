#include "engine/graphics/picture_header.h"

// The headers are read by the libraries that decode the pixels, so that the size checked is the size decoded.
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstring>

namespace engine {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";
/// The first chunk's type, after the signature and the chunk's length. A sound file has its header there.
constexpr std::size_t kFirstChunkTypeAt = 12;
constexpr std::string_view kPngHeader = "IHDR";
constexpr std::string_view kJpegStart = "\xFF\xD8";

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

}  // namespace engine
