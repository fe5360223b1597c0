/*
 * Tests the architecture through a small game of its own: a model with a score, a system, a
 * controller, and commands and a query that work on them. Each part writes a line into the Journal
 * utility when it runs, and the tests read the order of events from those lines. Listener objects
 * that only count their calls show how events are delivered, and the allocation counter shows that
 * sending one asks for no memory.
 */
#include <gmock/gmock.h>

#include "allocation_counter.h"
#include "framework/architecture/roles.h"
#include "framework_fixture.h"

namespace Tovrin {
namespace {

using ::testing::ElementsAre;

struct Journal : IUtility {
    std::vector<std::string> Lines;
};

// Goes through the application's architecture, so the fixture must have set it before any part
// starts.
void Note(const std::string& line) {
    ApplicationArchitecture().GetUtility<Journal>().Lines.push_back(line);
}

struct Scored {
    int Points = 0;
};

struct ScoreModel : AbstractModel {
    int Score = 0;
    void OnInit() override { Note("model"); }
};

struct LateModel : AbstractModel {
    void OnInit() override { Note("late model"); }
};

struct ScoreSystem : AbstractSystem {
    void OnInit() override { Note("system"); }
};

struct ScoreController : AbstractController {
    void OnInit() override;
    void OnScored(const Scored& event) { Note("scored " + std::to_string(event.Points)); }
};

// Registers the system before the model and the controller last, so the order the first test
// expects cannot come from the order of registration.
struct TestArchitecture : Architecture<TestArchitecture> {
    void Init() override {
        RegisterUtility<Journal>();
        RegisterSystem<ScoreSystem>();
        RegisterModel<ScoreModel>();
        RegisterController<ScoreController>();
    }
};

// Defined below TestArchitecture, which it needs complete. Asking for the architecture while it is
// still starting must give the same one, not begin another.
void ScoreController::OnInit() {
    Note(&TestArchitecture::Interface() == &GetArchitecture() ? "controller" : "second architecture");
    RegisterEvent(this, &ScoreController::OnScored);
}

struct ScoreQuery : AbstractQuery<int> {
    int OnDo() override { return GetModel<ScoreModel>().Score; }
};

struct AddScoreCommand : AbstractCommand {
    explicit AddScoreCommand(int points) : Points(points) {}
    int Points;
    void HandleModelData() override { GetModel<ScoreModel>().Score += Points; }
    // Sends the new total read through the query, not the points just added; the model has been
    // changed by then.
    void HandleEvent() override { SendEvent(Scored{SendQuery<ScoreQuery>()}); }
};

struct WinCommand : AbstractCommand {
    // The inner command runs both of its steps here, so its event comes before "won".
    void HandleModelData() override { SendCommand<AddScoreCommand>(5); }
    void HandleEvent() override { Note("won"); }
};

class ArchitectureTest : public FrameworkTest, public ICanUseArchitecture {
protected:
    ArchitectureTest() { SetApplicationArchitecture(&TestArchitecture::Interface); }
    // Empties the journal as it reads it, so each call returns only what was noted since the last.
    std::vector<std::string> TakeNotes() { return std::exchange(GetUtility<Journal>().Lines, {}); }
};

TEST_F(ArchitectureTest, InitialisesControllersThenModelsThenSystemsAndLateComersAtOnce) {
    // Set before the architecture is first used, which happens in TakeNotes below.
    TestArchitecture::OnRegisterPatch() = [](TestArchitecture&) { Note("patch"); };
    EXPECT_THAT(TakeNotes(), ElementsAre("controller", "patch", "model", "system"));

    EXPECT_EQ(GetArchitecture().Find<LateModel>(), nullptr);
    EXPECT_THROW(GetModel<LateModel>(), std::logic_error);
    TestArchitecture::Interface().RegisterModel<LateModel>();
    EXPECT_THAT(TakeNotes(), ElementsAre("late model"));
}

TEST_F(ArchitectureTest, NestedCommandsRunToTheirEndInsideTheSender) {
    // Throws away the notes of the start.
    TakeNotes();
    SendCommand<WinCommand>();
    AddScoreCommand again(2);
    SendCommand(again);
    SendCommand(AddScoreCommand(1));
    // The totals are 5, then 5 + 2 = 7, then 7 + 1 = 8. The three sends also cover a command made
    // by type, a named one and a temporary.
    EXPECT_THAT(TakeNotes(), ElementsAre("scored 5", "won", "scored 7", "scored 8"));
    EXPECT_EQ(SendQuery(ScoreQuery()), 8);
}

struct Listener : ICanRegisterEvent {
    explicit Listener(int& calls) : Calls(calls) {}
    // A reference to a counter outside, so the count can be read after the listener is destroyed.
    int& Calls;
    void OnScored(const Scored&) { ++Calls; }
    void Refresh() { Calls += 100; }
};

TEST_F(ArchitectureTest, AHandlerIsItsReceiverAndMethod) {
    int calls = 0, otherCalls = 0;
    Listener listener(calls), other(otherCalls);
    RegisterEvent(&listener, &Listener::OnScored);
    RegisterEvent(&listener, &Listener::OnScored);
    RegisterEvent<Scored>(&listener, &Listener::Refresh);
    RegisterEvent(&other, &Listener::OnScored);
    SendEvent<Scored>();
    // Two from OnScored, registered twice and called twice, and 100 from Refresh.
    EXPECT_EQ(std::exchange(calls, 0), 102);

    UnRegisterEvent(&listener, &Listener::OnScored);
    UnRegisterEvent<Scored>(&listener, &Listener::Refresh);
    SendEvent<Scored>();
    // One removal took away one of the two equal registrations, so the other still counts 1.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(otherCalls, 2);
}

TEST_F(ArchitectureTest, ChangesDuringADeliveryWaitForTheNextButADestroyedReceiverIsSkipped) {
    int removedCalls = 0, addedCalls = 0, destroyedCalls = 0;
    Listener removed(removedCalls), added(addedCalls);
    auto destroyed = std::make_unique<Listener>(destroyedCalls);
    // Registered first, so its changes fall in the middle of the delivery, before the other
    // receivers are reached. It removes itself as well; otherwise the second send would run it
    // again and register the added listener twice.
    CustomUnRegister first = RegisterEvent<Scored>([&](Scored&) {
        UnRegisterEvent(&removed, &Listener::OnScored);
        RegisterEvent(&added, &Listener::OnScored);
        destroyed.reset();
        first.UnRegister();
    });
    RegisterEvent(&removed, &Listener::OnScored);
    RegisterEvent(destroyed.get(), &Listener::OnScored);

    SendEvent<Scored>();
    // The removed listener is still called this once, the added one not yet, and the destroyed one
    // not at all, since its memory is gone.
    EXPECT_THAT((std::vector{removedCalls, addedCalls, destroyedCalls}), ElementsAre(1, 0, 0));
    SendEvent<Scored>();
    EXPECT_THAT((std::vector{removedCalls, addedCalls, destroyedCalls}), ElementsAre(1, 1, 0));
}

TEST_F(ArchitectureTest, AnEventNobodyListensForIsNeverMade) {
    struct Unheard {
        // Fails the test if the event is constructed at all.
        Unheard() { ADD_FAILURE(); }
    };
    SendEvent<Unheard>();
}

TEST_F(ArchitectureTest, ASendAllocatesNothingWhetherOrNotAnybodyListens) {
    struct Unheard {
        int Points = 0;
    };
    struct Forgotten {};
    struct Tapped {};
    int calls = 0;
    Listener listener(calls);
    RegisterEvent<Forgotten>(&listener, &Listener::Refresh);
    UnRegisterEvent<Forgotten>(&listener, &Listener::Refresh);
    RegisterEvent<Tapped>(&listener, &Listener::Refresh);
    // The functions are built before the counting starts, so any memory they take themselves is
    // left out.
    const std::pair<const char*, std::function<void()>> sends[] = {
        {"nobody ever listened", [&] { SendEvent<Unheard>(), SendEvent(Unheard{1}); }},
        {"every handler was removed", [&] { SendEvent<Forgotten>(), SendEvent(Forgotten{}); }},
        {"a handler listens", [&] { SendEvent<Tapped>(); }},
    };

    // The counter itself counts.
    std::size_t before = AllocationsOnThisThread();
    ::operator delete(::operator new(1));
    // Calls the operators directly, because a compiler may leave out a new expression whose result
    // goes unused.
    ASSERT_EQ(AllocationsOnThisThread(), before + 1);
    for (const auto& [when, send] : sends) {
        before = AllocationsOnThisThread();
        send();
        EXPECT_EQ(AllocationsOnThisThread(), before) << when;
    }
    // Proves that the last send did reach its handler, so the delivery itself was measured.
    EXPECT_EQ(calls, 100);
}

}  // namespace
}  // namespace Tovrin
