#include "strip/strip_function.h"

#include <algorithm>

#include "app/config_utility.h"
#include "engine/core/global.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "framework/resources/res_load.h"
#include "strip/strip_commands.h"
#include "strip/strip_queries.h"

namespace Tovrin::Common {

StripFunction& StripFunction::Instance() {
    auto& instance = Global<StripFunction>();
    // Starting the architecture comes back here, so it must be over before the load begins.
    instance.GetArchitecture();
    if (!std::exchange(instance.loaded_, true)) instance.RefreshConfigData(false);
    return instance;
}

void StripFunction::RefreshConfigData(bool newConfig) {
    const int previousCount = static_cast<int>(stripConfig_.data.size());
    stripConfig_ = GetUtility<ConfigUtility>().LoadConfig<StripConfig>("common/strip");
    for (const auto& [id, picture] : stripConfig_.data) limitLevel = std::max(limitLevel, picture.needLevel);
    if (newConfig && SendQuery<IsCurAllStripUnlockQuery>(previousCount)) SendCommand<StripNewLabelActiveCommand>();
}

const StripConfigData* StripFunction::GetStripConfigData(const std::string& stripId) const {
    const auto picture = stripConfig_.data.find(stripId);
    return picture == stripConfig_.data.end() ? nullptr : &picture->second;
}

std::vector<std::string> StripFunction::GetAllStripId() const {
    std::vector<std::string> ids;
    for (const auto& [id, picture] : stripConfig_.data) ids.push_back(id);
    return ids;
}

std::string StripFunction::TokenSpritePath(int stripClothType) {
    return fmt::format("common/texture/strip/strip_token_{}.png", stripClothType);
}

void StripFunction::SetClothSprite(int stripClothType, Node& target) {
    if (stripClothType <= 0) return;
    const auto sprite = ResLoad::Instance().GetAssetCache<Sprite>(TokenSpritePath(stripClothType));
    if (auto* renderer = target.Get<SpriteRenderer>()) renderer->Sprite = sprite;
    if (auto* image = target.Get<Image>()) image->Sprite = sprite;
}

}  // namespace Tovrin::Common
