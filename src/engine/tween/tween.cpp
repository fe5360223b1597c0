/*
 * Creates timelines, hands out weak handles to them and steps them. Custom, After and MakeSequence
 * register a timeline with the global TweenRunner, whose Step advances the ages and drops what is
 * over. Adding a tween to a sequence marks it as nested; from then on the outer timeline owns and
 * plays it, and the runner lets it go.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/core/fault.h"
#include "engine/core/global.h"
#include "engine/core/time.h"
#include "engine/tween/timeline.h"

namespace engine {
namespace {

std::shared_ptr<Timeline> Launch(Object& target, float seconds, Ease ease) {
    auto timeline = std::make_shared<Timeline>();
    timeline->Target = &target;
    timeline->Duration = std::max(seconds, 0.0f);
    timeline->Curve = [ease](float t) { return Evaluate(ease, t); };
    // The runner holds the owning reference; handles are weak, so a tween plays on when its caller
    // drops the handle.
    Global<TweenRunner>().Running.push_back(timeline);
    return timeline;
}

void Advance(Timeline& timeline) {
    // Returns before Play, so a tween held still runs no OnUpdate either.
    if (timeline.Speed == 0.0f) return;
    timeline.Age += (timeline.Unscaled ? Time().UnscaledDelta : Time().Delta) * timeline.Speed;
    if (timeline.Age >= timeline.Delay) timeline.Play(timeline.Age - timeline.Delay);
}

}  // namespace

std::shared_ptr<Timeline> Tween::Lock() const {
    auto timeline = timeline_.lock();
    // A killed timeline stays in the list until Step removes it, so the weak pointer alone doesn't
    // tell whether the tween is over.
    return timeline && timeline->IsAlive() ? timeline : nullptr;
}

template <class Change>
Tween Tween::With(Change change) const {
    // A callback may overwrite the handle that this call was made on.
    Tween self = *this;
    if (const auto timeline = Lock()) change(*timeline);
    return self;
}

bool Tween::IsActive() const {
    return Lock() != nullptr;
}

Tween Tween::Ease(engine::Ease ease) const {
    return Ease([ease](float t) { return Evaluate(ease, t); });
}

Tween Tween::Ease(std::function<float(float)> curve) const {
    return With([&](Timeline& timeline) { timeline.Curve = std::move(curve); });
}

Tween Tween::Delay(float seconds) const {
    return With([&](Timeline& timeline) { timeline.Delay = std::max(seconds, 0.0f); });
}

Tween Tween::Loops(int count, LoopType type) const {
    return With([&](Timeline& timeline) {
        // A count of 0 plays once; a negative count is endless, as Length reads it.
        timeline.Loops = count == 0 ? 1 : count;
        timeline.Yoyo = type == LoopType::Yoyo;
    });
}

Tween Tween::Speed(float factor) const {
    return With([&](Timeline& timeline) { timeline.Speed = factor; });
}

Tween Tween::Unscaled() const {
    return With([](Timeline& timeline) { timeline.Unscaled = true; });
}

Tween Tween::OnStart(std::function<void()> callback) const {
    return With([&](Timeline& timeline) { timeline.OnStart = std::move(callback); });
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    return With([&](Timeline& timeline) { timeline.OnUpdate = std::move(callback); });
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    return With([&](Timeline& timeline) { timeline.OnComplete = std::move(callback); });
}

float Tween::Elapsed() const {
    const auto timeline = Lock();
    return timeline ? std::max(static_cast<float>(timeline->Age - timeline->Delay), 0.0f) : 0.0f;
}

Tween Tween::Seek(float seconds) const {
    return With([&](Timeline& timeline) {
        timeline.Age = timeline.Delay + std::max(seconds, 0.0f);
        // Shows the new state at once instead of at the next step, so seeking past the end
        // completes the tween within this call.
        timeline.Play(std::max(seconds, 0.0f));
    });
}

void Tween::Kill(bool complete) const {
    With([&](Timeline& timeline) {
        // Must come before Killed is set, since Play ignores a dead timeline. An endless one has
        // no end to jump to.
        if (complete && timeline.Loops > 0) timeline.Play(timeline.Length());
        timeline.Killed = true;
    });
}

Sequence Sequence::Insert(float at, const Tween& tween) const {
    const auto outer = Lock();
    const auto inner = tween.Lock();
    if (!outer || !inner) return *this;
    inner->Nested = true;
    // An endless part would make the sequence's duration infinite, so it plays once.
    inner->Loops = std::max(inner->Loops, 1);
    // The part's delay moves into its start: at 1 with a delay of 0.5 it starts at 1.5, and with a
    // length of 2 the sequence lasts at least 3.5. Step passes over nested timelines, so the
    // part's own Speed and Unscaled have no effect.
    const float start = at + inner->Delay;
    // Parts with equal starts keep the order in which they were added.
    outer->Parts.insert(std::ranges::upper_bound(outer->Parts, start, {}, &Timeline::Part::At), {start, inner});
    outer->Duration = std::max(outer->Duration, start + static_cast<float>(inner->Length()));
    return *this;
}

Sequence Sequence::Append(const Tween& tween) const {
    // After appending A of 1 second and B of 2 seconds, this mark is 1, so a joined tween starts
    // together with B.
    With([](Timeline& timeline) { timeline.LastAppendAt = timeline.Duration; });
    return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const {
    const auto timeline = Lock();
    return timeline ? Insert(timeline->LastAppendAt, tween) : *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    With([&](Timeline& timeline) {
        // A Join after an interval starts with the interval, not after it.
        timeline.LastAppendAt = timeline.Duration;
        timeline.Duration += std::max(seconds, 0.0f);
    });
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    const auto timeline = Lock();
    return timeline ? Append(tween::After(*timeline->Target, 0.0f, std::move(callback))) : *this;
}

Sequence Sequence::InsertCallback(float at, std::function<void()> callback) const {
    const auto timeline = Lock();
    return timeline ? Insert(at, tween::After(*timeline->Target, 0.0f, std::move(callback))) : *this;
}

void TweenRunner::Step() {
    // Iterates over a copy, because callbacks may start tweens and so grow Running; the new ones
    // get their first step next time.
    for (const auto& timeline : std::vector(Running)) {
        try {
            if (!timeline->Nested) Advance(*timeline);
        } catch (const std::exception& error) {
            ReportFault(std::string("tween: ") + error.what());
            // An exception ends only the tween that threw; the rest are still stepped.
            timeline->Killed = true;
        }
    }
    std::erase_if(Running, [](const auto& timeline) { return timeline->Nested || !timeline->IsAlive(); });
}

void TweenRunner::Kill(const Object& target, bool complete) {
    // Tweens leave the list only in Step, so the first `count` entries are a snapshot.
    for (std::size_t i = 0, count = Running.size(); i < count; ++i) {
        // Completing a tween runs callbacks that may add others and move the list's storage, so
        // entries are reached by index.
        if (!Running[i]->Nested && Running[i]->Target.Get() == &target) Tween(Running[i]).Kill(complete);
    }
}

void TweenRunner::Clear() {
    // Running is already empty when the old timelines are destroyed, so anything their callbacks'
    // captures do on destruction meets a valid list.
    std::exchange(Running, {});
}

namespace tween {

Tween Custom(Object& target, float seconds, std::function<Applier()> begin) {
    const auto timeline = Launch(target, seconds, Ease::OutQuad);
    timeline->Begin = std::move(begin);
    return Tween(timeline);
}

Tween After(Object& target, float seconds, std::function<void()> callback) {
    // Without a Begin there is no value to apply; the timeline just lasts the given time and then
    // runs OnComplete.
    return Tween(Launch(target, seconds, Ease::Linear)).OnComplete(std::move(callback));
}

Sequence MakeSequence(Object& target) {
    // The length starts at 0 and grows with the parts. A sequence still empty at its first step is
    // over right then, so fill it before that.
    return Sequence(Launch(target, 0.0f, Ease::Linear));
}

void Kill(const Object& target, bool complete) {
    Global<TweenRunner>().Kill(target, complete);
}

}  // namespace tween
}  // namespace engine
