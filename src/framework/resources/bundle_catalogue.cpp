/*
 * Fills lookup tables from the build's JSON descriptions and answers queries with copies, so
 * callers can keep or change a result without touching the table. Unknown names, and queries made
 * before loading, give empty or default values instead of errors.
 */
#include "framework/resources/bundle_catalogue.h"

#include "framework/utils/json_utils.h"

namespace Tovrin::Framework {

void Manifest::LoadManifestFormAssetBundle(const Bundle* bundle) {
    const auto text = bundle ? bundle->Load<TextAsset>("AssetBundleManifest") : nullptr;
    if (!text) return Log::Error("Manifest LoadManifestFormAssetBundle assetbundle null!");
    JsonUtils::FormJson(text->Text, dependencies_);
}

std::vector<std::string> Manifest::GetAllAssetBundleNames() const {
    std::vector<std::string> names;
    for (const auto& entry : dependencies_) {
        if (!entry.first.empty()) names.push_back(entry.first);
    }
    return names;
}

std::vector<std::string> Manifest::GetAllDependencies(const std::string& bundleName) const {
    if (!dependencies_.contains(bundleName)) return {};
    std::vector<std::string> names = dependencies_.at(bundleName);
    // UnloadAssetBundle calls itself for each name returned here, so a bundle that lists itself
    // must not come back as its own dependency.
    std::erase_if(names, [&](const std::string& name) { return name.empty() || name == bundleName; });
    return names;
}

void AssetsPathMapping::Initialize(std::string_view content) {
    if (content.empty()) return Log::Error("ResourceNameMap empty!!");
    JsonUtils::FormJson(content, assetsLookup_);
}

std::vector<std::string> AssetsPathMapping::GetAllAssetNames(const std::string& bundleName) const {
    return assetsLookup_.contains(bundleName) ? assetsLookup_.at(bundleName) : std::vector<std::string>();
}

// Searches every bundle's list in turn and compares paths with exact capitals, so it costs more
// than a lookup by bundle name.
std::string AssetsPathMapping::GetAssetBundleName(const std::string& assetPath) const {
    for (const auto& [bundleName, paths] : assetsLookup_) {
        if (std::ranges::count(paths, assetPath) > 0) return bundleName;
    }
    return {};
}

void AssetBundleInfos::Initialize(std::string_view content) {
    if (content.empty()) return Log::Error("AssetBundleInfos empty!!");
    JsonUtils::FormJson(content, bundleInfo_);
}

// An unknown bundle reports size 0 and type LocalBundle.
AssetBundleInfo AssetBundleInfos::Find(const std::string& bundleName) const {
    return bundleInfo_.contains(bundleName) ? bundleInfo_.at(bundleName) : AssetBundleInfo{};
}

}  // namespace Tovrin::Framework
