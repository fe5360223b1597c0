/*
 * Runs queued work from the frame update, either one task at a time or as a whole batch handed
 * over from other threads.
 */
#include "framework/utils/work_queue.h"

#include "engine/core/fault.h"

namespace Tovrin::Framework {

void WorkQueue::NextTask() {
    if (taskQueue_.empty()) return;
    const Task task = std::move(taskQueue_.front());
    // Removed before it runs, so that the work may add tasks or clear the queue.
    taskQueue_.pop_front();
    if (task.Work) task.Work();
}

void MonoEventExecutor::ExecuteInUpdate(std::function<void()> action) {
    const std::scoped_lock lock(mutex_);
    if (action) eventQueue_.push_back(std::move(action));
}

std::vector<std::function<void()>> MonoEventExecutor::TakeAll() {
    const std::scoped_lock lock(mutex_);
    // Emptied under the lock but run after its release, so that an action may queue another, which
    // waits for the next frame.
    return std::exchange(eventQueue_, {});
}

void MonoEventExecutor::Update() {
    for (const auto& action : TakeAll()) Guarded("MonoEventExecutor", action);
}

}  // namespace Tovrin::Framework
