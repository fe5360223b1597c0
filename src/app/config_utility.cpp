/*
 * Finds the right copy of a configuration file, downloaded or built in, and decides by version
 * which files to fetch. The version file's time stamp governs all downloads: once the shipped one
 * is newer, the whole download folder goes. Downloads live under the device's data folder, while
 * built-in files come from the game's resources and are only read.
 */
#include "app/config_utility.h"

#include <algorithm>
#include <span>

#include "app/resource_tables.h"
#include "engine/assets/resources.h"
#include "engine/core/device.h"
#include "framework/resources/asset_bundle_utility.h"
#include "framework/utils/file_utils.h"

namespace Tovrin::Common {
namespace {

// The name "configVersion" becomes "config/configVersion.json" under the data folder; a name
// starting with "common/" lands in a subfolder.
FileUtils::Path DownloadPath(const std::string& fileName) {
    return Device().DataFolder / (ConfigUtility::ConfigPath + fileName + ConfigUtility::ConfigSuffix);
}

/// The files of `known` that `offered` has in a newer version than `held`. The names that the game does not know
/// are skipped with one line.
FileVersions NewerFiles(const FileVersions& held, const FileVersions& offered, std::span<const char* const> known) {
    // A known name that is not held yet counts as newer without comparing versions; the check on
    // held.contains also keeps held.at from missing.
    FileVersions newer;
    std::size_t unknown = 0;
    for (const auto& [name, version] : offered) {
        if (std::ranges::find(known, name) == std::end(known)) {
            ++unknown;
        } else if (!held.contains(name) ||
                   BuildConfig::CheckIsNewVersion(held.at(name), version) == BuildConfig::kServerIsNewer) {
            newer.emplace(name, version);
        }
    }
    if (unknown > 0) Log::Warning("The server's version record names {} files that the game does not read", unknown);
    return newer;
}

}  // namespace

VersionConfig ConfigUtility::LoadVersionConfig() const {
    auto builtIn = GetLocalFile<VersionConfig>(std::string(ConfigPath) + kVersionFile);
    const auto downloaded = LoadDownloaded<VersionConfig>(kVersionFile);
    if (!downloaded) return builtIn;
    // Equal stamps keep the downloads: 200 against 200 stays, 199 against 200 does not.
    if (downloaded->timestamp >= builtIn.timestamp) return *downloaded;
    Log::Warning(
        "The downloaded files are deleted: their version file has the time stamp {}, older than the {} that "
        "the game ships",
        downloaded->timestamp, builtIn.timestamp);
    // The version file lies in this folder too, so the record goes together with the files it
    // describes.
    FileUtils::SafeDeleteDir(Device().DataFolder / ConfigPath);
    return builtIn;
}

std::int64_t ConfigUtility::BuiltInTimestamp() const {
    return GetLocalFile<VersionConfig>(std::string(ConfigPath) + kVersionFile).timestamp;
}

OrderedMap<std::string, FileVersions> ConfigUtility::GetNeedUpdateList(const VersionConfig& oldConfig,
                                                                       const VersionConfig& newConfig) const {
    // Both groups are present even when empty; their keys travel on as the Key of each download
    // event.
    return {{ConfigRes::Klondike, NewerFiles(oldConfig.klondikeLevels, newConfig.klondikeLevels, LevelRes::All)},
            {ConfigRes::Common, NewerFiles(oldConfig.common, newConfig.common, ConfigRes::AllCommon)}};
}

bool ConfigUtility::SaveConfig(const std::string& fileName, const std::string& json) const {
    return FileUtils::SafeWriteAllText(DownloadPath(fileName), json);
}

std::optional<std::string> ConfigUtility::ReadDownloaded(const std::string& fileName) {
    return FileUtils::SafeReadAllText(DownloadPath(fileName));
}

std::optional<std::string> ConfigUtility::ReadBuiltIn(const std::string& filePath) {
    if (const auto asset = Resources().Load<TextAsset>(filePath)) return asset->Text;
    Log::Error("The built-in configuration \"{}\" is missing", filePath);
    return std::nullopt;
}

}  // namespace Tovrin::Common
