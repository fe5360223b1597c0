#pragma once

#include <vector>

#include "app/events.h"
#include "engine/animation/animator.h"
#include "engine/text/text.h"
#include "framework/architecture/easy_event.h"
#include "framework/ui/ui_panel.h"
#include "services/report_enums.h"

namespace Tovrin::Klondike {

/// The bar at the bottom of the table, with the buttons of play, the props, the auto-collect button that stands in for
/// it at the end of a game, and the hint lamp. It keeps no game state: each button sends an event or a command, or
/// opens a panel, and the bar rearranges itself when a deal starts or the mode changes.
class GameMenu final : public UIPanel {
public:
    static void Describe(Fields& fields);

    Handle<Node> AutoBtn, MenuObj, AdsIcon, MagicBtn, SolutionObj;
    Handle<Node> ctn_play, ctn_pushMapMenuBtn, ctn_strip;
    Handle<Node> ctn_bonusTime;
    Handle<Text> text_bonusTime;
    Handle<Node> ctn_pushMapEntrance, ctn_stripEntrance, ctn_btnExit;
    /// Its node is the lamp; the clip plays once per hint.
    Handle<Animator> ani_lamp;
    Handle<Node> ctn_tapSkip;
    Handle<Node> ctn_rightBtn;
    Handle<Node> perspectiveObj, magicAdObj, perspectiveAdObj, perspectiveMaskObj;
    Handle<Text> perspectiveTime;

    Vec2 targetPos{0};
    Handle<Camera> worldCamera;
    int bonusTimeLastTime = 0;

private:
    void OnInit(const UIData& uiData) override;
    void OnStart() override;
    void OnClose() override;

    bool IsPropPlanB() const;
    bool IsJourney() const;
    bool IsStrip() const;

    void OnShowAutoCollect();
    void OnShowMenu();
    void OnHideAutoCollect();
    void OnUpdateSolutionAdsView(const UpdateSolutionAdsViewEvent& e);
    void OnUpdateSolutionBtnView(const UpdateSolutionBtnViewEvent& e);
    void OnShowHintLight(const ShowHintLightEvent& e);
    void OnVictoryAniStateChange(const VictoryAniStateChangeEvent& e);
    void OnStartDealCard();
    void OnEnterGameFromBackground();
    void OnUpdatePerspectiveTime(const UpdatePerspectiveTimeEvent& e);
    void OnLookChanged();

    void RefreshPlayGroups();
    void RefreshButtons();
    void RefreshPropButtons();
    void RefreshBonusTime();
    Routine BonusTimeCountDown();
    Routine BonusTimeModeCheck();
    Routine LampAction();
    Routine HideLamp();

    void OnClickSettings();
    void OnClickDecorate();
    void OnClickGame();
    void OnClickHint();
    void OnClickUndo();
    void OnClickAutoCollect();
    void OnClickSolution();
    void OnClickMagic();
    void OnClickPerspective();
    void OnClickBonusTime();
    void OnClickExit();
    void LeaveActivity();
    void TestClick();
    void TestStripClick();
    void ReportNewPlayer(USER_GROUP_EVENT_TYPE group);

    std::vector<CustomUnRegister> registrations_;
    RoutineHandle countDown_, modeCheck_, lamp_, lampHide_;
};

}  // namespace Tovrin::Klondike
