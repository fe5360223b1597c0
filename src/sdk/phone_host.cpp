/*
 * Answers calls by method name and runs a consent form whose result lives in the key-value store.
 * Call replies to queries directly and puts off opening the form with Later; AnswerForm then
 * stores the answer, takes the card down and signals the closing.
 */
#include "sdk/phone_host.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"
#include "sdk/later.h"
#include "sdk/overlay.h"

namespace sdk {
namespace {

constexpr const char* kConsentKey = "PhoneHost.ConsentStatus";

constexpr float kTitleY = 220, kTitleSize = 48;
constexpr float kQuestionY = 100, kQuestionSize = 32;
constexpr float kAcceptY = -60, kDeclineY = -180;
const engine::Color kFormGround = engine::Rgb(0x171C29, 0.96f);

// A missing entry reads as Unknown, which is what makes UpdateConsent ask.
int StoredConsent() {
    return engine::Store().GetInt(kConsentKey, static_cast<int>(ConsentStatus::Unknown));
}

}  // namespace

int PhoneHost::Call(const std::string& className, const std::string& method, const std::vector<int>&) {
    // Checked before the method is recorded, so a failed class lookup leaves no entry in Calls. An
    // unknown method is recorded first and throws afterwards.
    if (Broken || className != kClassName) throw std::runtime_error("no class " + className);
    Calls.push_back(method);
    if (method == "HasCmpConsentForm") return hasForm_;
    if (method == "GetGoogleCmpConsentStatus") return StoredConsent();
    if (method == "IsNotchInScreen") return Notch;
    if (method == "GetAndroidVersion") return SystemVersion;

    // Work given to Later runs after Call has returned, so HasCmpConsentForm asked straight after
    // the first GoogleCmpUpdate still gives 0.
    if (method == "MoveTaskToBack") {
        Later([] { engine::Device().Minimise(); });
    } else if (method == "GoogleCmpUpdate") {
        Later([this] { UpdateConsent(); });
    } else if (method == "GoogleCmpPresentForm") {
        Later([this] { OpenForm(); });
    } else if (method == "GoogleCmpResetConsent") {
        engine::Store().Remove(kConsentKey);
    } else if (method != "SetCMPTestMode") {
        throw std::runtime_error("no method " + method);
    }
    return 0;
}

void PhoneHost::UpdateConsent() {
    hasForm_ = true;
    // A player with a stored answer is not asked again here; GoogleCmpPresentForm opens the form
    // whatever is stored.
    if (StoredConsent() == static_cast<int>(ConsentStatus::Unknown)) OpenForm();
}

void PhoneHost::OpenForm() {
    // One card at a time: a second would overwrite the handle to the first, which could then no
    // longer be removed.
    if (form_) return;
    form_ = &overlay::MakeCard("consent", kFormGround);
    overlay::AddLabel(*form_, "Placeholder consent form", kTitleY, kTitleSize);
    overlay::AddLabel(*form_, "May ads be chosen for you personally?", kQuestionY, kQuestionSize);
    overlay::AddButton(*form_, "accept", "Yes", kAcceptY, [this] { AnswerForm(true); });
    overlay::AddButton(*form_, "decline", "No", kDeclineY, [this] { AnswerForm(false); });
    FormOpened();
}

void PhoneHost::AnswerForm(bool consent) {
    // An answer without an open form is dropped and leaves the stored status as it was.
    if (!form_) return;
    // A refusal is stored as Required and not as Unknown, so it counts as an answer and the next
    // update stays quiet.
    engine::Store().SetInt(kConsentKey, static_cast<int>(consent ? ConsentStatus::Obtained : ConsentStatus::Required));
    overlay::Remove(form_);
    // Listeners run outside the button's click handler and find the new status already stored.
    Later([this] { FormClosed(); });
}

PhoneHost& Phone() {
    return engine::Global<PhoneHost>();
}

}  // namespace sdk
