/*
 * Builds small stages from JSON, has the renderer draw them and checks what comes out. Pixel
 * captures the stage at 720 x 1280 and looks up one place in design pixels, while other tests call
 * Draw on a tiny offscreen window and judge its return value, IsHolding or the window's own
 * pixels. One test compares recorded draw lists without drawing. The renderer needs the window's
 * GL context, so it is made after the window and destroyed before it.
 */
#include "engine/graphics/renderer.h"

#include <GLES3/gl3.h>

#include <future>
#include <thread>

#include "engine/core/workers.h"
#include "engine/graphics/camera_blur.h"
#include "engine/platform/gl_window.h"
#include "engine/stage_fixture.h"
#include "engine/text/text.h"

namespace engine {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Each channel may be off by 3, which takes up rounding: half of 255 is 127.5, so both 127 and 128
// pass.
MATCHER_P3(IsRgb, r, g, b, "") {
    return std::abs(arg[0] - r) <= 3 && std::abs(arg[1] - g) <= 3 && std::abs(arg[2] - b) <= 3;
}

class RendererTest : public StageFixture {
protected:
    void SetUp() override {
        window_.emplace(GlWindow::Options{.Size = {72, 128}, .Offscreen = true});
        Screen.emplace();
    }

    // Members are destroyed in reverse order of declaration, which would take window_ and its GL
    // context away first. The reset makes the renderer go while the context still exists.
    ~RendererTest() override { Screen.reset(); }

    /// The colour at a place in design pixels from the centre.
    std::array<int, 3> Pixel(int x, int y) {
        // y counts upwards but the bitmap's rows run down, so Pixel(0, 345) reads column 360 and
        // row 294. Each call captures anew and so sees the latest change to the stage.
        const Bitmap shot = Screen->Capture(720, 1280);
        const std::uint8_t* pixel = shot.At(360 + x, 639 - y);
        return {pixel[0], pixel[1], pixel[2]};
    }

    std::optional<Renderer> Screen;

private:
    std::optional<GlWindow> window_;
};

TEST_F(RendererTest, PicturesStandUprightAndHaveNoFringe) {
    Assets["flag.png"] = std::make_shared<Texture>(Bitmap{1, 2, {255, 0, 0, 255, 0, 0, 255, 255}});
    Show(R"({"position": [0, 300], "size": [100, 100], "components": {"Image": {"Sprite": "flag.png"}}})");
    Show(R"({"size": [400, 100], "components": {"Image": {"Sprite": "half.png"}}})");
    EXPECT_THAT(Pixel(0, 345), IsRgb(255, 0, 0));
    EXPECT_THAT(Pixel(0, 255), IsRgb(0, 0, 255));
    EXPECT_THAT(Pixel(0, 0), IsRgb(127, 0, 0));
}

TEST_F(RendererTest, AnEditedPictureIsSentAgainAtItsNewSize) {
    const auto picture = std::make_shared<Texture>(Bitmap{1, 1, {255, 0, 0, 255}});
    Assets["edited.png"] = picture;
    Show(R"({"size": [400, 400], "components": {"Image": {"Sprite": "edited.png"}}})");
    EXPECT_THAT(Pixel(0, 0), IsRgb(255, 0, 0));
    // The same Texture changes after it has been drawn once, so the renderer has to notice both
    // new texels and a new size. The two texel centres now fall at x -100 and 100, where smooth
    // filtering adds nothing of the neighbour.
    picture->Edit() = Bitmap{2, 1, {0, 0, 255, 255, 0, 255, 0, 255}};
    EXPECT_THAT(Pixel(-100, 0), IsRgb(0, 0, 255));
    EXPECT_THAT(Pixel(100, 0), IsRgb(0, 255, 0));
}

TEST_F(RendererTest, AReducedPictureShowsTheMeanOfItsTexels) {
    // Columns of red and blue, and an odd size, so that every level of the chain has stripes to even out.
    constexpr int kWidth = 66;
    constexpr int kHeight = 45;
    Bitmap stripes = Bitmap::Blank(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* texel = stripes.At(x, y);
            // Even columns are red and odd ones blue, 33 of each, so the mean is 127.5 in both
            // channels.
            texel[x % 2 == 0 ? 0 : 2] = 255;
            texel[3] = 255;
        }
    }
    Assets["stripes.png"] = std::make_shared<Texture>(std::move(stripes));
    for (const int size : {33, 8, 3}) {
        Node& shown = Show(
            fmt::format(R"({{"size": [{0}, {0}], "components": {{"Image": {{"Sprite": "stripes.png"}}}}}})", size));
        EXPECT_THAT(Pixel(0, 0), IsRgb(127, 0, 127)) << size;
        shown.SetActive(false);
    }
}

