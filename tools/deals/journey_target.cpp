/*
 * Finds how many moves of a line it takes to meet a journey target, and makes such targets at
 * random. Record replays the line and has Look pack each position into bit masks, one bit per card
 * or column. A Target points at one of those masks, so the same test in MetAfter, a bitwise and
 * followed by a count, serves every kind. The two sides meet in the history's index: entry n is
 * the table after n counted moves, and entry 0 is the deal itself.
 */
#include "deals/journey_target.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace deals {
namespace {

constexpr size_t kShownWasteCards = 3;

constexpr uint64_t Bit(int index) {
    return uint64_t{1} << index;
}

uint64_t CardsWith(int (*property)(Card), int value) {
    uint64_t cards = 0;
    for (Card card = 0; card < kDeckSize; ++card) {
        if (property(card) == value) cards |= Bit(card);
    }
    return cards;
}

Snapshot Look(const Table& table) {
    Snapshot snapshot;
    // Cards go home in rising value, so their number tells which ones are there: 3 cards of suit 1
    // give 0b111, shifted to bits 13 to 15.
    for (int suit = 0; suit < kSuits; ++suit) snapshot.home |= (Bit(table.CardsHome(suit)) - 1) << (suit * kRanks);
    snapshot.faceUp = snapshot.home;
    const auto waste = table.Waste();
    // A span's last() needs a count no greater than its size, hence the minimum. Cards deeper in
    // the waste do not count as face up.
    for (const Card card : waste.last(std::min(waste.size(), kShownWasteCards))) snapshot.faceUp |= Bit(card);
    for (int index = 0; index < kColumns; ++index) {
        const Column& column = table.Columns()[index];
        for (int i = column.faceDown; i < column.size; ++i) snapshot.faceUp |= Bit(column.cards[i]);
        if (column.size == 0) snapshot.emptyColumns |= Bit(index);
        // An emptied column has no face-down cards either, so it is open as well as empty.
        if (column.faceDown == 0) snapshot.openColumns |= Bit(index);
    }
    return snapshot;
}

}  // namespace

History Record(Table table, const Line& line) {
    History history{Look(table)};
    for (const Play& play : line) {
        // Draws are taken one by one instead of through Apply, so that cards which show only
        // between two draws are recorded too.
        for (int draw = 0; draw < play.draws; ++draw) {
            table.Draw();
            history.push_back(Look(table));
        }
        table.Move(play);
        history.push_back(Look(table));
    }
    return history;
}

std::optional<int> Target::MetAfter(const History& history) const {
    const auto met =
        std::ranges::find_if(history, [&](const Snapshot& now) { return std::popcount(now.*set & wanted) >= count; });
    if (met == history.end()) return std::nullopt;
    return met - history.begin();
}

Target RandomTarget(TargetKind kind, Random& random) {
    const auto between = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    const int card = between(0, kDeckSize - 1);
    const int rank = ValueOf(card) + 1;
    const int color = ColorOf(card);
    const uint64_t ofRank = CardsWith(ValueOf, ValueOf(card));
    const uint64_t ofColor = CardsWith(ColorOf, color);

    using enum Tovrin::Common::PushMapTaskTargetType;
    const bool flips = kind == NumToFlip || kind == CardToFlip || kind == ColorToFlip || kind == SuitToFlip;
    const auto set = flips ? &Snapshot::faceUp : &Snapshot::home;
    const auto counted = [&](uint64_t wanted, int count, std::vector<int> parameters) {
        parameters.insert(parameters.begin(), count);
        return Target{set, wanted, count, std::move(parameters)};
    };
    switch (kind) {
        case FinishGame:
            // Met as soon as no column holds a face-down card, which can be well before the last
            // card is home. Bit(7) - 1 is 127, one bit for each column.
            return {&Snapshot::openColumns, Bit(kColumns) - 1, kColumns, {}};
        case NumToFoundation:
        case NumToFlip:
            return counted(ofRank, between(2, kSuits), {rank});
        case CardToFoundation:
        case CardToFlip:
            return {set, Bit(card), 1, {card}};
        case ColorToFoundation:
        case ColorToFlip:
            return counted(ofRank & ofColor, between(1, 2), {color, rank});
        case TwoCardsToFoundation: {
            // The offset runs from 1 to 51, so the second card is never the first: card 50 with
            // offset 5 gives 55 % 52 = 3.
            const int other = (card + between(1, kDeckSize - 1)) % kDeckSize;
            return {set, Bit(card) | Bit(other), 2, {card, other}};
        }
        case CountToFoundation:
            return counted(Bit(kDeckSize) - 1, between(4, 40), {});
        case CountColorToFoundation:
            return counted(ofColor, between(3, 20), {color});
        case ClearTableColumn: {
            const int column = between(0, kColumns - 1);
            // The mask counts columns from 0, the parameter from 1.
            return {&Snapshot::emptyColumns, Bit(column), 1, {column + 1}};
        }
        case SuitToFlip:
            return counted(CardsWith(SuitOf, SuitOf(card)), between(4, kRanks), {SuitOf(card)});
        case Unknown:
            break;
    }
    throw std::invalid_argument("Unknown target kind");
}

}  // namespace deals
