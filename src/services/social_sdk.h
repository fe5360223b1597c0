#pragma once

#include "app/namespaces.h"
#include "framework/architecture/singleton.h"

namespace Tovrin::Common {

/// Tells the social service that the game is in use: at the start and on every return to the foreground.
class FaceBookSDK final : public MonoSingleton<FaceBookSDK> {
public:
    void Init() const;

private:
    void OnPause(bool paused) override;
};

}  // namespace Tovrin::Common
