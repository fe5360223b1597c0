/*
 * Plays strip levels on the real table and checks what the player sees: the picture, its clothes,
 * the lens, the flights of tokens and finds, the progress row, the list and its cells. The fixture
 * starts a level by command and then builds the picture's background itself, so a test can change
 * the model and place the picture again. Input is fed as finger events, and time passes only
 * through waiting, so many checks sit shortly before and after a moment when something should
 * happen. Several tests relaunch the game to see what survives in storage. The last fixture swaps
 * in a picture configuration written to disk.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <fstream>

#include "../table/table_fixture.h"
#include "app/config_model.h"
#include "app/config_utility.h"
#include "app/resource_tables.h"
#include "effects/prop_fly.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/resources/localization.h"
#include "framework/resources/res_load.h"
#include "framework/ui/ui_kit.h"
#include "framework/ui/ui_root.h"
#include "klondike/level_commands.h"
#include "klondike/pile_moves.h"
#include "klondike/rule_utility.h"
#include "klondike/timer_commands.h"
#include "strip/strip_commands.h"
#include "strip/strip_function.h"
#include "strip/strip_model.h"
#include "strip/strip_queries.h"
#include "strip/views/strip_bg.h"
#include "strip/views/strip_item.h"
#include "strip/views/strip_main_panel.h"
#include "strip/views/strip_view_panel.h"

namespace Tovrin::Klondike::Testing {
namespace {

constexpr Vec2 kScreen{720.0f, 1280.0f};
// One frame at 60 frames a second.
constexpr float kStep = 1.0f / 60.0f;

/// A strip level on the real table, with its picture behind it as the table background places it.
class StripViews : public TableTest {
protected:
    StripViews() { GetModel<ConfigModel>().CommonConfig.funTimeTest = ABTest::UseB; }

    /// Starts the picture's level and places its picture; the level data is then set by hand.
    StripBg& Play(const std::string& id) {
        SendCommand<SetCurStripLevelCommand>(id);
        SendCommand<GetStripLevelCommand>();
        Settle();
        return Place(id);
    }

    // Builds the background anew for a picture and returns its view. An earlier background is
    // destroyed first, so two pictures do not lie over each other. Unlike Play it leaves the level
    // alone, which lets a test rebuild the view from the model as it stands.
    StripBg& Place(const std::string& id) {
        if (background_) background_->Destroy();
        Node& background = Node::Create("background");
        background.SetLayer(engine::Layer::Background);
        background.Add<Canvas>();
        background.SetSize(kScreen);
        background_ = &background;
        Node& container = Node::Create("ctn_strip", &background);
        container.Stretch();
        Handle<StripBg> placed;
        StripFunction::Instance().SetStripBgPrefabAsync(
            id, container, [&placed](Node& picture) { placed = picture.Get<StripBg>(); }, &container);
        // The picture arrives through a callback, so frames are run until it does, for at most 30
        // frames or half a second.
        for (int frame = 0; frame < 30 && !placed; ++frame) Wait(kStep);
        EXPECT_TRUE(placed) << id;
        placed->Init(id, kScreen, true);
        Wait(kStep);
        return *placed;
    }

    /// Hands out a magnifier as a collected token would, without the flight.
    void GiveMagnifier(bool plus) {
        // The command stores the state, 1 for a normal lens and 2 for a plus lens, and the event
        // then tells the view to show it.
        SendCommand<ChangeMagnifierStateCommand>(plus ? 2 : 1);
        SendEvent(MagnifierStateChangeEvent{.isPlus = plus, .active = true});
    }

    /// The row of bubbles, drawn for the picture in play, in the interface as the top bar holds it.
    Node* ProgressRow() {
        Node* row = ResLoad::Instance().Instantiate("common/prefab/strip/strip_progress.prefab",
                                                    UIRoot::Instance().Panel.Get());
        if (row) row->Get<StripProgress>()->Init();
        return row;
    }

    /// Follows the prop flights: the last one raised.
    std::shared_ptr<PropFlyParam> LastFlight() {
        // Shared with the handler, which overwrites it on each flight. Register it before the
        // action that starts the flight, or that flight is missed.
        const auto flight = std::make_shared<PropFlyParam>();
        RegisterEvent<PropFlyEvent>([flight](const PropFlyEvent& e) { *flight = e.Param; });
        return flight;
    }

    Node& Item(StripBg& picture, int index) { return *picture.GetNode().Find(fmt::format("ctn_hidden_{}", index)); }

    /// Drags the shown lens until its middle lies over the point, and keeps the finger there.
    void DragLensTo(StripBg& picture, Vec2 screen) {
        // The drag starts at the lens's present place, so calls can follow one another. It takes
        // ten equal moves of one frame each; the caller lifts the finger with FeedUp when the test
        // needs it.
        Vec2 at = ScreenPosition(*picture.img_curMagnifier);
        Input().FeedDown(at);
        Wait(kStep);
        for (int step = 1; step <= 10; ++step) {
            Input().FeedMove(at + (screen - at) * (step / 10.0f));
            Wait(kStep);
        }
    }

    bool Found(int index) { return SendQuery<IsItemBeFoundQuery>(index); }

    // The background of the latest Place call, which the next call destroys.
    Handle<Node> background_;
};

TEST_F(StripViews, ThePictureCoversTheTableAndARebuildKeepsTheClothsTakenOff) {
    EXPECT_NEAR(StripBg::CoverScale({720, 1280}), 720.0f / 1080, 1e-4);
    // The larger ratio to the 1080 by 1920 picture wins: 720 / 1080 is 0.667 and 1600 / 1920 is
    // 0.833, so the tall screen is filled at 0.833 and the sides are cut off.
    EXPECT_NEAR(StripBg::CoverScale({720, 1600}), 1600.0f / 1920, 1e-4);

    Play("1");
    // Written to the model behind the view's back, so the hidden cloth below can come only from
    // the rebuild reading the model.
    GetModel<StripModel>().GetCurStripUserData().stripedCloth = {1};
    StripBg& rebuilt = Place("1");
    EXPECT_FALSE(rebuilt.GetNode().Find("cloth_1")->IsActiveSelf());
    EXPECT_TRUE(rebuilt.GetNode().Find("cloth_2")->IsActiveSelf());
    EXPECT_NEAR(rebuilt.GetNode().Scale().x, 720.0f / 1080, 1e-4);
}

TEST_F(StripViews, ACollectedClothFliesOntoItsLayerFadesItAwayAndHandsTheTableBack) {
    StripBg& picture = Play("1");
    const auto flight = std::make_shared<PropFlyParam>();
    const auto resumed = std::make_shared<int>(0);
    RegisterEvent<PropFlyEvent>([flight](const PropFlyEvent& e) { *flight = e.Param; });
    RegisterEvent<ResumeAutoCollectionEvent>([resumed](const ResumeAutoCollectionEvent&) { ++*resumed; });
    UIRoot& root = UIRoot::Instance();
    // The click block must be back at this number at the end, or the table would no longer take
    // taps after a collected cloth.
    const int blocked = root.GetCurBlockClickCount();
    root.ChangeBlockClickCount(1);  // as the collecting command does
    Node& token = Node::Create("token");
    token.SetPosition({-200, -300});
    // The event is sent by hand in place of a real collected card; the token's position becomes
    // the start of the flight.
    SendEvent(CollectCardStripClothEvent{StripClothType::Tops, token.Position(), &token});
    Wait(0.1f);

    Node& layer = *picture.GetNode().Find("cloth_1");
    EXPECT_EQ(flight->End, layer.Position());
    EXPECT_EQ(std::vector({flight->Pos1, flight->Pos2}), PropFly::GetControlPosList(flight->Start, flight->End, 2, 2))
        << "the token bends towards its layer";
    EXPECT_TRUE(flight->doNotDealObj && flight->IsOn && !flight->IsPop && !flight->IsHaveSound);

    Wait(2.3f);  // the flight, then the flash and fade
    // About 2.4 seconds after the event the cloth is gone but collecting has not resumed; 1.5
    // seconds later it has, exactly once.
    EXPECT_FALSE(layer.IsActiveSelf());
    EXPECT_EQ(*resumed, 0) << "the table waits a moment longer";
    Wait(1.5f);
    EXPECT_EQ(*resumed, 1) << "a deal that is not won goes on collecting";
    EXPECT_EQ(root.GetCurBlockClickCount(), blocked);
}

// Picture 2 hides item 0 at depth 1 and item 1 at depth 2.
TEST_F(StripViews, ALensFindsOnlyItemsOfItsDepthAndTheFindGoesOnAfterTheFingerLifts) {
    StripBg& picture = Play("2");
    GiveMagnifier(false);
    DragLensTo(picture, ScreenPosition(Item(picture, 1)));
    // As long as the successful finds below take, so the time would be enough if the depth
    // matched.
    Wait(1.5f);
    EXPECT_FALSE(Found(1)) << "a normal lens does not see under the second cloth";

    DragLensTo(picture, ScreenPosition(Item(picture, 0)));
    // Half a second over the item starts the find but does not finish it. The finger lifts then,
    // and the find must complete during the next second.
    Wait(0.5f);
    Input().FeedUp(Input().PointerPosition());
    Wait(1.0f);
    EXPECT_TRUE(Found(0));
    // A find uses the magnifier up, so the state returns to 0.
    EXPECT_EQ(SendQuery<GetMagnifierStateQuery>(), 0);
    Wait(2.5f);
    // One of the two items is still hidden, so the picture is not won yet.
    EXPECT_FALSE(SendQuery<CheckStripWinQuery>());

    // The first lens is spent, and the item at depth 2 needs a plus lens.
    GiveMagnifier(true);
    DragLensTo(picture, ScreenPosition(Item(picture, 1)));
    Wait(1.5f);
    Input().FeedUp(Input().PointerPosition());
    EXPECT_TRUE(Found(1));
    EXPECT_TRUE(SendQuery<CheckStripWinQuery>());
}

TEST_F(StripViews, AMagnifierTokenFliesBentOntoTheWaitingLens) {
    StripBg& picture = Play("2");
    const auto flight = std::make_shared<PropFlyParam>();
    RegisterEvent<PropFlyEvent>([flight](const PropFlyEvent& e) { *flight = e.Param; });
    Node& token = Node::Create("token");
    token.SetPosition({-200, -300});
    // State first, then the event. This time the event carries the token node, so the lens is not
    // simply shown: the token has to fly to it first.
    SendCommand<ChangeMagnifierStateCommand>(2);
    SendEvent(MagnifierStateChangeEvent{.isPlus = true, .active = true, .ctn_magnifierToken = &token});
    Wait(kStep);

    // The target is the plus lens, as the state asks, and not the normal one.
    EXPECT_EQ(flight->End, picture.img_plusMagnifierMask->Position());
    EXPECT_EQ(std::vector({flight->Pos1, flight->Pos2}), PropFly::GetControlPosList(flight->Start, flight->End, 2, 2));
    EXPECT_FALSE(flight->showEndEffect) << "the lens itself marks the landing";
    EXPECT_FLOAT_EQ(flight->StartScale, 0.21f);
    Wait(1.0f);
    EXPECT_TRUE(picture.img_plusMagnifierMask->IsActiveSelf());
    EXPECT_FALSE(picture.img_normalMagnifierMask->IsActiveSelf());
}

TEST_F(StripViews, AFoundItemFliesIntoTheProgressRowAndItsCopyIsGoneOnLandingEvenAfterTheRowCloses) {
    StripBg& picture = Play("2");
    Node* row = ProgressRow();
    ASSERT_TRUE(row);
    const auto flight = LastFlight();
    Node& firstBubble = *row->Find("img_progressBg")->Children().front();
    Node& firstCloth = *firstBubble.Find("img_bubble/img_cloth");
    EXPECT_FALSE(firstCloth.IsActiveSelf());

    // The command reports the find directly, so no lens has to be dragged here.
    SendCommand<FindItemCommand>(0, &Item(picture, 0));
    Wait(0.1f);
    ASSERT_TRUE(flight->Obj) << "a copy of the item flies";
    EXPECT_EQ(flight->End, firstBubble.Find("img_bubble")->Child(0).Position()) << "to the first open bubble";
    // The copy hangs in the animation layer and not in the row, so closing the row does not take
    // the copy with it.
    EXPECT_TRUE(flight->Obj->IsWithin(*UIRoot::Instance().AnimationOn));
    Wait(1.0f);
    EXPECT_FALSE(flight->Obj) << "the copy is destroyed as it lands";
    EXPECT_TRUE(firstCloth.IsActiveSelf()) << "the row counts the find";

    SendCommand<FindItemCommand>(1, &Item(picture, 1));
    Wait(0.1f);
    ASSERT_TRUE(flight->Obj);
    // Closes the row while the second copy is in the air. Its landing has no row to count in any
    // more, yet the copy must still be removed.
    row->Destroy();
    Wait(1.0f);
    EXPECT_FALSE(flight->Obj) << "a copy whose row closed on the way is not left over the panels";
}

TEST_F(StripViews, EachFindFliesToItsOwnBubbleAndShowsThereOnlyAsItsCopyLands) {
    StripBg& picture = Play("2");
    Node* row = ProgressRow();
    ASSERT_TRUE(row);
    const auto flight = LastFlight();
    const auto bubbles = row->Find("img_progressBg")->Children();
    // The first find belongs to the first bubble and the second to the last one.
    const std::pair<int, Node*> finds[] = {{0, bubbles.front()}, {1, bubbles.back()}};

    for (const auto& [index, bubble] : finds) {
        SCOPED_TRACE(index);
        // The search hides the interface, and a find brings it back at once.
        SendEvent(AllUIFadeEvent{false, 0.1f});
        Wait(0.2f);
        SendCommand<FindItemCommand>(index, &Item(picture, index));
        Wait(0.1f);
        ASSERT_TRUE(flight->Obj);
        EXPECT_EQ(flight->End, bubble->Find("img_bubble")->Child(0).Position());
        // While the copy flies, the bubble keeps its question mark; the picture in it appears at
        // the landing. Showing it earlier would let the player see the item twice.
        EXPECT_FALSE(bubble->Find("img_bubble/img_cloth")->IsActiveSelf()) << "the copy is still on its way";
        EXPECT_TRUE(bubble->Find("img_bubble/text_ques")->IsActiveSelf());
        Wait(1.0f);
        EXPECT_FALSE(flight->Obj);
        EXPECT_TRUE(bubble->Find("img_bubble/img_cloth")->IsActiveSelf()) << "the copy has landed";
        EXPECT_FALSE(bubble->Find("img_bubble/text_ques")->IsActiveSelf());
    }
}

/// The list's banner shows its pictures whole above the first card: what the card covers is plain felt, each row of
/// it one colour.
TEST_F(StripViews, TheListsFirstCardLeavesTheBannersPicturesWhole) {
    // The largest difference allowed in one colour channel between a pixel and the first covered
    // pixel of its row.
    constexpr int kMostColourSpread = 8;
    UIKit::OpenPanel(PrefabRes::STRIP_MAIN_PANEL, {.Level = UILevel::Panel});
    Wait(0.5f);
    auto* panel = UIKit::GetPanel<StripMainPanel>(PrefabRes::STRIP_MAIN_PANEL);
    ASSERT_TRUE(panel);
    const Node& banner = panel->img_bg_2->GetNode();
    // The content's first child is the cells' template, and the list parks the cells out of view.
    const Node* card = nullptr;
    for (Node* cell : panel->list_strip->Content()->Children()) {
        // The first card is the active cell that stands highest, whatever its place among the
        // children.
        if (cell->IsActiveSelf() && (!card || cell->Position().y > card->Position().y)) card = cell->Find("tile");
    }
    ASSERT_TRUE(card);
    const Rect bannerRect = banner.GetRect();
    // The card's corners go through world space into the banner's own space, so both can be
    // compared although they hang under different parents.
    const Vec2 cardTopLeft = banner.WorldToLocal(card->LocalToWorld({card->GetRect().Min.x, card->GetRect().Max.y}));
    const Vec2 cardTopRight = banner.WorldToLocal(card->LocalToWorld(card->GetRect().Max));
    const Bitmap picture = panel->img_bg_2->Sprite->GetTexture()->Pixels();
    // Turns an x in the banner's space into a pixel column. For a banner from -360 to 360 and a
    // picture 1080 wide, x = -180 gives 180 / 720 * 1080 = 270.
    const auto column = [&](float x) {
        return static_cast<int>((x - bannerRect.Min.x) / bannerRect.Size().x * picture.Width);
    };
    // Positions grow upwards while picture rows count from the top, hence the distance from the
    // banner's top edge. A card 150 below the top of a banner 400 high gives row 300 of 800.
    const int coveredFrom = static_cast<int>((bannerRect.Max.y - cardTopLeft.y) / bannerRect.Size().y * picture.Height);
    ASSERT_GT(coveredFrom, 0) << "the first card starts below the banner's top";
    for (int y = coveredFrom; y < picture.Height; ++y) {
        // Each row is compared with its own first covered pixel, so colours may change from row to
        // row but not along one.
        int spread = 0;
        for (int x = column(cardTopLeft.x); x < column(cardTopRight.x); ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                spread = std::max(spread,
                                  std::abs(picture.At(x, y)[channel] - picture.At(column(cardTopLeft.x), y)[channel]));
            }
        }
        ASSERT_LT(spread, kMostColourSpread)
            << "row " << y << " of the banner, behind the first card from row " << coveredFrom;
    }
}

TEST_F(StripViews, TheUpgradeAndQuitQuestionsStandOverThePictureBehindTheTable) {
    StripBg& picture = Play("2");
    // Two parents above the picture, which Place loads into ctn_strip inside the background.
    Node& behindTable = *picture.GetNode().Parent()->Parent();
    // Both buttons open the same kind of question, so one loop checks them through pointers to
    // their click methods.
    for (const auto ask : {&StripBg::OnBtnUpgradeClick, &StripBg::ClickClose}) {
        (picture.*ask)();
        Wait(0.1f);
        UIPanel* question = UIKit::GetPanel(PrefabRes::PREFAB_COMMON_QUESTION_TIP);
        ASSERT_TRUE(question);
        EXPECT_EQ(question->GetNode().Parent(), &behindTable);
        UIKit::ClosePanel(PrefabRes::PREFAB_COMMON_QUESTION_TIP);
        // Gives the panel time to close, so that the next round cannot take the old question for
        // its own.
        Wait(0.5f);
        EXPECT_FALSE(UIKit::GetPanel(PrefabRes::PREFAB_COMMON_QUESTION_TIP));
    }
}

TEST_F(StripViews, TheQuitButtonComesTwoSecondsAfterAMagnifierAlsoWhenTheGameRestartsWithItOut) {
    // A failed ASSERT in here leaves just the lambda; the rest of the test still runs.
    const auto expectQuitButton = [this](StripBg& picture) {
        ASSERT_TRUE(picture.btn_close);
        // The checks at 1.9 and 2.1 seconds enclose the two seconds of the delay.
        Wait(1.9f);
        EXPECT_FALSE(picture.btn_close->IsActiveSelf());
        Wait(0.2f);
        ASSERT_TRUE(picture.btn_close->IsActiveSelf());
        Tap(ScreenPosition(*picture.btn_close));
        Wait(0.5f);
        EXPECT_TRUE(UIKit::GetPanel(PrefabRes::PREFAB_COMMON_QUESTION_TIP)) << "the button asks whether to quit";
        UIKit::ClosePanel(PrefabRes::PREFAB_COMMON_QUESTION_TIP);
        Wait(0.5f);
    };
    {
        SCOPED_TRACE("a magnifier just given");
        StripBg& picture = Play("2");
        GiveMagnifier(false);
        expectQuitButton(picture);
    }
    Relaunch();
    // The constructor's setting belongs to the first launch, so it is made again for the second.
    GetModel<ConfigModel>().CommonConfig.funTimeTest = ABTest::UseB;
    // The normal magnifier must come back from storage. It is not given again, so placing the
    // picture alone has to start the button's delay.
    ASSERT_EQ(SendQuery<GetMagnifierStateQuery>(), 1);
    SCOPED_TRACE("after a restart with the magnifier out");
    expectQuitButton(Place("2"));
}

TEST_F(StripViews, MovingOffAnItemBeforeTheFindCancelsIt) {
    StripBg& picture = Play("2");
    GiveMagnifier(false);
    const Vec2 item = ScreenPosition(Item(picture, 0));
    DragLensTo(picture, item);
    // Too short for a find; together with the second waited below it would be long enough if the
    // move did not cancel it.
    Wait(0.8f);
    DragLensTo(picture, item + Vec2{0, 400});
    Wait(1.0f);
    Input().FeedUp(Input().PointerPosition());
    EXPECT_FALSE(Found(0));

    // However far the finger goes, the lens stays where it can be seen.
    DragLensTo(picture, {5000, 5000});
    const Vec2 lens = picture.img_curMagnifier->LocalPosition();
    EXPECT_LE(std::abs(lens.x), picture.screenSize.x / 2);
    // The range holds the upper limit in x and the lower one in y.
    EXPECT_GE(lens.y, picture.magnifierYPosRange.y);
    EXPECT_LE(lens.y, picture.magnifierYPosRange.x);
    Input().FeedUp(Input().PointerPosition());
}

TEST_F(StripViews, TheIdleHintWaitsForAnItemToShow) {
    StripBg& picture = Play("2");
    GiveMagnifier(false);
    // Before the first drag no item shows, so there is nothing to hint at.
    Wait(16.0f);
    EXPECT_FALSE(picture.ctn_hintObj);

    // Dragging the lens to a corner away from the item and letting go ends the state in which
    // nothing shows, and the idle time starts to count.
    DragLensTo(picture, {60, 1200});
    Input().FeedUp(Input().PointerPosition());
    Wait(16.0f);
    ASSERT_TRUE(picture.ctn_hintObj);
    // The hint must point at item 0, since the normal lens in play cannot find item 1 at depth 2.
    EXPECT_EQ(picture.ctn_hintObj->Name, Item(picture, 0).Name);
}

/// A picture's level down to its last card, which goes up by itself; a kill comes before the win, which the relaunch
/// then counts: the picture is complete and its panel shows, as after a win that was not cut off.
TEST_F(StripViews, AWinThatAKillCutsOffIsCountedAtTheRelaunch) {
    Play("1");
    GameCards& cards = Game().GameCards;
    // Clears each pile, then fills the four foundations with complete suits, which makes a
    // finished deal out of known cards.
    for (int pile = 0; pile < kPileCount; ++pile) cards.Ensure(static_cast<PilesType>(pile)) = {};
    for (int suit = 0; suit < kSuitSize; ++suit) {
        for (int value = 0; value < kRankSize; ++value) {
            cards.Ensure(kFoundationPiles[suit]).Up.push_back({CardIdOf(suit, value)});
        }
    }
    // Takes the last card of the fourth foundation back to the table, so 51 cards are up and one
    // is left to go.
    MoveRun(cards.Ensure(PilesType::Foundation4).Up, cards.Ensure(PilesType::Table1).Up, 1);
    // The relaunch reads the deal from storage, so it has to be saved first.
    Game().SaveGameCardsData();
    Relaunch();
    ASSERT_EQ(Table().Cards.size(), kDeckSize) << "the picture's deal is laid out again";

    SendEvent<AutoCollectionEvent>();
    // A single frame lets the card go up but leaves the win itself unhandled; the relaunch below
    // stands for the kill at that moment.
    Wait(kStep);
    ASSERT_TRUE(RuleUtility::IsGameVictory(Game().GameCards)) << "the last card is up";
    Relaunch();
    EXPECT_TRUE(GetModel<StripModel>().GetCurStripUserData().completeStripData.contains("1"));
    EXPECT_FALSE(SendQuery<CheckStripModelQuery>());
    EXPECT_TRUE(UIKit::GetPanel(PrefabRes::STRIP_MAIN_PANEL));
}

/// A kill in the show between the find of a picture's last item and the end of its level: the relaunch wins the level
/// with the seconds played up to the find, as the show would have, and no clock runs on under the picture panel.
TEST_F(StripViews, AKillAfterTheLastFindWinsWithTheTimeOfTheFind) {
    constexpr std::int64_t kPlayed = 43;
    StripBg& picture = Play("2");
    // Copied now, since it is the key of the victory record and is needed after the level has
    // ended.
    const std::string deal = GetModel<LevelModel>().CurLevel->CurLevel;
    SendCommand<FindItemCommand>(0, &Item(picture, 0));
    Wait(2.5f);
    // The time is set both in the running game and in storage, so both start from 43 seconds.
    Game().TimeCount = kPlayed;
    Game().SavePlayTime(kPlayed);
    // The clock has to run during the show; if it stood still, the test could not tell the time of
    // the find from the time of the kill.
    SendCommand<StartCorePlayTimerCommand>();
    SendCommand<FindItemCommand>(1, &Item(picture, 1));
    Wait(2.5f);  // into the show, which ends the level after about 4.3 s

    Relaunch();
    Wait(1.0f);
    EXPECT_TRUE(GetModel<StripModel>().GetCurStripUserData().completeStripData.contains("2"));
    EXPECT_TRUE(UIKit::GetPanel(PrefabRes::STRIP_MAIN_PANEL));
    // Exactly 43: the seconds of the show before the kill must not be added.
    EXPECT_EQ(GetModel<LevelModel>().GetGameVictoryRecord()[deal], kPlayed);
    // Two readings two seconds apart must agree, which shows that the relaunch has left no clock
    // running.
    const std::int64_t shown = PlayClockSeconds();
    Wait(2.0f);
    EXPECT_EQ(PlayClockSeconds(), shown) << "the clock runs on under the picture panel";
    EXPECT_THAT(Errors(), testing::Not(testing::Contains(testing::HasSubstr("CorePlayTimer"))));
}

// The path is built from the device's data folder at each call, so it follows the folder that the
// fixture sets.
std::filesystem::path DownloadedConfiguration() {
    return Device().DataFolder /
           (std::string(ConfigUtility::ConfigPath) + "common/strip" + ConfigUtility::ConfigSuffix);
}

/// A picture configuration as a download would store it, for the length of one test.
class StripConfiguration : public StripViews {
protected:
    // A folder of its own, since test programs run side by side.
    StripConfiguration() {
        Device().DataFolder = std::filesystem::temp_directory_path() / fmt::format("strip-config-{}", getpid());
    }
    ~StripConfiguration() override { std::filesystem::remove_all(Device().DataFolder); }

    void Store(const std::string& json) {
        std::filesystem::create_directories(DownloadedConfiguration().parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the refresh reads it.
        std::ofstream(DownloadedConfiguration()) << json;
        StripFunction::Instance().RefreshConfigData(true);
    }
};

TEST_F(StripConfiguration, TheProgressRowHoldsAtMostFiveBubbles) {
    Store(R"({"version": "2", "data": {
        "1": {"id": "1", "needLevel": 0, "stripType": 0, "changeParts": [1, 2, 3, 4, 5, 6, 7],
              "prefabPath": "strip_1/picture.prefab", "abName": "strip_1", "abUrl": "", "iconUrl": ""},
        "2": {"id": "2", "needLevel": 1, "stripType": 0, "changeParts": [1],
              "prefabPath": "strip_1/picture.prefab", "abName": "strip_1", "abUrl": "", "iconUrl": ""}}})");
    Node* row =
        ResLoad::Instance().Instantiate("common/prefab/strip/strip_progress.prefab", UIRoot::Instance().Panel.Get());
    ASSERT_TRUE(row);
    auto& progress = *row->Get<StripProgress>();
    const auto shown = [&progress] {
        int count = 0;
        // Adds true as 1, so the sum is the number of active bubbles.
        for (Node* bubble : progress.img_progressBg->GetNode().Children()) count += bubble->IsActiveSelf();
        return count;
    };
    // Seven parts are held to five bubbles, and a single part still shows two. The same row is
    // drawn twice, the longer picture first, so the second Init must also hide the bubbles left
    // over from the first.
    for (const auto& [id, bubbles] : {std::pair{"1", 5}, std::pair{"2", 2}}) {
        SendCommand<SetCurStripLevelCommand>(id);
        progress.Init();
        EXPECT_EQ(shown(), bubbles) << id;
    }
}

TEST_F(StripConfiguration, ACellAfterAGapInTheIdsIsOutOfReachAndAnUnknownPictureIsNoCell) {
    Store(R"({"version": "2", "data": {
        "1": {"id": "1", "needLevel": 0, "stripType": 0, "changeParts": [1],
              "prefabPath": "strip_1/picture.prefab", "abName": "strip_1", "abUrl": "", "iconUrl": ""},
        "3": {"id": "3", "needLevel": 4, "stripType": 0, "changeParts": [1],
              "prefabPath": "strip_1/picture.prefab", "abName": "strip_1", "abUrl": "", "iconUrl": ""}}})");
    Node* cell =
        ResLoad::Instance().Instantiate("common/prefab/strip/strip_item.prefab", UIRoot::Instance().Panel.Get());
    ASSERT_TRUE(cell);
    auto& item = *cell->Get<StripItem>();
    // Picture 3 exists, but there is no picture 2 before it. The cell shows the text for a locked
    // picture and has no button.
    item.Init("3", false);
    EXPECT_EQ(item.text_unlockTip->Value, Localization::GetString("to_be_unlocked"));
    EXPECT_FALSE(item.btn_viewOrPlay->GetNode().IsActiveSelf());

    // The same cell is filled again with an id that the configuration does not hold: it must turn
    // to the coming soon icon, with the button still hidden.
    item.Init("x", false);
    EXPECT_TRUE(item.img_comingSoonIcon->GetNode().IsActiveSelf());
    EXPECT_FALSE(item.btn_viewOrPlay->GetNode().IsActiveSelf());
}

}  // namespace
}  // namespace Tovrin::Klondike::Testing
