/*
 * Checks the scene layer: component hooks, handles, routines, tweens, templates, placement and
 * colliders. Tests build nodes directly or through Define, step frames, then read the Probe's
 * diary and fields. Destruction takes effect at the end of a frame, so tests step at least one
 * before they expect something to be gone. A test that provokes faults must collect them with
 * TakeFaults, or TearDown fails it.
 */
#include "engine/scene/collider.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "scene_fixture.h"

namespace engine {

void Probe::Describe(Fields& fields) {
    // These names are the keys and handler names that the JSON templates below use, so renaming
    // one here breaks them.
    fields.Add("Number", &Probe::Number).Add("Friend", &Probe::Friend).Handler("OnPing", &Probe::OnPing);
}
ENGINE_COMPONENT(Probe);

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using SceneTest = SceneFixture;

Routine DestroyOwnerThenGoOn(Probe* probe) {
    co_await NextFrame();
    probe->GetNode().Destroy();
    // Still allowed, since Destroy waits for the end of the frame. The routine must then not be
    // resumed after the next co_await.
    probe->Number = 1;
    co_await NextFrame();
    ADD_FAILURE() << "the routine outlived its owner";
}

Routine Inner(Probe* probe) {
    probe->Diary += "inner ";
    // A negative wait still gives way once: Outer goes on in the next frame, not within
    // StartRoutine.
    co_await WaitSeconds(-1.0f);
}

Routine Outer(Probe* probe) {
    co_await Inner(probe);
    probe->Diary += "outer ";
    co_await WaitSeconds(0.5f);
    probe->StopRoutine("outer");
    probe->Diary += "stopped ";
    co_await NextFrame();
    probe->Diary += "too far ";
}

Routine Failing() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(SceneTest, HooksWaitForTheFirstActivation) {
    Node& parent = Node::Create("parent");
    parent.SetActive(false);
    Probe& probe = Node::Create("child", &parent).Add<Probe>();
    Frames(1);
    EXPECT_EQ(probe.Diary, "");

    parent.SetActive(true);
    Frames(2);
    parent.SetActive(false);
    // Both switches happen between frames, yet disable and enable are each recorded. Start does
    // not come a second time.
    parent.SetActive(true);
    Frames(1);
    EXPECT_EQ(probe.Diary, "create enable start disable enable ");
}

TEST_F(SceneTest, AHandlerATweenAndARoutineMayDestroyTheirOwner) {
    const Handle<Probe> byHandler = &Node::Create("a").Add<Probe>();
    const Handle<Probe> byTween = &Node::Create("b").Add<Probe>();
    const Handle<Probe> byRoutine = &Node::Create("c").Add<Probe>();
    Signal<> signal;
    signal.Add(byHandler, [=] { byHandler->GetNode().Destroy(); });
    tween::Move(byTween->GetNode(), {1, 1}, 5).OnUpdate([=] { byTween->GetNode().Destroy(); });
    byRoutine->StartRoutine(DestroyOwnerThenGoOn(byRoutine.Get()));

    signal();
    EXPECT_TRUE(byHandler) << "destruction waits for the end of the frame";
    Frames(3);
    // The handler must be gone along with its owner. If it still ran, byHandler-> would throw
    // DeadHandle out of this call.
    signal();
    EXPECT_FALSE(byHandler || byTween || byRoutine);
    EXPECT_THROW(byHandler->GetNode(), DeadHandle);
}

TEST_F(SceneTest, RecyclingKillsOutsideHandlesAndTweensButNotTemplateBindings) {
    Node& node = *Define("t", R"({"components": {"Probe": {"Friend": "."}}})").Instantiate();
    const Handle<Probe> before = node.Get<Probe>();
    const Tween flight = tween::Move(node, {5, 5}, 1);
    node.Recycle();
    // Enough time for a surviving tween to move the node visibly: 5 of its 60 frames would take it
    // away from (0, 0).
    Frames(5);
    EXPECT_THROW(before->Number = 1, DeadHandle);
    EXPECT_FALSE(flight);
    EXPECT_THAT(node.Position(), IsAt(0, 0));
    EXPECT_EQ(Handle<Probe>(node.Get<Probe>())->Friend.Get(), &node);
}

TEST_F(SceneTest, LookupsByTypeFollowComponentsAddedAndDestroyed) {
    Node& node = Node::Create("n");
    // Asking before anything is added makes sure that an earlier miss is not remembered once the
    // components exist.
    EXPECT_EQ(node.Get<Probe>(), nullptr);
    EXPECT_EQ(node.Get<Image>(), nullptr);
    Probe& first = node.Add<Probe>();
    Image& image = node.Add<Image>();
    Probe& second = node.Add<Probe>();
    EXPECT_EQ(node.Get<Probe>(), &first);
    EXPECT_EQ(node.Get<Drawable>(), &image) << "a base class finds the derived component";
    std::vector<Probe*> probes;
    node.ForEachOwn<Probe>([&](Probe& probe) { probes.push_back(&probe); });
    EXPECT_THAT(probes, ElementsAre(&first, &second));

    first.DestroyComponent();
    image.DestroyComponent();
    Frames(1);
    EXPECT_EQ(node.Get<Probe>(), &second);
    EXPECT_EQ(node.Get<Drawable>(), nullptr);
    const Node& copy = node.Clone();
    EXPECT_EQ(&copy.Get<Probe>()->GetNode(), &copy) << "a copy answers with its own components";
}

TEST_F(SceneTest, RoutinesStepAtOnceNestAndFinishTheStepThatStopsThem) {
    Probe& probe = Node::Create("n").Add<Probe>();
    Frames(1);
    probe.Diary.clear();
    probe.StartRoutine(Outer(&probe), "outer");
    EXPECT_EQ(probe.Diary, "inner ");
    // The first frame ends Inner's wait and writes "outer", then 0.5 seconds take 30 more. So
    // "stopped" comes in frame 31, and frame 30 must not show it yet.
    Frames(30);
    EXPECT_EQ(probe.Diary, "inner outer ");
    Frames(1);
    EXPECT_EQ(probe.Diary, "inner outer stopped ");
    Frames(5);
    EXPECT_EQ(probe.Diary, "inner outer stopped ");

    const RoutineHandle again = probe.StartRoutine(Outer(&probe));
    probe.GetNode().SetActive(false);
    EXPECT_FALSE(again.IsRunning());
}

TEST_F(SceneTest, AThrowingCallbackIsAFaultAndTheFrameGoesOn) {
    Probe& thrower = Node::Create("thrower").Add<Probe>();
    Probe& next = Node::Create("next").Add<Probe>();
    thrower.EachUpdate = [] { throw std::runtime_error("bang"); };
    next.EachUpdate = [&] { ++next.Number; };
    // Failing throws after its first wait, so the exception arises inside the frame and not in
    // StartRoutine.
    next.StartRoutine(Failing());
    Frames(1);
    EXPECT_EQ(next.Number, 1);
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("bang"), HasSubstr("boom")));
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPlacement) {
    Node& parent = Node::Create("parent");
    parent.SetPosition({3, 1});
    parent.SetRotation(90);
    parent.SetScale(2);
    Node& node = Node::Create("node");
    node.SetPosition({3, 5});
    // The node lies (0, 4) from the parent. Turned back by 90 degrees that is (4, 0), and halved
    // for the scale it is (2, 0). Its own world rotation and scale stay 0 and 1, so local (1, 0)
    // is still world (4, 5).
    node.SetParent(&parent);
    EXPECT_THAT(node.LocalPosition(), IsAt(2, 0));
    EXPECT_THAT(node.LocalToWorld({1, 0}), IsAt(4, 5));
    parent.SetPosition({0, 0});
    EXPECT_THAT(node.Position(), IsAt(0, 4));
}

