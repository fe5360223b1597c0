/*
 * Brings the game from an empty scene to a playable table. OnCreate sets up the platform,
 * registers for events, sends the first web and login requests and shows the loading screen. Once
 * consent is known, the Init routine loads bundles, themes, the card face and levels in a fixed
 * order, opens the menus and hands over with EnterGameEvent. An update notice may arrive at any
 * time, so it is kept until there are bundles to draw it with. Afterwards the scene stays on to
 * track trips to the background and back.
 */
#include "ui/startup/loading_scene.h"

#include "app/app_commands.h"
#include "app/config_model.h"
#include "app/game_architecture.h"
#include "app/hall_model.h"
#include "app/hall_storage_model.h"
#include "app/resource_tables.h"
#include "app/user_model.h"
#include "app/web_events.h"
#include "engine/assets/bundle.h"
#include "engine/assets/resources.h"
#include "framework/hooks.h"
#include "framework/resources/res_load.h"
#include "framework/ui/screen_adapter.h"
#include "framework/ui/ui_kit.h"
#include "journey/journey_commands.h"
#include "journey/push_map_activity_model.h"
#include "journey/push_map_image_load_manager.h"
#include "klondike/game_model.h"
#include "klondike/level_file_commands.h"
#include "services/ads/ad_commands.h"
#include "services/ads/ad_sdk.h"
#include "services/platform.h"
#include "themes/load_image_mgr.h"
#include "themes/table_background.h"
#include "themes/theme_commands.h"
#include "themes/theme_queries.h"
#include "ui/startup/loading.h"
#include "ui/startup/startup_commands.h"
#include "ui/startup/update_panel.h"

