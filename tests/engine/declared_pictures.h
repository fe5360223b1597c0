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
inline std::string PngDeclaring(std::uint32_t width, std::uint32_t height) {
    const auto chunk = [](const std::string& type, const std::string& data) {
        return BigEndian(static_cast<std::uint32_t>(data.size()), 4) + type + data + BigEndian(Crc32(type + data), 4);
    };
    constexpr char kGreyEightBits[] = {8, 0, 0, 0, 0};
    const std::string header = BigEndian(width, 4) + BigEndian(height, 4) + std::string(kGreyEightBits, 5);
    // A zlib stream that begins well and breaks off.
    const std::string pixels = "\x78\x9C\x63\x60\x18\x05\xA3\x60";
    return "\x89PNG\r\n\x1A\n" + chunk("IHDR", header) + chunk("IDAT", pixels) + chunk("IEND", "");
}

/// A JPEG's markers up to its frame header, which states this size, with an application segment before it.
inline std::string JpegDeclaring(std::uint32_t width, std::uint32_t height) {
    const std::string application = "\xFF\xE0" + BigEndian(16, 2) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
    const std::string frame = "\xFF\xC0" + BigEndian(17, 2) + std::string(1, 8) + BigEndian(height, 2) +
                              BigEndian(width, 2) + std::string("\3\1\x22\0\2\x11\1\3\x11\1", 10);
    return "\xFF\xD8" + application + frame + "\xFF\xD9";
}

}  // namespace fixtures
