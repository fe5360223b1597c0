#include "app/config_utility.h"

#include "app/resource_tables.h"
#include "engine/assets/resources.h"
#include "engine/core/device.h"
#include "framework/resources/asset_bundle_utility.h"
#include "framework/utils/file_utils.h"

namespace Tovrin::Common {
namespace {

FileUtils::Path DownloadPath(const std::string& fileName) {
    return Device().DataFolder / (ConfigUtility::ConfigPath + fileName + ConfigUtility::ConfigSuffix);
}

FileVersions NewerFiles(const FileVersions& held, const FileVersions& offered) {
    FileVersions newer;
    for (const auto& [name, version] : offered) {
        if (!held.contains(name) ||
            BuildConfig::CheckIsNewVersion(held.at(name), version) == BuildConfig::kServerIsNewer) {
            newer.emplace(name, version);
        }
    }
    return newer;
}

}  // namespace

VersionConfig ConfigUtility::LoadVersionConfig() const {
    auto builtIn = GetLocalFile<VersionConfig>(std::string(ConfigPath) + kVersionFile);
    const auto downloaded = LoadDownloaded<VersionConfig>(kVersionFile);
    if (!downloaded) return builtIn;
    if (downloaded->timestamp >= builtIn.timestamp) return *downloaded;
    Log::Warning(
        "The downloaded files are deleted: their version file has the time stamp {}, older than the {} that "
        "the game ships",
        downloaded->timestamp, builtIn.timestamp);
    FileUtils::SafeDeleteDir(Device().DataFolder / ConfigPath);
    return builtIn;
}

std::int64_t ConfigUtility::BuiltInTimestamp() const {
    return GetLocalFile<VersionConfig>(std::string(ConfigPath) + kVersionFile).timestamp;
}

OrderedMap<std::string, FileVersions> ConfigUtility::GetNeedUpdateList(const VersionConfig& oldConfig,
                                                                       const VersionConfig& newConfig) const {
    return {{ConfigRes::Klondike, NewerFiles(oldConfig.klondikeLevels, newConfig.klondikeLevels)},
            {ConfigRes::Common, NewerFiles(oldConfig.common, newConfig.common)}};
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
