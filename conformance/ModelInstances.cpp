/*
 * Takes a product model's instances as an ordered set of copied values, so that a snapshot stays
 * as it was while the model changes, and subtracts or prints such sets.
 */
#include "ModelInstances.h"

#include <algorithm>
#include <iterator>

#include "Component.h"
#include "ProductModel.h"

using hostsim::Component;

// Must compare the same field as operator==. An instance that is renamed but keeps its identifier
// counts as unchanged.
bool ModelInstance::operator<(const ModelInstance& other) const
{
    return id < other.id;
}

bool ModelInstance::operator==(const ModelInstance& other) const
{
    return id == other.id;
}

ModelInstances InstancesOf(const hostsim::ProductModel& model)
{
    ModelInstances instances;
    for (const auto& [name, component] : model.Components())
        for (const Component::Instance& instance : component->Instances())
            instances.insert({name, instance.name, instance.Child()->Name(), instance.id});
    return instances;
}

// set_difference needs both ranges sorted alike, which the sets ensure: identifiers 1, 2, 3 minus
// 2, 3, 4 leave 1.
ModelInstances Minus(const ModelInstances& from, const ModelInstances& taken)
{
    ModelInstances rest;
    std::set_difference(from.begin(), from.end(), taken.begin(), taken.end(),
                        std::inserter(rest, rest.end()));
    return rest;
}

std::string Describe(const ModelInstances& instances)
{
    std::string text;
    for (const ModelInstance& instance : instances)
        text += " " + instance.parent + "/" + instance.name;
    return text.empty() ? " none" : text;
}

void PrintTo(const ModelInstance& instance, std::ostream* out)
{
    *out << instance.parent << "/" << instance.name << " (" << instance.component << ", id "
         << instance.id << ")";
}
