/*
 * Loads jointed figures from JSON, poses them by a clip and draws them. Read builds the bones and
 * tries every clip once. After that, Update keeps the playhead and the public Animation name in
 * step, PosedBones applies the clip to a copy of the rest pose, and Draw chains the joints and
 * adds the quads. Posing leaves the shared data untouched, so several skeletons can use it at
 * once.
 */
#include "engine/animation/skeleton.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <numeric>

#include "engine/core/json_reader.h"
#include "engine/core/time.h"
#include "engine/graphics/draw_list.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

using Bone = SkeletonData::Bone;

int IndexOf(const std::vector<Bone>& bones, const std::string& name) {
    const auto found = std::ranges::find(bones, name, &Bone::Name);
    if (found == bones.end()) throw std::runtime_error("there is no bone '" + name + "'");
    return static_cast<int>(found - bones.begin());
}

Bone ReadBone(const FieldValue& value, const std::vector<Bone>& earlier) {
    Bone bone;
    bone.Name = value.At("Name").As<std::string>();
    // Searches only the bones read so far, so a parent listed later is an error. Draw depends on
    // this order.
    if (value.Has("Parent")) bone.Parent = IndexOf(earlier, value.At("Parent").As<std::string>());
    value.Optional("Position", bone.Position);
    value.Optional("Rotation", bone.Rotation);
    value.Optional("Scale", bone.Scale);
    value.Optional("Alpha", bone.Alpha);
    value.Optional("Sprite", bone.Sprite);
    value.Optional("Offset", bone.Offset);
    value.Optional("Order", bone.Order);
    return bone;
}

void Apply(Bone& bone, ClipProperty property, glm::vec4 value) {
    switch (property) {
        case ClipProperty::Position:
            bone.Position = Vec2{value};
            return;
        case ClipProperty::X:
            bone.Position.x = value.x;
            return;
        case ClipProperty::Y:
            bone.Position.y = value.x;
            return;
        case ClipProperty::Scale:
            bone.Scale = Vec2{value};
            return;
        case ClipProperty::Rotation:
            bone.Rotation = value.x;
            return;
        case ClipProperty::Alpha:
            bone.Alpha = value.x;
            return;
        default:
            // Size, Color, Fill and Active end here. The trial pose in Read turns that into a
            // loading error.
            throw std::runtime_error("a track animates a property that bones do not have");
    }
}

// Tracks apply in their listed order, so a later one wins over an earlier one for the same bone
// and property. Each target must be a bone's name, and nothing here treats the default "." as
// special.
void Pose(std::vector<Bone>& bones, const Clip& clip, float time) {
    for (const Track& track : clip.Tracks)
        Apply(bones[IndexOf(bones, track.Target)], track.Property, track.Sample(time));
}

}  // namespace

void Read(const FieldValue& value, SkeletonDataPtr& into) {
    const Json json = ParseJson(value.As<std::shared_ptr<TextAsset>>()->Text);
    const FieldValue file(json, value.Owner());
    SkeletonData data;
    const std::string fileName = std::filesystem::path(value.As<std::string>()).filename();
    // Cuts at the first dot, so "fish.rig.json" becomes "fish".
    data.Name = fileName.substr(0, fileName.find('.'));
    for (const FieldValue& bone : file.At("Bones").Items()) data.Bones.push_back(ReadBone(bone, data.Bones));
    file.Optional("Clips", data.Clips);
    // A trial pose finds bad tracks now, while the error can still name the template.
    std::vector<Bone> trial = data.Bones;
    // Time 0 is enough, because a missing bone or an unsupported property fails at any time.
    // Values left over from one clip to the next do not matter, since the trial bones are thrown
    // away.
    for (const auto& [name, clip] : data.Clips) Pose(trial, clip, 0.0f);
    into = std::make_shared<SkeletonData>(std::move(data));
}

void Skeleton::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields.Add("Data", &Skeleton::Data).Add("Animation", &Skeleton::Animation).Add("TimeScale", &Skeleton::TimeScale);
}
ENGINE_COMPONENT(Skeleton);

void Skeleton::Play(const std::string& clip) {
    Animation = clip;
    playhead_ = {clip};
}

void Skeleton::Update() {
    // Code may assign Animation directly; the difference is noticed here and starts that clip from
    // its beginning.
    if (playhead_.ClipName != Animation) Play(Animation);
    if (Data) playhead_.Advance(Data->Clips, Time().Delta * TimeScale);
    // Advance may have passed to the clip's Next. Without copying the name back, the comparison
    // above would restart the old clip on the next update.
    Animation = playhead_.ClipName;
}

// Data must be set, which Draw checks before calling.
std::vector<Bone> Skeleton::PosedBones() const {
    std::vector<Bone> bones = Data->Bones;
    if (const auto clip = Data->Clips.find(Animation); clip != Data->Clips.end())
        Pose(bones, clip->second, playhead_.Time);
    return bones;
}

void Skeleton::Draw(DrawList& list) {
    if (!Data) return;
    const std::vector<Bone> bones = PosedBones();
    std::vector<Affine> joints;
    for (const Bone& bone : bones) {
        const Affine local = Affine::From(bone.Position, bone.Rotation, bone.Scale);
        // The parent's joint is already in the list because parents come first. With no rotation
        // and a scale of 1, a child at x 10 under a root at x 60 lands at 70.
        joints.push_back(bone.Parent < 0 ? local : joints[bone.Parent] * local);
    }
    std::vector<std::size_t> order(bones.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices so that bones and joints still match. Equal orders keep the file's sequence:
    // orders 0, -1, 0 draw bones 1, 0, 2.
    std::ranges::stable_sort(order, {}, [&](std::size_t index) { return bones[index].Order; });
    for (const std::size_t index : order) {
        const Bone& bone = bones[index];
        // A bone without a picture still moves its children, since its joint was computed above.
        if (!bone.Sprite) continue;
        // Half the size on each side of Offset: a picture 40 wide with Offset x 25 spans 5 to 45.
        const Vec2 reach = bone.Sprite->Size() * 0.5f;
        // Alpha is the bone's own times the tint; unlike the joint, it is not inherited from the
        // parent.
        list.AddQuad({bone.Sprite->GetTexture(), Tint * Color{1.0f, 1.0f, 1.0f, bone.Alpha}},
                     {bone.Offset - reach, bone.Offset + reach}, kWholeTexture, joints[index]);
    }
}

}  // namespace engine
