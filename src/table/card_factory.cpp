// The half of CardUtillity that makes views: the card face's sprites, the table's templates and its two pools.

#include <charconv>
#include <initializer_list>
#include <optional>

#include "engine/assets/bundle.h"
#include "engine/engine.h"
#include "framework/resources/res_load.h"
#include "framework/utils/json_utils.h"
#include "framework/utils/text_utils.h"
#include "klondike/card_utillity.h"
#include "table/cards_num_tip.h"
#include "table/common_card.h"
#include "table/placeholder_card.h"
#include "table/table_effects.h"
#include "table/table_templates.h"

namespace Tovrin::Klondike {
namespace {

constexpr int kCardPoolCap = 200;
constexpr int kBurstPoolCap = 40;

/// The pattern with each numbered place, `{0}` or `{1}`, filled in with its argument. A pattern is no format: any other
/// brace, or a place past the arguments, makes it unusable.
std::optional<std::string> FillPlaces(std::string_view pattern, std::initializer_list<int> args) {
    // Copies plain characters and replaces places: "a{0}_{1}" with 1 and 12 becomes "a1_12". A
    // place may be repeated or left out.
    std::string filled;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        // A place's own closing brace is jumped over below, so one met here has no partner.
        if (pattern[at] == '}') return std::nullopt;
        if (pattern[at] != '{') {
            filled += pattern[at];
            continue;
        }
        const std::size_t close = pattern.find('}', at);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view place = pattern.substr(at + 1, close - at - 1);
        std::size_t index = 0;
        const auto [end, error] = std::from_chars(place.data(), place.data() + place.size(), index);
        // The whole place must be one number within the arguments. "{}" is empty, "{1x}" stops
        // short of the end, "{-1}" fails because the index is unsigned, and "{2}" is too high for
        // two arguments.
        if (place.empty() || error != std::errc() || end != place.data() + place.size() || index >= args.size())
            return std::nullopt;
        filled += std::to_string(args.begin()[index]);
        // Lands on the closing brace; the loop's own increment then steps past it.
        at = close;
    }
    return filled;
}

/// The sprite name that the card's own row gives, or else the common row's pattern filled in with the arguments.
template <class... Args>
std::string MarkName(const std::map<int, CardRes>& rows, int cardId, std::string CardRes::*mark, Args... args) {
    // A card's own row is taken word for word, with no places filled in. If its name is empty,
    // that is the result too; the common row is not tried.
    if (const auto own = rows.find(cardId); own != rows.end()) return own->second.*mark;
    const auto common = rows.find(CardUtillity::CommonKey);
    if (common == rows.end()) return {};
    // A missing common row and an unusable pattern both end as an empty name, which FaceSprite
    // turns into null.
    return FillPlaces(common->second.*mark, {args...}).value_or("");
}

/// The suit patterns take the suit alone, and the value pattern the colour and the value.
bool HasUsablePatterns(const CardRes& common) {
    // Zeros do as trial arguments, since a pattern fails by its form and its number of places,
    // never by the values. A suit pattern with "{1}" is refused because it gets a single argument.
    const auto usable = [](const std::optional<std::string>& name) { return name && !name->empty(); };
    return usable(FillPlaces(common.SmallSuit, {0})) && usable(FillPlaces(common.BigSuit, {0})) &&
           usable(FillPlaces(common.Num, {0, 0}));
}

int IdOf(CardSuit suit, CardValue value) {
    return CardIdOf(static_cast<int>(suit), static_cast<int>(value));
}

}  // namespace

// Tells both pools how to make their views, so this has to run before a pool is asked to create
// one through these factories.
CardUtillity::CardUtillity() {
    auto& cards = SafeObjectPool<CommonCard>::Instance();
    cards.SetFactoryMethod([] { return &CreateCard(); });
    cards.Init(kCardPoolCap, 0);
    auto& bursts = SafeObjectPool<RecoverCardAction>::Instance();
    bursts.SetFactoryMethod([] { return &GetRecoverAction(); });
    bursts.Init(kBurstPoolCap, 0);
}

