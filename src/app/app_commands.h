#pragma once

#include "app/namespaces.h"
#include "framework/architecture/roles.h"

namespace Tovrin::Common {

/// Records that the one free magic wand has been given.
class ChangeFreeMagicCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// Counts a solution shown.
class AddSolutionCountCommand final : public AbstractCommand {
    void HandleModelData() override;
    void HandleEvent() override;
};

/// Tells the menu whether its solution button needs the ad mark.
class UpdateSolutionCountCommand final : public AbstractCommand {
    void HandleEvent() override;
};

/// Makes the newer of the built-in and the downloaded version file the current one.
class LoadVersionConfigCommand final : public AbstractCommand {
    void HandleModelData() override;
};

}  // namespace Tovrin::Common
