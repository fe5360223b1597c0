#pragma once

#include <deque>
#include <set>
#include <unordered_map>

#include "framework/architecture/singleton.h"
#include "framework/resources/asset_bundle_utility.h"
#include "framework/resources/bundle_catalogue.h"

namespace Tovrin::Framework {

/// One load of a bundle and its dependencies. In a routine: `co_await loader->WaitDone();`.
class AssetBundleAsyncLoader : public std::enable_shared_from_this<AssetBundleAsyncLoader> {
public:
    /// Once done, the bundle's assets are in the asset cache.
    bool IsDone() const { return isOver_; }
    Wait WaitDone() const;

    std::string assetBundleName;
    /// Null until it is done, and when the bundle is missing or damaged.
    BundlePtr assetbundle;

private:
    friend class AssetBundleManager;

    std::vector<std::string> waitingList_;
    bool isOver_ = false;
};

using AssetBundleLoaderPtr = std::shared_ptr<AssetBundleAsyncLoader>;

/// Opens bundles, downloaded copies before shipped ones, counts the references to them and keeps their assets by path.
/// The bundles asked for in a frame are opened one after another, in the order asked, at the next update; workers read
/// and unpack their files meanwhile. A downloaded copy that fails to open, or that lacks an asset that the build put in
/// the bundle, is set aside and the shipped bundle opened in its place. A bundle that fails to open is logged once and
/// then counts as loaded, without assets. A downloaded bundle supplies only the assets in its own folder, named after
/// it.
class AssetBundleManager final : public MonoSingleton<AssetBundleManager> {
public:
    /// Reads the build's descriptions and makes resident every bundle that two others depend on.
    Routine Initialize();

    AssetBundleLoaderPtr LoadAssetBundleAsync(std::string_view assetBundleName);
    /// Queues the bundle alone; false when it is loaded or loading already.
    bool CreateAssetBundleAsync(const std::string& name);
    /// Drops one reference; true when that unloaded the bundle. Its assets stay in the cache.
    bool UnloadAssetBundle(const std::string& name, bool unloadResident = false);

    bool IsAssetBundleLoaded(const std::string& name) const { return assetBundlesCaching_.contains(name); }
    bool IsAssetBundleLoading(const std::string& name) const;
    BundlePtr GetAssetBundleCache(const std::string& name) const;
    int GetReferenceCount(const std::string& name) const;
    void SetAssetBundleResident(std::string_view name, bool resident);
    bool IsAssetBundleResident(const std::string& name) const { return assetBundleResident_.contains(name); }
    /// Renames the downloaded copy of a bundle that proved unusable, so that it is kept and the next load takes the
    /// shipped bundle. Nothing happens when there is no downloaded copy.
    void SetAsideDownloaded(std::string_view name);

    /// By the path below the package folder, in any case. A miss is null.
    AssetPtr GetAssetCache(std::string_view assetName) const;
    void AddAssetCache(std::string_view assetName, AssetPtr asset);
    void AddAssetBundleAssetsCache(const std::string& name);

    std::string ManifestBundleName;
    Manifest manifest;
    AssetsPathMapping assetsPathMapping;
    AssetBundleInfos assetBundlesInfo;

private:
    void OnSingletonInit() override;
    void Update() override;
    void ReadManifest();
    void ReadPathMap();
    void MakeSharedBundlesResident();
    void CreateNextBundle();
    bool HoldsItsAssets(const Bundle* bundle, const std::string& name) const;
    void OpenShippedInstead(const std::string& name);
    void Advance(AssetBundleAsyncLoader& loader);

    std::set<std::string> assetBundleResident_;
    std::map<std::string, BundlePtr> assetBundlesCaching_;
    std::map<std::string, int> assetBundleRefCount_;
    std::unordered_map<std::string, AssetPtr> assetsCaching_;
    /// Each bundle asked for, with the file that is being read ahead for it.
    std::deque<std::pair<std::string, std::filesystem::path>> requestQueue_;
    std::vector<AssetBundleLoaderPtr> loaders_;
};

}  // namespace Tovrin::Framework
