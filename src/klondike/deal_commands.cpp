/*
 * Lays a checked deal string out on the model's piles, scatters the strip tokens over face-down
 * cards when the strip query says so, and stores the table last, so that the tokens are stored
 * with it.
 */
#include "klondike/deal_commands.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "strip/strip_queries.h"

namespace Tovrin::Klondike {
namespace {

void HideTokens(GameCards& cards, const std::vector<int>& tokens) {
    std::vector<CardItemData*> faceDown;
    for (auto pile = static_cast<int>(PilesType::Table1); pile <= static_cast<int>(PilesType::Stock); ++pile) {
        for (auto& card : cards.Ensure(static_cast<PilesType>(pile)).Down) faceDown.push_back(&card);
    }
    // Only the pointers are shuffled, so the cards keep their places. Tokens beyond the number of
    // face-down cards are dropped.
    Random().Shuffle(faceDown);
    for (std::size_t i = 0; i < tokens.size() && i < faceDown.size(); ++i) faceDown[i]->Token = tokens[i];
}

}  // namespace

void DealActionCommand::HandleModelData() {
    if (!IsDealString(level)) return Log::Error("Cannot deal \"{}\": it does not hold each card once", level);
    auto& game = GetModel<GameModel>();
    game.GameCards.Deal(level);
    if (SendQuery<CheckStripModelQuery>()) HideTokens(game.GameCards, SendQuery<GetCurStripLevelClothDataQuery>());
    game.SaveGameCardsData();
}

}  // namespace Tovrin::Klondike
