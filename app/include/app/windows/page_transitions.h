// A view that brings a page onto the screen with a transition, as canvas views do. The canvas
// and field layers ask the view through this interface; its transition state stays its own.
#pragma once

class QWidget;

class ShowsPageTransitions {
public:
    // The view has a transition it can show: a known kind and at least one step.
    virtual bool hasPageTransition() const = 0;
    // The next page the view paints comes onto the screen with its transition, when one is set.
    virtual void queuePageTransition() = 0;
    // The transition the view's pages come with: its kind, length in seconds and steps.
    virtual void setPageTransition(int kind, int seconds, int steps) = 0;

protected:
    ~ShowsPageTransitions() = default;
};

// The view's transitions, or null for a view without them (or no view).
ShowsPageTransitions *PageTransitionsOf(QWidget *view);
