#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/architecture/roles.h"
#include "klondike/level_config.h"

namespace Tovrin::Klondike {

/// The current deal and where it came from.
struct CurLevelConfig {
    std::string CurLevel;
    std::string FileName;
    std::string Version;
    bool IsDaily = false;
    bool IsRestart = false;
    bool IsDraw3 = false;

    JSON_FIELDS(CurLevel, FileName, Version, IsDaily, IsRestart, IsDraw3)
};

/// The loaded level files, the current deal and the player's way through the files.
class LevelModel : public AbstractModel {
public:
    /// Play seconds by deal string.
    using WinTimes = std::map<std::string, std::int64_t>;

    static constexpr std::size_t maxLevelPassCount = 3;
    static constexpr std::int64_t passTimeLimit = 150;
    static constexpr std::size_t kSeasonedWins = 20;

    std::map<std::string, Common::LevelConfig> LevelConfig;
    std::optional<CurLevelConfig> CurLevel;
    int FixedLevels = 0;         ///< The index of the next fixed deal.
    int PlayLevels_Dollar = 0;   ///< Deals started in this run.
    int TotalLevels_Dollar = 0;  ///< Deals started ever.
    std::vector<std::string> GuideLevelsComplete;
    std::vector<std::string> RandomLevelsComplete;
    std::vector<std::string> NewDealLevelsComplete;
    std::vector<std::string> RandomLevelsCompleteDraw3;

    /// A file that was never loaded has no deals.
    const Common::LevelConfig& File(const std::string& name) const;
    /// The file's deals that are not in `done`, each once, in file order.
    std::vector<std::string> DealsLeft(const std::string& name, const std::vector<std::string>& done) const;
    bool IsGuideDone() const;
    void CountDeal();

    void SaveFixedLevels() const;
    void SaveTotalLevel() const;
    void SaveGuideLevelComplete() const;
    void SaveCurLevel() const;
    WinTimes GetPassLevelDic() const;
    void SavePassLevelDic(const WinTimes& passes) const;
    WinTimes GetGameVictoryRecord() const;
    void SetGameVictoryRecord(const WinTimes& wins) const;
    bool NeedSkipFixAndGuide() const;
    void SetNeedSkipFixAndGuide(bool value) const;

private:
    void OnInit() override;
};

}  // namespace Tovrin::Klondike
