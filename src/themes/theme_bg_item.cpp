/*
 * Runs one cell of the theme list, which shows a background, a card back or a card face and turns
 * a click into a change of theme, a download or an offer to unlock by watching an ad. SetIndex
 * picks the catalogue entry, and the draw methods then note where its files are cached; the lights
 * and clicks judge by those paths whether the entry is at hand. A cell can be given another entry
 * while something loads, so thumbnail and download callbacks compare the tag or id they started
 * with against CurrentId before they touch it.
 */
#include "themes/theme_bg_item.h"

#include <fmt/format.h>

#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "app/user_model.h"
#include "engine/scene/fields.h"
#include "framework/audio/audio_kit.h"
#include "framework/resources/asset_bundle_utility.h"
#include "framework/resources/res_load.h"
#include "framework/ui/ui_kit.h"
#include "services/ads/ad_commands.h"
#include "themes/load_image_helper.h"
#include "themes/load_image_mgr.h"
#include "themes/theme_commands.h"
#include "themes/theme_panel.h"
#include "ui/ads/reward_panels.h"
#include "ui/tip_panel_data.h"

namespace Tovrin::Common {
namespace {

constexpr const char* kPlaceholder = "common/texture/bg/common_null_bg.png";
constexpr float kSliderSeconds = 0.2f;

TexturePtr Picture(const std::string& path) {
    return ResLoad::Instance().GetAssetCache<Texture>(path);
}

bool Exists(const std::filesystem::path& file) {
    std::error_code error;
    // An empty path counts as absent, and the error_code overload makes a file system error count
    // as absent too instead of throwing.
    return !file.empty() && std::filesystem::exists(file, error);
}

std::filesystem::path CacheOf(const std::string& url, std::string_view extension) {
    // An entry without an address gets an empty path, which Exists then reports as not there.
    return url.empty() ? std::filesystem::path() : LoadImageMgr::CachedFile(url, extension);
}

ThemePanel* OpenThemePanel() {
    auto* panel = UIKit::GetPanel<ThemePanel>(PrefabRes::GAME_THEMES);
    // A panel that is still held but already closed is treated like none at all.
    return panel && panel->State != PanelState::Closed ? panel : nullptr;
}

const PanelOptions kPromptOptions{.Level = UILevel::Panel, .Action = PanelOpenAction::Scale};

}  // namespace

ENGINE_COMPONENT(ThemeBgItem);

void ThemeBgItem::Describe(Fields& fields) {
    fields.Add("itemType", &ThemeBgItem::itemType, {"bg", "cardBack", "cardFace"})
        .Required("Bg", &ThemeBgItem::Bg)
        .Required("Download", &ThemeBgItem::Download)
        .Add("Light", &ThemeBgItem::Light)
        .Required("TogObj", &ThemeBgItem::TogObj)
        .Required("Check", &ThemeBgItem::Check)
        .Required("Progress", &ThemeBgItem::Progress)
        .Required("FaceBtn", &ThemeBgItem::FaceBtn)
        .Required("Play", &ThemeBgItem::Play)
        .Required("img_ad", &ThemeBgItem::img_ad);
    fields.Handler("OnClickItem", &ThemeBgItem::OnClickItem);
}

void ThemeBgItem::OnCreate() {
    RegisterEvent(this, &ThemeBgItem::OnThemeBgUpdateLight);
}

ScaleAniBtn& ThemeBgItem::Button() const {
    // The node of Bg must carry a ScaleAniBtn, as there is no fallback.
    return *Bg->GetNode().Get<ScaleAniBtn>();
}

LoadImageHelper& ThemeBgItem::OwnHelper() const {
    // This helper belongs to the cell and is made on first use; loadImageHelper is the one that
    // SetIndex was given or took from the panel.
    return Bg->GetNode().GetOrAdd<LoadImageHelper>();
}

// Null when the position has no entry. The pointer leads into the model's own map, so code that
// waits for a load copies what it needs.
const ThemeBgConfig* ThemeBgItem::BgEntry() const {
    const auto& catalogue = GetModel<HallModel>().ThemeBgCfg;
    const auto found = catalogue.find(nowIndex);
    return found == catalogue.end() ? nullptr : &found->second;
}

int ThemeBgItem::CurrentId() const {
    // Card backs and faces are known by their list position, while a background has an id of its
    // own, or -1 here when it has no entry.
    if (itemType != ThemeItemType::bg) return nowIndex;
    const ThemeBgConfig* entry = BgEntry();
    return entry ? entry->id : -1;
}

bool ThemeBgItem::IsLocked(const ThemeBgConfig& entry) const {
    return entry.isAdRewardOnly && !GetModel<UserModel>().IsAdRewardBgUnlock(entry.id);
}

void ThemeBgItem::SetIndex(int index, LoadImageHelper* helper) {
    // The list counts from 0 and the catalogues from 1, so index 0 shows entry 1. An index of -1
    // redraws the entry the cell already has.
    if (index != -1) nowIndex = index + 1;
    ThemePanel* panel = OpenThemePanel();
    if (!panel) return;
    loadImageHelper = helper ? helper : panel->loadImageHelper.Get();
    // An inactive cell keeps its new position and helper but draws nothing until SetIndex is
    // called while it is active.
    if (!GetNode().IsActive()) return;
    switch (itemType) {
        case ThemeItemType::bg:
            return DrawBg();
        case ThemeItemType::cardBack:
            return DrawCardBack();
        case ThemeItemType::cardFace:
            return DrawCardFace();
    }
}

void ThemeBgItem::ShowPlaceholder() {
    Bg->Texture = Picture(kPlaceholder);
}

/// The thumbnail arrives tagged with the entry it was asked for, and a cell that shows another by then drops it.
void ThemeBgItem::LoadThumbnail(const std::string& url) {
    // Covers the previous entry's picture, which would otherwise stay in a reused cell until the
    // new one arrives.
    ShowPlaceholder();
    OwnHelper().LoadImage(
        [this](TexturePtr texture, int tag) {
            if (tag == CurrentId()) Bg->Texture = std::move(texture);
        },
        url, CurrentId());
}

void ThemeBgItem::DrawBg() {
    // DownloadRes may have disabled the button for the entry shown before, so each draw starts
    // from a clickable cell with no progress bar.
    Button().SetEnabled(true);
    Progress->GetNode().SetActive(false);
    const ThemeBgConfig* entry = BgEntry();
    if (!entry) return;
    if (entry->isLocal && entry->isAb) {
        nowName = fmt::format("bgBundle_{}.ab", entry->id);
    } else {
        nowName = CacheOf(entry->url, entry->isAb ? ".ab" : ".png");
    }
    nowSmallName = CacheOf(entry->sUrl, ".png");
    if (entry->isLocal) {
        Bg->Texture = Picture(fmt::format("background/mainBg/small/sBg{}.png", entry->id));
    } else {
        LoadThumbnail(entry->sUrl);
    }
    // Has to follow the setting of nowName, since UpdateLight looks for that file.
    UpdateLight(GetModel<HallModel>().NowMainBgId);
    img_ad->SetActive(IsLocked(*entry));
    // A transfer of this address is already running, perhaps begun before the cell was reused.
    // Asking again joins it instead of starting a second one, and brings the progress bar back.
    if (!entry->isLocal && LoadImageMgr::Instance().CheckIsDownloading(entry->url)) DownloadRes();
}

void ThemeBgItem::DrawCardBack() {
    const auto& catalogue = GetModel<HallModel>().ThemeCardBackCfg;
    const auto found = catalogue.find(nowIndex);
    if (found == catalogue.end()) return;
    const ThemeCardBackConfig& entry = found->second;
    nowName = CacheOf(entry.url, ".png");
    if (entry.isLocal) {
        Bg->Texture = Picture(fmt::format("card/texture/cardBack{}.png", nowIndex));
    } else {
        // A card back has no separate thumbnail: the picture loaded for display is also the file
        // that makes it selectable.
        ShowPlaceholder();
        OwnHelper().LoadImage(
            [this](TexturePtr texture, int tag) {
                if (tag != CurrentId()) return;
                Bg->Texture = std::move(texture);
                // UpdateLight hides TogObj while the file is missing, so its arrival has to show
                // it again.
                TogObj->SetActive(true);
            },
            entry.url, nowIndex);
    }
    UpdateLight(GetModel<HallModel>().NowCardbackId);
}

void ThemeBgItem::DrawCardFace() {
    const auto& catalogue = GetModel<HallModel>().ThemeCardFaceCfg;
    const auto found = catalogue.find(nowIndex);
    if (found == catalogue.end()) return;
    const ThemeCardFaceConfig& entry = found->second;
    nowName = CacheOf(entry.url, ".ab");
    nowSmallName = CacheOf(entry.sUrl, ".png");
    if (entry.isLocal) {
        Bg->Texture = Picture(fmt::format("background/mainBg/small/cardFaceSmall{}.png", nowIndex));
    } else {
        LoadThumbnail(entry.sUrl);
    }
    UpdateLight(GetModel<HallModel>().NowCardFaceId);
}

void ThemeBgItem::UpdateLight(int id) {
    const bool chosen = id == CurrentId();
    if (Light) Light->SetActive(chosen);
    Check->SetActive(chosen);
    // This settles the matter for card faces only; for card backs and backgrounds the rules below
    // set TogObj again.
    if (chosen) TogObj->SetActive(true);
    const bool lit = Light && Light->IsActiveSelf();
    if (itemType == ThemeItemType::cardBack) {
        const auto& backs = GetModel<HallModel>().ThemeCardBackCfg;
        const auto entry = backs.find(nowIndex);
        // Selectable when cached, built in or currently lit, so the card back in use keeps its
        // mark even if its cached file is gone.
        TogObj->SetActive(Exists(nowName) || (entry != backs.end() && entry->second.isLocal) || lit);
    }
    if (itemType == ThemeItemType::bg) {
        const ThemeBgConfig* entry = BgEntry();
        if (!entry) return;
        const bool atHand = Exists(nowName) || entry->isLocal || lit;
        Download->SetActive(!atHand);
        // Being at hand is not enough for an entry that needs an ad: cached but locked, it shows
        // neither the download mark nor the toggle.
        TogObj->SetActive(atHand && (!entry->isAdRewardOnly || !IsLocked(*entry)));
        Play->SetActive(entry->isAb);
    }
}

void ThemeBgItem::OnThemeBgUpdateLight(const ThemeBgUpdateLight& e) {
    // Inactive cells skip the event and catch up at their next draw, which calls UpdateLight with
    // the current choice.
    if (e.Type == itemType && GetNode().IsActive()) UpdateLight(e.BgId);
}

void ThemeBgItem::OnClickItem() {
    if (Check->IsActiveSelf()) return;
    switch (itemType) {
        case ThemeItemType::cardFace:
            return ClickCardFace();
        case ThemeItemType::cardBack: {
            const auto& backs = GetModel<HallModel>().ThemeCardBackCfg;
            const auto entry = backs.find(nowIndex);
            // A click never downloads a card back; drawing the cell has already asked for it, and
            // until the file exists the click does nothing.
            if (entry == backs.end() || !(entry->second.isLocal || Exists(nowName))) return;
            AudioKit::PlaySound(AudioRes::COMMON_SELECT);
            SendCommand<ChangeCardBackCommand>(nowIndex);
            return;
        }
        case ThemeItemType::bg:
            return ClickBg();
    }
}

void ThemeBgItem::ClickCardFace() {
    const auto& faces = GetModel<HallModel>().ThemeCardFaceCfg;
    const auto found = faces.find(nowIndex);
    if (found == faces.end()) return;
    const ThemeCardFaceConfig& entry = found->second;
    // A remote face reacts only once its thumbnail is cached, so nobody chooses a face still
    // hidden by the placeholder.
    if (!entry.isLocal && !Exists(nowSmallName)) return;
    if (entry.isLocal || Exists(nowName) || !GetModel<HallModel>().IsShowDownloadTip) {
        AudioKit::PlaySound(AudioRes::COMMON_SELECT);
        return LoadCardFace();
    }
    // The prompt can stay open while the cell is reused, so the answer counts only if the cell
    // still shows the same face.
    const int key = nowIndex;
    OpenDownloadTip(entry.size, WhileAlive(Handle<Object>(this), [this, key] {
                        if (nowIndex == key) LoadCardFace();
                    }));
}

void ThemeBgItem::ClickBg() {
    const ThemeBgConfig* entry = BgEntry();
    if (!entry || !(entry->isLocal || Exists(nowSmallName))) return;
    const bool locked = IsLocked(*entry);
    const bool atHand = Exists(nowName);
    // A built-in, unlocked entry passes this test even without a file under nowName and is applied
    // below. A remote one without its file is offered for an ad when locked, and otherwise
    // downloaded, after a prompt if prompts are on.
    if (!atHand && (locked || !entry->isLocal)) {
        if (locked) return OpenRewardAdTip();
        if (!GetModel<HallModel>().IsShowDownloadTip) {
            AudioKit::PlaySound(AudioRes::COMMON_SELECT);
            return DownloadRes();
        }
        const int id = entry->id;
        return OpenDownloadTip(entry->size, WhileAlive(Handle<Object>(this), [this, id] {
                                   if (CurrentId() == id) DownloadRes();
                               }));
    }
    // Reached by a locked entry whose file is already cached: having the file does not unlock it.
    if (locked) return OpenRewardAdTip();
    AudioKit::PlaySound(AudioRes::COMMON_SELECT);
    SendCommand<ChangeMainBgCommand>(entry->id);
}

void ThemeBgItem::OpenDownloadTip(float size, std::function<void()> action) {
    DownloadTipData data;
    data.ResSize = size;
    data.Action = std::move(action);
    // Works on a copy, so the data of one prompt does not stay in the options shared by all of
    // them.
    PanelOptions options = kPromptOptions;
    options.Data = std::move(data);
    UIKit::OpenPanel(PrefabRes::GAME_DOWNLOAD_TIP, options);
}

// The reward may come after the panel has closed: it holds the architecture, and the cell only while it lives.
void ThemeBgItem::OpenRewardAdTip() {
    const ThemeBgConfig* entry = BgEntry();
    if (!entry) return;
    IArchitecture* game = &GetArchitecture();
    const Handle<ThemeBgItem> cell(this);
    const int id = entry->id;
    // The path is copied because the cell may show another entry, or be gone, when the reward
    // comes.
    const std::filesystem::path file = nowName;
    auto reward = [game, cell, id, file] {
        game->SendCommand(UnlockAdRewardBgCommand(id));
        if (cell && cell->CurrentId() == id) cell->img_ad->SetActive(false);
        // The file is looked for when the reward comes, so a download finished in the meantime
        // counts. Without the file the entry is unlocked but not applied.
        if (Exists(file)) game->SendCommand(ChangeMainBgCommand(id));
    };
    RewardAdTipData data;
    data.ClickViewCb = [game, reward] {
        game->SendCommand(ShowRewardAdCommand(ENUM_AD_LOCATION::UnlockThemeBg, reward));
    };
    PanelOptions options = kPromptOptions;
    options.Data = std::move(data);
    UIKit::OpenPanel(PrefabRes::REWARD_AD_TIP_PANEL, options);
}

void ThemeBgItem::LoadCardFace() {
    const auto& faces = GetModel<HallModel>().ThemeCardFaceCfg;
    const auto found = faces.find(nowIndex);
    if (found == faces.end()) return;
    const ThemeCardFaceConfig& entry = found->second;
    // Keeps a second click from starting another load. The callback enables the button before it
    // looks at the bundle, so a null bundle releases it as well.
    FaceBtn->SetEnabled(false);
    const int key = nowIndex;
    const std::string address =
        entry.isLocal ? AssetBundleUtility::GetStreamingAssetsFilePath(fmt::format("card_face_{}.ab", key)).string()
                      : entry.url;
    OwnHelper().LoadAssetBundleRes(address, entry.isLocal, [this, key, address](const BundlePtr& bundle) {
        FaceBtn->SetEnabled(true);
        // The command goes out only after the manager has accepted the bundle; if it has no usable
        // sprite table, the old face stays chosen.
        if (bundle && LoadImageMgr::Instance().UpdateCardFaceRes(bundle, address))
            SendCommand<ChangeCardFaceCommand>(key);
    });
}

// A locked entry is only fetched here, never applied: it may be the one that the bee is fetching for its offer.
void ThemeBgItem::DownloadRes() {
    const ThemeBgConfig* found = BgEntry();
    if (!found) return;
    // A copy, because the callbacks below run after this method has returned and the cell may have
    // moved on.
    const ThemeBgConfig entry = *found;
    Button().SetEnabled(false);
    const LoadImageMgr::ProgressAction progress =
        WhileAlive(Handle<Object>(this), [this](float value, int tag) { UpdateSlider(value, tag); });
    const std::function<void()> arrived = WhileAlive(Handle<Object>(this), [this, id = entry.id] {
        // If the cell shows another entry by now, its button and progress bar belong to that one
        // and are left alone.
        if (CurrentId() != id) return;
        Progress->GetNode().SetActive(false);
        Button().SetEnabled(true);
        UpdateLight(GetModel<HallModel>().NowMainBgId);
    });
    if (entry.isAb) {
        OwnHelper().LoadAssetBundleRes(
            entry.url, entry.isLocal,
            [this, entry, arrived](const BundlePtr& bundle) {
                arrived();
                const ThemePanel* panel = OpenThemePanel();
                const UIPanel* waiting = UIKit::GetPanel(PrefabRes::COMMON_LOADING);
                // The lock is checked on arrival, so an unlock during the download counts. If the
                // bundle is null, the entry locked or the panel not fully shown, the download ends
                // without a change of background.
                if (!bundle || IsLocked(entry) || !panel || panel->State != PanelState::Show) return;
                if (waiting && waiting->State != PanelState::Closed) return;
                // The bundle is made current before the command announces the new background.
                LoadImageMgr::Instance().UpdateBgRes(bundle);
                SendCommand<ChangeMainBgCommand>(entry.id);
            },
            progress, entry.id);
    } else if (IsLocked(entry)) {
        // Goes straight to the manager with a callback that only resets the cell, so the locked
        // picture is fetched without being chosen.
        OwnHelper().StartRoutine(LoadImageMgr::Instance().LoadImage(
            entry.url, [arrived](const TexturePtr&) { arrived(); }, progress, entry.id));
    } else {
        loadImageHelper->LoadImage(entry.url, entry.id, progress, arrived);
    }
}

void ThemeBgItem::UpdateSlider(float progress, int tag) {
    // Progress for an entry that the cell no longer shows hides the bar instead of moving it.
    if (tag != CurrentId()) {
        Progress->GetNode().SetActive(false);
        return;
    }
    Progress->GetNode().SetActive(true);
    Download->SetActive(false);
    // The previous glide is stopped first, or two would move the slider at once. After reports of
    // 0.3 and 0.5 the new glide starts from wherever the slider stands and takes 0.2 seconds to
    // reach 0.5.
    slider_.Kill();
    Slider* slider = Progress.Get();
    slider_ = tween::To(
        *slider, [slider] { return slider->Value(); }, [slider](float value) { slider->SetValue(value, false); },
        progress, kSliderSeconds);
    // At 1 the bar goes at once, without waiting for the glide to end.
    if (progress >= 1) {
        Progress->GetNode().SetActive(false);
        Button().SetEnabled(true);
    }
}

}  // namespace Tovrin::Common
