// mero::ProgressMeter and mero::ProgressMeter2: the progress interface long work reports to, in
// the order of its operations; a dialog that shows the progress implements it.
#pragma once

namespace mero {

class ProgressMeter {
public:
    virtual ~ProgressMeter();
    virtual void title(const char *text) = 0;
    virtual void numberOfSteps(int count) = 0;
    virtual void reset(const char *text) = 0;
    // One step, naming it by a string resource id (0: no new text) or by a text.
    virtual void step(int stringId) = 0;
    virtual void step(const char *text) = 0;
    virtual bool cancelled() const { return false; }
};

// Adds nested ranges: pushRange narrows the whole range to the current step; popRange goes back
// to the range saved last and answers whether there was one.
class ProgressMeter2 : public ProgressMeter {
public:
    virtual void pushRange() = 0;
    virtual bool popRange() = 0;
};

} // namespace mero
