#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/namespaces.h"
#include "framework/utils/json_fields.h"

namespace Tovrin::Net {

/// What the player sees while a request runs.
enum class ENUM_LOADING_TYPE { loading_normal = 0, loading_none = 1, loading_delay = 2, loading_nomask = 3 };

/// The names and values of a request, in the order they were added. A name may be added once.
class WebVariables {
public:
    void InputString(std::string key, std::string value);
    void InputInt(std::string key, int value) { InputLong(std::move(key), value); }
    void InputLong(std::string key, std::int64_t value);
    void InputFloat(std::string key, float value);
    void InputDouble(std::string key, double value);
    void InputBool(std::string key, bool value) { InputLong(std::move(key), value); }
    /// As its number.
    template <class Enum>
    void InputEnum(std::string key, Enum value) {
        InputInt(std::move(key), static_cast<int>(value));
    }

    /// "?a=1&b=2", or nothing when there are no pairs. A space becomes "+".
    std::string ToQuery() const;
    /// The body of a form. A space becomes "%20".
    std::string ToForm() const;
    /// The names and values, in their order.
    const std::vector<std::pair<std::string, std::string>>& Pairs() const { return pairs_; }

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

/// One request to the game server. `callBack` gets the reply's text, or the JSON of a `WebErrorResult`.
struct WebCommand {
    std::string actionURI;
    std::function<void(const std::string&)> callBack;
    WebVariables variables;
    /// A clean quit waits a short while for the reply of this request, once sent, and hands it to `callBack`.
    bool awaitedAtQuit = false;
};

/// A server reply. Code 0 is success.
template <class T>
struct WebResult {
    int code = 0;
    std::string reason;
    std::optional<T> data;

    /// Codes of failure may be below zero.
    static constexpr std::tuple Signed{&WebResult::code};

    JSON_FIELDS(code, reason, data)
};

/// The reply that the client makes up for a failed request.
struct WebErrorResult {
    int code = 0;
    std::string reason;
    /// The failure may pass: no answer came from the server, or one that asks to come back later.
    bool mayPass = false;

    /// The code of a failed request is below zero.
    static constexpr std::tuple Signed{&WebErrorResult::code};

    JSON_FIELDS(code, reason, mayPass)
};

}  // namespace Tovrin::Net
