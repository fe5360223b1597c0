/*
 * Handles a token card that comes into play while a strip picture may be active. HandleModelData
 * decides whether there is a token to collect and saves the result; HandleEvent relies on that
 * decision, so it must run second. It then plays the token's jump, finishes the level, or lets
 * auto collection resume.
 */
#include "app/events.h"
#include "app/resource_tables.h"
#include "engine/scene/node.h"
#include "framework/audio/audio_kit.h"
#include "framework/ui/ui_kit.h"
#include "klondike/events.h"
#include "strip/strip_commands.h"
#include "strip/strip_queries.h"
#include "table/common_card.h"

namespace Tovrin::Common {
namespace {

constexpr float kFadeSeconds = 0.5f;

bool IsPlusMagnifier(int token) {
    return token == static_cast<int>(StripClothType::PlusMagnifier);
}

/// After its jump the token leaves the card, and the picture takes over.
void HandTokenToPicture(CommonCard& card, int token, StripType pictureType) {
    card.SendEvent(AllGameCardFadeEvent{false, kFadeSeconds});
    card.UpdateCardToken(kNoToken);
    card.CardData.CardTokenType = kNoToken;
    // The node's handle travels with the event, so the receiver can go on working with the token
    // after it has left the card's data.
    const Handle<Node> tokenNode = &card.CardView->Token->GetNode();
    if (pictureType == StripType::Explore) {
        card.SendEvent(MagnifierStateChangeEvent{IsPlusMagnifier(token), true, tokenNode});
    } else {
        card.SendEvent(AllUIFadeEvent{false, kFadeSeconds});
        card.SendEvent(
            CollectCardStripClothEvent{static_cast<StripClothType>(token), card.GetNode().Position(), tokenNode});
    }
}

}  // namespace

void ChangeClothCommand::HandleModelData() {
    auto& strip = GetModel<StripModel>();
    const auto* picture = strip.CurPicture();
    // The table clears the card's token in its data before it turns the card up; the view still shows it.
    collectSuccess_ = picture && Card && Card->CardView && Card->CardView->Token->GetNode().IsActiveSelf();
    if (!collectSuccess_) return;
    stripType_ = picture->stripType;
    if (stripType_ == StripType::Explore) {
        // State 2 stands for the plus magnifier and 1 for the ordinary one; FindItemCommand sets
        // it back to 0.
        SendCommand<ChangeMagnifierStateCommand>(IsPlusMagnifier(TokenType) ? 2 : 1);
    } else {
        // The cloth is recorded before the animation starts, so a game closed during the jump
        // keeps it.
        strip.GetCurStripUserData().stripedCloth.push_back(TokenType);
        strip.SaveStripUserData();
    }
}

void ChangeClothCommand::HandleEvent() {
    if (collectSuccess_) {
        UIKit::Root().ChangeBlockClickCount(1);
        AudioKit::PlaySound(AudioRes::STRIP_CLOTH_SOUND);
        // Card, token and type are captured by value, so the callback does not need this command
        // to outlive the jump.
        Card->JumpAction(WhileAlive(Card, [card = Card, token = TokenType,
                                           type = stripType_] { HandTokenToPicture(*card, token, type); }),
                         true);
    } else if (SendQuery<CheckStripWinQuery>()) {
        SendEvent<GameVictoryEvent>();
        SendCommand<ClearStripLevelUserDataCommand>();
        // Completion comes last because it clears the current picture id.
        SendCommand<CompleteStripLevelCommand>();
    } else {
        SendEvent<ResumeAutoCollectionEvent>();
    }
}

}  // namespace Tovrin::Common
