#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "app/app_config.h"
#include "app/enums.h"
#include "app/storage_keys.h"
#include "engine/core/handle.h"
#include "framework/architecture/persisted_property.h"
#include "framework/architecture/roles.h"
#include "klondike/game_cards.h"

namespace engine {
class Camera;
}

namespace Tovrin::Common {
class StorageUtillity;
}

namespace Tovrin::Klondike {

class CommonGameLayer;

/// Level reports carry these numbers.
enum class DrawType { Draw3 = 0, Draw1 = 2 };

class GameSystem : public AbstractSystem {};

/// The game in progress: its table, score and clock, and the counters of its level report. All of it is stored as it
/// changes, so a game killed at any point resumes where it stood.
class GameModel : public AbstractModel {
public:
    static constexpr int kStockUntouched = -1;

    Klondike::GameCards GameCards;
    BindableProperty<int> Score;
    BindableProperty<int> Moves;
    /// The moves that the player made, as opposed to quick play.
    PlayerPrefsIntProperty ValidMoves{StorageKeys::GameValidMoves};
    PlayerPrefsIntProperty AutoCollectionBeforeMoves{StorageKeys::AutoCollectionBeforeMoves};
    /// The cards left on the tableau at the first dead end.
    PlayerPrefsIntProperty StockCountWhenFirstDeadEnd{StorageKeys::StockCountWhenFirstDeadEnd};
    PlayerPrefsIntProperty QuickPlayCount{StorageKeys::QuickPlayCount};
    PlayerPrefsIntProperty FoundationToTableCount{StorageKeys::FoundationToTableCount};
    /// `Moves` at the first draw.
    PlayerPrefsIntProperty BeforeSwitchCardValidMove{StorageKeys::BeforeSwitchCardValidMove, kStockUntouched};
    PlayerPrefsIntProperty ClickOpenCardCount{StorageKeys::ClickOpenCardCount};
    /// `ValidMoves` when auto-collect started.
    PlayerPrefsIntProperty ValidMovesFinal{StorageKeys::GameValidFinalMoves};
    /// The play clock at the player's last action.
    PlayerPrefsIntProperty LastControlTimePoint{StorageKeys::LastControlTimePoint};
    PlayerPrefsBooleanProperty AlreadyGetFlyBeeReward{StorageKeys::AlreadyGetFlyBeeReward};
    /// A journey level was won and no new deal has followed yet.
    PlayerPrefsBooleanProperty HaveCutPushMapLevel{"HaveCutPushMapLevel"};
    BindableProperty<std::int64_t> TimeCount;
    Klondike::DrawType DrawType = DrawType::Draw1;
    bool IsDaily = false;
    std::chrono::year_month_day ChallengeTime = AppConfig::StartData;
    PlayerPrefsIntProperty GameMode{StorageKeys::GameMode};
    PlayerPrefsBooleanProperty HaveReportPlayerType{"HaveReportPlayerType"};
    bool NoSolution = false;
    int UseHintCount = 0;
    int UseUndoCount = 0;
    int UseMagicWandCount = 0;
    int DeadCount = 0;
    std::int64_t StartTime = 0;
    ENUM_ENTER_GAME_LEVEL_TYPE StartType{};
    int SolutionCount = 0;
    /// The lengths of the player's idle stretches, in play seconds.
    std::vector<int> OverTimeNoMoveTimePoint;
    Handle<engine::Camera> MainCamera;
    Handle<CommonGameLayer> curGameLayer;

    void LoadGameCardsData();
    void LoadDailyData();
    /// Starts the counters of a new game.
    void Reset();

    void SaveGameCardsData() const;
    void SaveDailyData() const;
    void SaveScore() const;
    void SaveMoves() const;
    void SaveHintCount() const;
    void SaveUndoCount() const;
    void SaveMagicWandCount() const;
    void SaveDeadCount() const;
    void SaveStartType() const;
    void SaveSolutionCount() const;
    void LoadPlayTime();
    void SavePlayTime(std::int64_t seconds) const;

    void AddOverTimeNoMoveTimePoint(int timePoint);
    void AddClickOpenCardCount();
    void ClearHaveCutPushMapLevel() { HaveCutPushMapLevel = false; }

    ENUM_GAME_MODE Mode() const { return static_cast<ENUM_GAME_MODE>(GameMode.Value()); }
    void SetMode(ENUM_GAME_MODE mode) { GameMode = static_cast<int>(mode); }
    bool IsPushMapLevel() const { return Mode() == ENUM_GAME_MODE::pushMap; }
    bool IsDraw3() const { return DrawType == DrawType::Draw3; }
    void SetDraw3(bool draw3) { DrawType = draw3 ? DrawType::Draw3 : DrawType::Draw1; }

private:
    void OnInit() override;
    void LoadTable();
    const StorageUtillity& Storage() const;
};

}  // namespace Tovrin::Klondike
