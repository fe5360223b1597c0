/*
 * Reads clips from template fields, samples their tracks and moves playheads through them. Reading
 * rejects tracks whose keys are missing or out of order, and Track::Sample relies on that. A
 * Playhead stores a clip's name rather than a pointer, so Advance looks the clip up on each call
 * and returns false if it is gone.
 */
#include "engine/animation/clip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/scene/fields.h"

namespace engine {
namespace {

Ease ReadEase(const FieldValue& value) {
    return static_cast<Ease>(value.AsChoice(EaseNames()));
}

glm::vec4 ReadKeyValue(const FieldValue& value, ClipProperty property) {
    if (property == ClipProperty::Color) return value.As<Color>();
    if (value.Raw().is_boolean()) return glm::vec4{value.As<bool>() ? 1.0f : 0.0f};
    return {value.As<Vec2>(), 0.0f, 0.0f};
}

Track ReadTrack(const FieldValue& value) {
    Track track;
    value.Optional("Node", track.Target);
    // The choice is cast straight to the enum, so this list must keep the order of ClipProperty.
    track.Property = static_cast<ClipProperty>(
        value.At("Property")
            .AsChoice({"Position", "X", "Y", "Scale", "Rotation", "Size", "Alpha", "Color", "Fill", "Active"}));
    const Ease usual = value.Has("Ease") ? ReadEase(value.At("Ease")) : Ease::Linear;
    for (const FieldValue& key : value.At("Keys").Items()) {
        const std::vector<FieldValue> parts = key.Items();
        if (parts.size() < 2) throw std::runtime_error("a key needs a time and a value");
        track.Keys.push_back({parts[0].As<float>(), ReadKeyValue(parts[1], track.Property),
                              parts.size() > 2 ? ReadEase(parts[2]) : usual});
    }
    // Equal times are allowed and make a jump: of two keys at 1, the first is approached before
    // that time and the second holds from it.
    if (track.Keys.empty() || !std::ranges::is_sorted(track.Keys, {}, &Track::Key::Time))
        throw std::runtime_error("a track needs keys, in order of time");
    return track;
}

Clip ReadClip(const FieldValue& value) {
    Clip clip;
    if (value.Has("Tracks")) {
        for (const FieldValue& track : value.At("Tracks").Items()) clip.Tracks.push_back(ReadTrack(track));
    }
    // Runs before the optional Length is read, so that the tracks supply the default: last keys at
    // 0.5 and 2 give 2.
    for (const Track& track : clip.Tracks) clip.Length = std::max(clip.Length, track.Keys.back().Time);
    value.Optional("Length", clip.Length);
    value.Optional("Loop", clip.Loop);
    value.Optional("Next", clip.Next);
    return clip;
}

}  // namespace

glm::vec4 Track::Sample(float time) const {
    // Finds the first key later than time. Before the first key its value holds, and after the
    // last key that one's value does.
    const auto next = std::ranges::upper_bound(Keys, time, {}, &Key::Time);
    if (next == Keys.begin()) return next->Value;
    const Key& last = *std::prev(next);
    if (next == Keys.end() || Property == ClipProperty::Active) return last.Value;
    // The later key's ease shapes the step. Its time is greater than the sampled time, so the
    // divisor is above zero. With keys at 1 and 3, time 1.5 gives 0.25 before easing.
    return glm::mix(last.Value, next->Value, Evaluate(next->Approach, (time - last.Time) / (next->Time - last.Time)));
}

void Read(const FieldValue& value, Clips& into) {
    into.clear();
    for (const auto& item : value.Raw().items()) {
        const Clip& clip = into[item.key()] = ReadClip(value.At(item.key()));
        // Looks in the source rather than in the map, so Next may name a clip that is read later.
        if (!clip.Next.empty() && !value.Has(clip.Next)) throw std::runtime_error("no clip '" + clip.Next + "'");
    }
}

bool Playhead::Advance(const Clips& clips, float seconds) {
    const auto found = clips.find(ClipName);
    if (found == clips.end()) return false;
    const Clip& clip = found->second;
    // The call that set Finished let the caller show the last pose. Next starts one call later, at
    // time 0, and does not use up these seconds.
    if (Finished) {
        if (clip.Next.empty()) return false;
        *this = {clip.Next};
        return true;
    }
    Time += seconds;
    // fmod by zero gives NaN, so a loop without length finishes like a plain clip. Otherwise the
    // overshoot carries on: length 2 and time 2.25 give 0.25.
    if (clip.Loop && clip.Length > 0.0f) {
        Time = std::fmod(Time, clip.Length);
    } else if (Time >= clip.Length) {
        Time = clip.Length;
        Finished = true;
    }
    return true;
}

}  // namespace engine
