// A scene template's text, through its parse, its includes and patches, the binding of its fields and a frame of the
// nodes it makes. The shipped templates of the resident bundle common.ab (the kit among them) can be included.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/assets/asset_files.h"
#include "engine/assets/bundle.h"
#include "engine/assets/resources.h"
#include "engine/core/workers.h"
#include "engine/engine.h"

namespace {

engine::EngineConfig Config() {
    engine::EngineConfig config;
    config.Device.ContentFolder = KLONDIKE_DATA_DIR;
    config.Device.Id = "fuzz-device";
    config.Seed = 1;
    return config;
}

/// The assets of common.ab by their keys, as Bundle::FindInOpen finds them; read once, since unpacking it per input
/// would take most of the time.
std::map<std::string, engine::AssetPtr>& Shipped() {
    static std::map<std::string, engine::AssetPtr> shipped;
    return shipped;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetLevel(engine::Log::Level::Off);
    const engine::Engine engine(Config());
    const std::string file = std::string(KLONDIKE_DATA_DIR) + "/AssetBundles/common.ab";
    const engine::BundlePtr common = engine::Bundle::Open(file);
    if (!common) {
        std::fprintf(stderr, "cannot open %s\n", file.c_str());
        std::exit(1);
    }
    constexpr std::string_view kPackageFolder = "assets/assetspackage/";
    for (const std::string& name : common->AssetNames()) {
        Shipped()[name.starts_with(kPackageFolder) ? name.substr(kPackageFolder.size()) : name] = common->Load(name);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine engine(Config());
    engine.ResolveAsset = [](std::string_view path) {
        const auto shipped = Shipped().find(engine::FoldCase(path));
        return shipped != Shipped().end() ? shipped->second : engine::Resources().Load(path);
    };
    const auto made = std::make_shared<engine::Template>(std::string(reinterpret_cast<const char*>(data), size));
    made->Name = "fuzz.prefab";
    made->Instantiate();
    engine::Workers::Shared().AwaitIdle();
    engine.Step(1.0f / 60.0f);
    engine::Workers::Shared().AwaitIdle();
    return 0;
}
