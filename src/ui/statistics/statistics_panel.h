#pragma once

#include <string>
#include <vector>

#include "app/hall_storage_model.h"
#include "engine/text/text.h"
#include "framework/ui/ui_panel.h"
#include "klondike/statistics_commands.h"

namespace Tovrin::Common {

struct ResetStatisticsEvent;

struct StatisticsPanelData : UIPanelData {
    std::vector<std::string> StaData1;  ///< Draw one.
    std::vector<std::string> StaData2;  ///< Draw three.
};

/// The seven figures that the panel shows of one mode's record: won, rate, played, fastest, average time, fewest
/// moves and average moves.
std::vector<std::string> StatisticsTexts(const StatisticsData& data);
/// Closes the panel that asks onto the back stack and opens the statistics of both modes.
void OpenStatisticsPanel(const std::string& fromPanel);

/// The player's record in two tabs, one per draw mode, with a reset of the shown mode.
class StatisticsPanel final : public UIPanel {
public:
    static void Describe(Fields& fields);

    void OnClickTopBtn(int type);
    void OnClickReset();
    /// Back to the panel that opened it.
    void OnClickClose();

    std::vector<Handle<Text>> DataList;
    Handle<Text> CardText1, CardText2;
    Handle<Node> MoveBtn;
    StatisticsType curType = StatisticsType::klondikeCard1;

private:
    void OnInit(const UIData& uiData) override;
    void OnClose() override;
    void OnReset(const ResetStatisticsEvent& e);
    void UpdateView();
    std::vector<std::string>& ShownTexts();
};

}  // namespace Tovrin::Common
