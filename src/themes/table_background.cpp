#include "themes/table_background.h"

#include <fmt/format.h>

#include "app/hall_model.h"
#include "app/user_model.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "framework/resources/asset_bundle_utility.h"
#include "framework/resources/res_load.h"
#include "journey/push_map_image_load_manager.h"
#include "klondike/game_model.h"
#include "strip/strip_function.h"
#include "strip/strip_queries.h"
#include "strip/views/strip_bg.h"
#include "themes/load_image_helper.h"
#include "themes/theme_commands.h"

namespace Tovrin::Common {
namespace {

constexpr int kFallbackBgId = 1;
constexpr int kFirstFishBgId = 38;
constexpr int kLastFishBgId = 41;
// StopRoutine in ClearAnimator finds the running load by this name, so both must use it.
constexpr const char* kBundleRoutine = "bundle background";
constexpr const char* kBundleScene = "prefab_main_bg.prefab";

TexturePtr BuiltInPicture(int id) {
    return ResLoad::Instance().GetAssetCache<Texture>(fmt::format("background/mainBg/big/bg{}.png", id));
}

}  // namespace

ENGINE_COMPONENT(MainBgControl);
ENGINE_COMPONENT(BlurBgControl);
ENGINE_COMPONENT(RapidBlurEffect);

std::string MainBgControl::BuiltInBundlePath(int id) {
    return AssetBundleUtility::GetStreamingAssetsFilePath(fmt::format("bgbundle_{}.ab", id)).string();
}

bool MainBgControl::IsFishBackground(int id) {
    // Both ends count: 38 and 41 swim, 37 and 42 do not.
    return id >= kFirstFishBgId && id <= kLastFishBgId;
}

std::string MainBgControl::FishBundlePath() {
    return AssetBundleUtility::GetStreamingAssetsFilePath("fish.ab").string();
}

void MainBgControl::Describe(Fields& fields) {
    fields.Required("ctn_strip", &MainBgControl::ctn_strip)
        .Required("Bg", &MainBgControl::Bg)
        .Required("AnimatorParent", &MainBgControl::AnimatorParent);
}

void MainBgControl::OnCreate() {
    RegisterEvent(this, &MainBgControl::OnMainBgUpdate);
    RegisterEvent(this, &MainBgControl::SetTempBg);
    RegisterEvent(this, &MainBgControl::OnChangeFullWindowCount);
}

/// A full-window panel hides the whole background, which then goes undrawn rather than filling a screen that nobody
/// sees. It keeps changing and animating meanwhile, so that it is up to date when the panel closes.
void MainBgControl::OnChangeFullWindowCount(const ChangeFullWindowCount& e) {
    // With two panels open, closing one leaves 1 and the background stays hidden. The floor at 0
    // keeps a surplus close from cancelling the next open.
    coveredBy_ = std::max(coveredBy_ + e.deltaCount, 0);
    GetNode().GetOrAdd<CanvasGroup>().Alpha = coveredBy_ > 0 ? 0.0f : 1.0f;
}

void MainBgControl::OnMainBgUpdate(const MainBgUpdate& e) {
    const auto& game = GetModel<GameModel>();
    ctn_strip->SetActive(game.Mode() == ENUM_GAME_MODE::strip);
    if (game.Mode() == ENUM_GAME_MODE::strip) ShowStripPicture();
    // Returns before the redraw is counted, so a push-map level leaves the theme picture as it
    // stands.
    if (game.IsPushMapLevel()) return;
    const std::string& photo = GetModel<UserModel>().PlayerTempPushMapBg.Value();
    if (!photo.empty()) return SetTempBg({photo});

    const int redraw = ++redraws_;
    isFromLoading = e.IsLoading;
    ClearAnimator();
    // Background 1 fills the screen while the real one loads, and stays if that load fails.
    Bg->Texture = BuiltInPicture(kFallbackBgId);

    const int current = GetModel<HallModel>().NowMainBgId;
    const auto& catalogue = GetModel<HallModel>().ThemeBgCfg;
    // The search goes by the entry's own id, because the map's key is a list position and need not
    // equal it.
    const auto found = std::ranges::find_if(catalogue, [&](const auto& entry) { return entry.second.id == current; });
    if (found == catalogue.end()) {
        if (current != kFallbackBgId) Log::Warning("There is no background {}; background 1 stands in", current);
        SendCommand<ChangeMainBgCommand>(kFallbackBgId, false, false);
        return;
    }
    const ThemeBgConfig& entry = found->second;
    // The bundle test comes first because a bundle may be built in as well; LoadBundleBg then
    // picks its source by isLocal.
    if (entry.isAb) {
        StartRoutine(LoadBundleBg(entry, redraw), kBundleRoutine);
    } else if (entry.isLocal) {
        ShowBuiltInPicture(entry.id);
    } else {
        auto show = [this, redraw](TexturePtr texture, int) {
            // A load begun as redraw 4 that ends after redraw 5 has started finds 4 != 5 and
            // leaves the newer picture alone.
            if (redraw != redraws_) return;
            Bg->Texture = std::move(texture);
            Completed();
        };
        Bg->GetNode().GetOrAdd<LoadImageHelper>().LoadImage(show, entry.url, redraw);
    }
}

void MainBgControl::ShowStripPicture() {
    if (ctn_strip->ChildCount() > 0) ctn_strip->Child(0).Destroy();
    const std::string stripId = SendQuery<GetCurStripIdQuery>();
    const auto place = [stripId](Node& picture) {
        auto* view = picture.Get<StripBg>();
        if (!view) return Log::Error("The strip picture {} has no StripBg", stripId);
        // The view is fitted to the area two levels up, or to the picture's own size when there is
        // no such node.
        const Node* area = picture.Parent() ? picture.Parent()->Parent() : nullptr;
        view->Init(stripId, area ? area->Size() : picture.Size(), true);
    };
    StripFunction::Instance().SetStripBgPrefabAsync(stripId, *ctn_strip, WhileAlive(this, place), ctn_strip);
}

void MainBgControl::ShowBuiltInPicture(int id) {
    if (const TexturePtr picture = BuiltInPicture(id)) {
        Bg->Texture = picture;
    } else {
        Log::Error("The built-in background {} has no picture", id);
    }
    Completed();
}

// The entry is taken by value because the coroutine goes on after its caller has returned, and
// must not depend on the catalogue's copy.
Routine MainBgControl::LoadBundleBg(ThemeBgConfig entry, int redraw) {
    auto& cache = LoadImageMgr::Instance();
    if (IsFishBackground(entry.id)) co_await cache.LoadBundleLocal(FishBundlePath(), {});
    BundlePtr bundle;
    const auto take = [&bundle](BundlePtr got) { bundle = std::move(got); };
    if (entry.isLocal) {
        co_await cache.LoadBundleLocal(BuiltInBundlePath(entry.id), take);
    } else {
        co_await cache.LoadBundle(entry.url, take);
    }
    // A failed remote load never calls take and a failed local one passes null, so both end here
    // with an empty bundle.
    if (!bundle || redraw != redraws_) co_return;
    // Must come before GetBgSprite, which takes the scene from whichever bundle is current.
    cache.UpdateBgRes(bundle);
    const auto scene = cache.GetBgSprite<Template>(kBundleScene);
    Node* made = scene ? scene->Instantiate(AnimatorParent.Get()) : nullptr;
    if (!made) {
        Log::Error("The background bundle of {} has no usable {}", entry.id, kBundleScene);
        co_return;
    }
    BgAnimator = made;
    // An underwater scene paints the whole screen with its water, so the picture beneath it would be drawn for nothing.
    if (IsFishBackground(entry.id)) Bg->GetNode().SetActive(false);
    Completed();
}

void MainBgControl::ClearAnimator() {
    StopRoutine(kBundleRoutine);
    // An underwater scene switched the picture off, so it is switched on again before anything
    // else is drawn.
    Bg->GetNode().SetActive(true);
    if (BgAnimator) BgAnimator->Destroy();
    BgAnimator = nullptr;
}

void MainBgControl::Completed() {
    // The exchange clears the flag as it is read, so a redraw that came from loading reports its
    // completion once at most.
    if (std::exchange(isFromLoading, false)) SendEvent<MainBgUpdateComplete>();
}

void MainBgControl::SetTempBg(const MainBgTempChangeEvent& e) {
    // Counting this as a redraw makes a theme picture still being loaded drop itself instead of
    // covering the temporary one.
    ++redraws_;
    ClearAnimator();
    PushMapImageLoadManager::Instance().LoadSprite(e.imgId, PushMapImageType::Bg, Bg->GetNode());
    Completed();
}

void BlurBgControl::Describe(Fields& fields) {
    fields.Required("Bg", &BlurBgControl::Bg).Required("canvasGroup", &BlurBgControl::canvasGroup);
}

void BlurBgControl::OnCreate() {
    RegisterEvent(this, &BlurBgControl::OnSetBlurTex);
    RegisterEvent(this, &BlurBgControl::OnHide);
    RegisterEvent(this, &BlurBgControl::OnShow);
    RegisterEvent(this, &BlurBgControl::OnAdjust);
}

void BlurBgControl::OnSetBlurTex(const SetBlurTexEvent& e) {
    Bg->Texture = e.rt;
}

void BlurBgControl::OnHide(const HideBlurBgEvent&) {
    Bg->GetNode().SetActive(false);
    canvasGroup->Alpha = 0;
}

void BlurBgControl::OnShow(const ShowBlurBgEvent&) {
    Bg->GetNode().SetActive(true);
    canvasGroup->Alpha = 1;
}

void BlurBgControl::OnAdjust(const AdjustBlurByAlphaEvent& e) {
    // A fade may begin from the hidden state, where alpha alone would show nothing, so the node is
    // switched on as well.
    Bg->GetNode().SetActive(true);
    canvasGroup->Alpha = e.AlphaValue;
}

void RapidBlurEffect::Describe(Fields& fields) {
    fields.Add("DownSampleNum", &RapidBlurEffect::DownSampleNum)
        .Add("BlurSpreadSize", &RapidBlurEffect::BlurSpreadSize)
        .Add("BlurIterations", &RapidBlurEffect::BlurIterations);
}

void RapidBlurEffect::OnEnable() {
    SendEvent(SetBlurTexEvent{Output()});
}

}  // namespace Tovrin::Common
