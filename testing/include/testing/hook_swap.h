// A test's swap of a hook table, or of one entry of it: the guard keeps what the hook held and
// puts it back when it goes, however the test ends, so that no test leaves its fakes behind.
#pragma once

template <class Hook> class HookSwap {
public:
    explicit HookSwap(Hook &hook) : hook_(hook), saved_(hook) {}
    HookSwap(Hook &hook, Hook replacement) : HookSwap(hook) { hook_ = replacement; }
    ~HookSwap() { hook_ = saved_; }
    HookSwap(const HookSwap &) = delete;
    HookSwap &operator=(const HookSwap &) = delete;

    // What the hook held when the guard was made.
    const Hook &saved() const { return saved_; }

private:
    Hook &hook_;
    Hook saved_;
};
