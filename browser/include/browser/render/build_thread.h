// The thumbnail builder's thread body: the settings object's builder control runs it for one
// pass of building. Work item 0 asks the build target (the folder the view shows) to build its
// thumbnails once; any other work item ends at once. A process-wide running flag lets only one
// builder work at a time; a builder refused by it changes nothing of the one at work.
#pragma once

#include <memory>

struct CBrowserSettings;

// What the builder builds: the folder the thumbnail view shows. Called on the builder thread; it
// returns when every item has its picture or a stop was asked for, which it looks at after each
// item. It never touches an item the view may draw: pictures go over by the hand-over.
class ThumbnailBuildTarget {
public:
    virtual ~ThumbnailBuildTarget() = default;
    virtual bool BuildThumbnails(int workItem, const CBrowserSettings &settings) = 0;
};

namespace BuildThread {

// False, and nothing changed, when a builder already runs; else the flag is raised.
bool InitInstance();
void OnBuildThumbnails(int workItem, const CBrowserSettings &settings);
// Lowers the flag.
void ExitInstance();
void SetRunningFlag(bool running);
bool IsRunning();
// One pass: InitInstance, the building, ExitInstance.
void Run(int workItem, const CBrowserSettings &settings);

// The target builders take when they start; the GUI thread sets it before starting one (which
// prepares the hand-over too). A builder holds its target until it ends, so a let-go builder
// never outlives it.
void SetBuildTarget(std::shared_ptr<ThumbnailBuildTarget> target);
std::shared_ptr<ThumbnailBuildTarget> GetBuildTarget();

// Makes Run the body that the settings object's builder control starts.
void Install();

} // namespace BuildThread
