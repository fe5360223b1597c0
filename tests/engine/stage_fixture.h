#pragma once

#include "engine/graphics/draw_list.h"
#include "engine/scene_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine {

/// A canvas of 720 by 1280 design pixels under a camera, with the built fonts.
class StageFixture : public SceneFixture {
protected:
    StageFixture() {
        Device().ContentFolder = KLONDIKE_DATA_DIR;
        Engine::Current().ResolveAsset = [this](std::string_view path) { return Assets[std::string(path)]; };
        View.Add<Camera>();
        Stage.Add<Canvas>();
        // Two texels each of opaque red and of transparent green.
        Assets["half.png"] = std::make_shared<Texture>(
            Bitmap{4, 1, {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0}}.EncodePng());
    }

    Node& Show(std::string json) { return *Template(std::move(json)).Instantiate(&Stage); }

    /// The box around each quad of the frame, in design pixels from the centre.
    static std::vector<Rect> Quads() {
        DrawList list;
        list.Record(Device().ScreenSize);
        std::vector<Rect> quads;
        for (std::size_t i = 0; i < list.Vertices().size(); i += 4) {
            const Vec2 a = list.Vertices()[i].Position * Device().ScreenSize * 0.5f;
            const Vec2 b = list.Vertices()[i + 2].Position * Device().ScreenSize * 0.5f;
            quads.push_back({glm::min(a, b), glm::max(a, b)});
        }
        return quads;
    }

    std::map<std::string, AssetPtr> Assets;
    Node& View = Node::Create("camera");
    Node& Stage = Node::Create("canvas");
};

}  // namespace engine
