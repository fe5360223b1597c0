/*
 * Turns textures into shareable sprites and reads them from template fields; the texture remembers
 * its sprite only weakly, so the two never keep each other alive.
 */
#include "engine/graphics/sprite.h"

#include "engine/scene/fields.h"

namespace engine {

Sprite::Sprite(TexturePtr texture) : texture_(std::move(texture)) {
    Name = texture_->Name;
}

SpritePtr Sprite::From(const AssetPtr& asset) {
    const auto texture = std::dynamic_pointer_cast<Texture>(asset);
    if (!texture) return std::dynamic_pointer_cast<Sprite>(asset);
    SpritePtr sprite = texture->sprite_.lock();
    if (!sprite) texture->sprite_ = sprite = std::make_shared<Sprite>(texture);
    return sprite;
}

void Read(const FieldValue& value, SpritePtr& into) {
    // Cleared first, so the field holds nothing when the read throws.
    into = nullptr;
    if (value.As<std::string>().empty()) return;
    into = Sprite::From(value.AsAsset());
    if (!into) throw std::runtime_error("the asset is not a picture");
}

}  // namespace engine
