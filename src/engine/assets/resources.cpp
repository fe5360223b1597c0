/*
 * Finds assets by case-folded path among the plain files of a folder. A lookup first brings the
 * index up to date with the content folder, then reads matching files on demand. The index holds
 * assets weakly, so callers own them and share one copy while it lives.
 */
#include "engine/assets/resources.h"

#include "engine/assets/asset_files.h"
#include "engine/assets/bundle.h"
#include "engine/core/engine.h"
#include "engine/core/file.h"

namespace engine {

namespace fs = std::filesystem;

// Scans again only when the content folder's path changes, so files added later go unseen. A
// missing folder leaves the index empty.
void ResourceFolder::Index() {
    const fs::path folder = Device().ContentFolder / "Resources";
    if (folder == indexed_) return;
    indexed_ = folder;
    entries_.clear();
    std::error_code missing;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder, missing)) {
        const std::string name = FoldCase(file.path().native().substr(folder.native().size() + 1));
        if (file.is_regular_file() && !name.ends_with(kSidecarSuffix)) entries_[name].File = file.path();
    }
}

std::vector<AssetPtr> ResourceFolder::Matches(std::string_view path) {
    Index();
    const std::string wanted = FoldCase(path);
    std::vector<AssetPtr> matches;
    // Names are sorted, so those that begin with the wanted path stand together: "ui/icon" visits
    // "ui/icon.png" and "ui/icons.png" but takes only the first. An unreadable file adds a null,
    // which Load's cast skips.
    for (auto each = entries_.lower_bound(wanted); each != entries_.end() && each->first.starts_with(wanted); ++each) {
        auto& [name, entry] = *each;
        if (name == wanted || WithoutExtension(name) == wanted) matches.push_back(Read(name, entry));
    }
    return matches;
}

AssetPtr ResourceFolder::Read(const std::string& name, Entry& entry) {
    if (AssetPtr loaded = entry.Loaded.lock()) return loaded;
    std::optional<std::string> bytes = ReadFile(entry.File, kLargestAssetFile);
    if (!bytes) {
        Log::Error("Cannot read {}", entry.File.string());
        return nullptr;
    }
    const std::string sidecar = ReadFile(entry.File.string().append(kSidecarSuffix), kLargestAssetFile).value_or("");
    AssetPtr asset = MakeAsset(name, std::move(*bytes), sidecar);
    entry.Loaded = asset;
    return asset;
}

ResourceFolder& Resources() {
    return Global<ResourceFolder>();
}

AssetPtr FindAsset(std::string_view path) {
    if (AssetPtr shipped = Bundle::FindInOpen(path)) return shipped;
    if (AssetPtr builtIn = Resources().Load(path)) return builtIn;
    return Bundle::FindInOpen(path, true);
}

}  // namespace engine
