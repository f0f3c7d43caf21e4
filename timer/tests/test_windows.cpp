/*
 * Replaces the platform's window poster and window queries with functions that work on a single
 * TestWindows object. A post goes through record_test_post, is refused if its window was not
 * added, and otherwise passes the hook and lands in the list that take empties. One mutex guards
 * windows, posts and hook, because ticks may post from another thread.
 */
#include "test_windows.h"

#include "platform/base/window_post.h"
#include "platform/base/window_query.h"

#include <algorithm>

namespace {

// The platform takes plain functions with no context argument, so they find their object here.
// They use it without a null check.
TestWindows *installed_windows = nullptr;

bool record_test_post(std::uint32_t window, std::uint32_t message, std::uint64_t wparam,
                      std::int64_t lparam) {
    if (!installed_windows->exists(window)) return false;
    installed_windows->record({window, message, wparam, lparam});
    return true;
}

bool test_window_exists(std::uint32_t window) {
    return installed_windows->exists(window);
}

bool test_client_size(std::uint32_t window, std::int32_t *width, std::int32_t *height) {
    return installed_windows->client_size(window, width, height);
}

const WindowQueries test_queries{test_window_exists, test_client_size};

} // namespace

bool Post::is_invalidation() const {
    return message == kInvalidateRectMessage || message == kInvalidateRectEraseMessage ||
           message == kInvalidateWindowEraseMessage;
}

bool Post::erases() const {
    return message == kInvalidateRectEraseMessage || message == kInvalidateWindowEraseMessage;
}

InvalidRect Post::rect() const {
    return platform_invalid_rect_of(wparam, lparam);
}

TestWindows::TestWindows() {
    // Set before the callbacks are installed, and cleared in the destructor after they are
    // removed, so that no callback meets a null pointer.
    installed_windows = this;
    platform_set_window_poster(record_test_post);
    platform_set_window_queries(&test_queries);
}

TestWindows::~TestWindows() {
    platform_set_window_poster(nullptr);
    platform_set_window_queries(nullptr);
    installed_windows = nullptr;
}

void TestWindows::add(std::uint32_t window, std::int32_t width, std::int32_t height) {
    std::lock_guard lock(mutex_);
    // Adding a window that is already there replaces its size.
    windows_[window] = {width, height};
}

void TestWindows::remove(std::uint32_t window) {
    std::lock_guard lock(mutex_);
    windows_.erase(window);
}

std::vector<Post> TestWindows::take() {
    std::lock_guard lock(mutex_);
    // The exchange leaves an empty list behind for the next posts.
    return std::exchange(posts_, {});
}

void TestWindows::on_post(std::function<void(const Post &)> hook) {
    std::lock_guard lock(mutex_);
    // A post already under way may still run the hook it copied earlier.
    hook_ = std::move(hook);
}

bool TestWindows::exists(std::uint32_t window) const {
    std::lock_guard lock(mutex_);
    return windows_.count(window) != 0;
}

bool TestWindows::client_size(std::uint32_t window, std::int32_t *width,
                              std::int32_t *height) const {
    std::lock_guard lock(mutex_);
    auto it = windows_.find(window);
    // The outputs stay unwritten for an unknown window.
    if (it == windows_.end()) return false;
    *width = it->second.first;
    *height = it->second.second;
    return true;
}

void TestWindows::record(const Post &p) {
    std::function<void(const Post &)> hook;
    {
        std::lock_guard lock(mutex_);
        // The hook runs on a copy, outside the lock, so it may wait or call back into this object;
        // the mutex is not recursive and would deadlock. The post is stored once the hook returns.
        hook = hook_;
    }
    if (hook) hook(p);
    std::lock_guard lock(mutex_);
    posts_.push_back(p);
}

// Keeps the order in which the posts were recorded.
std::vector<Post> posts_to(const std::vector<Post> &posts, std::uint32_t window) {
    std::vector<Post> out;
    std::copy_if(posts.begin(), posts.end(), std::back_inserter(out),
                 [&](const Post &p) { return p.window == window; });
    return out;
}

std::size_t count_messages(const std::vector<Post> &posts, std::uint32_t message) {
    return static_cast<std::size_t>(std::count_if(
        posts.begin(), posts.end(), [&](const Post &p) { return p.message == message; }));
}
