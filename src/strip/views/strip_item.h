#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "framework/architecture/capabilities.h"
#include "framework/ui/scale_ani_btn.h"
#include "strip/strip_data.h"

namespace Tovrin::Common {

/// One cell of the picture collection: the picture's icon, its tokens or hidden items, the wins still needed, and one
/// button that unlocks, downloads, plays or views it. The list reuses cells, so everything that a late download or
/// picture reports is checked against the picture that the cell shows now.
class StripItem final : public Component, public ICanUseArchitecture {
public:
    static void Describe(Fields& fields);

    void Init(const std::string& id, bool isComingSoon);
    void OnViewOrPlayBtnClick();

    Handle<Image> img_icon, img_iconVague, img_redPoint, img_progress, img_download, img_progressBg, img_lock;
    Handle<Image> img_viewOrAd;
    Handle<Text> text_viewOrAd, text_unlockTip;
    Handle<ScaleAniBtn> btn_viewOrPlay;
    Handle<Node> ctn_allCloth;
    Handle<Image> img_elementComingSoonBg, img_comingSoonIcon;
    std::string stripId;
    StripConfigData stripConfig;
    bool isDownloading = false;
    bool needDownLoad = false;
    int reachNeedLevelCount = 0;
    bool isStripUnlocked = false;
    bool isStripComplete = false;
    Vec2 tempVector2{0.0f, 17.0f};

private:
    void ShowComingSoon();
    void ReadData();
    void RefreshIcons();
    void LoadRemoteIcon(const std::string& url, Handle<Image> image);
    void RefreshSlots();
    void RefreshButtonAndLine();
    void RefreshDownloadState();
    void RefreshRedPoint();
    bool PreviousPictureReached() const;
    void EnterLevel();
    void OnReward();
    void StartDownload();
    void RequestDownload();
    void OnDownloadProgress(const std::string& id, float progress);
    void OnDownloadEnd(const std::string& id);
    void OnDownloadError(const std::string& id);
    Routine RetryDownload(std::string id, float delay);
    static void ShowDownloadingTip();
};

}  // namespace Tovrin::Common
