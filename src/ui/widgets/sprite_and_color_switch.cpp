/*
 * Looks up the image and the text on its own node when first needed and keeps them in handles.
 * Both switches check for a component first and for the index second; if either check fails, they
 * log an error with the node's name and change nothing.
 */
#include "ui/widgets/sprite_and_color_switch.h"

namespace Tovrin::Common {

ENGINE_COMPONENT(SpriteAndColorSwitch);

void SpriteAndColorSwitch::Describe(Fields& fields) {
    fields.Add("sprites", &SpriteAndColorSwitch::sprites).Add("colors", &SpriteAndColorSwitch::colors);
}

engine::Image* SpriteAndColorSwitch::Img() {
    // A lookup that finds nothing is repeated at the next call.
    if (!img) img = GetNode().Get<engine::Image>();
    return img.Get();
}

engine::Text* SpriteAndColorSwitch::TextOf() {
    if (!text) text = GetNode().Get<engine::Text>();
    return text.Get();
}

// An empty list counts as any other list that the index falls outside of.

void SpriteAndColorSwitch::SwitchSpriteByIndex(int index) {
    const std::string& name = GetNode().Name;
    engine::Image* image = Img();
    if (!image) return Log::Error("SpriteAndColorSwitch {} 该组件没有 Image 组件！", name);
    if (index < 0 || index >= static_cast<int>(sprites.size())) {
        return Log::Error("SpriteAndColorSwitch switch sprite {} 下标 {} 越界！", name, index);
    }
    image->Sprite = sprites[static_cast<std::size_t>(index)];
}

void SpriteAndColorSwitch::SwitchColor(int index) {
    const std::string& name = GetNode().Name;
    engine::Image* image = Img();
    engine::Text* label = TextOf();
    // One of the two is enough. With both present they get the same colour, and a bad index leaves
    // both as they were.
    if (!image && !label) return Log::Error("SpriteAndColorSwitch {} 该组件没有 Image 和 Text 组件！", name);
    if (index < 0 || index >= static_cast<int>(colors.size())) {
        return Log::Error("SpriteAndColorSwitch switch color {} 下标 {} 越界！", name, index);
    }
    const Color color = colors[static_cast<std::size_t>(index)];
    if (image) image->Tint = color;
    if (label) label->Tint = color;
}

}  // namespace Tovrin::Common
