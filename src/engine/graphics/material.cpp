/*
 * Reads a material from JSON, looks up its picture when first asked, and applies its brightness to
 * tints.
 */
#include "engine/graphics/material.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/json_fwd.h"
#include "engine/core/json_reader.h"

namespace engine {

Material::Material(std::string_view json) {
    try {
        const Json file = ParseJson(json);
        // A missing key keeps the default, while a value of the wrong type throws.
        Brightness = file.value("Brightness", Brightness);
        Additive = file.value("Additive", Additive);
        texturePath_ = file.value("Texture", texturePath_);
    } catch (const Json::exception& error) {
        throw std::runtime_error(error.what());
    }
}

const TexturePtr& Material::GetTexture() {
    // Taking the path out makes this a single attempt, so a missing picture is reported once and
    // not on every call.
    if (const std::string path = std::exchange(texturePath_, {}); !path.empty()) {
        if (const auto& resolve = Engine::Current().ResolveAsset)
            texture_ = std::dynamic_pointer_cast<Texture>(resolve(path));
        if (!texture_) ReportFault(fmt::format("{}: there is no picture '{}'", Name, path));
    }
    return texture_;
}

Color Material::Shade(Color tint) const {
    // A Brightness of 2 doubles the colour and keeps the alpha; 0.5 keeps the colour and halves
    // the alpha.
    const float light = std::max(Brightness, 1.0f);
    return tint * Color{light, light, light, glm::clamp(Brightness, 0.0f, 1.0f)};
}

}  // namespace engine
