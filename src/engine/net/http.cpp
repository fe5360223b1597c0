/*
 * Runs web requests on curl's multi interface without a thread of its own. Send and GetFile add a
 * Transfer to the pool and return its request at once; refusals and file reads merely set an
 * Outcome, so they reach the caller the same way as replies. Pump moves the network along and
 * handles ended transfers and redirects, while Publish, called when a frame begins, copies
 * outcomes into the requests and drops the finished ones. A request is therefore finished only by
 * Publish or by its own Abort.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <list>

#include "engine/assets/asset_files.h"
#include "engine/core/engine.h"
#include "engine/core/file.h"

namespace engine {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kMaxRedirects = 10;
/// The replies from 400 on fail; those below 500 say that the file is not to be had, save those that ask the client
/// to come back later.
constexpr int kFirstErrorStatus = 400;
constexpr int kFirstServerErrorStatus = 500;
constexpr int kRequestTimeoutStatus = 408;
constexpr int kTooManyRequestsStatus = 429;
constexpr int kPollMilliseconds = 10;

/// Longer addresses are refused by the transfer library.
constexpr std::size_t kLongestUrl = 65535;

// A line break in a name or value would end the header early and start another.
bool HasLineBreak(const std::pair<std::string, std::string>& header) {
    return (header.first + header.second).find_first_of("\r\n") != std::string::npos;
}

bool HasControlCharacter(std::string_view url) {
    // The cast matters where char is signed: the UTF-8 byte 0xC3 would be -61 there and count as a
    // control character.
    return std::ranges::any_of(url,
                               [](char letter) { return static_cast<unsigned char>(letter) < ' ' || letter == 0x7f; });
}

/// The transfer library's results that sending again cannot change.
bool CannotBeSent(CURLcode result) {
    return result == CURLE_URL_MALFORMAT || result == CURLE_UNSUPPORTED_PROTOCOL || result == CURLE_TOO_MANY_REDIRECTS;
}

bool IsRedirect(long status) {
    constexpr long kMovedPermanently = 301, kFound = 302, kSeeOther = 303, kTemporary = 307, kPermanent = 308;
    return status == kMovedPermanently || status == kFound || status == kSeeOther || status == kTemporary ||
           status == kPermanent;
}

/// Whether a redirect keeps the method and body; the others become a plain GET, as browsers do.
bool KeepsMethod(long status) {
    constexpr long kTemporary = 307, kPermanent = 308;
    return status == kTemporary || status == kPermanent;
}

/// The scheme, host and port of an address, in lower case, or nothing when it cannot be read.
std::optional<std::string> OriginOf(const std::string& url) {
    std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), curl_url_cleanup);
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    std::string origin;
    for (const CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
        char* text = nullptr;
        // The default port is filled in, so an https address with port 443 spelled out and one
        // without it both yield https|host|443|.
        if (curl_url_get(parsed.get(), part, &text, CURLU_DEFAULT_PORT) != CURLUE_OK) return std::nullopt;
        origin += FoldCase(text) + "|";
        curl_free(text);
    }
    return origin;
}

}  // namespace

/// The working side of a request. What it gathers reaches the request at the start of a frame.
class HttpClient::Transfer {
public:
    explicit Transfer(std::string url) { Request->url_ = std::move(url); }
    Transfer(const Transfer&) = delete;

    // The order matters: the handle leaves the multi handle before it is freed, and the header
    // list, which curl uses without copying, goes last. A transfer that was never started has null
    // handles, which the cleanup calls accept.
    ~Transfer() {
        if (easy_) curl_multi_remove_handle(multi_, easy_);
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headers_);
    }

    void Start(CURLM* multi, const std::string& url, const HttpOptions& options) {
        multi_ = multi;
        easy_ = curl_easy_init();
        // A timeout of zero or less means the default. Publish compares the deadline, so it takes
        // effect only at a publish.
        deadline_ =
            Time().UnscaledNow + (options.TimeoutSeconds > 0.0f ? options.TimeoutSeconds : kDefaultTimeoutSeconds);
        maxBytes_ = options.MaxBytes;
        for (const auto& [name, value] : options.Headers) {
            // "name;" is curl's spelling of a header without a value.
            const std::string line = value.empty() ? name + ";" : fmt::format("{}: {}", name, value);
            headers_ = curl_slist_append(headers_, line.c_str());
        }
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, kProtocols);
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        // Redirects are followed here, so that the headers go to the asked origin alone.
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Receive);
        // Ends a reply early when it declares too large a size; Receive catches those that declare
        // none.
        curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes_));
        if (url.starts_with("http://127.0.0.1:")) curl_easy_setopt(easy_, CURLOPT_NOPROXY, "*");
        if (options.Body) {
            // The size goes first, because COPYPOSTFIELDS copies that many bytes; without it a
            // body would end at its first zero byte.
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE, static_cast<long>(options.Body->size()));
            curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, options.Body->c_str());
        }
        origin_ = OriginOf(url);
        curl_multi_add_handle(multi_, easy_);
    }

    /// Ends the transfer, unless its reply sends it on: then it is to follow `Redirect`.
    void End(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        status_ = static_cast<int>(status);
        const char* location = nullptr;
        // CURLINFO_REDIRECT_URL is already absolute, even when the reply named a relative address.
        // A redirect status without any address falls through and ends with an empty text, being
        // below 400.
        if (result == CURLE_OK && !tooLarge_ && IsRedirect(status) &&
            curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
            redirect_ = location;
            return;
        }
        // Tested before the other errors, since a short count from Receive comes back as a plain
        // write error.
        if (tooLarge_ || result == CURLE_FILESIZE_EXCEEDED) {
            Outcome = fmt::format("the reply is larger than {} bytes", maxBytes_);
            Unsendable = true;
        } else if (result != CURLE_OK) {
            Outcome = curl_easy_strerror(result);
            Unsendable = CannotBeSent(result);
        } else {
            Outcome = status >= kFirstErrorStatus ? fmt::format("HTTP status {}", status) : "";
        }
    }

    void Publish() {
        if (Request->done_) return;
        // The outcome comes before the deadline, so a reply that is complete by this frame counts
        // even if it is late.
        if (Outcome) {
            Request->status_ = status_;
            Request->body_ = std::move(Received);
            Request->Finish(*Outcome, Unsendable);
        } else if (Time().UnscaledNow >= deadline_) {
            Request->Finish("Request timeout");
        } else {
            curl_off_t total = 0;
            curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
            // The total is not positive when the reply states no length, and progress then stays
            // put; 250 of 1000 bytes give 0.25.
            if (total > 0) Request->progress_ = static_cast<float>(Received.size()) / static_cast<float>(total);
        }
    }

    bool IsRunning() const { return !Outcome && !Request->done_; }
    bool IsRedirected() const { return !redirect_.empty(); }

    /// Asks the address that the reply named. Headers go along only while it is the origin that was asked.
    void Redirect() {
        const std::string url = std::exchange(redirect_, {});
        if (++redirects_ > kMaxRedirects) {
            Outcome = curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS);
            Unsendable = true;
            return;
        }
        if (auto refusal = WhyRefused(url)) {
            Outcome = "a redirect leads off the web: " + *refusal;
            Unsendable = true;
            return;
        }
        // Curl starts a transfer when its handle is added, so it is taken out, changed and put
        // back.
        curl_multi_remove_handle(multi_, easy_);
        // Two unreadable origins would compare equal, hence the first test. Headers once dropped
        // stay off, even if a later redirect returns to the first origin.
        if (!origin_ || OriginOf(url) != origin_) curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, nullptr);
        if (!KeepsMethod(status_)) curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        Received.clear();
        curl_multi_add_handle(multi_, easy_);
    }

    const HttpRequestPtr Request = std::make_shared<HttpRequest>();
    std::string Received;
    /// Set at the end: the error, or an empty text.
    std::optional<std::string> Outcome;
    bool Unsendable = false;
    bool IsNew = true;

private:
    /// Past the limit nothing of the reply is kept, and the short count ends the transfer.
    static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* opaque) {
        auto& transfer = *static_cast<Transfer*>(opaque);
        // Received never exceeds the limit, so the subtraction cannot wrap: with a limit of 100
        // and 90 held, 10 bytes fit and 11 do not.
        if (count > transfer.maxBytes_ - transfer.Received.size()) {
            transfer.tooLarge_ = true;
            std::string().swap(transfer.Received);
            return 0;
        }
        transfer.Received.append(bytes, count);
        return count;
    }

    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    double deadline_ = 0.0;
    std::optional<std::string> origin_;
    std::string redirect_;
    long redirects_ = 0;
    std::size_t maxBytes_ = kDefaultMaxReplyBytes;
    bool tooLarge_ = false;
    int status_ = 0;
};

struct HttpClient::Pool {
    // Declared before Transfers, so it is destroyed after them; their destructors still need it.
    // Transfers is a list because curl keeps pointers to its elements.
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> Multi{curl_multi_init(), curl_multi_cleanup};
    std::list<Transfer> Transfers;
};

// 404 lasts, while 408, 429 and 503 may pass. cannotBeSent_ covers failures that have no status,
// such as a refused address.
bool HttpRequest::IsLastingFailure() const {
    if (cannotBeSent_) return true;
    return status_ >= kFirstErrorStatus && status_ < kFirstServerErrorStatus && status_ != kRequestTimeoutStatus &&
           status_ != kTooManyRequestsStatus;
}

void HttpRequest::Abort() {
    // The transfer stays in the pool until the next Publish, which removes it and so stops it.
    if (!done_) Finish("Request aborted");
}

void HttpRequest::Finish(std::string error, bool cannotBeSent) {
    error_ = std::move(error);
    cannotBeSent_ = cannotBeSent;
    done_ = true;
    if (Succeeded()) progress_ = 1.0f;
}

HttpClient::HttpClient() : pool_(std::make_unique<Pool>()) {
    Engine::Current().FrameBegan.Add([this] { Publish(); });
}

HttpClient::~HttpClient() = default;

HttpRequestPtr HttpClient::Send(HttpOptions options) {
    Transfer& transfer = pool_->Transfers.emplace_back(options.Url);
    const std::string url = Locate(options.Url);
    // Offline is tested first, because Locate also answers with an empty address then and the
    // message would be wrong.
    if (offline_) {
        transfer.Outcome = "the game plays offline";
        transfer.Request->offline_ = true;
    } else if (url.empty()) {
        // Not marked as unsendable, as a server may still be set before another try.
        transfer.Outcome = "Cannot connect to destination host";
    } else if (auto refusal = WhyRefused(url)) {
        transfer.Outcome = std::move(refusal);
        transfer.Unsendable = true;
    } else if (url.size() > kLongestUrl) {
        transfer.Outcome = fmt::format("The address is longer than {} bytes", kLongestUrl);
        transfer.Unsendable = true;
    } else if (HasControlCharacter(url)) {
        transfer.Outcome = "The address holds a line break or another control character";
        transfer.Unsendable = true;
    } else if (std::ranges::any_of(options.Headers, HasLineBreak)) {
        transfer.Outcome = "A header holds a line break";
        transfer.Unsendable = true;
    } else {
        transfer.Start(pool_->Multi.get(), url, options);
    }
    return transfer.Request;
}

HttpRequestPtr HttpClient::GetFile(const std::filesystem::path& file, std::uintmax_t limit) {
    // Never started, so it holds no curl handle and ends at the next Publish, though the file is
    // read right here.
    Transfer& transfer = pool_->Transfers.emplace_back(file.string());
    std::optional<std::string> bytes = ReadFile(file, limit);
    transfer.Outcome = bytes ? "" : "Cannot read " + file.string();
    transfer.Received = std::move(bytes).value_or("");
    return transfer.Request;
}

void HttpClient::SetServer(std::string baseUrl) {
    if (baseUrl.ends_with('/')) baseUrl.pop_back();
    server_ = std::move(baseUrl);
}

std::string HttpClient::Locate(const std::string& url) const {
    if (offline_) return "";
    if (!url.starts_with(kPlaceholderOrigin)) return url;
    const std::string rest = url.substr(kPlaceholderOrigin.size());
    // The placeholder must end where the host does; otherwise the address merely begins alike and
    // names another host.
    if (!rest.empty() && rest[0] != '/' && rest[0] != '?') return url;
    return server_.empty() ? "" : server_ + rest;
}

void HttpClient::AwaitNewTransfers(double realSeconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    const auto anyAwaited = [this] {
        return std::ranges::any_of(pool_->Transfers,
                                   [](const Transfer& each) { return each.IsNew && each.IsRunning(); });
    };
    // Pump rather than Publish: replies are gathered, but requests change only when the frame
    // begins.
    for (Pump(); anyAwaited() && std::chrono::steady_clock::now() < limit; Pump())
        curl_multi_poll(pool_->Multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
    // A transfer is awaited here once; one that missed the limit goes on without holding up later
    // calls.
    for (Transfer& transfer : pool_->Transfers) transfer.IsNew = false;
}

void HttpClient::AwaitEnd(const std::vector<HttpRequestPtr>& requests, double realSeconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    const auto anyOpen = [&requests] {
        return std::ranges::any_of(requests, [](const HttpRequestPtr& request) { return !request->IsDone(); });
    };
    // Publishes in the loop, so requests finish within this call. Each poll waits at most 10 ms,
    // so the limit is overrun by little.
    for (Publish(); anyOpen() && std::chrono::steady_clock::now() < limit; Publish())
        curl_multi_poll(pool_->Multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
}

void HttpClient::Pump() {
    if (pool_->Transfers.empty()) return;
    int count = 0;
    curl_multi_perform(pool_->Multi.get(), &count);
    // Redirects wait until the messages are read, because removing a handle may invalidate the
    // message that curl handed out.
    std::vector<Transfer*> redirected;
    while (const CURLMsg* message = curl_multi_info_read(pool_->Multi.get(), &count)) {
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        transfer->End(message->data.result);
        if (transfer->IsRedirected()) redirected.push_back(transfer);
    }
    for (Transfer* transfer : redirected) transfer->Redirect();
}

void HttpClient::Publish() {
    Pump();
    for (Transfer& transfer : pool_->Transfers) transfer.Publish();
    pool_->Transfers.remove_if([](const Transfer& transfer) { return transfer.Request->IsDone(); });
}

HttpClient& Http() {
    return Global<HttpClient>();
}

bool IsWebAddress(std::string_view url) {
    constexpr std::string_view kWebSchemes[] = {"http://", "https://"};
    // Eight characters are enough for the longer scheme, so a long address is not folded whole.
    const std::string folded = FoldCase(url.substr(0, std::min(url.size(), kWebSchemes[1].size())));
    return std::ranges::any_of(kWebSchemes, [&](std::string_view scheme) { return folded.starts_with(scheme); });
}

std::optional<std::string> WhyRefused(std::string_view url) {
    if (IsWebAddress(url)) return std::nullopt;
    return "the address is refused: only http and https addresses are fetched";
}

}  // namespace engine
