// A downloaded bundle's bytes, served by a loopback server and fetched both ways that the game fetches bundles: by the
// download cache, as a card face or a background is, and into the bundle folder, as a journey photo bundle is. Each
// arrival is unpacked and checked, and then used as the game uses it: as the card face (its configuration read and
// every card's sprites decoded), as the background (its scene made), its pictures decoded and its templates made;
// the photo bundle through the bundle manager, its pictures decoded as sprites. At the next launch, offline, the
// cached and stored copies are opened and used in the same ways.
#include <httplib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "app/game_architecture.h"
#include "engine/assets/asset_files.h"
#include "engine/assets/bundle.h"
#include "engine/core/workers.h"
#include "engine/engine.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/net/http.h"
#include "framework/resources/asset_bundle_download.h"
#include "framework/resources/asset_bundle_manager.h"
#include "framework/resources/res_load.h"
#include "fuzz_support.h"
#include "klondike/card.h"
#include "klondike/card_utillity.h"
#include "net/serving.h"
#include "themes/load_image_mgr.h"

namespace Tovrin::Common {
namespace {

constexpr float kFrame = 1.0f / 60;
/// More than the downloads, the unpacking and the opening take, when each frame waits for them.
constexpr int kMostFrames = 40;
/// Frames for what the made templates start.
constexpr int kFramesAfter = 3;
constexpr auto kCached = "http://game.invalid/themes/fuzz_bundle.ab";
constexpr auto kPhotoBundle = "photo_10.ab";
constexpr auto kPhoto = "http://game.invalid/journey/photo_10.ab";
constexpr auto kBackgroundScene = "prefab_main_bg.prefab";
constexpr std::string_view kPackageFolder = "assets/assetspackage/";

/// What the server answers with: the input.
std::string gServed;
std::filesystem::path gDataFolder;
std::string gServer;

EngineConfig Config() {
    EngineConfig config;
    config.Device.ContentFolder = KLONDIKE_DATA_DIR;
    config.Device.DataFolder = gDataFolder;
    config.Device.Id = "fuzz-device";
    config.Seed = 1;
    return config;
}

/// The assets of the resident common.ab and of the fish bundle that an underwater background loads first, by their
/// keys, which the templates of a bundle may use; read once, since opening them per input would take most of the time.
std::map<std::string, AssetPtr>& Shipped() {
    static std::map<std::string, AssetPtr> shipped;
    return shipped;
}

struct Use : ICanUseArchitecture {
    Node* parent = nullptr;
    /// Whether the pictures are decoded. The same bytes are decoded once an input: every use of a bundle in either
    /// launch holds the bytes that came, and decoding is most of the time that an input takes. Only decoded: the texels
    /// that the renderer makes of a decoded picture are the picture target's.
    bool decode = false;

    /// What the renderer asks of a picture that it is to show.
    void Show(const TexturePtr& texture) const {
        if (!texture) return;
        [[maybe_unused]] const Vec2 size = texture->Size();
        // Decoding tells whether it is sound.
        if (decode && !texture->IsValid()) return;
    }

    /// The bundle as a card face, as a background, and entry by entry.
    void Cached(const BundlePtr& bundle) {
        auto& cache = LoadImageMgr::Instance();
        if (cache.UpdateCardFaceRes(bundle, kCached)) {
            const auto& cards = GetUtility<CardUtillity>();
            for (int suit = 0; suit < kSuitSize; ++suit) {
                for (int value = 0; value < kRankSize; ++value) {
                    const auto s = static_cast<CardSuit>(suit);
                    const auto v = static_cast<CardValue>(value);
                    for (const SpritePtr& sprite :
                         {cards.GetSuitSprite(s, v), cards.GetBigSuitSprite(s, v), cards.GetValueSprite(v, s)}) {
                        if (sprite) Show(sprite->GetTexture());
                    }
                }
            }
        }
        cache.UpdateBgRes(bundle);
        if (const auto scene = cache.GetBgSprite<Template>(kBackgroundScene)) scene->Instantiate(parent);
        for (const std::string& name : bundle->AssetNames()) {
            const AssetPtr asset = bundle->Load(name);
            if (const auto picture = std::dynamic_pointer_cast<Texture>(asset)) Show(picture);
            if (const auto made = std::dynamic_pointer_cast<Template>(asset)) made->Instantiate(parent);
        }
    }

