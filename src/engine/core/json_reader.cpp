/*
 * Parses JSON under a nesting limit and renders the start of a value for the log. ParseJson checks
 * the depth in the parser's callback, as each array or object opens. DescribeJson puts the type
 * name before an excerpt, which recursive calls build in one string under one shared budget.
 */
#include "engine/core/json_reader.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

/// Writes the start of a value until its budget is spent. Each level writes a byte before it goes down one, so the
/// walk goes no deeper than its budget.
class Excerpt {
public:
    explicit Excerpt(std::size_t most) : most_(most) {}

    void Write(const Json& value) {
        if (Spent()) return;
        if (value.is_object()) {
            text_ += '{';
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                // Leaving here skips the closing bracket, so a cut excerpt ends where the budget
                // did.
                if (Spent()) return;
                if (!std::exchange(first, false)) text_ += ',';
                WriteText(key);
                text_ += ':';
                Write(member);
            }
            text_ += '}';
        } else if (value.is_array()) {
            text_ += '[';
            bool first = true;
            for (const Json& element : value) {
                if (Spent()) return;
                if (!std::exchange(first, false)) text_ += ',';
                Write(element);
            }
            text_ += ']';
        } else if (value.is_string()) {
            WriteText(value.get_ref<const std::string&>());
        } else {
            text_ += value.dump();
        }
    }

    std::string Take() && {
        // The budget can be overrun by quotes, escapes, brackets and numbers, which are added
        // whole; the excess goes here.
        if (text_.size() > most_) {
            text_.resize(most_);
            cut_ = true;
        }
        if (cut_) text_ += "...";
        return std::move(text_);
    }

private:
    bool Spent() {
        if (text_.size() < most_) return false;
        cut_ = true;
        return true;
    }

    void WriteText(std::string_view text) {
        // With a budget of 160 and 150 bytes written, a text of 30 gives its first 10.
        const std::size_t room = most_ > text_.size() ? most_ - text_.size() : 0;
        if (text.size() > room) cut_ = true;
        // The cut may split a UTF-8 character; the replace handler keeps dump from throwing on it,
        // and the ASCII output lets Take cut at any byte.
        text_ += Json(text.substr(0, room)).dump(-1, ' ', true, Json::error_handler_t::replace);
    }

    std::size_t most_;
    std::string text_;
    bool cut_ = false;
};

}  // namespace

Json ParseJson(std::string_view text) {
    const Json::parser_callback_t limit = [](int depth, Json::parse_event_t event, Json&) {
        const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        // Depth counts the containers already open, so the outermost has 0 and the 65th level, at
        // depth 64, throws.
        if (opens && depth >= kJsonDepthLimit) {
            throw Json::parse_error::create(
                101, 0, "the value nests deeper than " + std::to_string(kJsonDepthLimit) + " arrays and objects",
                nullptr);
        }
        return true;
    };
    return Json::parse(text, limit);
}

std::string DescribeJson(const Json& value, std::size_t most) {
    Excerpt excerpt(most);
    excerpt.Write(value);
    return std::string(value.type_name()) + " " + std::move(excerpt).Take();
}

}  // namespace engine
