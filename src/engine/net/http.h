#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// The origin that built-in content names. It stands for the server in use.
inline constexpr std::string_view kPlaceholderOrigin = "http://game.invalid";

/// What a request gets when it says nothing of its own.
inline constexpr float kDefaultTimeoutSeconds = 60.0f;
inline constexpr std::size_t kDefaultMaxReplyBytes = std::size_t{1} << 20;

/// The downloads of one kind that run at once; the rest wait their turn.
inline constexpr std::size_t kMostDownloadsAtOnce = 10;

struct HttpOptions {
    /// Only http and https are followed.
    std::string Url;
    /// With a body the request is a POST, of a form unless a header says otherwise.
    std::optional<std::string> Body;
    /// Sent in this order, empty ones included.
    std::vector<std::pair<std::string, std::string>> Headers;
    /// On the frame clock, from the start: the whole reply has come by then or the transfer fails. 0 takes
    /// `kDefaultTimeoutSeconds`, so that no transfer runs for ever.
    float TimeoutSeconds = 0.0f;
    /// The most bytes of a reply's body that are taken. Past them the transfer ends as a failure and keeps nothing.
    std::size_t MaxBytes = kDefaultMaxReplyBytes;
};

/// A transfer to poll. It changes only between frames, and is never done in the frame that started it.
class HttpRequest {
public:
    bool IsDone() const { return done_; }
    /// Done, with neither a network error nor a status of 400 or more.
    bool Succeeded() const { return done_ && error_.empty(); }
    /// From 0 to 1.
    float Progress() const { return progress_; }
    /// 0 when no reply came.
    int Status() const { return status_; }
    const std::string& Error() const { return error_; }
    /// Failed in a way that asking again cannot mend: the address or a header cannot be sent as they are, the
    /// redirects lead off the web or round in a loop, or the reply's status says that the file is not to be had.
    /// A reply larger than the request's limit fails so too. A time-out, a lost connection, a server in trouble and a
    /// reply that asks to come back later may pass.
    bool IsLastingFailure() const;
    /// Failed without being sent, because the game plays offline. That is said once at the start, not for each request.
    bool IsOffline() const { return offline_; }
    const std::string& Body() const { return body_; }
    /// The address as it was asked for.
    const std::string& Url() const { return url_; }

    /// Ends an unfinished transfer as a failure.
    void Abort();

private:
    friend class HttpClient;

    void Finish(std::string error, bool cannotBeSent = false);

    std::string url_;
    std::string body_;
    std::string error_;
    float progress_ = 0.0f;
    int status_ = 0;
    bool done_ = false;
    bool cannotBeSent_ = false;
    bool offline_ = false;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;

/// Runs transfers side by side without blocking the frame. The end of the run drops those still open.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();

    HttpRequestPtr Send(HttpOptions options);
    HttpRequestPtr Get(std::string url) { return Send({.Url = std::move(url)}); }
    /// Reads one of the game's own files of at most `limit` bytes, in the shape of a transfer.
    HttpRequestPtr GetFile(const std::filesystem::path& file, std::uintmax_t limit);

    /// Sends what is addressed to the placeholder origin to this server. Until then such requests fail.
    void SetServer(std::string baseUrl);
    /// While offline every request fails at once, without a line of its own.
    void SetOffline(bool offline) { offline_ = offline; }
    bool IsOffline() const { return offline_; }

    /// Waits, for at most this much real time, until the transfers started since the last call have ended. It makes
    /// their timing repeatable on a virtual clock.
    void AwaitNewTransfers(double realSeconds = 1.0);
    /// At a clean quit, when no frame follows: waits, for at most this much real time, until these requests are done.
    void AwaitEnd(const std::vector<HttpRequestPtr>& requests, double realSeconds);

private:
    class Transfer;
    struct Pool;

    /// The address to connect to, or an empty text when it cannot be reached.
    std::string Locate(const std::string& url) const;
    void Pump();
    void Publish();

    std::unique_ptr<Pool> pool_;
    std::string server_;
    bool offline_ = false;
};

HttpClient& Http();

/// Whether an address is one of the web, http or https in any letter case: the only kind that is fetched.
bool IsWebAddress(std::string_view url);
/// Why an address is not fetched, to be logged; nothing for an address of the web.
std::optional<std::string> WhyRefused(std::string_view url);

}  // namespace engine
