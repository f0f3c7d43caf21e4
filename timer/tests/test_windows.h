// A stand-in for the window layer: it records every post, answers which windows exist and
// their client sizes, and decodes the invalidation messages. Thread-safe: ticks post from
// whichever thread fires them.
#pragma once

#include "platform/base/window_invalidate.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

struct Post {
    std::uint32_t window, message;
    std::uint64_t wparam;
    std::int64_t lparam;
    bool is_invalidation() const;
    bool erases() const;
    InvalidRect rect() const;
};

class TestWindows {
public:
    // Installs itself as the process's poster and window queries; one at a time.
    TestWindows();
    ~TestWindows();
    TestWindows(const TestWindows &) = delete;
    TestWindows &operator=(const TestWindows &) = delete;

    void add(std::uint32_t window, std::int32_t width = 640, std::int32_t height = 480);
    void remove(std::uint32_t window);
    // Everything posted since the last take.
    std::vector<Post> take();
    // Runs on the posting thread inside every post, before it is recorded.
    void on_post(std::function<void(const Post &)> hook);

    bool exists(std::uint32_t window) const;
    bool client_size(std::uint32_t window, std::int32_t *width, std::int32_t *height) const;
    void record(const Post &p);

private:
    mutable std::mutex mutex_;
    std::map<std::uint32_t, std::pair<std::int32_t, std::int32_t>> windows_;
    std::vector<Post> posts_;
    std::function<void(const Post &)> hook_;
};

// The posts to `window`; how many posts carry `message`.
std::vector<Post> posts_to(const std::vector<Post> &posts, std::uint32_t window);
std::size_t count_messages(const std::vector<Post> &posts, std::uint32_t message);
