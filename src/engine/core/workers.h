#pragma once

#include <functional>
#include <future>
#include <memory>

namespace engine {

/// A few threads for the slow work that a frame should not wait for: decoding pictures, unpacking bundles. Jobs run
/// side by side, those that a frame waits for before those for later, and each kind in the order given. A job touches
/// only what it was given: never the scene or the engine.
class Workers {
public:
    enum class Urgency { Now, Later };

    /// The one set of workers of the process, started on first use and stopped at its exit.
    static Workers& Shared();

    Workers(const Workers&) = delete;
    ~Workers();

    template <class Result>
    std::future<Result> Submit(std::function<Result()> job, Urgency urgency = Urgency::Now) {
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
        std::future<Result> done = task->get_future();
        Queue([task] { (*task)(); }, urgency);
        return done;
    }

    /// Whether no job waits or runs.
    bool IsIdle() const;
    /// Waits until every job queued so far has run. It makes their timing repeatable on a virtual clock.
    void AwaitIdle() const;

private:
    explicit Workers(unsigned threads);
    void Queue(std::function<void()> job, Urgency urgency);
    void Work();

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
