#pragma once

#include <functional>
#include <string>

#include "engine/scene/node.h"
#include "engine/text/text.h"

/// Plain views that the stand-ins lay over the whole game. Positions are design pixels from the parent's centre.
namespace sdk::overlay {

/// A top node that fills the screen with a backdrop and swallows touches.
engine::Node& MakeCard(std::string name, engine::Color backdrop);
/// A top node with a labelled strip centred along the bottom of the screen, `bottom` above its edge. It draws over the
/// table but under the game's UI, and touches pass through it.
engine::Node& MakeStrip(std::string name, engine::Vec2 size, float bottom, std::string label);
engine::Text& AddLabel(engine::Node& parent, std::string text, float y, float size);
inline constexpr float kButtonWidth = 320;
/// Returns the button's label.
engine::Text& AddButton(engine::Node& parent, std::string name, std::string label, float y,
                        std::function<void()> onClick, float width = kButtonWidth);
/// Takes the view off the screen at once.
void Remove(engine::Handle<engine::Node>& view);

}  // namespace sdk::overlay
