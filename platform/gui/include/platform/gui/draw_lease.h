// A drawing context borrowed from whoever hands them out (a window's cached slots), given back
// to the slot it came from even when the borrower's notion of the current view has changed
// meanwhile, as it does during drags.
#pragma once

class DrawContext;

class DrawContextSource {
public:
    // A context and the slot it came from, or null.
    virtual DrawContext *acquireDrawContext(int &slot) = 0;
    virtual void releaseDrawContext(int slot) = 0;

protected:
    ~DrawContextSource() = default;
};

class DrawContextLease {
public:
    explicit DrawContextLease(DrawContextSource &source)
        : source_(source), context_(source.acquireDrawContext(slot_)) {}
    ~DrawContextLease() {
        if (context_) source_.releaseDrawContext(slot_);
    }
    DrawContextLease(const DrawContextLease &) = delete;
    DrawContextLease &operator=(const DrawContextLease &) = delete;

    DrawContext *get() const { return context_; }
    DrawContext *operator->() const { return context_; }
    explicit operator bool() const { return context_ != nullptr; }

private:
    DrawContextSource &source_;
    int slot_ = 0;
    DrawContext *context_;
};
