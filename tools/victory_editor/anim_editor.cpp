#include "anim_editor.h"

#include <fstream>

#include "app/game_architecture.h"
#include "effects/victory_controller.h"
#include "engine/assets/bundle.h"
#include "engine/core/workers.h"
#include "framework/resources/asset_bundle_manager.h"
#include "framework/ui/ui_kit.h"
#include "framework/utils/file_utils.h"
#include "framework/utils/json_utils.h"
#include "klondike/card_utillity.h"
#include "table/common_game_layer.h"

namespace Tovrin::Common {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kWayPointScale = 0.2f;
constexpr const char* kTemporaryFile = "AnimJsonTemporary";
/// Where the preview deals its four foundations, in world units, and how far apart they lie.
constexpr Vec2 kFirstFoundation{-2.4f, 4.4f};
constexpr float kFoundationGap = 1.6f;

}  // namespace

AnimEditorMono::AnimEditorMono(const std::filesystem::path& contentFolder) {
    EngineConfig config;
    config.Device.ContentFolder = contentFolder;
    engine_.emplace(config);
    GameArchitecture::Interface();
    UIKit::Root();
    auto& bundles = AssetBundleManager::Instance();
    bundles.StartRoutine(bundles.Initialize());
    Wait(0.2f);
    for (const char* name : {"config.ab", "card.ab", "common.ab"}) bundles.LoadAssetBundleAsync(name);
    Wait(0.3f);
    GetUtility<Klondike::CardUtillity>().UseCardFace(Bundle::Open(contentFolder / "AssetBundles/card_face_1.ab"));
    editor_ = &Node::Create("AnimEditor");
    editor_->SetLayer(Layer::Table);
}

AnimEditorMono::~AnimEditorMono() {
    renderer_.reset();
    window_.reset();
}

void AnimEditorMono::SpawnAWayPoint(float x, float y, float z) {
    Node& marker = Node::Create("WayPoint", editor_.Get());
    marker.SetPosition({x, y});
    marker.SetScale(kWayPointScale);
    (void)z;
}

void AnimEditorMono::SpawnACard(float x, float y, float z, float degrees) {
    const CardHandle card = Klondike::CommonGameLayer::CreateCard({CardSuit::Spade, CardValue::Ace});
    card->UpdateFaceUp(true);
    card->GetNode().SetParent(editor_.Get(), false);
    card->GetNode().SetPosition({x, y});
    card->GetNode().SetRotation(degrees);
    (void)z;
}

void AnimEditorMono::SaveDataFromInspector() {
    if (editor_->ChildCount() == 0) return;
    animData.positions.clear();
    animData.rotations.clear();
    for (const Node* placed : editor_->Children()) {
        animData.positions.push_back({placed->Position().x, placed->Position().y, 0});
        animData.rotations.push_back({0, 0, placed->Rotation()});
    }
}

bool AnimEditorMono::SaveAnimDataToFile(const std::string& fileName) {
    if (fileName.empty()) return false;
    SaveDataFromInspector();
    return FileUtils::SafeWriteAllText(fileName + ".json",
                                       JsonUtils::ToJson(animData, JsonUtils::Formatting::Indented));
}

bool AnimEditorMono::SaveAnimDataTemporary() {
    return SaveAnimDataToFile(kTemporaryFile);
}

bool AnimEditorMono::ReadAnimDataAndPlay(const std::string& fileName) {
    const auto text = FileUtils::SafeReadAllText(fileName + ".json");
    CardsCongratulationAnimData read;
    if (!text || !JsonUtils::FormJson(*text, read)) return false;
    animData = read;
    return true;
}

void AnimEditorMono::DoAnimDemo() {
    if (!isSpawnPoint) {
        for (Node* placed : editor_->Children()) placed->SetActive(false);
    }
    std::vector<CardHandle> cards;
    for (int suit = 0; suit < kSuitSize; ++suit) {
        for (int value = kRankSize - 1; value >= 0; --value) {
            const CardHandle card =
                Klondike::CommonGameLayer::CreateCard({static_cast<CardSuit>(suit), static_cast<CardValue>(value)});
            card->UpdateFaceUp(true);
            card->GetNode().SetPosition(kFirstFoundation + Vec2{kFoundationGap * suit, 0});
            card->SetSortingOrder(value);
            cards.push_back(card);
        }
    }
    CardsCongratulationAnimController::Instance().DoAnim(std::move(cards), animData);
}

void AnimEditorMono::StopAnim() {
    if (!isSpawnPoint) {
        for (Node* placed : editor_->Children()) placed->SetActive(true);
    }
    CardsCongratulationAnimController::Instance().StopAnim();
}

void AnimEditorMono::Wait(float seconds) {
    for (float waited = 0; waited < seconds; waited += kFrame) {
        Workers::Shared().AwaitIdle();
        engine_->Step(kFrame);
    }
}

void AnimEditorMono::Shot(const std::filesystem::path& file) {
    if (!renderer_) {
        window_ = std::make_unique<GlWindow>(GlWindow::Options{.Size = {64, 64}, .Offscreen = true});
        renderer_ = std::make_unique<Renderer>();
    }
    const glm::ivec2 size = Device().ScreenSize;
    const std::string png = renderer_->Capture(size.x, size.y).EncodePng();
    std::ofstream(file, std::ios::binary).write(png.data(), static_cast<std::streamsize>(png.size()));
}

}  // namespace Tovrin::Common
