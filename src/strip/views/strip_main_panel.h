#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "framework/ui/custom_list.h"
#include "framework/ui/ui_panel.h"

namespace Tovrin::Common {

/// The picture collection: one cell per picture in configuration order, then a coming-soon cell. Closing it after a
/// won picture deals a normal game.
class StripMainPanel final : public UIPanel {
public:
    static void Describe(Fields& fields);

    void OnCloseClick();
    void OnClickHelp();

    Handle<Image> img_title, img_bg_2;
    Handle<ScrollView> scroll_stripList;
    std::unique_ptr<CustomList> list_strip;
    std::vector<std::string> allStripIds;
    bool fromQuitMenu = false;
    bool victoryBack = false;

private:
    void OnInit(const UIData& uiData) override;
    void OnClose() override;
    void FillCell(Node& cell, int index);
};

/// How the activity is played, shown the first time the collection opens.
class StripHelpPanel final : public UIPanel {
public:
    static void Describe(Fields& fields);

    void OnClickClose() { CloseSelf(); }
};

}  // namespace Tovrin::Common
