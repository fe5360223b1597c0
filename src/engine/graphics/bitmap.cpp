#include "engine/graphics/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

#include "engine/graphics/picture_header.h"

namespace engine {
namespace {

constexpr std::string_view kJpegStart = "\xFF\xD8";

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

Surface Checked(SDL_Surface* surface) {
    if (!surface) throw std::runtime_error(SDL_GetError());
    return {surface, SDL_FreeSurface};
}

/// Into a file's bytes, by one of SDL_image's writers.
std::string Encode(const Bitmap& bitmap, const std::function<int(SDL_Surface*, SDL_RWops*)>& save) {
    const Surface surface = Checked(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bitmap.Pixels.data()), bitmap.Width, bitmap.Height,
                                           0, bitmap.Width * Bitmap::kChannels, SDL_PIXELFORMAT_RGBA32));
    constexpr std::size_t kHeaderRoom = 1024;
    const std::size_t room = bitmap.Pixels.size() * 2 + kHeaderRoom;
    if (room > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::runtime_error(fmt::format("{} x {} pixels are too many to encode", bitmap.Width, bitmap.Height));
    std::string file(room, '\0');
    const Stream stream(SDL_RWFromMem(file.data(), static_cast<int>(file.size())), SDL_RWclose);
    if (save(surface.get(), stream.get()) != 0) throw std::runtime_error(SDL_GetError());
    return file.substr(0, static_cast<std::size_t>(SDL_RWtell(stream.get())));
}

/// One JPEG being decoded, with where to go back to when it fails and why it did.
struct JpegDecoding {
    jpeg_decompress_struct Jpeg{};
    jpeg_error_mgr Errors{};
    jpeg_progress_mgr Progress{};
    std::jmp_buf Failed{};
    char Why[JMSG_LENGTH_MAX] = {};
    bool OutOfMemory = false;

    JpegDecoding() = default;
    JpegDecoding(const JpegDecoding&) = delete;
    ~JpegDecoding() { jpeg_destroy_decompress(&Jpeg); }
};

JpegDecoding& DecodingOf(j_common_ptr jpeg) {
    return *static_cast<JpegDecoding*>(jpeg->client_data);
}

[[noreturn]] void StopJpeg(j_common_ptr jpeg) {
    JpegDecoding& decoding = DecodingOf(jpeg);
    decoding.OutOfMemory = jpeg->err->msg_code == JERR_OUT_OF_MEMORY;
    (*jpeg->err->format_message)(jpeg, decoding.Why);
    std::longjmp(decoding.Failed, 1);
}

/// A warning is of data that is corrupt or missing, such as a file cut short, whose pixels would be grey from there
/// on: the picture is damaged. Messages of other levels only trace the decoding.
void StopAtWarnings(j_common_ptr jpeg, int level) {
    constexpr int kWarning = -1;
    if (level == kWarning) StopJpeg(jpeg);
}

/// Called before each part of the input is taken in, so that a file past the scans that it may have stops there.
void StopPastTheScans(j_common_ptr jpeg) {
    if (reinterpret_cast<j_decompress_ptr>(jpeg)->input_scan_number <= kMaxJpegScans) return;
    JpegDecoding& decoding = DecodingOf(jpeg);
    fmt::format_to_n(decoding.Why, sizeof decoding.Why - 1, "more than {} scans", kMaxJpegScans);
    std::longjmp(decoding.Failed, 1);
}

/// Four channels of Adobe's CMYK, which stores them inverted, into red, green and blue.
void CmykToRgba(const JSAMPLE* cmyk, int width, std::uint8_t* rgba) {
    for (int x = 0; x < width; ++x, cmyk += 4, rgba += Bitmap::kChannels) {
        for (int channel = 0; channel < 3; ++channel)
            rgba[channel] = static_cast<std::uint8_t>(cmyk[channel] * cmyk[3] / 255);
        rgba[3] = UINT8_MAX;
    }
}

/// Decodes into `into`; false, with the reason in `decoding.Why`, when libjpeg refuses the bytes. Nothing with a
/// destructor begins its life here after the jump's mark, so jumping back to it skips none.
bool DecodeJpeg(JpegDecoding& decoding, std::string_view bytes, Bitmap& into) {
    jpeg_decompress_struct& jpeg = decoding.Jpeg;
    jpeg.err = jpeg_std_error(&decoding.Errors);
    decoding.Errors.error_exit = StopJpeg;
    decoding.Errors.emit_message = StopAtWarnings;
    jpeg.client_data = &decoding;
    if (setjmp(decoding.Failed) != 0) return false;
    jpeg_create_decompress(&jpeg);
    decoding.Progress.progress_monitor = StopPastTheScans;
    jpeg.progress = &decoding.Progress;
    jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&jpeg, TRUE);
    const bool cmyk = jpeg.jpeg_color_space == JCS_CMYK || jpeg.jpeg_color_space == JCS_YCCK;
    jpeg.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&jpeg);
    into = Bitmap::Blank(static_cast<int>(jpeg.output_width), static_cast<int>(jpeg.output_height));
    JSAMPARRAY row =
        cmyk ? (*jpeg.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&jpeg), JPOOL_IMAGE, jpeg.output_width * 4, 1)
             : nullptr;
    while (jpeg.output_scanline < jpeg.output_height) {
        std::uint8_t* pixels = into.At(0, static_cast<int>(jpeg.output_scanline));
        JSAMPROW rows[] = {cmyk ? row[0] : pixels};
        jpeg_read_scanlines(&jpeg, rows, 1);
        if (cmyk) CmykToRgba(row[0], into.Width, pixels);
    }
    jpeg_finish_decompress(&jpeg);
    return true;
}

}  // namespace

Bitmap Bitmap::Blank(int width, int height) {
    return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * kChannels)};
}

Bitmap Bitmap::Decode(std::string_view bytes) {
    if (bytes.starts_with(kJpegStart)) {
        Bitmap bitmap;
        JpegDecoding decoding;
        if (DecodeJpeg(decoding, bytes, bitmap)) return bitmap;
        if (decoding.OutOfMemory) throw std::bad_alloc();
        throw std::runtime_error(decoding.Why);
    }
    const Stream stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    if (!stream || !IMG_isPNG(stream.get())) throw std::runtime_error("not PNG or JPEG");
    const Surface decoded = Checked(IMG_Load_RW(stream.get(), 0));
    const Surface rgba = Checked(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    Bitmap bitmap = Blank(rgba->w, rgba->h);
    SDL_ConvertPixels(rgba->w, rgba->h, SDL_PIXELFORMAT_RGBA32, rgba->pixels, rgba->pitch, SDL_PIXELFORMAT_RGBA32,
                      bitmap.Pixels.data(), rgba->w * kChannels);
    return bitmap;
}

std::string Bitmap::EncodePng() const {
    return Encode(*this, [](SDL_Surface* surface, SDL_RWops* stream) { return IMG_SavePNG_RW(surface, stream, 0); });
}

std::string Bitmap::EncodeJpeg(int quality) const {
    return Encode(*this, [quality](SDL_Surface* surface, SDL_RWops* stream) {
        return IMG_SaveJPG_RW(surface, stream, 0, quality);
    });
}

}  // namespace engine
