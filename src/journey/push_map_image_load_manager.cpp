/*
 * Turns a photo id and a picture type into a sprite on a node, by way of asset bundles that may
 * first have to be downloaded and opened. A request is recorded under its bundle and target; a
 * finished download leads to opening the bundle, and the opened bundle leads to serving the
 * requests recorded for it. The names in waitDownloadEndAb decide which download ends matter here,
 * while waitingForRetry_ holds back new downloads during a pause. For pictures shown small a
 * second path follows: a worker averages the picture down, a timer polls for the result, and the
 * copy replaces the full sprite if the node still shows it.
 */
#include "journey/push_map_image_load_manager.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "app/app_queries.h"
#include "app/config_utility.h"
#include "app/events.h"
#include "engine/core/log.h"
#include "engine/core/workers.h"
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

/// Texels that a reduced copy keeps for each design pixel it is shown at: enough for a screen scaled up by half.
constexpr float kReducedDetail = 1.5f;
/// How long the full picture stands in while its reduced copy is made; on the map, about the time that a group
/// prepared ahead of view takes to scroll in.
constexpr float kReducedDelay = 0.1f;
// When one more copy is added, the least recently used one is dropped and has to be made again if
// its picture is asked for later.
constexpr std::size_t kReducedKept = 24;

/// Each texel of the copy is the average of a square of `factor` texels, weighted by their opacity.
Bitmap Shrink(const Bitmap& from, int factor) {
    // Integer division drops the texels left over at the far edges: a source 101 texels wide with
    // factor 2 gives 50 columns. This also keeps the reads below inside the source.
    Bitmap to = Bitmap::Blank(from.Width / factor, from.Height / factor);
    const int square = factor * factor;
    for (int y = 0; y < to.Height; ++y) {
        for (int x = 0; x < to.Width; ++x) {
            std::array<int, Bitmap::kChannels> sum{};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const std::uint8_t* texel = from.At(x * factor + dx, y * factor + dy);
                    // The weight keeps the hidden colour of transparent texels out of the edges.
                    // With factor 2, one opaque texel of red 200 and three fully transparent ones
                    // sum to 51000 and 255, which gives red 200 again. The int sums hold up to a
                    // factor of 181.
                    for (int c = 0; c < 3; ++c) sum[c] += texel[c] * texel[3];
                    sum[3] += texel[3];
                }
            }
            std::uint8_t* out = to.At(x, y);
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(sum[3] > 0 ? sum[c] / sum[3] : 0);
            // Half a square is added to round to the nearest value: 255 / 4 is 63.75 and becomes
            // 64, where plain division would give 63.
            out[3] = static_cast<std::uint8_t>((sum[3] + square / 2) / square);
        }
    }
    return to;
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

// Replaces the whole table, at start and again on each PhotoConfigUpdatedEvent. Requests already
// recorded are not affected, since they carry their own bundle name and asset path.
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
    // The existence query takes the name without the suffix; the bundle manager, the download and
    // its end event use the name with it. Mixing the two would make the lookups by bundle name
    // miss.
    const std::string bundle = name + kBundleSuffix;
    const std::string& url = isBg ? photo.bgAbUrl : photo.photoAbUrl;
    // A background has its own bundle and a configured path. The other types share the photo
    // bundle and differ by prefix: with photoAbName "p7" and id "7", a shadow is
    // "p7/photo_shadow_7.png".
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
        // Here the picture is put and loadEndCall runs before LoadSprite returns, so a caller must
        // be ready for its callback at once.
        ServeRequests(bundle);
    } else {
        RecordRequest(bundle, std::move(waiting));
        if (!bundles.IsAssetBundleLoading(bundle)) LoadBundle(bundle);
    }
}

void PushMapImageLoadManager::LoadReducedSprite(const std::string& id, PushMapImageType pushMapImageType,
                                                Node& target) {
    // The handle is captured instead of the reference because the callback may run long after this
    // call, when the node may be gone.
    LoadSprite(id, pushMapImageType, {.id = id, .obj = &target}, [this, shown = Handle<Node>(&target)] {
        if (shown) Reduce(*shown);
    });
}

