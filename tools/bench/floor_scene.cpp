/*
 * Builds a small scene on a bare engine and times it as a baseline. What comes before the loop,
 * from the engine itself to the generated pictures and cards, counts only towards the first frame,
 * since that one is timed from the function's start. Later frames are each timed alone and go to a
 * FrameClock, whose median is reported. Both pictures come from an in-memory map, so neither is
 * read from disk.
 */
#include "bench/floor_scene.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/graphics/renderer.h"
#include "engine/platform/gl_window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace bench {
namespace {

constexpr int kScreenWidth = 720;
constexpr int kScreenHeight = 1280;
constexpr int kCards = 52;
constexpr int kCardWidth = 96;
constexpr int kCardHeight = 136;
/// The cards lie in rows of 13, one suit a row, overlapping as on a table.
constexpr int kCardsPerRow = 13;
constexpr int kCardStep = 48;
constexpr int kRowStep = 160;
/// How far the moving card goes each frame, in design pixels.
constexpr float kNudge = 1;

/// A picture of the given size in a gradient, so that no texel is like its neighbour.
engine::AssetPtr Picture(int width, int height) {
    engine::Bitmap bitmap = engine::Bitmap::Blank(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* texel = bitmap.At(x, y);
            // The casts keep the low eight bits, so the gradient starts again every 256 texels: x
            // = 300 gives 44.
            texel[0] = static_cast<std::uint8_t>(x);
            texel[1] = static_cast<std::uint8_t>(y);
            texel[2] = static_cast<std::uint8_t>(x + y);
            texel[3] = 255;
        }
    }
    return std::make_shared<engine::Texture>(std::move(bitmap));
}

}  // namespace

Floor MeasureFloor(engine::GlWindow& window, int frames) {
    const double start = FrameClock::Now();
    engine::EngineConfig config;
    config.Device.ScreenSize = {kScreenWidth, kScreenHeight};
    engine::Engine engine(std::move(config));
    const std::map<std::string, engine::AssetPtr, std::less<>> assets{
        {"background.png", Picture(kScreenWidth, kScreenHeight)}, {"card.png", Picture(kCardWidth, kCardHeight)}};
    engine.ResolveAsset = [&assets](std::string_view path) { return assets.find(path)->second; };
    engine::Renderer renderer;

    engine::Node& camera = engine::Node::Create("camera");
    camera.Add<engine::Camera>();
    engine::Node& stage = engine::Node::Create("canvas");
    stage.Add<engine::Canvas>();
    engine::Template(R"({"stretch": [0, 0, 0, 0], "components": {"Image": {"Sprite": "background.png"}}})")
        .Instantiate(&stage);
    std::vector<engine::Node*> cards;
    for (int card = 0; card < kCards; ++card) {
        // Centres the row: columns run from -6 to 6, which puts the cards at -288 to 288.
        const int column = card % kCardsPerRow - kCardsPerRow / 2;
        const int row = card / kCardsPerRow;
        cards.push_back(engine::Template(fmt::format(R"({{"position": [{}, {}], "size": [{}, {}],
            "components": {{"Image": {{"Sprite": "card.png"}}}}}})",
                                                     column * kCardStep, row * kRowStep, kCardWidth, kCardHeight))
                            .Instantiate(&stage));
    }
    const engine::Viewport viewport{0, 0, window.DrawableSize().x, window.DrawableSize().y};

    Floor floor;
    FrameClock clock;
    // Runs frames + 1 times, because frame 0 goes to FirstFrame and not to the median: 60 gives 61
    // passes and 60 samples.
    for (int frame = 0; frame <= frames; ++frame) {
        const double frameStart = FrameClock::Now();
        engine::Node& moving = *cards[static_cast<std::size_t>(frame % kCards)];
        // 52 is even, so a card meets frames of one parity only and keeps its direction: card 0
        // goes right at frames 0, 52 and 104.
        moving.SetAnchoredPosition(moving.AnchoredPosition() + engine::Vec2{frame % 2 == 0 ? kNudge : -kNudge, 0});
        engine.Step(1.0f / 60);
        renderer.Draw(viewport, true);
        window.Swap();
        window.Finish();
        const double frameEnd = FrameClock::Now();
        if (frame == 0) {
            floor.FirstFrame = frameEnd - start;
        } else {
            clock.Add(frameEnd - frameStart);
        }
    }
    floor.Frame = clock.Median();
    // The peak is the whole process's, since its start or the last ResetPeak, not this scene's
    // alone.
    floor.PeakMegabytes = FrameClock::PeakMegabytes();
    return floor;
}

}  // namespace bench
