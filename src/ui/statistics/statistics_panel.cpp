#include "ui/statistics/statistics_panel.h"

#include <fmt/format.h>

#include <cmath>

#include "app/events.h"
#include "app/game_architecture.h"
#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "engine/scene/fields.h"
#include "framework/audio/audio_kit.h"
#include "framework/ui/ui_kit.h"
#include "services/platform.h"

namespace Tovrin::Common {
namespace {

constexpr int kFigures = 7;
constexpr float kPercent = 100;
constexpr float kNearlyLargest = 0.01f;
constexpr float kSlideTime = 0.2f;
constexpr float kTabOffset = 100;
constexpr int kGroupDigits = 3;
const Color kChosenTabText = Rgb(0xFFFFFF);
const Color kOtherTabText = Rgb(0x784224);
const std::string kNone = "-";

/// One decimal and a comma between thousands, whatever the device's language: 1,204.0.
std::string WithOneDecimal(double value) {
    std::string text = fmt::format("{:.1f}", value);
    const std::size_t point = text.find('.');
    const std::size_t firstDigit = text[0] == '-' ? 1 : 0;
    for (std::size_t at = point; at > firstDigit + kGroupDigits; at -= kGroupDigits)
        text.insert(at - kGroupDigits, ",");
    return text;
}

}  // namespace

std::vector<std::string> StatisticsTexts(const StatisticsData& data) {
    if (data.GamesPlayed == 0) return std::vector<std::string>(kFigures, kNone);
    const bool noFastest = std::abs(data.FastestWin - StatisticsData::kNoFastestWin) <= kNearlyLargest;
    return {std::to_string(data.GamesWon),
            Platform::Instance().LocalDecimal(fmt::format("{:.2f}", data.WinRate * kPercent)) + "%",
            std::to_string(data.GamesPlayed),
            noFastest ? kNone : WithOneDecimal(data.FastestWin) + "s",
            data.AvgTimeWin == 0 ? kNone : WithOneDecimal(data.AvgTimeWin) + "s",
            data.FewestMoves == StatisticsData::kNoFewestMoves ? kNone : std::to_string(data.FewestMoves),
            data.AvgMoves == 0 ? kNone : WithOneDecimal(data.AvgMoves)};
}

void OpenStatisticsPanel(const std::string& fromPanel) {
    UIKit::ClosePanel(fromPanel, true);
    const auto& hall = GameArchitecture::Interface().GetModel<HallModel>();
    UIKit::OpenPanel(PrefabRes::GAME_STATISTICS,
                     {.Data = StatisticsPanelData{.StaData1 = StatisticsTexts(hall.GetStatisticsOneCard()),
                                                  .StaData2 = StatisticsTexts(hall.GetStatisticsThreeCard())}});
}

void StatisticsPanel::Describe(Fields& fields) {
    UIPanel::Describe(fields);
    fields.Add("DataList", &StatisticsPanel::DataList);
    fields.Required("CardText1", &StatisticsPanel::CardText1).Required("CardText2", &StatisticsPanel::CardText2);
    fields.Required("MoveBtn", &StatisticsPanel::MoveBtn);
    fields.Handler("OnClickTopBtn", &StatisticsPanel::OnClickTopBtn)
        .Handler("OnClickReset", &StatisticsPanel::OnClickReset)
        .Handler("OnClickClose", &StatisticsPanel::OnClickClose);
}
ENGINE_COMPONENT(StatisticsPanel);

void StatisticsPanel::OnInit(const UIData& /*uiData*/) {
    RegisterEvent(this, &StatisticsPanel::OnReset);
    UpdateView();
}

void StatisticsPanel::OnClose() {
    UnRegisterEvent(this, &StatisticsPanel::OnReset);
}

void StatisticsPanel::OnClickTopBtn(int type) {
    AudioKit::PlaySound(AudioRes::PAGE_CHANGE);
    if (type != static_cast<int>(StatisticsType::klondikeCard1) &&
        type != static_cast<int>(StatisticsType::klondikeCard3)) {
        return;
    }
    const auto tab = static_cast<StatisticsType>(type);
    if (tab == curType) return;
    curType = tab;
    const bool drawOne = tab == StatisticsType::klondikeCard1;
    tween::AnchorMove(*MoveBtn, Vec2{drawOne ? -kTabOffset : kTabOffset, 0}, kSlideTime);
    CardText1->Tint = drawOne ? kChosenTabText : kOtherTabText;
    CardText2->Tint = drawOne ? kOtherTabText : kChosenTabText;
    UpdateView();
}

void StatisticsPanel::OnClickClose() {
    UIKit::Back(*this);
}

/// Clears the shown mode at once: the player is not asked again.
void StatisticsPanel::OnClickReset() {
    AudioKit::PlaySound(AudioRes::BTN_CLICK);
    SendCommand<StatisticsCommand>(curType);
}

void StatisticsPanel::OnReset(const ResetStatisticsEvent& e) {
    ShownTexts() = e.list;
    UpdateView();
}

std::vector<std::string>& StatisticsPanel::ShownTexts() {
    auto* data = mUIData.As<StatisticsPanelData>();
    if (!data) {
        mUIData = StatisticsPanelData{};
        data = mUIData.As<StatisticsPanelData>();
    }
    return curType == StatisticsType::klondikeCard1 ? data->StaData1 : data->StaData2;
}

void StatisticsPanel::UpdateView() {
    const std::vector<std::string>& texts = ShownTexts();
    if (texts.empty() || texts.size() != DataList.size()) return;
    for (std::size_t i = 0; i < texts.size(); ++i) DataList[i]->Value = texts[i];
}

}  // namespace Tovrin::Common
