#pragma once

#include "app/namespaces.h"
#include "framework/architecture/roles.h"

// What start-up asks to choose a new player's background.
namespace Tovrin::Common {

/// 56, 63, 64 or 65, by the two plans, each forced by the server's switch when that is set.
class GetDefaultBgIdQuery final : public AbstractQuery<int> {
    int OnDo() override;
};

/// The player installed this very version and has never chosen a background.
class CheckNeedObeySeverBgQuery final : public AbstractQuery<bool> {
    bool OnDo() override;
};

class ShowBeautyBgQuery final : public AbstractQuery<bool> {
    bool OnDo() override;
};

}  // namespace Tovrin::Common
