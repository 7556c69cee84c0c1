// A small product world for tests: two navigation editors in two windows of
// one layout, and nodes (component, occurrence, path element) to select.
#pragma once

#include <string>
#include <vector>

#include "Component.h"
#include "Dialog.h"
#include "Editor.h"
#include "Layout.h"
#include "Object.h"
#include "Occurrence.h"
#include "PathElement.h"
#include "Window.h"

/// Owns one reference to everything it makes and gives them all back when
/// destroyed. The source editor's window is active and the layout and the
/// source editor are current.
class World {
public:
    World();
    ~World();

    /// A path element leading to an occurrence of a new component.
    hostsim::PathElement* Node(const std::string& name);
    /// A path element whose objects answer no occurrence.
    hostsim::PathElement* PathWithoutOccurrence(const std::string& name);
    /// A path element to an occurrence that has no related object.
    hostsim::PathElement* PathWithoutRelated(const std::string& name);
    /// A path element to an occurrence whose related object is no component.
    hostsim::PathElement* PathToNonComponent(const std::string& name);
    hostsim::Object* Plain(const std::string& name);

    void Select(ZORBaseUnknown* element) { source.Selection().Add(element); }

    /// The occurrence a path element made by Node leads to.
    static hostsim::Occurrence* OccurrenceOf(hostsim::PathElement* path);
    static hostsim::Component* ComponentOf(hostsim::PathElement* path);

    hostsim::Window sourceWindow{"source window"};
    hostsim::Window targetWindow{"target window"};
    hostsim::Editor source{"source editor", &sourceWindow};
    hostsim::Editor target{"target editor", &targetWindow};
    hostsim::Layout layout;
    hostsim::Dialog dialog;

private:
    // An allocation the host made fail gives null: nothing to keep.
    template <class T>
    T* Keep(T* object)
    {
        if (object)
            made_.push_back(object);
        return object;
    }

    std::vector<ZORBaseUnknown*> made_;
};
