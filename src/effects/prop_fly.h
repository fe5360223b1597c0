#pragma once

#include <vector>

#include "app/events.h"
#include "engine/engine.h"
#include "framework/architecture/capabilities.h"

namespace Tovrin::Common {

/// Plays every prop flight of the game: an image that leaves one point of the screen, curves to another while it
/// shrinks, and lights up where it lands. Senders describe the flight in a `PropFlyEvent`; the image is either one
/// they own or new icons of a prop.
class PropFly final : public Component, public ICanUseArchitecture {
public:
    static void Describe(Fields& fields);

    /// The two control points of a curve from one point to another, bent by the given shares of the distance.
    static std::vector<Vec2> GetControlPosList(Vec2 startPos, Vec2 endPos, float xOffsetRatio, float yOffsetRation);

    /// The UI layers to fly under and over the panels; the UI root's own unless the scene sets them.
    Handle<Node> AnimationUnder;
    Handle<Node> AnimationOn;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPropFly(const PropFlyEvent& e);

    /// Where the flight goes: its end, then the two control points.
    static std::vector<Vec2> FlightPath(const PropFlyParam& p);
    void PlayIconEffect(Node& object, const PropFlyParam& p, const std::vector<Vec2>& path, float seconds) const;
    Routine Timeline(PropFlyParam p, float flyTime, float stagger);

    Handle<Node> aniLayer;
};

}  // namespace Tovrin::Common
