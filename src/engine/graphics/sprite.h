#pragma once

#include <memory>

#include "engine/graphics/texture.h"

namespace engine {

class FieldValue;

/// A whole texture as something to show, with its pivot at the centre.
class Sprite final : public Asset {
public:
    explicit Sprite(TexturePtr texture);

    /// The sprite itself, or a texture's sprite (the same one while it is held). Null for anything else.
    static std::shared_ptr<Sprite> From(const AssetPtr& asset);

    const TexturePtr& GetTexture() const { return texture_; }
    /// In design pixels.
    Vec2 Size() const { return texture_->Size(); }

private:
    TexturePtr texture_;
};

using SpritePtr = std::shared_ptr<Sprite>;

/// A picture's path, or "" for none.
void Read(const FieldValue& value, SpritePtr& into);

}  // namespace engine
