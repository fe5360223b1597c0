/*
 * Collects callbacks in one global mailbox and runs them when a frame begins.
 */
#include "sdk/later.h"

#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace sdk {
namespace {

struct Mailbox : engine::Object {
    Mailbox() {
        engine::Engine::Current().FrameBegan.Add(this, [this] {
            // The queue is emptied before the loop, so a callback that calls Later fills a fresh
            // queue for the next frame instead of growing the vector being walked.
            for (const auto& callback : std::exchange(Waiting, {})) engine::Guarded("service callback", callback);
        });
    }

    std::vector<std::function<void()>> Waiting;
};

}  // namespace

void Later(std::function<void()> callback) {
    engine::Global<Mailbox>().Waiting.push_back(std::move(callback));
}

}  // namespace sdk
