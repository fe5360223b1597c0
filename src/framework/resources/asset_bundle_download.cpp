#include "framework/resources/asset_bundle_download.h"

#include "engine/core/log.h"
#include "framework/resources/asset_bundle_utility.h"
#include "framework/utils/file_utils.h"
#include "framework/utils/text_utils.h"

namespace Tovrin::Framework {
namespace {

constexpr const char* kNetworkError = "NetworkError";
constexpr const char* kWriteError = "WriteError";

/// The replies from 400 on that say the file is not to be had, save those that ask the client to come back later.
constexpr int kFirstClientErrorStatus = 400;
constexpr int kFirstServerErrorStatus = 500;
constexpr int kRequestTimeoutStatus = 408;
constexpr int kTooManyRequestsStatus = 429;

/// The file name that a download is stored under.
std::string StoredName(const std::string& abName) {
    const std::string_view suffix = AssetBundleConfig::AssetBundleSuffix;
    return ReplaceAll(abName, suffix, "").append(suffix);
}

/// Saves a finished transfer, and returns the error text: empty when all went well.
std::string Save(const std::string& abName, const HttpRequest& request) {
    if (!request.Succeeded()) return kNetworkError;
    const auto file = AssetBundleUtility::GetPersistentDataPath(StoredName(abName));
    return FileUtils::SafeWriteAllBytes(file, request.Body()) ? "" : kWriteError;
}

/// A time-out, a lost connection or a server in trouble may pass; a file that cannot be saved or that the server
/// does not have stays so for the run.
bool IsPermanent(const HttpRequest& request, std::string_view error) {
    if (error == kWriteError || !IsWebAddress(request.Url())) return true;
    const int status = request.Status();
    return status >= kFirstClientErrorStatus && status < kFirstServerErrorStatus && status != kRequestTimeoutStatus &&
           status != kTooManyRequestsStatus;
}

}  // namespace

void AssetBundleDownload::RequestAssetBundleAsync(std::string assetBundleName, const std::string& url,
                                                  DownloadCallbacks callbacks) {
    if (!IsAssetDownloading(url)) queued_.push_back(url);
    DownloadInfo& download = downloadRequesting_[url];
    download.abName = std::move(assetBundleName);
    download.callbacks = std::move(callbacks);
    const bool shipped = AssetBundleUtility::IsShippedBundle(StoredName(download.abName));
    download.refusal = shipped ? fmt::format("the name {} is one of the game's own bundles", download.abName) : "";
}

void AssetBundleDownload::Update() {
    // Writing a file is enough work for one frame.
    for (const std::string& url : std::vector(running_.rbegin(), running_.rend())) {
        if (Poll(url)) return;
    }
    for (; running_.size() < MAX_ASSETBUNDLE_DOWNLOAD_NUM && !queued_.empty(); queued_.pop_front()) {
        const std::string& url = running_.emplace_back(queued_.front());
        if (!downloadRequesting_.at(url).refusal.empty()) continue;
        // The HTTP layer fetches nothing else, so such a transfer fails at once and for good.
        if (!IsWebAddress(url))
            Log::Warning("The address '{}' is refused: bundles are fetched over http or https only", url);
        downloadRequesting_.at(url).requester = Http().Send({.Url = url, .TimeoutSeconds = kDownloadTimeoutSeconds});
    }
}

bool AssetBundleDownload::Poll(const std::string& url) {
    // A copy, because any callback may ask for this URL again.
    const DownloadInfo download = downloadRequesting_.at(url);
    const bool refused = !download.refusal.empty();
    if (!refused && !download.requester->IsDone()) {
        const auto& onProgress = download.callbacks.downloadingCallback;
        if (onProgress && download.IsHeard()) onProgress(download.requester->Progress());
        return false;
    }
    downloadRequesting_.erase(url);
    std::erase(running_, url);
    const std::string error = refused ? download.refusal : Save(download.abName, *download.requester);
    Announce(url, download, error);
    return error.empty();
}

void AssetBundleDownload::Announce(const std::string& url, const DownloadInfo& download, const std::string& error) {
    const DownloadCallbacks& callbacks = download.callbacks;
    if (error.empty()) {
        if (callbacks.downloadEndCallback && download.IsHeard()) callbacks.downloadEndCallback();
        if (callbacks.completeCommand) SendCommand(*callbacks.completeCommand);
    } else if (callbacks.downloadErrorCallback && download.IsHeard()) {
        callbacks.downloadErrorCallback(error);
    }
    const bool permanent = !error.empty() && (!download.refusal.empty() || IsPermanent(*download.requester, error));
    SendEvent(AssetsBundleDownloadEndEvent{error.empty(), url, download.abName, permanent, error});
}

}  // namespace Tovrin::Framework
