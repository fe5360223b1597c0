#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine {

class FieldValue;

/// Position is the anchored position; X and Y are its halves. Active jumps from key to key.
enum class ClipProperty { Position, X, Y, Scale, Rotation, Size, Alpha, Color, Fill, Active };

/// One property of one node or bone over time:
///
///     {"Node": "hand", "Property": "Position", "Ease": "InOutSine", "Keys": [[0, [0, 0]], [0.5, [80, 0], "OutBack"]]}
///
/// A key is a time, a value (number, [x, y], colour or flag) and optionally the ease that leads to it. Ease defaults
/// to Linear, and Node to the animator's own.
struct Track {
    struct Key {
        float Time = 0.0f;
        glm::vec4 Value{0.0f};
        Ease Approach = Ease::Linear;
    };

    glm::vec4 Sample(float time) const;

    std::string Target = ".";
    ClipProperty Property = ClipProperty::Position;
    std::vector<Key> Keys;
};

/// Tracks that play together: {"Loop": true, "Length": 2, "Next": "idle", "Tracks": [...]}.
/// Length defaults to the last key's time. A clip that does not loop goes on to Next, or holds its last pose.
struct Clip {
    float Length = 0.0f;
    bool Loop = false;
    std::string Next;
    std::vector<Track> Tracks;
};

/// Clips by name.
using Clips = std::map<std::string, Clip>;

void Read(const FieldValue& value, Clips& into);

/// A position in one of a set of clips.
struct Playhead {
    /// Moves on, looping or passing to the next clip. False when there was nothing left to play.
    bool Advance(const Clips& clips, float seconds);

    std::string ClipName;
    float Time = 0.0f;
    bool Finished = false;
};

}  // namespace engine
