/*
 * Decides whether a text from the server can be an identifier, and logs refused values in one
 * common wording. The checks only answer; keeping the value in force is up to the caller.
 */
#include "app/server_values.h"

#include "engine/core/log.h"
#include "framework/utils/text_utils.h"

namespace Tovrin::Common {
namespace {

void Warn(std::string_view key, std::string_view value, std::string_view why) {
    Log::Warning("The server sent {} = {}, which is not taken because {}; the value in force stays", key,
                 Excerpt(value), why);
}

}  // namespace

bool CanBeServerId(std::string_view text) {
    // The limit counts bytes, not characters, and an empty text passes. The byte is read as
    // unsigned because, where char is signed, UTF-8 bytes from 0x80 up would be negative, fall
    // below the space and be refused.
    return text.size() <= kMaxServerIdLength &&
           std::ranges::none_of(text, [](unsigned char byte) { return byte < ' ' || byte == '\x7f'; });
}

bool IsUsableServerId(std::string_view key, std::string_view text) {
    if (CanBeServerId(text)) return true;
    Warn(key, text, ServerValueDetail::kNotAnId);
    return false;
}

void ServerValueDetail::WarnRefused(std::string_view key, JsonReader value, std::string_view why) {
    Log::Warning("The server sent {} = {}, which is not taken because {}; the value in force stays", key,
                 value.Describe(), why);
}

}  // namespace Tovrin::Common
