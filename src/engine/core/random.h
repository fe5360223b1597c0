#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

/// The run's random numbers. The same seed gives the same draws.
class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed);
    ~RandomSource();

    /// From min up to, but not including, max; min when the range is empty.
    int Range(int min, int max);
    /// From min to max, both included.
    float Range(float min, float max);

    template <class List>
    void Shuffle(List& list) {
        for (int size = static_cast<int>(list.size()); size > 1; --size)
            std::swap(list[size - 1], list[Range(0, size)]);
    }

private:
    struct Generator;
    std::unique_ptr<Generator> generator_;
};

RandomSource& Random();

}  // namespace engine
