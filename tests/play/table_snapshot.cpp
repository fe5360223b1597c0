/*
 * Turns a scene report in JSON, or the store file of a data folder, into values that tests can
 * compare and texts they can print. For scenes, Cards is the common step: the count over a scene
 * and CardViewFault go through its flat list, while StockTop walks the JSON itself. The two store
 * checks read store.db anew on each call, so they hold no state between calls. The fault checks
 * stop at the first fault they meet.
 */
#include "play/table_snapshot.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/store/store_file.h"
#include "klondike/game_cards.h"

namespace play {

namespace {

constexpr int kNoPile = -1;

engine::KeyValueStore::Values ReadStore(const std::filesystem::path& dataDir) {
    return engine::StoreFile(dataDir / "store.db").Read();
}

}  // namespace

std::vector<CardAt> Cards(const nlohmann::json& scene) {
    std::vector<CardAt> cards;
    for (const auto& card : scene.at("cards")) {
        // A pile that is not a number, such as null, becomes kNoPile. A missing key is another
        // matter: at() throws.
        const int pile = card.at("pile").is_number() ? card.at("pile").get<int>() : kNoPile;
        cards.push_back({card.at("id"), pile, card.at("faceUp")});
    }
    // The sort compares ids alone and is not stable, so views that share an id come out in no
    // fixed order.
    std::ranges::sort(cards, {}, &CardAt::Id);
    return cards;
}

int CountIn(const std::vector<CardAt>& cards, int pile) {
    return static_cast<int>(std::ranges::count(cards, pile, &CardAt::Pile));
}

int CountIn(const nlohmann::json& scene, int pile) {
    return CountIn(Cards(scene), pile);
}

// The result points into the scene, so the caller must keep that document alive while using it.
const nlohmann::json* StockTop(const nlohmann::json& scene) {
    for (const auto& card : scene.at("cards")) {
        if (card.at("pile") == kStockPile) return &card;
    }
    return nullptr;
}

std::string CardsDiff(const std::vector<CardAt>& expected, const std::vector<CardAt>& actual) {
    const auto text = [](const CardAt& card) {
        return fmt::format("{}{}@{}", card.Id, card.FaceUp ? '+' : '-', card.Pile);
    };
    std::string missing;
    std::string extra;
    for (const CardAt& card : expected) {
        // Cards match on all their fields, so one that only turned over is named on both sides:
        // "expected 5-@3 but found 5+@3".
        if (std::ranges::find(actual, card) == actual.end()) missing += " " + text(card);
    }
    for (const CardAt& card : actual) {
        if (std::ranges::find(expected, card) == expected.end()) extra += " " + text(card);
    }
    return fmt::format("expected{} but found{}", missing, extra);
}

std::string CardViewFault(const nlohmann::json& scene) {
    std::set<int> seen;
    for (const CardAt& card : Cards(scene)) {
        // Copies that show a hint, and cards on their way, belong to no pile.
        if (card.Pile == kNoPile) continue;
        if (card.Id < 0 || card.Id >= kDeckSize) return fmt::format("a card view with id {}", card.Id);
        if (!seen.insert(card.Id).second) return fmt::format("card {} is shown twice", card.Id);
    }
    return {};
}

int StoredGameMode(const std::filesystem::path& dataDir) {
    const auto values = ReadStore(dataDir);
    const auto found = values.find("GameMode");
    // A value of another type than int counts as no mode, like a missing key.
    const int* mode = found == values.end() ? nullptr : std::get_if<int>(&found->second);
    return mode ? *mode : 0;
}

std::string StoredTableFault(const std::filesystem::path& dataDir) {
    const auto values = ReadStore(dataDir);
    const auto found = values.find("GameCards");
    if (found == values.end()) return {};
    const auto* text = std::get_if<std::string>(&found->second);
    const auto cards = text ? Tovrin::Klondike::GameCards::FromJson(*text) : std::nullopt;
    if (!cards) return "the stored table cannot be read";
    if (cards->empty()) return {};  // no game under way
    std::set<int> seen;
    int count = 0;
    for (int pile = 0; pile < Tovrin::Klondike::kPileCount; ++pile) {
        const auto* kept = cards->Find(static_cast<Tovrin::Klondike::PilesType>(pile));
        if (!kept) continue;
        for (const auto* part : {&kept->Down, &kept->Up}) {
            for (const auto& card : *part) {
                ++count;
                if (card.Id < 0 || card.Id >= kDeckSize) return fmt::format("a stored card with id {}", card.Id);
                if (!seen.insert(card.Id).second) return fmt::format("card {} is stored twice", card.Id);
            }
        }
    }
    // Ids are in range and distinct by now, so a count of 52 means that each of 0 to 51 is there
    // once.
    if (count != kDeckSize) return fmt::format("{} cards are stored: {}", count, *text);
    return {};
}

}  // namespace play
