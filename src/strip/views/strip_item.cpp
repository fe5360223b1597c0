/*
 * Fills one cell of the picture list and handles its button: view, play, unlock or download. Init
 * binds the cell to a picture, reads its state into fields and then draws each part from those
 * fields. A cell can be bound again while icons, ads or downloads are still under way, so late
 * answers carry the picture id they were asked for and are dropped if `stripId` has changed. Code
 * that changes the state must therefore also refresh the parts that show it.
 */
#include "strip/views/strip_item.h"

#include "app/deployment.h"
#include "app/events.h"
#include "app/resource_tables.h"
#include "framework/audio/audio_kit.h"
#include "framework/resources/asset_bundle_download.h"
#include "framework/resources/localization.h"
#include "framework/resources/res_load.h"
#include "framework/ui/ui_kit.h"
#include "klondike/level_commands.h"
#include "services/ads/ad_commands.h"
#include "strip/strip_commands.h"
#include "strip/strip_function.h"
#include "strip/strip_panel_data.h"
#include "strip/strip_queries.h"
#include "ui/tip_panel_data.h"

namespace Tovrin::Common {
namespace {

constexpr int kSlots = 5;
constexpr Vec2 kItemSlotSize{66.0f, 66.0f};
constexpr Vec2 kTokenSlotSize{80.0f, 80.0f};
constexpr Vec2 kLabelBesideIcon{30.6f, 8.2f};
constexpr Vec2 kLabelAlone{0.0f, 8.2f};
constexpr float kProgressWidth = 100.0f;
constexpr const char* kIconPlaceholder = "common/texture/strip/strip_icon_bg.png";
constexpr const char* kViewIcon = "common/texture/icon/picture.png";
constexpr const char* kPlayIcon = "common/texture/icon/play.png";
constexpr const char* kAdIcon = "common/texture/icon/video.png";
// Names the retry routine, so that Init can stop it when the cell is bound again.
constexpr const char* kRetryRoutine = "retry download";

// The address of the blurred preview shown for a picture that is still out of reach.
std::string PreviewUrl(const std::string& id) {
    return fmt::format("{}/klondike/StripVagueIcon/strip_icon_vague_{}.png", ServerDef::AssetServerHost, id);
}

SpritePtr CachedSprite(const std::string& path) {
    return ResLoad::Instance().GetAssetCache<Sprite>(path);
}

void SetAlpha(Image& image, float alpha) {
    image.Tint.a = alpha;
}

}  // namespace

ENGINE_COMPONENT(StripItem);

void StripItem::Describe(Fields& fields) {
    fields.Required("img_icon", &StripItem::img_icon)
        .Required("img_iconVague", &StripItem::img_iconVague)
        .Required("img_redPoint", &StripItem::img_redPoint)
        .Required("img_progress", &StripItem::img_progress)
        .Required("img_download", &StripItem::img_download)
        .Required("img_progressBg", &StripItem::img_progressBg)
        .Required("img_lock", &StripItem::img_lock)
        .Required("img_viewOrAd", &StripItem::img_viewOrAd)
        .Required("text_viewOrAd", &StripItem::text_viewOrAd)
        .Required("text_unlockTip", &StripItem::text_unlockTip)
        .Required("btn_viewOrPlay", &StripItem::btn_viewOrPlay)
        .Required("ctn_allCloth", &StripItem::ctn_allCloth)
        .Required("img_elementComingSoonBg", &StripItem::img_elementComingSoonBg)
        .Required("img_comingSoonIcon", &StripItem::img_comingSoonIcon);
    fields.Handler("OnViewOrPlayBtnClick", &StripItem::OnViewOrPlayBtnClick);
}

// Binds the cell to a picture. ReadData must come before the refresh steps, since they work from
// the fields it fills. An empty or unknown id falls back to the "coming soon" look, and only the
// unknown one is logged as an error.
void StripItem::Init(const std::string& id, bool isComingSoon) {
    StopRoutine(kRetryRoutine);
    stripId = id;
    if (isComingSoon || id.empty() || !StripFunction::Instance().GetStripConfigData(id)) {
        if (!isComingSoon && !id.empty()) Log::Error("There is no strip picture {}", id);
        return ShowComingSoon();
    }
    img_comingSoonIcon->GetNode().SetActive(false);
    img_elementComingSoonBg->GetNode().SetActive(false);
    ReadData();
    RefreshIcons();
    RefreshSlots();
    RefreshButtonAndLine();
    RefreshDownloadState();
    RefreshRedPoint();
}

void StripItem::ShowComingSoon() {
    // With the id empty, a click does nothing, and late answers for the former picture no longer
    // match.
    stripId.clear();
    img_comingSoonIcon->GetNode().SetActive(true);
    img_elementComingSoonBg->GetNode().SetActive(true);
    text_unlockTip->GetNode().SetActive(true);
    text_unlockTip->Value = Localization::GetString("coming_soon");
    btn_viewOrPlay->GetNode().SetActive(false);
    img_download->GetNode().SetActive(false);
    img_progressBg->GetNode().SetActive(false);
    img_redPoint->GetNode().SetActive(false);
    img_icon->GetNode().SetActive(false);
    img_iconVague->GetNode().SetActive(false);
    img_lock->GetNode().SetActive(false);
    ctn_allCloth->SetActive(false);
}

void StripItem::ReadData() {
    // The pointer is not tested here, because Init has already turned away ids without a
    // configuration. The copy keeps the cell independent of the pointer afterwards.
    stripConfig = *StripFunction::Instance().GetStripConfigData(stripId);
    // A picture without a bundle address has nothing to download, so the downloader is not asked.
    isDownloading = !stripConfig.abUrl.empty() && AssetBundleDownload::Instance().IsAssetDownloading(stripConfig.abUrl);
    needDownLoad = SendQuery<IsStripNeedDownloadQuery>(stripId);
    reachNeedLevelCount = SendQuery<GetStripLevelReachNeedLevelCountQuery>(stripId);
    isStripUnlocked = SendQuery<IsStripUnlockQuery>(stripId);
    isStripComplete = SendQuery<IsStripCompleteQuery>(stripId);
}

void StripItem::RefreshIcons() {
    // An unlocked picture counts as reached even if its level count is still too low, for instance
    // after the configuration raised needLevel.
    const bool reached = reachNeedLevelCount <= 0 || isStripUnlocked;
    img_icon->GetNode().SetActive(reached);
    img_iconVague->GetNode().SetActive(!reached);
    if (stripConfig.iconUrl.empty()) {
        StripFunction::Instance().SetStripIcon(stripId, *img_icon);
    } else {
        // The placeholder fills the cell until the remote icon arrives, and stays if the load
        // yields no sprite.
        img_icon->Sprite = CachedSprite(kIconPlaceholder);
        LoadRemoteIcon(stripConfig.iconUrl, img_icon);
    }
    // Transparent and without a sprite until its own preview arrives, so a rebound cell does not
    // show the former picture's preview.
    SetAlpha(*img_iconVague, 0.0f);
    img_iconVague->Sprite = nullptr;
    if (!reached) LoadRemoteIcon(PreviewUrl(stripId), img_iconVague);
}

// Loads a sprite into one of the cell's images. The id is captured at the time of the request and
// compared on arrival: if the cell was asked for picture 3 and now shows 8, the sprite for 3 is
// dropped. An inactive cell does not load at all.
void StripItem::LoadRemoteIcon(const std::string& url, Handle<Image> image) {
    if (!GetNode().IsActive()) return;
    const std::string id = stripId;
    const auto show = WhileAlive(this, [this, id, image](const SpritePtr& sprite) {
        if (id != stripId || !image || !sprite) return;
        image->Sprite = sprite;
        SetAlpha(*image, 1.0f);
    });
    ResLoad::Instance().LoadLocalSprite(url, show, id);
}

void StripItem::RefreshSlots() {
    ctn_allCloth->SetActive(true);
    const bool explore = stripConfig.stripType == StripType::Explore;
    const int count = explore ? std::ssize(stripConfig.exParam) : std::ssize(stripConfig.changeParts);
    // Bounded by both the slot constant and the children present. With three parts, slots 0 to 2
    // are shown and the rest are hidden, which also clears what a former picture used.
    for (int i = 0; i < kSlots && i < ctn_allCloth->ChildCount(); ++i) {
        Node& slot = ctn_allCloth->Child(i);
        // Hidden items get a visible slot background; for cloth tokens it is fully transparent.
        if (auto* back = slot.Get<Image>()) back->Tint = explore ? kWhite : Color{0.0f, 0.0f, 0.0f, 0.0f};
        slot.SetActive(i < count);
        if (i >= count || slot.ChildCount() == 0) continue;
        Node& icon = slot.Child(0);
        if (explore) {
            icon.SetSize(kItemSlotSize);
            if (auto* image = icon.Get<Image>()) {
                // The second number of an exParam entry selects the item's sprite.
                image->Sprite = CachedSprite(StripFunction::HiddenItemSpritePath(stripConfig.exParam[i].at(1)));
            }
        } else {
            icon.SetSize(kTokenSlotSize);
            StripFunction::SetClothSprite(stripConfig.changeParts[i], icon);
        }
    }
}

/// Whether the picture before this one is within reach. A gap in the ids leaves it out of reach.
bool StripItem::PreviousPictureReached() const {
    const auto number = StripIdNumber(stripId);
    // Without a number there is no previous id to work out, so the picture before it counts as not
    // reached.
    if (!number) return false;
    if (*number == 1) return true;
    // Ids are taken as consecutive numbers, so picture 7 asks about "6". If "6" is not configured,
    // the query returns the largest int and the test below fails.
    const std::string previous = std::to_string(*number - 1);
    return SendQuery<GetStripLevelReachNeedLevelCountQuery>(previous) <= 0 || SendQuery<IsStripUnlockQuery>(previous);
}

// Draws one of three states: locked with a hint, playable, or finished and open for viewing. It is
// called again after an unlock, so it sets icon, text and position anew instead of relying on what
// was there.
void StripItem::RefreshButtonAndLine() {
    const bool outOfReach = reachNeedLevelCount > 0 && !isStripUnlocked;
    text_unlockTip->GetNode().SetActive(outOfReach);
    btn_viewOrPlay->GetNode().SetActive(!outOfReach);
    img_lock->GetNode().SetActive(outOfReach);
    if (outOfReach) {
        const std::string count = fmt::format("<color=#A8470C>{}</color>", reachNeedLevelCount);
        // Only the next picture in line tells how many levels are missing; those further on just
        // say that they are locked.
        text_unlockTip->Value = PreviousPictureReached()
                                    ? fmt::format(fmt::runtime(Localization::GetString("play_more_game")), count)
                                    : Localization::GetString("to_be_unlocked");
        return;
    }
    Node& label = text_viewOrAd->GetNode();
    img_viewOrAd->GetNode().SetActive(true);
    // A finished Explore picture can be played again, so it keeps the play label. Only a finished
    // Strip picture changes to viewing.
    if (!isStripComplete || stripConfig.stripType == StripType::Explore) {
        text_viewOrAd->Value = Localization::GetString("common_play");
        img_viewOrAd->Sprite = CachedSprite(stripConfig.needAdUnlock == 1 ? kAdIcon : kPlayIcon);
        label.SetLocalPosition(kLabelBesideIcon);
        // Once unlocked there is no ad or play icon to show, so the label moves into the space the
        // icon leaves.
        if (isStripUnlocked) {
            img_viewOrAd->GetNode().SetActive(false);
            label.SetLocalPosition(kLabelAlone);
        }
    } else {
        text_viewOrAd->Value = Localization::GetString("common_view");
        img_viewOrAd->Sprite = CachedSprite(kViewIcon);
        label.SetLocalPosition(kLabelBesideIcon);
    }
}

void StripItem::RefreshDownloadState() {
    img_progressBg->GetNode().SetActive(isDownloading);
    // The download mark and the progress bar exclude each other, and the mark waits until the
    // picture's level count is reached.
    img_download->GetNode().SetActive(!isDownloading && needDownLoad && reachNeedLevelCount <= 0);
    // A running download reports to whichever cell shows its picture now.
    if (isDownloading) RequestDownload();
}

void StripItem::RefreshRedPoint() {
    // The point is read and shown before the command is sent. It therefore stays visible in this
    // cell until the next refresh, although the command has gone out.
    const bool redPoint = SendQuery<IsStripLevelHaveRedPointQuery>(stripId);
    img_redPoint->GetNode().SetActive(redPoint);
    if (redPoint) SendCommand<ClearStripRedPointCommand>(stripId);
}

// The order of the tests decides the action. A running download comes first, so nothing is entered
// or requested twice. A finished Strip picture opens the view panel, while a finished Explore
// picture falls through to the unlocked case. Only then do the two ways of unlocking follow.
void StripItem::OnViewOrPlayBtnClick() {
    if (stripId.empty()) return;
    AudioKit::PlaySound(AudioRes::BTN_CLICK);
    if (isDownloading) return ShowDownloadingTip();
    if (isStripComplete && stripConfig.stripType == StripType::Strip) {
        StripViewPanelData data;
        data.stripId = stripId;
        UIKit::OpenPanel(PrefabRes::STRIP_VIEW_PANEL, {.Level = UILevel::Panel, .Data = data});
        return;
    }
    if (isStripUnlocked) return needDownLoad ? StartDownload() : EnterLevel();
    if (stripConfig.needAdUnlock == 1) {
        SendCommand<ShowRewardAdCommand>(ENUM_AD_LOCATION::UnlockStripRewardAd, WhileAlive(this, [this, id = stripId] {
                                             // The cell may show another picture when the ad ends;
                                             // the reward is then not applied to that one.
                                             if (id == stripId) OnReward();
                                         }));
        return;
    }
    // A free unlock does not enter the level. It redraws the button and fetches the bundle if
    // needed, and the next click starts the game.
    SendCommand<UnlockStripLevelCommand>(stripId);
    isStripUnlocked = true;
    RefreshButtonAndLine();
    if (needDownLoad) StartDownload();
}

// Unlocks first, so the reward holds whatever the state of the bundle. The download state is then
// asked anew, since the fields were read before the ad and may be out of date.
void StripItem::OnReward() {
    SendCommand<UnlockStripLevelCommand>(stripId);
    isStripUnlocked = true;
    RefreshButtonAndLine();
    if (AssetBundleDownload::Instance().IsAssetDownloading(stripConfig.abUrl)) return ShowDownloadingTip();
    // A download that failed while the ad ran leaves nothing to enter yet.
    needDownLoad = SendQuery<IsStripNeedDownloadQuery>(stripId);
    if (needDownLoad) return StartDownload();
    EnterLevel();
}

void StripItem::EnterLevel() {
    UIKit::ClosePanel(PrefabRes::STRIP_MAIN_PANEL);
    // The picture has to be set as current before the level is requested, as the strip queries
    // take their data from the current picture.
    SendCommand<SetCurStripLevelCommand>(stripId);
    SendCommand<GetStripLevelCommand>();
    SendEvent<ShowMenuEvent>();
}

void StripItem::ShowDownloadingTip() {
    HintData tip;
    tip.TextID = "res_downloading";
    UIKit::OpenPanel(PrefabRes::COMMON_TIP,
                     {.Level = UILevel::AlwayTop, .Action = PanelOpenAction::Normal, .Data = tip});
}

void StripItem::StartDownload() {
    // The flag is set before the request, so a click made meanwhile shows the tip instead of
    // starting another download.
    isDownloading = true;
    img_progressBg->GetNode().SetActive(true);
    img_download->GetNode().SetActive(false);
    RequestDownload();
}

// Used both to start a download and to attach this cell to one already running. The callbacks
// carry the id, so progress for a picture the cell no longer shows is ignored.
void StripItem::RequestDownload() {
    const std::string id = stripId;
    DownloadCallbacks callbacks{
        .callbackObject = Handle<Object>(&GetNode()),
        .downloadEndCallback = [this, id] { OnDownloadEnd(id); },
        .downloadErrorCallback = [this, id](const std::string&) { OnDownloadError(id); },
        .downloadingCallback = [this, id](float progress) { OnDownloadProgress(id, progress); },
    };
    // The file name carries ".ab", while the check for an existing bundle uses the bare abName.
    AssetBundleDownload::Instance().RequestAssetBundleAsync(stripConfig.abName + ".ab", stripConfig.abUrl,
                                                            std::move(callbacks));
}

void StripItem::OnDownloadProgress(const std::string& id, float progress) {
    if (id != stripId) return;
    img_progressBg->GetNode().SetActive(true);
    // The bar's width follows the progress, so 0.4 gives a width of 40. The height in
    // `tempVector2` is left as it is.
    tempVector2.x = progress * kProgressWidth;
    img_progress->GetNode().SetSizeDelta(tempVector2);
}

void StripItem::OnDownloadEnd(const std::string& id) {
    if (id != stripId) return;
    // The flags change along with the marks, because the next click decides from them: an unlocked
    // picture can now be entered.
    isDownloading = false;
    needDownLoad = false;
    img_progressBg->GetNode().SetActive(false);
    img_download->GetNode().SetActive(false);
}

void StripItem::OnDownloadError(const std::string& id) {
    if (id != stripId) return;
    // Both flags are set before the retry is planned, since RetryDownload goes ahead only if the
    // bundle is still needed and no download is running. The download mark returns, so the player
    // can also start it by hand during the wait.
    isDownloading = false;
    needDownLoad = true;
    img_progressBg->GetNode().SetActive(false);
    img_download->GetNode().SetActive(true);
    // Asked again by the rule of the bundle downloads, which also refuses one that failed for good.
    const auto& downloads = AssetBundleDownload::Instance();
    if (!downloads.HasFailedForGood(stripConfig.abUrl))
        StartRoutine(RetryDownload(id, downloads.RetryDelay(stripConfig.abUrl)), kRetryRoutine);
}

Routine StripItem::RetryDownload(std::string id, float delay) {
    co_await WaitSeconds(delay);
    // The state is tested again after the wait. By then the cell may show another picture, or the
    // player may have started the download with a click.
    if (id == stripId && needDownLoad && !isDownloading) StartDownload();
}

}  // namespace Tovrin::Common
