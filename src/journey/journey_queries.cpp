/*
 * Answers questions from the models and the storage. The level checks build the current level's
 * target or limit task and put the game's cards or counts to it.
 */
#include "journey/journey_queries.h"

#include "app/config_model.h"
#include "app/user_model.h"
#include "framework/utils/storage_utillity.h"

namespace Tovrin::Common {

LEVEL_TYPE GetCurLevelTypeQuery::OnDo() {
    return GetModel<GameModel>().IsPushMapLevel() ? LEVEL_TYPE::journeyTarget : LEVEL_TYPE::normal;
}

std::string GetCurLevelLocationQuery::OnDo() {
    if (!GetModel<GameModel>().IsPushMapLevel()) return {};
    return "J-" + std::to_string(GetModel<PushMapActivityModel>().GetCurPushMapLevelIndex());
}

DevicePlan2 GetPushMapLevelsabTestQuery::OnDo() {
    // A plan forced by the common configuration wins over the user's own; any value other than
    // UseA or UseB leaves the choice to the user's.
    const auto forced = GetModel<ConfigModel>().CommonConfig.journeyLevelTest140;
    if (forced == ABTest::UseA) return DevicePlan2::planA;
    if (forced == ABTest::UseB) return DevicePlan2::planB;
    return GetModel<UserModel>().DevicePlan2;
}

bool FirstRegisterIn130Query::OnDo() {
    return GetModel<UserModel>().RegisterVersionCode.Value() == "1.3.0";
}

bool OldVersionJourneyUnlockedQuery::OnDo() {
    return GetArchitecture().GetUtility<StorageUtillity>().LoadInt("NowJourneyState") != 0;
}

bool CheckPushMapLevelSuccessQuery::OnDo() {
    return GetModel<PushMapActivityModel>().GetTargetTaskHandle().CheckSuccess(GetModel<GameModel>().GameCards);
}

bool CheckPushMapLevelInterruptQuery::OnDo() {
    // Does not look at IsTaskEnd, so the answer can be true before a command has acted on the
    // result, and stays independent of which check came first.
    return GetModel<PushMapActivityModel>().GetLimitTaskHandle().CheckFailed() ||
           SendQuery<CheckPushMapLevelSuccessQuery>();
}

bool CheckShakeCardQuery::OnDo() {
    const auto target = GetModel<PushMapActivityModel>().GetTargetTaskHandle();
    return target.NeedCheckShakeCard(GetModel<GameModel>().GameCards, CardId, Type);
}

}  // namespace Tovrin::Common
