/*
 * Renders way points placed in the animation editor and samples pixels of the saved picture to
 * show that the markers and the path between them are drawn. The test spawns the points, lets a
 * frame pass, takes the shot through a temporary file and maps world positions to pixels with the
 * main camera.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <iterator>

#include "engine/graphics/bitmap.h"
#include "engine/graphics/camera.h"
#include "victory_editor/anim_editor.h"

namespace Tovrin::Common {
namespace {

constexpr float kFrame = 1.0f / 60;

/// The colour of the shot at a world point, through the table's camera.
glm::ivec3 ColourAt(const engine::Bitmap& shot, Vec2 world) {
    const Vec2 screen = engine::Camera::Main().WorldToScreen(world);
    // Screen y and bitmap rows run in opposite directions, so the row is mirrored: in a shot of
    // 100 rows, y = 0 reads row 99.
    const std::uint8_t* texel = shot.At(static_cast<int>(screen.x), shot.Height - 1 - static_cast<int>(screen.y));
    return {texel[0], texel[1], texel[2]};
}

engine::Bitmap TakeShot(AnimEditorMono& editor) {
    // The process id keeps test processes that run at the same time from overwriting one another's
    // picture.
    const std::filesystem::path file = ::testing::TempDir() + "victory_editor_" + std::to_string(getpid()) + ".png";
    editor.Shot(file);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(file);
    return engine::Bitmap::Decode(bytes);
}

TEST(VictoryEditor, ShowsEveryWayPointAndAPathThroughThemInPlacingOrder) {
    AnimEditorMono editor(KLONDIKE_DATA_DIR);
    const std::vector<Vec2> points{{-2.0f, 3.0f}, {1.5f, 1.0f}, {-1.0f, -2.5f}};
    for (const Vec2 point : points) editor.SpawnAWayPoint(point.x, point.y, 0);
    editor.Wait(kFrame);
    const engine::Bitmap shot = TakeShot(editor);

    const glm::ivec3 background = ColourAt(shot, {2.5f, -5.0f});
    for (const Vec2 point : points) EXPECT_NE(ColourAt(shot, point), background) << "no marker at " << point.x;
    for (std::size_t next = 1; next < points.size(); ++next) {
        const glm::ivec3 middle = ColourAt(shot, (points[next - 1] + points[next]) * 0.5f);
        // Red must exceed twice the green, which a grey or white pixel cannot do, so a plain
        // bright spot does not pass for the line.
        EXPECT_GT(middle.r, 2 * middle.g) << "no red line into point " << next;
    }
    // A segment from the last point back to the first would cross their midpoint, (-1.5, 0.25).
    EXPECT_EQ(ColourAt(shot, (points.front() + points.back()) * 0.5f), background)
        << "the path does not close on itself";
}

}  // namespace
}  // namespace Tovrin::Common
