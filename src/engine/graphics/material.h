#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/texture.h"

namespace engine {

/// A way of drawing, shared by all that wear it. A ".mat" file is JSON with any of
/// {"Brightness": 1, "Additive": false, "Texture": "path/of/picture.png"}.
class Material final : public Asset {
public:
    Material() = default;
    /// Throws std::runtime_error when the text is not such a file.
    explicit Material(std::string_view json);

    /// The picture for particles, looked up on first use. Null when there is none.
    const TexturePtr& GetTexture();
    /// A tint as this material shows it.
    Color Shade(Color tint) const;

    /// 1 leaves the picture as it is; above that it brightens, and towards 0 it fades out.
    float Brightness = 1.0f;
    /// Adds light to what lies behind instead of covering it.
    bool Additive = false;

private:
    std::string texturePath_;
    TexturePtr texture_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
