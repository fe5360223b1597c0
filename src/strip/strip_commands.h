/*
 * Declares the commands that change or report the player's strip progress, and the events that
 * tell the interface about it. Commands take their input through the constructor, change the model
 * in HandleModelData and announce the outcome in HandleEvent. Where the announcement depends on
 * what happened, a private flag carries the result from the first step to the second.
 */
#pragma once

#include <string>

#include "app/enums.h"
#include "engine/core/handle.h"
#include "strip/strip_model.h"

namespace engine {
class Node;
}

namespace Tovrin::Klondike {
class CommonCard;
}

namespace Tovrin::Common {

// Carries the red point state itself, so a receiver need not ask the model.
struct StripRedPointCountChangeEvent {
    bool haveRedPoint = false;
};
struct StripNewLabelActiveEvent {};
struct StripNewLabelInActiveEvent {};
struct StripLevelUnlockEvent {
    std::string stripId;
};

/// Counts a win in another mode towards unlocking pictures.
class StripPassLevelCountAddCommand final : public AbstractCommand {
    void HandleModelData() override;
    void HandleEvent() override;

    // Result of the red point check; stays false when the win was not counted, so no event
    // follows.
    bool redChanged_ = false;
};

// Marks one picture's red point as seen, and announces the overall state only if that point was
// still set.
class ClearStripRedPointCommand final : public AbstractCommand {
public:
    explicit ClearStripRedPointCommand(std::string id) : stripId(std::move(id)) {}
    std::string stripId;

private:
    void HandleModelData() override;
    void HandleEvent() override;

    bool clearSuccess_ = false;
};

class UnlockStripLevelCommand final : public AbstractCommand {
public:
    explicit UnlockStripLevelCommand(std::string id) : stripId(std::move(id)) {}
    std::string stripId;

private:
    void HandleModelData() override;
    void HandleEvent() override;
};

// Saves which picture is in play; completion, reports and cloth collection depend on it.
class SetCurStripLevelCommand final : public AbstractCommand {
public:
    explicit SetCurStripLevelCommand(std::string id) : stripId(std::move(id)) {}
    std::string stripId;

private:
    void HandleModelData() override;
};

class ClearCurStripLevelCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// Forgets the progress within the picture in play.
class ClearStripLevelUserDataCommand final : public AbstractCommand {
    void HandleModelData() override;
};

// Completes the picture in play and leaves none selected; does nothing if there is none.
class CompleteStripLevelCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// A token card came into play: it takes a cloth off, or hands out a magnifier.
class ChangeClothCommand final : public AbstractCommand {
public:
    ChangeClothCommand(int tokenType, Handle<CommonCard> card) : TokenType(tokenType), Card(std::move(card)) {}
    int TokenType;
    Handle<CommonCard> Card;

private:
    void HandleModelData() override;
    void HandleEvent() override;

    // Decided from the card's view in HandleModelData; when false, HandleEvent checks for a win
    // instead of playing the jump.
    bool collectSuccess_ = false;
    // Copied from the picture, because HandleEvent passes it on to the jump's callback.
    StripType stripType_ = StripType::Strip;
};

// Stores the given state unchecked; ChangeClothCommand passes 1 or 2, and 0 means that no
// magnifier is held.
class ChangeMagnifierStateCommand final : public AbstractCommand {
public:
    explicit ChangeMagnifierStateCommand(int magnifierState) : state(magnifierState) {}
    int state;

private:
    void HandleModelData() override;
};

/// A hidden item was found, which uses the magnifier up.
class FindItemCommand final : public AbstractCommand {
public:
    FindItemCommand(int item, Handle<Node> node) : index(item), ctn_flyHidden(std::move(node)) {}
    int index;
    Handle<Node> ctn_flyHidden;

private:
    void HandleModelData() override;
    void HandleEvent() override;

    // True only for an item that was not in the record before.
    bool find_ = false;
};

// Sets the upgrade mark, which lasts until an item is found or the picture's progress is cleared.
class UpGradeMagnifierCommand final : public AbstractCommand {
    void HandleModelData() override;
    void HandleEvent() override;
};

class StripNewLabelActiveCommand final : public AbstractCommand {
    void HandleModelData() override;
    void HandleEvent() override;
};

class StripNewLabelInActiveCommand final : public AbstractCommand {
    void HandleModelData() override;
    void HandleEvent() override;

    bool changed_ = false;
};

// Tells a first start from a replay by the ids kept in the report data.
class CheckReportFirstTimeStartSingleStripCommand final : public AbstractCommand {
    void HandleModelData() override;
};

class CheckReportFirstTimeFinishSingleStripCommand final : public AbstractCommand {
    void HandleModelData() override;
};

// Changes no data: it only adds the current win count to the type and extras and sends them on as
// a web event.
class ReportStripEventCommand final : public AbstractCommand {
public:
    explicit ReportStripEventCommand(ENUM_STRIP_EVENT_TYPE eventType, int first = 0, int second = 0)
        : type(eventType), extra(first), extra2(second) {}
    ENUM_STRIP_EVENT_TYPE type;
    int extra;
    // Used for the number of finished pictures when a picture is completed for the first time;
    // otherwise 0.
    int extra2;

private:
    void HandleEvent() override;
};

}  // namespace Tovrin::Common
