#pragma once

#include <utility>
#include <vector>

#include "framework/architecture/capabilities.h"
#include "net/web_command.h"

namespace Tovrin::Common::ServerDef {
/// The server that the stored "ServerHost" selects; the production server unless it is 1 or 3.
std::string GetServerHost();
}  // namespace Tovrin::Common::ServerDef

namespace Tovrin::Net {

/// The one road to the game server. Requests leave and replies arrive through the work queue; nothing is retried.
class WebManager final : public ICanGetModel {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    using TextCallback = std::function<void(bool succeed, const std::string& text)>;

    /// On the frame clock: a request to the game server, and a file, which may be larger.
    static constexpr float kRequestTimeoutSeconds = 6;
    static constexpr float kFileTimeoutSeconds = 20;

    static WebManager& Instance();
    WebManager();

    void Get(const WebCommand& command, ENUM_LOADING_TYPE loadType = ENUM_LOADING_TYPE::loading_none) const;
    void Post(const WebCommand& command, ENUM_LOADING_TYPE loadType = ENUM_LOADING_TYPE::loading_none) const;
    /// Fetches a file from any address, at once, without the common headers.
    void GetText(const std::string& url, TextCallback callBack) const;

    /// The headers that every request carries.
    Headers GetCookies() const;
    std::string GetThirdIdJson() const;
    /// The server's base address, chosen once per run.
    const std::string& RootUrl() const { return rootUrl_; }

private:
    std::string rootUrl_;
};

/// Opens the waiting layer for three seconds at most, in place of one that is still open.
void OpenLoadingPanel(ENUM_LOADING_TYPE loadType);

}  // namespace Tovrin::Net
