#pragma once

#include <vector>

#include "app/events.h"
#include "engine/text/text.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "framework/architecture/easy_event.h"
#include "framework/ui/ui_panel.h"
#include "strip/views/strip_view_panel.h"
#include "ui/widgets/tmp_jump.h"

namespace Tovrin::Klondike {

/// The bar at the top of the table: score, moves and time in ordinary play, the task and what is left of its limit in a
/// journey level, and the captions that end journey and strip levels. It shows what the models hold and sends only
/// the limit check and the caption's touch block.
class GameTopMenu final : public UIPanel {
public:
    static void Describe(Fields& fields);

    Handle<Node> TimeObj, MovesObj;
    Handle<Text> ScoreText, TimeText, MovesText;
    Handle<Node> NormalObj, TaskObj, NumInfoObj, TipInfoObj;
    Handle<Text> LimitTaskInfoText, LimitNumText, CardsNumText, TipInfoText;
    std::vector<Handle<Node>> LimitObjs;
    Handle<Node> EmptyObj;
    std::vector<Handle<Node>> CardsNumObjs;
    Handle<Node> TaskTipLayoutRect, NumInfoLayoutRect;
    Handle<Node> FlyTipObj;
    Handle<Text> LevelTipText, InfoTipText;
    Handle<CanvasGroup> FlyCanvasGroup, TopCanvasGroup;
    Handle<Node> EndTipObj;
    Handle<CanvasGroup> EndTipCanvasGroup;
    Handle<Text> victoryText, endText;
    Handle<TMPJump> victoryJump, endJump;
    /// Where granted props land.
    Handle<Node> flyPropEndPos;
    Handle<Node> ctn_game, ctn_strip;
    Handle<StripProgress> stripProgress;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnClose() override;

    bool IsTaskLevel() const;
    PushMapTaskLimitType LimitType() const;
    /// The moves or seconds that the granted extensions add.
    int Granted() const;

    void OnMovesState(bool show);
    void OnScore(int score) { ScoreText->Value = std::to_string(score); }
    void OnMoves(int moves);
    void OnTimeCount(std::int64_t seconds);
    void RefreshGroups();
    void OnRefresh(const RefreshGameTopMenuEvent& e);
    void FillTask();
    void CountCards();
    std::string MovesLeft(int moves) const;
    std::string TimeLeft(std::int64_t seconds) const;
    void OnRegisterLimits();
    void OnUnRegisterLimits();
    void OnResetLimit();
    void OnAddLimit();
    void FlyTip(const std::string& task);
    void ShowCaption(Text& caption, TMPJump& jump, std::function<void()> callback);
    void OnPushMapVictory(const ShowPushMapVictoryTipEvent& e);
    void OnStripVictory(const ShowStripVictoryTipEvent& e);
    void OnPushMapEnd(const ShowPushMapEndTipEvent& e);
    void ResetCaptions();

    std::vector<CustomUnRegister> events_, values_, limits_;
    Vec2 _flyTipStartPos{0};
    Sequence _flyTipSequence;
};

}  // namespace Tovrin::Klondike
