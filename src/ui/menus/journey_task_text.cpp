#include "ui/menus/journey_task_text.h"

#include "engine/engine.h"
#include "framework/resources/localization.h"
#include "framework/utils/time_utils.h"
#include "klondike/card_utillity.h"

namespace Tovrin::Klondike {
namespace {

using Target = PushMapTaskTargetType;

/// Up to this many cards or colours are told in words.
constexpr int kCountWords = 4;
constexpr int kAllSuits = 4;
constexpr int kAllColours = 2;
constexpr int kRed = 1;

/// The rank's grammatical gender in the player's language, such as "feminine" for a queen in French: the words
/// that count or colour the rank, and the articles of its sentences, agree with it. "none" where there are no genders.
std::string GenderOf(int rank) {
    return Localization::GetString("rank_gender_" + std::to_string(rank));
}

/// The rank's glyph, in its plural where it stands for more than one card ("2s" in English).
std::string RankWord(std::string glyph, int cards) {
    return cards > 1 ? Localization::Format("rank_plural", {std::move(glyph)}) : glyph;
}

std::string CountWord(int count, const std::string& gender) {
    static constexpr const char* kWords[] = {"one", "two", "three", "four"};
    if (count >= 1 && count <= kCountWords) return Localization::Format(kWords[count - 1], {gender});
    return std::to_string(count);
}

/// Also the choice that the texts of cards counted by colour make between their words.
const char* ColourKey(int colour) {
    return colour == kRed ? "red" : "black";
}

/// The word agrees with the cards it names: one of them, or both, of the rank's gender.
std::string ColourWord(int colour, bool both, const std::string& gender) {
    return Localization::Format(std::string(ColourKey(colour)) + (both ? "_both" : ""), {gender});
}

/// The key's stem, and the arguments before the limit. A sentence about a rank gives its gender last.
struct Sentence {
    std::string Key;
    std::vector<Localization::TextArg> Args;
};

std::optional<Sentence> SentenceOf(Target target, const std::vector<int>& p) {
    const auto num = [&](std::size_t i) { return std::to_string(p[i]); };
    // A count picks the plural form of the words it counts.
    const auto count = [&](std::size_t i) { return Localization::TextArg{p[i]}; };
    const auto card = [&](std::size_t i) { return CardUtillity::GetCardSuitAndValueTMP(p[i]); };
    switch (target) {
        case Target::FinishGame:
            return Sentence{"push_map_finish_game", {}};
        case Target::NumToFoundation:
        case Target::NumToFlip: {
            const std::string stem = target == Target::NumToFlip ? "push_map_flip_num" : "push_map_num_to_foundation";
            const std::string value = CardUtillity::GetLightCardValueTMP(p[2]), gender = GenderOf(p[2]);
            if (p[1] == kAllSuits) return Sentence{stem + "{}_all", {RankWord(value, kAllSuits), gender}};
            return Sentence{stem, {CountWord(p[1], gender), RankWord(value, p[1]), gender}};
        }
        case Target::CardToFoundation:
            return Sentence{"push_map_card_to_foundation", {card(1)}};
        case Target::CardToFlip:
            return Sentence{"push_map_flip_card", {card(1)}};
        case Target::ColorToFoundation:
        case Target::ColorToFlip: {
            std::string stem = target == Target::ColorToFlip ? "push_map_flip_color" : "push_map_color_to_foundation";
            const bool both = p[1] == kAllColours;
            if (both) stem += "{}_all";
            const std::string value = CardUtillity::GetCardValueTMP(p[3], p[2] == 0), gender = GenderOf(p[3]);
            return Sentence{stem, {ColourWord(p[2], both, gender), RankWord(value, both ? kAllColours : 1), gender}};
        }
        case Target::TwoCardsToFoundation:
            return Sentence{"push_map_TwoCardsToFoundation", {card(1), card(2)}};
        case Target::CountToFoundation:
            return Sentence{"push_map_CountToFoundation", {count(1)}};
        case Target::CountColorToFoundation:
            return Sentence{"push_map_ColorCountToFoundation", {count(1), ColourKey(p[2])}};
        case Target::ClearTableColumn:
            return Sentence{"push_map_clearColumn", {num(1)}};
        case Target::SuitToFlip:
            return Sentence{"push_map_suit_to_flip", {count(1), CardUtillity::GetCardSuitTMP(p[2])}};
        default:
            return std::nullopt;
    }
}

/// The limit's part of the key goes before the "_all" ending.
std::string KeyOf(std::string stem, PushMapTaskLimitType limit) {
    const char* part = limit == PushMapTaskLimitType::StepLimit   ? "_step_limit"
                       : limit == PushMapTaskLimitType::TimeLimit ? "_time_limit"
                                                                  : "";
    const auto slot = stem.find("{}");
    if (slot == std::string::npos) return stem + part;
    return stem.replace(slot, 2, part);
}

}  // namespace

std::string JourneyLimitText(PushMapTaskLimitType limit, long long amount) {
    return limit == PushMapTaskLimitType::TimeLimit ? TimeUtils::FormatTwoTime(amount) : std::to_string(amount);
}

std::string JourneyTaskText(PushMapTaskTargetType target, PushMapTaskLimitType limit, const std::vector<int>& param) {
    if (param.size() < ParamCountOf(target) || param.empty()) {
        Log::Error("The journey level has {} task parameters, too few for its target {}", param.size(),
                   static_cast<int>(target));
        return {};
    }
    auto sentence = SentenceOf(target, param);
    if (!sentence) return {};
    // A limit of moves counts them; one of time is shown as minutes and seconds.
    if (limit == PushMapTaskLimitType::StepLimit) sentence->Args.emplace_back(param[0]);
    if (limit == PushMapTaskLimitType::TimeLimit) sentence->Args.emplace_back(JourneyLimitText(limit, param[0]));
    return Localization::StartWithCapital(Localization::Format(KeyOf(sentence->Key, limit), sentence->Args));
}

}  // namespace Tovrin::Klondike
