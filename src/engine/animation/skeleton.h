#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/clip.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

/// A jointed figure and its clips, read from a JSON file that a template names:
///
///     {"Bones": [{"Name": "body", "Sprite": "fish/body.png"},
///                {"Name": "tail", "Parent": "body", "Position": [60, 0], "Rotation": 0, "Scale": 1,
///                 "Sprite": "fish/tail.png", "Offset": [25, 0], "Order": -1}],
///      "Clips": {"swim": clip}}
///
/// A parent comes before its children. Offset is the picture's centre from the joint; higher orders draw later. Tracks
/// (clip.h) name bones and replace their Position, X, Y, Rotation, Scale or Alpha.
struct SkeletonData {
    struct Bone {
        std::string Name;
        int Parent = -1;
        Vec2 Position{0.0f};
        float Rotation = 0.0f;
        Vec2 Scale{1.0f};
        float Alpha = 1.0f;
        SpritePtr Sprite;
        Vec2 Offset{0.0f};
        int Order = 0;
    };

    /// The file's name without folder and extensions.
    std::string Name;
    std::vector<Bone> Bones;
    engine::Clips Clips;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

void Read(const FieldValue& value, SkeletonDataPtr& into);

/// Draws a skeleton around its node's pivot, in design pixels; in the world, scale the node by 0.01. Touches land on
/// the node's rectangle. Template fields: Data, Animation, TimeScale, Color, RaycastTarget, SortingOrder.
class Skeleton : public Graphic {
public:
    static void Describe(Fields& fields);

    /// Starts a clip from its beginning.
    void Play(const std::string& clip);
    void Draw(DrawList& list) override;

    /// May be swapped at any time.
    SkeletonDataPtr Data;
    /// The clip that plays. Data that has none of this name stands in its rest pose.
    std::string Animation;
    float TimeScale = 1.0f;

private:
    void Update() override;
    std::vector<SkeletonData::Bone> PosedBones() const;

    Playhead playhead_;
};

}  // namespace engine
