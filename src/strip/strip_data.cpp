/*
 * Reads picture ids as numbers and checks the strip configuration after it has been parsed. The
 * checks run before any other code uses the data, so later code can rely on bounded lists and
 * complete pairs.
 */
#include "strip/strip_data.h"

#include <algorithm>
#include <charconv>

#include "klondike/json_reading.h"

namespace Tovrin::Common {

// The whole text must be used up: "7" gives 7, while "7a" stops early, "0" and "-3" are not
// positive, and a number too large for an int sets an error.
std::optional<int> StripIdNumber(const std::string& stripId) {
    int number = 0;
    const auto* end = stripId.data() + stripId.size();
    const auto parsed = std::from_chars(stripId.data(), end, number);
    return parsed.ec == std::errc() && parsed.ptr == end && number > 0 ? std::optional(number) : std::nullopt;
}

namespace {

/// A few times the most that the shipped file holds: 8 pictures, and 5 cloths, tokens or items to a picture.
constexpr std::size_t kMostPictures = 64;
constexpr std::size_t kMostParts = 32;

}  // namespace

void StripConfig::ReadJson(JsonReader json) {
    ReadRecordFields(json, *this);
    RequireContent(!data.empty(), "the file lists no picture");
    RequireContent(data.size() <= kMostPictures, "the file lists more pictures than the activity can show");
    // Entries may hold more than two numbers; only shorter ones are rejected.
    const auto isPair = [](const std::vector<int>& entry) { return entry.size() >= 2; };
    for (const auto& [id, picture] : data) {
        RequireContent(picture.changeParts.size() <= kMostParts && picture.token.size() <= kMostParts &&
                           picture.exParam.size() <= kMostParts && picture.clothDepth.size() <= kMostParts,
                       "a picture has more cloths, tokens, items or layers than a picture can");
        RequireContent(std::ranges::all_of(picture.exParam, isPair) && std::ranges::all_of(picture.clothDepth, isPair),
                       "a hidden item or a cloth layer is not a pair");
    }
}

}  // namespace Tovrin::Common
