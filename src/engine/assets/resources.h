#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"

namespace engine {

/// The built-in resources: the plain files below "Resources" in the content folder.
class ResourceFolder {
public:
    /// Case does not matter and the extension may be left out. A miss, or an asset of another type, is null.
    template <class T = Asset>
    std::shared_ptr<T> Load(std::string_view path) {
        for (const AssetPtr& asset : Matches(path)) {
            if (auto typed = std::dynamic_pointer_cast<T>(asset)) return typed;
        }
        return nullptr;
    }

private:
    struct Entry {
        std::filesystem::path File;
        std::weak_ptr<Asset> Loaded;
    };

    void Index();
    std::vector<AssetPtr> Matches(std::string_view path);
    static AssetPtr Read(const std::string& name, Entry& entry);

    std::filesystem::path indexed_;
    std::map<std::string, Entry> entries_;
};

ResourceFolder& Resources();

/// The asset of a path in any open shipped bundle, or else among the built-in resources, or else in an open download,
/// so that a download never stands in for one of the game's own assets. Templates find their assets so.
AssetPtr FindAsset(std::string_view path);

}  // namespace engine
