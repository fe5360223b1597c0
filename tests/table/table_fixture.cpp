/*
 * Boots an engine with the shipped content, puts the real table on it and plays deals through
 * simulated touches. Launch builds everything in order and ends with a settled table, and Relaunch
 * goes through it again with a copy of the stored values. Play splits its text into moves, has
 * Move tap or drag each one, settles, and then compares the card views with the model pile by
 * pile.
 */
#include "table_fixture.h"

#include <fmt/format.h>

#include "app/game_architecture.h"
#include "app/resource_tables.h"
#include "engine/assets/bundle.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/workers.h"
#include "engine/stored_values.h"
#include "framework/resources/res_load.h"
#include "framework/ui/ui_kit.h"
#include "klondike/card_utillity.h"
#include "klondike/level_file_commands.h"
#include "klondike/solution_lines.h"

namespace Tovrin::Klondike::Testing {
namespace {

constexpr float kFrame = 1.0f / 60;
/// Past the rules panel and the tip that greet a new player.
constexpr int kSeasonedDeals = 10;

}  // namespace

void TableTest::Launch(const KeyValueStore::Values& stored) {
    EngineConfig config;
    config.Device.ContentFolder = KLONDIKE_DATA_DIR;
    engine_.emplace(config);
    Log::Listen([this](Log::Level level, std::string_view message) {
        if (level == Log::Level::Error) errors_.emplace_back(message);
    });
    // The values go in before any model is asked for below, so that one that reads the store as it
    // starts finds them.
    fixtures::StoreValues(stored);
    GameArchitecture::Interface();
    UIKit::Root();
    auto& bundles = AssetBundleManager::Instance();
    bundles.StartRoutine(bundles.Initialize());
    Wait(0.2f);
    for (const char* name : {"config.ab", "language.ab", "card.ab", "common.ab"}) bundles.LoadAssetBundleAsync(name);
    Wait(0.3f);
    ASSERT_TRUE(
        GetUtility<CardUtillity>().UseCardFace(Bundle::Open(Device().ContentFolder / "AssetBundles/card_face_1.ab")));
    for (const char* file : {LevelRes::FixedLevels, LevelRes::GuideLevels}) SendCommand<InitLevelCommands>(file);
    GetModel<LevelModel>().TotalLevels_Dollar = kSeasonedDeals;
    auto& hall = GetModel<HallModel>();
    hall.QuickPlayState = hall.ADSState = false;

    Node* table = Resources().Load<Template>("Table")->Instantiate();
    table->SetActive(true);
    table_ = table->Get<GameLayer>();
    SendEvent<EnterGameEvent>();
    Settle();
}

std::string TableTest::SelfPlayingDeal() {
    std::string deal;
    for (int place = 0; place < kDeckSize; ++place) {
        // The first 28 places count the turns down and the rest count up: place 0 gets turn 27,
        // place 27 gets turn 0 and place 28 gets turn 28. With 13 cards to a suit, turn 27 is
        // CardIdOf(1, 2).
        const int turn = place < 28 ? 27 - place : place;
        deal += kDealAlphabet[CardIdOf(turn % kSuitSize, turn / kSuitSize)];
    }
    return deal;
}

void TableTest::Relaunch() {
    TearDown();
    // Copied out while the engine still stands, since Launch needs the values after it is gone.
    const KeyValueStore::Values stored = Store().All();
    engine_.reset();
    Launch(stored);
}

// Steps whole frames, so Wait(kFrame) is one step and Wait(0) is none. The workers finish before
// each step, which keeps the result independent of how fast they run.
void TableTest::Wait(float seconds) {
    for (float waited = 0; waited < seconds; waited += kFrame) {
        Workers::Shared().AwaitIdle();
        engine_->Step(kFrame);
    }
}

void TableTest::Settle() {
    // Goes on regardless after 100 rounds of a tenth of a second, some ten seconds of game time.
    for (int tries = 0; tries < 100 && !Table().CheckCanTouch() && !Game().GameCards.empty(); ++tries) Wait(0.1f);
    Wait(0.4f);
}

void TableTest::Deal(const std::string& deal, bool draw3) {
    GetModel<LevelModel>().CurLevel = CurLevelConfig{.CurLevel = deal, .IsDraw3 = draw3};
    GetModel<LevelModel>().SaveCurLevel();
    SendEvent(StartDealEvent{.Level = deal, .IsDraw3 = draw3});
    Settle();
}

void TableTest::SetLeftHand(bool left) {
    GetModel<HallModel>().RightHandState = !left;
    SendEvent(SetLeftHandEvent{left});
}

void TableTest::ClosePanels() {
    UIKit::CloseAllPanel();
    Wait(kFrame);
}

Vec2 TableTest::Grip(const CardHandle& card) {
    return ScreenPosition(card->GetNode()) + Vec2{0, 55};
}

// Aims at the place that the next card would take, behind those already in the pile. The offset of
// 55 is the one Grip uses, so it cancels out when a card is carried from a grip to this point.
Vec2 TableTest::ScreenPoint(PilesType pile) {
    const CardsContainer& cards = Table().Pile(pile);
    return Camera::Main().WorldToScreen(Table().GetTargetPos(pile, cards.UpCount(), cards.DownCount())) + Vec2{0, 55};
}

void TableTest::Tap(Vec2 screen) {
    Input().FeedDown(screen);
    Input().FeedUp(screen);
    Wait(2 * kFrame);
}

// Leaves the finger down: the caller has to feed the release, as Move does. The first point is
// only 12 units from the press, and the second is as far from the target.
void TableTest::PickUpAndCarry(Vec2 from, Vec2 to) {
    Input().FeedDown(from);
    Wait(kFrame);
    for (const Vec2 point : {from + Vec2{0, -12}, to + Vec2{0, -12}}) {
        Input().FeedMove(point);
        Wait(0.15f);
    }
}

void TableTest::Move(PilesType from, PilesType to, int count, Hand hand) {
    if (from == PilesType::Stock) return Tap(ScreenPoint(from));
    const CardsContainer& source = Table().Pile(from);
    // With five cards up and a count of two, the index is 3: the grip is on the first card of the
    // run, not on the last.
    const int index = source.UpCount() - count;
    const Vec2 grip = Grip(source.UpCards.at(index));
    // A tap takes the first pile that fits, which is not always the one wanted.
    const auto tapped = RuleUtility::EasyClickHint(Game().GameCards, from, index);
    if (hand == Hand::Taps && tapped && tapped->To == to) return Tap(grip);
    PickUpAndCarry(grip, ScreenPoint(to));
    Input().FeedUp(Input().PointerPosition());
    Wait(kFrame);
}

void TableTest::Play(const std::string& steps, Hand hand) {
    const std::vector<HintData> moves = SolutionSteps(steps);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(fmt::format("step {} of {}", i + 1, steps));
        const int made = Game().Moves;
        Move(moves[i].From, moves[i].To, moves[i].Count, hand);
        ASSERT_GT(Game().Moves.Value(), made);
        if (Game().GameCards.empty()) return;
        Settle();
        ExpectViewsMatchModel();
        // A failed ASSERT returns only from the function it stands in, so the loop has to look for
        // it here.
        if (HasFailure()) return;
    }
}

