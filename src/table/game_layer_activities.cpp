// What the table shows for the journey and the strip activity. They decide; the table only asks.

#include "engine/engine.h"
#include "journey/journey_commands.h"
#include "journey/journey_queries.h"
#include "strip/strip_commands.h"
#include "strip/strip_queries.h"
#include "table/game_layer.h"
#include "table/table_templates.h"

namespace Tovrin::Klondike {
namespace {

constexpr float kCheckAfterJump = 1;
constexpr float kCheckAfterLastJump = 0.1f;
constexpr float kBlurFadeTime = 1;

}  // namespace

void GameLayer::RegisterActivityEvents() {
    // The event type is written out because this handler takes no parameter; the next registration
    // deduces it from the handler's argument.
    RegisterEvent<ChangePushMapPhotoCardBackEvent>(this, &GameLayer::OnChangePushMapPhotoCardBackEvent);
    RegisterEvent(this, &GameLayer::OnAllGameCardFadeEvent);
}

bool GameLayer::IsJourney() const {
    return SendQuery<CheckPushMapModeQuery>();
}

/// Once a level has ended, the task is that of the next level, which the cards on the table must not be judged by.
bool GameLayer::IsJourneyTargetMet() const {
    return IsJourney() && HasGame() && !SendQuery<CheckPushMapTaskEndQuery>() &&
           SendQuery<CheckPushMapLevelSuccessQuery>();
}

/// A target that asks for the whole game is finished by collecting the rest.
void GameLayer::CollectWhenJourneyTargetMet() {
    if (!IsJourneyTargetMet()) return;
    // Touch closes for every kind of target once it is met, but only FinishGame goes on to collect
    // the remaining cards.
    CanTouch = false;
    if (GetModel<PushMapActivityModel>().GetTargetType() == PushMapTaskTargetType::FinishGame) {
        SendEvent<AutoCollectionEvent>();
    }
}

bool GameLayer::IsJourneyDecided() const {
    return IsJourney() && SendQuery<CheckPushMapLevelInterruptQuery>();
}

bool GameLayer::IsStrip() const {
    return SendQuery<CheckStripModelQuery>();
}

bool GameLayer::IsMagnifierActive() const {
    return SendQuery<GetMagnifierStateQuery>() > 0;
}

void GameLayer::CollectCloth(const CardHandle& card, int token) {
    SendCommand<ChangeClothCommand>(token, card);
}

/// Lets a card that counts towards the journey's target jump, and then asks whether the level is won.
void GameLayer::TryJump(const CardHandle& card, PilesType type) {
    if (!IsJourney()) return;
    // Taken before the command below, which may change the task. The jump callback uses this
    // stored answer, not a fresh one.
    const bool targetMet = IsJourneyTargetMet();
    // A cleared column is reported at once, ahead of the shake test, because the moved card itself
    // need not count towards the target and would then return early.
    if (targetMet && GetModel<PushMapActivityModel>().GetTargetType() == PushMapTaskTargetType::ClearTableColumn) {
        SendCommand<CheckPushMapTaskSuccessCommand>();
    }
    if (!SendQuery<CheckShakeCardQuery>(card->CardData.GetCardId(), type)) return;
    // With the target met, all counting cards jump together; otherwise the target is looked at
    // again one second after this jump.
    card->JumpAction([this, targetMet] { targetMet ? AllTargetCardDoJump() : CheckTaskAfter(kCheckAfterJump); });
}

void GameLayer::AllTargetCardDoJump() {
    // One check is enough for the whole group. The exchange gives this callback to the first
    // jumping card and null to the rest, so three matching cards lead to one check, 0.1 seconds
    // after the first lands. When no card matches, no check is scheduled.
    CommonCard::Callback onFirstLanded = [this] { CheckTaskAfter(kCheckAfterLastJump); };
    for (const auto& [type, pile] : containers_) {
        // Loops over a copy, so a change to the pile during the loop cannot invalidate the
        // iteration.
        for (const CardHandle& card : CardList(pile->UpCards)) {
            if (!SendQuery<CheckShakeCardQuery>(card->CardData.GetCardId(), type)) continue;
            card->GetNode().SetActive(true);
            // Lifts the jumping card above the pile orders, which RelayPile counts up from 0.
            card->SetSortingOrder(kDeckSize);
            card->JumpAction(std::exchange(onFirstLanded, nullptr));
        }
    }
}

void GameLayer::CheckTaskAfter(float seconds) {
    tween::After(*this, seconds, [this] {
        // Asked again when the delay ends, since a move or the end of the level may have changed
        // the answer meanwhile.
        if (IsJourneyTargetMet()) SendCommand<CheckPushMapTaskSuccessCommand>();
    });
}

void GameLayer::TryChangeTableColumnSignView() {
    // Created on the first call and reused afterwards, hidden or shown as the target requires.
    if (!columnSign_) columnSign_ = &Instantiate(GAME_COLUMN_SIGN, &Layout->GetNode());
    const auto& journey = GetModel<PushMapActivityModel>();
    const bool show = IsJourney() && journey.GetTargetType() == PushMapTaskTargetType::ClearTableColumn;
    columnSign_->SetActive(show);
    if (!show) return;
    const std::vector<int> param = journey.GetNowPushMapLevelTaskParam();
    // The column is the second parameter: a list of one entry gives kNoPile, while a second entry
    // of 3 gives the pile whose enum value is 3.
    const PilesType column = param.size() > 1 ? static_cast<PilesType>(param[1]) : kNoPile;
    columnSign_->Child(0).SetLocalPosition(places_.GetColumnSignPos(column));
}

void GameLayer::TryShowBlurBg() {
    if (!IsJourney()) return;
    SendEvent<SetBlurEvent>();
    tween::Value(*this, 0, 1, kBlurFadeTime, [this](float alpha) { SendEvent(AdjustBlurByAlphaEvent{alpha}); });
}

void GameLayer::OnChangePushMapPhotoCardBackEvent() {
    for (const auto& [id, card] : Cards) card->RefreshCardBack();
}

void GameLayer::OnAllGameCardFadeEvent(const AllGameCardFadeEvent& e) {
    const float alpha = e.show ? 1 : 0;
    cardsNumTip_->ChangeBgAndNumShowState(e.show);
    for (const auto& [id, card] : Cards) card->SetAlpha(alpha, e.fadeTime);
    for (const auto& [pile, marker] : placeholders_) marker->FadeTo(alpha, e.fadeTime);
    // Touch follows the event immediately and does not wait for fadeTime to pass.
    CanTouch = e.show;
}

}  // namespace Tovrin::Klondike
