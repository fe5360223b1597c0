/*
 * Loads the picture configuration and puts pictures, icons and token sprites into the scene. When
 * a bundle is already loaded, the result is placed at once; otherwise the request is queued, the
 * first one starts the load, and its callback serves the whole queue. Requests hold handles, so
 * nodes destroyed in the meantime are skipped. It also runs the highlight on images, using a
 * material copy per image and a single stored tween.
 */
#include "strip/strip_function.h"

#include <algorithm>

#include "app/config_utility.h"
#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/graphics/material.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "framework/resources/asset_bundle_manager.h"
#include "framework/resources/res_load.h"
#include "strip/strip_commands.h"
#include "strip/strip_queries.h"

namespace Tovrin::Common {
namespace {

constexpr const char* kIconBundle = "strip_icon.ab";
constexpr const char* kIconPlaceholder = "common/texture/strip/strip_icon_bg.png";
constexpr const char* kHighlightMaterial = "common/material/ColorMatrix_Sprites_Default.mat";
constexpr int kHighlightLoops = 1000;

std::string IconPath(const std::string& stripId) {
    return fmt::format("strip_icon/strip_icon_{}.png", stripId);
}

SpritePtr CachedSprite(const std::string& path) {
    return ResLoad::Instance().GetAssetCache<Sprite>(path);
}

/// Each image gets its own copy of the shared material, so that one highlight never brightens another picture.
Material& OwnMaterial(Image& image) {
    if (!image.Material) {
        const auto shared = ResLoad::Instance().GetAssetCache<Material>(kHighlightMaterial);
        // A default material stands in when the shared one is not cached, so there is always one
        // to return.
        image.Material = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
    }
    return *image.Material;
}

}  // namespace

StripFunction& StripFunction::Instance() {
    auto& instance = Global<StripFunction>();
    // Starting the architecture comes back here, so it must be over before the load begins.
    instance.GetArchitecture();
    // The flag is set before the load begins, so a nested call during loading does not start a
    // second one. Passing false keeps this first load from switching on the "new" label.
    if (!std::exchange(instance.loaded_, true)) instance.RefreshConfigData(false);
    return instance;
}

void StripFunction::RefreshConfigData(bool newConfig) {
    // The old count must be taken before the configuration is replaced, because the query below
    // asks about the pictures that were there until now.
    const int previousCount = static_cast<int>(stripConfig_.data.size());
    stripConfig_ = GetUtility<ConfigUtility>().LoadConfig<StripConfig>("common/strip");
    // The limit only grows: needs of 3 and 6 raise it from -1 to 6, and a later file with a
    // maximum of 4 leaves it at 6.
    for (const auto& [id, picture] : stripConfig_.data) limitLevel = std::max(limitLevel, picture.needLevel);
    if (newConfig && SendQuery<IsCurAllStripUnlockQuery>(previousCount)) SendCommand<StripNewLabelActiveCommand>();
}

// The pointer leads into the current configuration, so it must not be kept across a refresh.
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

std::string StripFunction::HiddenItemSpritePath(int icon) {
    return fmt::format("common/texture/strip/strip_hidden_{}.png", icon);
}

void StripFunction::SetClothSprite(int stripClothType, Node& target) {
    // Zero and negative types leave the node's present sprite as it is.
    if (stripClothType <= 0) return;
    const auto sprite = CachedSprite(TokenSpritePath(stripClothType));
    if (auto* renderer = target.Get<SpriteRenderer>()) renderer->Sprite = sprite;
    if (auto* image = target.Get<Image>()) image->Sprite = sprite;
}

Node* StripFunction::Place(const std::string& assetPath, Node& father) {
    const auto picture = ResLoad::Instance().GetAssetCache<Template>(assetPath);
    Node* made = picture ? picture->Instantiate(&father) : nullptr;
    if (!made) Log::Error("The strip picture {} is not in its bundle", assetPath);
    return made;
}

void StripFunction::SetStripBgPrefabAsync(const std::string& stripId, Node& father, PlacedAction completeAction,
                                          const Handle<Node>& callObj) {
    const auto* picture = GetStripConfigData(stripId);
    if (!picture) return Log::Error("There is no strip picture {}", stripId);
    const std::string abName = picture->abName + ".ab";
    auto& bundles = AssetBundleManager::Instance();
    if (bundles.IsAssetBundleLoaded(abName)) {
        Node* made = Place(picture->prefabPath, father);
        // On this path the callback runs before the method returns, so callers must be ready for
        // it both now and later. It is not called if the template could not be made.
        if (made && completeAction) completeAction(*made);
        return;
    }
    auto& waiting = waitAbLoadedCallMap_[abName];
    // Must be read before the insertion below, which would make the list non-empty. A list that
    // already has entries means that the load is under way.
    const bool loading = !waiting.empty();
    // The raw pointer is only the key that lets a newer request replace the older; whether the
    // requester still lives is checked through the handle. The path is copied, so a refresh during
    // the load does not affect it.
    waiting[callObj.Get()] = {std::move(completeAction), &father, callObj, abName, picture->prefabPath};
    if (loading) return;
    bundles.SetAssetBundleResident(abName, true);
    ResLoad::Instance().LoadAssetBundleAsync(abName, [this, abName] { ServeBundle(abName); });
}

void StripFunction::ServeBundle(const std::string& abName) {
    // The queue is taken out before any callback runs, so a callback that makes a new request
    // cannot change the list being walked.
    const auto requests = std::exchange(waitAbLoadedCallMap_[abName], {});
    waitAbLoadedCallMap_.erase(abName);
    for (const auto& [key, request] : requests) {
        // Checked for each request in turn, because an earlier callback may have destroyed a later
        // requester or its parent.
        if (!request.callObj || !request.father) continue;
        Node* made = Place(request.assetPath, *request.father);
        if (made && request.endCall) request.endCall(*made);
    }
}

void StripFunction::SetStripIcon(const std::string& stripId, Image& image) {
    image.Sprite = CachedSprite(kIconPlaceholder);
    auto& bundles = AssetBundleManager::Instance();
    if (bundles.IsAssetBundleLoaded(kIconBundle)) {
        // A missing icon leaves the placeholder in place.
        if (const auto icon = CachedSprite(IconPath(stripId))) image.Sprite = icon;
        return;
    }
    const bool loading = !imgToStripIcMap_.empty();
    // An image that is used again for another picture while the load runs keeps only its newest
    // id.
    imgToStripIcMap_[&image] = {&image, stripId};
    if (loading) return;
    bundles.SetAssetBundleResident(kIconBundle, true);
    ResLoad::Instance().LoadAssetBundleAsync(kIconBundle, [this] { ServeIcons(); });
}

void StripFunction::ServeIcons() {
    // The map is emptied before serving, and the loop keeps the old contents alive until it ends.
    for (const auto& [key, request] : std::exchange(imgToStripIcMap_, {})) {
        const auto& [image, stripId] = request;
        if (!image) continue;
        if (const auto icon = CachedSprite(IconPath(stripId))) image->Sprite = icon;
    }
}

void StripFunction::ImageHightLightBreath(Node& imgObj, bool isLoop, bool doScale, float plusAlpha, float targetAlpha,
                                          float time, float startAlpha) {
    auto* image = imgObj.Get<Image>();
    if (!image) return;
    OwnMaterial(*image).Brightness = startAlpha;
    const Handle<Image> target = image;
    // The callback holds a handle, so it does nothing once the image has been destroyed.
    auto breathe = [target, doScale, startAlpha](float value) {
        if (!target) return;
        // With `doScale` the value is used directly as both brightness and size; without it, the
        // value is added to the start. A start of 1 and a swing from 0 to 0.3 gives a brightness
        // from 1 to 1.3.
        if (doScale) {
            target->Material->Brightness = value;
            target->GetNode().SetScale(value);
        } else {
            target->Material->Brightness = startAlpha + value;
        }
    };
    curImageTween_ = tween::Value(*image, plusAlpha, targetAlpha, time, breathe);
    if (isLoop) curImageTween_.Loops(kHighlightLoops, LoopType::Yoyo);
}

void StripFunction::KillImageHightLight(Node& imgObj) {
    // The tween stops before the material is dropped, because its callback writes through that
    // material.
    curImageTween_.Kill();
    if (auto* image = imgObj.Get<Image>()) {
        // The size goes back to 1, whatever it was before the highlight.
        image->GetNode().SetScale(1.0f);
        // With no material left, the next highlight makes a fresh copy of the shared one.
        image->Material = nullptr;
    }
}

}  // namespace Tovrin::Common
