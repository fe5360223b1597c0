#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/json_fwd.h"

// The one reader of JSON that comes from outside the program: the server, a download, the data folder, a bundle or a
// local client. Source files that use it include <nlohmann/json.hpp>.

namespace engine {

/// The deepest nesting of arrays and objects that JSON from outside may have: a few times that of the deepest file the
/// game ships. Everything that walks a value (copies, dumps, an object's list of members) recurses once per level, so
/// the limit bounds them all.
inline constexpr int kJsonDepthLimit = 64;

/// The value of the text. Throws Json::parse_error for text that is not JSON, or whose arrays and objects nest deeper
/// than kJsonDepthLimit, before any of it is built deeper.
Json ParseJson(std::string_view text);

/// The type of a value and the start of its text, at most about `most` bytes of printable ASCII, for one line of the
/// log. The walk stops at its budget, so a large or deep value costs no more than a small one.
std::string DescribeJson(const Json& value, std::size_t most = 160);

}  // namespace engine