void TableTest::ExpectViewsMatchModel() {
    ASSERT_TRUE(Game().GameCards.IsComplete());
    for (const auto& [type, stored] : Game().GameCards) ExpectPileMatches(type, stored);
}

void TableTest::ExpectPileMatches(PilesType type, const CardIdsData& stored) {
    SCOPED_TRACE(static_cast<int>(type));
    const CardsContainer& pile = Table().Pile(type);
    // The counts are asserted first, because the loops below index the stored cards by the counts
    // of the view's pile.
    ASSERT_EQ(pile.DownCount(), stored.GetDownCount());
    ASSERT_EQ(pile.UpCount(), stored.GetUpCount());
    const PileLayout places({}, Table().Layout->Size(), Table().GameSetting.LeftHand);
    const bool isWaste = type == PilesType::Waste;
    // With the perspective setting on, a covered table card has an active face although its FaceUp
    // stays false.
    const bool revealed = IsTable(type) && GetModel<HallModel>().isUsingPerspective;
    const auto expect = [&](const CardHandle& card, int id, bool faceUp, Vec2 place) {
        EXPECT_EQ(card->CardData.GetCardId(), id);
        EXPECT_EQ(card->FaceUp, faceUp) << id;
        EXPECT_EQ(card->CardView->Face->GetNode().IsActiveSelf(), faceUp || revealed) << id;
        EXPECT_EQ(card->GetNode().Parent(), &pile.GetNode()) << id;
        EXPECT_LT(glm::distance(card->GetNode().Position(), place), 0.001f) << id;
        EXPECT_NEAR(card->GetNode().Scale().x, kCardDefaultScale, 0.001f) << id;
    };
    // Covered waste cards count as face up and all share one place. In the other piles, card i
    // lies where i covered cards before it would put it.
    for (int i = 0; i < pile.DownCount(); ++i) {
        expect(pile.DownCards[i], stored.Down[i].Id, isWaste,
               isWaste ? places.GetWasteDownPos() : Table().GetTargetPos(type, 0, i));
    }
    for (int i = 0; i < pile.UpCount(); ++i) {
        expect(pile.UpCards[i], stored.Up[i].Id, true,
               isWaste ? places.GetWasteUpPos(i, pile.UpCount()) : Table().GetTargetPos(type, i, pile.DownCount()));
    }
}

}  // namespace Tovrin::Klondike::Testing
