#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace engine {
class Text;
}

// Stand-ins for the two ad networks. They show labelled placeholders and send nothing anywhere.
namespace sdk {

/// The first network mediates for partners and says what an impression paid; the second takes bids at load time.
enum class AdNetwork { Mediating, Bidding };
enum class AdFormat { Rewarded, Interstitial, Banner };

/// What an ad tells its owner, always on a later frame. A load ends in `Loaded` or `LoadFailed`, and a full-screen show
/// in `Closed` or `ShowFailed`; before `Closed` come `Shown`, `Paid` (first network only) and `Rewarded`, in that
/// order.
struct AdEvents {
    using Failure = std::function<void(int code, const std::string& message)>;

    std::function<void()> Loaded;
    Failure LoadFailed;
    std::function<void()> Shown;
    Failure ShowFailed;
    std::function<void(std::int64_t micros, const std::string& currency, const std::string& precision)> Paid;
    std::function<void()> Rewarded;
    std::function<void()> Closed;
};

/// One ad. Destroying it, even from one of its events, takes it off the screen and cancels the events still to come.
class Ad final : public engine::Object {
public:
    static constexpr const char* kAdapterName = "PlaceholderAdapter";
    static constexpr int kRewardSeconds = 3;
    /// The banner sits above the game's bottom bar, between its corner buttons, where the game leaves it room.
    static constexpr engine::Vec2 kBannerSize{448, 72};
    static constexpr float kBannerBottom = 140;

    Ad(AdNetwork network, AdFormat format, std::string unitId, AdEvents events);
    ~Ad() override;

    /// The first network's banner shows itself once loaded, unless it has been hidden meanwhile.
    void Load();
    bool IsLoaded() const { return loaded_; }
    /// A full-screen ad uses up its load, and holds the game in the background until it is closed.
    void Show();
    /// For banners. It raises no event.
    void Hide();

    const std::string& ResponseId() const { return responseId_; }
    /// The second network's price of a thousand impressions, known from `Loaded` on.
    std::optional<double> BidPrice() const { return bid_; }
    void NotifyBidWon(double price) const;

private:
    friend class AdNetworks;

    void Post(void (Ad::*step)());
    template <class Event, class... Args>
    void Raise(Event event, Args... args);
    void FinishLoad();
    void AnnounceImpression();
    void PresentBanner();
    void PresentCard();
    void CountDown();
    int SecondsToReward() const;
    void Dismiss();

    AdNetwork network_;
    AdFormat format_;
    std::string unitId_;
    AdEvents events_;
    std::string responseId_;
    std::optional<double> bid_;
    bool loaded_ = false;
    bool hidden_ = false;
    double shownAt_ = 0;
    engine::Handle<engine::Node> view_;
    engine::Handle<engine::Text> countdown_;
    engine::Handle<engine::Text> closeLabel_;
};

/// Both networks: how they behave, what is on the screen, and a record of what they were asked.
class AdNetworks {
public:
    struct LoadRequest {
        AdNetwork Network;
        AdFormat Format;
        std::string UnitId;
    };

    /// `onStarted` runs on a later frame.
    void Start(AdNetwork network, std::function<void()> onStarted);

    /// The full-screen ad on the screen. Its top node is named "ad" and its button "close".
    std::optional<AdFormat> Showing() const;
    bool IsBannerShowing() const;
    /// Does what the close button does.
    void CloseShowing();

    /// The first network's tools for testers: a card of what it loaded, and one of what it passed to its partners, each
    /// until its close button. The inspector names its failure to `onError` on a later frame instead.
    void OpenInspector(std::function<void(const std::string& error)> onError);
    void OpenMediationTestSuite();
    bool IsToolShowing() const;

    // The script
    bool Fill = true;
    bool FailShows = false;
    double Revenue = 0;  ///< Of one impression, in USD.

    // The record
    std::vector<AdNetwork> Started;
    std::vector<std::string> TestDevices;
    std::optional<bool> PartnerConsent;  ///< What the first network passed on to its mediation partners.
    std::vector<LoadRequest> Loads;
    std::vector<double> BidsWon;

private:
    friend class Ad;
    engine::Handle<Ad> card_;
    engine::Handle<Ad> banner_;
    engine::Handle<engine::Node> tool_;

    void ShowTool(std::string name, std::string title, const std::vector<std::string>& lines);
};

AdNetworks& Ads();

}  // namespace sdk
