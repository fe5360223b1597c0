#include "journey/push_map_image_load_manager.h"

#include "app/app_queries.h"
#include "app/config_utility.h"
#include "app/events.h"
#include "engine/core/log.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/ui/image.h"
#include "framework/resources/res_load.h"

namespace Tovrin::Common {
namespace {

constexpr const char* kPhotoConfig = "common/photo";
constexpr const char* kBundleSuffix = ".ab";

const char* PrefixOf(PushMapImageType type) {
    switch (type) {
        case PushMapImageType::Bg:
            return "photo_bg_";
        case PushMapImageType::Photo:
            return "photo_";
        case PushMapImageType::Shadow:
            return "photo_shadow_";
        case PushMapImageType::CardBack:
            return "photo_card_back_";
    }
    return "";
}

SpritePtr BuiltInSprite(const char* path) {
    return ResLoad::Instance().GetAssetCache<Sprite>(path);
}

}  // namespace

void PushMapImageLoadManager::OnSingletonInit() {
    RefreshPhotoCfg();
    RegisterEvent(this, &PushMapImageLoadManager::OnDownloadEnd);
    RegisterEvent<PhotoConfigUpdatedEvent>(this, &PushMapImageLoadManager::RefreshPhotoCfg);
}

void PushMapImageLoadManager::OnDestroy() {
    UnRegisterEvent(this, &PushMapImageLoadManager::OnDownloadEnd);
    UnRegisterEvent<PhotoConfigUpdatedEvent>(this, &PushMapImageLoadManager::RefreshPhotoCfg);
}

void PushMapImageLoadManager::RefreshPhotoCfg() {
    photoConfig = GetUtility<ConfigUtility>().LoadConfig<PhotoConfig>(kPhotoConfig);
}

void PushMapImageLoadManager::LoadSprite(const std::string& id, PushMapImageType pushMapImageType,
                                         PushMapLoadImgCallbackInfo request, std::function<void()> loadEndCall) {
    if (!request.obj) return;
    ShowLoading(*request.obj, pushMapImageType);
    const auto entry = photoConfig.data.find(id);
    if (entry == photoConfig.data.end()) {
        // A photo that this configuration does not know keeps its loading picture.
        Log::Warning("PushMapImageLoadManager knows no photo {}", id);
        return;
    }
    const PhotoConfigData& photo = entry->second;
    const bool isBg = pushMapImageType == PushMapImageType::Bg;
    const std::string name = isBg ? photo.bgAbName : photo.photoAbName;
    const std::string bundle = name + kBundleSuffix;
    const std::string& url = isBg ? photo.bgAbUrl : photo.photoAbUrl;
    request.AssetPath = isBg ? photo.bgAssetPath : name + "/" + PrefixOf(pushMapImageType) + id + ".png";
    Request waiting{std::move(request), std::move(loadEndCall)};

    auto& bundles = AssetBundleManager::Instance();
    if (!SendQuery<CheckExistAssetsBundleQuery>(name) && !url.empty()) {
        RecordRequest(bundle, std::move(waiting));
        // Also when the download was started ahead of time by someone else: its end must serve this request.
        if (std::ranges::find(waitDownloadEndAb, bundle) == waitDownloadEndAb.end())
            waitDownloadEndAb.push_back(bundle);
        if (!AssetBundleDownload::Instance().IsAssetDownloading(url)) Download(bundle, url);
    } else if (bundles.IsAssetBundleLoaded(bundle)) {
        RecordRequest(bundle, std::move(waiting));
        ServeRequests(bundle);
    } else {
        RecordRequest(bundle, std::move(waiting));
        if (!bundles.IsAssetBundleLoading(bundle)) LoadBundle(bundle);
    }
}

void PushMapImageLoadManager::RecordRequest(const std::string& bundle, Request request) {
    Node* target = request.info.obj.Get();
    for (auto& [name, waiting] : assetBundleToCallbackMap) waiting.erase(target);
    assetBundleToCallbackMap[bundle][target] = std::move(request);
}

void PushMapImageLoadManager::ForgetTarget(const Node& target) {
    for (auto& [name, waiting] : assetBundleToCallbackMap) waiting.erase(const_cast<Node*>(&target));
}

void PushMapImageLoadManager::LoadBundle(const std::string& bundle) {
    Log::Info("PushMapImageLoadManager is loading {}", bundle);
    AssetBundleManager::Instance().SetAssetBundleResident(bundle, true);
    ResLoad::Instance().LoadAssetBundleAsync(bundle, WhileAlive(this, [this, bundle] { ServeRequests(bundle); }));
}

void PushMapImageLoadManager::ServeRequests(const std::string& bundle) {
    const auto found = assetBundleToCallbackMap.find(bundle);
    if (found == assetBundleToCallbackMap.end()) return;
    const Waiting served = std::exchange(found->second, {});
    for (const auto& [target, request] : served) {
        if (!request.info.obj) continue;
        const SpritePtr sprite = ResLoad::Instance().GetAssetCache<Sprite>(request.info.AssetPath);
        if (!sprite) {
            Log::Error("The photo bundle {} has no picture {}", bundle, request.info.AssetPath);
            continue;
        }
        PutSprite(*request.info.obj, sprite);
        if (request.loadEndCall) request.loadEndCall();
    }
}

void PushMapImageLoadManager::Download(const std::string& bundle, const std::string& url) {
    AssetBundleDownload::Instance().RequestAssetBundleAsync(bundle, url);
}

void PushMapImageLoadManager::OnDownloadEnd(const AssetsBundleDownloadEndEvent& e) {
    const auto waiting = std::ranges::find(waitDownloadEndAb, e.name);
    if (waiting == waitDownloadEndAb.end()) return;
    if (e.succeed) {
        waitDownloadEndAb.erase(waiting);
        LoadBundle(e.name);
        return;
    }
    Log::Warning("The photo bundle {} failed to download; asking again in {} s", e.name, kDownloadRetryDelay);
    tween::After(*this, kDownloadRetryDelay, [this, name = e.name, url = e.url] {
        if (!AssetBundleDownload::Instance().IsAssetDownloading(url)) Download(name, url);
    });
}

void PushMapImageLoadManager::TryDownLoadBgImgAssetBundle(const std::string& id) {
    const auto entry = photoConfig.data.find(id);
    if (entry == photoConfig.data.end()) return;
    const PhotoConfigData& photo = entry->second;
    if (photo.bgAbUrl.empty() || SendQuery<CheckExistAssetsBundleQuery>(photo.bgAbName)) return;
    if (!AssetBundleDownload::Instance().IsAssetDownloading(photo.bgAbUrl)) {
        Download(photo.bgAbName + kBundleSuffix, photo.bgAbUrl);
    }
}

Routine PushMapImageLoadManager::TryPreLoadPhotoRelatedAb(std::string id) {
    const auto entry = photoConfig.data.find(id);
    if (entry == photoConfig.data.end()) co_return;
    const PhotoConfigData photo = entry->second;
    for (const std::string& name : {photo.bgAbName, photo.photoAbName}) {
        if (!SendQuery<CheckExistAssetsBundleQuery>(name)) continue;
        const std::string bundle = name + kBundleSuffix;
        AssetBundleManager::Instance().SetAssetBundleResident(bundle, true);
        const AssetBundleLoaderPtr loader = ResLoad::Instance().LoaderAssetBundleAsync(bundle);
        co_await loader->WaitDone();
    }
}

void PushMapImageLoadManager::PutSprite(Node& target, const SpritePtr& sprite) {
    if (auto* renderer = target.Get<SpriteRenderer>()) {
        renderer->Sprite = sprite;
    } else if (auto* image = target.Get<Image>()) {
        image->Sprite = sprite;
    } else if (auto* raw = target.Get<RawImage>()) {
        raw->Texture = sprite->GetTexture();
    }
}

void PushMapImageLoadManager::ShowLoading(Node& target, PushMapImageType type) {
    switch (type) {
        case PushMapImageType::Bg: {
            const SpritePtr loading = BuiltInSprite(kBgLoading);
            if (auto* renderer = target.Get<SpriteRenderer>()) renderer->Sprite = loading;
            if (auto* image = target.Get<Image>()) image->Sprite = loading;
            if (auto* raw = target.Get<RawImage>(); raw && loading) raw->Texture = loading->GetTexture();
            break;
        }
        case PushMapImageType::CardBack:
            if (auto* renderer = target.Get<SpriteRenderer>()) renderer->Sprite = BuiltInSprite(kCardBackLoading);
            break;
        case PushMapImageType::Photo:
        case PushMapImageType::Shadow:
            if (auto* image = target.Get<Image>()) image->Sprite = BuiltInSprite(kPhotoLoading);
            break;
    }
}

}  // namespace Tovrin::Common
