/*
 * Plays one clip at a time by moving a playhead and writing sampled values into the node tree.
 * Update advances the playhead, Pose samples each track at the new time, and Apply stores the
 * value on the target node or one of its components. Runtime errors from a missing node or
 * component are caught in Pose, which reports them and stops playback.
 */
#include "engine/animation/animator.h"

#include "engine/core/engine.h"
#include "engine/scene/fields.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

template <class T>
T& Need(const Node& node) {
    if (T* component = node.Get<T>()) return *component;
    throw std::runtime_error("'" + node.Name + "' lacks the component that a clip animates");
}

float& AlphaOf(const Node& node) {
    auto* group = node.Get<CanvasGroup>();
    return group ? group->Alpha : Need<Drawable>(node).Tint.a;
}

void Apply(Node& node, ClipProperty property, glm::vec4 value) {
    switch (property) {
        case ClipProperty::Position:
            return node.SetAnchoredPosition(Vec2{value});
        case ClipProperty::X:
            return node.SetAnchoredPosition({value.x, node.AnchoredPosition().y});
        case ClipProperty::Y:
            // The single number of a Y key sits in the first component, as it does for X.
            return node.SetAnchoredPosition({node.AnchoredPosition().x, value.x});
        case ClipProperty::Scale:
            return node.SetScale(Vec2{value});
        case ClipProperty::Rotation:
            return node.SetLocalRotation(value.x);
        case ClipProperty::Size:
            return node.SetSizeDelta(Vec2{value});
        case ClipProperty::Active:
            return node.SetActive(value.x != 0.0f);
        case ClipProperty::Alpha:
            AlphaOf(node) = value.x;
            return;
        case ClipProperty::Color:
            Need<Drawable>(node).Tint = value;
            return;
        case ClipProperty::Fill:
            Need<Image>(node).FillAmount = value.x;
            return;
    }
}

}  // namespace

void Animator::Describe(Fields& fields) {
    fields.Add("Default", &Animator::Default).Add("Speed", &Animator::Speed).Add("Clips", &Animator::Clips);
}
ENGINE_COMPONENT(Animator);

void Animator::Play(const std::string& clip) {
    if (!Clips.contains(clip)) return ReportFault(fmt::format("'{}' has no clip '{}'", GetNode().Name, clip));
    // Replacing the whole playhead resets Time and Finished, so playing the current clip again
    // restarts it.
    playhead_ = {clip};
    // Shows the first frame at once instead of at the next Update. When not live, the name waits
    // in the playhead for OnEnable.
    if (IsLive()) Pose(clip, 0.0f);
}

void Animator::OnEnable() {
    // A clip requested while the node was inactive takes precedence over Default.
    const std::string clip = playhead_.ClipName.empty() ? Default : playhead_.ClipName;
    if (!clip.empty()) Play(clip);
}

void Animator::Update() {
    // Once a clip has finished with no Next, Advance returns false and the nodes are no longer
    // written.
    if (playhead_.Advance(Clips, Time().Delta * Speed)) Pose(playhead_.ClipName, playhead_.Time);
}

void Animator::Pose(const std::string& clip, float time) {
    try {
        for (const Track& track : Clips.at(clip).Tracks) {
            Node* target = track.Target == "." ? &GetNode() : GetNode().Find(track.Target);
            // Tracks before the failing one have already been applied and stay so.
            if (!target) throw std::runtime_error("there is no node '" + track.Target + "'");
            Apply(*target, track.Property, track.Sample(time));
        }
    } catch (const std::runtime_error& error) {
        // The message must be built before Stop, because clip may refer to the playhead's own
        // name, which Stop clears.
        ReportFault(fmt::format("Clip '{}' of '{}': {}", clip, GetNode().Name, error.what()));
        Stop();
    }
}

}  // namespace engine