void PushMapImageLoadManager::Reduce(Node& target) {
    const auto* image = target.Get<Image>();
    if (!image || !image->Sprite) return;
    const SpritePtr full = image->Sprite;
    const TexturePtr& texture = full->GetTexture();
    const Vec2 shown = target.Size();
    if (shown.x <= 0 || shown.y <= 0) return;
    const Vec2 texels = texture->PixelSize() / shown;
    // The smaller ratio decides, so that neither axis falls below kReducedDetail. A picture 1024
    // texels wide shown 200 wide has 5.12 texels per design pixel; 5.12 / 1.5 truncates to 3, and
    // the copy keeps 341 texels, about 1.7 per design pixel. Below 2 a copy would save nothing.
    const int factor = static_cast<int>(std::min(texels.x, texels.y) / kReducedDetail);
    if (factor < 2) return;

    // Copies are keyed by texture, so targets that show the same picture share one copy. The weak
    // pointer lets the full texture go when nothing else holds it.
    const auto made =
        std::ranges::find_if(reduced_, [&](const Reduced& copy) { return copy.source.lock() == texture; });
    if (made == reduced_.end()) {
        // The worker gets shared ownership of the encoded bytes and does not touch the texture
        // itself. Without encoded bytes the full picture simply stays.
        const std::shared_ptr<const std::string> encoded = texture->Encoded();
        if (!encoded) return;
        // Decoded on a worker: a map photo takes longer to decode than a frame lasts.
        auto pixels = Workers::Shared().Submit<Bitmap>(
            [encoded, factor] { return Shrink(Bitmap::Decode(*encoded), factor); }, Workers::Urgency::Later);
        // The copy has `factor` times fewer texels each way, so its density falls by the same
        // factor.
        reduced_.push_front({texture, pixels.share(), texture->Density / static_cast<float>(factor), nullptr});
        if (reduced_.size() > kReducedKept) reduced_.pop_back();
    }
    PutReducedWhenMade(target, full);
}

void PushMapImageLoadManager::PutReducedWhenMade(Node& target, SpritePtr full) {
    // Calls itself again after each delay until the copy is ready, the node is gone or its sprite
    // has changed. Capturing `full` keeps the source texture alive meanwhile, which the lookups
    // through the weak pointer depend on.
    tween::After(target, kReducedDelay, WhileAlive(this, [this, shown = Handle<Node>(&target), full] {
                     auto* image = shown ? shown->Get<Image>() : nullptr;
                     // By now the object may show something else.
                     if (!image || image->Sprite != full) return;
                     // The frame never waits for the worker: the picture itself stays until its copy is made.
                     if (IsReducing(*full->GetTexture())) return PutReducedWhenMade(*shown, full);
                     if (SpritePtr copy = TakeReduced(*full->GetTexture())) image->Sprite = copy;
                 }));
}

