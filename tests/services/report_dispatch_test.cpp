/*
 * Launches the whole game from prepared storage and checks two outgoing descriptions: the player
 * group sent by the album, and the device description as exact text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/resource_tables.h"
#include "app/storage_keys.h"
#include "framework/ui/ui_kit.h"
#include "journey/push_map_activity_model.h"
#include "journey/views/push_map_album_panel.h"
#include "services/platform.h"
#include "ui/start_fixture.h"

namespace Tovrin::Common::Testing {
namespace {

using ReportDispatchTest = StartTest;

TEST_F(ReportDispatchTest, TheAlbumReportsACollectorOnceAsAPlayerGroup) {
    Launch({{StorageKeys::PrivacyCheck, 1}, {PushMapActivityModel::UNLOCK_IMG_IDS, std::string(R"(["1","2"])")}});
    ASSERT_TRUE(WaitForGame());
    // The handler holds a share of the list, so the list lives as long as either of them needs it.
    const auto groups = std::make_shared<std::vector<WebPostReportEvent>>();
    RegisterEvent<WebPostReportEvent>([groups](const WebPostReportEvent& e) {
        if (e.eventType == "UserGroup") groups->push_back(e);
    });
    for (int open = 0; open < 2; ++open) {
        UIKit::OpenPanel(PrefabRes::PREFAB_PUSH_MAP_ALBUM_PANEL);
        // Waits a second past the delay, so a repeated report would be caught on the second
        // opening too.
        Wait(PushMapAlbumPanel::kCollectorReportDelay + 1);
        UIKit::CloseAllPanel();
        Wait(0.1f);
    }
    ASSERT_EQ(groups->size(), 1u);
    EXPECT_EQ(groups->front().key + "=" + groups->front().value, "json=1");
}

TEST_F(ReportDispatchTest, TheLoginDescribesTheDeviceInItsFieldOrder) {
    Launch();
    // Compared as plain text, so a changed field order fails as much as a changed value.
    EXPECT_EQ(Platform::Instance().GetSaveDeviceInfoJson(),
              R"({"operatingSystem":"Linux","processorType":"","processorFrequency":-1,"processorCount":0,)"
              R"("systemMemorySize":0,"deviceName":"","deviceModel":"Desktop","graphicsMemorySize":0})");
}

}  // namespace
}  // namespace Tovrin::Common::Testing
