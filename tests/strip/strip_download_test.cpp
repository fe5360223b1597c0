#include <fstream>

#include "../themes/themes_fixture.h"
#include "app/config_utility.h"
#include "framework/resources/asset_bundle_download.h"
#include "framework/resources/res_load.h"
#include "framework/ui/ui_root.h"
#include "strip/strip_function.h"
#include "strip/views/strip_item.h"

namespace Tovrin::Common::Testing {
namespace {

/// A cell of the picture collection whose picture's bundle is to be downloaded from an address of the test's.
class StripDownloadTest : public ThemesTest {
protected:
    StripItem& Cell(const std::string& url) {
        const auto file =
            dataFolder / (std::string(ConfigUtility::ConfigPath) + "common/strip" + ConfigUtility::ConfigSuffix);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << fmt::format(R"({{"version": "2", "data": {{
            "1": {{"id": "1", "needLevel": 0, "stripType": 0, "changeParts": [1],
                  "prefabPath": "strip_far/picture.prefab", "abName": "strip_far", "abUrl": "{}", "iconUrl": ""}}}}}})",
                                           url);
        StripFunction::Instance().RefreshConfigData(true);
        Node* cell =
            ResLoad::Instance().Instantiate("common/prefab/strip/strip_item.prefab", UIRoot::Instance().Panel.Get());
        EXPECT_TRUE(cell);
        auto& item = *cell->Get<StripItem>();
        item.Init("1", false);
        return item;
    }
};

/// A picture's bundle follows the rule of every bundle download: each failed request is one warning with its address
/// and why, one that asking again cannot mend is not asked for again in the run, not even when the list opens again
/// and the player taps once more, and one that may pass is asked again after ever longer waits.
TEST_F(StripDownloadTest, AFailedPictureDownloadIsToldOnceAndAskedAgainOnlyWhenThatCanMendIt) {
    constexpr float kFirst = AssetBundleDownload::kFirstRetryDelay;
    struct Case {
        std::string Url;
        const char* Why;
        /// Requests within the first three waits, each doubling the one before.
        int Requests;
    };
    const std::vector<Case> cases{
        {Bad("gone.ab"), "HTTP status 404", 1},
        {"file:///tmp/strip_far.ab", "refused", 1},
        {Bad("busy.ab"), "HTTP status 500", 4},
        {Closed("strip_far.ab"), "Couldn't connect", 4},
    };
    const auto heard = HearDownloads();
    for (const auto& [url, why, requests] : cases) {
        SCOPED_TRACE(url);
        heard->Follow(url);
        StripItem& cell = Cell(url);
        cell.OnViewOrPlayBtnClick();
        Wait(kFirst + 2 * kFirst + 4 * kFirst + 1);
        EXPECT_EQ(heard->failures, requests);
        ASSERT_EQ(std::ssize(heard->warnings), requests) << testing::PrintToString(heard->warnings);
        for (const std::string& line : heard->warnings) EXPECT_NE(line.find(why), std::string::npos) << line;
        // The cell's tries end with it.
        cell.GetNode().Destroy();
        if (requests > 1) continue;
        StripItem& reopened = Cell(url);
        reopened.OnViewOrPlayBtnClick();
        Wait(AssetBundleDownload::kLongestRetryDelay);
        EXPECT_EQ(heard->warnings.size(), 1u) << testing::PrintToString(heard->warnings);
        EXPECT_TRUE(reopened.img_download->GetNode().IsActiveSelf()) << "the cell offers to try again";
        reopened.GetNode().Destroy();
    }
    EXPECT_EQ(badRequests, 1 + 4);
}

}  // namespace
}  // namespace Tovrin::Common::Testing
