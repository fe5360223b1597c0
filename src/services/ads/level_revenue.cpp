/*
 * Keeps two running sums on the hall model, the level's whole revenue and the reveal ads' part of
 * it. Neither add command touches the other's sum, so a reveal ad has to be booked with both.
 */
#include "services/ads/level_revenue.h"

#include "app/hall_model.h"
#include "engine/core/log.h"

namespace Tovrin::Common {

void AddCurLevelRevenueCommand::HandleModelData() {
    auto& revenue = GetModel<HallModel>().curLevelRevenue;
    revenue += mRevenue;
    Log::Info("Level revenue: {}", revenue.Value());
}

void AddCurLevelRevealRevenueCommand::HandleModelData() {
    auto& revenue = GetModel<HallModel>().curLevelRevealRevenue;
    revenue += mRevenue;
    Log::Info("Level reveal revenue: {}", revenue.Value());
}

// Both sums are zeroed together, so no reveal part outlives its total.
void ClearCurLevelRevenueCommand::HandleModelData() {
    auto& hall = GetModel<HallModel>();
    hall.curLevelRevenue = 0;
    hall.curLevelRevealRevenue = 0;
}

void ClearCurLevelRevealRevenueCommand::HandleModelData() {
    GetModel<HallModel>().curLevelRevealRevenue = 0;
}

}  // namespace Tovrin::Common
