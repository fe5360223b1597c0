#include "engine/assets/asset_files.h"

#include "engine/audio/audio_clip.h"
#include "engine/graphics/texture.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

AssetPtr MakeOfKind(std::string_view extension, std::string bytes, std::string_view sidecar) {
    if (extension == ".png" || extension == ".jpg" || extension == ".jpeg")
        return std::make_shared<Texture>(std::move(bytes), sidecar);
    if (extension == ".mp3" || extension == ".wav") return std::make_shared<AudioClip>(std::move(bytes));
    if (extension == ".prefab") return std::make_shared<Template>(std::move(bytes));
    return std::make_shared<TextAsset>(std::move(bytes));
}

}  // namespace

AssetPtr MakeAsset(const std::string& name, std::string bytes, std::string_view sidecar) {
    AssetPtr asset = MakeOfKind(name.substr(WithoutExtension(name).size()), std::move(bytes), sidecar);
    asset->Name = name;
    return asset;
}

std::string FoldCase(std::string_view path) {
    std::string folded(path);
    for (char& letter : folded) {
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    }
    return folded;
}

std::string_view WithoutExtension(std::string_view path) {
    const std::size_t last = path.find_last_of("./");
    return last != std::string_view::npos && path[last] == '.' ? path.substr(0, last) : path;
}

}  // namespace engine
