#pragma once

#include "bench/frame_clock.h"

namespace engine {
class GlWindow;
}

namespace bench {

/// What the floor measured: its median frame, and the time from making its engine to its first frame on screen.
struct Floor {
    double Frame = 0;
    double FirstFrame = 0;
    double PeakMegabytes = 0;
};

/// The least a frame of this game can cost on this machine: a bare engine on the game's GL context that draws one
/// full-screen picture and 52 card quads, one of them moved each frame so that none is skipped.
Floor MeasureFloor(engine::GlWindow& window, int frames);

}  // namespace bench
