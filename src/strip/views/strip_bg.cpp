/*
 * Shows a strip picture scaled to cover its area and plays the removal of a cloth layer. A collect
 * event starts a chain: a token flies to the layer, the layer flashes and goes dark with a burst
 * of light, and after a pause control returns to the game. Each stage starts the next from a
 * callback or routine, and the handles are tested again because nodes may be gone by then.
 * `curStripCloth` carries the cloth number from the event to the flight.
 */
#include "strip/views/strip_bg.h"

#include "app/resource_tables.h"
#include "effects/prop_fly.h"
#include "engine/graphics/material.h"
#include "engine/ui/image.h"
#include "framework/audio/audio_kit.h"
#include "framework/resources/res_load.h"
#include "framework/ui/scale_ani_btn.h"
#include "framework/ui/ui_root.h"
#include "klondike/events.h"
#include "strip/strip_function.h"
#include "strip/strip_model.h"
#include "strip/strip_queries.h"

namespace Tovrin::Common {
namespace {

constexpr Vec2 kDesignSize{1080.0f, 1920.0f};
constexpr float kFadeInSeconds = 0.5f;
constexpr float kTokenFlightDelay = 0.01f;
constexpr float kTokenEndScale = 0.6f;
/// The token's path bends by half its width and height.
constexpr float kTokenPathBend = 2;
constexpr float kWaitBeforeHandBack = 1.5f;
constexpr float kHandBackFade = 0.5f;
constexpr const char* kClothMaterial = "common/material/ColorMatrix_Sprites_Default.mat";
constexpr const char* kLightEffect = "common/prefab/effect/strip_light_effect.prefab";
constexpr const char* kSequence = "cloth sequence";

/// One step of the cloth's flash: where the brightness goes, when the step starts and how long it takes.
struct FlashStep {
    float to, at, seconds;
};
// The steps join without gaps: up to 2 by 0.33 s, back to 1 by 0.58 s, up to 2 by 0.83 s, then
// down to 0 by 1.33 s. Changing one duration means moving the starts after it.
constexpr FlashStep kFlash[] = {{2.0f, 0.0f, 0.33f}, {1.0f, 0.33f, 0.25f}, {2.0f, 0.58f, 0.25f}, {0.0f, 0.83f, 0.5f}};

}  // namespace

ENGINE_COMPONENT(StripBg);

void StripBg::Describe(Fields& fields) {
    fields.Add("img_plusMagnifierMask", &StripBg::img_plusMagnifierMask)
        .Add("img_normalMagnifierMask", &StripBg::img_normalMagnifierMask)
        .Add("img_scanLightMask", &StripBg::img_scanLightMask)
        .Add("img_magnifierBg", &StripBg::img_magnifierBg);
    fields.Handler("OnBtnUpgradeClick", &StripBg::OnBtnUpgradeClick).Handler("ClickClose", &StripBg::ClickClose);
}

void StripBg::OnCreate() {
    RegisterEvent(this, &StripBg::OnCollectCloth);
    RegisterEvent(this, &StripBg::OnMagnifierStateChange);
    RegisterEvent<UpGradeMagnifierEvent>(this, &StripBg::OnUpGradeMagnifier);
    RegisterEvent(this, &StripBg::OnFindHidden);
}

float StripBg::CoverScale(Vec2 area) {
    // The larger of the two ratios wins, so no edge of the area stays bare. An area of 1080 x 2400
    // gives 2400 / 1920 = 1.25, and one of 1440 x 1920 gives 1440 / 1080 = 1.33.
    return area.x / kDesignSize.x * kDesignSize.y < area.y ? area.y / kDesignSize.y : area.x / kDesignSize.x;
}

// The fields are set before the helpers run, because RefreshShownState depends on `forBg`,
// `adaptSize` and the copied configuration. The picture starts transparent and fades in over half
// a second while this setup goes on.
void StripBg::Init(const std::string& id, Vec2 area, bool background) {
    canvasGroup = &GetNode().GetOrAdd<CanvasGroup>();
    canvasGroup->Alpha = 0.0f;
    fade_ = tween::Fade(*canvasGroup, 1.0f, kFadeInSeconds);

    stripId = id;
    adaptSize = area;
    forBg = background;
    if (const auto* picture = StripFunction::Instance().GetStripConfigData(id)) stripConfigData_ = *picture;
    screenSize = UIRoot::Instance().Canvas->GetNode().Size();

    BindMagnifier();
    RefreshShownState();
    SetVerticalLimits();
    CreateQuitButton();
}

const StripUserData& StripBg::Record() const {
    return GetModel<StripModel>().GetCurStripUserData();
}

Node* StripBg::Cloth(int number) const {
    return GetNode().Find(fmt::format("cloth_{}", number));
}

void StripBg::RefreshShownState() {
    // Cloths already taken off are hidden without animation, and only behind the table; elsewhere
    // the layers keep their state. The scale is applied in both cases.
    if (forBg && Picture().stripType == StripType::Strip) {
        for (const int cloth : Record().stripedCloth) ChangeClothShowState(cloth, false);
    } else if (forBg && Picture().stripType == StripType::Explore) {
        RestoreMagnifier();
    }
    GetNode().SetScale(CoverScale(adaptSize));
}

void StripBg::ChangeClothShowState(int clothType, bool show) {
    if (Node* layer = Cloth(clothType)) {
        layer->SetActive(show);
    } else {
        Log::Error("The strip picture {} has no layer cloth_{}", stripId, clothType);
    }
}

void StripBg::OnCollectCloth(const CollectCardStripClothEvent& e) {
    curStripCloth = static_cast<int>(e.stripClothType);
    // Stops a sequence still waiting from an earlier cloth, so that two routines do not work with
    // `curStripCloth` at once.
    StopAllRoutines();
    StartRoutine(FlyClothToken(e.clothToken), kSequence);
}

Routine StripBg::FlyClothToken(Handle<Node> token) {
    co_await WaitSeconds(kTokenFlightDelay);
    Node* layer = Cloth(curStripCloth);
    if (!layer) {
        Log::Error("The strip picture {} has no layer cloth_{}", stripId, curStripCloth);
        // Without a layer there is nothing to animate, so control goes back at once; otherwise the
        // game would stay faded and blocked.
        EndStripControl();
        co_return;
    }
    // The card's token may have gone during the short wait. The flight then starts at the layer
    // itself.
    const Vec2 start = token ? ScreenToLocal(GetNode(), ScreenPosition(*token)) : layer->LocalPosition();
    Node& flying = Node::Create("flying token", &GetNode());
    // The flying image must not catch input meant for what lies beneath it.
    flying.Add<Image>().RaycastTarget = false;
    StripFunction::SetClothSprite(curStripCloth, flying);
    flying.Get<Image>()->SetNativeSize();
    flying.SetLocalPosition(start);

    // The layer is held by handle, because it can be destroyed before the token lands.
    const Handle<Node> target = layer;
    const auto landed = WhileAlive(this, [this, target] {
        if (target) FadeClothAway(*target);
    });
    PropFlyParam flight = TokenFlight(flying, layer->Position(), landed);
    flight.EndScale = kTokenEndScale;
    SendEvent(PropFlyEvent{std::move(flight)});
}

PropFlyParam StripBg::TokenFlight(Node& flown, Vec2 end, std::function<void()> landed) {
    PropFlyParam flight = PropFlyParam::OfNode(flown, end, std::move(landed));
    // The first two control points shape the curve between the start and the end of the flight.
    const std::vector<Vec2> bend = PropFly::GetControlPosList(flight.Start, end, kTokenPathBend, kTokenPathBend);
    flight.Pos1 = bend[0];
    flight.Pos2 = bend[1];
    return flight;
}

void StripBg::FadeClothAway(Node& layer) {
    auto* image = layer.Get<Image>();
    if (!image) return layer.SetActive(false);
    const auto shared = ResLoad::Instance().GetAssetCache<Material>(kClothMaterial);
    // The cloth gets its own copy of the material. Writing the brightness into the cached one
    // would change whatever else uses it.
    image->Material = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
    image->Material->Brightness = 1.0f;
    const Handle<Image> cloth = image;
    float brightness = 1.0f;
    auto sequence = tween::MakeSequence(layer);
    for (const FlashStep& step : kFlash) {
        const auto write = [cloth](float value) {
            if (cloth) cloth->Material->Brightness = value;
        };
        sequence.Insert(step.at, tween::Value(layer, brightness, step.to, step.seconds, write));
        // Each step starts from the value at which the previous one ended, so the brightness does
        // not jump.
        brightness = step.to;
    }
    const Handle<Node> target = &layer;
    // The burst starts with the last step, at 0.83 s, while the cloth goes dark.
    sequence.InsertCallback(kFlash[3].at, WhileAlive(this, [this, target] {
                                if (target) PlayLightBurst(*target);
                            }));
    // Runs when the flash is over. The layer is hidden first, and the wait of 1.5 s leaves time to
    // see the result before the cards and menus return.
    sequence.AppendCallback(WhileAlive(this, [this, target] {
        if (target) target->SetActive(false);
        StartRoutine(EndAfter(kWaitBeforeHandBack), kSequence);
    }));
}

void StripBg::PlayLightBurst(Node& layer) {
    // The effect is created on first use and then reused for later cloths. If it cannot be loaded,
    // the burst and its sound are left out and the flash carries on.
    if (!strip_light) {
        Node* effect = ResLoad::Instance().Instantiate(kLightEffect, &GetNode());
        strip_light = effect ? effect->GetInChildren<ParticleSystem>() : nullptr;
        if (!strip_light) return;
    }
    AudioKit::PlaySound(AudioRes::STRIP_LIGHT_SOUND);
    Node& effect = strip_light->GetNode();
    // Switched off while the shape, area and position change, then on again, so the effect is
    // reactivated with the new cloth's values.
    effect.SetActive(false);
    if (const auto* image = layer.Get<Image>()) strip_light->ShapeSprite = image->Sprite;
    strip_light->Area = layer.Size();
    effect.SetLocalPosition(layer.LocalPosition());
    effect.SetActive(true);
}

Routine StripBg::EndAfter(float seconds) {
    co_await WaitSeconds(seconds);
    EndStripControl();
}

void StripBg::EndStripControl() {
    SendEvent(AllGameCardFadeEvent{true, kHandBackFade});
    SendEvent(AllUIFadeEvent{true, kHandBackFade});
    // Checked only now, after the animation, so a winning cloth is seen coming off before the
    // victory event.
    if (SendQuery<CheckStripWinQuery>()) {
        SendEvent<GameVictoryEvent>();
    } else {
        SendEvent<ResumeAutoCollectionEvent>();
    }
    // Lowers the shared block count by one, so a second call for the same cloth would unbalance
    // it.
    UIRoot::Instance().ChangeBlockClickCount(-1);
}

}  // namespace Tovrin::Common
