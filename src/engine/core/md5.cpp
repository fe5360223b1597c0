/*
 * Hashes through the md5.h library into a local buffer, which the returned string copies.
 */
#include "engine/core/md5.h"

#include <md5.h>

#include <cstdint>

namespace engine {

std::string Md5Hex(std::string_view bytes) {
    char digits[MD5_DIGEST_STRING_LENGTH];
    return MD5Data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), digits);
}

}  // namespace engine
