#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <vector>

#include "engine/core/workers.h"
#include "engine/graphics/bitmap.h"

namespace engine {
namespace {

/// SDL learns what the processor can do the first time that it is asked, on whichever thread asks, and two threads
/// asking at once can leave it with a wrong answer for good. Without SSE it has no converter for sound: every sound of
/// the run then fails to decode, as "Unrecognized audio format". Pictures decoded side by side on the workers, and on
/// the main thread, as a game starts must leave it knowing: each run is a fresh process in which nothing asked before.
TEST(WorkersDeathTest, PicturesDecodedSideBySideFirstThingLeaveSoundsConvertible) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The race is lost about once in fifty runs, so it is run many times; fewer under the sanitizers, which start each
    // process slowly.
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kRuns = 50;
#else
    constexpr int kRuns = 200;
#endif
    constexpr int kDecoders = 5;
    for (int run = 0; run < kRuns; ++run) {
        EXPECT_EXIT(
            {
                Workers& workers = Workers::Shared();
                // Every decoder starts at once, or as soon as there are no more workers to wait for.
                std::atomic<int> waiting = kDecoders;
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
                const auto decode = [&] {
                    --waiting;
                    while (waiting > 0 && std::chrono::steady_clock::now() < deadline) {
                    }
                    return Bitmap::Decode(Bitmap::Blank(2, 2).EncodePng()).Width;
                };
                std::vector<std::future<int>> decoded;
                for (int job = 1; job < kDecoders; ++job) decoded.push_back(workers.Submit<int>(decode));
                decode();
                for (std::future<int>& width : decoded) width.get();
                SDL_AudioCVT mono22{};
                const bool converts = SDL_BuildAudioCVT(&mono22, AUDIO_S16SYS, 1, 22050, AUDIO_S16SYS, 2, 44100) >= 0;
                std::exit(converts ? 0 : 1);
            },
            testing::ExitedWithCode(0), "")
            << "run " << run;
    }
}

}  // namespace
}  // namespace engine