TEST_F(RendererTest, GroupsFadeAndClipsCut) {
    // The alphas multiply: 255 x 0.5 x 0.5 is 63.75, read as 64. The parent clips to x -50 to 50
    // and y 50 to 150, so (49, 149) is the last pixel inside its upper right corner, while x 50
    // and y 49 are just outside.
    Show(R"({"position": [0, 100], "size": [100, 100], "components": {"CanvasGroup": {"Alpha": 0.5}, "RectClip": {}},
             "children": [{"size": [400, 400], "components": {"CanvasGroup": {"Alpha": 0.5}, "Image": {}}}]})");
    EXPECT_THAT(Pixel(49, 149), IsRgb(64, 64, 64));
    EXPECT_THAT(Pixel(50, 100), IsRgb(0, 0, 0));
    EXPECT_THAT(Pixel(0, 49), IsRgb(0, 0, 0));
}

TEST_F(RendererTest, AnInvertedMaskCutsAHoleThatFollowsItsArea) {
    // The lens spans x -100 to 100, and the shape cuts at -80 but not at 80. At -150 the picture
    // lies beyond the area and stays whole. Moved to 160, the lens spans 60 to 260, which brings
    // 80 under the cutting side.
    Node& root = Show(R"({"children": [{"name": "lens", "size": [200, 200]}, {"size": [700, 700], "components":
        {"Image": {}, "SoftMask": {"Shape": "half.png", "Areas": ["lens"], "Invert": true}}}]})");
    EXPECT_THAT(Pixel(-80, 0), IsRgb(0, 0, 0));
    EXPECT_THAT(Pixel(80, 0), IsRgb(255, 255, 255));
    EXPECT_THAT(Pixel(-150, 0), IsRgb(255, 255, 255));
    root.Find("lens")->SetAnchoredPosition({160, 0});
    EXPECT_THAT(Pixel(80, 0), IsRgb(0, 0, 0));
    root.Find("lens")->SetActive(false);
    EXPECT_THAT(Pixel(80, 0), IsRgb(255, 255, 255));
}