// Everything is checked on a local copy first. Whichever check fails, the previous face and its
// rows stay in use together.
bool CardUtillity::UseCardFace(BundlePtr face) {
    const auto config = face ? face->Load<TextAsset>("config.json") : nullptr;
    std::map<int, CardRes> rows;
    // The order matters: the text is read only if the file was loaded, and the common row is
    // looked up only after parsing. Passing this test is what lets `at(CommonKey)` below succeed.
    if (!config || !JsonUtils::FormJson(config->Text, rows) || !rows.contains(CommonKey)) {
        Log::Error("The card face has no usable configuration");
        return false;
    }
    if (!HasUsablePatterns(rows.at(CommonKey))) {
        const CardRes& common = rows.at(CommonKey);
        Log::Error("The card face's common row has odd patterns: {}, {}, {}", Excerpt(common.Num),
                   Excerpt(common.BigSuit), Excerpt(common.SmallSuit));
        return false;
    }
    // Rows and bundle change together, because the names in the one refer to sprites in the other.
    CardResCfg = std::move(rows);
    cardFace_ = std::move(face);
    return true;
}

// Null when no face has been accepted yet or the name is empty, so callers must expect a missing
// sprite.
SpritePtr CardUtillity::FaceSprite(const std::string& name) const {
    return cardFace_ && !name.empty() ? Sprite::From(cardFace_->Load(name)) : nullptr;
}

// The value serves just to find the card's own row; the common pattern receives the suit alone.
SpritePtr CardUtillity::GetSuitSprite(CardSuit suit, CardValue value) const {
    return FaceSprite(MarkName(CardResCfg, IdOf(suit, value), &CardRes::SmallSuit, static_cast<int>(suit)));
}

SpritePtr CardUtillity::GetBigSuitSprite(CardSuit suit, CardValue value) const {
    return FaceSprite(MarkName(CardResCfg, IdOf(suit, value), &CardRes::BigSuit, static_cast<int>(suit)));
}

SpritePtr CardUtillity::GetValueSprite(CardValue value, CardSuit suit) const {
    const int id = IdOf(suit, value);
    // In the common pattern {0} is the colour and {1} the value, so two suits of one colour share
    // a sprite unless a card has its own row.
    return FaceSprite(MarkName(CardResCfg, id, &CardRes::Num, ColorOf(id), ValueOf(id)));
}

// Comes from the shared resources, not from the card face, so changing the face leaves it as it
// is.
SpritePtr CardUtillity::GetCardFlagSprite() {
    return ResLoad::Instance().GetAssetCache<Sprite>("card/texture/card_tip.png");
}

// Makes a new marker on every call, outside the two pools and with no parent given.
PlaceholderCard& CardUtillity::GetPlaceholderCards(PlaceholderType curType) {
    auto& marker = Instantiate<PlaceholderCard>("common/prefab/prefab_card_plcaeholder.prefab");
    marker.CurType = curType;
    return marker;
}

CardsNumTip& CardUtillity::GetCardsNumObject() {
    return Instantiate<CardsNumTip>("common/prefab/prefab_card_num.prefab");
}

// New cards start under the same pool node to which BaseCard::OnRecycled returns them.
CommonCard& CardUtillity::CreateCard() {
    return Instantiate<CommonCard>("card/prefab/prefab_common_card.prefab",
                                   &CommonGameObjectPool::Instance().GetNode());
}

RecoverCardAction& CardUtillity::GetRecoverAction() {
    auto& burst = Instantiate<RecoverCardAction>("common/prefab/prefab_CardFace_effect.prefab",
                                                 &CommonGameObjectPool::Instance().GetNode());
    // Starts switched off, so whoever takes a burst has to switch its node on to show it.
    burst.GetNode().SetActive(false);
    return burst;
}

}  // namespace Tovrin::Klondike
