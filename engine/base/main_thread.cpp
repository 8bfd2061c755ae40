#include "engine/base/main_thread.h"

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Set while the program starts, before any other thread exists.
const std::thread::id mainThreadId = std::this_thread::get_id();

std::mutex& queueLock() {
    static std::mutex lock;
    return lock;
}

std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> pending;
    return pending;
}

}  // namespace

bool MainThread::isCurrent() { return std::this_thread::get_id() == mainThreadId; }

void MainThread::post(std::function<void()> work) {
    std::lock_guard<std::mutex> guard(queueLock());
    queue().push_back(std::move(work));
}

void MainThread::runPending() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard<std::mutex> guard(queueLock());
        ready.swap(queue());
    }
    for (auto& work : ready) work();
}

void MainThread::dropPending() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> guard(queueLock());
        dropped.swap(queue());
    }
    // Let go outside the lock, as runPending runs them: what a piece of work holds may post.
}

}  // namespace engine
