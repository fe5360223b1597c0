#pragma once

#include "app/namespaces.h"
#include "framework/architecture/roles.h"

// The ad revenue earned during the current deal, which the level-end report carries.
namespace Tovrin::Common {

class AddCurLevelRevenueCommand final : public AbstractCommand {
public:
    explicit AddCurLevelRevenueCommand(float revenue) : mRevenue(revenue) {}
    float mRevenue;

private:
    void HandleModelData() override;
};

/// Adds to the part of the level's revenue that came from reveal ads.
class AddCurLevelRevealRevenueCommand final : public AbstractCommand {
public:
    explicit AddCurLevelRevealRevenueCommand(float revenue) : mRevenue(revenue) {}
    float mRevenue;

private:
    void HandleModelData() override;
};

class ClearCurLevelRevenueCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// Zeroes the reveal ads' part alone, once a level's report has carried it.
class ClearCurLevelRevealRevenueCommand final : public AbstractCommand {
    void HandleModelData() override;
};

}  // namespace Tovrin::Common
