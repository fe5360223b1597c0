#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "framework/namespaces.h"

namespace Tovrin::Framework {

namespace AssetBundleConfig {
inline constexpr char AssetBundleSuffix[] = ".ab";
inline constexpr char AssetBundlesFolderName[] = "AssetBundles";
inline constexpr char AssetsPathMapFileName[] = "AssetsMap.bytes";
}  // namespace AssetBundleConfig

namespace BuildConfig {

inline constexpr char ChannelNameFileName[] = "channel_name.bytes";
inline constexpr char AssetBundlesInfoFileName[] = "assetbundls_Info.bytes";

inline constexpr int kSameVersion = 0;
inline constexpr int kClientIsNewer = 1;
inline constexpr int kServerIsNewer = 2;

/// Compares "major.minor.patch" texts. The server's counts as newer when either has fewer parts, or when only their
/// spelling differs; a part that is not a number is logged and they count as the same.
int CheckIsNewVersion(std::string_view clientVersion, std::string_view serverVersion);

}  // namespace BuildConfig

/// Where bundles are: downloaded ones below the persistent root, shipped ones below the streaming root. A name that
/// would leave its root is refused with an error, and its path is empty.
namespace AssetBundleUtility {

inline constexpr std::string_view assetStartPath = "Assets/AssetsPackage/";
inline constexpr std::string_view assetStartPathLower = "assets/assetspackage/";

std::filesystem::path GetPersistentDataPath(std::string_view assetPath = {});
std::filesystem::path GetStreamingAssetsFilePath(std::string_view assetPath = {});
bool CheckPersistentFileExsits(std::string_view filePath);
/// Whether the game ships a bundle of this file name. A download never takes such a name.
bool IsShippedBundle(std::string_view fileName);
/// The downloaded copy when there is one, else the shipped file.
std::filesystem::path GetAssetBundleFileUrl(std::string_view filePath);

bool IsPackagePath(std::string_view assetPath);
std::string PackagePathToAssetsPath(std::string_view assetPath);
std::string AssetsPathToPackagePath(std::string_view assetPath);
std::string AssetBundlePathToAssetBundleName(std::string_view assetPath);

}  // namespace AssetBundleUtility
}  // namespace Tovrin::Framework
