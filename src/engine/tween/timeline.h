#pragma once

#include "engine/tween/tween.h"

namespace engine {

/// The state behind a Tween or a Sequence. A sequence is a time line with parts; a callback is a part of no length.
struct Timeline {
    struct Part {
        float At = 0.0f;
        std::shared_ptr<Timeline> Inner;
    };

    Handle<Object> Target;
    float Duration = 0.0f;
    float Delay = 0.0f;
    float Speed = 1.0f;
    int Loops = 1;
    bool Yoyo = false;
    bool Unscaled = false;
    std::function<float(float)> Curve;
    std::function<tween::Applier()> Begin;
    std::function<void()> OnStart;
    std::function<void()> OnUpdate;
    std::function<void()> OnComplete;

    /// In order of their start.
    std::vector<Part> Parts;
    float LastAppendAt = 0.0f;
    bool Nested = false;

    /// Since it was made, the delay included.
    double Age = 0.0;
    bool Killed = false;

    bool IsAlive() const { return !Killed && Target; }
    /// All loops together; infinite for an endless one.
    double Length() const;
    /// Shows the state at a time after the delay, and runs the callbacks on the way.
    void Play(double time);

private:
    void Start();
    void Show(float position);
    void Rewind();

    tween::Applier apply_;
    bool started_ = false;
    bool playing_ = false;
    bool completed_ = false;
    int loop_ = 0;
};

}  // namespace engine
