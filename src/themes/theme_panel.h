#pragma once

#include <array>
#include <memory>

#include "app/enums.h"
#include "app/events.h"
#include "engine/ui/image.h"
#include "framework/resources/localization.h"
#include "framework/ui/custom_list.h"
#include "framework/ui/ui_panel.h"
#include "themes/load_image_helper.h"

namespace Tovrin::Common {

enum class ThemePanelType { backGround = 0, cardBack = 1, cardFace = 2 };

/// Where the player dresses the table: three tabs of backgrounds, card backs and card faces, each a grid with one
/// cell per catalogue entry. What was chosen shows on the table when the panel closes.
class ThemePanel final : public UIPanel {
public:
    static constexpr int kTabs = 3;
    static void Describe(Fields& fields);

    void OnClickTopBtn(int type);
    void OnClickClose();

    std::vector<Handle<Node>> TypeObj;
    std::vector<Handle<LocalizationText>> ThemeText;
    Handle<Node> MoveBtn;
    Handle<Node> Container1, Container2, Container3;
    Handle<LocalizationText> ObjText;
    Handle<Image> ObjImage;
    Handle<LoadImageHelper> loadImageHelper;

    ThemePanelType navType = ThemePanelType::backGround;
    int NowChooseBgId = -1;
    int NowChooseCardBackId = -1;
    int NowChooseCardFaceId = -1;

private:
    void OnInit(const UIData& uiData) override;
    void OnClose() override;
    void OnThemeChoose(const ThemeChoose& e);
    void ShowTab();
    void FitTabLabels();
    Node& Container(int tab) const;

    std::array<std::unique_ptr<CustomList>, kTabs> lists_;
    bool closing_ = false;
    /// The tab labels' size in the template, before they were fitted.
    float labelSize_ = 0;
};

}  // namespace Tovrin::Common
