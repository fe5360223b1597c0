#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/namespaces.h"
#include "framework/architecture/roles.h"
#include "framework/ui/ui_types.h"
#include "framework/utils/json_fields.h"

/// The rows of the settings panel and what a tap on each does. A switch is stored the moment it flips.
namespace Tovrin::Common {

/// Reports carry these names.
enum class SetItemType {
    ads,
    sound,
    draw3,
    moves,
    rightHand,
    quickPlay,
    AutoHints,
    notifications,
    howToPlay,
    rateUs,
    privacy,
    largerNum,
    googleCmpPresentForm
};
ENUM_NAMES(SetItemType, ads, sound, draw3, moves, rightHand, quickPlay, AutoHints, notifications, howToPlay, rateUs,
           privacy, largerNum, googleCmpPresentForm)

enum class SetItemState { Toggle, Arrow };

struct SetItemData {
    SetItemType Type;
    SetItemState State;
    std::string LocalText;
    std::shared_ptr<AbstractCommand> Command;
    bool Toggle;
};

struct SetPanelData : UIPanelData {
    std::vector<SetItemData> ItemList1;  ///< Switches.
    std::vector<SetItemData> ItemList2;  ///< Rows that lead elsewhere.
};

/// Builds the rows and opens the settings panel.
class ClickSettingCommand final : public AbstractCommand {
    void HandleModelData() override;
};

class SetAdsCommand final : public AbstractCommand {
    void HandleModelData() override;
};

class SetSoundCommand final : public AbstractCommand {
    void HandleModelData() override;
};

class SetDrawThreeCommand final : public AbstractCommand {
    void HandleModelData() override;
};

class SetMovesCommand final : public AbstractCommand {
    void HandleModelData() override;
};

class SetRightHandCommand final : public AbstractCommand {
    void HandleModelData() override;
};

class SetQuickPlayCommand final : public AbstractCommand {
    void HandleModelData() override;
};

class SetAutoHintsCommand final : public AbstractCommand {
    void HandleModelData() override;
};

class SetLargerNumCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// Whether the cards draw their larger numbers; each card asks when it redraws its number.
class CheckCardLargeNumQuery final : public AbstractQuery<bool> {
    bool OnDo() override;
};

class SetHowToPlayCommand final : public AbstractCommand {
    void HandleModelData() override;
};

class SetRateUsCommand final : public AbstractCommand {
    void HandleModelData() override;
};

class SetPrivacyCommand final : public AbstractCommand {
    void HandleModelData() override;
};

class SetGoogleCmpPresentFormCommand final : public AbstractCommand {
    void HandleModelData() override;
};

}  // namespace Tovrin::Common
