/*
 * Starts the download cache's routines on this component and adapts their callbacks. Single loads
 * start at once and may overlap, while background pictures wait in `ImgQueue` for the one
 * LoadQueue routine. `startLoad` tells whether that routine is running, and the enable and disable
 * hooks keep it in step with the node.
 */
#include "themes/load_image_helper.h"

#include "engine/scene/fields.h"
#include "themes/theme_commands.h"

namespace Tovrin::Common {

ENGINE_COMPONENT(LoadImageHelper);

void LoadImageHelper::Describe(Fields& fields) {
    fields.Add("defaultUrl", &LoadImageHelper::defaultUrl);
}

void LoadImageHelper::LoadImage(TextureIndexAction action, const std::string& url, int index) {
    auto loaded = [action = std::move(action), index](TexturePtr texture) {
        if (action) action(std::move(texture), index);
    };
    // The cache calls back only with a texture, so after a refused address or a failed download
    // `action` is not run.
    StartRoutine(LoadImageMgr::Instance().LoadImage(OrDefault(url), std::move(loaded)));
}

void LoadImageHelper::LoadImageAction(Handle<RawImage> rawImage, const std::string& url, std::function<void()> action) {
    auto loaded = [rawImage, action = std::move(action)](TexturePtr texture) {
        // Tested on arrival, as the image may have been destroyed during the load.
        if (rawImage) rawImage->Texture = std::move(texture);
        if (action) action();
    };
    StartRoutine(LoadImageMgr::Instance().LoadImage(OrDefault(url), std::move(loaded)));
}

void LoadImageHelper::LoadImage(const std::string& url, int index, LoadImageMgr::ProgressAction pro,
                                std::function<void()> exCb) {
    auto switchBackground = [this, index, exCb = std::move(exCb)](const TexturePtr&) {
        // The command gets only the index; the texture is already in the cache's memory by then.
        SendCommand<ChangeMainBgCommand>(index);
        if (exCb) exCb();
    };
    ImgQueue.push_back({OrDefault(url), std::move(switchBackground), index, std::move(pro)});
    // A running routine checks the queue again after each load, so it reaches this record by
    // itself.
    if (!startLoad) StartRoutine(LoadQueue());
}

Routine LoadImageHelper::LoadQueue() {
    startLoad = true;
    // A record leaves the queue once it has loaded, so that one cut short by the node's end is tried again.
    while (!ImgQueue.empty()) {
        const LoadInfo next = ImgQueue.front();
        // This also returns after a failed download, without calling `cb`; the record is then
        // dropped and the next one starts.
        co_await LoadImageMgr::Instance().LoadImage(next.url, next.cb, next.progress, next.index);
        ImgQueue.pop_front();
    }
    startLoad = false;
}

// The queue's routine stops with the node; what is still queued loads when the node is back.
void LoadImageHelper::OnDisable() {
    // The stopped routine never reaches its own reset; left true, the flag would keep OnEnable
    // from resuming the queue.
    startLoad = false;
}

void LoadImageHelper::OnEnable() {
    if (!startLoad && !ImgQueue.empty()) StartRoutine(LoadQueue());
}

void LoadImageHelper::LoadAssetBundleRes(const std::string& url, bool isLocal, LoadImageMgr::BundleAction action,
                                         LoadImageMgr::ProgressAction downloadAction, int index) {
    auto loaded = [action = std::move(action)](BundlePtr bundle) {
        Log::Info("kfv >>>>>>>>>>>> 完成下载");
        if (action) action(std::move(bundle));
    };
    auto& cache = LoadImageMgr::Instance();
    const std::string& address = OrDefault(url);
    // A local bundle that cannot be opened still calls back, with null, whereas a failed download
    // does not. The local load reports no progress.
    StartRoutine(isLocal ? cache.LoadBundleLocal(address, std::move(loaded))
                         : cache.LoadBundle(address, std::move(loaded), std::move(downloadAction), index));
}

void LoadImageHelper::LoadFile(std::string url) {
    // An empty address gets no default here, and the cache's routine ends at once on it.
    StartRoutine(LoadImageMgr::Instance().LoadFile(std::move(url)));
}

}  // namespace Tovrin::Common
