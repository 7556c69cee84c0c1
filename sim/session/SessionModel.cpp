// The session's model, built under the session's limits: components and
// their children, generated products, read-only marks. Each operation checks
// everything first and changes nothing when it is refused.
#include "Session.h"

#include <set>

#include "Component.h"
#include "LimitChecks.h"

namespace navsim {

using hostsim::Component;

namespace {

/// The name of the `nth` instance a child adds: the one given, the component's
/// for one instance, COMPONENT-n for several.
std::string InstanceName(const ChildSpec& child, int nth)
{
    if (!child.instance.empty())
        return child.instance;
    return child.count == 1 ? child.component : child.component + "-" + std::to_string(nth);
}

/// What adding children gives their parent: the new instances' names, and the
/// components to create for them.
struct Additions {
    std::set<std::string> instanceNames;
    std::set<std::string> created;
};

/// Names the instances one child adds and the component it creates; refuses a
/// child that would contain its parent, and an instance name already used.
Failure AddChild(const hostsim::ProductModel& model, const std::string& name,
                 const Component* parent, const ChildSpec& child, Additions& additions)
{
    const Component* component = model.Find(child.component);
    if (child.component == name || (component && parent && component->Contains(parent)))
        return SessionError{"a component would contain itself", child.component};
    if (!component)
        additions.created.insert(child.component);
    for (int i = 1; i <= child.count; ++i) {
        std::string instance = InstanceName(child, i);
        if ((parent && parent->FindInstance(instance)) ||
            !additions.instanceNames.insert(instance).second)
            return SessionError{"instance name already used under " + name +
                                    " (use COUNT*COMPONENT or INSTANCE=COMPONENT)",
                                instance};
    }
    return std::nullopt;
}

/// What adding `children` to the component `name` (new or not) would give it.
Failure PlanAdditions(const hostsim::ProductModel& model, const std::string& name,
                      const std::vector<ChildSpec>& children, Additions& additions)
{
    const Component* parent = model.Find(name);
    if (!parent)
        additions.created.insert(name);
    for (const ChildSpec& child : children)
        if (Failure problem = AddChild(model, name, parent, child, additions))
            return problem;
    return std::nullopt;
}

/// What children add under their parent: an existing component for each
/// instance of one, and a leaf for each instance of a new component.
struct Growth {
    std::vector<const Component*> existing;
    int newLeaves = 0;
};

Growth GrowthOf(const hostsim::ProductModel& model, const std::vector<ChildSpec>& children)
{
    Growth growth;
    for (const ChildSpec& child : children) {
        if (const Component* component = model.Find(child.component))
            growth.existing.insert(growth.existing.end(), child.count, component);
        else
            growth.newLeaves += child.count;
    }
    return growth;
}

/// Creates the new components, then adds the children's instances to the
/// component `name`.
Failure MakeChildren(hostsim::ProductModel& model, const std::string& name,
                     const std::set<std::string>& created, const std::vector<ChildSpec>& children)
{
    for (const std::string& component : created)
        if (!model.AddComponent(component))
            return SessionError{"the host could not make the component", component};
    Component* parent = model.Find(name);
    for (const ChildSpec& child : children) {
        Component* component = model.Find(child.component);
        // AddInstances names them as InstanceName does, and refreshes the editors once.
        HRESULT rc = child.count == 1
                         ? model.AddInstance(parent, InstanceName(child, 1), component)
                         : model.AddInstances(parent, child.component, component, child.count);
        if (FAILED(rc))
            return SessionError{std::string("the model refused the instance: ") +
                                    hostsim::ProductModel::Explain(rc),
                                child.component};
    }
    return std::nullopt;
}

} // namespace

Failure Session::AddChildren(const std::string& name, const std::vector<ChildSpec>& children)
{
    Additions additions;
    if (Failure problem = PlanAdditions(_model, name, children, additions))
        return problem;
    const Component* parent = _model.Find(name);
    if (Failure problem = CheckModelSize(
            _model, _options.limits, static_cast<long long>(additions.created.size()),
            static_cast<long long>(additions.instanceNames.size()), name))
        return problem;
    if (parent) {
        Growth growth = GrowthOf(_model, children);
        if (Failure problem = CheckGrowth(parent, growth.existing, growth.newLeaves, name))
            return problem;
    }
    return MakeChildren(_model, name, additions.created, children);
}

Failure Session::Generate(const std::string& name, int parts, int fanOut)
{
    if (_model.Find(name))
        return SessionError{"component already exists", name};
    if (parts > _options.limits.generatedParts)
        return Beyond(_options.limits.generatedParts, "parts", std::to_string(parts));
    if (static_cast<long long>(_model.Components().size()) + parts + 1 > _options.limits.components)
        return Beyond(_options.limits.components, "components", name);
    if (!_model.Generate(name, parts, fanOut))
        return SessionError{"the model could not generate the product (a name is taken?)", name};
    return std::nullopt;
}

Failure Session::SetReadOnly(const std::vector<std::string>& components, bool readOnly)
{
    for (const std::string& name : components)
        if (!_model.Find(name))
            return SessionError{"unknown component", name};
    for (const std::string& name : components)
        _model.Find(name)->SetReadOnly(readOnly);
    return std::nullopt;
}

} // namespace navsim
