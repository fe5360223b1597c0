/*
 * Maps asset paths to bundle names and bundle names to files, and compares version texts. Paths
 * lose the package prefix and become lower-case names; InBundleFolder then places a name below the
 * data or content folder, and GetAssetBundleFileUrl chooses between the two. Nothing is remembered
 * between calls, so a download that appears or is renamed counts from the next call on.
 */
#include "framework/resources/asset_bundle_utility.h"

#include <array>

#include "engine/core/device.h"
#include "engine/core/log.h"
#include "framework/utils/file_utils.h"
#include "framework/utils/json_value.h"
#include "framework/utils/text_utils.h"

namespace Tovrin::Framework {
namespace {

constexpr size_t kVersionParts = 3;

// Needs at least kVersionParts parts, which CheckIsNewVersion ensures; further parts are ignored.
// ParseInteger's JsonError is left to the caller.
std::array<std::int64_t, kVersionParts> VersionNumbers(const std::vector<std::string>& parts) {
    std::array<std::int64_t, kVersionParts> numbers{};
    for (size_t i = 0; i < kVersionParts; ++i) numbers[i] = JsonReader::ParseInteger(parts[i]);
    return numbers;
}

std::filesystem::path InBundleFolder(const std::filesystem::path& base, std::string_view name) {
    auto root = base / AssetBundleConfig::AssetBundlesFolderName;
    // An empty name stands for the bundle folder itself.
    if (name.empty()) return root;
    if (FileUtils::StaysInsideFolder(name)) return root / name;
    Log::Error("The bundle name \"{}\" leaves the bundle folder", name);
    return {};
}

}  // namespace

int BuildConfig::CheckIsNewVersion(std::string_view clientVersion, std::string_view serverVersion) {
    if (clientVersion == serverVersion) return kSameVersion;
    const auto client = Split(clientVersion, '.');
    const auto server = Split(serverVersion, '.');
    if (client.size() < kVersionParts || server.size() < kVersionParts) return kServerIsNewer;
    try {
        return VersionNumbers(client) > VersionNumbers(server) ? kClientIsNewer : kServerIsNewer;
    } catch (const JsonError& error) {
        Log::Error("parse version error. clientversion: {} serverversion: {}\n {}", clientVersion, serverVersion,
                   error.what());
        return kSameVersion;
    }
}

namespace AssetBundleUtility {

std::filesystem::path GetPersistentDataPath(std::string_view assetPath) {
    return InBundleFolder(Device().DataFolder, assetPath);
}

std::filesystem::path GetStreamingAssetsFilePath(std::string_view assetPath) {
    return InBundleFolder(Device().ContentFolder, assetPath);
}

bool CheckPersistentFileExsits(std::string_view filePath) {
    return FileUtils::FileExists(GetPersistentDataPath(filePath));
}

bool IsShippedBundle(std::string_view fileName) {
    return FileUtils::FileExists(GetStreamingAssetsFilePath(fileName));
}

// The shipped path is returned without a check that the file exists, so opening it can still fail.
std::filesystem::path GetAssetBundleFileUrl(std::string_view filePath) {
    return CheckPersistentFileExsits(filePath) ? GetPersistentDataPath(filePath) : GetStreamingAssetsFilePath(filePath);
}

bool IsPackagePath(std::string_view assetPath) {
    return assetPath.starts_with(assetStartPath);
}

// Adds the prefix without looking for one, so a path that already has it would get it twice.
std::string PackagePathToAssetsPath(std::string_view assetPath) {
    return std::string(assetStartPath).append(assetPath);
}

// The prefix is matched with its exact capitals; any other path is logged and returned unchanged.
std::string AssetsPathToPackagePath(std::string_view assetPath) {
    if (IsPackagePath(assetPath)) return std::string(assetPath.substr(assetStartPath.size()));
    Log::Error("Asset path is not a package path!");
    return std::string(assetPath);
}

std::string AssetBundlePathToAssetBundleName(std::string_view assetPath) {
    if (assetPath.empty()) return {};
    std::string name = assetPath.starts_with("Assets/") ? AssetsPathToPackagePath(assetPath) : std::string(assetPath);
    // "Assets/AssetsPackage/UI/Main Menu.prefab" becomes "ui/mainmenu_prefab.ab". The suffix is
    // added last so that its dot survives, which also means that a finished bundle name must not
    // be passed in again.
    return ToLower(ReplaceAll(ReplaceAll(std::move(name), " ", ""), ".", "_")) + AssetBundleConfig::AssetBundleSuffix;
}

}  // namespace AssetBundleUtility
}  // namespace Tovrin::Framework
