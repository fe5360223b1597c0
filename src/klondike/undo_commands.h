#pragma once

#include "framework/architecture/roles.h"
#include "framework/utils/json_fields.h"
#include "klondike/game_cards.h"

/// The inverses of the player's actions. They are stored as undo records under `kTypeName`, so each checks that it
/// fits the table and does nothing when it does not.
namespace Tovrin::Klondike {

/// Puts the top `Count` cards of `From` back on `To`.
class UndoMoveCardsCommand final : public AbstractCommand {
public:
    static constexpr const char* kTypeName = "Tovrin.Klondike.UndoMoveCardsCommand";

    explicit UndoMoveCardsCommand(PilesType to = {}, PilesType from = {}, int count = 0)
        : To(to), From(from), Count(count) {}
    PilesType To;
    PilesType From;
    int Count;
    JSON_FIELDS(To, From, Count)

private:
    void HandleModelData() override;
    void HandleEvent() override;

    bool applied_ = false;
    int backCount_ = 0;
};

/// Takes back a draw or, when the waste is empty, the refill that emptied it.
class UndoClickOpenCardCommand final : public AbstractCommand {
public:
    static constexpr const char* kTypeName = "Tovrin.Klondike.UndoClickOpenCardCommand";

    explicit UndoClickOpenCardCommand(int realDrawCount = 1) : RealDrawCount(realDrawCount) {}
    int RealDrawCount;
    JSON_FIELDS(RealDrawCount)

private:
    void HandleModelData() override;
    void HandleEvent() override;

    bool applied_ = false;
    bool repeat_ = false;
    int repletCount_ = 0;
};

/// Turns a column's top card face down again.
class UndoOpenTableCardCommand final : public AbstractCommand {
public:
    static constexpr const char* kTypeName = "Tovrin.Klondike.UndoOpenTableCardCommand";

    explicit UndoOpenTableCardCommand(PilesType to = {}) : To(to) {}
    PilesType To;
    JSON_FIELDS(To)

private:
    void HandleModelData() override;
    void HandleEvent() override;

    bool applied_ = false;
};

}  // namespace Tovrin::Klondike
