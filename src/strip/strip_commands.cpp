/*
 * Carries out the changes to the player's strip record: counting wins, unlocking, choosing and
 * completing pictures, using magnifiers and reporting progress. A command typically edits the
 * record in HandleModelData, saves it, and keeps a flag that tells HandleEvent whether there is
 * something to announce. Completing a picture runs further commands that still read the current
 * picture id, so the id is cleared at the very end.
 */
#include "strip/strip_commands.h"

#include <algorithm>

#include "app/app_queries.h"
#include "app/events.h"
#include "app/web_events.h"
#include "framework/architecture/property.h"
#include "klondike/timer_commands.h"
#include "strip/strip_function.h"

namespace Tovrin::Common {
namespace {

using enum ENUM_STRIP_EVENT_TYPE;

constexpr float kInstantFade = 0.01f;

/// Applies a change to the player's record and stores it.
template <class Change>
void ChangeRecord(StripModel& strip, Change change) {
    change(strip.GetCurStripUserData());
    strip.SaveStripUserData();
}

}  // namespace

void StripPassLevelCountAddCommand::HandleModelData() {
    auto& strip = GetModel<StripModel>();
    auto& record = strip.GetCurStripUserData();
    const auto& function = StripFunction::Instance();
    if (SendQuery<GetFunTimeAbTestPlanQuery>() != DevicePlan2::planB) return;
    // Counting stops at the largest `needLevel` seen, since further wins could not unlock anything
    // more.
    if (record.stripLevelCount >= function.limitLevel) return;
    const int wins = record.stripLevelCount = HeldSum(record.stripLevelCount, 1);
    // The red points are checked after the count has gone up and before the save, so both changes
    // are stored together.
    redChanged_ = strip.CheckStripReadPointData();
    strip.SaveStripUserData();

    const auto& pictures = function.Pictures();
    // Stops at the first picture that needs at least this many wins, which relies on `needLevel`
    // rising in file order. With needs of 3 and 6, win 3 matches and is reported, while win 4
    // stops at 6 and reports nothing.
    const auto next =
        std::ranges::find_if(pictures, [wins](const auto& entry) { return entry.second.needLevel >= wins; });
    if (next != pictures.end() && next->second.needLevel == wins) {
        // The second argument is the number of pictures reached so far, whether or not the player
        // has seen them.
        SendCommand<ReportStripEventCommand>(unlockSingleStrip,
                                             static_cast<int>(record.stripLevelToRedPointData.size()));
    }
}

void StripPassLevelCountAddCommand::HandleEvent() {
    if (redChanged_) SendEvent(StripRedPointCountChangeEvent{true});
}

void ClearStripRedPointCommand::HandleModelData() {
    auto& strip = GetModel<StripModel>();
    auto& redPoints = strip.GetCurStripUserData().stripLevelToRedPointData;
    // True only if the picture has an entry that was still set, so clearing it a second time
    // neither saves nor sends an event. The `contains` test keeps `at` from throwing.
    clearSuccess_ = redPoints.contains(stripId) && std::exchange(redPoints.at(stripId), false);
    if (!clearSuccess_) return;
    strip.CheckStripReadPointData();
    strip.SaveStripUserData();
}

void ClearStripRedPointCommand::HandleEvent() {
    if (!clearSuccess_) return;
    SendEvent(StripRedPointCountChangeEvent{GetModel<StripModel>().GetCurStripUserData().haveRedPoint});
}

void UnlockStripLevelCommand::HandleModelData() {
    // Indexing adds a missing entry or overwrites the old one, so unlocking twice leaves the same
    // record.
    ChangeRecord(GetModel<StripModel>(), [this](StripUserData& record) { record.unlockStripData[stripId] = true; });
}

void UnlockStripLevelCommand::HandleEvent() {
    SendEvent(StripLevelUnlockEvent{stripId});
}

void SetCurStripLevelCommand::HandleModelData() {
    ChangeRecord(GetModel<StripModel>(), [this](StripUserData& record) { record.curStripId = stripId; });
}

void ClearCurStripLevelCommand::HandleModelData() {
    ChangeRecord(GetModel<StripModel>(), [](StripUserData& record) { record.curStripId.reset(); });
}

void ClearStripLevelUserDataCommand::HandleModelData() {
    // The current picture id stays, because CompleteStripLevelCommand still needs it after this
    // command.
    ChangeRecord(GetModel<StripModel>(), [](StripUserData& record) {
        record.magnifierState = record.upGradeMagnifier = 0;
        record.stripedCloth.clear();
        record.itemIndexToFindStateMap.clear();
    });
}

void CompleteStripLevelCommand::HandleModelData() {
    auto& strip = GetModel<StripModel>();
    auto& record = strip.GetCurStripUserData();
    // The id is cleared below, so a repeated call stops here and does not count the completion
    // twice.
    if (!record.curStripId) return;
    record.completeStripData[*record.curStripId] = true;
    record.itemIndexToFindStateMap.clear();
    strip.AddStripNoLimitCompleteLevelCount();
    // Must run before the id is cleared, because it looks up the current picture itself.
    SendCommand<CheckReportFirstTimeFinishSingleStripCommand>();
    SendCommand<ClearCurStripLevelCommand>();
}

void ChangeMagnifierStateCommand::HandleModelData() {
    ChangeRecord(GetModel<StripModel>(), [this](StripUserData& record) { record.magnifierState = state; });
}

void FindItemCommand::HandleModelData() {
    ChangeRecord(GetModel<StripModel>(), [this](StripUserData& record) {
        // `emplace` fails for an item that was already found, so only a new find spends the
        // magnifier and sends the events.
        find_ = record.itemIndexToFindStateMap.emplace(index, true).second;
        if (find_) record.magnifierState = record.upGradeMagnifier = 0;
    });
}

void FindItemCommand::HandleEvent() {
    if (!find_) return;
    SendCommand<HoldCorePlayTimerWhenWonCommand>();
    SendEvent(AllUIFadeEvent{true, kInstantFade});
    SendEvent(FindHiddenEvent{index, ctn_flyHidden});
}

void UpGradeMagnifierCommand::HandleModelData() {
    ChangeRecord(GetModel<StripModel>(), [](StripUserData& record) { record.upGradeMagnifier = 1; });
}

void UpGradeMagnifierCommand::HandleEvent() {
    SendEvent<UpGradeMagnifierEvent>();
}

void StripNewLabelActiveCommand::HandleModelData() {
    GetModel<StripModel>().stripNewLabelActive = true;
}

void StripNewLabelActiveCommand::HandleEvent() {
    SendEvent<StripNewLabelActiveEvent>();
}

void StripNewLabelInActiveCommand::HandleModelData() {
    auto& label = GetModel<StripModel>().stripNewLabelActive;
    // The old value is read before it is overwritten, so the event goes out only if the label was
    // showing.
    changed_ = label.Value();
    label = false;
}

void StripNewLabelInActiveCommand::HandleEvent() {
    if (changed_) SendEvent<StripNewLabelInActiveEvent>();
}

void CheckReportFirstTimeStartSingleStripCommand::HandleModelData() {
    auto& strip = GetModel<StripModel>();
    const auto id = strip.GetCurStripUserData().curStripId.value_or("");
    const auto number = StripIdNumber(id);
    if (!number) return;
    // The insertion doubles as the test: the first start of a picture adds its id, and later
    // starts find it there and count as replays.
    const bool isFirst = strip.haveReportFirstTimeStartStripMap.emplace(id, true).second;
    SendCommand<ReportStripEventCommand>(isFirst ? firstTimeStartSingleStrip : replayStripLevel, *number);
    strip.SaveReportData();
}

void CheckReportFirstTimeFinishSingleStripCommand::HandleModelData() {
    auto& strip = GetModel<StripModel>();
    auto& finished = strip.haveReportFirstTimeFinishStripMap;
    const auto id = strip.GetCurStripUserData().curStripId.value_or("");
    const auto number = StripIdNumber(id);
    // Only the first finish of a picture passes; a repeat leaves the map and the saved report data
    // alone.
    if (!number || !finished.emplace(id, true).second) return;
    SendCommand<ReportStripEventCommand>(firstTimeCompleteSingleStrip, *number, static_cast<int>(finished.size()));
    // The new id is already in the map, so with 8 pictures the eighth different finish also
    // reports the whole collection.
    if (finished.size() == StripFunction::Instance().Pictures().size()) {
        SendCommand<ReportStripEventCommand>(clearCurVersionAllStrip);
    }
    strip.SaveReportData();
}

void ReportStripEventCommand::HandleEvent() {
    // The win count is read when the event goes out, so callers pass only the type and the extras.
    const int wins = GetModel<StripModel>().GetCurStripUserData().stripLevelCount;
    SendEvent(WebStripReportEvent{.totallevel = wins, .type = type, .extra1 = extra, .extra2 = extra2});
}

}  // namespace Tovrin::Common