TEST_F(SceneTest, IncludesArePatchedAndClonesPointAtTheirOwnParts) {
    Define("row", R"({"size": [100, 40], "components": {"Probe": {"Number": 1, "Friend": "knob"}},
        "children": [{"name": "knob", "anchor": [1, 0.5], "components": {"Button": {}}}]})");
    Node& row = *Define("wide", R"({"include": "row", "size": [300, 40], "components": {"Probe": {"Number": 2}},
        "override": {"knob": {"components": {"Button": {"onClick": {"handler": "OnPing", "arg": 7}}}}}})")
                     .Instantiate();
    // The anchor is the middle of the right edge, so 150 is half of the patched width 300. The
    // included row's own width of 100 would give 50.
    EXPECT_THAT(row.Find("knob")->Position(), IsAt(150, 0));

    Node& copy = row.Clone();
    copy.Find("knob")->Get<Button>()->onClick();
    EXPECT_EQ(copy.Get<Probe>()->Number, 2);
    EXPECT_EQ(copy.Get<Probe>()->Friend.Get(), copy.Find("knob"));
    EXPECT_THAT(copy.Get<Probe>()->Pings, ElementsAre(7));
    EXPECT_TRUE(row.Get<Probe>()->Pings.empty());
}

TEST_F(SceneTest, WhatDoesNotBindNamesTheFileAndTheField) {
    // The misspelt keys are the cases themselves. Each template must cause exactly one fault,
    // naming both the file and the offending part.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"components": {"Probe": {"Numbr": 1}}})", "Probe.Numbr"},
        {R"({"components": {"Probe": {"Number": "x"}}})", "Probe.Number"},
        {R"({"components": {"Probe": {"Friend": "nobody"}}})", "nobody"},
        {R"({"components": {"Button": {"onClick": "OnNothing"}}})", "OnNothing"},
        {R"({"components": {"ScrollView": {}}})", "ScrollView.Content"},
        {R"({"components": {"Gadget": {}}})", "Gadget"},
        {R"({"postion": [1, 2]})", "postion"},
        {R"({"include": "bad.prefab"})", "includes itself"},
        {R"({"children": [)", "parse error"},
    };
    for (const auto& [json, expected] : cases) {
        Define("bad.prefab", json).Instantiate();
        EXPECT_THAT(TakeFaults(), ElementsAre(AllOf(HasSubstr("bad.prefab"), HasSubstr(expected)))) << json;
    }
}

