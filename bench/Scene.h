// A host set up for measuring: the tests' small product world (a source
// editor in the active window of a layout, a target editor beside it) with
// the journal off and the trace channels writing nowhere, the nodes selected
// in the source editor and the components on the drag clipboard.
#pragma once

#include "World.h"

class Scene {
public:
    Scene();
    /// Gives back everything it made and resets the host, journaling on.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// Adds `count` new nodes to the source editor's selection.
    void Select(int count);
    /// Puts `count` new components on the drag clipboard, in place of what it held.
    void FillClipboard(int count);
    /// The path element of the node in the target editor that drops go to.
    hostsim::PathElement* TargetPath() const { return targetPath_; }

private:
    /// Resets the host and silences it for the scene's lifetime; resets it again
    /// at the end, which frees the storage it keeps of destroyed components.
    struct QuietHost {
        QuietHost();
        ~QuietHost();
    } quiet_;

public:
    World world;

private:
    hostsim::PathElement* targetPath_;
};
