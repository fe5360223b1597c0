/*
 * Looks up assets in the bundles that are already loaded, and runs bundle and picture loads as
 * routines that report through callbacks. A template's bundle has to be loaded before Instantiate
 * can build from it, because a miss there is logged and never starts a load.
 */
#include "framework/resources/res_load.h"

#include "engine/core/log.h"
#include "framework/hooks.h"

namespace Tovrin::Framework {
namespace {

// The loader is taken by value, so the routine keeps its own pointer across the waits.
Routine CallWhenLoaded(AssetBundleLoaderPtr loader, std::function<void()> endFunc) {
    co_await loader->WaitDone();
    if (!endFunc) co_return;
    co_await EndOfFrame();
    endFunc();
}

}  // namespace

Node* ResLoad::Instantiate(std::string_view templateName, Node* parent) const {
    if (const auto cached = GetAssetCache<Template>(templateName)) return cached->Instantiate(parent);
    Log::Error("The template \"{}\" is not loaded", templateName);
    return nullptr;
}

bool ResLoad::IsLoadAssetBundle(const std::string& assetbundleName) const {
    return AssetBundleManager::Instance().IsAssetBundleLoaded(assetbundleName);
}

AssetBundleLoaderPtr ResLoad::LoaderAssetBundleAsync(std::string_view assetbundleName) const {
    return AssetBundleManager::Instance().LoadAssetBundleAsync(assetbundleName);
}

void ResLoad::LoadAssetBundleAsync(std::string_view assetbundleName, std::function<void()> endFunc) {
    StartRoutine(CallWhenLoaded(LoaderAssetBundleAsync(assetbundleName), std::move(endFunc)));
}

void ResLoad::LoadLocalSprite(std::string url, std::function<void(SpritePtr)> action, std::string loadUid) {
    if (!Hooks().LoadImage) return Log::Error("There is no download cache to fetch {}", url);
    // The action moves into the closure because the fetch may finish long after this call has
    // returned.
    const auto onLoaded = [action = std::move(action)](const TexturePtr& texture) { action(Sprite::From(texture)); };
    StartRoutine(Hooks().LoadImage(std::move(url), onLoaded, std::move(loadUid)));
}

}  // namespace Tovrin::Framework
