#pragma once

#include <cstdint>
#include <string>

#include "engine/text/text.h"
#include "framework/ui/ui_panel.h"

namespace Tovrin::Klondike {

/// The panel of a won game: time, moves, score and how many players the time beats, with replay and continue.
/// A daily challenge only continues, back to its calendar.
class GameResult final : public UIPanel {
public:
    static void Describe(Fields& fields);

    /// The share of players beaten by a win of so many seconds, as the panel writes it: "99.8", "76", "30".
    static std::string BeatRate(std::int64_t totalSeconds);

    void OnClickBtn(int type);

    Handle<Text> Time, Moves, text_beatRate, text_ok;
    Handle<Node> Score, Best, OKBtn, ReplayBtn;
    bool isDaily = false;
    bool isPushMap = false;

private:
    void OnInit(const UIData& uiData) override;
};

/// The panel of a dead end: a new deal (a retry in a journey level), a magic wand that is free once, or back to the
/// table.
class GameLosePanel final : public UIPanel {
public:
    static void Describe(Fields& fields);

    void OnClickBtn(int type);
    void OnClickRetry();

    Handle<Node> Free, NewDealObj, RetryObj;

private:
    void OnInit(const UIData& uiData) override;
    void OnStart() override;
    static void UseWand(IArchitecture& game, Handle<UIPanel> panel, bool reportNewPlayer);
};

}  // namespace Tovrin::Klondike
