/*
 * Runs two small panels: a caption that closes itself after the time given in its data, and a
 * question about dealing again. A refusal goes back a panel; a yes clears the panel stack first
 * and then closes the question. If the table takes a deal, the game in progress is reported as
 * lost before the new one is asked for.
 */
#include "ui/menus/game_hint_tip.h"

#include "app/events.h"
#include "engine/engine.h"
#include "framework/ui/ui_kit.h"
#include "klondike/game_model.h"
#include "table/common_game_layer.h"
#include "ui/panel_data.h"

namespace Tovrin::Klondike {
namespace {

enum ChooseButton { kNotNow = 0, kDealNow = 1 };

}  // namespace

void GameHintTip::Describe(Fields& fields) {
    UIPanel::Describe(fields);
    fields.Required("Num", &GameHintTip::Num);
}
ENGINE_COMPONENT(GameHintTip);

void GameHintTip::OnInit(const UIData& uiData) {
    const auto* data = uiData.As<GameHintTipData>();
    if (!data || data->Text.empty()) return;
    Num->Value = data->Text;
    tween::After(*this, data->ShowTime, [this] { CloseSelf(false); });
}

void ChooseSuitTip::Describe(Fields& fields) {
    UIPanel::Describe(fields);
    fields.Handler("OnClickBtn", &ChooseSuitTip::OnClickBtn);
}
ENGINE_COMPONENT(ChooseSuitTip);

void ChooseSuitTip::OnClickBtn(int type) {
    if (type == kNotNow) return Back();
    if (type != kDealNow) return;
    UIKit::ClearUIPanelStack();
    // A table that is busy keeps its game, which is then neither given up nor reported; the new mode waits for the
    // next deal.
    if (TableTakesADeal(GetModel<GameModel>())) {
        // Read before the events go out, since their handlers may change the level: a journey
        // player gets another journey level, while other games pass on the unknown mode.
        const bool journey = GetModel<GameModel>().IsPushMapLevel();
        SendEvent(LevelReportEvent{.IsWon = false, .FailType = ENUM_GAME_FAILED_TYPE::ChangeType});
        SendEvent<GameLoseEvent>();
        SendEvent(ChangeStartTypeEvent{ENUM_ENTER_GAME_LEVEL_TYPE::ChangeType});
        SendEvent(NewDealGameEvent{journey ? ENUM_GAME_MODE::pushMap : ENUM_GAME_MODE::unknown});
    }
    CloseSelf();
}

}  // namespace Tovrin::Klondike
