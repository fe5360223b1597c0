#pragma once

#include "engine/graphics/texture.h"
#include "engine/scene/node.h"

namespace engine {

/// On a camera's node: while it is enabled, Output is a blurred copy of what that camera sees.
/// Whatever shows Output is left out of the copy, and the blur costs nothing while nothing shows it.
class CameraBlur : public Component {
public:
    const TexturePtr& Output() const { return output_; }

    /// The copy is the screen halved this many times.
    int DownSampleNum = 1;
    /// How far apart the samples of the first pass lie, in screen pixels. Each further pass adds a texel.
    float BlurSpreadSize = 1.0f;
    int BlurIterations = 2;

private:
    TexturePtr output_ = std::make_shared<Texture>(Bitmap::Blank(1, 1));
};

}  // namespace engine
