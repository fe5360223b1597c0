/*
 * Shows a picture full screen with switches for its cloth layers, and draws the row of progress
 * bubbles. StripViewPanel resolves its picture id in OnInit and then waits for the picture to be
 * placed; until OnPlaced has stored the StripBg, taps on the cloth buttons do nothing.
 * StripProgress reads the id, configuration and progress afresh through queries on each refresh. A
 * collected cloth refreshes the row directly, while a found item first sends a copy of itself
 * towards the next unfilled bubble and refreshes through the flight's callback.
 */
#include "strip/views/strip_view_panel.h"

#include "app/resource_tables.h"
#include "framework/audio/audio_kit.h"
#include "framework/resources/res_load.h"
#include "framework/ui/ui_root.h"
#include "strip/strip_function.h"
#include "strip/strip_model.h"
#include "strip/strip_panel_data.h"
#include "strip/strip_queries.h"
#include "strip/views/strip_bg.h"

namespace Tovrin::Common {
namespace {

constexpr float kFlightDelay = 0.02f;
constexpr float kFlightEndScale = 0.42f;

// Takes null, so that a bubble lacking one of the looked-up children is skipped instead of
// stopping the refresh.
void SetActive(Node* node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

ENGINE_COMPONENT(StripViewPanel);
ENGINE_COMPONENT(StripProgress);

void StripViewPanel::Describe(Fields& fields) {
    fields.Required("ctn_allUI", &StripViewPanel::ctn_allUI)
        .Required("ctn_strip", &StripViewPanel::ctn_strip)
        .Required("img_clothListBg", &StripViewPanel::img_clothListBg)
        .Required("btn_showOrHideUI", &StripViewPanel::btn_showOrHideUI)
        .Required("img_clickHintBg", &StripViewPanel::img_clickHintBg);
    // Two handler names lead to OnCloseClick, so a button bound to either one closes the panel.
    fields.Handler("OnShowOrHideBtnUIClick", &StripViewPanel::OnShowOrHideBtnUIClick)
        .Handler("OnClothBtnClick", &StripViewPanel::OnClothBtnClick)
        .Handler("OnCloseClick", &StripViewPanel::OnCloseClick)
        .Handler("CloseSelf", &StripViewPanel::OnCloseClick);
}

void StripViewPanel::OnInit(const UIData& uiData) {
    if (const auto* data = uiData.As<StripViewPanelData>()) stripId = data->stripId;
    const auto* picture = StripFunction::Instance().GetStripConfigData(stripId);
    // Leaves before the map is filled and a picture is requested, so no later step has to deal
    // with a missing configuration.
    if (!picture) {
        Log::Error("There is no strip picture {} to view", stripId);
        return CloseSelf(false);
    }
    stripConfigData = *picture;
    // The keys tell which cloths this picture has, and the values whether each is shown. Toggling
    // changes a value and never removes a key, so `contains` stays a valid test for the panel's
    // whole life.
    for (const int cloth : stripConfigData.changeParts) clothToVisibleMap[cloth] = true;
    img_clickHintBg->SetActive(GetModel<StripModel>().needShowViewTip.Value());
    StripFunction::Instance().SetStripBgPrefabAsync(
        stripId, *ctn_strip, WhileAlive(this, [this](Node& placed) { OnPlaced(placed); }), &GetNode());
    // Cloth numbers start at 1 and children at 0. With changeParts {1, 3} the children 0 and 2 are
    // switched on and the others off.
    const auto buttons = img_clothListBg->GetNode().Children();
    for (int n = 1; n <= std::ssize(buttons); ++n) buttons[n - 1]->SetActive(clothToVisibleMap.contains(n));
}

// Without a StripBg the handle stays empty: cloth taps are ignored, while hiding the buttons and
// closing still work.
void StripViewPanel::OnPlaced(Node& picture) {
    ctn_stripBg = picture.Get<StripBg>();
    if (!ctn_stripBg) return Log::Error("The strip picture {} has no StripBg", stripId);
    ctn_stripBg->Init(stripId, UIRoot::Instance().Canvas->GetNode().Size(), false);
}

void StripViewPanel::OnShowOrHideBtnUIClick() {
    auto& tip = GetModel<StripModel>().needShowViewTip;
    if (tip.Value()) {
        // Written to the model, not to the panel, so a later OnInit finds the hint already
        // dismissed. The same tap goes on to toggle the buttons.
        tip = false;
        img_clickHintBg->SetActive(false);
    }
    ctn_allUI->SetActive(!ctn_allUI->IsActiveSelf());
}

void StripViewPanel::OnClothBtnClick(int clothType) {
    // Besides rejecting cloths that the picture lacks, this keeps the operator[] below from adding
    // a new key.
    if (!ctn_stripBg || !clothToVisibleMap.contains(clothType)) return;
    AudioKit::PlaySound(AudioRes::BTN_CLICK);
    const bool shown = clothToVisibleMap[clothType];
    ctn_stripBg->ChangeClothShowState(clothType, !shown);
    clothToVisibleMap[clothType] = !shown;
    Node& button = img_clothListBg->GetNode().Child(clothType - 1);
    // `shown` is the state before the tap, so the button's first child is on exactly when the
    // cloth has just been hidden.
    if (button.ChildCount() > 0) button.Child(0).SetActive(shown);
}

void StripProgress::Describe(Fields& fields) {
    fields.Required("img_progressBg", &StripProgress::img_progressBg);
}

void StripProgress::OnCreate() {
    // The collect event serves as a bare signal, since RefreshProgress takes no argument. The
    // second registration takes its event type from the handler's parameter.
    RegisterEvent<CollectCardStripClothEvent>(this, &StripProgress::RefreshProgress);
    RegisterEvent(this, &StripProgress::OnFindHidden);
}

// Keeps the order of the children, so a position in the result is a step number even where hidden
// bubbles lie between. It relies on the active states that the last RefreshProgress set.
std::vector<Node*> StripProgress::ShownBubbles() const {
    std::vector<Node*> shown;
    for (Node* bubble : img_progressBg->GetNode().Children()) {
        if (bubble->IsActiveSelf()) shown.push_back(bubble);
    }
    return shown;
}

void StripProgress::RefreshProgress() {
    stripId = SendQuery<GetCurStripIdQuery>();
    const auto* picture = StripFunction::Instance().GetStripConfigData(stripId);
    stripConfigData = picture ? *picture : StripConfigData{};
    stripType = stripConfigData.stripType;

    const auto bubbles = img_progressBg->GetNode().Children();
    if (std::ssize(bubbles) < kBubbles) return Log::Error("The strip progress row has fewer than {} bubbles", kBubbles);
    for (Node* bubble : bubbles) bubble->SetActive(false);
    const int count =
        stripType == StripType::Explore ? std::ssize(stripConfigData.exParam) : std::ssize(stripConfigData.changeParts);
    // The last bubble always closes the row, so a picture of more than five steps still fits.
    const int middle = std::clamp(count, 2, kBubbles) - 2;
    // First and last are on whatever the count, and the middle ones fill up from the left. Three
    // steps give middle = 1 and show bubbles 0, 1 and 4; seven are clamped to five and show all
    // five. The lower bound of 2 keeps `middle` from going negative.
    bubbles[0]->SetActive(true);
    bubbles[kBubbles - 1]->SetActive(true);
    for (int i = 1; i <= middle; ++i) bubbles[i]->SetActive(true);

    const int progress = SendQuery<GetStripProgressQuery>();
    // Counts shown bubbles, not children. With three steps and a progress of 2, bubbles 0 and 1
    // get icons 0 and 1, and bubble 4 keeps its question text.
    int k = 0;
    for (Node* bubble : ShownBubbles()) {
        const bool done = k < progress;
        SetActive(bubble->Find("img_progress"), done);
        Node* cloth = bubble->Find("img_bubble/img_cloth");
        SetActive(cloth, done);
        if (done && cloth) {
            if (auto* image = cloth->Get<Image>()) {
                image->Sprite = ResLoad::Instance().GetAssetCache<Sprite>(SendQuery<GetStripProgressIconByIndex>(k));
            }
        }
        SetActive(bubble->Find("img_bubble/text_ques"), !done);
        ++k;
    }
}

void StripProgress::OnFindHidden(const FindHiddenEvent& e) {
    StartRoutine(FlyFoundItem(e.ctn_flyHidden));
}

Routine StripProgress::FlyFoundItem(Handle<Node> item) {
    co_await WaitSeconds(kFlightDelay);
    Vec2 target{0.0f};
    // The first shown bubble whose cloth is still off is the next to be filled. This has to be
    // read before the refresh switches that cloth on; if none is left, the target stays at the
    // origin.
    for (Node* bubble : ShownBubbles()) {
        Node* cloth = bubble->Find("img_bubble/img_cloth");
        Node* mark = bubble->Find("img_bubble");
        if (cloth && !cloth->IsActiveSelf() && mark && mark->ChildCount() > 0) {
            target = mark->Child(0).Position();
            break;
        }
    }
    // The item may be gone after the wait. The row is then redrawn at once, without a flight.
    if (!item) {
        RefreshProgress();
        co_return;
    }
    Node& copy = item->Clone(&GetNode());
    copy.SetActive(true);
    for (Node* child : copy.Children()) child->SetActive(true);
    // The copy hangs under this node instead of the item's parent, so the position goes through
    // screen space to make it start where the item is seen.
    copy.SetLocalPosition(ScreenToLocal(GetNode(), ScreenPosition(*item)));
    PropFlyParam flight = PropFlyParam::OfNode(copy, target, WhileAlive(this, [this] { RefreshProgress(); }));
    // Must be set before the event, because the parameters are moved into it.
    flight.EndScale = kFlightEndScale;
    SendEvent(PropFlyEvent{std::move(flight)});
    AudioKit::PlaySound(AudioRes::STRIP_CLOTH_SOUND);
}

}  // namespace Tovrin::Common
