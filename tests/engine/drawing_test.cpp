/*
 * Drives drawable components through a staged scene and checks what comes out: the quads they
 * emit, the nodes they pose and the faults they report. A test shows a node, built from JSON or by
 * ShowText, changes a property or lets frames pass, then reads the quads or the node again.
 * Coordinates have their origin at the middle of the shown node with y upwards, so expected values
 * can be worked out by hand from the sizes in the JSON.
 */
#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/graphics/particles.h"
#include "engine/stage_fixture.h"
#include "engine/text/text.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class DrawingTest : public StageFixture {
protected:
    // Each call adds one more node under Stage and leaves the earlier ones there. The text is
    // owned by its node. The size of 40 is what the expected sizes below are worked out from.
    Text& ShowText(std::string value, Vec2 box = Vec2{0.0f}) {
        Node& node = Node::Create("text", &Stage);
        node.SetSize(box);
        auto& text = node.Add<Text>();
        text.Value = std::move(value);
        text.Size = 40.0f;
        return text;
    }
    // Counts lines from the height, as a line takes 1.25 times the fitted size: a text 100 high at
    // size 40 gives 100 / 40 / 1.25 = 2. Dividing by the fitted size keeps the count right after
    // shrinking.
    static long Lines(Text& text) { return std::lround(text.Bounds().Size().y / text.FittedSize() / 1.25f); }
};

TEST_F(DrawingTest, SlicedCornersKeepTheirSizeUntilTheyMeet) {
    Assets["frame.png"] =
        std::make_shared<Texture>(Bitmap::Blank(100, 100).EncodePng(), R"({"density": 2, "border": [10, 5, 10, 15]})");
    Node& node = Show(R"({"size": [300, 200], "components": {"Image": {"Sprite": "frame.png", "Type": "Sliced"}}})");
    ASSERT_EQ(Quads().size(), 9u);
    EXPECT_THAT(Quads().front().Size(), IsAt(10, 15));
    EXPECT_THAT(Quads().back().Size(), IsAt(10, 5));
    // The side borders need 10 + 10 = 20 but only 10 is left, so the corners are halved. Their
    // height halves too, from 15 to 7.5, although 200 is tall enough, which keeps their
    // proportions.
    node.SetSize({10, 200});
    EXPECT_THAT(Quads().front().Size(), IsAt(5, 7.5f));
    // 100 pixels at a density of 2 make a native side of 50.
    node.Get<Image>()->SetNativeSize();
    EXPECT_THAT(node.Size(), IsAt(50, 50));
}

TEST_F(DrawingTest, FilledImagesGrowFromTheirEdge) {
    Show(
        R"({"size": [200, 20], "components": {"Image": {"Type": "Filled", "FillFrom": "Right", "FillAmount": 0.25}}})");
    // A quarter of 200 is 50, measured from the right edge at x = 100, so the quad starts at x =
    // 50.
    EXPECT_THAT(Quads().at(0).Min, IsAt(50, -10));
    EXPECT_THAT(Quads().at(0).Max, IsAt(100, 10));
}

TEST_F(DrawingTest, TextBreaksWhereItsScriptAllows) {
    // The ideographs have no spaces and still break, while an empty value has no line at all.
    const std::pair<const char*, int> cases[] = {
        {"one two", 1}, {"one\ntwo", 2}, {"one<br>two", 2}, {"some more words", 3}, {"一一一一一一", 2}, {"", 0},
    };
    for (const auto& [value, lines] : cases) EXPECT_EQ(Lines(ShowText(value, {170, 0})), lines) << value;
}

TEST_F(DrawingTest, TextShrinksToFitWithoutSplittingWords) {
    Text& text = ShowText("Congratulations", {200, 200});
    // Without a minimum size the text stays at 40 and the word is split.
    EXPECT_EQ(Lines(text), 2);
    text.MinSize = 10.0f;
    EXPECT_EQ(Lines(text), 1);
    // Between 194.9 - 5 and 200.1: the size found is close to the largest that fits, not just any
    // that does.
    EXPECT_THAT(text.Bounds().Size().x, ::testing::FloatNear(195.0f, 5.1f));
    text.MinSize = 36.0f;
    EXPECT_EQ(text.FittedSize(), 36.0f);
    // The preferred width is that of the full size, even while the text is held at 36. With a
    // height of 50, exactly one line of 40 x 1.25, nothing needs to shrink.
    text.GetNode().SetSize({text.PreferredSize().x, 50.0f});
    EXPECT_EQ(text.FittedSize(), 40.0f);
}

