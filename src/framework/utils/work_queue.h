#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "framework/architecture/singleton.h"

namespace Tovrin::Framework {

struct Task {
    std::function<void()> Work;
    /// Only a label.
    std::string TaskName = "defaultTaskName";
};

/// Runs one task a frame, in the order they were added, so that a burst of work is spread out.
class WorkQueue final : public MonoSingleton<WorkQueue> {
public:
    void AddTask(Task task) { taskQueue_.push_back(std::move(task)); }
    void AddTask(std::function<void()> work) { AddTask(Task{std::move(work)}); }
    void Clear() { taskQueue_.clear(); }

private:
    void Update() override { NextTask(); }
    void NextTask();

    std::deque<Task> taskQueue_;
};

/// Hands actions from any thread to the main thread, which runs them in its next frame.
/// Take the instance on the main thread.
class MonoEventExecutor final : public MonoSingleton<MonoEventExecutor> {
public:
    void ExecuteInUpdate(std::function<void()> action);

private:
    void Update() override;
    std::vector<std::function<void()>> TakeAll();

    std::mutex mutex_;
    std::vector<std::function<void()>> eventQueue_;
};

}  // namespace Tovrin::Framework
