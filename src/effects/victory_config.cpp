/*
 * Chooses the next victory configuration from a stored, shuffled list and checks that it can be
 * drawn. The list is shortened and saved before the file is loaded, so a file that fails still
 * uses up its turn.
 */
#include "effects/victory_config.h"

#include <algorithm>
#include <numeric>

#include "app/storage_keys.h"
#include "engine/assets/asset.h"
#include "engine/core/random.h"
#include "framework/resources/res_load.h"
#include "framework/utils/storage_utillity.h"
#include "klondike/card.h"

namespace Tovrin::Common {
namespace {

bool IsConfigNumber(int number) {
    return number >= 1 && number <= CardsCongratulationAnimConfigUtility::kConfigCount;
}

}  // namespace

bool CardsCongratulationAnimData::IsPlayable() const {
    using enum CardsCongratulationAnimType;
    // GroupAnim reads one entry of both lists for each card, so a full deck of each is needed.
    if (animType == GroupLoopAnim || animType == GroupSwingAnim) {
        return positions.size() >= kDeckSize && rotations.size() >= kDeckSize;
    }
    // The open ranges also catch numbers outside the enumeration. The controller falls back to the
    // path figure for those, so they need positions too.
    const bool followsPath = animType <= PathAnim || animType == DropDownAnim || animType >= ArrowHeart;
    return !followsPath || !positions.empty();
}

CardsCongratulationAnimData CardsCongratulationAnimConfigUtility::GetAnimData() const {
    const std::string path = fmt::format("config/actionConfig/{}.json", TakeNextNumber());
    const auto file = ResLoad::Instance().GetAssetCache<TextAsset>(path);
    CardsCongratulationAnimData data;
    if (file && JsonUtils::FormJson(file->Text, data) && data.IsPlayable()) return data;
    Log::Error("The victory animation {} is missing or cannot be played; the result follows at once", path);
    // The default kind is PathAnim and positions is empty, so IsPlayable refuses this record and
    // the controller draws nothing.
    return {.waitToGameVictoryTime = 0};
}

int CardsCongratulationAnimConfigUtility::TakeNextNumber() const {
    const auto& storage = GetUtility<StorageUtillity>();
    std::vector<int> waiting;
    const std::string stored = storage.LoadString(StorageKeys::CardCongratulationAnimList);
    if (!stored.empty() && JsonUtils::FormJson(stored, waiting) && !std::ranges::all_of(waiting, IsConfigNumber)) {
        Log::Error("The stored victory rotation {} holds numbers of no configuration; a new one begins", stored);
        waiting.clear();
    }
    if (waiting.empty()) {
        waiting.resize(kConfigCount);
        std::iota(waiting.begin(), waiting.end(), 1);
        Random().Shuffle(waiting);
    }
    // A stored [7, 3] gives 7 and leaves [3]; the call after that leaves an empty list, and the
    // next one shuffles a new run.
    const int next = waiting.front();
    waiting.erase(waiting.begin());
    storage.SaveJson(StorageKeys::CardCongratulationAnimList, waiting);
    return next;
}

}  // namespace Tovrin::Common
