// Showing hints, and offering them after a while without a touch.

#include "app/resource_tables.h"
#include "engine/engine.h"
#include "framework/resources/localization.h"
#include "framework/ui/ui_kit.h"
#include "klondike/assist_commands.h"
#include "table/game_layer.h"
#include "table/table_templates.h"
#include "ui/panel_data.h"

namespace Tovrin::Klondike {
namespace {

// Shows hints on a dimmed layer, and asks for one by itself after a time without a touch. Showing
// a hint ends the previous one and runs a routine through its steps, each either a mark on the
// stock or copies of cards that fly to their target. The countdown stops when a hint is shown and
// starts again when its steps are done. A touch clears the hint at once, whatever step it is at,
// and restarts the countdown unless the victory show is on.
constexpr float kAutoHintTime = 15;
constexpr float kDimAlpha = 0.45f;
constexpr float kDimTime = 0.2f;

constexpr float kDrawStepTime = 2;
// Shorter than the draw step, so the caption's time is up before its mark goes.
constexpr float kDrawCaptionTime = 1.8f;
constexpr float kMoveCaptionTime = 1;
constexpr float kCopyFlightTime = 0.4f;
constexpr float kCopyRestTime = 0.5f;
constexpr float kCopyFadeTime = 0.5f;

void ShowHintTips(std::string text, float seconds) {
    const GameHintTipData data{.Text = std::move(text), .ShowTime = seconds};
    UIKit::OpenPanel(PrefabRes::GAME_HINT_MENU, {.Level = UILevel::AnimationUnder,
                                                 .Action = PanelOpenAction::Fade,
                                                 .Data = data,
                                                 .IsReport = false,
                                                 .OpenAudio = false,
                                                 .CloseAudio = false});
}

}  // namespace

void GameLayer::RegisterHintEvents() {
    RegisterEvent<GameHintEvent>(this, &GameLayer::OnHintEvent);
    RegisterEvent<GameTouchEvent>(this, &GameLayer::OnGameTouch);
    RegisterEvent(this, &GameLayer::OnShowHintEvent);
    RegisterEvent(this, &GameLayer::OnSetAutoHints);
    RegisterEvent(this, &GameLayer::OnNoSolution);
}

// Starts the wait from zero, dropping one that is already running. It does nothing while automatic
// hints are off, during auto collection or after a win.
void GameLayer::StartHintTimeCount() {
    if (!GameSetting.AutoHints) return;
    StopHintTimeCount();
    if (!isAutoCollection_ && !isStopAutoHint_) hintCount_ = StartRoutine(AutoHintTimeCount());
}

Routine GameLayer::AutoHintTimeCount() {
    do {
        co_await WaitSeconds(kAutoHintTime);
    } while (!CostomTouch::IsCanTouch());
    // Checked again here because the game may have changed during the wait.
    if (isStopAutoHint_ || isNoSolution_ || !HasGame() || (IsStrip() && IsMagnifierActive())) co_return;
    SendCommand<GameHintCommand>(true);
}

void GameLayer::OnHintEvent() {
    if (CheckCanTouch() && HasGame()) SendCommand<GameHintCommand>(false);
}

void GameLayer::OnShowHintEvent(const ShowHintEvent& e) {
    ClearHintLayer();
    StopHintTimeCount();
    // With the magnifier active the old hint is still cleared and the countdown stopped, but no
    // new hint starts.
    if (!IsMagnifierActive()) hint_ = StartRoutine(GameHint(e.HintData));
}

// The steps are taken by value, since the routine outlives the event that carries them.
Routine GameLayer::GameHint(std::vector<HintData> steps) {
    HintLayer->GetNode().SetActive(true);
    HintLayer->Tint = Color{0};
    tween::Fade(*HintLayer, kDimAlpha, kDimTime);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].Type == HintType::Draw) {
            co_await ShowDrawHint();
            continue;
        }
        CreateHintAction(steps[i]);
        // Draw steps count in the numbering although they show no number: a draw followed by a
        // move is captioned 2/2.
        ShowHintTips(fmt::format("{}:{}/{}", Localization::GetString("hint_move"), i + 1, steps.size()),
                     kMoveCaptionTime);
        // RecycleHintCards empties the list when the copies have faded. A step that made no copies
        // passes straight on.
        co_await WaitUntil([this] { return hintCards_.empty(); });
    }
    tween::Fade(*HintLayer, 0, kDimTime);
    StartHintTimeCount();
}

