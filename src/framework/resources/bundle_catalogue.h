#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "framework/namespaces.h"
#include "framework/utils/json_fields.h"
#include "framework/utils/ordered_map.h"

// What the build says about its bundles. A description that is missing or damaged is logged and stays empty.

namespace Tovrin::Framework {

/// All bundles, each with its direct and indirect dependencies.
class Manifest {
public:
    void LoadManifestFormAssetBundle(const Bundle* bundle);

    std::vector<std::string> GetAllAssetBundleNames() const;
    /// Without empty names and without the bundle itself.
    std::vector<std::string> GetAllDependencies(const std::string& bundleName) const;

private:
    OrderedMap<std::string, std::vector<std::string>> dependencies_;
};

/// Which bundle holds which asset.
class AssetsPathMapping {
public:
    void Initialize(std::string_view content);

    std::vector<std::string> GetAllAssetNames(const std::string& bundleName) const;
    /// Empty for an unknown path. Of two bundles that list a path, the first counts.
    std::string GetAssetBundleName(const std::string& assetPath) const;

private:
    OrderedMap<std::string, std::vector<std::string>> assetsLookup_;
};

enum class AssetBundleType { LocalBundle, UpdateBundle, RemoteBundle };

struct AssetBundleInfo {
    std::int64_t size = 0;
    AssetBundleType abType = AssetBundleType::LocalBundle;
    JSON_FIELDS(size, abType)
};

/// The size and type of each bundle.
class AssetBundleInfos {
public:
    void Initialize(std::string_view content);

    std::int64_t GetBundleSize(const std::string& bundleName) const { return Find(bundleName).size; }
    AssetBundleType GetBundleType(const std::string& bundleName) const { return Find(bundleName).abType; }

private:
    AssetBundleInfo Find(const std::string& bundleName) const;

    std::map<std::string, AssetBundleInfo> bundleInfo_;
};

}  // namespace Tovrin::Framework
