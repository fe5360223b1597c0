#pragma once

#include "app/app_config.h"
#include "framework/utils/json_utils.h"
#include "net/web_command.h"

namespace Tovrin::Net {

/// The data of a successful reply. Rubbish, a code other than 0 and a reply without data all give nothing.
template <class T>
std::optional<T> ReplyData(const std::string& reply) {
    WebResult<T> result;
    if (!JsonUtils::FormJson(reply, result) || result.code != 0) return std::nullopt;
    return std::move(result.data);
}

/// Whether the reply is the one that the client made up for a failed request, which the client has logged.
inline bool IsFailedRequest(const std::string& reply) {
    try {
        return JsonUtils::FormJson<WebErrorResult>(reply).code == AppConstDef::netErrorCode;
    } catch (const JsonError&) {
        return false;
    }
}

/// Whether the reply is one that the client made up for a failure that may pass, so that the server may not have had
/// the request at all.
inline bool IsPassingFailure(const std::string& reply) {
    try {
        const auto result = JsonUtils::FormJson<WebErrorResult>(reply);
        return result.code == AppConstDef::netErrorCode && result.mayPass;
    } catch (const JsonError&) {
        return false;
    }
}

}  // namespace Tovrin::Net
