#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "framework/architecture/capabilities.h"
#include "local_server/local_server.h"
#include "net/serving.h"

namespace Tovrin::Common::Testing {

/// The game's models and resident bundles over the shipped content, with the local server standing in for the
/// download server, and a data folder that survives relaunches. A second, bad server serves broken files.
class ThemesTest : public testing::Test, public ICanUseArchitecture {
protected:
    ThemesTest();
    ~ThemesTest() override;
    void TearDown() override { EXPECT_EQ(Faults(), std::vector<std::string>()); }

    /// A new run on the same store and data folder.
    void Relaunch(bool offline = false);
    /// Frames of 1/60 s, each after the transfers started so far have had their chance to end.
    void Wait(float seconds);
    /// Frames of 1/60 s as a window steps them, waiting for no transfer and no worker; the real time that the longest
    /// one took.
    double Step(float seconds);
    /// A node of the scene whose components run the routines of a test.
    Node& Owner() { return *owner_; }

    /// What the local server and the bad server answer to. The bad server also serves a whole picture as "back.png",
    /// a JPEG cut to 40 % of its bytes as "half.jpg" and one cut 20 bytes into its scan as "scan.jpg", a picture that
    /// states 20000 x 20000 pixels as "huge.png", one that hides it from a careless reader as
    /// "hidden.jpg", one with a private chunk before its header as "private.png", and a bundle of each ("huge.ab",
    /// "hidden.ab", "private.ab"), and a PNG's signature with two bytes after it as "stub.png"; "to-file.ab" sends the
    /// client to a file address, and "loop.ab" to itself.
    static std::string Themes(const std::string& file) { return "http://game.invalid/themes/" + file; }
    std::string Bad(const std::string& file) const;
    /// What the bad server answers to "back.png" and to "photo.jpg", a small JPEG.
    std::string backPng;
    std::string photoJpeg;
    /// An address on the loopback where nothing listens.
    std::string Closed(const std::string& file) const { return closedUrl_ + "/" + file; }
    /// What is heard of the bundle downloads from one address: the warnings that name it, and the failed ends.
    struct DownloadsHeard {
        std::string url;
        std::vector<std::string> warnings;
        int failures = 0;
        /// Hears of another address from now on.
        void Follow(std::string address) {
            url = std::move(address);
            warnings.clear();
            failures = 0;
        }
    };
    /// Shared with the listeners, which outlive the test's own variables. Until the next launch.
    std::shared_ptr<DownloadsHeard> HearDownloads();
    /// Counts the requests that reached the bad server.
    int badRequests = 0;

    std::filesystem::path dataFolder;

private:
    void Launch(bool offline);

    local_server::LocalServer server_{KLONDIKE_DATA_DIR};
    httplib::Server bad_;
    std::optional<fixtures::Serving> badServing_;
    std::string closedUrl_;
    std::optional<Engine> engine_;
    Handle<Node> owner_;
};

}  // namespace Tovrin::Common::Testing
