#pragma once

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "framework/architecture/capabilities.h"
#include "strip/strip_commands.h"

namespace Tovrin::Common {

/// The button that opens the picture collection. It carries a red point while a newly reached picture waits to be
/// seen, and a "new" label when a new configuration brought pictures to a player who had unlocked all of them.
class StripEntrance final : public Component, public ICanUseArchitecture {
public:
    static void Describe(Fields& fields);

    void OnClickEntrance();

    Handle<Image> img_new, img_redPoint;

private:
    void OnCreate() override;
    void Refresh();
    void OnRedPointChange(const StripRedPointCountChangeEvent& e);
    void ShowNewLabel();
    void HideNewLabel();
};

}  // namespace Tovrin::Common
