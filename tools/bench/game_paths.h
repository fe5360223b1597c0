#pragma once

#include <functional>
#include <string>

#include "bench/game_bench.h"

namespace bench {

/// The most game time that a relaunched table is given to come to rest.
constexpr double kLongestRest = 30;

/// The four ways to a deal that a player has.
enum class Mode { Normal, Daily, Journey, Strip };

/// The stored values of a returning player of the second device plan, to whom the strip is offered, with the journey
/// open at the given level.
engine::KeyValueStore::Values SecondPlanPlayer(int journeyLevelsWon);

/// Starts a deal of that mode through the buttons a player taps, from whatever table or panel shows; true when a new
/// table was laid. Each tap is followed by the game time it needs, stepped undrawn but for its last frame.
bool DealIn(GameBench& game, Mode mode);

/// Sits an advertisement out until it can be closed, and closes it; nothing when none shows.
void SitOutAd(GameBench& game);

/// Closes whatever advertisement or panels stand over the table.
void ClearTable(GameBench& game);

/// Relaunches on a table one collection from its win, with the given victory show next in the rotation and the given
/// time to settle, taps the collection and times the show's frames; no frames when the table offered no collection.
FrameClock PlayVictoryShow(GameBench& game, int show, engine::KeyValueStore::Values stored = {},
                           double restSeconds = kLongestRest);

/// The stored values that put a background in place as the player's own choice.
engine::KeyValueStore::Values ChosenBackground(int id);

/// Chooses the `nth` background that is downloaded as a picture, with its address changed to `url`, as a player's
/// choice in the themes panel would, and times every frame until it has arrived and been shown for a second. No frames
/// when it did not arrive.
FrameClock ShowDownloadedBackground(GameBench& game, int nth, const std::string& url);

/// Relaunches with the journey open at `levelsWon`, has the downloaded photos of the levels around it fetched anew from
/// the address that `serve` gives for each photo bundle's name and photo id, opens the map and times every frame from
/// the tap, drawn or not, until they have all arrived and a few seconds after. No frames when none was asked for or the
/// map did not open.
FrameClock ShowDownloadedMapPhotos(GameBench& game, int levelsWon,
                                   const std::function<std::string(const std::string&, const std::string&)>& serve);

/// This process's resident set now, in megabytes.
double ResidentMegabytes();

}  // namespace bench
