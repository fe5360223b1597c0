#pragma once

#include <memory>
#include <string>

#include "engine/animation/clip.h"
#include "engine/scene/node.h"

namespace engine {

/// Plays keyframe clips on its node and the descendants. Template fields:
///
///     "Animator": {"Default": "idle", "Speed": 1, "Clips": {"idle": clip, "R": clip}}
///
/// clip.h says how a clip is written. Alpha goes to the node's CanvasGroup, or else to its drawable.
class Animator final : public Component {
public:
    static void Describe(Fields& fields);

    /// Starts a clip from its beginning; on an inactive node, when that becomes active. An unknown name is a fault.
    void Play(const std::string& clip);
    /// A trigger starts the clip of its own name.
    void SetTrigger(const std::string& trigger) { Play(trigger); }
    void Stop() { playhead_ = {}; }
    bool IsPlaying() const { return !playhead_.ClipName.empty() && !playhead_.Finished; }
    const std::string& CurrentClip() const { return playhead_.ClipName; }

    /// Starts whenever the node becomes active.
    std::string Default;
    /// A factor on time; 0 holds the pose.
    float Speed = 1.0f;
    engine::Clips Clips;

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;
    void Pose(const std::string& clip, float time);

    Playhead playhead_;
};

}  // namespace engine
