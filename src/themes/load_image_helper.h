#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/ui/image.h"
#include "themes/load_image_mgr.h"

namespace Tovrin::Common {

/// Lets a UI object use the download cache without running routines itself: the loads run on its own node and end
/// with it. It also keeps a queue of background pictures that load one after another, each switching the table
/// background as it arrives, so the last one asked for wins.
class LoadImageHelper final : public Component, public ICanUseArchitecture {
public:
    static void Describe(Fields& fields);

    using TextureIndexAction = std::function<void(TexturePtr, int)>;

    /// For thumbnails: the texture and the index, once it is there.
    void LoadImage(TextureIndexAction action, const std::string& url, int index);
    /// Shows the texture in the raw image if that still exists, then calls `action` either way.
    void LoadImageAction(Handle<RawImage> rawImage, const std::string& url, std::function<void()> action = {});
    /// Queues the full picture of background `index`; when it is there the background changes to it.
    void LoadImage(const std::string& url, int index, LoadImageMgr::ProgressAction pro,
                   std::function<void()> exCb = {});
    void LoadAssetBundleRes(const std::string& url, bool isLocal, LoadImageMgr::BundleAction action,
                            LoadImageMgr::ProgressAction downloadAction = {}, int index = -1);
    void LoadFile(std::string url);

    std::string defaultUrl;

private:
    struct LoadInfo {
        std::string url;
        LoadImageMgr::TextureAction cb;
        int index = -1;
        LoadImageMgr::ProgressAction progress;
    };

    void OnEnable() override;
    void OnDisable() override;
    const std::string& OrDefault(const std::string& url) const { return url.empty() ? defaultUrl : url; }
    Routine LoadQueue();

    std::deque<LoadInfo> ImgQueue;
    bool startLoad = false;
};

}  // namespace Tovrin::Common
