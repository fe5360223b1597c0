/*
 * Answers questions about the strip pictures from the player's record, the configuration and the
 * cards on the table. The queries build on one another: the win test asks the token test about
 * each face-up foundation card, and that one looks the token up in the list for the current
 * picture. The record is read through GetCurStripUserData, so asking can also update red points
 * and save them.
 */
#include "strip/strip_queries.h"

#include <algorithm>
#include <limits>

#include "app/app_queries.h"
#include "engine/core/log.h"
#include "strip/strip_function.h"

namespace Tovrin::Common {

bool CheckStripWinQuery::OnDo() {
    auto& strip = GetModel<StripModel>();
    const auto* picture = strip.CurPicture();
    if (!picture || !SendQuery<CheckStripModelQuery>()) return false;
    // An Explore picture is won by the number of found items alone; the foundations play no part.
    if (picture->stripType == StripType::Explore) {
        return strip.GetCurStripUserData().itemIndexToFindStateMap.size() == picture->exParam.size();
    }
    const auto hasToken = [this](const CardItemData& card) { return SendQuery<IsCurStripTokenQuery>(card.Token); };
    std::ptrdiff_t collected = 0;
    for (const auto foundation : kFoundationPiles) {
        collected += std::ranges::count_if(GetModel<GameModel>().GameCards[foundation].Up, hasToken);
    }
    // With four changeParts, three matching cards on the foundations are not yet a win. A picture
    // of any other type cannot be won here.
    return picture->stripType == StripType::Strip && collected == std::ssize(picture->changeParts);
}

std::vector<int> GetCurStripLevelClothDataQuery::OnDo() {
    const auto* picture = GetModel<StripModel>().CurPicture();
    if (picture && picture->stripType == StripType::Strip) return picture->changeParts;
    if (picture && picture->stripType == StripType::Explore) return picture->token;
    return {};
}

bool IsCurStripTokenQuery::OnDo() {
    // The mode is checked as well as the token, because a current picture may still be recorded
    // while another kind of game is played.
    if (token == kNoToken || !SendQuery<CheckStripModelQuery>()) return false;
    return std::ranges::count(SendQuery<GetCurStripLevelClothDataQuery>(), token) > 0;
}

int GetStripLevelReachNeedLevelCountQuery::OnDo() {
    const auto* picture = StripFunction::Instance().GetStripConfigData(stripId);
    // The largest int fails the callers' `<= 0` test, so an unknown id is never taken for a
    // reached picture.
    if (!picture) return std::numeric_limits<int>::max();
    // For example, a needLevel of 30 with 28 levels counted gives 2, and with 31 counted gives -1.
    return picture->needLevel - GetModel<StripModel>().GetCurStripUserData().stripLevelCount;
}

bool IsStripNeedDownloadQuery::OnDo() {
    const auto* picture = StripFunction::Instance().GetStripConfigData(stripId);
    return picture && !picture->abUrl.empty() && !SendQuery<CheckExistAssetsBundleQuery>(picture->abName);
}

bool IsStripLevelHaveRedPointQuery::OnDo() {
    const auto& redPoints = GetModel<StripModel>().GetCurStripUserData().stripLevelToRedPointData;
    return redPoints.contains(stripId) && redPoints.at(stripId);
}

int GetStripProgressQuery::OnDo() {
    auto& strip = GetModel<StripModel>();
    const auto* picture = strip.CurPicture();
    if (!picture) return 0;
    const auto& record = strip.GetCurStripUserData();
    if (picture->stripType == StripType::Strip) return static_cast<int>(record.stripedCloth.size());
    return picture->stripType == StripType::Explore ? static_cast<int>(record.itemIndexToFindStateMap.size()) : 0;
}

std::string GetStripProgressIconByIndex::OnDo() {
    auto& strip = GetModel<StripModel>();
    const auto* picture = strip.CurPicture();
    if (!picture) return {};
    const auto& record = strip.GetCurStripUserData();
    // This bound keeps the later lookups by `index` inside the record, since the progress is the
    // size of the same container.
    const bool isStepMade = index >= 0 && index < SendQuery<GetStripProgressQuery>();
    if (picture->stripType == StripType::Strip) {
        return isStepMade ? StripFunction::TokenSpritePath(record.stripedCloth[index]) : std::string();
    }
    Log::Info(" GetStripProgressIconByIndex  {}", index);
    const auto& items = picture->exParam;
    if (picture->stripType != StripType::Explore || items.empty() || (configIndex == -1 && !isStepMade)) return {};
    // Without a configIndex, the step is turned into the item index stored at that position among
    // the found items. The clamp below keeps the result inside exParam: with four items, 6 becomes
    // 3.
    const int item = configIndex == -1 ? std::next(record.itemIndexToFindStateMap.begin(), index)->first : configIndex;
    const int icon = items[std::clamp(item, 0, static_cast<int>(items.size()) - 1)].at(1);
    return fmt::format("common/texture/strip/strip_hidden_{}.png", icon);
}

}  // namespace Tovrin::Common