TEST_F(DrawingTest, TagsStyleCharactersAndBrokenOnesStayText) {
    Assets["mark3.png"] = Assets["half.png"];
    Text& text = ShowText("<color=#FF0000>a<size=50%><sprite=3></size></color>é");
    text.SpritePath = "mark{}.png";
    // The letter, the sprite and the accented letter; the last is two bytes in UTF-8 but one
    // character.
    ASSERT_EQ(text.CharacterCount(), 3);
    EXPECT_EQ(text.CharacterColor(0), Color(1, 0, 0, 1));
    EXPECT_EQ(text.CharacterColor(2), kWhite);
    EXPECT_THAT(Quads().at(1).Size(), IsAt(80, 20));
    // The expected count is in bytes, so each character of a broken tag is kept, and a byte that
    // is not valid UTF-8 counts as one character.
    for (const std::string value : {"a < b", "<color=#12>", "<size=>", "<sprite=x>", "<b", "\xE2x\xFF"})
        EXPECT_EQ(ShowText(value).CharacterCount(), std::ssize(value)) << value;
}

TEST_F(DrawingTest, ACharactersLookLastsUntilTheValueChanges) {
    Text& text = ShowText("a b");
    const std::vector<Rect> rest = Quads();
    // Index 2 is the "b", since the space counts as a character. It draws no quad, though, so the
    // "b" is quad 1.
    text.SetCharacterLook(2, {0, 30}, kWhite);
    EXPECT_EQ(Quads().at(0), rest.at(0));
    EXPECT_THAT(Quads().at(1).Min - rest.at(1).Min, IsAt(0, 30));
    // The added space draws nothing, so the quads can only equal the first ones if the offset is
    // gone.
    text.Value = "a b ";
    EXPECT_EQ(Quads(), rest);
}

TEST_F(DrawingTest, ParticlesStartOnTheirShapeAndRestartWithTheirNode) {
    Node& node = Show(R"({"components": {"ParticleSystem":
        {"Burst": 20, "Rate": 10, "Duration": 1.05, "Lifetime": 2, "ShapeSprite": "half.png", "Area": 200}}})");
    const auto& particles = *node.Get<ParticleSystem>();
    Seconds(1.5f);
    // The burst of 20 and ten more at 10 a second within 1.05 seconds; none has reached its
    // lifetime of 2 yet.
    ASSERT_EQ(Quads().size(), 30u);
    for (const Rect& quad : Quads()) EXPECT_LT(quad.Center().x, 0.0f);
    // At 3.5 seconds the last particle, born at about 1.0, has been gone for half a second.
    Seconds(2.0f);
    EXPECT_FALSE(particles.IsPlaying());
    node.SetActive(false);
    node.SetActive(true);
    Frames(1);
    // Only the burst: the first particle of the rate is due after a tenth of a second.
    EXPECT_EQ(particles.ParticleCount(), 20);
}

TEST_F(DrawingTest, ClipsPoseChildrenAndPassOn) {
    Node& node = Show(R"({"children": [{"name": "hand"}], "components": {"Animator": {"Default": "idle", "Clips": {
        "idle": {"Tracks": [{"Node": "hand", "Property": "Active", "Keys": [[0, false]]}]},
        "bad": {"Loop": true, "Tracks": [{"Node": "foot", "Property": "X", "Keys": [[0, 0], [1, 1]]}]},
        "R": {"Next": "idle", "Tracks": [{"Node": "hand", "Property": "Active", "Keys": [[0, true]]},
                                         {"Node": "hand", "Property": "X", "Keys": [[0, 0], [1, 60]]}]}}}}})");
    auto& animator = *node.Get<Animator>();
    const Node& hand = node.Child(0);
    EXPECT_FALSE(hand.IsActive());
    animator.SetTrigger("R");
    animator.Speed = 2.0f;
    // 15 frames are a quarter of a second, at double speed half of the clip, so X is halfway to
    // 60.
    Frames(15);
    EXPECT_TRUE(hand.IsActive());
    EXPECT_THAT(hand.AnchoredPosition(), IsAt(30, 0));
    // The clip ends after 30 frames and "idle" takes over: it hides the hand, but has no track for
    // X, which stays at 60.
    Frames(20);
    EXPECT_THAT(hand.AnchoredPosition(), IsAt(60, 0));
    EXPECT_FALSE(hand.IsActive());
    animator.Play("bad");
    // The looping clip is applied on several frames, yet its missing node is reported once.
    Frames(5);
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("foot")));
}

TEST_F(DrawingTest, BonesCarryTheirChildrenThroughALoop) {
    Assets["sea/eel.json"] = std::make_shared<TextAsset>(R"({
        "Bones": [{"Name": "body"}, {"Name": "tail", "Parent": "body", "Position": [50, 0], "Sprite": "half.png"}],
        "Clips": {"spin": {"Loop": true, "Tracks": [{"Node": "body", "Property": "Rotation", "Keys": [[0, 0], [1, 180]]}]}}})");
    Node& node = Show(R"({"components": {"Skeleton": {"Data": "sea/eel.json", "Animation": "spin"}}})");
    EXPECT_EQ(node.Get<Skeleton>()->Data->Name, "eel");
    // Half a second into the second round the body stands at 90 degrees, which carries the tail
    // from (50, 0) to (0, 50). Without the loop it would rest at (-50, 0).
    Seconds(1.5f);
    EXPECT_THAT(Quads().at(0).Center(), IsAt(0, 50));
}

}  // namespace
}  // namespace engine
