/*
 * Gives the player the controls of a solution replay and the choice offered at its end. The menu
 * holds its own play state and press count and turns each press into an event; progress comes back
 * as events that rewrite the counter. The tip answers with a close event or an again event, and
 * the again event also resets the menu. Neither panel touches the replay directly.
 */
#include "ui/solution/solution_panels.h"

#include <fmt/format.h>
#include "app/resource_tables.h"

#include "engine/scene/fields.h"
#include "framework/audio/audio_kit.h"
#include "klondike/timer_commands.h"
#include "ui/panel_data.h"

namespace Tovrin::Common {
namespace {

// A horizontal scale of -1 flips an icon left to right, so one sprite can point either way.
constexpr float kMirrored = -1;
constexpr float kUpright = 1;
constexpr float kHalfSpeed = 0.5f;
constexpr float kDoubleSpeed = 2;
constexpr float kNormalSpeed = 1;
constexpr int kSpeeds = 3;

// These values are the `type` that the tip's buttons pass to OnClickBtn.
enum TipChoice { kLeave = 0, kWatchAgain = 1 };

}  // namespace

void GameSolutionMenu::Describe(Fields& fields) {
    UIPanel::Describe(fields);
    // Progress is optional, unlike the fields below, which is why OnProgress tests it before
    // writing.
    fields.Add("Progress", &GameSolutionMenu::Progress);
    fields.Required("PlayImg", &GameSolutionMenu::PlayImg).Required("PauseImg", &GameSolutionMenu::PauseImg);
    fields.Required("TimeScale1", &GameSolutionMenu::TimeScale1)
        .Required("TimeScale2", &GameSolutionMenu::TimeScale2)
        .Required("TimeScaleHalf", &GameSolutionMenu::TimeScaleHalf);
    fields.Required("PlayBtn", &GameSolutionMenu::PlayBtn).Required("TimeScaleBtn", &GameSolutionMenu::TimeScaleBtn);
    fields.Required("PlayText", &GameSolutionMenu::PlayText)
        .Required("TimeScaleText", &GameSolutionMenu::TimeScaleText);
    fields.Handler("OnBtnPlay", &GameSolutionMenu::OnBtnPlay)
        .Handler("OnBtnTimeScale", &GameSolutionMenu::OnBtnTimeScale)
        .Handler("OnBtnExit", &GameSolutionMenu::OnBtnExit);
}
ENGINE_COMPONENT(GameSolutionMenu);

void GameSolutionMenu::OnCreate() {
    RegisterEvent(this, &GameSolutionMenu::OnProgress);
    RegisterEvent<GamseSolutionAgainEvent>(this, &GameSolutionMenu::ResetView);
    // Runs before any data arrives, so buttons, labels and the announced speed start from a known
    // state whatever the template holds.
    ResetView();
}

void GameSolutionMenu::OnInit(const UIData& uiData) {
    // Opening data takes the same path as a progress event: 3 moves done of 120 shows as "3/120".
    // Without data the counter keeps its text.
    if (const auto* data = uiData.As<GameSolutionData>())
        OnProgress({.Total = data->TotalMoves, .Cur = data->CurMoves});
}

void GameSolutionMenu::OnClose() {
    // Undoes both registrations of OnCreate, so a closed menu no longer answers replay events.
    UnRegisterEvent(this, &GameSolutionMenu::OnProgress);
    UnRegisterEvent<GamseSolutionAgainEvent>(this, &GameSolutionMenu::ResetView);
}

void GameSolutionMenu::OnProgress(const GameSolutionProgressEvent& e) {
    if (Progress) Progress->Value = fmt::format("{}/{}", e.Cur, e.Total);
}

void GameSolutionMenu::OnBtnPlay() {
    AudioKit::PlaySound(AudioRes::BTN_CLICK);
    isPlaying = !isPlaying;
    // The button shows what a press will do, not the current state: while playing it offers pause.
    ShowPlayState();
    // The event carries "paused", the opposite of isPlaying, so the flip above has to come first.
    SendEvent(SolutionPauseEvent{!isPlaying});
}

/// The label names the speed that the next press gives.
void GameSolutionMenu::OnBtnTimeScale() {
    AudioKit::PlaySound(AudioRes::BTN_CLICK);
    switch (++clickCount % kSpeeds) {
        case 1:
            return ShowSpeed(TimeScaleHalf, kMirrored, "x1/2", kHalfSpeed);
        case 2:
            return ShowSpeed(TimeScale1, kUpright, "x1", kDoubleSpeed);
        default:
            return ShowSpeed(TimeScale2, kUpright, "x2", kNormalSpeed);
    }
}

void GameSolutionMenu::OnBtnExit() {
    AudioKit::PlaySound(AudioRes::BTN_CLICK);
    SendEvent<GameSolutionCloseEvent>();
}

void GameSolutionMenu::ResetView() {
    isPlaying = true;
    ShowPlayState();
    // The count and the speed shown belong together: zero matches the default branch of
    // OnBtnTimeScale, whose arguments the next line repeats. Change one and the other must follow.
    clickCount = 0;
    ShowSpeed(TimeScale2, kUpright, "x2", kNormalSpeed);
}

void GameSolutionMenu::ShowPlayState() {
    PlayBtn->Sprite = isPlaying ? PauseImg : PlayImg;
    PlayText->ChangeKey(isPlaying ? "common_pause" : "common_play");
}

void GameSolutionMenu::ShowSpeed(const SpritePtr& icon, float mirror, const char* label, float timeScale) {
    TimeScaleBtn->Sprite = icon;
    TimeScaleBtn->GetNode().SetScale(Vec2{mirror, 1});
    TimeScaleText->Value = label;
    // Showing a speed also announces it, so a reset sends the speed event too, although no button
    // was pressed.
    SendEvent(GameSolutionTimeScaleEvent{timeScale});
}

void GameSolutionTip::Describe(Fields& fields) {
    UIPanel::Describe(fields);
    fields.Handler("OnClickBtn", &GameSolutionTip::OnClickBtn);
}
ENGINE_COMPONENT(GameSolutionTip);

void GameSolutionTip::OnInit(const UIData& /*uiData*/) {
    SendCommand<PauseCorePlayTimerCommand>();
}

void GameSolutionTip::OnClickBtn(int type) {
    // Other values send nothing and just close the tip.
    if (type == kLeave) {
        SendEvent<GameSolutionCloseEvent>();
    } else if (type == kWatchAgain) {
        AudioKit::PlaySound(AudioRes::BTN_CLICK);
        // Reaches GameSolutionMenu::ResetView as well, which returns the menu to playing.
        SendEvent<GamseSolutionAgainEvent>();
    }
    CloseSelf();
}

}  // namespace Tovrin::Common
