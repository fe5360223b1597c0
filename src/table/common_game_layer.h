#pragma once

#include "app/events.h"
#include "engine/graphics/camera.h"
#include "services/ads/ad_sdk_def.h"
#include "table/common_card.h"
#include "table/game_layout.h"

namespace Tovrin::Klondike {

class GameModel;

/// What any table has: the card factory over the pools, the input gate, and the road from a request for another deal
/// to that deal.
class CommonGameLayer : public Component, public ICanUseArchitecture {
public:
    static void Describe(Fields& fields);

    /// A pooled card, switched on and at table size.
    static CardHandle CreateCard(const BaseCardData& data);
    /// A look-alike of a card, in the same place.
    static CardHandle CloneCard(const CommonCard& card);
    static void RecycleCard(const CardHandle& card);

    /// Whether the player's input is accepted now.
    virtual bool CheckCanTouch() const = 0;
    /// Whether a request for another deal is taken now: none is under way and the input is accepted.
    bool TakesADeal() const { return !IsDeal && CheckCanTouch(); }

    Handle<Camera> GameCamera;
    Handle<GameLayout> Layout;
    bool CanTouch = true;
    /// Set from an accepted request for a deal to the end of its animation.
    bool IsDeal = false;

protected:
    void OnCreate() override;

    virtual void InitSettings() = 0;
    virtual void ClearGameLayer() = 0;
    /// Asks for the next level and answers whether its deal has started.
    virtual bool GetLevel(bool isRandom, bool isRestart) = 0;

    /// Requests the interstitial, clears the table and deals, whatever is going on.
    void Redeal(ENUM_AD_LOCATION placement, bool isRandom, bool isRestart);

private:
    void TryRedeal(ENUM_AD_LOCATION placement, bool isRandom, bool isRestart);
    void OnRestart() { TryRedeal(ENUM_AD_LOCATION::RestartInterstitial, false, true); }
    void OnRandomGame() { TryRedeal(ENUM_AD_LOCATION::RandomInterstitial, true, false); }
    void OnNewDealGame() { TryRedeal(ENUM_AD_LOCATION::NewDealInterstitial, false, false); }
    void OnSetGameActive(const SetGameLayerActiveEvent& e);
};

/// Whether the table in play takes a request for another deal now. A panel that gives up the game asks first, so that
/// a refused request reports and counts nothing.
bool TableTakesADeal(const GameModel& game);

}  // namespace Tovrin::Klondike
