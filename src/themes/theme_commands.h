#pragma once

#include <string>

#include "app/namespaces.h"
#include "framework/architecture/roles.h"

/// The theme catalogues, the player's background, and the background a new player starts with.
namespace Tovrin::Common {

/// Replaces each catalogue whose text is given. A text that does not parse is logged and leaves its catalogue alone.
class InitThemeBgCfgCommand final : public AbstractCommand {
public:
    InitThemeBgCfgCommand(std::string bgJson, std::string cardBackJson, std::string cardFaceJson)
        : BgJson(std::move(bgJson)), CardBackJson(std::move(cardBackJson)), CardFaceJson(std::move(cardFaceJson)) {}
    std::string BgJson, CardBackJson, CardFaceJson;

private:
    void HandleModelData() override;
};

/// Makes a background the current one. `PlayerSelfSetBg` says that the player chose it.
class ChangeMainBgCommand final : public AbstractCommand {
public:
    explicit ChangeMainBgCommand(int id, bool updateView = true, bool playerSelfSetBg = true)
        : Id(id), UpdateView(updateView), PlayerSelfSetBg(playerSelfSetBg) {}
    int Id;
    bool UpdateView;
    bool PlayerSelfSetBg;

private:
    void HandleModelData() override;
    void HandleEvent() override;
};

/// Counts a background as unlocked; `unlockSuccess` tells whether it was locked before.
class UnlockAdRewardBgCommand final : public AbstractCommand {
public:
    explicit UnlockAdRewardBgCommand(int id) : unlockId(id) {}
    int unlockId;
    bool unlockSuccess = false;

private:
    void HandleModelData() override;
    void HandleEvent() override;
};

/// The background that a new player starts with, chosen by the two A/B plans.
class GetDefaultBgIdQuery final : public AbstractQuery<int> {
    int OnDo() override;
};

/// True for a player who installed this very version and has never chosen a background.
class CheckNeedObeySeverBgQuery final : public AbstractQuery<bool> {
    bool OnDo() override;
};

/// The server lets new players start on a picture background.
class ShowBeautyBgQuery final : public AbstractQuery<bool> {
    bool OnDo() override;
};

}  // namespace Tovrin::Common
