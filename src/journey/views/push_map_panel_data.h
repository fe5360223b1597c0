#pragma once

#include <string>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "framework/ui/ui_types.h"

// The opening data of the journey's panels.
namespace Tovrin::Common {

/// The new photo has flown into the map's album button; the map goes on with the progress it shows.
struct PushMapRewardImageAniEndEvent {};

struct PushMapPanelData : UIPanelData {
    /// Either flag means the map was opened out of a finished game, so closing it deals a normal game.
    bool isFromResult = false;
    bool isFromQuitMenu = false;
};

struct PushMapAlbumPanelData : UIPanelData {
    std::string inSelectId;
};

struct PushMapNewPhotoPanelData : UIPanelData {
    Vec2 startPos{0.0f};
    /// Where the photo flies to: the map's album button, in world space.
    Vec2 endPos{0.0f};
    /// The map's picture of the level that won the photo; none for the first photo.
    Handle<Node> targetImg;
};

}  // namespace Tovrin::Common
