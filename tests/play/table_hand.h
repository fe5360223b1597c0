#pragma once

#include <filesystem>
#include <string>

#include "engine/graphics/bitmap.h"
#include "play/driver_process.h"

namespace play {

/// Takes a new player past the consent gate and the rules that greet them, to the first deal as dealt.
void PassTheGreeting(DriverProcess& driver);
/// Takes a new player past the consent gate and the rules to the first deal, and turns quick play off so that the
/// table makes no move by itself while a solution line is played.
void StartFirstDeal(DriverProcess& driver);

/// The shipped winning line of a deal, or "" when none ships.
std::string ShippedSolution(const std::string& deal, bool drawThree);
/// The shipped line of a deal in one of the server's solution lists ("journey.txt" reaches each journey level's
/// target), or "" when none ships.
std::string ShippedSolutionIn(const std::string& list, const std::string& deal);

/// Plays the steps `first` to `last` (one past the end) of a solution line through touches: a tap on the stock for a
/// draw, a drag for every other step, on the right-handed table. Fails the test at the first step that leaves the
/// table as it was.
void PlaySolution(DriverProcess& driver, const std::string& solution, int first = 0, int last = -1);
/// The number of steps in a solution line.
int SolutionLength(const std::string& solution);
/// Makes the touches of one step of a solution line and returns as the finger lifts, before the cards land.
void TouchStep(DriverProcess& driver, const std::string& solution, int step);

/// A device id whose plan offers the magic wand beside the table.
inline constexpr const char* kWandPlayerDevice = "0123456789abcdfe";
/// Pays for the wand with a rewarded ad, through the tip that comes before the first few, and returns as the ad
/// closes and the wand's show starts.
void UseTheWand(DriverProcess& driver);

/// True when the scene shows this text.
bool ShowsText(const nlohmann::json& scene, const std::string& text);
/// True when a panel made from this template is open.
bool ShowsPanel(const nlohmann::json& scene, const std::string& prefab);

/// What the screen shows now, through a picture at `file`, which is removed after.
engine::Bitmap Screenshot(DriverProcess& driver, const std::filesystem::path& file);
/// How far apart the colours of a row of pixels lie: the most of any channel.
int ColourSpread(const engine::Bitmap& shot, int y, int fromX, int toX);

}  // namespace play