TEST_F(RendererTest, AMaterialBrightensAndFades) {
    auto& image = *Show(R"({"size": [99, 99], "components": {"Image": {"Color": "#404040"}}})").Get<Image>();
    image.Material = std::make_shared<Material>(R"({"Brightness": 2})");
    EXPECT_THAT(Pixel(0, 0), IsRgb(128, 128, 128));
    image.Material->Brightness = 0.5f;
    EXPECT_THAT(Pixel(0, 0), IsRgb(32, 32, 32));
}

TEST_F(RendererTest, BlurSoftensEdgesAndDoesNotFeedOnItself) {
    Show(R"({"position": [0, 200], "size": [400, 400], "components": {"Image": {}}})");
    // The blurred picture covers the very screen it is made from. If it were part of its own
    // input, each capture would blur the last result again, and the second reading at (0, -3),
    // just below the square's edge at y 0, would differ.
    Show(R"({"stretch": [0, 0, 0, 0], "components": {"RawImage": {}}})").Get<RawImage>()->Texture =
        View.Add<CameraBlur>().Output();
    const int nearEdge = Pixel(0, -3)[0];
    EXPECT_THAT(nearEdge, ::testing::AllOf(::testing::Gt(30), ::testing::Lt(128)));
    EXPECT_THAT(Pixel(0, 200), IsRgb(255, 255, 255));
    EXPECT_EQ(Pixel(0, -3)[0], nearEdge);
}

TEST_F(RendererTest, SkipsOnlyFramesThatEqualTheLast) {
    auto& text = *Show(R"({"components": {"Text": {"Value": "12"}}})").Get<Text>();
    const Viewport window{0, 0, 72, 128};
    EXPECT_TRUE(Screen->Draw(window));
    Frames(3);
    EXPECT_FALSE(Screen->Draw(window));
    EXPECT_TRUE(Screen->Draw(window, true));
    // The same digits in another order, so comparing only the length or the set of glyphs would
    // miss the change.
    text.Value = "21";
    EXPECT_TRUE(Screen->Draw(window));
    EXPECT_TRUE(Screen->Draw({1, 0, 72, 128}));
}

/// What the window holds now, as the player would see it.
Bitmap WindowPixels(int width, int height) {
    Bitmap pixels = Bitmap::Blank(width, height);
    // Framebuffer 0 is the window's own. Binding it here keeps the read independent of whatever
    // was bound before, such as a capture's target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Pixels.data());
    return pixels;
}

/// The pixels whose colour differs, alpha aside, between a window and a capture of the same size.
int DifferingPixels(const Bitmap& window, const Bitmap& capture) {
    int differing = 0;
    for (int y = 0; y < window.Height; ++y) {
        for (int x = 0; x < window.Width; ++x) {
            // The window's rows run from the bottom, the capture's from the top.
            const std::uint8_t* shown = window.At(x, window.Height - 1 - y);
            const std::uint8_t* drawn = capture.At(x, y);
            differing += !std::equal(shown, shown + 3, drawn);
        }
    }
    return differing;
}

TEST_F(RendererTest, OnlyTheChangedQuadsOfAFrameAreDrawnAgain) {
    Show(R"({"stretch": [0, 0, 0, 0], "components": {"Image": {"Color": "#204060"}}})");
    Node& clock = Show(R"({"position": [0, 500], "size": [200, 60], "components": {"Text": {"Value": "1:05"}}})");
    Node& card = Show(R"({"position": [-200, -300], "size": [100, 140], "components": {"Image": {}}})");
    const glm::ivec2 screen{720, 1280};
    const auto record = [&] {
        DrawList list;
        list.Record(screen);
        return list;
    };
    const DrawList still = record();
    // An empty area means that nothing changed, while nullopt, expected for the blur below, means
    // that the whole screen must be drawn again.
    EXPECT_EQ(record().ChangedSince(still, screen), PixelArea{}) << "a still frame changes nothing";

    clock.Get<Text>()->Value = "1:06";
    const std::optional<PixelArea> ticked = record().ChangedSince(still, screen);
    ASSERT_TRUE(ticked && !ticked->IsEmpty());
    EXPECT_GE(ticked->Min.y, 1100) << "only the clock's row";
    EXPECT_LE(ticked->Max.x - ticked->Min.x, 200);

    // A card that moves leaves its old place and takes a new one; one that goes leaves its place.
    const DrawList beforeMove = record();
    card.SetAnchoredPosition({200, -300});
    const std::optional<PixelArea> moved = record().ChangedSince(beforeMove, screen);
    ASSERT_TRUE(moved);
    // Places are measured from the lower left corner. The card covered x 110 to 210 and now covers
    // 510 to 610, with y 270 to 410 both times. The area joins the two and adds a pixel on each
    // side.
    EXPECT_EQ(*moved, (PixelArea{{109, 269}, {611, 411}}));
    const DrawList beforeHiding = record();
    card.SetActive(false);
    EXPECT_EQ(record().ChangedSince(beforeHiding, screen), (PixelArea{{509, 269}, {611, 411}}));

    Show(R"({"stretch": [0, 0, 0, 0], "components": {"RawImage": {}}})").Get<RawImage>()->Texture =
        View.Add<CameraBlur>().Output();
    EXPECT_EQ(record().ChangedSince(record(), screen), std::nullopt) << "a blur takes the whole screen again";
}

TEST_F(RendererTest, AFrameDrawnInPartsLooksLikeOneDrawnWhole) {
    Show(R"({"stretch": [0, 0, 0, 0], "components": {"Image": {"Color": "#204060"}}})");
    Node& clock = Show(R"({"position": [0, 500], "size": [300, 90], "components": {"Text": {"Value": "1:05"}}})");
    Node& card = Show(R"({"position": [-200, -300], "size": [100, 140], "components": {"Image": {"Color": "#c08020"}},
        "children": [{"size": [300, 40], "components": {"RectClip": {}},
                      "children": [{"size": [200, 200], "components": {"Image": {"Color": "#30a030"}}}]}]})");
    const Viewport window{0, 0, 72, 128};
    // The window goes from one change to the next without being cleared here, so anything a
    // partial draw leaves behind differs from the fresh capture. Not one pixel may.
    const auto drawnAlike = [&](const char* change) {
        EXPECT_TRUE(Screen->Draw(window)) << change;
        EXPECT_EQ(DifferingPixels(WindowPixels(72, 128), Screen->Capture(72, 128)), 0) << change;
    };
    drawnAlike("the first frame");
    clock.Get<Text>()->Value = "1:06";
    drawnAlike("a tick of the clock");
    card.SetAnchoredPosition({150, 100});
    drawnAlike("a card that moves, with a clipped child");
    // At half alpha the background shows through, so it has to be drawn again under the card, or
    // the old opaque card would remain visible.
    card.Get<Image>()->Tint = Color{0.2f, 0.2f, 0.9f, 0.5f};
    drawnAlike("a card that fades");
    card.SetActive(false);
    drawnAlike("a card that goes");
    clock.Get<Text>()->Value = "12:59";
    drawnAlike("a longer clock");
}

TEST_F(RendererTest, AFrameWaitsForItsPicturesToBeDecodedAndTheLastOneStaysMeanwhile) {
    const Viewport window{0, 0, 72, 128};
    EXPECT_TRUE(Screen->Draw(window));
    // More jobs than there are workers, all held, so that none of them can decode the picture yet.
    constexpr int kHeldJobs = 16;
    std::promise<void> gate;
    const std::shared_future<void> opened = gate.get_future().share();
    std::vector<std::future<Texels>> held;
    for (int job = 0; job < kHeldJobs; ++job) {
        held.push_back(Workers::Shared().Submit<Texels>([opened] {
            opened.wait();
            return Texels{};
        }));
    }
    // Given as PNG bytes rather than as a Bitmap, so it has to be decoded first, and the held
    // workers cannot do that until the gate opens.
    Assets["red.png"] = std::make_shared<Texture>(Bitmap{1, 1, {255, 0, 0, 255}}.EncodePng());
    Show(R"({"size": [400, 400], "components": {"Image": {"Sprite": "red.png"}}})");
    EXPECT_FALSE(Screen->Draw(window));
    EXPECT_FALSE(Screen->Draw(window)) << "the frame is tried again until its pictures are ready";
    EXPECT_TRUE(Screen->IsHolding());

    gate.set_value();
    constexpr int kLongestWaitMs = 5000;
    bool drawn = false;
    for (int waited = 0; waited < kLongestWaitMs && !drawn; ++waited) {
        drawn = Screen->Draw(window);
        if (!drawn) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(drawn);
    EXPECT_THAT(Pixel(0, 0), IsRgb(255, 0, 0));
    EXPECT_FALSE(Screen->Draw(window));
    EXPECT_FALSE(Screen->IsHolding()) << "a frame like the last one is not held but left out";
}

/// A picture larger than a frame sends is sent over several frames, while the last frame stays, and each part goes on
/// from the texels made once.
TEST_F(RendererTest, APictureLargerThanAFrameSendsIsSentOverAFewFramesAndTheLastOneStaysMeanwhile) {
    const Viewport window{0, 0, 72, 128};
    EXPECT_TRUE(Screen->Draw(window));
    constexpr int kSide = 2048;
    Bitmap red = Bitmap::Blank(kSide, kSide);
    for (std::size_t at = 0; at < red.Pixels.size(); at += Bitmap::kChannels) red.Pixels[at] = red.Pixels[at + 3] = 255;
    const auto picture = std::make_shared<Texture>(red.EncodePng());
    // Decoding is finished before the first Draw, so the frames counted below are held by sending
    // alone.
    picture->Prepare();
    Workers::Shared().AwaitIdle();
    Assets["large.png"] = picture;
    Show(R"({"size": [400, 400], "components": {"Image": {"Sprite": "large.png"}}})");
    // Its levels are a third more than its full size, and a frame sends about a screen of 720 x 1280.
    constexpr int kFramesNeeded = 7;
    int held = 0;
    // 2048 x 2048 texels and a third more are about 5.59 million, and a screen is 921,600, which
    // makes 6.07 screens and so 7 frames. Six are held and the seventh is drawn. The bound on held
    // ends the loop if the picture never gets through.
    while (!Screen->Draw(window) && held <= kFramesNeeded) {
        EXPECT_TRUE(Screen->IsHolding());
        ++held;
    }
    EXPECT_EQ(held, kFramesNeeded - 1);
    EXPECT_THAT(Pixel(0, 0), IsRgb(255, 0, 0));
}

TEST_F(RendererTest, ADamagedPictureIsNamedOnceAndDrawsNothing) {
    std::vector<std::string> log;
    Engine::Current().Logged.Add(&Stage, [&](Log::Level, std::string_view line) { log.emplace_back(line); });
    // The PNG signature and header chunk take 33 bytes, so 40 keep the picture's size readable but
    // cut off its pixel data.
    Assets["cut.png"] = std::make_shared<Texture>(Bitmap::Blank(9, 9).EncodePng().substr(0, 40));
    Assets["cut.png"]->Name = "cut.png";
    Show(R"({"size": [99, 99], "components": {"Image": {"Sprite": "cut.png"}}})");
    EXPECT_THAT(Pixel(0, 0), IsRgb(0, 0, 0));
    EXPECT_FALSE(std::static_pointer_cast<Texture>(Assets["cut.png"])->IsValid());
    EXPECT_THAT(log, Contains(HasSubstr("cut.png")).Times(1));
}

TEST_F(RendererTest, APictureSavedAsPngKeepsItsOwnBytesOnlyWhileTheyAreSound) {
    const Bitmap pixels{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
    const std::string png = pixels.EncodePng();
    // A sound file comes back byte for byte, not encoded anew. A texture made from pixels has no
    // such bytes, so there the decoded pixels are compared, half-transparent one included.
    EXPECT_EQ(Texture(png).EncodePng(), png);
    EXPECT_EQ(Bitmap::Decode(Texture(pixels).EncodePng()), pixels);
    const std::string damaged = png.substr(0, 40);
    EXPECT_EQ(Bitmap::Decode(Texture(damaged).EncodePng()), Bitmap::Blank(1, 1)) << "a damaged file is not passed on";
}

}  // namespace
}  // namespace engine
