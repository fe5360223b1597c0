/*
 * Runs the loading screen: the consent gate, the turning indicator and the final fade.
 * CheckPrivacy stores what is to happen next, and OnClickStart runs it once the box is ticked.
 * CloseLoading ends the screen's life, so it is the last call to make on it.
 */
#include "ui/startup/loading.h"

#include "app/deployment.h"
#include "engine/ui/graphic.h"
#include "ui/startup/startup_commands.h"

namespace Tovrin::Common {

ENGINE_COMPONENT(Loading);

void Loading::Describe(Fields& fields) {
    fields.Required("Start", &Loading::Start)
        .Required("Toggle", &Loading::Toggle)
        .Required("Load", &Loading::Load)
        .Required("Tip", &Loading::Tip);
    fields.Handler("OnClickStart", &Loading::OnClickStart)
        .Handler("OnClickTog", &Loading::OnClickTog)
        .Handler("OnClickPrivacy", &Loading::OnClickPrivacy);
}

void Loading::CheckPrivacy(std::function<void()> action) {
    Start->SetActive(true);
    Load->SetActive(false);
    Toggle->GetNode().SetActive(true);
    callBack = std::move(action);
}

void Loading::OnClickStart() {
    if (!Toggle->IsOn()) {
        Tip->SetActive(true);
        return;
    }
    Start->SetActive(false);
    Load->SetActive(true);
    Toggle->GetNode().SetActive(false);
    Tip->SetActive(false);
    SendCommand<AgreePrivacyCommand>();
    // The stored action is taken out before it runs, so a second press finds nothing to start. It
    // runs after the consent command has been sent.
    if (const auto action = std::exchange(callBack, nullptr)) action();
}

void Loading::OnClickTog() {
    // The reminder goes on any change of the box, ticked or not.
    Tip->SetActive(false);
}

void Loading::OnClickPrivacy() {
    Device().OpenUrl(ServerDef::PrivacyUrl);
}

void Loading::Update() {
    // At 60 frames a second this is 270 / 60 = 4.5 degrees clockwise per frame.
    if (Load->IsActive()) Load->SetLocalRotation(Load->LocalRotation() + kSpinDegreesPerSecond * Time().Delta);
}

void Loading::CloseLoading() {
    fade_ = tween::Fade(GetNode().GetOrAdd<CanvasGroup>(), 0, kFadeSeconds);
    // The node goes only when the fade has ended.
    fade_.OnComplete([this] { GetNode().Destroy(); });
}

}  // namespace Tovrin::Common
