#pragma once

#include <string>
#include <vector>

#include "klondike/game_model.h"
#include "strip/strip_model.h"

namespace Tovrin::Common {

/// The current game is a strip level.
class CheckStripModelQuery final : public AbstractQuery<bool> {
    bool OnDo() override { return GetModel<GameModel>().Mode() == ENUM_GAME_MODE::strip; }
};

class CheckStripWinQuery final : public AbstractQuery<bool> {
    bool OnDo() override;
};

/// The tokens dealt for the current picture; none without one.
class GetCurStripLevelClothDataQuery final : public AbstractQuery<std::vector<int>> {
    std::vector<int> OnDo() override;
};

/// A strip level is being played and the token belongs to its picture.
class IsCurStripTokenQuery final : public AbstractQuery<bool> {
public:
    explicit IsCurStripTokenQuery(int cardToken) : token(cardToken) {}
    int token;

private:
    bool OnDo() override;
};

/// Empty when no picture is in play.
class GetCurStripIdQuery final : public AbstractQuery<std::string> {
    std::string OnDo() override { return GetModel<StripModel>().GetCurStripUserData().curStripId.value_or(""); }
};

class IsStripUnlockQuery final : public AbstractQuery<bool> {
public:
    explicit IsStripUnlockQuery(std::string id) : stripId(std::move(id)) {}
    std::string stripId;

private:
    bool OnDo() override { return GetModel<StripModel>().GetCurStripUserData().unlockStripData.contains(stripId); }
};

class IsStripCompleteQuery final : public AbstractQuery<bool> {
public:
    explicit IsStripCompleteQuery(std::string id) : stripId(std::move(id)) {}
    std::string stripId;

private:
    bool OnDo() override { return GetModel<StripModel>().GetCurStripUserData().completeStripData.contains(stripId); }
};

/// The wins still needed for a picture; 0 or less once reached. An unknown picture is out of reach.
class GetStripLevelReachNeedLevelCountQuery final : public AbstractQuery<int> {
public:
    explicit GetStripLevelReachNeedLevelCountQuery(std::string id) : stripId(std::move(id)) {}
    std::string stripId;

private:
    int OnDo() override;
};

class IsStripNeedDownloadQuery final : public AbstractQuery<bool> {
public:
    explicit IsStripNeedDownloadQuery(std::string id) : stripId(std::move(id)) {}
    std::string stripId;

private:
    bool OnDo() override;
};

class IsStripLevelHaveRedPointQuery final : public AbstractQuery<bool> {
public:
    explicit IsStripLevelHaveRedPointQuery(std::string id) : stripId(std::move(id)) {}
    std::string stripId;

private:
    bool OnDo() override;
};

class IsItemBeFoundQuery final : public AbstractQuery<bool> {
public:
    explicit IsItemBeFoundQuery(int item) : index(item) {}
    int index;

private:
    bool OnDo() override {
        return GetModel<StripModel>().GetCurStripUserData().itemIndexToFindStateMap.contains(index);
    }
};

/// Cloths taken off, or hidden items found.
class GetStripProgressQuery final : public AbstractQuery<int> {
    int OnDo() override;
};

/// The sprite path for the `index`-th step of progress, or for item `configIndex` of the picture; empty for none.
class GetStripProgressIconByIndex final : public AbstractQuery<std::string> {
public:
    explicit GetStripProgressIconByIndex(int step, int item = -1) : index(step), configIndex(item) {}
    int index;
    int configIndex;

private:
    std::string OnDo() override;
};

/// 0 for no magnifier, 1 for the normal one, 2 for the plus magnifier.
class GetMagnifierStateQuery final : public AbstractQuery<int> {
    int OnDo() override { return GetModel<StripModel>().GetCurStripUserData().magnifierState; }
};

class GetStripUpGradeStateQuery final : public AbstractQuery<int> {
    int OnDo() override { return GetModel<StripModel>().GetCurStripUserData().upGradeMagnifier; }
};

class IsCurAllStripUnlockQuery final : public AbstractQuery<bool> {
public:
    explicit IsCurAllStripUnlockQuery(int count) : curCount(count) {}
    int curCount;

private:
    bool OnDo() override {
        return std::ssize(GetModel<StripModel>().GetCurStripUserData().unlockStripData) == curCount;
    }
};

}  // namespace Tovrin::Common
