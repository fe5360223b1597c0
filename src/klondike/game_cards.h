#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "klondike/card.h"

namespace Tovrin::Klondike {

enum class PilesType {
    Waste = 0,
    Table1,
    Table2,
    Table3,
    Table4,
    Table5,
    Table6,
    Table7,
    Stock,
    Foundation1,
    Foundation2,
    Foundation3,
    Foundation4,
};

inline constexpr int kPileCount = 13;
inline constexpr std::array kTablePiles{PilesType::Table1, PilesType::Table2, PilesType::Table3, PilesType::Table4,
                                        PilesType::Table5, PilesType::Table6, PilesType::Table7};
inline constexpr std::array kFoundationPiles{PilesType::Foundation1, PilesType::Foundation2, PilesType::Foundation3,
                                             PilesType::Foundation4};

constexpr bool IsTable(PilesType pile) {
    return pile >= PilesType::Table1 && pile <= PilesType::Table7;
}
constexpr bool IsFoundation(PilesType pile) {
    return pile >= PilesType::Foundation1 && pile <= PilesType::Foundation4;
}

/// What `GetUpFirst` and `GetUpLast` answer for a pile without a face-up card.
inline constexpr int kNoCard = -99;
inline constexpr int kNoToken = -1;
/// The waste shows this many cards at most; older ones lie in its `Down` list.
inline constexpr int kShownWasteCards = 3;

/// One card on the table, with the cloth token that the strip activity may have hidden under it.
struct CardItemData {
    int Id = 0;
    int Token = kNoToken;

    bool operator==(const CardItemData&) const = default;
};

/// One pile. In both lists the last card is the top one.
struct CardIdsData {
    std::vector<CardItemData> Up;
    std::vector<CardItemData> Down;

    int GetUpCount() const { return static_cast<int>(Up.size()); }
    int GetDownCount() const { return static_cast<int>(Down.size()); }
    int GetTotalCount() const { return GetUpCount() + GetDownCount(); }
    int GetUpFirst() const { return Up.empty() ? kNoCard : Up.front().Id; }
    int GetUpLast() const { return Up.empty() ? kNoCard : Up.back().Id; }
    /// The card's position in the list, when it is there.
    std::optional<int> GetUpHaveThisId(int id) const;
    std::optional<int> GetDownHaveThisId(int id) const;
    void TryRemoveById(int id);

    bool operator==(const CardIdsData&) const = default;
};

/// The piles of a table, in the order they were added. A lookup never creates a pile.
class GameCards {
public:
    using Entry = std::pair<PilesType, CardIdsData>;

    CardIdsData* Find(PilesType type);
    const CardIdsData* Find(PilesType type) const;
    bool Contains(PilesType type) const { return Find(type) != nullptr; }
    /// The pile for reading; a missing one reads as empty.
    const CardIdsData& operator[](PilesType type) const;
    /// The pile for changing, added empty when it is missing. Adding leaves references to other piles valid.
    CardIdsData& Ensure(PilesType type);

    void clear() { piles_.clear(); }
    bool empty() const { return piles_.empty(); }
    std::size_t size() const { return piles_.size(); }
    auto begin() const { return piles_.begin(); }
    auto end() const { return piles_.end(); }

    /// Adds the four foundations and the waste, all empty.
    void AddEmptyPiles();
    /// Lays a valid deal string out: 28 cards on the tableau row by row, the rest in the stock.
    void Deal(std::string_view deal);
    /// True for 13 piles that hold each of the 52 cards once.
    bool IsComplete() const;
    /// True when each foundation holds one suit face up from its Ace, as every play leaves them.
    bool HasOrderedFoundations() const;

    std::string ToJson() const;
    /// Reads the stored form, or the older one with plain card ids. Nothing when the text is neither.
    static std::optional<GameCards> FromJson(std::string_view text);

    bool operator==(const GameCards&) const = default;

private:
    std::vector<Entry> piles_;
};

}  // namespace Tovrin::Klondike
