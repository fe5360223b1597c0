#pragma once

#include <string>
#include <string_view>

namespace sdk {

/// Tells both ad stand-ins what to do from now on, in the words of the driver's "ads" command:
///
///     fill 0|1          whether loads find an ad
///     revenue AMOUNT    what one impression pays, in USD (0 or more)
///
/// Returns an empty text when the line was understood, else what was wrong with it; a wrong line changes nothing.
std::string RunAdScript(std::string_view line);

}  // namespace sdk
