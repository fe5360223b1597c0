/*
 * Runs an engine of its own with the game's card bundles loaded, and turns objects placed in the
 * scene into a victory animation record. Spawned markers and cards become children of one editor
 * node, and saving rebuilds the record from those children before writing it. Reading a file
 * replaces the record but leaves the placed objects alone. The demo hands a dealt pack and the
 * record to the animation controller. Game time passes only in Wait, so a preview is a demo
 * followed by waits and shots.
 */
#include "anim_editor.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/game_architecture.h"
#include "effects/victory_controller.h"
#include "engine/assets/bundle.h"
#include "engine/core/workers.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/sprite_renderer.h"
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
/// A marker is a disc one unit across before its scale; the picture has this many texels across.
constexpr int kMarkerTexels = 64;
// The rim's share of the radius: with a radius of 32 texels the rim starts 26.24 texels from the
// centre.
constexpr float kMarkerRimShare = 0.18f;
const Color kMarkerFill{1.0f, 0.86f, 0.3f, 1.0f};
const Color kMarkerRim{0.35f, 0.2f, 0.0f, 1.0f};
// Thickness in pixels; Draw divides it by the pixels in a unit, so the line looks equally thick at
// any zoom.
constexpr float kPathPixels = 3.0f;
const Color kPathColor{0.95f, 0.15f, 0.15f, 1.0f};
constexpr const char* kTemporaryFile = "AnimJsonTemporary";
/// Where the preview deals its four foundations, in world units, and how far apart they lie.
constexpr Vec2 kFirstFoundation{-2.4f, 4.4f};
constexpr float kFoundationGap = 1.6f;

// The clamp matters for the marker's alpha, which is passed as a distance in texels and can be
// negative or far above 1. A channel of 0.5 gives 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

/// A filled disc with a dark rim, its edge smoothed over one texel.
SpritePtr MakeMarkerSprite() {
    Bitmap disc = Bitmap::Blank(kMarkerTexels, kMarkerTexels);
    const float radius = kMarkerTexels * 0.5f;
    for (int y = 0; y < kMarkerTexels; ++y) {
        for (int x = 0; x < kMarkerTexels; ++x) {
            // Measured from the texel's middle, hence the halves, so that the disc is symmetrical.
            const float distance = glm::length(Vec2{x + 0.5f, y + 0.5f} - Vec2{radius});
            const Color color = distance < radius * (1.0f - kMarkerRimShare) ? kMarkerFill : kMarkerRim;
            std::uint8_t* texel = disc.At(x, y);
            for (int channel = 0; channel < 3; ++channel) texel[channel] = ToByte(color[channel]);
            // Alpha falls from full to none over the last texel: 31 texels from the centre gives
            // 255, 31.5 gives 128, and 32 or more gives 0.
            texel[3] = ToByte(radius - distance);
        }
    }
    auto texture = std::make_shared<Texture>(std::move(disc));
    texture->Density = kMarkerTexels / kPixelsPerUnit;
    return std::make_shared<Sprite>(std::move(texture));
}

/// The path through the placed objects: a line from each shown one to the next, in placing order, under them.
class PlacingPath final : public Drawable {
public:
    // Hidden objects are skipped without breaking the path: with A, a hidden B and C, the line
    // goes straight from A to C. When the demo hides all of them, no line is drawn.
    void Draw(DrawList& list) override {
        const float width = kPathPixels / list.PixelsPerUnit();
        const Node* from = nullptr;
        for (const Node* placed : GetNode().Children()) {
            if (!placed->IsActiveSelf()) continue;
            if (from) AddLine(list, from->Position(), placed->Position(), width);
            from = placed;
        }
    }

private:
    static void AddLine(DrawList& list, Vec2 from, Vec2 to, float width) {
        const float length = glm::length(to - from);
        // Two objects on the same spot have no direction between them, and the division below
        // would give NaN.
        if (length == 0.0f) return;
        const Vec2 along = (to - from) / length;
        // The quad is laid along the x axis, then turned and moved into place. From (0, 0) to (3,
        // 4) the length is 5 and the axes are (0.6, 0.8) and (-0.8, 0.6), so the quad's far end
        // (5, 0) lands on (3, 4).
        const Affine placement{along, {-along.y, along.x}, from};
        list.AddQuad({.Tint = kPathColor}, {{0.0f, -width * 0.5f}, {length, width * 0.5f}}, kWholeTexture, placement);
    }
};

}  // namespace

