#pragma once

#include <cstddef>
#include <memory>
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
    /// The most bytes of a reply: a few times the largest that the server sends, 0.6 KB for an answer of its API,
    /// 55 KB for a level file and 15 KB for a common one. A larger one fails as a whole.
    static constexpr std::size_t kLevelFileBytes = 256 << 10;
    static constexpr std::size_t kCommonFileBytes = 64 << 10;

    static WebManager& Instance();
    WebManager();

    void Get(const WebCommand& command, ENUM_LOADING_TYPE loadType = ENUM_LOADING_TYPE::loading_none) const;
    void Post(const WebCommand& command, ENUM_LOADING_TYPE loadType = ENUM_LOADING_TYPE::loading_none) const;
    /// Fetches a file of at most `maxBytes` from any address, without the common headers. Ten run at once, and the
    /// rest wait their turn.
    void GetText(const std::string& url, std::size_t maxBytes, TextCallback callBack) const;

    /// The headers that every request carries.
    Headers GetCookies() const;
    std::string GetThirdIdJson() const;
    /// The server's base address, chosen once per run.
    const std::string& RootUrl() const { return rootUrl_; }

private:
    std::string rootUrl_;
    std::shared_ptr<std::size_t> fetchesRunning_ = std::make_shared<std::size_t>(0);
};

/// Opens the waiting layer for three seconds at most, in place of one that is still open.
void OpenLoadingPanel(ENUM_LOADING_TYPE loadType);

}  // namespace Tovrin::Net
