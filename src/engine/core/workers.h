#pragma once

#include <functional>
#include <future>
#include <memory>

namespace engine {

/// A few threads for the slow work that a frame should not wait for: decoding pictures, unpacking bundles. Jobs run
/// in the order they are given, side by side. A job touches only what it was given: never the scene or the engine.
class Workers {
public:
    /// The one set of workers of the process, started on first use and stopped at its exit.
    static Workers& Shared();

    Workers(const Workers&) = delete;
    ~Workers();

    template <class Result>
    std::future<Result> Submit(std::function<Result()> job) {
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
        std::future<Result> done = task->get_future();
        Queue([task] { (*task)(); });
        return done;
    }

private:
    explicit Workers(unsigned threads);
    void Queue(std::function<void()> job);
    void Work();

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
