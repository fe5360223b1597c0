#pragma once

#include <string>
#include <vector>

#include "app/enums.h"
#include "app/events.h"
#include "engine/engine.h"
#include "framework/architecture/capabilities.h"

namespace Tovrin::Common {

class Loading;

/// The component of the app's only scene that brings the game from the start of the process to the first deal. It
/// starts the services and the requests, puts up the loading screen with its consent gate, and then steps through
/// the bundles, the catalogues, the level files and the menus until the table takes over.
/// It stays for the whole run and turns pauses and resumes into the game's own events.
class LoadingScene final : public Component, public ICanUseArchitecture {
public:
    static void Describe(Fields& fields);

    Handle<Camera> GameCamera;
    /// The table; inactive until the start routine switches it on.
    Handle<Node> GameLayer;

    /// Resident bundles in load order.
    const std::vector<std::string> bundles{"config.ab", "language.ab",   "font.ab",  "shader.ab",
                                           "card.ab",   "background.ab", "common.ab"};
    /// Level files in load order.
    const std::vector<std::string> levelCfg{"fixedLevels",       "guideLevels",        "randomLevels",
                                            "newDealLevels3",    "newDealLevels2",     "dailyLevels",
                                            "draw3RandomLevels", "draw3NewDealLevels", "draw3DailyLevels",
                                            "protectLevels",     "stripLevels"};

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;

    void RequestAdId();
    void SetFrameRate();
    void ShowLoading();
    void ContinueStart();

    Routine Init();
    void StartAdService();
    Routine LoadResidentBundles();
    Routine PreloadJourneyPhoto();
    void LoadThemeConfig();
    Routine LoadCardFace();
    /// Has the workers decode the cards' pictures while the loading screen shows, so that the first deal finds them.
    void PrepareCardPictures();
    void LoadLevelFiles();
    void InitMenu();
    void InitGame();
    void ChooseDefaultBackground();
    Routine InitBannerAdShow();

    void OnShowUpdatePanel(const ShowUpdatePanelEvent& e);
    void ShowUpdatePanel();
    void TryRecordUserLogin();
    void TryReportNewUserLogIn();
    void SetBlur();
    void OnEnterBackground();
    void OnEnterForeground();

    /// Seconds of the local clock at the last pause; 0 when no pause is pending.
    double LevelTime = 0;
    Handle<Loading> loading_;
    int enterNum = 0;
    bool loadBundle = false;
    UpdatePriority update = UpdatePriority::NoUpdate;
};

}  // namespace Tovrin::Common
