#include "strip/strip_data.h"

#include <algorithm>
#include <charconv>

#include "klondike/json_reading.h"

namespace Tovrin::Common {

std::optional<int> StripIdNumber(const std::string& stripId) {
    int number = 0;
    const auto* end = stripId.data() + stripId.size();
    const auto parsed = std::from_chars(stripId.data(), end, number);
    return parsed.ec == std::errc() && parsed.ptr == end && number > 0 ? std::optional(number) : std::nullopt;
}

void StripConfig::ReadJson(JsonReader json) {
    ReadRecordFields(json, *this);
    RequireContent(!data.empty(), "the file lists no picture");
    const auto isPair = [](const std::vector<int>& entry) { return entry.size() >= 2; };
    for (const auto& [id, picture] : data) {
        RequireContent(std::ranges::all_of(picture.exParam, isPair) && std::ranges::all_of(picture.clothDepth, isPair),
                       "a hidden item or a cloth layer is not a pair");
    }
}

}  // namespace Tovrin::Common
