#include "engine/assets/bundle.h"

#include <fmt/format.h>
#include <zip.h>
#include <chrono>

#include <algorithm>
#include <future>
#include <set>
#include <stdexcept>

#include "engine/assets/asset_files.h"
#include "engine/core/engine.h"
#include "engine/core/file.h"
#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/core/workers.h"

namespace engine {
namespace {

constexpr std::string_view kPackageFolder = "assets/assetspackage/";
/// A few times the most that the game ships or serves in one bundle: 572 entries, 6.1 MB unpacked.
constexpr zip_int64_t kMaxEntries = 2048;
constexpr std::size_t kMaxUnpackedBytes = 32 << 20;
/// What decoding all the pictures of a download may cost together, in texels decoded: a few times the most of a bundle
/// that the game ships, 17.5 million, and a little under a second of a worker's time.
constexpr std::uint64_t kMaxDecodingCost = 64'000'000;
/// What the downloads open at once may hold together: a few times all that the server has.
constexpr std::size_t kMaxDownloadedBytes = 64 << 20;
constexpr std::size_t kReadBlock = 64 << 10;
constexpr std::size_t kMaxNameInLog = 160;

using Archive = std::unique_ptr<zip_t, void (*)(zip_t*)>;

struct OpenBundles {
    std::vector<std::weak_ptr<Bundle>> OldestFirst;
    /// The unpacked bytes of the open downloads.
    std::size_t DownloadedBytes = 0;
};

/// A bundle file's entries by their paths in lower case, or why they cannot be had.
struct Unpacked {
    std::map<std::string, std::string> Files;
    std::string Error;
    bool Unreadable = false;
};

/// The files that workers are reading ahead, by their paths.
struct ReadsAhead {
    std::map<std::filesystem::path, std::future<Unpacked>> Files;
};

Archive OpenArchive(std::string_view bytes) {
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    Archive archive(bytes.empty() ? nullptr : zip_open_from_source(source, ZIP_RDONLY, nullptr), zip_discard);
    if (archive) return archive;
    zip_source_free(source);
    throw std::runtime_error("it is not a zip file");
}

/// Reads to the end, whatever size the entry claims, because that is where its checksum is tested.
std::string ReadEntry(zip_t* archive, zip_uint64_t index, std::size_t limit) {
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!entry) throw std::runtime_error(zip_strerror(archive));
    std::string bytes;
    char block[kReadBlock];
    while (const zip_int64_t count = zip_fread(entry.get(), block, sizeof block)) {
        if (count < 0) throw std::runtime_error(zip_file_strerror(entry.get()));
        bytes.append(block, count);
        if (bytes.size() > limit) throw std::runtime_error("it unpacks to too many bytes");
    }
    return bytes;
}

/// A download's entries must each be of their kind, so that a bundle that would hide the game's own assets behind empty
/// or foreign ones is refused as a whole, and its pictures must be within the budget of decoding together.
void CheckKinds(const std::map<std::string, std::string>& files) {
    std::uint64_t cost = 0;
    for (const auto& [path, content] : files) {
        if (const auto why = WhyNotOfItsKind(path, content)) {
            throw std::runtime_error(fmt::format("its entry {} is unusable: {}", path.substr(0, kMaxNameInLog), *why));
        }
        cost += DecodingCostOf(path, content);
    }
    if (cost > kMaxDecodingCost) {
        throw std::runtime_error(
            fmt::format("its pictures would cost {} million texels to decode, and {} million may be", cost / 1'000'000,
                        kMaxDecodingCost / 1'000'000));
    }
}

std::map<std::string, std::string> Unpack(std::string_view bytes, bool downloaded) {
    const Archive archive = OpenArchive(bytes);
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    if (entries > kMaxEntries) throw std::runtime_error(fmt::format("it has more than {} entries", kMaxEntries));
    std::map<std::string, std::string> files;
    std::size_t room = kMaxUnpackedBytes;
    for (zip_int64_t index = 0; index < entries; ++index) {
        const char* name = zip_get_name(archive.get(), index, 0);
        if (!name || std::string_view(name).ends_with('/')) continue;
        room -= (files[FoldCase(name)] = ReadEntry(archive.get(), index, room)).size();
    }
    if (downloaded) CheckKinds(files);
    return files;
}

Unpacked UnpackBytes(std::string_view bytes, bool downloaded) {
    try {
        return {.Files = Unpack(bytes, downloaded)};
    } catch (const std::runtime_error& error) {
        return {.Error = error.what()};
    }
}

/// Below the content folder, where the game's own files are.
bool IsShipped(const std::filesystem::path& file) {
    const std::filesystem::path content = Device().ContentFolder.lexically_normal();
    const std::filesystem::path normal = file.lexically_normal();
    return !content.empty() &&
           std::mismatch(content.begin(), content.end(), normal.begin(), normal.end()).first == content.end();
}

Unpacked ReadAndUnpack(const std::filesystem::path& file, bool downloaded) {
    const auto bytes = ReadFile(file, kLargestBundleFile);
    return bytes ? UnpackBytes(*bytes, downloaded) : Unpacked{.Unreadable = true};
}

}  // namespace

