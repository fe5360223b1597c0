#pragma once

#include <vector>

#include "engine/graphics/drawable.h"
#include "engine/graphics/material.h"
#include "engine/graphics/sprite.h"

namespace engine {

/// Emits and draws small pictures. Lengths are in the node's units: design pixels under a canvas, world units on the
/// table. A range is [least, most] or one number. Every public field is a template field, as are Color and
/// SortingOrder.
class ParticleSystem final : public Drawable {
public:
    static void Describe(Fields& fields);

    /// Starts emitting from the beginning.
    void Play();
    /// Stops emitting; what is in the air lives on.
    void Stop() { emitting_ = false; }
    void Clear() { particles_.clear(); }
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    void Draw(DrawList& list) override;

    /// The picture, unless the material has one. With neither, particles are squares.
    SpritePtr Sprite;
    MaterialPtr Material;
    bool Additive = false;

    /// Plays whenever the node becomes active. Deactivating clears it.
    bool PlayOnEnable = true;
    bool Loop = false;
    /// Seconds of emission, or of one loop.
    float Duration = 1.0f;
    /// Particles at the start of each loop.
    int Burst = 0;
    /// Particles a second.
    float Rate = 0.0f;
    /// Leaves particles behind when the node moves, as a trail.
    bool WorldSpace = false;

    /// They start within a box of this size around the node, plus a disc of this radius...
    Vec2 Area{0.0f};
    float Radius = 0.0f;
    /// ...or on the opaque part of this picture, laid over Area or else at its size in design pixels.
    SpritePtr ShapeSprite;

    /// Ranges. Direction is in degrees anticlockwise from the right, Size is the width, Spin degrees a second.
    Vec2 Lifetime{1.0f};
    Vec2 Speed{0.0f};
    Vec2 Direction{0.0f, 360.0f};
    Vec2 Size{1.0f};
    Vec2 Rotation{0.0f};
    Vec2 Spin{0.0f};
    /// Each particle takes one of these, if there are any.
    std::vector<Color> Colors;

    /// An acceleration, [x, y].
    Vec2 Gravity{0.0f};
    /// The rate at which speed decays, per second.
    float Drag = 0.0f;
    /// Factors spread evenly over a particle's life.
    std::vector<float> SizeOverLife{1.0f};
    std::vector<float> AlphaOverLife{1.0f, 1.0f, 0.0f};

private:
    struct Particle {
        Vec2 Position;
        Vec2 Velocity;
        Color Tint;
        float Size;
        float Rotation;
        float Spin;
        float Lifetime;
        float Age = 0.0f;
        /// The node's place in the world at birth.
        Affine Birthplace;
    };

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Advance(float seconds);
    void Emit(int count);
    Vec2 PickStart();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool burstDue_ = false;
    float time_ = 0.0f;
    /// The fraction of a particle that the rate still owes.
    float owed_ = 0.0f;
    SpritePtr sampledShape_;
    std::vector<Vec2> shapePoints_;
};

}  // namespace engine