bool PushMapImageLoadManager::IsReducing(const Texture& source) const {
    const auto copy =
        std::ranges::find_if(reduced_, [&](const Reduced& c) { return c.source.lock().get() == &source; });
    // A zero wait only asks for the state and does not block. A copy that has been dropped from
    // the list counts as not being made, which ends the polling; TakeReduced then returns null and
    // the full picture stays.
    return copy != reduced_.end() && !copy->sprite && copy->pixels.valid() &&
           copy->pixels.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

SpritePtr PushMapImageLoadManager::TakeReduced(const Texture& source) {
    const auto copy =
        std::ranges::find_if(reduced_, [&](const Reduced& c) { return c.source.lock().get() == &source; });
    if (copy == reduced_.end()) return nullptr;
    // Splicing moves the entry to the front without copying it, which keeps the list in order of
    // last use for the eviction in Reduce.
    reduced_.splice(reduced_.begin(), reduced_, copy);
    Reduced& entry = reduced_.front();
    if (entry.sprite) return entry.sprite;
    try {
        // get() would block on unfinished work, so IsReducing must have returned false first. It
        // also rethrows what the worker threw; the entry is then removed, so that a later Reduce
        // can try again.
        auto texture = std::make_shared<Texture>(entry.pixels.get());
        texture->Density = entry.density;
        entry.sprite = std::make_shared<Sprite>(std::move(texture));
        entry.pixels = {};
    } catch (const std::exception& e) {
        Log::Error("A reduced photo could not be made: {}", e.what());
        reduced_.pop_front();
        return nullptr;
    }
    return entry.sprite;
}

void PushMapImageLoadManager::RecordRequest(const std::string& bundle, Request request) {
    Node* target = request.info.obj.Get();
    // A target waits in one bundle at most. Without this, an older request whose bundle arrives
    // late would overwrite the newer picture.
    for (auto& [name, waiting] : assetBundleToCallbackMap) waiting.erase(target);
    assetBundleToCallbackMap[bundle][target] = std::move(request);
}

void PushMapImageLoadManager::ForgetTarget(const Node& target) {
    // The pointer serves only as a key here, so the cast does not lead to a change of the node.
    for (auto& [name, waiting] : assetBundleToCallbackMap) waiting.erase(const_cast<Node*>(&target));
}

void PushMapImageLoadManager::LoadBundle(const std::string& bundle) {
    Log::Info("PushMapImageLoadManager is loading {}", bundle);
    // Marked resident before the load starts, as the sprites handed out stay in use after the
    // requests are served.
    AssetBundleManager::Instance().SetAssetBundleResident(bundle, true);
    ResLoad::Instance().LoadAssetBundleAsync(bundle, WhileAlive(this, [this, bundle] { ServeRequests(bundle); }));
}

void PushMapImageLoadManager::ServeRequests(const std::string& bundle) {
    const auto found = assetBundleToCallbackMap.find(bundle);
    if (found == assetBundleToCallbackMap.end()) return;
    // The requests are taken out first, because a loadEndCall may call LoadSprite and change the
    // map. A request made that way lands in the emptied entry and does not disturb this loop.
    const Waiting served = std::exchange(found->second, {});
    for (const auto& [target, request] : served) {
        // The map key is a bare pointer that can outlive its node; the handle tells whether the
        // node still exists.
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
    // A bundle waiting for its next try is not fetched sooner for a new request: the try serves it.
    auto& downloads = AssetBundleDownload::Instance();
    if (downloads.HasFailedForGood(url) || waitingForRetry_.contains(bundle)) return;
    downloads.RequestAssetBundleAsync(bundle, url);
}

void PushMapImageLoadManager::OnDownloadEnd(const AssetsBundleDownloadEndEvent& e) {
    const auto waiting = std::ranges::find(waitDownloadEndAb, e.name);
    // Downloads that no request waits for, such as a background fetched ahead, end here: the
    // bundle is not opened and a failure is not tried again.
    if (waiting == waitDownloadEndAb.end()) return;
    if (e.succeed) {
        waitDownloadEndAb.erase(waiting);
        LoadBundle(e.name);
        return;
    }
    // The download said why it failed.
    if (e.permanent) return;
    const float delay = AssetBundleDownload::Instance().RetryDelay(e.url);
    // The name stays in waitDownloadEndAb, so the end of the next try is recognised too.
    waitingForRetry_.insert(e.name);
    Log::Info("The photo bundle {} is asked for again in {} s", e.name, delay);
    tween::After(*this, delay, [this, name = e.name, url = e.url] {
        // Must come before Download, which returns at once while the name is in this set.
        waitingForRetry_.erase(name);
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
    // Copied because RefreshPhotoCfg may replace the table while this coroutine is suspended,
    // which would leave a reference dangling.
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
        // Needs a sprite that is not null; ServeRequests checks this before the call.
        raw->Texture = sprite->GetTexture();
    }
}

// Which components get a loading picture depends on the type: a card back only on a
// SpriteRenderer, a photo or shadow only on an Image. Other components keep what they show until
// the real picture arrives.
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
