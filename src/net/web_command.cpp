/*
 * Collects a request's fields as text and writes them out as a query or a form. The typed inputs
 * all end in InputString, which keeps names unique, and escaping waits until the text is built, so
 * the stored pairs stay raw.
 */
#include "net/web_command.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace Tovrin::Net {
namespace {

// Holds "%" and "+" too, so that a literal one cannot be read as an escape or a space.
constexpr std::string_view kEscapedMarks = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

// The server expects exactly this set of marks and lower-case digits, which library escapers do not give.
std::string Escape(std::string_view text, std::string_view space) {
    std::string escaped;
    for (const char letter : text) {
        const auto byte = static_cast<unsigned char>(letter);
        if (letter == ' ') {
            escaped += space;
        } else if (byte < ' ' || byte > '~' || kEscapedMarks.find(letter) != std::string_view::npos) {
            // Text beyond ASCII is escaped byte by byte: a UTF-8 "é" becomes "%c3%a9".
            escaped += fmt::format("%{:02x}", byte);
        } else {
            escaped += letter;
        }
    }
    return escaped;
}

}  // namespace

void WebVariables::InputString(std::string key, std::string value) {
    // Checked before anything is added, so a refused name leaves the earlier fields as they were.
    if (std::ranges::any_of(pairs_, [&](const auto& pair) { return pair.first == key; })) {
        throw std::invalid_argument("the request already has a field " + key);
    }
    pairs_.emplace_back(std::move(key), std::move(value));
}

void WebVariables::InputLong(std::string key, std::int64_t value) {
    InputString(std::move(key), std::to_string(value));
}

void WebVariables::InputFloat(std::string key, float value) {
    // The shortest text that reads back as the same float: 0.1f gives "0.1".
    InputString(std::move(key), fmt::to_string(value));
}

void WebVariables::InputDouble(std::string key, double value) {
    InputString(std::move(key), fmt::to_string(value));
}

std::string WebVariables::ToQuery() const {
    std::string query;
    // The values "x y" for a and "1&2" for b give "?a=x+y&b=1%262".
    for (const auto& [key, value] : pairs_) query += (query.empty() ? "?" : "&") + key + "=" + Escape(value, "+");
    return query;
}

std::string WebVariables::ToForm() const {
    std::string form;
    for (const auto& [key, value] : pairs_) {
        form += (form.empty() ? "" : "&") + Escape(key, "%20") + "=" + Escape(value, "%20");
    }
    return form;
}

}  // namespace Tovrin::Net
