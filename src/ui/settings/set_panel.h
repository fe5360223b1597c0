#pragma once

#include "engine/text/text.h"
#include "framework/ui/ui_panel.h"
#include "ui/settings/setting_commands.h"

namespace Tovrin::Common {

struct GameUpdateAdsToggle;

/// One row of the settings: a switch that shows a stored setting, or an arrow that leads elsewhere. A tap sends the
/// row's own command, so the row knows nothing of what it changes.
class SetItem final : public Component, public ICanUseArchitecture {
public:
    static void Describe(Fields& fields);

    /// Row `index` from 1; -1 for an even last row, which closes the list. The row keeps `data` up to date, so the
    /// panel shows the same switches when it comes back from the back stack.
    void UpdateView(SetItemData& data, int index);
    void OnClickToggle();
    bool IsOn() const { return itemData.Toggle; }

    Handle<Node> SwitchObj, ArrowObj, ColorBg, BgEnd, CircleObj;
    Handle<Text> ToggleText, Name;
    std::shared_ptr<AbstractCommand> thisCommand;
    SetItemData itemData{};

private:
    void OnCreate() override;
    void OnAdsToggle(const GameUpdateAdsToggle& e);
    void RefreshSwitch();

    SetItemData* record_ = nullptr;
};

/// The settings: two lists of rows built afresh from the opening data each time the panel opens.
class SetPanel final : public UIPanel {
public:
    static void Describe(Fields& fields);

    void OnClickClose();
    void OnClickStatisticsBtn();

    Handle<Node> Container1, Container2;
    Handle<SetItem> ItemObj;

private:
    void OnInit(const UIData& uiData) override;
    void AddRows(std::vector<SetItemData>& rows, Node& container);
};

}  // namespace Tovrin::Common
