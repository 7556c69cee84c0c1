// A script's lines checked ahead of running any of them.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "Command.h"
#include "CommandParser.h"
#include "ScriptError.h"

namespace hostsim {
class ProductModel;
} // namespace hostsim

namespace navsim {

class Session;

/// Reads a script's lines in order, as the parser reads them, and resolves
/// what can be told before anything runs: the editors (those open and those
/// the lines open, with their roots), the components (those in the model and
/// those the lines make) and the instance names a path may hold. A path's
/// first name must be its editor's root; a later name must be one that an
/// instance can have: one the model or a line gives, a component's name, a
/// component's name with "-N" (several instances, or a paste), or "nN"
/// under a generated product, and the path is no deeper than a tree can be.
/// An editor opened beyond the limit, and a component given itself as a
/// child, are refused too. Each line is judged as if the lines before it
/// ran, since a script stops at its first failing line; what depends on the
/// trees as the drags leave them (the nodes at a path, the product rules,
/// the limits) is left to the line when it runs. Changes nothing.
class ScriptCheck {
public:
    ScriptCheck(Session& session, const CommandParser& parser);

    /// The problem the next line of the script has, if it can be told ahead.
    Problem Line(const std::string& line);

private:
    Problem Check(const Command& command);
    Problem Open(const OpenCommand& open);
    Problem Drag(const DragCommand& drag) const;
    void AddDemonstration();
    Problem KnownEditor(const Token& editor) const;
    Problem KnownComponent(const std::string& name) const;
    /// Whether `editor` is known and each of `paths` can name a node of its tree.
    Problem Paths(const Token& editor, const std::vector<PathText>& paths) const;
    /// Whether the path of `names` can name a node of `editor`'s tree.
    Problem Reachable(const std::string& editor, const std::vector<std::string>& names) const;
    /// Notes the components and instance names that adding `children` makes.
    template <class Child>
    void AddChildren(const std::string& parent, const std::vector<Child>& children);
    Problem Component(const ComponentCommand& component);

    /// Whether the model or a line has made a component of that name.
    bool Made(const std::string& name) const;
    bool IsComponent(const std::string& name) const;
    bool IsInstanceName(const std::string& name) const;
    /// The names of the model's instances, read from it when first asked:
    /// most scripts never need them, and a big model has millions.
    const std::unordered_set<std::string>& ModelInstances() const;

    const CommandParser& _parser;
    const Limits& _limits;
    const hostsim::ProductModel& _model;
    std::set<std::string> _components; ///< those the lines make
    std::set<std::string> _instances;  ///< instance names the lines give
    mutable std::optional<std::unordered_set<std::string>> _modelInstances;
    std::set<std::string> _generated; ///< products whose parts are named ROOT-aN and ROOT-pN
    std::map<std::string, std::string> _roots; ///< each editor's root component
};

} // namespace navsim
