/*
 * Turns a stored text into a finite sum of revenue, or logs it and gives 0.
 */
#include "app/stored_values.h"

#include <charconv>
#include <cmath>

namespace Tovrin::Common {

double ParseRevenue(std::string_view text) {
    double revenue = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, revenue);
    // Parsing stops at the first character that does not fit: "1.5x" yields 1.5 but leaves the x,
    // so the end check refuses it. "inf" parses fully and fails isfinite, and an empty text fails
    // with an error code.
    if (result.ec == std::errc() && result.ptr == end && std::isfinite(revenue)) return revenue;
    Log::Error("The stored revenue \"{}\" is damaged and counts as 0", text);
    return 0;
}

}  // namespace Tovrin::Common
