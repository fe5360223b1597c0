#include "themes/load_image_mgr.h"

#include <algorithm>
#include <optional>

#include "app/events.h"
#include "engine/assets/asset_files.h"
#include "engine/core/engine.h"
#include "engine/core/file.h"
#include "engine/core/md5.h"
#include "engine/graphics/texture.h"
#include "engine/net/http.h"
#include "klondike/card_utillity.h"

namespace Tovrin::Common {
namespace {

constexpr float kImageTimeoutSeconds = 10;
constexpr float kBundleTimeoutSeconds = 15;
/// A few times the largest that the server holds: a background of 1.2 MB and a card face bundle of 0.6 MB.
constexpr std::size_t kMostImageBytes = 8 << 20;
constexpr std::size_t kMostBundleBytes = 4 << 20;
constexpr std::string_view kFileScheme = "file://";
constexpr const char* kCacheFolder = "Local/Images";
/// A picture is kept under the extension of its kind; older builds kept a JPEG under the PNG's, where it is still read.
constexpr std::string_view kPictureExtension = ".png";
constexpr std::string_view kJpegExtension = ".jpg";
constexpr std::string_view kJpegStart = "\xFF\xD8";

bool IsFileUrl(std::string_view url) {
    return url.starts_with(kFileScheme);
}

/// Addresses come from content and server replies, so only the web is fetched by them; the cache alone reads files.
/// False, with a warning, for any other address.
bool IsTakenAddress(std::string_view url) {
    const auto refusal = WhyRefused(url);
    if (refusal) Log::Warning("The download of {} failed: {}", url, *refusal);
    return !refusal;
}

HttpRequestPtr Fetch(const std::string& url, float timeout, std::uintmax_t cachedLimit, std::size_t maxBytes) {
    if (IsFileUrl(url)) return Http().GetFile(url.substr(kFileScheme.size()), cachedLimit);
    return Http().Send({.Url = url, .TimeoutSeconds = timeout, .MaxBytes = maxBytes});
}

}  // namespace

/// One transfer, shared by every routine that asked for the same key. Whoever finds it finished first turns the bytes
/// into the asset, once, for all of them.
struct LoadImageMgr::Transfer {
    std::string Key;
    HttpRequestPtr Request;
    int Waiters = 0;
    bool Handled = false;
    /// The bytes that came, as a picture that is being decoded.
    TexturePtr Arrived;
    TexturePtr Texture;
    /// The bytes that came, stored, as a bundle that a worker is unpacking.
    bool Unpacking = false;
    BundlePtr Bundle;
};

/// Held by a routine for as long as it waits on a transfer. The last one to leave, also by being destroyed with its
/// component, takes the key out of `downloadingRequest` and drops a transfer that nobody wants any more.
class LoadImageMgr::Waiting {
public:
    Waiting(LoadImageMgr& owner, std::shared_ptr<Transfer> transfer) : owner_(owner), transfer_(std::move(transfer)) {
        ++transfer_->Waiters;
    }
    Waiting(const Waiting&) = delete;
    ~Waiting() {
        if (--transfer_->Waiters > 0) return;
        const auto entry = owner_.downloadingRequest.find(transfer_->Key);
        if (entry != owner_.downloadingRequest.end() && entry->second == transfer_)
            owner_.downloadingRequest.erase(entry);
        transfer_->Request->Abort();
    }

private:
    LoadImageMgr& owner_;
    std::shared_ptr<Transfer> transfer_;
};

void LoadImageMgr::RemoveDamaged(const std::filesystem::path& file) {
    if (unremovable_.contains(file)) return;
    std::error_code error;
    std::filesystem::remove(file, error);
    if (!error) return Log::Warning("The cached file {} could not be loaded; it is fetched again", file.string());
    unremovable_.insert(file);
    Log::Warning("The cached file {} could not be loaded nor removed ({}); it is fetched again", file.string(),
                 error.message());
}

std::filesystem::path LoadImageMgr::GetLocalPath() {
    std::filesystem::path folder = Device().DataFolder / kCacheFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) Log::Error("Cannot make the download folder {}: {}", folder.string(), error.message());
    return folder;
}

std::filesystem::path LoadImageMgr::CachedFile(const std::string& url, std::string_view extension) {
    const std::filesystem::path folder = GetLocalPath();
    if (extension == kPictureExtension) {
        std::error_code error;
        if (std::filesystem::path jpeg = folder / (Md5Hex(url) + std::string(kJpegExtension));
            std::filesystem::exists(jpeg, error))
            return jpeg;
    }
    return folder / (Md5Hex(url) + std::string(extension));
}

std::shared_ptr<LoadImageMgr::Transfer> LoadImageMgr::Join(const std::string& key,
                                                           const std::function<std::shared_ptr<HttpRequest>()>& start) {
    if (const auto running = downloadingRequest.find(key); running != downloadingRequest.end()) return running->second;
    auto transfer = std::make_shared<Transfer>();
    transfer->Key = key;
    transfer->Request = start();
    downloadingRequest[key] = transfer;
    return transfer;
}

