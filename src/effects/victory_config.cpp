#include "effects/victory_config.h"

#include <numeric>

#include "app/storage_keys.h"
#include "engine/assets/asset.h"
#include "engine/core/random.h"
#include "framework/resources/res_load.h"
#include "framework/utils/storage_utillity.h"
#include "klondike/card.h"

namespace Tovrin::Common {

bool CardsCongratulationAnimData::IsPlayable() const {
    using enum CardsCongratulationAnimType;
    if (animType == GroupLoopAnim || animType == GroupSwingAnim) {
        return positions.size() >= kDeckSize && rotations.size() >= kDeckSize;
    }
    const bool followsPath = animType <= PathAnim || animType == DropDownAnim || animType >= ArrowHeart;
    return !followsPath || !positions.empty();
}

CardsCongratulationAnimData CardsCongratulationAnimConfigUtility::GetAnimData() const {
    const std::string path = fmt::format("config/actionConfig/{}.json", TakeNextNumber());
    const auto file = ResLoad::Instance().GetAssetCache<TextAsset>(path);
    CardsCongratulationAnimData data;
    if (file && JsonUtils::FormJson(file->Text, data) && data.IsPlayable()) return data;
    Log::Error("The victory animation {} cannot be played", path);
    return {.animType = CardsCongratulationAnimType::SpiralAnim};
}

int CardsCongratulationAnimConfigUtility::TakeNextNumber() const {
    const auto& storage = GetUtility<StorageUtillity>();
    std::vector<int> waiting;
    const std::string stored = storage.LoadString(StorageKeys::CardCongratulationAnimList);
    if (!stored.empty()) JsonUtils::FormJson(stored, waiting);
    if (waiting.empty()) {
        waiting.resize(kConfigCount);
        std::iota(waiting.begin(), waiting.end(), 1);
        Random().Shuffle(waiting);
    }
    const int next = waiting.front();
    waiting.erase(waiting.begin());
    storage.SaveJson(StorageKeys::CardCongratulationAnimList, waiting);
    return next;
}

}  // namespace Tovrin::Common
