/*
 * Turns linear progress into eased progress. Evaluate splits an enum value into a curve family and
 * a direction, then derives the slow end and the two-sided shape by mirroring the slow start that
 * In computes. EaseNames builds its list once, nesting families and directions as the enum does.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
enum class Shape { In, Out, InOut };
constexpr int kShapes = 3;

/// A fall and three ever lower bounces.
float OutBounce(float t) {
    const float x = t * 2.75f;
    // Neighbouring arcs meet at height 1, where x is 1, 2 and 2.5, so the curve has no jumps; the
    // last arc is back at 1 for x = 2.75.
    const auto arc = [x](float middle, float lowest) { return (x - middle) * (x - middle) + lowest; };
    if (x < 1.0f) return arc(0.0f, 0.0f);
    if (x < 2.0f) return arc(1.5f, 0.75f);
    return x < 2.5f ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

float In(Family family, float t) {
    const float growth = std::exp2(10.0f * (t - 1.0f));
    // clang-format off
    switch (family) {
        case Family::Sine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        case Family::Expo: return growth;
        case Family::Circ: return 1.0f - std::sqrt(1.0f - t * t);
        case Family::Elastic: return growth * std::cos((t - 1.0f) * 2.0f * kPi / kElasticPeriod);
        case Family::Back: return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Family::Bounce: return 1.0f - OutBounce(1.0f - t);
    }
    // clang-format on
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Makes both ends exact for all curves; Expo alone would give 2^-10, about 0.001, at t = 0.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (ease == Ease::Linear) return t;

    // InOutQuad lies 5 places after InSine: 5 / 3 = 1 picks Quad and 5 % 3 = 2 picks InOut. The
    // enum must therefore keep the order of Family and Shape.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto family = static_cast<Family>(index / kShapes);
    const auto shape = static_cast<Shape>(index % kShapes);
    if (shape == Shape::In) return In(family, t);
    if (shape == Shape::Out) return 1.0f - In(family, 1.0f - t);
    return t < 0.5f ? In(family, 2.0f * t) / 2.0f : 1.0f - In(family, 2.0f - 2.0f * t) / 2.0f;
}

const std::vector<std::string>& EaseNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all{"Linear"};
        for (const char* curve :
             {"Sine", "Quad", "Cubic", "Quart", "Quint", "Expo", "Circ", "Elastic", "Back", "Bounce"}) {
            for (const std::string end : {"In", "Out", "InOut"}) all.push_back(end + curve);
        }
        return all;
    }();
    return names;
}

}  // namespace engine