BundlePtr Bundle::Open(const std::filesystem::path& file) {
    auto& pending = Global<ReadsAhead>().Files;
    Unpacked unpacked;
    if (const auto ahead = pending.find(file); ahead != pending.end()) {
        unpacked = ahead->second.get();
        pending.erase(ahead);
    } else {
        unpacked = ReadAndUnpack(file, !IsShipped(file));
    }
    if (unpacked.Unreadable) {
        Log::Error("Cannot read the bundle {}", file.string());
        return nullptr;
    }
    if (!unpacked.Error.empty()) {
        Log::Error("The bundle {} is damaged: {}", file.filename().string(), unpacked.Error);
        return nullptr;
    }
    return FromFiles(std::move(unpacked.Files), file.filename().string(), !IsShipped(file));
}

void Bundle::ReadAhead(const std::filesystem::path& file) {
    auto& pending = Global<ReadsAhead>().Files;
    if (pending.contains(file)) return;
    pending.emplace(file, Workers::Shared().Submit<Unpacked>(
                              [file, downloaded = !IsShipped(file)] { return ReadAndUnpack(file, downloaded); }));
}

bool Bundle::IsReadAhead(const std::filesystem::path& file) {
    const auto& pending = Global<ReadsAhead>().Files;
    const auto ahead = pending.find(file);
    return ahead == pending.end() || ahead->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

BundlePtr Bundle::FromBytes(std::string_view bytes, std::string name) {
    Unpacked unpacked = UnpackBytes(bytes, true);
    if (unpacked.Error.empty()) return FromFiles(std::move(unpacked.Files), std::move(name), true);
    Log::Error("The bundle {} is damaged: {}", name, unpacked.Error);
    return nullptr;
}

BundlePtr Bundle::FromFiles(std::map<std::string, std::string> files, std::string name, bool downloaded) {
    std::size_t bytes = 0;
    for (const auto& [path, content] : files) bytes += content.size();
    std::size_t& held = Global<OpenBundles>().DownloadedBytes;
    if (downloaded && held + bytes > kMaxDownloadedBytes) {
        Log::Warning("The bundle {} is not opened: with the {} MB that the open downloads hold, it would pass {} MB",
                     name, held >> 20, kMaxDownloadedBytes >> 20);
        return nullptr;
    }
    auto bundle = std::make_shared<Bundle>();
    bundle->name_ = std::move(name);
    bundle->downloaded_ = downloaded;
    if (downloaded) held += bundle->heldBytes_ = bytes;
    for (auto& [path, content] : files) {
        if (path.ends_with(kSidecarSuffix)) continue;
        const auto sidecar = files.find(path + std::string(kSidecarSuffix));
        const std::string key = path.substr(path.starts_with(kPackageFolder) ? kPackageFolder.size() : 0);
        bundle->assets_[path] = MakeAsset(key, std::move(content), sidecar == files.end() ? "" : sidecar->second);
    }
    bundle->IndexTails();

    auto& open = Global<OpenBundles>().OldestFirst;
    std::erase_if(open, [](const auto& each) { return each.expired(); });
    open.push_back(bundle);
    return bundle;
}

std::vector<std::string> Bundle::AssetNames() const {
    std::vector<std::string> names;
    for (const auto& entry : assets_) names.push_back(entry.first);
    return names;
}

Bundle::~Bundle() {
    Global<OpenBundles>().DownloadedBytes -= heldBytes_;
}

/// Each path by every tail that starts a folder or the file, with and without its extension, in the order of the paths.
void Bundle::IndexTails() {
    for (const auto& [name, asset] : assets_) {
        std::set<std::string_view> tails;
        for (std::size_t start = 0; start < name.size(); start = name.find('/', start) + 1) {
            const std::string_view tail = std::string_view(name).substr(start);
            tails.insert(tail);
            tails.insert(WithoutExtension(tail));
            if (name.find('/', start) == std::string::npos) break;
        }
        for (const std::string_view tail : tails) byTail_[std::string(tail)].push_back(asset);
    }
}

std::vector<AssetPtr> Bundle::Matches(std::string_view path) const {
    const std::string wanted = FoldCase(path);
    if (const auto exact = assets_.find(wanted); exact != assets_.end()) return {exact->second};
    const auto tail = byTail_.find(wanted);
    return tail == byTail_.end() ? std::vector<AssetPtr>() : tail->second;
}

AssetPtr Bundle::FindInOpen(std::string_view path, bool downloaded) {
    const std::string wanted = std::string(kPackageFolder) + FoldCase(path);
    const auto& oldestFirst = Global<OpenBundles>().OldestFirst;
    for (auto open = oldestFirst.rbegin(); open != oldestFirst.rend(); ++open) {
        const BundlePtr bundle = open->lock();
        if (bundle && bundle->downloaded_ == downloaded && bundle->assets_.contains(wanted))
            return bundle->assets_.at(wanted);
    }
    return nullptr;
}

}  // namespace engine
