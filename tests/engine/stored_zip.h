/*
 * Builds zip files in memory so that tests can make bundles without a zip tool. StoredZip writes a
 * header and the plain bytes for each entry, then a central directory that repeats the headers
 * with their offsets, then the end record that tells where the directory lies. Crc32 gives the
 * checksum both headers carry.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fixtures {

/// The CRC-32 that zip files carry for each entry.
inline std::uint32_t Crc32(std::string_view bytes) {
    constexpr std::uint32_t kPolynomial = 0xEDB88320u;
    std::uint32_t crc = ~0u;
    // Taken as unsigned, since a negative char would spread its sign over the upper bits.
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        // 0u - (crc & 1) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (kPolynomial & (0u - (crc & 1)));
    }
    return ~crc;
}

/// A zip file of these (path, bytes) entries, stored without compression: a bundle made on the spot for a test.
inline std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    constexpr std::uint32_t kLocalHeader = 0x04034B50, kCentralHeader = 0x02014B50, kDirectoryEnd = 0x06054B50;
    constexpr std::uint32_t kVersion = 20;
    std::string zip;
    const auto put = [&zip](std::size_t value, int bytes) {
        // Lowest byte first, as zip demands: put(20, 2) appends 0x14, 0x00.
        for (int i = 0; i < bytes; ++i) zip.push_back(static_cast<char>(value >> 8 * i & 0xFF));
    };
    const auto describe = [&](const std::pair<std::string, std::string>& entry, bool central, std::size_t offset) {
        const auto& [path, bytes] = entry;
        put(central ? kCentralHeader : kLocalHeader, 4);
        if (central) put(kVersion, 2);
        put(kVersion, 2), put(0, 2), put(0, 2), put(0, 2), put(0, 2);
        // Size is written twice because stored bytes take the same room packed and unpacked.
        put(Crc32(bytes), 4), put(bytes.size(), 4), put(bytes.size(), 4);
        put(path.size(), 2), put(0, 2);
        if (central) put(0, 2), put(0, 2), put(0, 2), put(0, 4), put(offset, 4);
        zip += path;
    };
    std::vector<std::size_t> offsets;
    for (const auto& entry : entries) {
        // Noted before the header is written, since the directory points at the header and not at
        // the bytes.
        offsets.push_back(zip.size());
        describe(entry, false, 0);
        zip += entry.second;
    }
    const std::size_t directory = zip.size();
    for (std::size_t i = 0; i < entries.size(); ++i) describe(entries[i], true, offsets[i]);
    const std::size_t directorySize = zip.size() - directory;
    put(kDirectoryEnd, 4), put(0, 2), put(0, 2), put(entries.size(), 2), put(entries.size(), 2);
    put(directorySize, 4), put(directory, 4), put(0, 2);
    return zip;
}

}  // namespace fixtures
