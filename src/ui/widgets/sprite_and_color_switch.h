#pragma once

#include <vector>

#include "app/namespaces.h"
#include "engine/engine.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"

namespace Tovrin::Common {

/// Gives the image on its node one of a list of sprites, or the image and the text one of a list of colours, by index.
class SpriteAndColorSwitch final : public Component {
public:
    static void Describe(Fields& fields);

    void SwitchSpriteByIndex(int index);
    void SwitchColor(int index);

    std::vector<SpritePtr> sprites;
    std::vector<Color> colors;

private:
    engine::Image* Img();
    engine::Text* TextOf();

    Handle<engine::Image> img;
    Handle<engine::Text> text;
};

}  // namespace Tovrin::Common
