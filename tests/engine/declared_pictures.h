#pragma once

#include <cstdint>
#include <string>

#include "engine/stored_zip.h"

namespace fixtures {

/// The file's bytes of a number, most significant first.
inline std::string BigEndian(std::uint32_t value, int bytes) {
    std::string number;
    for (int i = bytes - 1; i >= 0; --i) number.push_back(static_cast<char>(value >> 8 * i & 0xFF));
    return number;
}

/// A PNG of a few hundred bytes whose sound header states this size, and whose pixels stop after the first few rows:
/// what a picture made to exhaust memory looks like to a decoder.
/// A PNG chunk with its length and checksum.
inline std::string PngChunk(const std::string& type, const std::string& data) {
    return BigEndian(static_cast<std::uint32_t>(data.size()), 4) + type + data + BigEndian(Crc32(type + data), 4);
}

/// A PNG of a few hundred bytes whose sound header states this size, and whose pixels stop after the first few rows:
/// what a picture made to exhaust memory looks like to a decoder. Chunks given before go before its header.
inline std::string PngDeclaring(std::uint32_t width, std::uint32_t height, const std::string& before = {}) {
    constexpr char kGreyEightBits[] = {8, 0, 0, 0, 0};
    const std::string header = BigEndian(width, 4) + BigEndian(height, 4) + std::string(kGreyEightBits, 5);
    // A zlib stream that begins well and breaks off.
    const std::string pixels = "\x78\x9C\x63\x60\x18\x05\xA3\x60";
    return "\x89PNG\r\n\x1A\n" + before + PngChunk("IHDR", header) + PngChunk("IDAT", pixels) + PngChunk("IEND", "");
}

/// The same with a private chunk of eight bytes first, which a reader that looks for the size at its usual place
/// takes for a picture of 1 x 1.
inline std::string PngWithAPrivateChunkFirst(std::uint32_t width, std::uint32_t height) {
    return PngDeclaring(width, height, PngChunk("prVt", BigEndian(1, 4) + BigEndian(1, 4)));
}

/// A zlib stream of a few bytes for every 258 zeros that it inflates to, as a compressed text chunk made to stall a
/// reader would hold.
inline std::string ZlibOfZeros(std::size_t zeros) {
    constexpr std::size_t kLongestCopy = 258;
    constexpr std::uint32_t kAdlerBase = 65521;
    std::string stream = "\x78\x01";
    std::uint32_t pending = 0;
    int pendingBits = 0;
    const auto put = [&](std::uint32_t value, int bits) {
        pending |= value << pendingBits;
        for (pendingBits += bits; pendingBits >= 8; pendingBits -= 8, pending >>= 8)
            stream.push_back(static_cast<char>(pending & 0xFF));
    };
    // Huffman codes go most significant bit first.
    const auto code = [&](std::uint32_t value, int bits) {
        for (int bit = bits - 1; bit >= 0; --bit) put(value >> bit & 1, 1);
    };
    put(1, 1), put(1, 2);  // the last block, with the fixed codes
    code(0x30, 8);         // a zero
    std::size_t made = 1;
    for (; made + kLongestCopy <= zeros; made += kLongestCopy) code(0xC5, 8), code(0, 5);  // 258 more, from 1 back
    code(0, 7);                                                                            // the block's end
    if (pendingBits > 0) put(0, 8 - pendingBits);
    return stream + BigEndian(static_cast<std::uint32_t>(made % kAdlerBase) << 16 | 1, 4);
}

/// A PNG of 16 x 16 pixels whose header is followed by compressed text chunks, each of which inflates to megabytes.
inline std::string PngWithCompressedText(int chunks, std::size_t inflatedBytes) {
    const std::string text = std::string("Comment\0\0", 9) + ZlibOfZeros(inflatedBytes);
    std::string before;
    for (int chunk = 0; chunk < chunks; ++chunk) before += PngChunk("zTXt", text);
    const std::string png = PngDeclaring(16, 16);
    constexpr std::size_t kAfterHeader = 8 + 12 + 13;
    return png.substr(0, kAfterHeader) + before + png.substr(kAfterHeader);
}

/// A JPEG's markers up to the start of its scan, with an application segment before its frame header, which states
/// this size.
inline std::string JpegDeclaring(std::uint32_t width, std::uint32_t height) {
    const std::string application = "\xFF\xE0" + BigEndian(16, 2) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
    const std::string frame = "\xFF\xC0" + BigEndian(17, 2) + std::string(1, 8) + BigEndian(height, 2) +
                              BigEndian(width, 2) + std::string("\3\1\x22\0\2\x11\1\3\x11\1", 10);
    const std::string scan = "\xFF\xDA" + BigEndian(12, 2) + std::string("\3\1\0\2\x11\3\x11\0\x3F\0", 10);
    return "\xFF\xD8" + application + frame + scan + "\xFF\xD9";
}

/// A grey JPEG of about a kilobyte that states this size behind a stuffed zero after its start: the decoder skips
/// the pair and the two bytes after it, which a reader that takes them for a segment's length jumps by, past the
/// frame header. Its scan breaks off, which the decoder fills in.
inline std::string JpegHidingItsFrame(std::uint32_t width, std::uint32_t height) {
    constexpr int kQuantisers = 64, kScanBytes = 900;
    const std::string quantisers = "\xFF\xDB" + BigEndian(3 + kQuantisers, 2) + '\0' + std::string(kQuantisers, 1);
    const std::string frame = "\xFF\xC0" + BigEndian(11, 2) + std::string(1, 8) + BigEndian(height, 2) +
                              BigEndian(width, 2) + std::string("\1\1\x11\0", 4);
    const std::string scan = "\xFF\xDA" + BigEndian(8, 2) + std::string("\1\1\0\0\x3F\0", 6);
    const std::string hidden = BigEndian(static_cast<std::uint32_t>(2 + quantisers.size() + frame.size()), 2);
    return "\xFF\xD8\xFF" + std::string(1, '\0') + hidden + quantisers + frame + scan + std::string(kScanBytes, '\0') +
           "\xFF\xD9";
}

/// A JPEG's bytes up to this many after the header of its first scan, as a transfer cut short leaves them.
inline std::string CutIntoItsScan(const std::string& jpeg, std::size_t bytes) {
    const std::size_t scan = jpeg.find("\xFF\xDA");
    const std::size_t length =
        static_cast<std::uint8_t>(jpeg[scan + 2]) << 8 | static_cast<std::uint8_t>(jpeg[scan + 3]);
    return jpeg.substr(0, scan + 2 + length + bytes);
}

/// A progressive JPEG of mid grey in each of its one to four channels, whose sides are a multiple of 8, made of the
/// same scan of its first coefficients, at full precision, this many times: the decoder takes each again without a
/// warning, and a scan of a few bytes costs it a pass over every texel. Four channels are taken for CMYK.
inline std::string ProgressiveJpeg(std::uint32_t width, std::uint32_t height, int scans, int channels = 1) {
    constexpr int kQuantisers = 64, kCodeLengths = 16;
    const std::string quantisers = "\xFF\xDB" + BigEndian(3 + kQuantisers, 2) + '\0' + std::string(kQuantisers, 1);
    std::string frame = "\xFF\xC2" + BigEndian(8 + 3 * channels, 2) + std::string(1, 8) + BigEndian(height, 2) +
                        BigEndian(width, 2) + static_cast<char>(channels);
    std::string scan = "\xFF\xDA" + BigEndian(6 + 2 * channels, 2) + static_cast<char>(channels);
    for (int channel = 1; channel <= channels; ++channel) {
        frame += std::string{static_cast<char>(channel), '\x11', '\0'};
        scan += std::string{static_cast<char>(channel), '\0'};
    }
    // One code, a single 0 bit, for a difference of nothing from the block before.
    const std::string lengths = '\1' + std::string(kCodeLengths - 1, '\0');
    const std::string codes = "\xFF\xC4" + BigEndian(3 + kCodeLengths + 1, 2) + '\0' + lengths + '\0';
    const std::uint32_t blocks = width / 8 * (height / 8) * static_cast<std::uint32_t>(channels);
    scan += std::string("\0\0\0", 3) + std::string(blocks / 8, '\0');
    if (blocks % 8 != 0) scan.push_back(static_cast<char>(0xFF >> blocks % 8));  // the last byte filled with ones
    std::string jpeg = "\xFF\xD8" + quantisers + frame + codes;
    for (int made = 0; made < scans; ++made) jpeg += scan;
    return jpeg + "\xFF\xD9";
}

}  // namespace fixtures
