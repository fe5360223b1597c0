// The magnifier search of an Explore picture: the lenses, the hidden items, the hints, the upgrade and the quit.

#include "app/hall_model.h"
#include "app/resource_tables.h"
#include "engine/animation/animator.h"
#include "engine/core/device.h"
#include "engine/ui/image.h"
#include "framework/audio/audio_kit.h"
#include "framework/resources/localization.h"
#include "framework/resources/res_load.h"
#include "framework/ui/scale_ani_btn.h"
#include "framework/ui/screen_adapter.h"
#include "framework/ui/ui_kit.h"
#include "framework/ui/ui_root.h"
#include "framework/ui/widgets.h"
#include "klondike/level_commands.h"
#include "klondike/timer_commands.h"
#include "services/ads/ad_commands.h"
#include "strip/strip_commands.h"
#include "strip/strip_function.h"
#include "strip/strip_model.h"
#include "strip/strip_queries.h"
#include "strip/views/strip_bg.h"
#include "ui/panel_data.h"

namespace Tovrin::Common {
namespace {

constexpr const char* kUpgradeButton = "common/prefab/strip/btn_upgrade.prefab";
constexpr const char* kQuitButton = "common/prefab/strip/btn_exitStrip.prefab";
constexpr const char* kUpgradeLight = "common/prefab/strip/prefab_fdj_light.prefab";
constexpr Vec2 kUpgradeButtonPos{30.0f, 101.0f};
constexpr Vec2 kUpgradedLensPos{279.0f, -228.61f};
constexpr Vec2 kUpgradeLightPos{28.0f, -38.0f};
constexpr float kUpgradeLightSeconds = 1.3f;
constexpr float kQuitButtonInset = 90.0f;
// Taken off both the width and the height of the lens, so the search area loses 12 units on each
// side: a lens of 224 by 224 searches 200 by 200.
constexpr float kLensFrame = 24.0f;
constexpr float kTipDelay = 3.0f;
constexpr float kQuitDelay = 2.0f;
constexpr float kHintDelay = 15.0f;
constexpr float kFindSeconds = 1.2f;
constexpr float kAfterFindSeconds = 2.0f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kPlusTokenScale = 0.21f;
constexpr float kNormalTokenScale = 0.25f;
// The depth shown once the magnifier is upgraded; the refresh for a win passes it too.
constexpr int kNormalDepth = 1;

namespace Countdown {
// These names are the keys by which a routine is started and stopped, so they must differ: with a
// shared name, stopping one countdown would stop another.
constexpr const char* Tip = "tip countdown";
constexpr const char* Quit = "quit countdown";
constexpr const char* Hint = "hint countdown";
constexpr const char* Find = "find countdown";
constexpr const char* AfterFind = "after find";
}  // namespace Countdown

void PlayClip(Node& lens, const char* clip) {
    if (!lens.IsActive()) return;
    if (auto* animator = lens.Get<Animator>()) animator->Play(clip);
}

/// Opens the question panel over the picture, which lies behind the table, with its backdrop scaled to the width.
void AskOverPicture(Node& picture, CommonQuestionTipPanelData question) {
    // The panel is moved beside the picture's parent, keeping its local transform. The backdrop
    // grows by the ratio of panel width to design width, so a panel 1.2 times as wide gets 1.2
    // times its scale. If no panel opens, the question is dropped and neither action is set up.
    UIPanel* panel =
        UIKit::OpenPanel(PrefabRes::PREFAB_COMMON_QUESTION_TIP,
                         {.Level = UILevel::Panel, .Action = PanelOpenAction::Fade, .Data = std::move(question)});
    if (!panel) return;
    Node* grandparent = picture.Parent() ? picture.Parent()->Parent() : nullptr;
    if (grandparent) panel->GetNode().SetParent(grandparent, false);
    if (Node* bg = panel->GetNode().Find("Bg")) {
        bg->SetScale(bg->Scale() * (panel->GetNode().Size().x / GameConfig::DesignResolution.x));
    }
}

// Accepts null, so callers can pass the result of a Find or an unset handle directly.
void SetActive(Node* node, bool active) {
    if (node) node->SetActive(active);
}

/// The item's depth and icon.
int Depth(const std::vector<int>& item) {
    return item.at(0);
}

}  // namespace

// Finds the lenses and wires their input. Without both lenses it stops early, before the hidden
// items are collected, which is why the later methods test both handles again.
void StripBg::BindMagnifier() {
    Node& root = GetNode();
    img_magnifierBg = root.Find("img_magnifierBg");
    img_normalMagnifierMask = root.Find("img_normalMagnifierMask");
    img_plusMagnifierMask = root.Find("img_plusMagnifierMask");
    img_scanLightMask = root.Find("img_scanLightMask");
    if (!img_normalMagnifierMask || !img_plusMagnifierMask) return;

    Node* upgrade = img_normalMagnifierMask->Find("btn_upgrade");
    if (!upgrade) {
        // A button already inside the lens is kept where it stands; only a newly made one is
        // positioned.
        upgrade = ResLoad::Instance().Instantiate(kUpgradeButton, img_normalMagnifierMask.Get());
        if (upgrade) upgrade->SetAnchoredPosition(kUpgradeButtonPos);
    }
    btn_upGrade = upgrade ? upgrade->Get<ScaleAniBtn>() : nullptr;
    if (btn_upGrade) btn_upGrade->onClick.Add(this, [this] { OnBtnUpgradeClick(); });

    // Both lenses share the same handlers, which act on the current lens, so an upgrade needs no
    // new wiring.
    for (Node* lens : {img_normalMagnifierMask.Get(), img_plusMagnifierMask.Get()}) {
        auto& listener = UIEventListener::Get(*lens);
        listener.onPointerDown.Add(this, [this](const PointerEvent& e) { OnMagnifierTouchDown(e); });
        listener.onDrag.Add(this, [this](const PointerEvent& e) { OnMagnifierTouchMove(e); });
        listener.onPointerUp.Add(this, [this](const PointerEvent& e) { OnMagnifierTouchEnd(e); });
    }
    if (Picture().stripType == StripType::Explore) CollectHiddenItems();
}

// Keeps allHidden parallel to exParam: entry i belongs to item i. A missing node is logged and
// stored as an empty handle instead of being skipped, because skipping would shift the index of
// every later item. Items found earlier start inactive.
void StripBg::CollectHiddenItems() {
    allHidden.clear();
    for (int i = 0; i < std::ssize(Picture().exParam); ++i) {
        Log::Info("ctn_hidden_ {}", i);
        Node* item = GetNode().Find(fmt::format("ctn_hidden_{}", i));
        if (!item) Log::Error("The strip picture {} has no ctn_hidden_{}", stripId, i);
        allHidden.emplace_back(item);
        SetActive(item, !SendQuery<IsItemBeFoundQuery>(i));
    }
}

void StripBg::CreateQuitButton() {
    Node* button = ResLoad::Instance().Instantiate(kQuitButton, &GetNode());
    if (!button) return;
    const Node* parent = GetNode().Parent();
    const Vec2 area = parent ? parent->Size() : screenSize;
    const float scale = GetNode().Scale().x;
    // The button is a child of the scaled picture, so the parent's size is divided by that scale
    // before the inset is taken off. For an area of 1080 by 1920 and a scale of 1.2, it lands at x
    // = 540 / 1.2 - 90 = 360 and y = 1920 / 1.2 - 90 = 1510.
    button->SetAnchoredPosition({area.x * 0.5f / scale - kQuitButtonInset, area.y / scale - kQuitButtonInset});
    if (auto* press = button->Get<ScaleAniBtn>()) press->onClick.Add(this, [this] { ClickClose(); });
    btn_close = button;
    // Stays hidden until the quit countdown runs out.
    button->SetActive(false);
}

// Stores two local y values, not a point: x is the upper limit, from the full screen height, and y
// the lower one, from screen zero. The drag handler relies on this order.
void StripBg::SetVerticalLimits() {
    const Vec2 screen = Device().ScreenSize;
    magnifierYPosRange = {ScreenToLocal(GetNode(), screen).y, ScreenToLocal(GetNode(), Vec2{0.0f}).y};
}

// Rebuilds the lens from the saved record. An upgrade or state 2 selects the plus lens; the normal
// lens shows only in state 1 without an upgrade. The current lens is chosen first because the
// size, position and countdowns below all work on it.
void StripBg::RestoreMagnifier() {
    const auto& record = Record();
    magnifierState = record.magnifierState;
    const bool plus = record.upGradeMagnifier > 0 || magnifierState == 2;
    if (!img_normalMagnifierMask || !img_plusMagnifierMask) return;
    img_curMagnifier = plus ? img_plusMagnifierMask : img_normalMagnifierMask;
    SetActive(CurrentLens().Find("img_tipDragBg"), false);
    curMagnifierSize = CurrentLens().Size() - Vec2{kLensFrame};
    img_plusMagnifierMask->SetActive(plus);
    img_normalMagnifierMask->SetActive(record.upGradeMagnifier == 0 && magnifierState == 1);
    CurrentLens().SetLocalPosition(defaultMagnifierPos);
    if (magnifierState == 0) {
        SetActive(img_magnifierBg.Get(), false);
    } else {
        StartQuitCountdown();
        // The picture is refreshed with mask order 0 below, and the first drag applies the
        // recorded state instead.
        needRefreshMaskStateOnMoveStart = true;
        SetActive(img_magnifierBg.Get(), true);
    }
    RefreshMaskState(0);
    StartTipCountdown();
    StartHintCountdown();
}

// Turns on at most one lens; with active false both go dark.
void StripBg::ShowLenses(bool isPlus, bool active) {
    img_normalMagnifierMask->SetActive(!isPlus && active);
    img_plusMagnifierMask->SetActive(isPlus && active);
}

// Switches the lens on or off. Without a token the change is immediate; with one, ReceiveLensToken
// shows the lens when its copy lands. OnFindHidden also calls this to put the lens away.
void StripBg::OnMagnifierStateChange(const MagnifierStateChangeEvent& e) {
    if (!img_normalMagnifierMask || !img_plusMagnifierMask) return;
    img_curMagnifier = e.isPlus ? img_plusMagnifierMask : img_normalMagnifierMask;
    SetActive(CurrentLens().Find("img_tipDragBg"), false);
    SetActive(CurrentLens().Find("text_tipDrag"), false);
    // 0 means no lens, 1 the normal one and 2 the plus one. Item depths are compared with this
    // number.
    magnifierState = !e.active ? 0 : e.isPlus ? 2 : 1;
    CurrentLens().SetLocalPosition(defaultMagnifierPos);
    needRefreshMaskStateOnMoveStart = e.active;
    if (!e.ctn_magnifierToken) {
        curMagnifierSize = CurrentLens().Size() - Vec2{kLensFrame};
        ShowLenses(e.isPlus, e.active);
        StartTipCountdown();
        if (!e.active) {
            SetActive(img_magnifierBg.Get(), false);
            RefreshMaskState(0);
            // Leaves before the quit and hint countdowns, which are meant only for a lens in use.
            return;
        }
    } else {
        ReceiveLensToken(e.isPlus, e.ctn_magnifierToken);
    }
    // With a token these waits begin now, while the copy is still flying, not when it lands.
    StartQuitCountdown();
    StartHintCountdown();
}

/// A copy of the lens grows out of the token on the card and flies to where the lens waits.
void StripBg::ReceiveLensToken(bool isPlus, Handle<Node> token) {
    StopHand();
    Node& copy = CurrentLens().Clone(&GetNode());
    PlayClip(copy, "strip_hand_stop");
    copy.SetActive(true);
    // Only the copy's own image is made transparent; its children keep their tints.
    if (auto* image = copy.Get<Image>()) image->Tint = Color{1.0f, 1.0f, 1.0f, 0.0f};
    copy.SetScale(0.0f);
    SetActive(copy.Find("btn_upgrade"), false);
    copy.SetLocalPosition(ScreenToLocal(GetNode(), ScreenPosition(*token)));

    // Runs at the end of the flight, which may outlast the picture, hence the WhileAlive guard.
    // The real lens is shown only here, so it does not appear beside its flying copy.
    const auto landed = WhileAlive(this, [this, isPlus] {
        SendEvent(AllUIFadeEvent{false, kFadeSeconds});
        curMagnifierSize = CurrentLens().Size() - Vec2{kLensFrame};
        ShowLenses(isPlus, true);
        CurrentLens().SetLocalPosition(defaultMagnifierPos);
        StartTipCountdown();
        SetActive(img_magnifierBg.Get(), true);
        SetActive(CurrentLens().Find("btn_upgrade"), true);
    });
    // The target is the current lens's position, so the caller must have moved that lens to its
    // waiting place before this runs.
    PropFlyParam flight = TokenFlight(copy, CurrentLens().Position(), landed);
    flight.StartScale = isPlus ? kPlusTokenScale : kNormalTokenScale;
    flight.EndScale = GetNode().Scale().x;
    flight.showEndEffect = false;
    SendEvent(PropFlyEvent{std::move(flight)});
}

// Sets which cloth layers react to the lens and which item icons show. Order 0 is used while no
// lens is being dragged, and forWin opens every layer and hides every icon.
void StripBg::RefreshMaskState(int canMaskOrder, bool forWin) {
    const int upgraded = Record().upGradeMagnifier;
    for (const auto& layer : Picture().clothDepth) {
        Node* cloth = Cloth(layer.at(0));
        if (!cloth) continue;
        const int depth = layer.at(1);
        if (auto* image = cloth->Get<Image>()) image->Maskable = depth <= canMaskOrder || forWin;
        // An upgrade reaches further for the soft mask than for Maskable. With canMaskOrder 1 and
        // one upgrade, a cloth of depth 1 gets both, while one of depth 2 gets only the soft mask.
        if (auto* mask = cloth->Get<SoftMask>()) mask->SetEnabled(depth <= canMaskOrder + upgraded || forWin);
    }
    const auto& items = Picture().exParam;
    for (int i = 0; i < std::ssize(items) && i < std::ssize(allHidden); ++i) {
        if (!allHidden[i] || allHidden[i]->ChildCount() == 0) continue;
        Node& icon = allHidden[i]->Child(0);
        const std::string sprite = SendQuery<GetStripProgressIconByIndex>(i, i);
        if (auto* image = icon.Get<Image>()) image->Sprite = ResLoad::Instance().GetAssetCache<Sprite>(sprite);
        // Without an upgrade an icon shows only at exactly the current order, so order 1 shows
        // depth 1 and not depth 2. After an upgrade only depth 1 shows, whatever the order.
        const bool depthShows = upgraded >= 1 ? Depth(items[i]) == kNormalDepth : Depth(items[i]) == canMaskOrder;
        icon.SetActive(!SendQuery<IsItemBeFoundQuery>(i) && !forWin && depthShows);
    }
}

void StripBg::OnMagnifierTouchDown(const PointerEvent& event) {
    if (!img_curMagnifier) return;
    touchDownPos = ScreenToLocal(GetNode(), event.Position);
    // Remembers where the lens was gripped, so it does not jump to the finger. With the lens at
    // (0, -100) and a touch at (20, -90) the offset is (-20, -10); dragging to (50, -40) puts the
    // lens at (30, -50).
    offset = CurrentLens().LocalPosition() - touchDownPos;
    StopTipCountdown();
    StopHand();
    if (btn_upGrade) btn_upGrade->GetNode().SetActive(false);
}

void StripBg::OnMagnifierTouchMove(const PointerEvent& event) {
    if (!img_curMagnifier) return;
    SendCommand<ResetCountDownShowAdTimerDurationCommand>();
    // The exchange clears the flag, so this costly refresh runs on the first drag after a lens
    // appears and not on every move.
    if (std::exchange(needRefreshMaskStateOnMoveStart, false)) {
        RefreshMaskState(Record().magnifierState);
        SetActive(img_magnifierBg.Get(), false);
        StartHintCountdown();
    }
    touchMovePos = ScreenToLocal(GetNode(), event.Position);
    // The limits apply to the centre of the lens, so half of it can pass the side edges.
    const float x = std::clamp(touchMovePos.x + offset.x, -screenSize.x / 2, screenSize.x / 2);
    const float y = std::max(std::min(touchMovePos.y + offset.y, magnifierYPosRange.x), magnifierYPosRange.y);
    CurrentLens().SetLocalPosition({x, y});

    const int found = FindItemInLens();
    // The lens has left the item: the glow ends, the find countdown is cancelled and the wait for
    // a hint starts over.
    if (found < 0 && curFindHiddenIndex >= 0) {
        if (Node* item = allHidden.at(curFindHiddenIndex).Get(); item && item->ChildCount() > 0) {
            StripFunction::Instance().KillImageHightLight(item->Child(0));
        }
        curFindHiddenIndex = -1;
        StopRoutine(Countdown::Find);
        StartHintCountdown();
    } else if (found >= 0 && curFindHiddenIndex < 0) {
        // The countdown reads this index when it ends, so it is set before the routine starts.
        // FindItemInLens returns only items with an active icon, which makes Child(0) valid here.
        curFindHiddenIndex = found;
        StripFunction::Instance().ImageHightLightBreath(allHidden[found]->Child(0), true, true, 1.0f, 2.0f, 0.4f, 1.0f);
        StartRoutine(FindCountdown(), Countdown::Find);
        EndHint();
    }
}

// Restarts only the tip countdown. A running find countdown goes on, so an item can still be found
// after the finger lifts.
void StripBg::OnMagnifierTouchEnd(const PointerEvent&) {
    StartTipCountdown();
}

// The lens must hold an item for 1.2 seconds. The index is read after the wait and checked again,
// since it is shared with the drag handler.
Routine StripBg::FindCountdown() {
    co_await WaitSeconds(kFindSeconds);
    const int index = curFindHiddenIndex;
    if (index < 0 || index >= std::ssize(allHidden) || !allHidden[index]) co_return;
    Node& item = *allHidden[index];
    if (item.ChildCount() > 0) StripFunction::Instance().KillImageHightLight(item.Child(0));
    SendCommand<FindItemCommand>(index, Handle<Node>(&item));
}

// Returns the lowest index whose whole rectangle lies inside the lens, or -1. Items and lens are
// compared by local position, so they must share one parent space.
int StripBg::FindItemInLens() const {
    const auto& items = Picture().exParam;
    const int upgraded = Record().upGradeMagnifier;
    const Vec2 lens = CurrentLens().LocalPosition();
    const Vec2 lensHalf = curMagnifierSize / 2.0f;
    for (int i = 0; i < std::ssize(items) && i < std::ssize(allHidden); ++i) {
        const Node* item = allHidden[i].Get();
        // After an upgrade the depth and found tests are skipped, and the active icon below
        // decides instead; RefreshMaskState leaves icons active only for unfound items.
        const bool eligible = (Depth(items[i]) == magnifierState && !SendQuery<IsItemBeFoundQuery>(i)) || upgraded > 0;
        if (!eligible || !item || item->ChildCount() == 0 || !item->Child(0).IsActive()) continue;
        const Vec2 center = item->LocalPosition();
        const Vec2 half = item->Size() / 2.0f;
        // Touching the lens is not enough. With a half width of 100 at x = 0, an item of half
        // width 20 fits at x = 75, reaching 95, but not at 85, reaching 105.
        const bool inside = center.x - half.x >= lens.x - lensHalf.x && center.x + half.x <= lens.x + lensHalf.x &&
                            center.y - half.y >= lens.y - lensHalf.y && center.y + half.y <= lens.y + lensHalf.y;
        if (inside) return i;
    }
    return -1;
}

void StripBg::OnFindHidden(const FindHiddenEvent&) {
    if (!forBg) return;
    // The lens kind is read from magnifierState before the call resets that state to 0.
    OnMagnifierStateChange({.isPlus = magnifierState == 2, .active = false});
    StartRoutine(AfterFind(), Countdown::AfterFind);
    HideQuitButton();
}

// Waits two seconds, then either ends control or, if the picture is won, uncovers everything
// first. On a win EndStripControl is handed to the victory event as a callback rather than called
// here.
Routine StripBg::AfterFind() {
    co_await WaitSeconds(kAfterFindSeconds);
    if (!SendQuery<CheckStripWinQuery>()) {
        EndStripControl();
        co_return;
    }
    RefreshMaskState(kNormalDepth, true);
    SetActive(img_scanLightMask.Get(), true);
    AudioKit::PlaySound(AudioRes::GAME_VECTORY);
    SendEvent(ShowStripVictoryTipEvent{WhileAlive(this, [this] { EndStripControl(); })});
}

void StripBg::OnBtnUpgradeClick() {
    CommonQuestionTipPanelData question;
    question.des = Localization::GetString("upgrade_magnifier");
    question.noAction = [] {};
    question.yesAction = WhileAlive(this, [this] {
        // The upgrade command is a callback of the ad command, not sent at once. It has its own
        // guard because the picture may be gone by the time the ad calls back.
        SendCommand<ShowRewardAdCommand>(ENUM_AD_LOCATION::StripUpGardeMagnifierRewardAd,
                                         WhileAlive(this, [this] { SendCommand<UpGradeMagnifierCommand>(); }));
    });
    AskOverPicture(GetNode(), std::move(question));
}

void StripBg::OnUpGradeMagnifier() {
    if (!img_normalMagnifierMask || !img_plusMagnifierMask) return;
    img_normalMagnifierMask->SetActive(false);
    img_plusMagnifierMask->SetActive(true);
    // Must come before StartTipCountdown, which works on the current lens.
    img_curMagnifier = img_plusMagnifierMask;
    RefreshMaskState(kNormalDepth);
    img_normalMagnifierMask->SetAnchoredPosition(kUpgradedLensPos);
    img_plusMagnifierMask->SetAnchoredPosition(kUpgradedLensPos);
    StartTipCountdown();
    if (Node* light = ResLoad::Instance().Instantiate(kUpgradeLight, img_plusMagnifierMask.Get())) {
        light->SetAnchoredPosition(kUpgradeLightPos);
        if (auto* animator = light->Get<Animator>()) animator->Play("fdj_light");
        light->Destroy(kUpgradeLightSeconds);
        effect_upGradeMagnifier = light;
    }
}

// Asks before quitting. On yes, the draw state is recovered and the level's data cleared before
// control ends, and only then is a normal level requested and the menu shown.
void StripBg::ClickClose() {
    CommonQuestionTipPanelData question;
    question.des = Localization::GetString("quit_strip");
    question.noAction = [] { UIKit::ClosePanel(PrefabRes::PREFAB_COMMON_QUESTION_TIP); };
    question.yesAction = WhileAlive(this, [this] {
        UIKit::ClosePanel(PrefabRes::PREFAB_COMMON_QUESTION_TIP);
        SendCommand<TryRecoveryDrawStateCommand>();
        SendCommand<ClearStripLevelUserDataCommand>();
        // Read after the recovery, which may have just given the player's own draw mode back.
        const bool drawThree = GetModel<HallModel>().DrawThreeState;
        EndStripControl();
        SendCommand<GetNormalLevelCommands>(false, false, drawThree);
        SendEvent<ShowMenuEvent>();
        SendEvent<MainBgUpdate>();
    });
    AskOverPicture(GetNode(), std::move(question));
}

// Countdowns: each start runs a new one, and stopping stops it.

static void StartNamed(StripBg& owner, Routine routine, const char* name) {
    owner.StopRoutine(name);
    owner.StartRoutine(std::move(routine), name);
}

void StripBg::StartTipCountdown() {
    if (!img_curMagnifier) return;
    SetActive(CurrentLens().Find("img_hand"), false);
    SetActive(CurrentLens().Find("img_tipDragBg"), false);
    StartNamed(*this, TipCountdown(), Countdown::Tip);
}

void StripBg::StopTipCountdown() {
    StopRoutine(Countdown::Tip);
}

Routine StripBg::TipCountdown() {
    co_await WaitSeconds(kTipDelay);
    // The button belongs to the normal lens, so it returns only in state 1. It was hidden when the
    // drag began.
    if (magnifierState == 1 && btn_upGrade) btn_upGrade->GetNode().SetActive(true);
    PlayClip(CurrentLens(), "strip_hand_move");
}

void StripBg::StartQuitCountdown() {
    StartNamed(*this, QuitCountdown(), Countdown::Quit);
}

/// Looks for the button only when the wait is over: a restored magnifier starts the wait before the button is made.
Routine StripBg::QuitCountdown() {
    co_await WaitSeconds(kQuitDelay);
    SetActive(btn_close.Get(), true);
}

// The countdown is stopped as well as the button hidden; otherwise a pending wait would bring the
// button back.
void StripBg::HideQuitButton() {
    StopRoutine(Countdown::Quit);
    SetActive(btn_close.Get(), false);
}

void StripBg::StopHand() {
    if (img_curMagnifier) PlayClip(CurrentLens(), "strip_hand_stop");
}

// In state 0 this only cancels the wait. A hint already on screen stays until EndHint removes it.
void StripBg::StartHintCountdown() {
    StopRoutine(Countdown::Hint);
    if (magnifierState > 0) StartRoutine(HintCountdown(), Countdown::Hint);
}

Routine StripBg::HintCountdown() {
    co_await WaitSeconds(kHintDelay);
    // Removes the copy from an earlier hint, so there is at most one.
    EndHint();
    const auto shown = std::ranges::find_if(allHidden, [](const Handle<Node>& item) {
        return item && item->IsActive() && item->ChildCount() > 0 && item->Child(0).IsActiveSelf();
    });
    // With no item to show there is nothing to hint at.
    if (shown == allHidden.end()) co_return;
    Node& copy = (*shown)->Clone(&GetNode());
    // Puts the copy one place before the lens among the siblings, but never below index 0.
    copy.SetSiblingIndex(std::max(0, CurrentLens().SiblingIndex() - 1));
    ctn_hintObj = &copy;
    if (auto* image = copy.Child(0).Get<Image>()) {
        image->Tint.a = 0.0f;
        tween::Fade(*image, 1.0f, kFadeSeconds);
    }
    StripFunction::Instance().ImageHightLightBreath(copy.Child(0), true, false, 1.0f, 0.2f, kFadeSeconds, 0.0f);
}

// Cancels a pending hint and removes a visible one. It can be called when there is neither.
void StripBg::EndHint() {
    StopRoutine(Countdown::Hint);
    if (ctn_hintObj) ctn_hintObj->Destroy();
    ctn_hintObj = nullptr;
}

}  // namespace Tovrin::Common
