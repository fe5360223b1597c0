#include <gmock/gmock.h>

#include <filesystem>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/scene/template.h"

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

    std::vector<BundlePtr> Bundles;
    std::vector<std::shared_ptr<Template>> Templates;
};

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

}  // namespace
