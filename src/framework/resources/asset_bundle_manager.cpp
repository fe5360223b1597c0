/*
 * Turns a request for a bundle into cached assets over one or more updates. LoadAssetBundleAsync
 * queues the bundle and its dependencies and keeps a loader in loaders_; Update opens queued files
 * once they are read ahead, then lets Advance finish the loaders whose bundles are all in
 * assetBundlesCaching_. Reference counts decide when UnloadAssetBundle may erase a bundle, and
 * residents stay unless the caller insists. Initialize has to come first, since dependencies come
 * from the manifest and the check of downloaded copies relies on the path map.
 */
#include "framework/resources/asset_bundle_manager.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/file.h"
#include "framework/utils/file_utils.h"
#include "framework/utils/text_utils.h"

namespace Tovrin::Framework {
namespace {

using namespace AssetBundleUtility;

constexpr int kDependantsOfAResident = 2;

BundlePtr OpenBundle(std::string_view name) {
    return Bundle::Open(GetAssetBundleFileUrl(name));
}

// An unreadable file gives the same empty text as an empty one, so callers need only test for
// empty.
std::string ReadText(const std::filesystem::path& file) {
    return FileUtils::SafeReadAllText(file).value_or("");
}

/// The folder of a bundle's own assets: "photo_7.ab" holds those below "assets/assetspackage/photo_7/".
std::string OwnFolder(std::string_view bundleName) {
    std::string_view stem = bundleName;
    if (stem.ends_with(AssetBundleConfig::AssetBundleSuffix))
        stem.remove_suffix(std::string_view(AssetBundleConfig::AssetBundleSuffix).size());
    // The closing slash matters: without it the folder of "photo_7" would also match paths below
    // "photo_70/".
    return ToLower(std::string(assetStartPathLower).append(stem).append("/"));
}

}  // namespace

// The wait holds a shared pointer to the loader, because Update drops the manager's own as soon as
// the loader is done and the caller may keep none. shared_from_this needs a loader that a
// shared_ptr owns, as LoadAssetBundleAsync makes it.
Wait AssetBundleAsyncLoader::WaitDone() const {
    return WaitUntil([self = shared_from_this()] { return self->IsDone(); });
}

void AssetBundleManager::OnSingletonInit() {
    // A template may also use what its bundle's dependencies and the built-in resources hold.
    Engine::Current().ResolveAsset = [self = Handle<AssetBundleManager>(this)](std::string_view path) {
        // The hook stays installed after this call, so the handle is tested at each lookup;
        // without a manager, or on a cache miss, the search goes on in FindAsset.
        const AssetPtr cached = self ? self->GetAssetCache(path) : nullptr;
        return cached ? cached : FindAsset(path);
    };
}

// The manifest must be read before MakeSharedBundlesResident, which takes both names and
// dependencies from it. Until the path map is read, HoldsItsAssets has no list to compare with and
// accepts any downloaded copy that opens.
Routine AssetBundleManager::Initialize() {
    ReadManifest();
    co_await NextFrame();
    ReadPathMap();
    assetBundlesInfo.Initialize(ReadText(GetAssetBundleFileUrl(BuildConfig::AssetBundlesInfoFileName)));
    MakeSharedBundlesResident();
}

void AssetBundleManager::ReadManifest() {
    ManifestBundleName = ReadText(GetStreamingAssetsFilePath(BuildConfig::ChannelNameFileName));
    if (ManifestBundleName.empty()) Log::Error("You should set ManifestBundleName first!");
    // An empty name would resolve to the bundle folder itself, so null is passed instead and the
    // manifest stays empty. The temporary bundle lives until the end of this statement, long
    // enough for the raw pointer.
    manifest.LoadManifestFormAssetBundle(ManifestBundleName.empty() ? nullptr : OpenBundle(ManifestBundleName).get());
}

void AssetBundleManager::ReadPathMap() {
    // "AssetsMap.bytes" becomes the path "Assets/AssetsPackage/AssetsMap.bytes" and the bundle
    // name "assetsmap_bytes.ab".
    const std::string path = PackagePathToAssetsPath(AssetBundleConfig::AssetsPathMapFileName);
    const std::string name = AssetBundlePathToAssetBundleName(path);
    const auto read = [&path, &name] {
        const BundlePtr bundle = OpenBundle(name);
        return bundle ? bundle->Load<TextAsset>(path) : nullptr;
    };
    auto text = read();
    // OpenBundle prefers the downloaded copy, so once that is renamed the same call resolves to
    // the shipped file. If there was no download, a second try would read the same file again and
    // is skipped.
    if (!text && CheckPersistentFileExsits(name)) {
        SetAsideDownloaded(name);
        text = read();
    }
    if (text) assetsPathMapping.Initialize(text->Text);
}

/// Counts bundles, not listings: a bundle that names a dependency twice still counts once.
void AssetBundleManager::MakeSharedBundlesResident() {
    const std::vector<std::string> names = manifest.GetAllAssetBundleNames();
    for (const std::string& shared : names) {
        const auto dependsOnShared = [&](const std::string& name) {
            return std::ranges::count(manifest.GetAllDependencies(name), shared) > 0;
        };
        // If a and b both depend on c, the count for c is 2 and c becomes resident. A bundle never
        // counts towards itself, because GetAllDependencies leaves its own name out.
        if (std::ranges::count_if(names, dependsOnShared) >= kDependantsOfAResident) {
            SetAssetBundleResident(shared, true);
        }
    }
}

// Even when everything is loaded already, the loader finishes only in a later Update, so callers
// must wait for it. A bundle new to the manager gets two references here, one from
// CreateAssetBundleAsync and one for the loader. Advance gives the second back for the bundle
// asked for, which leaves 1, and the owner's UnloadAssetBundle then brings it to 0.
AssetBundleLoaderPtr AssetBundleManager::LoadAssetBundleAsync(std::string_view assetBundleName) {
    auto loader = loaders_.emplace_back(std::make_shared<AssetBundleAsyncLoader>());
    loader->assetBundleName = assetBundleName;
    loader->waitingList_ = manifest.GetAllDependencies(loader->assetBundleName);
    loader->waitingList_.push_back(loader->assetBundleName);
    for (const std::string& name : loader->waitingList_) {
        CreateAssetBundleAsync(name);
        ++assetBundleRefCount_[name];
    }
    return loader;
}

bool AssetBundleManager::CreateAssetBundleAsync(const std::string& name) {
    if (IsAssetBundleLoaded(name) || IsAssetBundleLoading(name)) return false;
    // The file is chosen now and kept with the request, so a shipped file stays chosen even if a
    // download arrives while the request waits.
    std::filesystem::path file = GetAssetBundleFileUrl(name);
    Bundle::ReadAhead(file);
    requestQueue_.emplace_back(name, std::move(file));
    ++assetBundleRefCount_[name];
    return true;
}

bool AssetBundleManager::UnloadAssetBundle(const std::string& name, bool unloadResident) {
    // A count of 0 is left alone, so surplus calls cannot drive it negative.
    if (GetReferenceCount(name) <= 0 || --assetBundleRefCount_[name] > 0) return false;
    // The count has reached 0 by now, yet a resident stays cached, and so does the null entry of a
    // bundle that failed to open.
    if (!GetAssetBundleCache(name) || (IsAssetBundleResident(name) && !unloadResident)) return false;
    assetBundlesCaching_.erase(name);
    // Each dependency gives back one reference and may unload in turn. unloadResident is not
    // passed on, so resident dependencies survive a forced unload.
    for (const std::string& dependency : manifest.GetAllDependencies(name)) UnloadAssetBundle(dependency);
    return true;
}

bool AssetBundleManager::IsAssetBundleLoading(const std::string& name) const {
    return std::ranges::count(requestQueue_, name, &decltype(requestQueue_)::value_type::first) > 0;
}

// Null means either not loaded or failed to open; IsAssetBundleLoaded tells the two apart.
BundlePtr AssetBundleManager::GetAssetBundleCache(const std::string& name) const {
    return IsAssetBundleLoaded(name) ? assetBundlesCaching_.at(name) : nullptr;
}

int AssetBundleManager::GetReferenceCount(const std::string& name) const {
    return assetBundleRefCount_.contains(name) ? assetBundleRefCount_.at(name) : 0;
}

// Changes the mark alone: it neither loads nor unloads the bundle, nor touches its count.
void AssetBundleManager::SetAssetBundleResident(std::string_view name, bool resident) {
    Log::Info("SetAssetBundleResident : {}, {}", name, resident ? "True" : "False");
    if (resident) {
        assetBundleResident_.emplace(name);
    } else {
        assetBundleResident_.erase(std::string(name));
    }
}

AssetPtr AssetBundleManager::GetAssetCache(std::string_view assetName) const {
    const auto found = assetsCaching_.find(ToLower(assetName));
    return found == assetsCaching_.end() ? nullptr : found->second;
}

void AssetBundleManager::AddAssetCache(std::string_view assetName, AssetPtr asset) {
    // Keys are lower case here and in GetAssetCache, and a later asset with the same path replaces
    // the earlier one.
    assetsCaching_[ToLower(assetName)] = std::move(asset);
}

void AssetBundleManager::AddAssetBundleAssetsCache(const std::string& name) {
    const BundlePtr bundle = GetAssetBundleCache(name);
    if (!bundle) return Log::Error("Try to add assets cache from unloaded assetbundle : {}", name);
    // A download supplies its own folder alone, so that it cannot stand in for any other asset.
    const std::string folder = bundle->IsDownloaded() ? OwnFolder(name) : std::string(assetStartPathLower);
    std::vector<std::string> refused;
    for (const std::string& path : bundle->AssetNames()) {
        if (path.starts_with(folder)) {
            // Both possible folders begin with the package prefix, so it can be cut off:
            // "assets/assetspackage/photo_7/a.png" is cached as "photo_7/a.png".
            AddAssetCache(path.substr(assetStartPathLower.size()), bundle->Load(path));
        } else if (bundle->IsDownloaded()) {
            refused.push_back(path);
        }
    }
    if (!refused.empty()) {
        Log::Warning("The downloaded bundle {} has {} entries outside its folder {}, such as {}; they are not used",
                     Excerpt(name), refused.size(), Excerpt(folder), Excerpt(refused.front()));
    }
}

void AssetBundleManager::Update() {
    // In the order asked, each once a worker has read it, so that no frame waits for the disk.
    while (!requestQueue_.empty() && Bundle::IsReadAhead(requestQueue_.front().second)) CreateNextBundle();
    for (const auto& loader : loaders_) Advance(*loader);
    // Done loaders are removed after the loop, since erasing inside it would invalidate its
    // iterators.
    std::erase_if(loaders_, [](const AssetBundleLoaderPtr& loader) { return loader->IsDone(); });
}

void AssetBundleManager::CreateNextBundle() {
    // The entry is moved out before pop_front destroys it.
    const auto [name, file] = std::move(requestQueue_.front());
    requestQueue_.pop_front();
    BundlePtr bundle = Bundle::Open(file);
    // Only a downloaded copy is checked against the path map. The shipped file is cached as it
    // opens, null included, so that loaders waiting for the name can finish.
    if (file == GetPersistentDataPath(name) && !HoldsItsAssets(bundle.get(), name)) return OpenShippedInstead(name);
    Log::Info("AssetBundleManager : {}", name);
    assetBundlesCaching_[name] = std::move(bundle);
}

/// A downloaded copy of one of the game's own bundles that lacks an asset the build put in it would hide that asset.
bool AssetBundleManager::HoldsItsAssets(const Bundle* bundle, const std::string& name) const {
    if (!bundle) return false;
    const std::vector<std::string> held = bundle->AssetNames();
    // A bundle the path map does not know has no names to check, so opening is enough for it. The
    // binary search relies on AssetNames being sorted and in lower case.
    return std::ranges::all_of(assetsPathMapping.GetAllAssetNames(name), [&held](const std::string& path) {
        return std::ranges::binary_search(held, ToLower(path));
    });
}

/// Next in the queue, read ahead like any other.
void AssetBundleManager::OpenShippedInstead(const std::string& name) {
    SetAsideDownloaded(name);
    // Built from the shipped folder directly, not through GetAssetBundleFileUrl, which would pick
    // the download again if renaming it had failed.
    std::filesystem::path shipped = GetStreamingAssetsFilePath(name);
    Bundle::ReadAhead(shipped);
    requestQueue_.emplace_front(name, std::move(shipped));
}

void AssetBundleManager::SetAsideDownloaded(std::string_view name) {
    if (!CheckPersistentFileExsits(name)) return;
    const std::filesystem::path downloaded = GetPersistentDataPath(name);
    if (const auto kept = SetAside(downloaded)) {
        Log::Error("The downloaded bundle {} cannot be used; it was kept as {}", name, kept->filename().string());
    }
}

void AssetBundleManager::Advance(AssetBundleAsyncLoader& loader) {
    // A bundle that failed to open also counts as loaded and leaves the list, so a damaged
    // dependency does not hold the loader up.
    std::erase_if(loader.waitingList_, [this](const std::string& name) { return IsAssetBundleLoaded(name); });
    if (!loader.waitingList_.empty()) return;
    loader.isOver_ = true;
    loader.assetbundle = GetAssetBundleCache(loader.assetBundleName);
    // Only the requested bundle's assets enter the cache, not those of its dependencies. This has
    // to precede UnloadAssetBundle, which may erase the bundle if its owner has already let go.
    if (loader.assetbundle) AddAssetBundleAssetsCache(loader.assetBundleName);
    UnloadAssetBundle(loader.assetBundleName);
}

}  // namespace Tovrin::Framework
