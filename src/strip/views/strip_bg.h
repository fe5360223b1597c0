#pragma once

#include <string>
#include <vector>

#include "app/events.h"
#include "engine/engine.h"
#include "engine/graphics/particles.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "framework/architecture/capabilities.h"
#include "strip/strip_data.h"

namespace Tovrin::Framework {
class ScaleAniBtn;
}

namespace Tovrin::Common {

/// The root of every strip picture. Behind the table it takes a cloth layer off for each cloth token and runs the
/// magnifier search of an Explore picture; in the view panel it only shows and hides layers. Everything that lasts
/// comes from the player's record, so a rebuilt picture looks the same.
class StripBg final : public Component, public ICanUseArchitecture {
public:
    static void Describe(Fields& fields);

    /// The area is the size that the picture must cover; `forBg` is true behind the table.
    void Init(const std::string& id, Vec2 area, bool background);
    void ChangeClothShowState(int clothType, bool show);
    /// Brings the cards and the menus back and lets the table go on.
    void EndStripControl();

    /// The cover scale of a 1080 x 1920 picture over an area.
    static float CoverScale(Vec2 area);

    // Magnifier input, from the lenses.
    void OnMagnifierTouchDown(const PointerEvent& event);
    void OnMagnifierTouchMove(const PointerEvent& event);
    void OnMagnifierTouchEnd(const PointerEvent& event);
    void OnBtnUpgradeClick();
    void ClickClose();

    Handle<Node> img_plusMagnifierMask, img_normalMagnifierMask, img_scanLightMask, img_magnifierBg;
    Handle<ScaleAniBtn> btn_upGrade;
    Handle<CanvasGroup> canvasGroup;
    int curStripCloth = 0;
    bool forBg = false;
    Vec2 adaptSize{0.0f};
    std::string stripId;
    int magnifierState = 0;
    Handle<Node> img_curMagnifier;
    Vec2 curMagnifierSize{0.0f};
    Handle<ParticleSystem> strip_light;
    Vec2 offset{0.0f}, touchDownPos{0.0f}, touchMovePos{0.0f};
    Vec2 screenSize{0.0f};
    Vec2 magnifierYPosRange{0.0f};
    std::vector<Handle<Node>> allHidden;
    int curFindHiddenIndex = -1;
    Vec2 defaultMagnifierPos{280.0f, -230.0f};
    bool needRefreshMaskStateOnMoveStart = false;
    Handle<Node> btn_close;
    Handle<Node> effect_upGradeMagnifier;
    Handle<Node> ctn_hintObj;

private:
    void OnCreate() override;

    const StripConfigData& Picture() const { return stripConfigData_; }
    const StripUserData& Record() const;
    Node* Cloth(int number) const;
    void RefreshShownState();

    // Taking a cloth off
    void OnCollectCloth(const CollectCardStripClothEvent& e);
    Routine FlyClothToken(Handle<Node> token);
    /// A token's flight from the card onto the picture, bent towards its target.
    static PropFlyParam TokenFlight(Node& flown, Vec2 end, std::function<void()> landed);
    void FadeClothAway(Node& layer);
    void PlayLightBurst(Node& layer);
    Routine EndAfter(float seconds);

    // The magnifier search
    void BindMagnifier();
    void CollectHiddenItems();
    void CreateQuitButton();
    void SetVerticalLimits();
    void RestoreMagnifier();
    Node& CurrentLens() const { return *img_curMagnifier; }
    void ShowLenses(bool isPlus, bool active);
    void OnMagnifierStateChange(const MagnifierStateChangeEvent& e);
    void ReceiveLensToken(bool isPlus, Handle<Node> token);
    void RefreshMaskState(int canMaskOrder, bool forWin = false);
    int FindItemInLens() const;
    void OnFindHidden(const FindHiddenEvent& e);
    Routine AfterFind();
    void OnUpGradeMagnifier();

    void StartTipCountdown();
    void StopTipCountdown();
    Routine TipCountdown();
    void StartQuitCountdown();
    Routine QuitCountdown();
    void HideQuitButton();
    void StopHand();
    void StartHintCountdown();
    Routine HintCountdown();
    void EndHint();
    Routine FindCountdown();

    StripConfigData stripConfigData_;
    Tween fade_;
};

}  // namespace Tovrin::Common
