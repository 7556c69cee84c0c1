/*
 * Sets up a layout with two windows, makes it and the source editor current, and builds the
 * objects that tests select. A node is built from the inside out, component, occurrence, path
 * element, and recorded in that order. The destructor empties both selections, gives the
 * references back in reverse, so a path element goes before its occurrence, and then leaves no
 * editor or layout current.
 */
#include "World.h"

#include "control/Panel.h"

using namespace hostsim;

World::World()
{
    layout.AddWindow(&sourceWindow);
    layout.AddWindow(&targetWindow);
    control::SetCurrentLayout(&layout);
    control::SetCurrentEditor(&source);
}

World::~World()
{
    source.Selection().Clear();
    target.Selection().Clear();
    for (auto object = made_.rbegin(); object != made_.rend(); ++object)
        (*object)->Release();
    control::SetCurrentEditor(nullptr);
    control::SetCurrentLayout(nullptr);
}

PathElement* World::Node(const std::string& name)
{
    Component* component = Keep(new Component(name));
    Occurrence* occurrence = Keep(new Occurrence(name + " occurrence", component));
    return Keep(new PathElement({occurrence}));
}

PathElement* World::PathWithoutOccurrence(const std::string& name)
{
    return Keep(new PathElement({Plain(name)}));
}

PathElement* World::PathWithoutRelated(const std::string& name)
{
    Occurrence* occurrence = Keep(new Occurrence(name + " occurrence", nullptr));
    return Keep(new PathElement({occurrence}));
}

PathElement* World::PathToNonComponent(const std::string& name)
{
    Occurrence* occurrence = Keep(new Occurrence(name + " occurrence", Plain(name)));
    return Keep(new PathElement({occurrence}));
}

Object* World::Plain(const std::string& name)
{
    return Keep(new Object(name));
}

Occurrence* World::OccurrenceOf(PathElement* path)
{
    // Objects in a path count from 1, so the length is the index of the last one.
    return static_cast<Occurrence*>(path->Object(path->Length()));
}

Component* World::ComponentOf(PathElement* path)
{
    return static_cast<Component*>(OccurrenceOf(path)->Related());
}
