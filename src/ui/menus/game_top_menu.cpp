/*
 * Shows score, time and moves and, on a task level, the task, what is left of its limit and the
 * cards counted towards it. Three lists of registrations feed the bar: events_ from OnCreate,
 * values_ from OnStart, and limits_, which come and go with the register and unregister events.
 * OnRefresh chooses the normal or the task view; after that the limit callbacks keep the numbers
 * current and ask for the failure check. Victory and end captions share ShowCaption, which blocks
 * the table, plays the caption and then calls back.
 */
#include "ui/menus/game_top_menu.h"

#include "app/hall_model.h"
#include "engine/engine.h"
#include "engine/ui/layout.h"
#include "framework/resources/localization.h"
#include "framework/utils/time_utils.h"
#include "journey/journey_commands.h"
#include "journey/journey_queries.h"
#include "journey/push_map_activity_model.h"
#include "klondike/card_utillity.h"
#include "klondike/events.h"
#include "klondike/game_model.h"
#include "strip/strip_queries.h"
#include "ui/menus/journey_task_text.h"

namespace Tovrin::Klondike {
namespace {

using Limit = PushMapTaskLimitType;
using Target = PushMapTaskTargetType;

constexpr Vec2 kJourneyVictoryPlace{0, -584};
constexpr Vec2 kStripVictoryPlace{0, -300};
constexpr float kCaptionFadeTime = 0.5f;
constexpr float kRollUpTime = 0.8f;
// The title stands still for 2 s and then flies for 1 s, with the fades running during the flight.
constexpr float kFlyTipWait = 2;
constexpr float kFlyTipTime = 1;
constexpr float kFlyTipRise = 32;
constexpr float kFlyTipHalfAlpha = 0.5f;

bool IsCounting(Target target) {
    return target == Target::CountToFoundation || target == Target::CountColorToFoundation;
}

// NoLimit and Unknown both count as unlimited, so the limit texts are neither shown nor updated
// for them.
bool IsLimited(Limit limit) {
    return limit == Limit::StepLimit || limit == Limit::TimeLimit;
}

/// Moves the title to the task group, raised a little. The two stand in different spaces, the group in the bar and the
/// title below the notch, and the group's place is read as the move begins, once the screen is laid out.
Tween FlyTo(Node& title, const Node& group, float seconds) {
    // Both nodes are captured by reference and must live until the tween ends. A title without a
    // parent has world space as its local space, so the group's position is then used unchanged.
    return tween::Custom(title, seconds, [&title, &group]() -> tween::Applier {
        const Vec2 from = title.LocalPosition();
        const Node* space = title.Parent();
        const Vec2 to = (space ? space->WorldToLocal(group.Position()) : group.Position()) + Vec2{0, kFlyTipRise};
        return [&title, from, to](float progress) { title.SetLocalPosition(glm::mix(from, to, progress)); };
    });
}

void SetAllActive(const std::vector<Handle<Node>>& nodes, bool active) {
    for (const Handle<Node>& node : nodes) node->SetActive(active);
}

}  // namespace

void GameTopMenu::Describe(Fields& fields) {
    UIPanel::Describe(fields);
    fields.Required("TimeObj", &GameTopMenu::TimeObj)
        .Required("MovesObj", &GameTopMenu::MovesObj)
        .Required("ScoreText", &GameTopMenu::ScoreText)
        .Required("TimeText", &GameTopMenu::TimeText)
        .Required("MovesText", &GameTopMenu::MovesText)
        .Required("NormalObj", &GameTopMenu::NormalObj)
        .Required("TaskObj", &GameTopMenu::TaskObj)
        .Required("NumInfoObj", &GameTopMenu::NumInfoObj)
        .Required("TipInfoObj", &GameTopMenu::TipInfoObj)
        .Required("LimitTaskInfoText", &GameTopMenu::LimitTaskInfoText)
        .Required("LimitNumText", &GameTopMenu::LimitNumText)
        .Required("CardsNumText", &GameTopMenu::CardsNumText)
        .Required("TipInfoText", &GameTopMenu::TipInfoText)
        .Required("LimitObjs", &GameTopMenu::LimitObjs)
        .Required("EmptyObj", &GameTopMenu::EmptyObj)
        .Required("CardsNumObjs", &GameTopMenu::CardsNumObjs)
        .Required("TaskTipLayoutRect", &GameTopMenu::TaskTipLayoutRect)
        .Required("NumInfoLayoutRect", &GameTopMenu::NumInfoLayoutRect)
        .Required("FlyTipObj", &GameTopMenu::FlyTipObj)
        .Required("LevelTipText", &GameTopMenu::LevelTipText)
        .Required("InfoTipText", &GameTopMenu::InfoTipText)
        .Required("FlyCanvasGroup", &GameTopMenu::FlyCanvasGroup)
        .Required("TopCanvasGroup", &GameTopMenu::TopCanvasGroup)
        .Required("EndTipObj", &GameTopMenu::EndTipObj)
        .Required("EndTipCanvasGroup", &GameTopMenu::EndTipCanvasGroup)
        .Required("victoryText", &GameTopMenu::victoryText)
        .Required("endText", &GameTopMenu::endText)
        .Required("victoryJump", &GameTopMenu::victoryJump)
        .Required("endJump", &GameTopMenu::endJump)
        .Required("flyPropEndPos", &GameTopMenu::flyPropEndPos)
        .Required("ctn_game", &GameTopMenu::ctn_game)
        .Required("ctn_strip", &GameTopMenu::ctn_strip)
        .Required("stripProgress", &GameTopMenu::stripProgress);
}
ENGINE_COMPONENT(GameTopMenu);

void GameTopMenu::OnCreate() {
    // Subscribed before OnStart, because OnStart sends TryRegisterPushMapListenerEvent and this
    // panel has to receive it itself.
    events_ = {
        RegisterEvent(this, &GameTopMenu::OnRefresh),
        RegisterEvent<TryRegisterPushMapListenerEvent>(this, &GameTopMenu::OnRegisterLimits),
        RegisterEvent<TryUnRegisterPushMapListenerEvent>(this, &GameTopMenu::OnUnRegisterLimits),
        RegisterEvent(this, &GameTopMenu::OnPushMapVictory),
        RegisterEvent(this, &GameTopMenu::OnStripVictory),
        RegisterEvent(this, &GameTopMenu::OnPushMapEnd),
        RegisterEvent<CollectCardStripClothEvent>(this, &GameTopMenu::RefreshGroups),
        RegisterEvent<DealCardEvent>(this, &GameTopMenu::RefreshGroups),
    };
    // Taken before a flight has moved the title; FlyTip puts it back here each time.
    _flyTipStartPos = FlyTipObj->LocalPosition();
}

void GameTopMenu::OnStart() {
    auto& game = GetModel<GameModel>();
    // RegisterWithInitValue also hands over the present value, so the texts are filled without
    // waiting for a first change.
    values_ = {
        GetModel<HallModel>().MovesState.RegisterWithInitValue(this, &GameTopMenu::OnMovesState),
        game.Score.RegisterWithInitValue(this, &GameTopMenu::OnScore),
        game.Moves.RegisterWithInitValue(this, &GameTopMenu::OnMoves),
        game.TimeCount.RegisterWithInitValue(this, &GameTopMenu::OnTimeCount),
    };
    OnRefresh({});
    SendEvent<TryRegisterPushMapListenerEvent>();
}

// limits_ is included because the panel may close without an unregister event having come first;
// the callbacks in it hold this panel.
void GameTopMenu::OnClose() {
    for (auto* list : {&events_, &values_, &limits_}) {
        for (CustomUnRegister& registration : *list) registration.UnRegister();
        list->clear();
    }
}

bool GameTopMenu::IsTaskLevel() const {
    return SendQuery<CheckHasTaskLevelQuery>();
}

Limit GameTopMenu::LimitType() const {
    return GetModel<PushMapActivityModel>().GetLimitType();
}

// One video reward for each counted failure of the level: 2 failures with a reward of 5 give 10.
// The number is taken as moves or as seconds, depending on the kind of limit.
int GameTopMenu::Granted() const {
    const auto& journey = GetModel<PushMapActivityModel>();
    return journey.NowLevelFailCount * journey.GetVideoReward();
}

// One setting shows or hides the time together with the moves.
void GameTopMenu::OnMovesState(bool show) {
    TimeObj->SetActive(show);
    MovesObj->SetActive(show);
    RefreshGroups();
}

void GameTopMenu::OnMoves(int moves) {
    MovesText->Value = std::to_string(moves);
}

void GameTopMenu::OnTimeCount(std::int64_t seconds) {
    TimeText->Value = TimeUtils::FormatTwoTime(seconds);
}

// Runs on a deal and on each collected strip cloth, so in strip mode the progress is set up afresh
// each time.
void GameTopMenu::RefreshGroups() {
    const bool strip = SendQuery<CheckStripModelQuery>();
    ctn_game->SetActive(!strip);
    ctn_strip->SetActive(strip);
    if (strip) stripProgress->Init();
}

void GameTopMenu::OnRefresh(const RefreshGameTopMenuEvent& e) {
    const bool task = IsTaskLevel();
    NormalObj->SetActive(!task);
    TaskObj->SetActive(task);
    if (!task) return;
    FillTask();
    if (e.NeedFlyTip) {
        // The bar starts invisible and the flight fades it in, so the task seems to arrive with
        // the title. Without a flight nothing else would bring it back, which is why the other
        // branch sets the alpha to 1.
        TopCanvasGroup->Alpha = 0;
        FlyTip(TipInfoText->Value);
    } else {
        TopCanvasGroup->Alpha = 1;
    }
}

void GameTopMenu::FillTask() {
    const auto& journey = GetModel<PushMapActivityModel>();
    const Limit limit = LimitType();
    const Target target = journey.GetTargetType();
    const bool counting = IsCounting(target);
    const std::string task = JourneyTaskText(target, limit, journey.GetNowPushMapLevelTaskParam());
    if (IsLimited(limit)) {
        NumInfoObj->SetActive(true);
        SetAllActive(LimitObjs, true);
        // EmptyObj is on only when the limit and the card count are shown side by side. With a
        // limit alone, a count alone or neither it is off.
        EmptyObj->SetActive(counting);
        SetAllActive(CardsNumObjs, counting);
        const bool time = limit == Limit::TimeLimit;
        LimitTaskInfoText->Value = Localization::GetString(time ? "push_map_time_left" : "push_map_step_left");
        const auto& game = GetModel<GameModel>();
        LimitNumText->Value = time ? TimeLeft(game.TimeCount.Value()) : MovesLeft(game.Moves.Value());
    } else {
        NumInfoObj->SetActive(counting);
        SetAllActive(LimitObjs, false);
        EmptyObj->SetActive(false);
        SetAllActive(CardsNumObjs, counting);
    }
    TipInfoObj->SetActive(true);
    TipInfoText->Value = task;
    CountCards();
    // Rebuilt last, once the texts and the active nodes that decide the sizes are settled.
    Layout::Rebuild(*NumInfoLayoutRect);
    Layout::Rebuild(*TaskTipLayoutRect);
}

// Goes through the foundations only. CountToFoundation takes the whole pile,
// CountColorToFoundation only the face-up cards whose colour equals the third parameter, and a
// parameter list that is too short counts none. For other targets the text becomes 0, in a group
// that FillTask has hidden.
void GameTopMenu::CountCards() {
    const auto& journey = GetModel<PushMapActivityModel>();
    const Target target = journey.GetTargetType();
    const std::vector<int> p = journey.GetNowPushMapLevelTaskParam();
    int count = 0;
    for (const auto& [type, pile] : GetModel<GameModel>().GameCards) {
        if (!IsFoundation(type)) continue;
        if (target == Target::CountToFoundation) count += pile.GetTotalCount();
        if (target != Target::CountColorToFoundation || p.size() < ParamCountOf(target)) continue;
        for (const CardItemData& card : pile.Up)
            count += CardUtillity::GetCardColor(CardUtillity::GetCardSuit(card.Id)) == p[2];
    }
    CardsNumText->Value = std::to_string(count);
}

// With a limit of 50, 5 granted moves and 52 made, 3 are left; after 60 moves the result is 0 and
// not -5. A nonzero AutoCollectionBeforeMoves replaces the moves passed in, so moves made while it
// is set don't use up the limit. Without parameters the limit counts as 0.
std::string GameTopMenu::MovesLeft(int moves) const {
    const auto& p = GetModel<PushMapActivityModel>().GetNowPushMapLevelTaskParam();
    const int before = GetModel<GameModel>().AutoCollectionBeforeMoves;
    const int left = (p.empty() ? 0 : p[0]) + Granted() - (before != 0 ? before : moves);
    return std::to_string(std::max(left, 0));
}

std::string GameTopMenu::TimeLeft(std::int64_t seconds) const {
    const auto& p = GetModel<PushMapActivityModel>().GetNowPushMapLevelTaskParam();
    const std::int64_t left = (p.empty() ? 0 : p[0]) + Granted() - seconds;
    return TimeUtils::FormatTwoTime(std::max<std::int64_t>(left, 0));
}

// Does nothing on a level without a task. The callbacks ask for the limit type on every change and
// not once here, so they follow the level that is current at that moment.
void GameTopMenu::OnRegisterLimits() {
    if (!IsTaskLevel()) return;
    auto& game = GetModel<GameModel>();
    limits_.push_back(game.Moves.Register([this](int moves) {
        if (LimitType() == Limit::StepLimit) {
            LimitNumText->Value = MovesLeft(moves);
            SendCommand<CheckPushMapTaskFailedCommand>();
        }
        // Outside the test for a step limit, because a move can bring a card to a foundation or
        // take one away under any kind of limit.
        CountCards();
    }));
    limits_.push_back(game.TimeCount.Register([this](std::int64_t seconds) {
        if (LimitType() != Limit::TimeLimit) return;
        LimitNumText->Value = TimeLeft(seconds);
        SendCommand<CheckPushMapTaskFailedCommand>();
    }));
    limits_.push_back(RegisterEvent<PushMapAddLimitNumEvent>(this, &GameTopMenu::OnAddLimit));
    limits_.push_back(RegisterEvent<PushMapResetTopMenuLimitNumEvent>(this, &GameTopMenu::OnResetLimit));
}

void GameTopMenu::OnUnRegisterLimits() {
    for (CustomUnRegister& registration : limits_) registration.UnRegister();
    limits_.clear();
}

// Shows what was left before the grant. The granted amount is added to the used one and cancels
// the same amount inside MovesLeft and TimeLeft: with a limit of 50, 50 moves and 5 granted, 50 +
// 5 - 55 gives 0. OnAddLimit starts its roll from that number.
void GameTopMenu::OnResetLimit() {
    const auto& game = GetModel<GameModel>();
    const int granted = Granted();
    if (LimitType() == Limit::StepLimit) LimitNumText->Value = MovesLeft(game.Moves.Value() + granted);
    if (LimitType() == Limit::TimeLimit) LimitNumText->Value = TimeLeft(game.TimeCount.Value() + granted);
}

void GameTopMenu::OnAddLimit() {
    const auto& game = GetModel<GameModel>();
    const Limit limit = LimitType();
    if (!IsLimited(limit)) return;
    const bool time = limit == Limit::TimeLimit;
    const float now = time ? static_cast<float>(game.TimeCount.Value()) : static_cast<float>(game.Moves.Value());
    // The tweened value is the used amount and runs down, so the number shown runs up: in the same
    // example n goes from 55 to 50 and the text from 0 to 5.
    tween::Value(*this, now + static_cast<float>(Granted()), now, kRollUpTime, [this, time](float n) {
        LimitNumText->Value = time ? TimeLeft(static_cast<std::int64_t>(n)) : MovesLeft(static_cast<int>(n));
    });
}

void GameTopMenu::FlyTip(const std::string& task) {
    FlyTipObj->SetLocalPosition(_flyTipStartPos);
    FlyTipObj->SetScale(1);
    FlyCanvasGroup->Alpha = 1;
    // The title names the level being played, one past those completed: after 4 completed levels
    // it says 5. The format comes from the localization table, so it can only be checked at run
    // time.
    LevelTipText->Value = fmt::format(fmt::runtime(Localization::GetString("push_map_level_title")),
                                      GetModel<PushMapActivityModel>().CompleteLevel() + 1);
    InfoTipText->Value = task;
    FlyTipObj->SetActive(true);
    // A refresh may come while an earlier flight is still under way; its tweens are stopped so
    // that they don't pull the title or the fades along with the new ones.
    tween::Kill(*FlyTipObj);
    _flyTipSequence.Kill();
    _flyTipSequence = tween::MakeSequence(*this)
                          .AppendInterval(kFlyTipWait)
                          .Append(FlyTo(*FlyTipObj, *TaskObj, kFlyTipTime))
                          .Join(tween::Fade(*FlyCanvasGroup, kFlyTipHalfAlpha, kFlyTipTime))
                          .Join(tween::Fade(*FlyCanvasGroup, 0, kFlyTipTime))
                          .Join(tween::Fade(*TopCanvasGroup, 1, kFlyTipTime));
}

// Runs in a fixed order: fade in, jump, hide, callback. The callback comes last, when the captions
// are already gone, and may be empty. Touch on the table is switched off at the start, and this
// class does not switch it on again.
void GameTopMenu::ShowCaption(Text& caption, TMPJump& jump, std::function<void()> callback) {
    EndTipCanvasGroup->Alpha = 0;
    EndTipObj->SetActive(true);
    caption.GetNode().SetActive(true);
    SendEvent(SetGameLayerCanTouchEvent{false});
    tween::Fade(*EndTipCanvasGroup, 1, kCaptionFadeTime).OnComplete([this, &jump, callback = std::move(callback)] {
        jump.DoJump([this, callback] {
            ResetCaptions();
            if (callback) callback();
        });
    });
}

// Both victories use the same text and jump and differ only in place, so the position is set
// before each showing.
void GameTopMenu::OnPushMapVictory(const ShowPushMapVictoryTipEvent& e) {
    EndTipObj->SetAnchoredPosition(kJourneyVictoryPlace);
    ShowCaption(*victoryText, *victoryJump, e.Callback);
}

void GameTopMenu::OnStripVictory(const ShowStripVictoryTipEvent& e) {
    EndTipObj->SetAnchoredPosition(kStripVictoryPlace);
    ShowCaption(*victoryText, *victoryJump, e.Callback);
}

void GameTopMenu::OnPushMapEnd(const ShowPushMapEndTipEvent& e) {
    switch (e.Type) {
        case Limit::StepLimit:
            endText->Value = Localization::GetString("push_no_more_moves");
            break;
        case Limit::TimeLimit:
            endText->Value = Localization::GetString("common_times_up");
            break;
        case Limit::NoLimit:
        case Limit::Unknown:
            endText->Value = Localization::GetString("common_failed");
            break;
    }
    ShowCaption(*endText, *endJump, e.Callback);
}

// Switches off both texts, since it isn't told which one was shown; a text left on would appear
// together with the next caption in the shared group.
void GameTopMenu::ResetCaptions() {
    EndTipCanvasGroup->Alpha = 0;
    EndTipObj->SetActive(false);
    victoryText->GetNode().SetActive(false);
    endText->GetNode().SetActive(false);
}

}  // namespace Tovrin::Klondike
