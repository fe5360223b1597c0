/*
 * Plays both ad networks with placeholder cards and strips, steered by the settings and noted in
 * the record that all ads share through `Ads()`. Events are put off with `Later` and tied to the
 * ad's life, so a handler doesn't run inside the call that raised it. A load goes from `Load` to
 * `FinishLoad`; a full-screen show goes from `Show` to `PresentCard`, which pauses the game, and
 * ends in `Dismiss`, which lets it run on. A full-screen `Show` needs a finished load, and one
 * card holds the screen at a time.
 */
#include "sdk/ads.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "sdk/later.h"
#include "sdk/overlay.h"

namespace sdk {
namespace {

using engine::Engine;

constexpr int kNoFillCode = 3;
constexpr int kShowFailedCode = 1;
constexpr double kMicros = 1e6;
// Seconds taken off before rounding up, so that a remainder of 0.0005 counts as 0 and not as one
// more whole second.
constexpr double kClockSlack = 0.001;
constexpr double kImpressionsPerBid = 1000;

constexpr float kTitleY = 160, kTitleSize = 54;
constexpr float kNoteY = 70, kNoteSize = 30;
constexpr float kCountdownY = -50, kCountdownSize = 38;
constexpr float kCloseY = -220;
/// Room for the longer label of a rewarded ad's countdown.
constexpr float kRewardedCloseWidth = 440;
constexpr const char* kCloseLabel = "Close";
constexpr const char* kForfeitLabel = "Close without reward";
const engine::Color kCardGround = engine::Rgb(0x171C29);

constexpr float kToolTitleY = 360, kToolLineY = 250, kToolLineStep = 48, kToolLineSize = 26;
// Indexed by the value of `AdFormat`, so the order must match that enum.
constexpr const char* kFormatNames[] = {"Rewarded", "Interstitial", "Banner"};

const char* NetworkLabel(AdNetwork network) {
    return network == AdNetwork::Mediating ? "first network" : "second network";
}

void ResumeGame() {
    Engine::Current().SetPaused(false);
}

}  // namespace

Ad::Ad(AdNetwork network, AdFormat format, std::string unitId, AdEvents events)
    : network_(network), format_(format), unitId_(std::move(unitId)), events_(std::move(events)) {}

// The resume is not tied to this ad, which is gone by the time it runs; without it the game would
// stay paused. An ad destroyed before its card was built has paused nothing and leaves early.
Ad::~Ad() {
    if (!view_ || Engine::Current().IsShuttingDown()) return;
    if (format_ != AdFormat::Banner) Later(ResumeGame);
    overlay::Remove(view_);
}

void Ad::Post(void (Ad::*step)()) {
    Later(engine::WhileAlive(this, [this, step] { (this->*step)(); }));
}

// The event is copied, because its handler may destroy this ad.
template <class Event, class... Args>
void Ad::Raise(Event event, Args... args) {
    if (event) Later(engine::WhileAlive(this, [event, args...] { event(args...); }));
}

void Ad::Load() {
    Ads().Loads.push_back({network_, format_, unitId_});
    // The number is the count of loads by all ads, this one included, so the record must be
    // extended first.
    responseId_ = fmt::format("response-{}", Ads().Loads.size());
    Post(&Ad::FinishLoad);
}

void Ad::FinishLoad() {
    // `Fill` is read here and not in `Load`, so a change between the two still counts.
    if (!Ads().Fill) return Raise(events_.LoadFailed, kNoFillCode, std::string("No fill."));
    loaded_ = true;
    // Set before `Loaded` is raised, so its handler can read the price: a revenue of 0.002 gives a
    // bid of 2.
    if (network_ == AdNetwork::Bidding) bid_ = Ads().Revenue * kImpressionsPerBid;
    Raise(events_.Loaded);
    if (format_ == AdFormat::Banner && network_ == AdNetwork::Mediating) PresentBanner();
}

void Ad::NotifyBidWon(double price) const {
    Ads().BidsWon.push_back(price);
}

void Ad::Show() {
    if (format_ == AdFormat::Banner) {
        hidden_ = false;
        return Post(&Ad::PresentBanner);
    }
    // The load is used up even when the show then fails, so another try needs a new `Load`.
    const bool wasLoaded = std::exchange(loaded_, false);
    if (!wasLoaded || Ads().FailShows || Ads().card_) {
        return Raise(events_.ShowFailed, kShowFailedCode, std::string("The ad cannot be shown."));
    }
    // Claimed at once, before the card is built, so that a second full-screen `Show` in the
    // meantime fails.
    Ads().card_ = this;
    AnnounceImpression();
    Post(&Ad::PresentCard);
}

void Ad::Hide() {
    // Remembered even without a view, because it also stops a banner that is still loading or
    // waiting to be presented.
    hidden_ = true;
    if (view_) view_->SetActive(false);
}

void Ad::AnnounceImpression() {
    Raise(events_.Shown);
    if (network_ != AdNetwork::Mediating) return;
    // The payment is told in millionths: a revenue of 0.002 becomes 2000.
    Raise(events_.Paid, std::llround(Ads().Revenue * kMicros), std::string("USD"), std::string("Estimated"));
}

void Ad::PresentBanner() {
    if (!loaded_ || hidden_) return;
    Ads().banner_ = this;
    // A banner that comes back reuses its strip and returns here, so its impression is announced
    // once, when the strip is first built.
    if (view_) return view_->SetActive(true);
    view_ = &overlay::MakeStrip("ad_banner", kBannerSize, kBannerBottom,
                                fmt::format("Placeholder ad ({})", NetworkLabel(network_)));
    AnnounceImpression();
}

void Ad::PresentCard() {
    const bool rewarded = format_ == AdFormat::Rewarded;
    view_ = &overlay::MakeCard("ad", kCardGround);
    overlay::AddLabel(*view_, "Placeholder ad", kTitleY, kTitleSize);
    overlay::AddLabel(*view_, fmt::format("{}, {}", rewarded ? "Rewarded" : "Interstitial", NetworkLabel(network_)),
                      kNoteY, kNoteSize);
    engine::Text& closeLabel =
        overlay::AddButton(*view_, "close", kCloseLabel, kCloseY, engine::WhileAlive(this, [this] { Dismiss(); }),
                           rewarded ? kRewardedCloseWidth : overlay::kButtonWidth);
    // Must be set before `CountDown`, which measures from it.
    shownAt_ = engine::Device().LocalTime();
    if (rewarded) {
        closeLabel_ = &closeLabel;
        countdown_ = &overlay::AddLabel(*view_, {}, kCountdownY, kCountdownSize);
        CountDown();
    }
    Engine::Current().SetPaused(true);
}

void Ad::CountDown() {
    // Ends the chain of posted calls once the card has been closed.
    if (!view_) return;
    const int seconds = SecondsToReward();
    countdown_->Value = seconds > 0 ? fmt::format("Reward in {}", seconds) : "Reward earned";
    closeLabel_->Value = seconds > 0 ? kForfeitLabel : kCloseLabel;
    if (seconds > 0) Post(&Ad::CountDown);
}

// The frame clock stands while the game is in the background, so this counts on the wall clock.
int Ad::SecondsToReward() const {
    const double left = kRewardSeconds - (engine::Device().LocalTime() - shownAt_);
    // With 0.5 seconds gone, 2.5 are left and 3 is shown. The upper bound keeps a wall clock that
    // was set back from showing more than the full wait.
    return static_cast<int>(std::clamp<double>(std::ceil(left - kClockSlack), 0, kRewardSeconds));
}

void Ad::Dismiss() {
    // Makes a second close do nothing, as well as one that comes after `Show` but before the card
    // is built.
    if (!view_) return;
    overlay::Remove(view_);
    Ads().card_ = nullptr;
    Later(ResumeGame);
    // The time is measured afresh rather than taken from the label; closing early raises `Closed`
    // alone.
    if (format_ == AdFormat::Rewarded && SecondsToReward() == 0) Raise(events_.Rewarded);
    Raise(events_.Closed);
}

void AdNetworks::Start(AdNetwork network, std::function<void()> onStarted) {
    Started.push_back(network);
    Later(std::move(onStarted));
}

std::optional<AdFormat> AdNetworks::Showing() const {
    // `card_` is set from `Show` on, so the view tells whether the ad is on the screen yet.
    if (card_ && card_->view_) return card_->format_;
    return std::nullopt;
}

bool AdNetworks::IsBannerShowing() const {
    // `banner_` stays set after `Hide`, which only deactivates the strip, so the node's own state
    // decides.
    return banner_ && banner_->view_ && banner_->view_->IsActiveSelf();
}

void AdNetworks::CloseShowing() {
    if (card_) card_->Dismiss();
}

void AdNetworks::OpenInspector(std::function<void(const std::string& error)> onError) {
    if (std::ranges::find(Started, AdNetwork::Mediating) == Started.end()) {
        Later([onError = std::move(onError)] { onError("the first network has not started"); });
        return;
    }
    std::vector<std::string> lines;
    for (const AdFormat format : {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner}) {
        const auto ofFormat = [format](const LoadRequest& load) {
            return load.Network == AdNetwork::Mediating && load.Format == format;
        };
        const auto loads = std::ranges::count_if(Loads, ofFormat);
        // Searches from the back, to name the unit loaded last.
        const auto last = std::ranges::find_if(Loads.rbegin(), Loads.rend(), ofFormat);
        lines.push_back(fmt::format("{} loads: {}", kFormatNames[static_cast<int>(format)], loads));
        lines.push_back(last == Loads.rend() ? "no unit yet" : last->UnitId);
    }
    lines.emplace_back(Fill ? "Ads fill" : "No fill");
    ShowTool("ad_inspector", "Ad inspector", lines);
}

void AdNetworks::OpenMediationTestSuite() {
    // Consent has three states: unset is told apart from refused.
    const char* consent = !PartnerConsent ? "not passed on" : *PartnerConsent ? "given" : "refused";
    ShowTool("ad_test_suite", "Mediation test suite",
             {fmt::format("Partners' consent: {}", consent), fmt::format("Test devices: {}", TestDevices.size())});
}

bool AdNetworks::IsToolShowing() const {
    return static_cast<bool>(tool_);
}

void AdNetworks::ShowTool(std::string name, std::string title, const std::vector<std::string>& lines) {
    // One tool card is open at a time; a new one replaces it.
    overlay::Remove(tool_);
    tool_ = &overlay::MakeCard(std::move(name), kCardGround);
    overlay::AddLabel(*tool_, std::move(title), kToolTitleY, kTitleSize);
    float y = kToolLineY;
    for (const std::string& line : lines) {
        overlay::AddLabel(*tool_, line, y, kToolLineSize);
        // Lines run downwards from 250 in steps of 48, so the inspector's seventh and last stands
        // at -38, above the button at -220.
        y -= kToolLineStep;
    }
    overlay::AddButton(*tool_, "close", "Close", kCloseY, [this] { overlay::Remove(tool_); });
}

AdNetworks& Ads() {
    return engine::Global<AdNetworks>();
}

}  // namespace sdk
