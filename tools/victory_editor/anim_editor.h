#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "effects/victory_config.h"
#include "engine/engine.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/sprite.h"
#include "engine/platform/gl_window.h"
#include "framework/architecture/capabilities.h"

namespace Tovrin::Common {

/// Lays out a victory animation by hand and saves it as a configuration file of the game. The placed objects, points
/// or card copies, are the children of the editor node in placing order; their world positions and angles become the
/// record's positions and rotations. It can also play a configuration on a pack of the game's cards and photograph it.
class AnimEditorMono : public ICanUseArchitecture {
public:
    explicit AnimEditorMono(const std::filesystem::path& contentFolder);
    ~AnimEditorMono();

    void SpawnAWayPoint(float x, float y, float z);
    void SpawnACard(float x, float y, float z, float degrees = 0);
    void SaveDataFromInspector();
    /// Writes fileName + ".json" in the current folder; false, logged, for an empty name or a failed write.
    bool SaveAnimDataToFile(const std::string& fileName);
    bool SaveAnimDataTemporary();
    /// Reads fileName + ".json" from the current folder into the record.
    bool ReadAnimDataAndPlay(const std::string& fileName);
    /// Plays the record on 52 cards dealt onto four foundations, for the preview.
    void DoAnimDemo();
    void StopAnim();
    void Wait(float seconds);
    void Shot(const std::filesystem::path& file);

    CardsCongratulationAnimData animData;
    bool isSpawnPoint = true;

private:
    std::optional<Engine> engine_;
    Handle<Node> editor_;
    SpritePtr markerSprite_;
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace Tovrin::Common
