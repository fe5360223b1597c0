/*
 * Loads the game in progress when the model starts, and writes its parts back one by one as they
 * change. Some counters are properties that store themselves; the plain fields and the score,
 * moves and clock go through the load and save methods here, so a change to one of those lasts
 * only once its save method has run. Stored text is checked on the way in: a damaged table becomes
 * an empty one and an unreadable date becomes the configured start date.
 */
#include "klondike/game_model.h"

#include <cstdio>

#include "app/stored_values.h"
#include "framework/utils/time_utils.h"

namespace Tovrin::Klondike {
namespace {

using std::chrono::year_month_day;

// Writes midnight of the date, such as 2024-03-05T00:00:00. `ParseDate` reads the date part back
// and ignores the time.
std::string DateText(year_month_day date) {
    return fmt::format("{:04}-{:02}-{:02}T00:00:00", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

std::optional<year_month_day> ParseDate(const std::string& text) {
    int year = 0, month = 0, day = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3) return std::nullopt;
    const auto date = std::chrono::year(year) / month / day;
    // Three numbers need not make a date: 2023-02-30 is scanned without trouble but is no calendar
    // day, so it counts as unreadable.
    return date.ok() ? std::optional(date) : std::nullopt;
}

/// Times are stored as floats; one that no clock could have reached reads as 0.
std::int64_t WholeSeconds(float stored) {
    constexpr float kLargestTime = 1e15f;
    // A NaN fails the comparison and reads as 0 too. The upper bound keeps the cast within 64
    // bits; converting a float beyond them would be undefined.
    return stored > 0 && stored < kLargestTime ? static_cast<std::int64_t>(stored) : 0;
}

}  // namespace

void GameModel::OnInit() {
    LoadGameCardsData();
    LoadDailyData();
}

const StorageUtillity& GameModel::Storage() const {
    return GetUtility<StorageUtillity>();
}

void GameModel::LoadTable() {
    // Cleared first, so that each early return below leaves an empty table and not the previous
    // one.
    GameCards.clear();
    const auto text = Storage().LoadString(StorageKeys::GameCards);
    if (text.empty()) return;
    const auto stored = Klondike::GameCards::FromJson(text);
    // An empty table is valid, as that is what a cleared game stores. Any other must hold the full
    // deck and foundations built up in order.
    if (!stored || !(stored->empty() || (stored->IsComplete() && stored->HasOrderedFoundations()))) {
        Log::Error("The stored table is damaged, so a new game is dealt: {}", Excerpt(text));
        return;
    }
    GameCards = *stored;
    if (GameCards.ToJson() != text) SaveGameCardsData();  // It was in the older form.
}

void GameModel::LoadGameCardsData() {
    LoadTable();
    const auto& storage = Storage();
    // The current values serve as defaults, so a missing key leaves score and moves as they are.
    Score = storage.LoadInt(StorageKeys::GameScore, Score);
    Moves = storage.LoadInt(StorageKeys::GameMoves, Moves);
    LoadPlayTime();
    UseHintCount = storage.LoadInt(StorageKeys::UseHitCount);
    UseUndoCount = storage.LoadInt(StorageKeys::UseUndoCount);
    UseMagicWandCount = storage.LoadInt(StorageKeys::UseMagicWandCount);
    DeadCount = storage.LoadInt(StorageKeys::DeadCount);
    StartTime = WholeSeconds(storage.LoadFloat(StorageKeys::GameStartTime));
    StartType = static_cast<ENUM_ENTER_GAME_LEVEL_TYPE>(storage.LoadInt(StorageKeys::GameStartType));
    SolutionCount = storage.LoadInt(StorageKeys::SolutionCount);
    OverTimeNoMoveTimePoint = LoadJsonOrDefault<std::vector<int>>(storage, StorageKeys::OverTimeNoMoveTimePoint);
}

void GameModel::LoadDailyData() {
    IsDaily = Storage().LoadBool(StorageKeys::IsDaily);
    ChallengeTime =
        ParseDate(LoadJsonOrDefault<std::string>(Storage(), StorageKeys::ChallengeTime)).value_or(AppConfig::StartData);
}

// Leaves the table, the mode, the daily data, the start type and the solution count alone. The
// save calls at the end cover the values that do not store themselves.
void GameModel::Reset() {
    NoSolution = false;
    Score = 0;
    Moves = 0;
    for (auto* counter : {&ValidMoves, &AutoCollectionBeforeMoves, &StockCountWhenFirstDeadEnd, &QuickPlayCount,
                          &FoundationToTableCount, &ValidMovesFinal, &ClickOpenCardCount, &LastControlTimePoint}) {
        *counter = 0;
    }
    TimeCount = 0;
    UseMagicWandCount = DeadCount = UseHintCount = UseUndoCount = 0;
    // Kept out of the loop above because 0 is a real value here: a first draw before any move. -1
    // says that there was no draw yet.
    BeforeSwitchCardValidMove = kStockUntouched;
    StartTime = TimeUtils::GetCurTimeNum();
    OverTimeNoMoveTimePoint.clear();

    SaveScore();
    SaveMoves();
    SavePlayTime(0);
    SaveHintCount();
    SaveUndoCount();
    SaveMagicWandCount();
    SaveDeadCount();
    Storage().SaveFloat(StorageKeys::GameStartTime, static_cast<float>(StartTime));
    Storage().SaveJson(StorageKeys::OverTimeNoMoveTimePoint, OverTimeNoMoveTimePoint);
}

void GameModel::SaveGameCardsData() const {
    Storage().SaveString(StorageKeys::GameCards, GameCards.ToJson());
}

void GameModel::SaveDailyData() const {
    Storage().SaveBool(StorageKeys::IsDaily, IsDaily);
    Storage().SaveJson(StorageKeys::ChallengeTime, DateText(ChallengeTime));
}

void GameModel::SaveScore() const {
    Storage().SaveInt(StorageKeys::GameScore, Score);
}

void GameModel::SaveMoves() const {
    Storage().SaveInt(StorageKeys::GameMoves, Moves);
}

void GameModel::SaveHintCount() const {
    Storage().SaveInt(StorageKeys::UseHitCount, UseHintCount);
}

void GameModel::SaveUndoCount() const {
    Storage().SaveInt(StorageKeys::UseUndoCount, UseUndoCount);
}

void GameModel::SaveMagicWandCount() const {
    Storage().SaveInt(StorageKeys::UseMagicWandCount, UseMagicWandCount);
}

void GameModel::SaveDeadCount() const {
    Storage().SaveInt(StorageKeys::DeadCount, DeadCount);
}

void GameModel::SaveStartType() const {
    Storage().SaveInt(StorageKeys::GameStartType, static_cast<int>(StartType));
}

void GameModel::SaveSolutionCount() const {
    Storage().SaveInt(StorageKeys::SolutionCount, SolutionCount);
}

void GameModel::LoadPlayTime() {
    TimeCount = WholeSeconds(Storage().LoadFloat(StorageKeys::GameTime, static_cast<float>(TimeCount.Value())));
}

// Stores the seconds it is given, not `TimeCount`, which is why `Reset` sets both.
void GameModel::SavePlayTime(std::int64_t seconds) const {
    Storage().SaveFloat(StorageKeys::GameTime, static_cast<float>(seconds));
}

void GameModel::AddOverTimeNoMoveTimePoint(int timePoint) {
    OverTimeNoMoveTimePoint.push_back(timePoint);
    Storage().SaveJson(StorageKeys::OverTimeNoMoveTimePoint, OverTimeNoMoveTimePoint);
}

void GameModel::AddClickOpenCardCount() {
    // This must run before the count goes up. With a first draw at 4 moves and a second at 9, the
    // value stays 4, because the count is no longer 0 the second time.
    if (ClickOpenCardCount.Value() == 0) BeforeSwitchCardValidMove = Moves.Value();
    ++ClickOpenCardCount;
}

}  // namespace Tovrin::Klondike
