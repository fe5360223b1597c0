/*
 * Loads the shipped strip configuration and each picture's real bundle, and checks that the two
 * agree. The configuration is walked in order: for each entry the bundle is opened, its template
 * is instantiated, and the nodes named by the configuration are looked up. Cloth pictures end
 * there; pictures with hidden items are also measured against the lens. No game is run, as only
 * structure, sizes and positions are read.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/assets/bundle.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/scene/template.h"
#include "framework/utils/json_utils.h"
#include "strip/strip_data.h"
#include "strip/views/strip_bg.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using Tovrin::Common::StripConfig;
namespace JsonUtils = Tovrin::Framework::JsonUtils;
using Tovrin::Common::StripType;

constexpr Vec2 kScreen{720.0f, 1280.0f};
constexpr float kLensFrame = 24.0f;
constexpr int kPlusToken = 9;

// A missing or unreadable file is recorded as a failure and an empty configuration is returned,
// which the caller's count of 8 then stops.
StripConfig ShippedConfig() {
    StripConfig config;
    const auto text = Resources().Load<TextAsset>("config/common/strip");
    EXPECT_TRUE(text);
    if (text) {
        EXPECT_TRUE(JsonUtils::FormJson(text->Text, config));
    }
    return config;
}

/// The picture's bundle, built in or on the server.
BundlePtr PictureBundle(const std::string& name) {
    const fs::path data = KLONDIKE_DATA_DIR;
    // The built-in folder is tried first, then the server's. A null result means that neither has
    // the bundle.
    for (const fs::path& file : {data / "AssetBundles" / (name + ".ab"), data / "server" / (name + ".ab")}) {
        if (fs::exists(file)) return Bundle::Open(file);
    }
    return nullptr;
}

// Each shipped picture must be playable to its end: its template holds what its configuration names, and the lens can
// reach every hidden item and take it in whole.
TEST(StripContent, EveryShippedPictureCanBeCompleted) {
    Engine run({.Device = {.ContentFolder = KLONDIKE_DATA_DIR}});
    run.ResolveAsset = FindAsset;
    // The pictures include the lenses of the shared bundle.
    const BundlePtr common = Bundle::Open(fs::path(KLONDIKE_DATA_DIR) / "AssetBundles/common.ab");
    const StripConfig config = ShippedConfig();
    ASSERT_EQ(config.data.size(), 8u);
    std::map<StripType, int> types;
    int previousNeed = -1, number = 0;
    // The instances hang under a switched-off node, since they are measured and not shown.
    Node& shelf = Node::Create("shelf");
    shelf.SetActive(false);
    for (const auto& [id, picture] : config.data) {
        SCOPED_TRACE(id);
        EXPECT_EQ(id, std::to_string(++number));
        // Starting from -1 lets the first picture need 0 levels; each later one must need more
        // than the one before.
        EXPECT_GT(picture.needLevel, previousNeed);
        previousNeed = picture.needLevel;
        ++types[picture.stripType];

        const BundlePtr bundle = PictureBundle(picture.abName);
        ASSERT_TRUE(bundle);
        // A picture has a download address exactly when its bundle is not built in.
        EXPECT_EQ(picture.abUrl.empty(),
                  fs::exists(fs::path(KLONDIKE_DATA_DIR) / "AssetBundles" / (picture.abName + ".ab")));
        const auto made = bundle->Load<Template>("assets/assetspackage/" + picture.prefabPath);
        ASSERT_TRUE(made);
        Node* root = made->Instantiate(&shelf);
        ASSERT_TRUE(root);
        for (const char* lens :
             {"img_normalMagnifierMask", "img_plusMagnifierMask", "img_scanLightMask", "img_magnifierBg"}) {
            EXPECT_TRUE(root->Find(lens)) << lens;
        }

        if (picture.stripType == StripType::Strip) {
            const std::set<int> parts(picture.changeParts.begin(), picture.changeParts.end());
            // The set drops duplicates, so equal sizes prove that no part is listed twice.
            EXPECT_EQ(parts.size(), picture.changeParts.size());
            EXPECT_THAT(parts.size(), testing::AllOf(testing::Ge(2u), testing::Le(5u)));
            for (const int part : parts) EXPECT_TRUE(root->Find(fmt::format("cloth_{}", part))) << part;
            // Cloth pictures have no hidden items, so the checks below do not apply to them.
            continue;
        }
        const auto& items = picture.exParam;
        EXPECT_THAT(items.size(), testing::AllOf(testing::Ge(2u), testing::Le(5u)));
        // Items at depth 2 need the plus lens, so there must be as many plus tokens as such items,
        // and one token per item in total. Three items with one of them deep need three tokens,
        // one of which is 9.
        const auto deep = std::ranges::count_if(items, [](const auto& item) { return item[0] == 2; });
        EXPECT_EQ(std::ranges::count(picture.token, kPlusToken), deep);
        EXPECT_EQ(std::ssize(picture.token) - deep, std::ssize(items) - deep);
        for (const auto& layer : picture.clothDepth) EXPECT_TRUE(root->Find(fmt::format("cloth_{}", layer[0])));

        const float scale = Tovrin::Common::StripBg::CoverScale(kScreen);
        // On a 720 by 1280 screen the scale is 2/3, so the lens's middle can go 360 to each side
        // and 640 / (2/3) = 960 up or down.
        const Vec2 reach{kScreen.x / 2, kScreen.y / 2 / scale};
        for (int index = 0; index < std::ssize(items); ++index) {
            const Node* item = root->Find(fmt::format("ctn_hidden_{}", index));
            ASSERT_TRUE(item) << index;
            const Node* lens = root->Find(items[index][0] == 2 ? "img_plusMagnifierMask" : "img_normalMagnifierMask");
            // The margin left around an item centred in the lens, once the frame is taken off. A
            // lens 300 wide and an item 200 wide give (300 - 24 - 200) / 2 = 38, so the item may
            // lie 38 beyond the reach of the lens's middle and still be seen whole.
            const Vec2 room = (lens->Size() - Vec2{kLensFrame} - item->Size()) / 2.0f;
            EXPECT_GE(room.x, 0) << "item " << index << " is wider than the lens";
            EXPECT_GE(room.y, 0) << "item " << index << " is taller than the lens";
            const Vec2 place = item->LocalPosition();
            EXPECT_LE(std::abs(place.x), reach.x + room.x) << "item " << index << " lies out of the lens's reach";
            EXPECT_LE(std::abs(place.y), reach.y + room.y) << "item " << index << " lies out of the lens's reach";
        }
    }
    EXPECT_EQ(types[StripType::Strip], 4);
    EXPECT_EQ(types[StripType::Explore], 4);
}

}  // namespace
