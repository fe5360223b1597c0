#pragma once

#include "engine/core/device.h"
#include "framework/architecture/roles.h"
#include "framework/utils/file_utils.h"
#include "framework/utils/json_utils.h"

namespace Tovrin::Common {

/// Records as JSON files in the persistent data folder.
class FileUtillity : public IUtility {
public:
    std::filesystem::path GetPersistentPath(std::string_view assetPath = {}) const {
        return assetPath.empty() ? Device().DataFolder : Device().DataFolder / assetPath;
    }

    bool CheckFileExsits(const std::filesystem::path& filePath) const { return FileUtils::FileExists(filePath); }

    template <class T>
    bool SaveData(const std::filesystem::path& filePath, const T& data) const {
        return FileUtils::SafeWriteAllText(filePath, JsonUtils::ToJson(data));
    }

    /// False, with `data` emptied and a warning, when the file is missing or does not parse.
    template <class T>
    bool LoadData(const std::filesystem::path& filePath, T& data) const {
        return JsonUtils::FormJson(FileUtils::SafeReadAllText(filePath).value_or(""), data);
    }
};

}  // namespace Tovrin::Common
