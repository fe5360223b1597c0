#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"

namespace engine {

/// A zip file of assets. Dropping it unloads it; the assets taken from it live on. A download is checked by its
/// contents as it is unpacked: within budgets of entries and bytes, with every entry of the kind its name says, and the
/// downloads open at once within a budget of memory together; one that is not is refused as damaged.
class Bundle {
public:
    Bundle() = default;
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;
    ~Bundle();

    /// Null, with an error in the log, when the file is missing or damaged. A file that is being read ahead is waited
    /// for and taken from there.
    static std::shared_ptr<Bundle> Open(const std::filesystem::path& file);
    /// Starts reading and unpacking the file on a worker thread, so that a later Open finds it done.
    static void ReadAhead(const std::filesystem::path& file);
    /// Whether Open would find the file without waiting: it is read ahead, or not being read at all.
    static bool IsReadAhead(const std::filesystem::path& file);
    static std::shared_ptr<Bundle> FromBytes(std::string_view bytes, std::string name);

    const std::string& Name() const { return name_; }
    /// Whether it came from elsewhere than the content folder: a download, or bytes handed over.
    bool IsDownloaded() const { return downloaded_; }
    /// The full paths of its assets, in lower case and sorted.
    std::vector<std::string> AssetNames() const;

    /// The asset of this full path, or else the first whose path ends in it, with or without the extension. Case does
    /// not matter. A miss, or an asset of another type, is null.
    template <class T = Asset>
    std::shared_ptr<T> Load(std::string_view path) const {
        for (const AssetPtr& asset : Matches(path)) {
            if (auto typed = std::dynamic_pointer_cast<T>(asset)) return typed;
        }
        return nullptr;
    }

    /// The asset of exactly this path below the package folder, in the newest open bundle that has it, among the
    /// shipped bundles or among the downloaded ones.
    static AssetPtr FindInOpen(std::string_view path, bool downloaded = false);

private:
    /// From its entries by their paths in lower case.
    static std::shared_ptr<Bundle> FromFiles(std::map<std::string, std::string> files, std::string name,
                                             bool downloaded);
    void IndexTails();
    std::vector<AssetPtr> Matches(std::string_view path) const;

    std::string name_;
    bool downloaded_ = true;
    std::size_t heldBytes_ = 0;
    std::map<std::string, AssetPtr> assets_;
    /// The assets whose paths end in a key, as Load finds them when the exact path misses.
    std::map<std::string, std::vector<AssetPtr>> byTail_;
};

using BundlePtr = std::shared_ptr<Bundle>;

}  // namespace engine
