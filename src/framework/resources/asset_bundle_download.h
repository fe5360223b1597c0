#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>

#include "engine/net/http.h"
#include "framework/architecture/roles.h"
#include "framework/architecture/singleton.h"

namespace Tovrin::Framework {

/// Sent at the end of every bundle download, when its URL is already free for a new request.
struct AssetsBundleDownloadEndEvent {
    bool succeed = false;
    std::string url;
    std::string name;
    /// A failure that asking again in this run cannot mend: the file came but cannot be saved, or the server says that
    /// it has no such file.
    bool permanent = false;
    /// Why it failed; empty when it succeeded.
    std::string error;
};

struct AssetsBundleLoadEndEvent {
    std::string name;
};

/// Who hears of a download. Every member may be left out.
struct DownloadCallbacks {
    /// When given, the three actions run only while it exists.
    std::optional<Handle<Object>> callbackObject;
    std::function<void()> downloadEndCallback;
    std::function<void(const std::string& error)> downloadErrorCallback;
    std::function<void(float progress)> downloadingCallback;
    std::shared_ptr<AbstractCommand> completeCommand;
};

/// Fetches bundle files into the persistent bundle folder, ten at a time.
class AssetBundleDownload final : public MonoSingleton<AssetBundleDownload>,
                                  public ICanSendCommand,
                                  public ICanSendEvent {
public:
    static constexpr size_t MAX_ASSETBUNDLE_DOWNLOAD_NUM = kMostDownloadsAtOnce;
    /// A download that has not ended by then fails, as one that may pass, so that a server that goes quiet holds no
    /// place for the rest of the run. Generous, since a photo bundle is large.
    static constexpr float kDownloadTimeoutSeconds = 60;
    /// A few times the largest bundle that the server holds, a picture activity's of 0.24 MB.
    static constexpr std::size_t kMostDownloadBytes = 2 << 20;

    /// A failed download is asked for again after this many seconds, and after twice as long at each failure in a
    /// row, up to the longest wait.
    static constexpr float kFirstRetryDelay = 5;
    static constexpr float kLongestRetryDelay = 300;

    /// Asking again for a URL that is queued or running replaces its name and callbacks without restarting it. A URL
    /// that failed for good in this run, an address that is not of the web, and a name that is one of the game's own
    /// bundles (the download would take that bundle's place) are refused: the download fails for good without a
    /// request. Each failed request is logged once, with its address and why.
    void RequestAssetBundleAsync(std::string assetBundleName, const std::string& url, DownloadCallbacks callbacks = {});
    /// Whether the URL is queued or running.
    bool IsAssetDownloading(const std::string& url) const { return downloadRequesting_.contains(url); }
    /// Whether a download from the URL failed in this run in a way that asking again cannot mend.
    bool HasFailedForGood(const std::string& url) const;
    /// How long to wait before asking again for a URL after its last failure, by the failures in a row.
    float RetryDelay(const std::string& url) const;

private:
    struct DownloadInfo {
        std::string abName;
        DownloadCallbacks callbacks;
        HttpRequestPtr requester;
        /// Why the download is not even asked for, when it is not.
        std::string refusal;

        bool IsHeard() const { return !callbacks.callbackObject || *callbacks.callbackObject; }
    };

    /// How a download ended: well when the error is empty.
    struct Outcome {
        std::string error;
        bool permanent = false;
    };

    void Update() override;
    /// Why a download is not even asked for; empty when it may be.
    std::string Refusal(const std::string& url, const std::string& abName) const;
    /// True when the download ended well.
    bool Poll(const std::string& url);
    static Outcome Save(const std::string& abName, const HttpRequest& request);
    void Record(const std::string& url, const DownloadInfo& download, const Outcome& outcome);
    void Announce(const std::string& url, const DownloadInfo& download, const Outcome& outcome);

    std::map<std::string, DownloadInfo> downloadRequesting_;
    std::map<std::string, int> failuresInARow_;
    std::set<std::string> failedForGood_;
    std::deque<std::string> queued_;
    std::vector<std::string> running_;
};

}  // namespace Tovrin::Framework
