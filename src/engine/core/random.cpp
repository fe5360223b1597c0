/*
 * Draws whole and fractional numbers from one seeded Mersenne Twister, so the order of calls
 * matters.
 */
#include "engine/core/random.h"

#include <cmath>
#include <random>

namespace engine {

struct RandomSource::Generator : std::mt19937 {
    using std::mt19937::mt19937;
};

RandomSource::RandomSource(std::uint32_t seed) : generator_(std::make_unique<Generator>(seed)) {}

// Defined here because unique_ptr needs the complete Generator to delete it.
RandomSource::~RandomSource() = default;

int RandomSource::Range(int min, int max) {
    // The distribution includes both its ends, hence max - 1.
    return max <= min ? min : std::uniform_int_distribution(min, max - 1)(*generator_);
}

float RandomSource::Range(float min, float max) {
    return std::lerp(min, max, static_cast<float>((*generator_)()) / static_cast<float>(Generator::max()));
}

}  // namespace engine
