#pragma once

#include <string>

#include "app/namespaces.h"
#include "framework/architecture/roles.h"

// The changes of the theme: the three catalogues, the current background, card back and card face, a journey photo
// in their place, and the backgrounds that a rewarded ad unlocks.
namespace Tovrin::Common {

/// Replaces each catalogue whose text is given. Bad text, and keys that are not the numbers 1 to N, are logged; a
/// catalogue that does not parse is kept as it was.
class InitThemeBgCfgCommand final : public AbstractCommand {
public:
    InitThemeBgCfgCommand(std::string bgJson, std::string cardBackJson, std::string cardFaceJson)
        : BgJson(std::move(bgJson)), CardBackJson(std::move(cardBackJson)), CardFaceJson(std::move(cardFaceJson)) {}

    std::string BgJson, CardBackJson, CardFaceJson;

private:
    void HandleModelData() override;
};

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

class ChangeCardBackCommand final : public AbstractCommand {
public:
    explicit ChangeCardBackCommand(int id, bool sendEvent = true) : Id(id), SendEvent(sendEvent) {}

    int Id;
    bool SendEvent;

private:
    void HandleModelData() override;
    void HandleEvent() override;
};

/// The caller has made the face's bundle current before it sends this.
class ChangeCardFaceCommand final : public AbstractCommand {
public:
    explicit ChangeCardFaceCommand(int id) : Id(id) {}

    int Id;

private:
    void HandleModelData() override;
    void HandleEvent() override;
};

/// Shows a journey photo as both the background and the card back.
class SetPushMapAsClassicBgCommand final : public AbstractCommand {
public:
    explicit SetPushMapAsClassicBgCommand(std::string imgId) : imgId(std::move(imgId)) {}

    std::string imgId;

private:
    void HandleModelData() override;
    void HandleEvent() override;
};

/// `unlockSuccess` is false when the background was unlocked already.
class UnlockAdRewardBgCommand final : public AbstractCommand {
public:
    explicit UnlockAdRewardBgCommand(int unlockId) : unlockId(unlockId) {}

    int unlockId;
    bool unlockSuccess = false;

private:
    void HandleModelData() override;
    void HandleEvent() override;
};

}  // namespace Tovrin::Common
