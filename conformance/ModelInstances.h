// Every instance of a product model as plain values, to compare the model
// before and after a drag: what it added, what it removed.
#pragma once

#include <cstdint>
#include <ostream>
#include <set>
#include <string>

namespace hostsim {
class ProductModel;
}

/// One instance: its parent, its name, its component, its identifier. Two
/// are the same instance when their identifiers agree: the model never gives
/// one identifier twice.
struct ModelInstance {
    std::string parent;
    std::string name;
    std::string component;
    std::uint64_t id = 0;
    bool operator<(const ModelInstance& other) const;
    bool operator==(const ModelInstance& other) const;
};

void PrintTo(const ModelInstance& instance, std::ostream* out);

using ModelInstances = std::set<ModelInstance>;

ModelInstances InstancesOf(const hostsim::ProductModel& model);
/// The instances of `from` that are not in `taken`.
ModelInstances Minus(const ModelInstances& from, const ModelInstances& taken);
/// " parent/name parent/name ...", or " none".
std::string Describe(const ModelInstances& instances);
