#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "klondike/level_model.h"
#include "klondike/rule_utility.h"

/// What the rules tell the table. The rules only pass a card's view along and never look into it, so it may be empty.
namespace Tovrin::Klondike {

class CommonCard;

// Dealing

struct DebugShowLevelEvent {
    CurLevelConfig level;
};
struct StartDealCardEvent {};
struct CreateDealCardEvent {
    Handle<CommonCard> Card;
};
struct DealCardEvent {
    PilesType To{};
    Handle<CommonCard> Card;
};
struct RecoverCardsEvent {
    Klondike::GameCards GameCards;
    bool IsDaily = false;
    bool forSetHand = false;
    bool IsDraw3 = false;  ///< The stored deal's mode, which holds over the setting.
};

// Actions

struct ClickOpenCardEvent {
    int RealDrawCount = 0;
    bool IsStack = false;
    int tokenCard = kNoToken;
};
struct WasteBackCardsEvent {
    int BackCount = 0;
};
struct ResetOpenCardEvent {};
struct MoveCardsEvent {
    PilesType Form{};
    PilesType To{};
    Handle<CommonCard> Card;
    int Count = 0;
};
struct WasteRepleteCardsEvent {
    int RepleteCount = 0;
};
struct ResetMoveCardsEvent {};
struct CardsShakeEvent {
    PilesType From{};
    Handle<CommonCard> Card;
    int Index = 0;
};
struct OpenTableCardEvent {
    PilesType To{};
    bool IsStack = false;
    int TokenCard = kNoToken;
    bool IsAutoCollection = false;
};

// Undo

struct UndoMoveCardsEvent {
    PilesType Form{};
    PilesType To{};
    int Count = 0;
};
struct UndoClickOpenCardEvent {
    int UndoDrawCount = 0;
};
struct UndoResetOpenCardEvent {};
struct UndoOpenTableCardEvent {
    PilesType To{};
};

// Assists

struct ShowHintEvent {
    std::vector<Klondike::HintData> HintData;
};
struct UpdateNoSolutionEvent {
    bool NoSolution = false;
};
struct MagicWandEvent {
    PilesType From{};
    PilesType To{};
    bool IsUp = false;
    int Index = 0;
    int TokenCard = kNoToken;
};

// From the settings and the strip activity

struct SetLeftHandEvent {
    bool LeftHand = false;
};
struct SetQuickPlayEvent {
    bool QuickPlay = false;
};
struct SetAutoHintsEvent {
    bool AutoHint = false;
};
struct ResumeAutoCollectionEvent {};

}  // namespace Tovrin::Klondike
