#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/hall_storage_model.h"
#include "app/namespaces.h"
#include "app/theme_records.h"
#include "framework/ui/ui_panel.h"
#include "ui/result/game_result_data.h"

/// The opening data of the panels that the rules and the table open.
namespace Tovrin::Common {

struct RulePanelData : UIPanelData {
    int PageNum = 6;
    std::vector<std::string> TextKey{"help_1", "help_2", "help_3", "help_4", "help_5", "help_6"};
};

struct GameHintTipData : UIPanelData {
    std::string Text;
    float ShowTime = 1;
};

struct CommonQuestionTipPanelData : UIPanelData {
    std::string des, yesText, noText;
    std::function<void()> yesAction, noAction;
};

struct DailyPanelData : UIPanelData {
    int PassCount = 0;
    bool IsSucceed = false;
    std::chrono::year_month_day CompleteTime{};
    FlagMap DataDic;
};

struct GameSolutionData : UIPanelData {
    int CurMoves = 0;
    int TotalMoves = 0;
};

/// The background that the bee offers for a rewarded ad.
struct RewardBgEventPanelData : UIPanelData {
    ThemeBgConfig bgData;
};

}  // namespace Tovrin::Common
