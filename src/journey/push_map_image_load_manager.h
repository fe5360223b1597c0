#pragma once

#include <functional>
#include <future>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/graphics/sprite.h"
#include "framework/architecture/capabilities.h"
#include "framework/architecture/singleton.h"
#include "framework/resources/asset_bundle_download.h"
#include "journey/journey_data.h"

namespace Tovrin::Common {

/// The four pictures of a journey photo.
enum class PushMapImageType { Bg, Photo, Shadow, CardBack };

/// One request: show a picture of photo `id` on `obj`.
struct PushMapLoadImgCallbackInfo {
    std::string id;
    Handle<Node> obj;
    std::string AssetPath;
};

/// The one road from a photo id to a picture on screen. It shows a loading picture at once, fetches and opens the
/// photo's bundle, and then fills every object that is still waiting for it, each with the last picture it asked for.
/// Opened photo bundles stay for the rest of the run.
class PushMapImageLoadManager final : public MonoSingleton<PushMapImageLoadManager>, public ICanUseArchitecture {
public:
    static constexpr const char* kBgLoading = "common/texture/pushMapBg/push_map_photo_bg_loading.png";
    static constexpr const char* kCardBackLoading = "common/texture/pushMap/push_map_cardback_loading.png";
    static constexpr const char* kPhotoLoading = "common/texture/pushMap/push_map_photo_loading.png";
    /// A failed download is asked for again by the rule of the bundle downloads: after ever longer waits, and not at
    /// all when asking again cannot mend it.
    static constexpr float kFirstDownloadRetryDelay = AssetBundleDownload::kFirstRetryDelay;
    static constexpr float kLongestDownloadRetryDelay = AssetBundleDownload::kLongestRetryDelay;

    void LoadSprite(const std::string& id, PushMapImageType pushMapImageType, PushMapLoadImgCallbackInfo request,
                    std::function<void()> loadEndCall = {});
    void LoadSprite(const std::string& id, PushMapImageType pushMapImageType, Node& target) {
        LoadSprite(id, pushMapImageType, {.id = id, .obj = &target});
    }
    /// As LoadSprite, for a picture shown much smaller than it is drawn, as on the map: a short while after the
    /// picture lands, a reduced copy takes its place, decoded away from the frame loop. Each copy is made once and
    /// the last few are kept.
    void LoadReducedSprite(const std::string& id, PushMapImageType pushMapImageType, Node& target);
    /// Drops what the object is waiting for, when something else has been put on it.
    void ForgetTarget(const Node& target);
    void RefreshPhotoCfg();
    /// Fetches a newly won photo's background ahead of its first use.
    void TryDownLoadBgImgAssetBundle(const std::string& id);
    /// Opens the downloaded bundles of a photo, so that the table shows it from its first frame.
    Routine TryPreLoadPhotoRelatedAb(std::string id);

    PhotoConfig photoConfig;

private:
    struct Request {
        PushMapLoadImgCallbackInfo info;
        std::function<void()> loadEndCall;
    };
    using Waiting = std::map<Node*, Request>;

    void OnSingletonInit() override;
    void OnDestroy() override;
    void OnDownloadEnd(const AssetsBundleDownloadEndEvent& e);
    void RecordRequest(const std::string& bundle, Request request);
    void LoadBundle(const std::string& bundle);
    void ServeRequests(const std::string& bundle);
    void Download(const std::string& bundle, const std::string& url);
    static void PutSprite(Node& target, const SpritePtr& sprite);
    /// Starts the reduced copy of what the target shows now, and puts it there once its time has come.
    void Reduce(Node& target);
    /// Puts the reduced copy of what the target shows in its place once the copy has been made.
    void PutReducedWhenMade(Node& target, SpritePtr full);
    /// Whether the reduced copy of that picture is still being made.
    bool IsReducing(const Texture& source) const;
    SpritePtr TakeReduced(const Texture& source);

    /// A reduced copy, ready or still being made, of the picture it was made from.
    struct Reduced {
        std::weak_ptr<Texture> source;
        std::shared_future<Bitmap> pixels;
        float density = 1;
        SpritePtr sprite;
    };
    static void ShowLoading(Node& target, PushMapImageType type);

    std::map<std::string, Waiting> assetBundleToCallbackMap;
    std::vector<std::string> waitDownloadEndAb;
    /// Bundles whose failed download waits for its next try.
    std::set<std::string> waitingForRetry_;
    /// The most recently used first.
    std::list<Reduced> reduced_;
};

}  // namespace Tovrin::Common