Routine LoadImageMgr::Follow(std::shared_ptr<Transfer> transfer, ProgressAction downloadAction, int index) {
    while (!transfer->Request->IsDone()) {
        if (downloadAction) downloadAction(transfer->Request->Progress(), index);
        co_await NextFrame();
    }
    if (downloadAction) downloadAction(1, index);
}

Routine LoadImageMgr::LoadImage(std::string url, TextureAction loadEnd, ProgressAction downloadAction, int index,
                                std::string /*uid*/, std::string exParam, TextureExAction exCall) {
    if (!IsTakenAddress(url)) co_return;
    // True for the first of those who shared a transfer, who alone stores the picture.
    const auto deliver = [&](const TexturePtr& texture) {
        if (loadEnd) loadEnd(texture);
        if (exCall) exCall(texture, exParam);
        return imageDic.emplace(url, texture).second;
    };
    if (const auto known = imageDic.find(url); known != imageDic.end()) {
        deliver(TexturePtr(known->second));
        co_return;
    }

    // The texture is delivered, kept and stored before the transfer announces its end, so that whoever hears
    // `ResDownloadEndEvent` finds it in memory and on the disk.
    bool delivered = false;
    const std::filesystem::path file = CachedFile(url, kPictureExtension);
    if (std::filesystem::exists(file)) {
        co_await DownloadImage(
            FileUrl(file),
            [&](bool ok, const TexturePtr& got) {
                if (ok) deliver(got);
                delivered = ok;
            },
            {}, -1);
        if (delivered) co_return;
        // Everyone who shared the read finds it failed; the first one removes the file.
        if (std::filesystem::exists(file)) RemoveDamaged(file);
    }
    co_await DownloadImage(
        url,
        [&](bool ok, const TexturePtr& got) {
            if (ok && deliver(got)) Save2LocalPath(Md5Hex(url), got);
        },
        downloadAction, index);
}

Routine LoadImageMgr::DownloadImage(std::string url, TextureEnd downloadEnd, ProgressAction downloadAction, int index) {
    const auto transfer =
        Join(url, [&url] { return Fetch(url, kImageTimeoutSeconds, kLargestAssetFile, kMostImageBytes); });
    const Waiting waiting(*this, transfer);
    Log::Info("当前的 request  {}", url);
    co_await Follow(transfer, downloadAction, index);

    const HttpRequest& request = *transfer->Request;
    // Decoded on a worker, between frames: the frame that shows the picture only sends its texels to the GPU.
    if (!transfer->Handled && !transfer->Arrived && request.Succeeded()) {
        transfer->Arrived = std::make_shared<Texture>(request.Body());
        transfer->Arrived->Name = url;
        transfer->Arrived->Prepare();
    }
    // Declared apart and borrowed by the condition: GCC 12 mishandles a variable declared in an if, or a lambda that
    // owns a copy of it, around a co_await, and frees memory twice.
    const TexturePtr arrived = transfer->Arrived;
    if (arrived) co_await WaitUntil([&arrived] { return arrived->IsPrepared(); });
    const bool first = !std::exchange(transfer->Handled, true);
    if (first && transfer->Arrived && transfer->Arrived->IsValid()) transfer->Texture = transfer->Arrived;
    if (transfer->Texture) {
        downloadEnd(true, transfer->Texture);
        // Reading the cache is no download, and those who wait for one, such as the bee, are not to hear of it.
        if (first && !IsFileUrl(url)) {
            Log::Info("当前的 request  {} 销毁", url);
            SendEvent(ResDownloadEndEvent{url});
        }
    } else {
        // A cached file that fails is told of by whoever asked for it.
        if (first && !IsFileUrl(url) && !request.IsOffline())
            Log::Warning("The download of {} failed: {}", url,
                         request.Succeeded() ? "it is not a picture" : request.Error());
        downloadEnd(false, nullptr);
    }
}

bool LoadImageMgr::Save2LocalPath(const std::string& name, const TexturePtr& texture) const {
    try {
        // Kept as it came, as bundles are, so that storing it decodes nothing; the reader tells a JPEG by its bytes.
        const auto encoded = texture->Encoded();
        const bool jpeg = encoded && encoded->starts_with(kJpegStart);
        return WriteFileAtomically(GetLocalPath() / (name + std::string(jpeg ? kJpegExtension : kPictureExtension)),
                                   encoded ? *encoded : texture->EncodePng());
    } catch (const std::exception& error) {
        Log::Error("Cannot store the picture {}: {}", name, error.what());
        return false;
    }
}

