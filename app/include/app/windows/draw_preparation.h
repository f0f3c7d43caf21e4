// A view that sets up the contexts drawn on it (scroll origin, mapping) before they are used,
// as canvas views do.
#pragma once

class DrawContext;

class PreparesDrawContext {
public:
    virtual void prepareDrawContext(DrawContext &context) = 0;

protected:
    ~PreparesDrawContext() = default;
};
