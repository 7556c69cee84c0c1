/*
 * Prepares the simulated host for measuring and fills its selection and drag clipboard. The quiet
 * host is declared before the world, so the host is reset and silenced before any node is made,
 * and reset again only after the world is gone.
 */
#include "Scene.h"

#include "PLMCCPDragServices.h"
#include "control/Journal.h"
#include "control/Panel.h"

using namespace hostsim;

static const PLMClipboardType DragClipboard = 1;

Scene::QuietHost::QuietHost()
{
    control::Reset();
    control::SetJournaling(false);
    control::SetTraceEcho(false);
}

Scene::QuietHost::~QuietHost()
{
    control::Reset();
    control::SetTraceEcho(true);
}

Scene::Scene() : targetPath_(world.Node("target"))
{
    world.target.Selection().Add(targetPath_);
}

Scene::~Scene()
{
    // Runs before the members are destroyed, while the world behind the components still exists.
    PLMCCPDragServices::ClearClipboard(DragClipboard);
}

void Scene::Select(int count)
{
    for (int i = 0; i < count; ++i)
        world.Select(world.Node("selected " + std::to_string(i)));
}

void Scene::FillClipboard(int count)
{
    ZORListPtrZORIPLMComponent components(count);
    for (int i = 0; i < count; ++i)
        components.Append(World::ComponentOf(world.Node("dragged " + std::to_string(i))));
    ZORListValZORBaseUnknown_var paths;
    PLMCCPDragServices::SetPLMClipboardObjects(components, paths, DragClipboard);
}
