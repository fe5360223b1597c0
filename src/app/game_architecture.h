#pragma once

#include "app/namespaces.h"
#include "framework/architecture/architecture.h"

namespace Tovrin::Common {

/// The composition root. It decides which models, utilities and controllers exist and in which order they start, and
/// gives the framework its hooks into the game.
class GameArchitecture final : public Architecture<GameArchitecture> {
    void Init() override;
    void RegisterMemoryModels();
    void RegisterUtilities();
    void RegisterControllers();
};

}  // namespace Tovrin::Common
