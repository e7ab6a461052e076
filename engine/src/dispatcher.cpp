/*
 * Queues callbacks from any thread and runs them in posting order on the draining thread.
 */
#include "engine/dispatcher.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
}  // namespace

void MainThread::Post(std::function<void()> action) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(action));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        batch.swap(g_queue);
    }
    // Run unlocked, so an action may Post again; that waits for the next Drain.
    for (auto& a : batch)
        if (a) a();
}

}  // namespace engine
