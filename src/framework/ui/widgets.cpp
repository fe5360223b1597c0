#include "framework/ui/widgets.h"

#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/resources/res_load.h"
#include "framework/utils/text_utils.h"

namespace Tovrin::Framework {

ENGINE_COMPONENT(PictureNumber);
ENGINE_COMPONENT(Empt4Raycast);
ENGINE_COMPONENT(AlphaModalExpand);

void PictureNumber::GetNumber(std::string_view path, int num, std::string_view templateName) {
    if (num < 0) return;
    for (const char digit : std::to_string(num)) {
        const std::string spriteName = ReplaceAll(std::string(path), "{0}", {&digit, 1});
        const auto sprite = ResLoad::Instance().GetAssetCache<Sprite>(spriteName);
        Node* node = sprite ? ResLoad::Instance().Instantiate(templateName, &GetNode()) : nullptr;
        if (auto* image = node ? node->Get<Image>() : nullptr) {
            image->Sprite = sprite;
        } else {
            Log::Error("Cannot show the digit \"{}\" with \"{}\"", spriteName, templateName);
        }
    }
}

int UIEffectHelper::GetLayerOffset(const Node& parent, int offsetOrder) {
    const auto* canvas = parent.GetInParent<Canvas>();
    return offsetOrder + (canvas ? canvas->SortingOrder : 0);
}

void UIEffectHelper::AddUIEffect(Node* parent, Node* effectRoot, int offsetOrder) {
    if (!parent || !effectRoot) return;
    effectRoot->SetParent(parent);
    const int order = GetLayerOffset(*parent, offsetOrder);
    for (Drawable* drawable : effectRoot->GetAllInChildren<Drawable>()) drawable->SortingOrder = order;
}

}  // namespace Tovrin::Framework