    /// The bundle as the journey's photos, each picture by its path as the map asks for it.
    void Photos() {
        const BundlePtr bundle = AssetBundleManager::Instance().GetAssetBundleCache(kPhotoBundle);
        if (!bundle) return;
        for (const std::string& name : bundle->AssetNames()) {
            const std::string path = name.starts_with(kPackageFolder) ? name.substr(kPackageFolder.size()) : name;
            if (const SpritePtr sprite = ResLoad::Instance().GetAssetCache<Sprite>(path)) Show(sprite->GetTexture());
        }
    }
};

void Frames(Engine& engine, int count, const std::function<bool()>& done = {}) {
    for (int frame = 0; frame < count; ++frame) {
        Http().AwaitNewTransfers();
        Workers::Shared().AwaitIdle();
        engine.Step(kFrame);
        if (done && done()) break;
    }
}

void Launch(bool offline) {
    Engine engine(Config());
    Http().SetServer(gServer);
    Http().SetOffline(offline);
    GameArchitecture::Interface();
    auto& bundles = AssetBundleManager::Instance();
    const auto resolve = engine.ResolveAsset;
    engine.ResolveAsset = [resolve](std::string_view path) {
        const auto shipped = Shipped().find(FoldCase(path));
        return shipped != Shipped().end() ? shipped->second : resolve(path);
    };
    bundles.StartRoutine(bundles.Initialize());
    Frames(engine, 2);

    Node& owner = Node::Create("fuzz bundle");
    BundlePtr cached;
    bool cacheDone = false;
    owner.GetOrAdd<Component>().StartRoutine([](BundlePtr& cached, bool& done) -> Routine {
        co_await LoadImageMgr::Instance().LoadBundle(kCached, [&cached](BundlePtr got) { cached = std::move(got); });
        done = true;
    }(cached, cacheDone));
    bool photoDone = false;
    const auto loadPhotos = [&photoDone] {
        ResLoad::Instance().LoadAssetBundleAsync(kPhotoBundle, [&photoDone] { photoDone = true; });
    };
    if (offline) {
        loadPhotos();
    } else {
        AssetBundleDownload::Instance().RequestAssetBundleAsync(
            kPhotoBundle, kPhoto,
            {.downloadEndCallback = loadPhotos,
             .downloadErrorCallback = [&photoDone](const std::string&) { photoDone = true; }});
    }
    Frames(engine, kMostFrames, [&] { return cacheDone && photoDone; });

    Use use;
    use.parent = &owner;
    use.decode = !offline;
    if (cached) use.Cached(cached);
    use.decode = false;
    if (photoDone) use.Photos();
    Frames(engine, kFramesAfter);
    // Not fuzz::AbortOnFaults(): a downloaded template's binding to an asset that its bundle lacks is reported as a
    // fault, as a shipped template's is, though it is the download's and not the game's.
    Workers::Shared().AwaitIdle();
}

int Initialize() {
    Log::SetLevel(Log::Level::Off);
    gDataFolder = fuzz::RunFolder();
    {
        const Engine engine(Config());
        for (const char* name : {"common.ab", "fish.ab"}) {
            const std::string file = std::string(KLONDIKE_DATA_DIR) + "/AssetBundles/" + name;
            const BundlePtr shipped = Bundle::Open(file);
            if (!shipped) {
                std::fprintf(stderr, "cannot open %s\n", file.c_str());
                std::exit(1);
            }
            for (const std::string& asset : shipped->AssetNames()) {
                const std::string key = asset.starts_with(kPackageFolder) ? asset.substr(kPackageFolder.size()) : asset;
                Shipped()[key] = shipped->Load(asset);
            }
        }
    }
    static httplib::Server server;
    for (const char* path : {"/themes/fuzz_bundle.ab", "/journey/photo_10.ab"}) {
        server.Get(path, [](const httplib::Request&, httplib::Response& reply) {
            reply.set_content(gServed, "application/octet-stream");
        });
    }
    static fixtures::Serving serving(server);
    gServer = serving.BaseUrl();
    return 0;
}

int TestOneInput(const std::uint8_t* data, std::size_t size) {
    gServed.assign(reinterpret_cast<const char*>(data), size);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(gDataFolder, error))
        std::filesystem::remove_all(entry.path(), error);
    Launch(false);
    Launch(true);
    return 0;
}

}  // namespace
}  // namespace Tovrin::Common

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return Tovrin::Common::Initialize();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Tovrin::Common::TestOneInput(data, size);
}
