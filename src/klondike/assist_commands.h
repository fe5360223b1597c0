#pragma once

#include <map>
#include <optional>
#include <vector>

#include "klondike/events.h"

/// The checks between two actions, and the assists: hint, quick play and magic wand.
namespace Tovrin::Klondike {

/// Shows the hints, or the no-solution panel when there are none.
class GameHintCommand final : public AbstractCommand {
public:
    explicit GameHintCommand(bool isAuto = false) : IsAuto(isAuto) {}
    bool IsAuto;

private:
    void HandleModelData() override;
    void HandleEvent() override;

    std::vector<HintData> hints_;
};

/// Starts or offers auto-collect when the game is as good as won; otherwise makes one quick-play move, if any.
class CheckCanQuickPlayCommand final : public AbstractCommand {
public:
    using CardViews = std::map<int, Handle<CommonCard>>;

    CheckCanQuickPlayCommand(CardViews views, bool draw3, bool quickPlay)
        : cards(std::move(views)), needDrew3(draw3), needQuickPlay(quickPlay) {}
    CardViews cards;
    bool needDrew3;
    bool needQuickPlay;

private:
    void HandleModelData() override;
    void HandleEvent() override;

    bool canAutoCollection_ = false;
    std::optional<QuickPlayMove> move_;
};

class CheckIsVictoryCommand final : public AbstractCommand {
    void HandleEvent() override;
};

/// Tests for a dead end, counting each entry into one once.
class CheckHasVaildStepCommand final : public AbstractCommand {
public:
    explicit CheckHasVaildStepCommand(bool isDraw3, bool showDlg = true) : IsDraw3(isDraw3), ShowDlg(showDlg) {}
    bool IsDraw3;
    bool ShowDlg;

private:
    void HandleModelData() override;
    void HandleEvent() override;

    bool hasSolution_ = true;
};

/// Tests for a dead end once stock and waste are used up. Until then the test runs when the stock runs out.
class CheckSafeVaildStepCommand final : public AbstractCommand {
public:
    explicit CheckSafeVaildStepCommand(bool isDraw3) : IsDraw3(isDraw3) {}
    bool IsDraw3;

private:
    void HandleModelData() override;
};

/// Resumes the stored table, or asks for a new deal when there is nothing to resume.
class CheckRecoverCardsCommand final : public AbstractCommand {
public:
    explicit CheckRecoverCardsCommand(bool draw3, bool setHand = false) : Draw3(draw3), forSetHand(setHand) {}
    bool Draw3;  ///< The setting. It counts only when the stored deal does not tell its own mode.
    bool forSetHand;

private:
    void HandleModelData() override;
    void HandleEvent() override;
    bool IsJourneyWinCutShort() const;
    bool HasTokenFaceUp() const;
    void Resume();

    bool canRecover_ = false;
};

class UseMagicWandCommand final : public AbstractCommand {
    void HandleModelData() override;
    void HandleEvent() override;

    std::optional<MagicWandMove> move_;
    int tokenCard_ = kNoToken;
};

}  // namespace Tovrin::Klondike
