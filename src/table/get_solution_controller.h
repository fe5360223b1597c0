#pragma once

#include <functional>
#include <string>

#include "app/namespaces.h"
#include "framework/architecture/roles.h"

namespace Tovrin::Common {
struct WebGetSolutionEvent;
struct GameSolutionEvent;
}  // namespace Tovrin::Common

namespace Tovrin::Klondike {

/// Fetches the server's solution of a deal and hands a readable one to the replay, behind a fade. A failed request,
/// a reply without a solution and a solution that cannot be read all end on the no-network panel.
class GetSolutionController final : public AbstractController {
public:
    /// The deal of the last request; a later request overwrites it.
    std::string curLevelId;

    /// Takes the server's reply, or the client's record of a failed request.
    void OnGetSolutionComplete(const std::string& jsonResult);

private:
    void OnInit() override;
    void OnGetSolution(const WebGetSolutionEvent& e);
    void ShowSolution(GameSolutionEvent solution);
    void ShowFailure();
};

/// Fades to black and back through the mask panel, and runs `onClear` once the screen is clear again; at once when the
/// panel cannot be opened, so that a missing template never strands the player behind a hidden table.
void FadeThroughMask(const std::function<void()>& onClear);

}  // namespace Tovrin::Klondike
