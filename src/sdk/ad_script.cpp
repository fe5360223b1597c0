/*
 * Splits a line into a verb and one value, checks both in full and only then writes to the
 * settings in `Ads()`, which later loads and impressions read.
 */
#include "sdk/ad_script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "sdk/ads.h"

namespace sdk {
namespace {

std::string Usage() {
    return "expected \"fill 0|1\" or \"revenue AMOUNT\"";
}

}  // namespace

std::string RunAdScript(std::string_view line) {
    std::istringstream words{std::string(line)};
    std::string verb, value, extra;
    words >> verb >> value;
    if (value.empty() || (words >> extra)) return Usage();

    if (verb == "fill") {
        if (value != "0" && value != "1") return "fill takes 0 or 1, not \"" + value + "\"";
        Ads().Fill = value == "1";
        return {};
    }
    if (verb == "revenue") {
        double amount = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), amount);
        // `from_chars` stops at the first character it can't use, so "0.5x" leaves `end` short of
        // the text's end and is refused; "inf" and "nan" do parse, hence the finite check.
        if (error != std::errc{} || end != value.data() + value.size() || !std::isfinite(amount) || amount < 0) {
            return "revenue takes an amount of 0 or more, not \"" + value + "\"";
        }
        Ads().Revenue = amount;
        return {};
    }
    return Usage();
}

}  // namespace sdk