Routine GameLayer::ShowDrawHint() {
    drawHint_ = &Instantiate(GAME_DRAW_HINT, &HintLayer->GetNode());
    drawHint_->SetLocalPosition(GetTargetPos(PilesType::Stock));
    ShowHintTips(Localization::GetString("hint_draw"), kDrawCaptionTime);
    co_await WaitSeconds(kDrawStepTime);
    // Cleared as it is destroyed, so ClearHintLayer does not destroy the mark a second time.
    std::exchange(drawHint_, nullptr)->Destroy();
}

/// Flies copies of the run to where it could go, and fades them out there.
void GameLayer::CreateHintAction(const HintData& step) {
    const CardList& source = Pile(step.From).UpCards;
    // Keeps the start of the run inside the list: 3 of 5 cards begin at index 2, while a count
    // above the list's size would begin before it.
    if (step.Count < 1 || step.Count > std::ssize(source)) return;
    for (auto card = source.end() - step.Count; card != source.end(); ++card) {
        hintCards_.push_back(CloneCard(**card));
        hintCards_.back()->GetNode().SetParent(&HintLayer->GetNode());
    }
    const Sequence action = tween::MakeSequence(*this);
    Vec2 target = NextSlot(step.To);
    for (const CardHandle& copy : hintCards_) {
        const auto setAlpha = [copy](float alpha) { copy->SetAlpha(alpha); };
        action.Insert(0, tween::LocalMove(copy->GetNode(), target, kCopyFlightTime).Ease(Ease::InOutQuad));
        // Starts at 0.4 + 0.5 = 0.9 seconds for all the copies and ends at 1.4. The setter holds
        // its own handle, as the loop variable is gone by then.
        action.Insert(kCopyFlightTime + kCopyRestTime, tween::Value(*copy, copy->Alpha(), 0, kCopyFadeTime, setAlpha));
        // Each copy lands one step below the one before, as the run would lie in a column.
        target.y -= places_.FaceUpStep();
    }
    hintAction_ = action.OnComplete([this] { RecycleHintCards(); });
}

/// Last first, so that the pool hands them out again in the order they were made.
void GameLayer::RecycleHintCards() {
    const CardList copies = std::exchange(hintCards_, {});
    for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy) RecycleCard(*copy);
}

/// The caption is left to close by itself.
void GameLayer::ClearHintLayer() {
    // The routine stops first; otherwise it would see the emptied list as a finished step and go
    // on to the next one.
    hint_.Stop();
    // Killed before the copies go back to the pool, so no tween still moves a card that is handed
    // out again.
    hintAction_.Kill();
    RecycleHintCards();
    if (drawHint_) std::exchange(drawHint_, nullptr)->Destroy();
    tween::Kill(*HintLayer);
    HintLayer->GetNode().SetActive(false);
}

void GameLayer::OnGameTouch() {
    ClearHintLayer();
    if (isShowResultAction_) {
        // A touch in the frame that wins comes before the win is earned, and the result would have nothing to show.
        if (winResult_) ShowResultLayer();
    } else {
        StartHintTimeCount();
    }
}

void GameLayer::OnSetAutoHints(const SetAutoHintsEvent& e) {
    // Setting the same value again neither restarts the wait nor clears a hint on show.
    if (e.AutoHint == GameSetting.AutoHints) return;
    // Stored before the countdown starts, because StartHintTimeCount reads it.
    GameSetting.AutoHints = e.AutoHint;
    if (e.AutoHint) {
        StartHintTimeCount();
    } else {
        StopHintTimeCount();
        ClearHintLayer();
    }
}

}  // namespace Tovrin::Klondike
