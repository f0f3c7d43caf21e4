#include "browser/render/build_thread.h"

#include "browser/render/gui_hand_over.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<bool> running_flag{false};

std::mutex target_lock;
std::shared_ptr<ThumbnailBuildTarget> current_target;

} // namespace

namespace BuildThread {

bool InitInstance() {
    bool expected = false;
    return running_flag.compare_exchange_strong(expected, true);
}

void OnBuildThumbnails(int workItem, const CBrowserSettings &settings) {
    if (workItem != 0) return;
    if (const std::shared_ptr<ThumbnailBuildTarget> target = GetBuildTarget())
        target->BuildThumbnails(workItem, settings);
}

void ExitInstance() {
    running_flag = false;
}

void SetRunningFlag(bool running) {
    running_flag = running;
}

bool IsRunning() {
    return running_flag;
}

void Run(int workItem, const CBrowserSettings &settings) {
    if (!InitInstance()) return;
    OnBuildThumbnails(workItem, settings);
    ExitInstance();
}

void SetBuildTarget(std::shared_ptr<ThumbnailBuildTarget> target) {
    PrepareGuiHandOver();
    std::lock_guard<std::mutex> hold(target_lock);
    current_target = std::move(target);
}

std::shared_ptr<ThumbnailBuildTarget> GetBuildTarget() {
    std::lock_guard<std::mutex> hold(target_lock);
    return current_target;
}

} // namespace BuildThread
