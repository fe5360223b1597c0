#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/scene/template.h"
#include "engine/text/text.h"
#include "engine/ui/layout.h"
#include "framework/resources/localization.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

/// Every template that ships: built in, in a built-in bundle or in a bundle of the server. The bundles stay open.
struct ShippedTemplates {
    ShippedTemplates() {
        const fs::path data = KLONDIKE_DATA_DIR;
        for (const fs::path& file : fs::recursive_directory_iterator(data)) {
            if (file.extension() == ".prefab") {
                Templates.push_back(Resources().Load<Template>(file.lexically_relative(data / "Resources").string()));
            } else if (file.extension() == ".ab") {
                AddBundle(Bundle::Open(file));
            }
        }
    }

    void AddBundle(const BundlePtr& bundle) {
        ASSERT_TRUE(bundle);
        Bundles.push_back(bundle);
        for (const std::string& name : bundle->AssetNames()) {
            if (name.ends_with(".prefab")) Templates.push_back(bundle->Load<Template>(name));
        }
    }

    /// The one of that path, such as "common/prefab/prefab_rule.prefab"; bundles keep their paths in lower case.
    const Template& Named(std::string path) const {
        std::ranges::transform(path, path.begin(), [](unsigned char c) { return std::tolower(c); });
        const auto found = std::ranges::find(Templates, path, [](const auto& each) { return each->Name; });
        if (found == Templates.end()) throw std::runtime_error("no template " + path);
        return **found;
    }

    std::vector<BundlePtr> Bundles;
    std::vector<std::shared_ptr<Template>> Templates;
};

/// The rectangle that a node takes up on the screen.
Rect ScreenRect(const Node& node, Rect local) {
    return {node.LocalToWorld(local.Min), node.LocalToWorld(local.Max)};
}

Rect ScreenRect(const Node& node) {
    return ScreenRect(node, node.GetRect());
}

TEST(Templates, BindEveryFieldHandlerAndAsset) {
    Engine run({.Device = {.ContentFolder = KLONDIKE_DATA_DIR}});
    run.ResolveAsset = FindAsset;
    const ShippedTemplates shipped;
    ASSERT_FALSE(shipped.Templates.empty());

    // Under an inactive parent the templates bind, but no hook runs.
    Node& shelf = Node::Create("shelf");
    shelf.SetActive(false);
    for (const auto& each : shipped.Templates) {
        ASSERT_TRUE(each);
        EXPECT_TRUE(each->Instantiate(&shelf)) << each->Name;
    }

    EXPECT_THAT(Faults(), testing::IsEmpty());
}

/// The texts of every language that ships, by language and key.
std::map<std::string, std::map<std::string, std::string>> ShippedTexts() {
    std::map<std::string, std::map<std::string, std::string>> texts;
    for (const fs::path& file : fs::directory_iterator(fs::path(KLONDIKE_DATA_DIR) / "Resources/language")) {
        texts[file.stem().string()] = nlohmann::json::parse(std::ifstream(file));
    }
    return texts;
}

void CollectLabels(Node& node, std::vector<std::pair<Text*, std::string>>& labels) {
    auto* text = node.Get<Text>();
    auto* key = node.Get<Tovrin::Framework::LocalizationText>();
    if (text && key && !key->Key.empty()) labels.emplace_back(text, key->Key);
    for (Node* child : node.Children()) CollectLabels(*child, labels);
}

/// The length that a line of preferred sizes leaves a child along its axis, as the line lays it out; 0 when the
/// line grows to its content.
float LineRoom(const Node& child, const LineLayout& line, int axis) {
    if (line.FitContent) return 0;
    const Node& parent = *child.Parent();
    float room =
        parent.Size()[axis] - (axis == 0 ? line.Padding[0] + line.Padding[2] : line.Padding[1] + line.Padding[3]);
    for (Node* sibling : parent.Children()) {
        if (sibling == &child || !sibling->IsActiveSelf()) continue;
        auto* graphic = sibling->Get<Layout>() ? nullptr : sibling->Get<Graphic>();
        room -= (graphic ? graphic->PreferredSize()[axis] : sibling->Size()[axis]) + line.Spacing[axis];
    }
    return room;
}

/// A label of a template, with each translation of its key, stays inside its box, shrunk as far as it may be: a
/// button's word, a badge's, a row's name. A side of the box that is 0 sets no limit.
TEST(Templates, EveryLabelFitsItsBoxInEveryLanguage) {
    constexpr float kSlack = 1.0f;
    Engine run({.Device = {.ContentFolder = KLONDIKE_DATA_DIR}});
    run.ResolveAsset = FindAsset;
    const ShippedTemplates shipped;
    const auto texts = ShippedTexts();
    ASSERT_EQ(texts.size(), 16u);

    Node& shelf = Node::Create("shelf");
    shelf.SetActive(false);
    shelf.SetSize({720, 1280});
    for (const auto& each : shipped.Templates) {
        Node* root = each->Instantiate(&shelf);
        ASSERT_TRUE(root) << each->Name;
        std::vector<std::pair<Text*, std::string>> labels;
        CollectLabels(*root, labels);
        for (const auto& [language, translations] : texts) {
            SetTextLanguage(language);
            for (auto& [text, key] : labels) {
                const auto translation = translations.find(key);
                if (translation == translations.end()) continue;
                text->Value = translation->second;
                Vec2 room = text->GetNode().GetRect().Size();
                Vec2 drawn = text->Bounds().Size();
                // In a line of preferred sizes the label takes its own length, from what its neighbours leave.
                const Node* parent = text->GetNode().Parent();
                const auto* line = parent ? parent->Get<LineLayout>() : nullptr;
                if (line && line->PreferredSizes && !text->GetNode().Get<Layout>()) {
                    const int axis = parent->Get<HorizontalLayout>() ? 0 : 1;
                    room[axis] = LineRoom(text->GetNode(), *line, axis);
                    drawn[axis] = text->PreferredSize()[axis];
                }
                EXPECT_TRUE((room.x <= 0 || drawn.x <= room.x + kSlack) && (room.y <= 0 || drawn.y <= room.y + kSlack))
                    << each->Name << " " << text->GetNode().Name << " in " << language << ": \"" << translation->second
                    << "\" takes " << drawn.x << "x" << drawn.y << " of " << room.x << "x" << room.y;
            }
        }
    }
    SetTextLanguage("en");
}

