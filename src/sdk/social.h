#pragma once

#include <functional>

#include "engine/core/global.h"
#include "sdk/later.h"

namespace sdk {

/// Stands in for the social service, which the game only tells that it is in use.
class SocialService {
public:
    static constexpr const char* kAppId = "0000000000000000";

    void Init(std::function<void()> onDone) {
        Later([this, onDone = std::move(onDone)] {
            initialized_ = true;
            onDone();
        });
    }
    bool IsInitialized() const { return initialized_; }
    void ActivateApp() { ++Activations; }

    int Activations = 0;

private:
    bool initialized_ = false;
};

inline SocialService& Social() {
    return engine::Global<SocialService>();
}

}  // namespace sdk