/// Nodes nested this deep, the innermost with the given keys.
std::string Nested(int depth, const std::string& innermost = "") {
    std::string json;
    // Wraps depth - 1 times, so a depth of 1 is the innermost node alone.
    for (int level = 1; level < depth; ++level) json += R"({"children": [)";
    json += "{" + innermost + "}";
    for (int level = 1; level < depth; ++level) json += "]}";
    return json;
}

TEST_F(SceneTest, ATreeDeeperOrLargerThanTheLimitIsRefusedAsDamaged) {
    constexpr int kDeepest = Template::kMaxDepth;
    EXPECT_NE(Define("deepest.prefab", Nested(kDeepest)).Instantiate(), nullptr);
    // Each half fits the limit but two joined do not. An including node and the included root are
    // one node, so with a limit of 10 the halves are 6 deep and give 6 + 6 - 1 = 11. This relies
    // on an even limit.
    Define("half.prefab", Nested(kDeepest / 2 + 1, R"("name": "leaf")"));
    // Eight of eight of eight... includes multiply to 8^5 nodes.
    Define("fan0.prefab", R"({"children": [{}, {}, {}, {}, {}, {}, {}, {}]})");
    // With the inner nodes fan4 comes to 1 + 8 + 64 + 512 + 4096 + 32768 = 37449 nodes but is only
    // six levels deep, so it is the count that refuses it.
    for (int i = 1; i <= 4; ++i) {
        const std::string child = R"({"include": "fan)" + std::to_string(i - 1) + R"(.prefab"})";
        std::string children = child;
        for (int more = 1; more < 8; ++more) children += ", " + child;
        Define("fan" + std::to_string(i) + ".prefab", R"({"children": [)" + children + "]}");
    }
    const std::pair<std::string, std::string> cases[] = {
        {Nested(kDeepest + 1), "deeper than"},
        {Nested(8000), "deeper than"},
        {Nested(kDeepest / 2 + 1, R"("include": "half.prefab")"), "deeper than"},
        {R"({"include": "half.prefab", "override": {"leaf": {"children": [)" + Nested(kDeepest / 2 + 1) + "]}}}",
         "deeper than"},
        {R"({"include": "fan4.prefab"})", "more than"},
    };
    for (const auto& [json, expected] : cases) {
        EXPECT_EQ(Define("bad.prefab", json).Instantiate(), nullptr) << json.substr(0, 100);
        EXPECT_THAT(TakeFaults(), ElementsAre(AllOf(HasSubstr("bad.prefab"), HasSubstr(expected))))
            << json.substr(0, 100);
    }
}

TEST_F(SceneTest, CollidersAreHitByPointsAndTiltedBoxes) {
    Node& node = Node::Create("box");
    BoxCollider& box = node.Add<BoxCollider>();
    node.SetScale(2);
    EXPECT_THAT(BoxCollider::AtPoint({0.9f, -0.9f}), ElementsAre(&box));
    EXPECT_TRUE(BoxCollider::AtPoint({1.1f, 0}).empty());
    EXPECT_TRUE(BoxCollider::AtPoint({0, 0}, 2).empty());
    // The scaled collider reaches 1 from its centre each way, and the untilted box starts at 0.9,
    // so their corners overlap. Tilted by 45 degrees, the box reaches only 1 towards that corner,
    // which is 0.9 x 1.414 = 1.27 away. Upright bounds around the tilted box would still overlap,
    // so a test of bounds alone would fail here.
    EXPECT_THAT(BoxCollider::Overlapping({1.9f, 1.9f}, {2, 2}, 0), ElementsAre(&box));
    EXPECT_TRUE(BoxCollider::Overlapping({1.9f, 1.9f}, {2, 2}, 45).empty());
}

}  // namespace
}  // namespace engine
