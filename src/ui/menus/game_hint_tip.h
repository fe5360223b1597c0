#pragma once

#include "engine/text/text.h"
#include "framework/ui/ui_panel.h"

namespace Tovrin::Klondike {

/// The caption that names the hint being shown, for a moment.
class GameHintTip final : public UIPanel {
public:
    static void Describe(Fields& fields);

    Handle<Text> Num;

private:
    void OnInit(const UIData& uiData) override;
};

/// Asked after the draw mode changed: deal again in the new mode now, or go back to the settings.
class ChooseSuitTip final : public UIPanel {
public:
    static void Describe(Fields& fields);

    void OnClickBtn(int type);
};

}  // namespace Tovrin::Klondike
