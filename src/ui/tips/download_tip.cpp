#include <fmt/format.h>

#include "app/hall_model.h"
#include "app/hall_storage_model.h"
#include "app/resource_tables.h"
#include "engine/engine.h"
#include "engine/text/text.h"
#include "engine/ui/controls.h"
#include "framework/audio/audio_kit.h"
#include "framework/resources/localization.h"
#include "framework/ui/ui_panel.h"
#include "ui/tip_panel_data.h"

namespace Tovrin::Common {

/// A size of 1.25 MB is told as such.
constexpr int kSizeDecimals = 2;

/// Stops asking before downloads.
class ChangeDownloadTipCommand final : public AbstractCommand {
    void HandleModelData() override {
        GetModel<HallModel>().IsShowDownloadTip = false;
        GetModel<HallStorageModel>().SaveDownloadTipToggle(false);
    }
};

/// Asks before a download, naming its size, with a switch to stop asking.
class DownloadTip final : public UIPanel {
public:
    static void Describe(Fields& fields) {
        fields.Required("SizeText", &DownloadTip::SizeText).Required("Switch", &DownloadTip::Switch);
        fields.Handler("OnClickBtn", &DownloadTip::OnClickBtn);
    }

    /// 2 downloads, 1 is the switch being tapped, 0 cancels.
    void OnClickBtn(int type) {
        switch (type) {
            case 2:
                if (Switch->IsOn()) SendCommand<ChangeDownloadTipCommand>();
                if (action_) action_();
                CloseSelf();
                break;
            case 1:
                AudioKit::PlaySound(AudioRes::COMMON_SELECT);
                break;
            case 0:
                CloseSelf();
                break;
            default:
                break;
        }
    }

    Handle<engine::Text> SizeText;
    Handle<engine::Toggle> Switch;

private:
    void OnInit(const UIData& uiData) override {
        const auto data = uiData.Get<DownloadTipData>();
        action_ = data.Action;
        const std::string format = Localization::GetString("download_tip_1");
        try {
            SizeText->Value =
                fmt::format(fmt::runtime(format), Localization::FormatNumber(data.ResSize, kSizeDecimals));
        } catch (const fmt::format_error& error) {
            Log::Error("the text of 'download_tip_1' is no format for one size: {}", error.what());
            SizeText->Value.clear();
        }
    }

    std::function<void()> action_;
};

ENGINE_COMPONENT(DownloadTip);

}  // namespace Tovrin::Common
