#pragma once

#include "app/events.h"
#include "engine/graphics/sprite.h"
#include "engine/text/text.h"
#include "engine/ui/image.h"
#include "framework/resources/localization.h"
#include "framework/ui/ui_panel.h"

namespace Tovrin::Common {

/// Stands in for the bottom menu while a solution is replayed: it shows the moves done over all moves and lets the
/// player pause, change the speed and leave. It only sends events; the replay does the rest.
class GameSolutionMenu final : public UIPanel {
public:
    static void Describe(Fields& fields);

    Handle<Text> Progress;
    SpritePtr PlayImg, PauseImg;
    SpritePtr TimeScale1, TimeScale2, TimeScaleHalf;
    Handle<Image> PlayBtn;
    Handle<Image> TimeScaleBtn;
    Handle<LocalizationText> PlayText;
    Handle<Text> TimeScaleText;

    bool isPlaying = true;
    int clickCount = 0;

    void OnBtnPlay();
    void OnBtnTimeScale();
    void OnBtnExit();

private:
    void OnCreate() override;
    void OnInit(const UIData& uiData) override;
    /// A replay started again opens the menu that is already there.
    void OnOpen(const UIData& uiData) override { OnInit(uiData); }
    void OnClose() override;
    void OnProgress(const GameSolutionProgressEvent& e);
    void ResetView();
    void ShowPlayState();
    void ShowSpeed(const SpritePtr& icon, float mirror, const char* label, float timeScale);
};

/// Offered when a replay has reached its end: leave it, or watch it again.
class GameSolutionTip final : public UIPanel {
public:
    static void Describe(Fields& fields);

    void OnClickBtn(int type);

private:
    void OnInit(const UIData& uiData) override;
};

}  // namespace Tovrin::Common
