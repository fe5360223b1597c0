#pragma once

#include "engine/graphics/sprite.h"
#include "engine/scene/template.h"
#include "framework/resources/asset_bundle_manager.h"

namespace Tovrin::Framework {

/// The game's door to the assets of loaded bundles. Lookups never load anything.
class ResLoad final : public MonoSingleton<ResLoad> {
public:
    /// By the path below the package folder, in any case. A miss, or an asset of another kind, is null; a picture can
    /// be asked for as a Texture or as a Sprite.
    template <class T = Asset>
    std::shared_ptr<T> GetAssetCache(std::string_view assetName) const {
        const AssetPtr asset = AssetBundleManager::Instance().GetAssetCache(assetName);
        if constexpr (std::is_same_v<T, Sprite>) {
            return Sprite::From(asset);
        } else {
            return std::dynamic_pointer_cast<T>(asset);
        }
    }

    /// Builds a cached template under the parent. Null, with an error in the log, when there is none.
    Node* Instantiate(std::string_view templateName, Node* parent = nullptr) const;

    SpritePtr ChangeTexture2Sprite(const TexturePtr& texture) const { return Sprite::From(texture); }

    bool IsLoadAssetBundle(const std::string& assetbundleName) const;
    AssetBundleLoaderPtr LoaderAssetBundleAsync(std::string_view assetbundleName) const;
    /// Calls `endFunc` at the end of the frame in which the bundle has loaded.
    void LoadAssetBundleAsync(std::string_view assetbundleName, std::function<void()> endFunc = {});

    /// Fetches a picture through the download cache. When that fails the action is never called.
    void LoadLocalSprite(std::string url, std::function<void(SpritePtr)> action, std::string loadUid = {});
};

}  // namespace Tovrin::Framework