Routine LoadImageMgr::LoadBundle(std::string url, BundleAction loadEnd, ProgressAction downloadAction, int index) {
    if (!IsTakenAddress(url)) co_return;
    if (const auto known = bundleDic.find(url); known != bundleDic.end()) {
        if (loadEnd) loadEnd(known->second);
        co_return;
    }
    // Delivered and kept before a download announces its end, as for textures.
    bool delivered = false;
    const auto deliver = [&](bool ok, const BundlePtr& got) {
        if (!ok) return;
        delivered = true;
        const BundlePtr& kept = bundleDic.emplace(url, got).first->second;
        if (loadEnd) loadEnd(kept);
    };
    const std::filesystem::path file = CachedFile(url, ".ab");
    if (std::filesystem::exists(file)) {
        co_await LoadAbFromLocal(FileUrl(file), deliver);
        if (delivered) co_return;
        RemoveDamaged(file);
    }
    co_await DownloadAssetBundle(url, file, deliver, downloadAction, index);
}

Routine LoadImageMgr::DownloadAssetBundle(std::string url, std::filesystem::path assetName, BundleEnd downloadEnd,
                                          ProgressAction downloadAction, int index) {
    const auto transfer =
        Join(url, [&url] { return Fetch(url, kBundleTimeoutSeconds, kLargestBundleFile, kMostBundleBytes); });
    const Waiting waiting(*this, transfer);
    co_await Follow(transfer, downloadAction, index);

    // The bytes are written first, so that what is in memory is what the next run finds on the disk, and a worker
    // unpacks and checks them from there between frames.
    const HttpRequest& request = *transfer->Request;
    if (!transfer->Handled && !transfer->Unpacking && request.Succeeded() &&
        WriteFileAtomically(assetName, request.Body())) {
        transfer->Unpacking = true;
        Bundle::ReadAhead(assetName);
    }
    if (transfer->Unpacking) co_await WaitUntil([&assetName] { return Bundle::IsReadAhead(assetName); });
    bool announce = false;
    const bool first = !std::exchange(transfer->Handled, true);
    if (first && transfer->Unpacking) {
        transfer->Bundle = Bundle::Open(assetName);
        announce = transfer->Bundle != nullptr;
        if (!announce) {
            std::error_code error;
            std::filesystem::remove(assetName, error);
        }
    }
    if (transfer->Bundle) {
        downloadEnd(true, transfer->Bundle);
        if (announce) SendEvent(ResDownloadEndEvent{url});
    } else {
        if (first && !request.IsOffline())
            Log::Warning("The download of {} failed: {}", url,
                         request.Succeeded() ? "it is not a usable bundle" : request.Error());
        downloadEnd(false, nullptr);
    }
}

/// Read, unpacked and checked on a worker, between frames.
Routine LoadImageMgr::LoadAbFromLocal(std::string path, BundleEnd downloadEnd) {
    const std::filesystem::path file = IsFileUrl(path) ? path.substr(kFileScheme.size()) : path;
    Bundle::ReadAhead(file);
    co_await WaitUntil([&file] { return Bundle::IsReadAhead(file); });
    BundlePtr bundle = Bundle::Open(file);
    const bool loaded = bundle != nullptr;
    downloadEnd(loaded, std::move(bundle));
}

Routine LoadImageMgr::LoadBundleLocal(std::string url, BundleAction loadEnd) {
    if (const auto known = bundleDic.find(url); known != bundleDic.end()) {
        if (loadEnd) loadEnd(known->second);
        co_return;
    }
    BundlePtr bundle;
    const auto take = [&bundle](bool ok, BundlePtr got) {
        if (ok) bundle = std::move(got);
    };
    co_await LoadAbFromLocal(url, take);
    if (bundle) bundle = bundleDic.emplace(url, bundle).first->second;
    if (loadEnd) loadEnd(bundle);
}

Routine LoadImageMgr::LoadFile(std::string url) {
    if (url.empty()) co_return;
    const HttpRequestPtr request =
        Http().Send({.Url = url, .TimeoutSeconds = kImageTimeoutSeconds, .MaxBytes = kMostImageBytes});
    co_await WaitUntil([&request] { return request->IsDone(); });
    if (!request->Succeeded()) {
        if (!request->IsOffline()) Log::Warning("The download of {} failed: {}", url, request->Error());
        co_return;
    }
    const std::filesystem::path file = GetLocalPath() / (Md5Hex(url) + ".jpeg");
    if (WriteFileAtomically(file, request->Body()))
        Log::Info("File successfully downloaded and saved to {}", file.string());
}

void LoadImageMgr::Forget(const BundlePtr& bundle) {
    const auto held = std::ranges::find_if(bundleDic, [&](const auto& entry) { return entry.second == bundle; });
    if (held != bundleDic.end()) bundleDic.erase(held);
}

void LoadImageMgr::UpdateBgRes(BundlePtr ab) {
    if (bgAB_ && bgAB_ != ab) Forget(bgAB_);
    bgAB_ = std::move(ab);
}

bool LoadImageMgr::UpdateCardFaceRes(BundlePtr ab, const std::string& /*url*/) {
    if (!GetUtility<CardUtillity>().UseCardFace(ab)) return false;
    if (cardFaceAB_ && cardFaceAB_ != ab) Forget(cardFaceAB_);
    cardFaceAB_ = std::move(ab);
    return true;
}

}  // namespace Tovrin::Common
