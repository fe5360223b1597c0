#pragma once

#include <optional>

#include "klondike/events.h"

/// Every change of the table during play. A handler of the events may empty the table, so no command holds a pile
/// across a send.
namespace Tovrin::Klondike {

/// May the top `Count` cards of one pile be dropped on another?
class CanMoveCardQuery final : public AbstractQuery<bool> {
public:
    CanMoveCardQuery(PilesType from, PilesType to, Handle<CommonCard> card, int count, bool isDraw3 = false)
        : From(from), To(to), Card(std::move(card)), Count(count), IsDraw3(isDraw3) {}
    PilesType From;
    PilesType To;
    Handle<CommonCard> Card;
    int Count;
    bool IsDraw3;

private:
    bool OnDo() override;
};

/// Draws from the stock, or refills an empty stock from the waste.
class ClickOpenCardCommand final : public AbstractCommand {
public:
    explicit ClickOpenCardCommand(int drawCount, bool isStack = true) : DrawCount(drawCount), IsStack(isStack) {}
    int DrawCount;
    bool IsStack;

private:
    void HandleModelData() override;
    void HandleEvent() override;
    void Draw(GameCards& cards);

    int realDrawCount_ = 0;
    int backCount_ = 0;
    bool repeat_ = false;
    int tokenCard_ = kNoToken;
};

/// Moves the top `Count` cards of a pile when the rules allow it. `Card` is the view of the lowest of them.
class MoveCardsCommand final : public AbstractCommand {
public:
    MoveCardsCommand(PilesType from, PilesType to, Handle<CommonCard> card, int count, bool isDraw3 = false)
        : From(from), To(to), Card(std::move(card)), Count(count), IsDraw3(isDraw3) {}
    PilesType From;
    PilesType To;
    Handle<CommonCard> Card;
    int Count;
    bool IsDraw3;

private:
    void HandleModelData() override;
    void HandleEvent() override;

    bool canMove_ = false;
    int repletCount_ = 0;
};

/// A tap on a face-up card: it moves to the first pile that takes it, or shakes.
class ClickCardCommand final : public AbstractCommand {
public:
    ClickCardCommand(PilesType from, int index, Handle<CommonCard> card = {})
        : From(from), Index(index), Card(std::move(card)) {}
    PilesType From;
    int Index;
    Handle<CommonCard> Card;

private:
    void HandleModelData() override;
    void HandleEvent() override;

    std::optional<HintData> move_;
};

/// One step of auto-collect: a card goes to a foundation from anywhere in its pile. The routine moves the view.
class MoveCardDataCommand final : public AbstractCommand {
public:
    MoveCardDataCommand(PilesType from, PilesType to, CardItemData card) : From(from), To(to), CardId(card) {}
    PilesType From;
    PilesType To;
    CardItemData CardId;

private:
    void HandleModelData() override;
};

/// Turns up the top card of a column that has no face-up card.
class CheckOpenTableCardCommand final : public AbstractCommand {
public:
    CheckOpenTableCardCommand(PilesType to, bool isStack, bool isAutoCollection = false)
        : To(to), IsStack(isStack), isAutoCollection_(isAutoCollection) {}
    PilesType To;
    bool IsStack;  ///< The turn belongs to the open undo group.

private:
    void HandleModelData() override;
    void HandleEvent() override;

    bool isAutoCollection_;
    bool needOpen_ = false;
    int tokenCard_ = kNoToken;
};

}  // namespace Tovrin::Klondike
