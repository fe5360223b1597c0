#pragma once

#include <optional>
#include <string>

#include "app/config_records.h"
#include "framework/architecture/roles.h"
#include "framework/utils/json_utils.h"

namespace Tovrin::Common {

/// Reads and writes the configuration and level files. Each ships with the game and may have a newer downloaded copy.
class ConfigUtility final : public IUtility {
public:
    static constexpr const char* ConfigPath = "config/";
    static constexpr const char* ConfigSuffix = ".json";
    static constexpr const char* kVersionFile = "configVersion";

    /// The downloaded copy when there is one that parses, else the built-in file.
    template <class T>
    T LoadConfig(const std::string& fileName) const {
        auto downloaded = LoadDownloaded<T>(fileName);
        return downloaded ? std::move(*downloaded) : GetLocalFile<T>(ConfigPath + fileName);
    }

    /// A built-in file. One that is missing or damaged is logged and reads as an empty T.
    template <class T>
    T GetLocalFile(const std::string& filePath) const {
        return Parse<T>(filePath, ReadBuiltIn(filePath)).value_or(T{});
    }

    /// The downloaded version file, unless the game ships a newer one: then every download is deleted, with one line.
    VersionConfig LoadVersionConfig() const;
    /// The time stamp of the built-in version file, before which no version file is taken.
    std::int64_t BuiltInTimestamp() const;

    /// For each of the two groups, the files that `newConfig` has in a newer version than `oldConfig`.
    OrderedMap<std::string, FileVersions> GetNeedUpdateList(const VersionConfig& oldConfig,
                                                            const VersionConfig& newConfig) const;

    /// Stores a downloaded copy; false when it could not be written.
    bool SaveConfig(const std::string& fileName, const std::string& json) const;

    /// Logs why the text is not a T.
    template <class T>
    static std::optional<T> Parse(const std::string& name, const std::optional<std::string>& text) {
        try {
            if (text) return JsonUtils::FormJson<T>(*text);
        } catch (const JsonError& error) {
            Log::Error("The configuration \"{}\" is damaged: {}", name, error.what());
        }
        return std::nullopt;
    }

private:
    template <class T>
    static std::optional<T> LoadDownloaded(const std::string& fileName) {
        return Parse<T>(fileName, ReadDownloaded(fileName));
    }

    static std::optional<std::string> ReadDownloaded(const std::string& fileName);
    static std::optional<std::string> ReadBuiltIn(const std::string& filePath);
};

}  // namespace Tovrin::Common