/// Templates laid out on a tall screen, as the panels are shown.
class TemplateLayout : public testing::Test {
protected:
    TemplateLayout() {
        run_.ResolveAsset = FindAsset;
        shelf_.SetActive(false);
        shelf_.SetSize(kScreen);
    }

    Node& Place(const std::string& path) {
        Node* root = shipped_.Named(path).Instantiate(&shelf_);
        if (!root) throw std::runtime_error("cannot place " + path);
        return *root;
    }

private:
    static constexpr Vec2 kScreen{720, 1560};
    Engine run_{{.Device = {.ContentFolder = KLONDIKE_DATA_DIR}}};
    ShippedTemplates shipped_;
    Node& shelf_ = Node::Create("shelf");
};

/// A number written beside its icon's round well keeps clear of the well, for every number that it shows.
TEST_F(TemplateLayout, ANumberBesideItsIconKeepsClearOfTheIconsWell) {
    constexpr float kLeastGap = 8;
    const struct {
        const char* path;
        const char* well;
        const char* number;
        std::vector<std::string> shown;
    } cases[] = {
        {"common/prefab/prefab_push_map_fail_prop.prefab", "well", "numText", {"+30", "+45s"}},
    };
    for (const auto& each : cases) {
        Node& root = Place(each.path);
        const Node& well = *root.Find(each.well);
        auto& number = *root.Find(each.number)->Get<Text>();
        for (const std::string& shown : each.shown) {
            number.Value = shown;
            const Rect circle = ScreenRect(well);
            const Rect drawn = ScreenRect(number.GetNode(), number.Bounds());
            const float radius = circle.Size().x / 2;
            // The nearest point of the number's box to the well's centre.
            const Vec2 nearest = glm::clamp(circle.Center(), drawn.Min, drawn.Max);
            EXPECT_GE(glm::distance(nearest, circle.Center()), radius + kLeastGap)
                << each.path << " " << shown << " from " << drawn.Min.x << " to " << drawn.Max.x
                << ", the well ends at " << circle.Max.x;
        }
    }
}

/// A dialog that opens over another covers the other's frame, which would otherwise show round its edges.
TEST_F(TemplateLayout, ADialogOverAnotherCoversItsFrame) {
    const struct {
        const char* over;
        const char* under;
    } cases[] = {
        {"common/prefab/pushMap/prefab_push_map_tip_panel.prefab", "common/prefab/prefab_game_result.prefab"},
    };
    for (const auto& each : cases) {
        const Rect over = ScreenRect(*Place(each.over).Find("dialog/frame"));
        const Rect under = ScreenRect(*Place(each.under).Find("dialog/frame"));
        EXPECT_TRUE(over.Contains(under.Min) && over.Contains(under.Max))
            << each.over << " spans " << over.Min.y << " to " << over.Max.y << ", the frame beneath it " << under.Min.y
            << " to " << under.Max.y;
    }
}

/// A card of the rules pages shows its suit, and not only its rank, in the strip at its top that the next card of a
/// column leaves in sight, as the table's cards do.
TEST_F(TemplateLayout, ARulesCardShowsItsSuitWhereTheNextCardOfAColumnLeavesItSeen) {
    // The rules pictures fan a column by 36 of a card's 124, and write the rank at the left.
    constexpr float kSeenShare = 36.0f / 124;
    constexpr float kBorderShare = 0.05f;
    constexpr int kInk = 160;
    for (const char* path : {"common/texture/rule/card_2h.png", "common/texture/rule/card_10d.png",
                             "common/texture/rule/card_kc.png", "common/texture/rule/card_5s.png"}) {
        const auto sprite = Sprite::From(FindAsset(path));
        ASSERT_TRUE(sprite) << path;
        const Bitmap card = sprite->GetTexture()->Pixels();
        const int border = static_cast<int>(card.Width * kBorderShare);
        int inked = 0;
        for (int y = border; y < static_cast<int>(card.Height * kSeenShare); ++y) {
            for (int x = card.Width / 2; x < card.Width - border; ++x) {
                const std::uint8_t* pixel = card.At(x, y);
                inked += pixel[3] > 0 && std::min({pixel[0], pixel[1], pixel[2]}) < kInk;
            }
        }
        EXPECT_GT(inked, 0) << path << " shows nothing right of its rank in the strip left in sight";
    }
}

}  // namespace
