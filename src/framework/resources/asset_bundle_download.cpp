/*
 * Runs bundle downloads from request to announcement. A request enters its URL in the map and the
 * queue; Update moves queued URLs into the running list and polls those already there. A finished
 * download leaves both map and list, is saved, has its result recorded for later retries, and is
 * then announced to its callbacks and on the event bus. A refused request takes the same path
 * without a transfer, so its failure also arrives from Update and not inside the call that asked.
 */
#include "framework/resources/asset_bundle_download.h"

#include <cmath>

#include "engine/core/file.h"
#include "engine/core/log.h"
#include "framework/resources/asset_bundle_utility.h"
#include "framework/utils/text_utils.h"

namespace Tovrin::Framework {
namespace {

/// The file name that a download is stored under.
std::string StoredName(const std::string& abName) {
    const std::string_view suffix = AssetBundleConfig::AssetBundleSuffix;
    // Removing the suffix first gives the same file name whether or not the caller included it.
    return ReplaceAll(abName, suffix, "").append(suffix);
}

}  // namespace

/// Saves a finished transfer. A file that came but cannot be saved stays so for the run, unless the disk is full.
AssetBundleDownload::Outcome AssetBundleDownload::Save(const std::string& abName, const HttpRequest& request) {
    if (!request.Succeeded()) return {request.Error(), request.IsLastingFailure()};
    const auto file = AssetBundleUtility::GetPersistentDataPath(StoredName(abName));
    if (file.empty()) return {"its name leaves the bundle folder", true};
    const std::error_code error = TryWriteFileAtomically(file, request.Body());
    if (error) return {"it cannot be saved: " + error.message(), !IsDiskFull(error)};
    return {};
}

void AssetBundleDownload::RequestAssetBundleAsync(std::string assetBundleName, const std::string& url,
                                                  DownloadCallbacks callbacks) {
    // This test must precede the map access below, which creates the entry and would make every
    // URL look queued. A running entry keeps its requester, so the transfer goes on and is saved
    // under the new name.
    if (!IsAssetDownloading(url)) queued_.push_back(url);
    DownloadInfo& download = downloadRequesting_[url];
    download.abName = std::move(assetBundleName);
    download.callbacks = std::move(callbacks);
    download.refusal = Refusal(url, download.abName);
}

std::string AssetBundleDownload::Refusal(const std::string& url, const std::string& abName) const {
    if (HasFailedForGood(url)) return "it failed for good earlier in this run";
    if (auto refusal = WhyRefused(url)) return *refusal;
    if (AssetBundleUtility::IsShippedBundle(StoredName(abName)))
        return fmt::format("the name {} is one of the game's own bundles", abName);
    return {};
}

bool AssetBundleDownload::HasFailedForGood(const std::string& url) const {
    return failedForGood_.contains(url);
}

float AssetBundleDownload::RetryDelay(const std::string& url) const {
    const auto failures = failuresInARow_.find(url);
    const int count = failures == failuresInARow_.end() ? 1 : failures->second;
    // Failures in a row give 5, 10, 20 seconds and so on; the seventh would give 320 and is held
    // at 300. A URL without a count waits as after one failure.
    return std::min(std::ldexp(kFirstRetryDelay, count - 1), kLongestRetryDelay);
}

void AssetBundleDownload::Update() {
    // Writing a file is enough work for one frame.
    for (const std::string& url : std::vector(running_.rbegin(), running_.rend())) {
        // The loop walks a copy because Poll removes ended URLs from the running list. After a
        // success, free places are filled in a later frame; failures do not end the loop.
        if (Poll(url)) return;
    }
    for (; running_.size() < MAX_ASSETBUNDLE_DOWNLOAD_NUM && !queued_.empty(); queued_.pop_front()) {
        const std::string& url = running_.emplace_back(queued_.front());
        DownloadInfo& download = downloadRequesting_.at(url);
        // A refused download still takes a place, without a requester, until the next poll ends
        // it.
        if (download.refusal.empty())
            download.requester =
                Http().Send({.Url = url, .TimeoutSeconds = kDownloadTimeoutSeconds, .MaxBytes = kMostDownloadBytes});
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
    // Both removals come before the announcement, so that a callback asking for this URL again
    // queues a new download instead of altering the ended one.
    downloadRequesting_.erase(url);
    std::erase(running_, url);
    const Outcome outcome = refused ? Outcome{download.refusal, true} : Save(download.abName, *download.requester);
    // Recorded first, so that a listener asking for the retry delay already gets this failure
    // counted.
    Record(url, download, outcome);
    Announce(url, download, outcome);
    return outcome.error.empty();
}

void AssetBundleDownload::Record(const std::string& url, const DownloadInfo& download, const Outcome& outcome) {
    if (outcome.error.empty()) {
        failuresInARow_.erase(url);
        return;
    }
    // Reached when a URL that had failed for good is asked for again; the failure sets stay as
    // they are.
    if (HasFailedForGood(url)) {
        Log::Info("The bundle {} is not fetched from '{}': {}", download.abName, Excerpt(url), outcome.error);
        return;
    }
    // Being offline only silences the warning; the failure still counts towards the retry delay.
    if (!Http().IsOffline())
        Log::Warning("The bundle {} could not be fetched from '{}': {}", download.abName, Excerpt(url), outcome.error);
    if (outcome.permanent) {
        failedForGood_.insert(url);
        failuresInARow_.erase(url);
    } else {
        ++failuresInARow_[url];
    }
}

void AssetBundleDownload::Announce(const std::string& url, const DownloadInfo& download, const Outcome& outcome) {
    const DownloadCallbacks& callbacks = download.callbacks;
    if (outcome.error.empty()) {
        if (callbacks.downloadEndCallback && download.IsHeard()) callbacks.downloadEndCallback();
        // The command runs even when the callback object is gone, and so does the event below,
        // which is sent for failures too.
        if (callbacks.completeCommand) SendCommand(*callbacks.completeCommand);
    } else if (callbacks.downloadErrorCallback && download.IsHeard()) {
        callbacks.downloadErrorCallback(outcome.error);
    }
    SendEvent(
        AssetsBundleDownloadEndEvent{outcome.error.empty(), url, download.abName, outcome.permanent, outcome.error});
}

}  // namespace Tovrin::Framework
