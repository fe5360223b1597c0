#pragma once

#include <memory>

#include "engine/graphics/bitmap.h"

namespace engine {

/// A part of the window, in pixels from its bottom left corner.
struct Viewport {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const Viewport&) const = default;
};

/// Draws the current scene with OpenGL ES 3. The host keeps a context current for as long as the renderer lives.
class Renderer {
public:
    /// Throws std::runtime_error when the context cannot run the shaders.
    Renderer();
    ~Renderer();

    /// Draws into the window, black outside the viewport. Unless forced, a frame equal to the last one is not drawn,
    /// nor one whose pictures are still being decoded: then the answer is false and the host must not swap.
    bool Draw(const Viewport& viewport, bool force = false);
    /// Whether the last Draw held back a changed frame because its pictures were not ready.
    bool IsHolding() const;

    /// Draws off screen and reads the picture back.
    Bitmap Capture(int width, int height);

private:
    class Painter;
    std::unique_ptr<Painter> painter_;
};

}  // namespace engine