AnimEditorMono::AnimEditorMono(const std::filesystem::path& contentFolder) {
    EngineConfig config;
    config.Device.ContentFolder = contentFolder;
    engine_.emplace(config);
    GameArchitecture::Interface();
    UIKit::Root();
    auto& bundles = AssetBundleManager::Instance();
    bundles.StartRoutine(bundles.Initialize());
    // The bundle manager's start is a routine, so frames must be stepped for it to advance before
    // bundles are asked for. Wait needs the engine, which is why that is created first.
    Wait(0.2f);
    for (const char* name : {"config.ab", "card.ab", "common.ab"}) bundles.LoadAssetBundleAsync(name);
    Wait(0.3f);
    GetUtility<Klondike::CardUtillity>().UseCardFace(Bundle::Open(contentFolder / "AssetBundles/card_face_1.ab"));
    editor_ = &Node::Create("AnimEditor");
    editor_->SetLayer(Layer::Table);
    editor_->Add<PlacingPath>();
    markerSprite_ = MakeMarkerSprite();
}

// The renderer goes before the window whose GL context it draws with, and both go before the
// engine, which is destroyed with the members.
AnimEditorMono::~AnimEditorMono() {
    renderer_.reset();
    window_.reset();
}

void AnimEditorMono::SpawnAWayPoint(float x, float y, float z) {
    Node& marker = Node::Create("WayPoint", editor_.Get());
    marker.SetPosition({x, y});
    marker.SetScale(kWayPointScale);
    marker.Add<SpriteRenderer>().Sprite = markerSprite_;
    (void)z;
}

// Each copy is the same ace of spades, since the record keeps only position and angle. Joining the
// editor node is what puts the card in the record and on the path.
void AnimEditorMono::SpawnACard(float x, float y, float z, float degrees) {
    const CardHandle card = Klondike::CommonGameLayer::CreateCard({CardSuit::Spade, CardValue::Ace});
    card->UpdateFaceUp(true);
    card->GetNode().SetParent(editor_.Get(), false);
    card->GetNode().SetPosition({x, y});
    card->GetNode().SetRotation(degrees);
    (void)z;
}

void AnimEditorMono::SaveDataFromInspector() {
    // With nothing placed the record is left as it is, so one just read from a file can be saved
    // again with its positions.
    if (editor_->ChildCount() == 0) return;
    animData.positions.clear();
    animData.rotations.clear();
    // Both lists grow together, so the same index in each means the same object. Hidden objects
    // count too. A card at (1, 2) turned by 30 gives the position {1, 2, 0} and the rotation {0,
    // 0, 30}.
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
    // Parsed into a separate record first, so a missing or malformed file leaves animData
    // untouched. Playing is left to DoAnimDemo.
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
        // Each suit is dealt from the highest value down to 0, and the pack is handed over in that
        // order. The sorting order equals the value, so the highest card lies on top of its pile.
        // The fourth pile is at x = -2.4 + 3 * 1.6 = 2.4.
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
        // Background work is finished before each frame, so what a frame sees does not depend on
        // how fast the machine is. Part of a frame counts as a whole one: 0.02 seconds takes two
        // steps, and 0 takes none.
        Workers::Shared().AwaitIdle();
        engine_->Step(kFrame);
    }
}

void AnimEditorMono::Shot(const std::filesystem::path& file) {
    // The window and renderer are made at the first shot and then kept. The small window does not
    // limit the picture, as Capture is given the full screen size.
    if (!renderer_) {
        window_ = std::make_unique<GlWindow>(GlWindow::Options{.Size = {64, 64}, .Offscreen = true});
        renderer_ = std::make_unique<Renderer>();
    }
    const glm::ivec2 size = Device().ScreenSize;
    const std::string png = renderer_->Capture(size.x, size.y).EncodePng();
    std::ofstream(file, std::ios::binary).write(png.data(), static_cast<std::streamsize>(png.size()));
}

}  // namespace Tovrin::Common
