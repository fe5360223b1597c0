/*
 * Simulates and draws short-lived sprites for a scene node. Each frame LateUpdate first moves and
 * ages the particles in the air, then emits new ones, so a newborn is drawn at age zero, exactly
 * where it started. Play, Stop and the loop timer only switch emission; particles already out keep
 * moving until their lifetime ends or Clear drops them. Draw changes none of this state and works
 * out size, opacity and placement afresh from each particle's age.
 */
#include "engine/graphics/particles.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/graphics/draw_list.h"
#include "engine/scene/fields.h"

namespace engine {
namespace {

constexpr int kMostParticles = 2000;

/// Effects draw from a source of their own, so that how the game looks never changes what it deals.
struct EffectRandom : RandomSource {
    EffectRandom() : RandomSource(1) {}
};

float Pick(Vec2 range) {
    return glm::mix(range.x, range.y, Global<EffectRandom>().Range(0.0f, 1.0f));
}

template <class T>
T PickOne(const std::vector<T>& choices, T otherwise) {
    return choices.empty() ? otherwise : choices[Global<EffectRandom>().Range(0, static_cast<int>(choices.size()))];
}

Vec2 Heading(float degrees) {
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

// Interpolates between evenly spaced factors. With {1, 1, 0} and a life of 0.75, `at` is 1.5, so
// the result lies halfway between the second and third factors: 0.5. Life must not be negative or
// above 1, or the index would leave the list.
float OverLife(const std::vector<float>& factors, float life) {
    if (factors.empty()) return 1.0f;
    const float at = life * static_cast<float>(factors.size() - 1);
    const auto index = static_cast<std::size_t>(at);
    return glm::mix(factors[index], factors[std::min(index + 1, factors.size() - 1)], glm::fract(at));
}

/// The points of a grid where the picture is opaque, as fractions of its size from its centre.
std::vector<Vec2> OpaquePoints(const Bitmap& picture) {
    constexpr int kGrid = 64;
    constexpr int kOpaque = 128;
    std::vector<Vec2> points;
    for (int cell = 0; cell < kGrid * kGrid; ++cell) {
        // Half a cell is added to sample cell centres, which also keeps the texel inside the
        // picture. Rows count downwards while y points up, hence the flip below: the first cell
        // gives about (-0.492, 0.492).
        const Vec2 at = (Vec2(cell % kGrid, cell / kGrid) + 0.5f) / float{kGrid};
        const Vec2 texel = at * Vec2(picture.Width, picture.Height);
        if (picture.At(static_cast<int>(texel.x), static_cast<int>(texel.y))[3] >= kOpaque)
            points.emplace_back(at.x - 0.5f, 0.5f - at.y);
    }
    return points;
}

}  // namespace

void ParticleSystem::Describe(Fields& fields) {
    using P = ParticleSystem;
    Drawable::Describe(fields);
    fields.Add("Sprite", &P::Sprite).Add("Material", &P::Material).Add("Additive", &P::Additive);
    fields.Add("PlayOnEnable", &P::PlayOnEnable).Add("Loop", &P::Loop).Add("Duration", &P::Duration);
    fields.Add("Burst", &P::Burst).Add("Rate", &P::Rate).Add("WorldSpace", &P::WorldSpace);
    fields.Add("Area", &P::Area).Add("Radius", &P::Radius).Add("ShapeSprite", &P::ShapeSprite);
    fields.Add("Lifetime", &P::Lifetime).Add("Speed", &P::Speed).Add("Direction", &P::Direction);
    fields.Add("Size", &P::Size).Add("Rotation", &P::Rotation).Add("Spin", &P::Spin).Add("Colors", &P::Colors);
    fields.Add("Gravity", &P::Gravity).Add("Drag", &P::Drag);
    fields.Add("SizeOverLife", &P::SizeOverLife).Add("AlphaOverLife", &P::AlphaOverLife);
}
ENGINE_COMPONENT(ParticleSystem);

void ParticleSystem::Play() {
    emitting_ = burstDue_ = true;
    time_ = owed_ = 0.0f;
}

void ParticleSystem::OnEnable() {
    if (PlayOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::LateUpdate() {
    const float seconds = Time().Delta;
    Advance(seconds);
    if (!emitting_) return;
    // Fractions carry over between frames: a Rate of 30 at 60 frames a second owes 0.5 a frame, so
    // one particle leaves every second frame. The exchange lets the burst count only once per
    // loop.
    owed_ += Rate * seconds + static_cast<float>(std::exchange(burstDue_, false) ? Burst : 0);
    Emit(static_cast<int>(owed_));
    owed_ = glm::fract(owed_);
    time_ += seconds;
    // Tested after emitting, so even a Duration of zero lets the burst out once.
    if (time_ >= Duration) {
        time_ = 0.0f;
        emitting_ = burstDue_ = Loop;
    }
}

void ParticleSystem::Advance(float seconds) {
    // Exponential decay makes the drag independent of frame rate: two half steps multiply to the
    // same factor as one whole step.
    const float kept = std::exp(-Drag * seconds);
    for (Particle& particle : particles_) {
        particle.Age += seconds;
        particle.Velocity = (particle.Velocity + Gravity * seconds) * kept;
        particle.Position += particle.Velocity * seconds;
        particle.Rotation += particle.Spin * seconds;
    }
    // Keeps Age below Lifetime for all that remain, which OverLife relies on.
    std::erase_if(particles_, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
}

void ParticleSystem::Emit(int count) {
    for (; count > 0 && ParticleCount() < kMostParticles; --count) {
        const Vec2 heading = Heading(Pick(Direction));
        // Braced initialisers run in order, so the random draws follow the order of Particle's
        // fields.
        const Particle particle{PickStart(),
                                heading * Pick(Speed),
                                PickOne(Colors, kWhite),
                                Pick(Size),
                                Pick(Rotation),
                                Pick(Spin),
                                Pick(Lifetime),
                                0.0f,
                                GetNode().World()};
        // Draw divides by Lifetime, so a particle without a positive one is never stored.
        if (particle.Lifetime > 0.0f) particles_.push_back(particle);
    }
}

Vec2 ParticleSystem::PickStart() {
    if (ShapeSprite) {
        // Scanning the picture is slow, so its points are kept until a different sprite is set.
        if (std::exchange(sampledShape_, ShapeSprite) != ShapeSprite)
            shapePoints_ = OpaquePoints(ShapeSprite->GetTexture()->Pixels());
        return PickOne(shapePoints_, Vec2{0.0f}) * (Area == Vec2{0.0f} ? ShapeSprite->Size() : Area);
    }
    const Vec2 inBox{Pick({-0.5f, 0.5f}), Pick({-0.5f, 0.5f})};
    // The square root spreads starts evenly over the disc's area; without it they would crowd the
    // centre.
    const float distance = Radius * std::sqrt(Pick({0.0f, 1.0f}));
    return inBox * Area + Heading(Pick({0.0f, 360.0f})) * distance;
}

void ParticleSystem::Draw(DrawList& list) {
    TexturePtr picture = Material ? Material->GetTexture() : nullptr;
    if (!picture && Sprite) picture = Sprite->GetTexture();
    // Scaled by width alone, so Size sets the width and the height keeps the proportions: 200 by
    // 100 gives (0.5, 0.25).
    const Vec2 reach = picture ? picture->Size() / picture->Size().x * 0.5f : Vec2{0.5f};
    const Affine worldToLocal = GetNode().World().Inverse();
    for (const Particle& particle : particles_) {
        const float life = particle.Age / particle.Lifetime;
        Paint paint = Paint::Of(picture, Tint * particle.Tint, Material.get());
        paint.Tint.a *= OverLife(AlphaOverLife, life);
        paint.Additive |= Additive;
        const Affine place =
            Affine::From(particle.Position, particle.Rotation, Vec2{particle.Size * OverLife(SizeOverLife, life)});
        // In world space, Birthplace leads to where the node was at birth and worldToLocal back
        // into its present space; if the node has not moved, the two cancel.
        list.AddQuad(paint, {-reach, reach}, kWholeTexture,
                     WorldSpace ? worldToLocal * particle.Birthplace * place : place);
    }
}

}  // namespace engine
