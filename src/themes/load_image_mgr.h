#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/namespaces.h"
#include "engine/assets/bundle.h"
#include "engine/core/log.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/routine.h"
#include "framework/architecture/capabilities.h"
#include "framework/architecture/singleton.h"

namespace engine {
class HttpRequest;
}

namespace Tovrin::Common {

/// Fetches remote pictures and bundles once, keeps them under "Local/Images" in the data folder, and serves them from
/// memory afterwards. A file there is named by the MD5 of its address; nothing else is recorded, and nothing expires.
/// It also holds the current background and card-face bundles.
class LoadImageMgr final : public Singleton<LoadImageMgr>, public ICanSendEvent, public ICanGetUtility {
public:
    using TextureAction = std::function<void(TexturePtr)>;
    using BundleAction = std::function<void(BundlePtr)>;
    using ProgressAction = std::function<void(float progress, int index)>;
    using TextureExAction = std::function<void(TexturePtr, std::string)>;

    static LoadImageMgr& Instance() { return Singleton<LoadImageMgr>::Instance(); }

    /// Memory, then the cached file, then a download. Nothing is called when all fail. Only http and https addresses
    /// are taken; any other is refused with a warning. Whoever asks for an address while it is being fetched, whatever
    /// `uid` they give, waits for that transfer.
    Routine LoadImage(std::string url, TextureAction loadEnd, ProgressAction downloadAction = {}, int index = -1,
                      std::string uid = {}, std::string exParam = {}, TextureExAction exCall = {});
    /// The same for a remote bundle, whose bytes are cached as they came, and with the same addresses.
    Routine LoadBundle(std::string url, BundleAction loadEnd, ProgressAction downloadAction = {}, int index = -1);
    /// A bundle that ships with the game, by its file path. `loadEnd` always runs, with null when the file is unusable.
    Routine LoadBundleLocal(std::string url, BundleAction loadEnd);
    /// A file download to "{md5}.jpeg" in the cache folder; nothing reads these.
    Routine LoadFile(std::string url);

    /// True while a transfer keyed exactly by this address is under way.
    bool CheckIsDownloading(const std::string& url) const { return downloadingRequest.contains(url); }

    void UpdateBgRes(BundlePtr ab);
    /// False, with the old face kept, when the bundle has no usable sprite table.
    bool UpdateCardFaceRes(BundlePtr ab, const std::string& url);
    const BundlePtr& BgAB() const { return bgAB_; }
    const BundlePtr& CardFaceAB() const { return cardFaceAB_; }

    /// An asset of the current background or card-face bundle; null, with an error, when there is none.
    template <class T>
    std::shared_ptr<T> GetBgSprite(std::string_view asset) const {
        return Take<T>(bgAB_, asset);
    }
    template <class T>
    std::shared_ptr<T> GetCardFaceSprite(std::string_view asset) const {
        return Take<T>(cardFaceAB_, asset);
    }

    /// The cache folder, made when missing.
    static std::filesystem::path GetLocalPath();
    /// Where the download of an address is kept, with its extension (".png" or ".ab"). A picture asked for by ".png"
    /// is the JPEG's ".jpg" file when that is there.
    static std::filesystem::path CachedFile(const std::string& url, std::string_view extension);
    /// Its "file://" address.
    static std::string FileUrl(const std::filesystem::path& file) { return "file://" + file.string(); }

private:
    friend class Singleton<LoadImageMgr>;
    struct Transfer;
    class Waiting;
    using TextureEnd = std::function<void(bool, TexturePtr)>;
    using BundleEnd = std::function<void(bool, BundlePtr)>;

    LoadImageMgr() = default;

    Routine DownloadImage(std::string url, TextureEnd downloadEnd, ProgressAction downloadAction, int index);
    Routine DownloadAssetBundle(std::string url, std::filesystem::path assetName, BundleEnd downloadEnd,
                                ProgressAction downloadAction, int index);
    Routine LoadAbFromLocal(std::string path, BundleEnd downloadEnd);
    /// Stores the picture's file as it came, a JPEG under ".jpg", or one made in memory as PNG. False, with the error
    /// logged, when it cannot be written.
    bool Save2LocalPath(const std::string& name, const TexturePtr& texture) const;

    /// The transfer in flight under this key, or a new one made by `start`.
    std::shared_ptr<Transfer> Join(const std::string& key, const std::function<std::shared_ptr<HttpRequest>()>& start);
    /// Shows every frame's progress until the transfer ends.
    static Routine Follow(std::shared_ptr<Transfer> transfer, ProgressAction downloadAction, int index);
    void Forget(const BundlePtr& bundle);
    /// Removes a cached file that could not be loaded, and says so once in the run, also when it cannot be removed.
    void RemoveDamaged(const std::filesystem::path& file);

    /// Cached files that could not be removed, already told of.
    std::set<std::filesystem::path> unremovable_;

    template <class T>
    static std::shared_ptr<T> Take(const BundlePtr& bundle, std::string_view asset) {
        if (!bundle) {
            Log::Error("There is no current bundle to take {} from", asset);
            return nullptr;
        }
        if constexpr (std::is_same_v<T, Sprite>) {
            return Sprite::From(bundle->Load(asset));
        } else {
            return bundle->Load<T>(asset);
        }
    }

public:
    std::map<std::string, TexturePtr> imageDic;
    std::map<std::string, BundlePtr> bundleDic;
    std::map<std::string, std::shared_ptr<Transfer>> downloadingRequest;

private:
    BundlePtr bgAB_;
    BundlePtr cardFaceAB_;
};

}  // namespace Tovrin::Common
