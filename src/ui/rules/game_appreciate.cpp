#include "app/app_config.h"
#include "app/hall_model.h"
#include "app/user_model.h"
#include "engine/engine.h"
#include "framework/ui/ui_panel.h"
#include "framework/utils/quarn_util.h"
#include "services/platform.h"

namespace Tovrin::Common {

/// Asks a player who has won a good number of games for a rating in the store, or for a mail instead.
class GameAppreciate final : public UIPanel {
public:
    static void Describe(Fields& fields) { fields.Handler("OnClickBtn", &GameAppreciate::OnClickBtn); }

    /// 1 rates, -1 writes a mail, 0 is not now.
    void OnClickBtn(int type) {
        switch (type) {
            case 1:
                // The interstitial that would greet the player back from the store is skipped.
                GetModel<HallModel>().ShowRateUs = true;
                GetModel<UserModel>().OpenRateUs = true;
                Platform::Instance().OpenAppStore(AppConfig::AppId);
                CloseSelf();
                break;
            case -1:
                QuarnUtil::SendEmail();
                Back();
                break;
            case 0:
                Back();
                break;
            default:
                break;
        }
    }
};

ENGINE_COMPONENT(GameAppreciate);

}  // namespace Tovrin::Common