namespace Tovrin::Common {
namespace {

/// Displays this slow or slower are driven at this rate.
constexpr int kLowRefreshRate = 30;
constexpr int kLowRefreshTargetRate = 60;
constexpr float kJourneyRefreshPause = 0.1f;
constexpr float kBannerDelay = 1.0f;
/// The background that the server's switch gives a new player in place of the picture one.
constexpr int kClassicBgId = 41;
/// The card face that ships with every build, used when the chosen one cannot be had.
constexpr int kBuiltInCardFace = 1;
/// The resident bundle with the card backs and the table's markers.
constexpr const char* kCardBundle = "card.ab";

// InitThemeBgCfgCommand takes the three texts by position, so the order here is background, card
// back, card face.
constexpr const char* kThemeConfigs[] = {"config/ThemeBgConfig.json", "config/ThemeCardBackConfig.json",
                                         "config/ThemeCardFaceConfig.json"};

// Face 1, for example, is the file card_face_1.ab in the streaming assets.
std::string BuiltInCardFacePath(int id) {
    return AssetBundleUtility::GetStreamingAssetsFilePath(fmt::format("card_face_{}.ab", id)).string();
}

}  // namespace

ENGINE_COMPONENT(LoadingScene);

void LoadingScene::Describe(Fields& fields) {
    // The camera may be left out, and OnCreate then takes the main one; the game layer must be
    // there.
    fields.Add("GameCamera", &LoadingScene::GameCamera).Required("GameLayer", &LoadingScene::GameLayer);
}

void LoadingScene::OnCreate() {
    // The host makes only the engine: the game's own parts come to life with its first scene.
    GameArchitecture::Interface();
    if (!GameCamera) GameCamera = UIKit::Root().MainCamera;
    RequestAdId();
    SetFrameRate();
    Platform::Instance().InitAllSdk();

    // The handlers have to be in place before the events below are sent, since this scene answers
    // two of those itself: the login record and the new-user report.
    RegisterEvent<EnterAppFrontOrLoginEvent>(this, &LoadingScene::TryRecordUserLogin);
    RegisterEvent(this, &LoadingScene::OnShowUpdatePanel);
    RegisterEvent<SetBlurEvent>(this, &LoadingScene::SetBlur);
    RegisterEvent<TryReportNewUserLogInToAfEvent>(this, &LoadingScene::TryReportNewUserLogIn);

    SendEvent<WebUserLoginEvent>();
    SendEvent<WebGetClientConfigEvent>();
    SendCommand<LoadVersionConfigCommand>();
    SendCommand<SetCurVersionPushMapMaxLevelCommand>();
    SendEvent<WebGetVersionConfigEvent>();
    SendEvent<TryReportNewUserLogInToAfEvent>();
    SendEvent<EnterAppFrontOrLoginEvent>();
    SendCommand<JourneyAdapterCommand>();

    // Keeps the display from going dark while the player thinks over a move.
    Device().KeepScreenOn = true;
    ShowLoading();
}

void LoadingScene::OnDestroy() {
    // Mirrors the four registrations of OnCreate; a handler added there needs its counterpart
    // here.
    UnRegisterEvent<EnterAppFrontOrLoginEvent>(this, &LoadingScene::TryRecordUserLogin);
    UnRegisterEvent(this, &LoadingScene::OnShowUpdatePanel);
    UnRegisterEvent<SetBlurEvent>(this, &LoadingScene::SetBlur);
    UnRegisterEvent<TryReportNewUserLogInToAfEvent>(this, &LoadingScene::TryReportNewUserLogIn);
}

void LoadingScene::RequestAdId() {
    auto& user = GetModel<UserModel>();
    // The id arrives through a callback, perhaps much later. Until then it is empty, so a stale
    // one is not taken for the current one.
    user.AdID.clear();
    Platform::Instance().GetAdId([&user](const std::string& id) {
        Log::Info("获取广告ID：{}", id);
        user.AdID = id;
    });
}

void LoadingScene::SetFrameRate() {
    const int rate = Device().RefreshRate;
    // A display of 30 Hz, or one that reports 0, gets a target of 60; one of 120 Hz gets 120.
    Device().TargetFrameRate = rate <= kLowRefreshRate ? kLowRefreshTargetRate : rate;
}

void LoadingScene::ShowLoading() {
    Platform::Instance().OnReportEvent(ReportEvent::ShowStartBtn);
    const auto prefab = Resources().Load<Template>(PrefabRes::LOADING);
    // From here on a missing template, a failed instance and a node without Loading all end as an
    // empty loading_, which the rest of the start tolerates.
    Node* screen = prefab ? prefab->Instantiate(UIKit::Root().Container(UILevel::AlwayTop)) : nullptr;
    loading_ = screen ? screen->Get<Loading>() : nullptr;
    // Both sit on the top layer, over the quit panel.
    Hooks().HoldsBackKey = [screen = Handle<Node>(screen)] {
        return static_cast<bool>(screen) || UIKit::GetPanel(PrefabRes::UPDATE_PANEL) != nullptr;
    };
    if (!loading_) Log::Error("the loading screen '{}' is missing", PrefabRes::LOADING);

    // Consent given in an earlier run skips the gate. Without a loading screen there is no Start
    // button to call back, so waiting for one would stop the game here for good.
    if (GetModel<HallStorageModel>().LoadPrivacyCheck(false) || !loading_) {
        StartRoutine(Init(), "Init");
    } else {
        loading_->CheckPrivacy([this] { ContinueStart(); });
    }
}

void LoadingScene::ContinueStart() {
    StartRoutine(Init(), "Init");
}

// The order matters: the theme texts come from the bundle cache, the card face is looked up in the
// theme configuration, and its pictures can be prepared only once it is loaded. Steps marked
// co_await let frames pass, so events can arrive between them.
Routine LoadingScene::Init() {
    StartAdService();
    co_await AssetBundleManager::Instance().Initialize();
    co_await LoadResidentBundles();
    co_await PreloadJourneyPhoto();
    LoadThemeConfig();
    // Shows a notice that came in while the bundles were loading. Later ones are shown by
    // OnShowUpdatePanel itself, which loadBundle allows from the next line on.
    ShowUpdatePanel();
    loadBundle = true;
    co_await LoadCardFace();
    PrepareCardPictures();
    LoadLevelFiles();
    InitMenu();
    InitGame();
    GetModel<PushMapActivityModel>().RefreshMaxLevel();
    co_await WaitSeconds(kJourneyRefreshPause);
    ChooseDefaultBackground();
    SendEvent(MainBgUpdate{.IsLoading = true});
    SendCommand<CheckSetPushMapCommand>();
    if (loading_) loading_->CloseLoading();
    // Waits as long as the fade of CloseLoading lasts, so the game is entered when the screen has
    // cleared.
    co_await WaitSeconds(Loading::kFadeSeconds);
    SendEvent<EnterGameEvent>();
    // Runs as a routine of its own because it may wait for the ad SDK without limit, and Init
    // should not hang on that.
    StartRoutine(InitBannerAdShow(), "InitBannerAdShow");
}

void LoadingScene::StartAdService() {
    Platform::Instance().InitAds();
    AdSdk::Instance().SetAdCd(ENUM_AD_TYPE::Interstitial, GetModel<ConfigModel>().AdsConfig.CooldownSeconds());
}

/// All are asked for at once, so that they open one after another in a single frame, their files read meanwhile.
Routine LoadingScene::LoadResidentBundles() {
    auto& manager = AssetBundleManager::Instance();
    std::vector<AssetBundleLoaderPtr> loaders;
    for (const std::string& name : bundles) {
        // Marked resident before the load is asked for, so the bundle is never loaded without the
        // mark.
        manager.SetAssetBundleResident(name, true);
        loaders.push_back(ResLoad::Instance().LoaderAssetBundleAsync(name));
    }
    // Waiting in list order costs no extra time: all loads are already under way, and those
    // finished meanwhile are passed over.
    for (const AssetBundleLoaderPtr& loader : loaders) {
        if (!loader->IsDone()) co_await loader->WaitDone();
    }
}

Routine LoadingScene::PreloadJourneyPhoto() {
    const std::string photo = GetModel<PushMapActivityModel>().GetCurBgOrBackImgId();
    // Outside a journey level, or without a picture id, there is nothing to fetch and the start
    // goes straight on.
    if (!GetModel<GameModel>().IsPushMapLevel() || photo.empty()) co_return;
    co_await PushMapImageLoadManager::Instance().TryPreLoadPhotoRelatedAb(photo);
}

void LoadingScene::LoadThemeConfig() {
    std::vector<std::string> texts;
    for (const char* path : kThemeConfigs) {
        // Reads the cache and starts no load, so the resident bundles must be in by now. If one
        // text is missing the command is not sent at all, since it needs all three.
        const auto text = ResLoad::Instance().GetAssetCache<TextAsset>(path);
        if (!text) return;
        texts.push_back(text->Text);
    }
    SendCommand<InitThemeBgCfgCommand>(texts[0], texts[1], texts[2]);
}

Routine LoadingScene::LoadCardFace() {
    const int id = GetModel<HallModel>().NowCardFaceId;
    const auto& faces = GetModel<HallModel>().ThemeCardFaceCfg;
    const auto entry = faces.find(id);
    auto& cache = LoadImageMgr::Instance();
    std::shared_ptr<Bundle> face;
    // Both loaders hand their bundle over through this callback. It writes to a local of this
    // routine, which stays alive across the waits below.
    const auto take = [&face](std::shared_ptr<Bundle> got) { face = std::move(got); };
    // A local face is read from the files shipped with the game, any other from its address. An id
    // without an entry skips both and leaves `face` empty.
    if (entry != faces.end() && entry->second.isLocal) co_await cache.LoadBundleLocal(BuiltInCardFacePath(id), take);
    if (entry != faces.end() && !entry->second.isLocal) co_await cache.LoadBundle(entry->second.url, take);
    // `face` is tested first for a second reason: it can be set only if the entry exists, so the
    // entry is not read past the end of the map.
    if (face && cache.UpdateCardFaceRes(face, entry->second.url)) co_return;
    Log::Error("card face {} cannot be loaded; this run shows face {}", id, kBuiltInCardFace);
    // NowCardFaceId is left as it is, so the player's choice stands and the next start tries it
    // again.
    co_await cache.LoadBundleLocal(BuiltInCardFacePath(kBuiltInCardFace), take);
    if (face) cache.UpdateCardFaceRes(face, {});
}

void LoadingScene::PrepareCardPictures() {
    // A bundle that is not there is skipped, and so are assets that do not load as textures.
    const auto prepare = [](const BundlePtr& bundle) {
        if (!bundle) return;
        for (const std::string& path : bundle->AssetNames()) {
            if (const auto picture = bundle->Load<Texture>(path)) picture->PrepareAhead();
        }
    };
    prepare(AssetBundleManager::Instance().GetAssetBundleCache(kCardBundle));
    prepare(LoadImageMgr::Instance().CardFaceAB());
}

void LoadingScene::LoadLevelFiles() {
    for (const std::string& file : levelCfg) SendCommand<InitLevelCommands>(file);
    SendCommand<InitPushMapLevelCommand>(LevelRes::PushMapLevels);
    SendCommand<InitPushMapCommand>();
}

void LoadingScene::InitMenu() {
    // Sent before the menus open, so the safe area is up to date when they are laid out.
    SendEvent<UpdateSafeArea>();
    const PanelOptions menu{.Level = UILevel::Menu,
                            .Action = PanelOpenAction::Normal,
                            .IsReport = false,
                            .OpenAudio = false,
                            .CloseAudio = false};
    UIKit::OpenPanel(PrefabRes::TOP_MENU, menu);
    UIKit::OpenPanel(PrefabRes::GAME_MENU, menu);
}

void LoadingScene::InitGame() {
    // A camera without the adapter is left as it is; the game layer is shown either way, after the
    // camera has been fitted.
    if (GameCamera) {
        if (auto* adapter = GameCamera->GetNode().Get<CameraResolutionAdapter>()) {
            adapter->UpdateAdapter(Device().ScreenSize.x, Device().ScreenSize.y);
        }
    }
    GameLayer->SetActive(true);
}

void LoadingScene::ChooseDefaultBackground() {
    Log::Info("kfv >>>>>>>>>> enter game bg first");
    // A journey background already in place wins; nothing is unlocked or changed then.
    if (!GetModel<UserModel>().PlayerTempPushMapBg.Value().empty()) return;
    const int defaultBg = SendQuery<GetDefaultBgIdQuery>();
    // The default is unlocked even if the server has no say below and the background stays as it
    // is.
    SendCommand<UnlockAdRewardBgCommand>(defaultBg);
    if (!SendQuery<CheckNeedObeySeverBgQuery>()) return;
    SendCommand<ChangeMainBgCommand>(SendQuery<ShowBeautyBgQuery>() ? defaultBg : kClassicBgId, true, false);
}

Routine LoadingScene::InitBannerAdShow() {
    const bool showBanner = SendQuery<CheckPlayBannerAds>();
    co_await WaitSeconds(kBannerDelay);
    // The delay is a minimum: the banner also needs a ready SDK, however long that takes.
    co_await WaitUntil([] { return AdSdk::Instance().IsSdkInit(); });
    AdSdk::Instance().ShowAd({.ad_TYPE = ENUM_AD_TYPE::Banner,
                              .ad_LOCATION = ENUM_AD_LOCATION::DefaultShowBanner,
                              .extraShowCondition = showBanner});
}

void LoadingScene::OnShowUpdatePanel(const ShowUpdatePanelEvent& e) {
    // Remembered even when it cannot be shown yet; Init looks at it again once the resident
    // bundles are loaded.
    update = e.Priority;
    if (loadBundle) ShowUpdatePanel();
}

void LoadingScene::ShowUpdatePanel() {
    if (update == UpdatePriority::NoUpdate) return;
    UIKit::OpenPanel(
        PrefabRes::UPDATE_PANEL,
        {.Level = UILevel::AlwayTop, .Action = PanelOpenAction::Scale, .Data = UpdateInfo{.Priority = update}});
}

void LoadingScene::TryRecordUserLogin() {
    SendCommand<TryRecordUserLoginCommand>();
}

void LoadingScene::TryReportNewUserLogIn() {
    SendCommand<RecordNewUserLoginCommand>();
}

void LoadingScene::SetBlur() {
    Camera* camera = UIKit::Root().BgCamera.Get();
    if (!camera) return;
    // GetOrAdd lets the event come repeatedly without stacking a second effect on the camera.
    camera->GetNode().GetOrAdd<RapidBlurEffect>().SetEnabled(true);
}

void LoadingScene::OnPause(bool paused) {
    paused ? OnEnterBackground() : OnEnterForeground();
}

void LoadingScene::OnEnterBackground() {
    Log::Info("RX: level game");
    // Marks the moment of leaving, from which OnEnterForeground works out the time away.
    LevelTime = Device().LocalTime();
    if (UIKit::GetPanel(PrefabRes::AD_LOADING_PANEL)) {
        Log::Info("IsInterstitialAd  切后台关闭加载页面");
        UIKit::ClosePanel(PrefabRes::AD_LOADING_PANEL, false, true);
    }
}

// A return counts as a login too, so the same two events go out as in OnCreate. The time away is
// sent only if a moment of leaving was noted: left at 1000 and back at 1090 sends 90.
void LoadingScene::OnEnterForeground() {
    SendEvent<EnterAppFrontOrLoginEvent>();
    SendEvent<TryReportNewUserLogInToAfEvent>();
    // The report has to read enterNum before it is raised: "0" stands for a count of zero, "1" for
    // anything later.
    Platform::Instance().OnReportEvent(ReportEvent::AppOpen, ReportKey::type, enterNum == 0 ? "0" : "1");
    ++enterNum;
    Log::Info("RX: enter game");
    // Zero means that no departure is on record, so there is no interval to report.
    if (LevelTime == 0) return;
    const double away = Device().LocalTime() - LevelTime;
    Log::Info("RX: enter game tiem:{}", away);
    // Cleared before the event goes out, so one departure is not counted twice.
    LevelTime = 0;
    SendEvent(EnterGameFromBackgroundEvent{.Time = away});
}

}  // namespace Tovrin::Common
