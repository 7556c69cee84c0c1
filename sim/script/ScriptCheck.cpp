/*
 * Walks a script line by line without running it, gathering the names that earlier lines would
 * make so that later lines can be judged against them. Line parses and passes the command to
 * Check, which looks names up in the sets kept here and in the model, and records new ones once
 * their line has passed. Lines must therefore come in script order, and the names gathered stay
 * for the checker's whole life.
 */
#include "ScriptCheck.h"

#include <algorithm>

#include "Component.h"
#include "Demonstration.h"
#include "Drag.h"
#include "LimitChecks.h"
#include "Overloaded.h"
#include "Session.h"

namespace navsim {

namespace {

bool IsNumber(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

/// Whether `name` is `prefix` followed by a number.
bool Numbered(const std::string& name, const std::string& prefix)
{
    return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           IsNumber(name.substr(prefix.size()));
}

} // namespace

// Parser, limits and model are held by reference and must outlive the checker. The open editors'
// roots are copied here, so an editor the session opens later is not noticed.
ScriptCheck::ScriptCheck(Session& session, const CommandParser& parser)
    : _parser(parser),
      _limits(session.Options().limits),
      _model(session.Model())
{
    for (const std::string& editor : session.EditorNames())
        _roots[editor] = session.FindEditor(editor)->Editor().RootPath();
}

Problem ScriptCheck::Line(const std::string& line)
{
    Problem problem;
    std::optional<Command> command = _parser.Parse(line, problem);
    // A blank line gives neither a problem nor a command, and so passes.
    if (!problem && command)
        problem = Check(*command);
    return problem;
}

Problem ScriptCheck::Check(const Command& command)
{
    // std::visit needs one return type from all the lambdas, hence Problem() and
    // Problem(ScriptError{...}) here where the methods below return std::nullopt or a bare
    // ScriptError. The generic lambda at the end takes the commands that have no handler of their
    // own, and lets them pass.
    return std::visit(
        Overloaded{
            [&](const ComponentCommand& component) { return Component(component); },
            [&](const GenerateCommand& generate) {
                if (Made(generate.name.text))
                    return Problem(ScriptError{"component already exists", generate.name.text});
                // The name goes into both sets: _components makes the product itself known,
                // _generated lets IsComponent and IsInstanceName accept the names of its parts.
                _components.insert(generate.name.text);
                _generated.insert(generate.name.text);
                return Problem();
            },
            [&](const ReadOnlyCommand& marking) {
                for (const Token& name : marking.components)
                    if (Problem problem = KnownComponent(name.text))
                        return problem;
                return Problem();
            },
            [&](const OpenCommand& open) { return Open(open); },
            [&](const SelectCommand& select) { return Paths(select.editor, select.paths); },
            [&](const DragCommand& drag) { return Drag(drag); },
            [&](const ShowCommand& show) {
                for (const Token& editor : show.editors)
                    if (Problem problem = KnownEditor(editor))
                        return problem;
                return Problem();
            },
            [&](const ExpectCommand& expect) {
                // Paths are what an expectation checks: a wrong one fails it, when it runs.
                return expect.what == Expectation::Outcome ? Problem() : KnownEditor(expect.editor);
            },
            [&](const DemonstrationCommand&) {
                AddDemonstration();
                return Problem();
            },
            [](const auto&) { return Problem(); },
        },
        command);
}

Problem ScriptCheck::Component(const ComponentCommand& component)
{
    // Only a component listed directly among its own children is caught here; a longer cycle is
    // left to the run. The test comes before AddChildren, so a refused line records nothing.
    for (const ChildText& child : component.children)
        if (child.component == component.name.text)
            return ScriptError{"a component would contain itself", child.component};
    AddChildren(component.name.text, component.children);
    return std::nullopt;
}

Problem ScriptCheck::Open(const OpenCommand& open)
{
    if (_roots.count(open.editor.text))
        return ScriptError{"editor already open", open.editor.text};
    if (static_cast<int>(_roots.size()) >= _limits.editors)
        return LineProblem(Beyond(_limits.editors, "editors", open.editor.text));
    if (Problem problem = KnownComponent(open.root.text))
        return problem;
    _roots[open.editor.text] = open.root.text;
    return std::nullopt;
}

// In the order the session looks: the source, its paths, the target, its paths.
Problem ScriptCheck::Drag(const DragCommand& drag) const
{
    if (Problem problem = Paths(drag.from, drag.select))
        return problem;
    if (!drag.to)
        return std::nullopt;
    // The paths passed over and the one released over belong to the same target editor, so one
    // list serves for both, with the release last as in the drag.
    std::vector<PathText> passing = drag.via;
    if (drag.onto)
        passing.push_back(*drag.onto);
    return Paths(*drag.to, passing);
}

void ScriptCheck::AddDemonstration()
{
    for (const auto& [component, children] : DemonstrationStructure())
        AddChildren(component, children);
    // Assigning replaces the root of an editor already known under that name, where Open would
    // refuse it.
    for (const auto& [editor, root] : DemonstrationEditors())
        _roots[editor] = root;
}

Problem ScriptCheck::KnownEditor(const Token& editor) const
{
    if (!_roots.count(editor.text))
        return ScriptError{"unknown editor", editor.text};
    return std::nullopt;
}

Problem ScriptCheck::KnownComponent(const std::string& name) const
{
    if (!IsComponent(name))
        return ScriptError{"unknown component", name};
    return std::nullopt;
}

Problem ScriptCheck::Paths(const Token& editor, const std::vector<PathText>& paths) const
{
    if (Problem problem = KnownEditor(editor))
        return problem;
    for (const PathText& path : paths)
        if (Problem problem = Reachable(editor.text, path.names))
            return problem;
    return std::nullopt;
}

Problem ScriptCheck::Reachable(const std::string& editor,
                               const std::vector<std::string>& names) const
{
    // The root is level 0, so a depth limit of 3 allows a/b/c/d and refuses a fifth name. Signed
    // arithmetic keeps the subtraction from wrapping.
    if (static_cast<long long>(names.size()) - 1 > _limits.depth)
        return ScriptError{"no node at this path in " + editor + " (a tree is at most " +
                               std::to_string(_limits.depth) + " levels deep)",
                           PathString(names)};
    // The path needs at least one name and the editor must be in _roots, as at() throws otherwise;
    // Paths calls KnownEditor first for that reason. "*" is accepted below the root only.
    bool reachable = names.front() == _roots.at(editor) &&
                     std::all_of(names.begin() + 1, names.end(), [&](const std::string& name) {
                         return name == "*" || IsInstanceName(name);
                     });
    if (!reachable)
        return ScriptError{"no node at this path in " + editor, PathString(names)};
    return std::nullopt;
}

template <class Child>
void ScriptCheck::AddChildren(const std::string& parent, const std::vector<Child>& children)
{
    _components.insert(parent);
    for (const Child& child : children) {
        // A child counts as a component from here on, even if no line defines it by itself.
        _components.insert(child.component);
        if (!child.instance.empty())
            _instances.insert(child.instance);
    }
}

bool ScriptCheck::Made(const std::string& name) const
{
    return _components.count(name) || _model.Find(name);
}

bool ScriptCheck::IsComponent(const std::string& name) const
{
    if (Made(name))
        return true;
    // ROOT-aN or ROOT-pN: a part of a generated product.
    std::size_t dash = name.rfind('-');
    // For "bike-a12" the last dash is at 4, "a" follows, "12" is a number and "bike" must be in
    // _generated. The length test comes first, so that "bike-" or "bike-a" is turned down before
    // the characters after the dash are read.
    return dash != std::string::npos && dash + 2 < name.size() &&
           (name[dash + 1] == 'a' || name[dash + 1] == 'p') && IsNumber(name.substr(dash + 2)) &&
           _generated.count(name.substr(0, dash));
}

bool ScriptCheck::IsInstanceName(const std::string& name) const
{
    if (_instances.count(name) || IsComponent(name))
        return true;
    // COMPONENT-N: one of several instances, or a paste under a taken name.
    std::size_t dash = name.rfind('-');
    // Splitting at the last dash lets "bike-a3-2" pass as the component "bike-a3" with the number
    // 2.
    if (dash != std::string::npos && IsNumber(name.substr(dash + 1)) &&
        IsComponent(name.substr(0, dash)))
        return true;
    // ModelInstances stands last because its first call goes through the whole model; a name
    // settled by a cheaper test never causes that.
    return (!_generated.empty() && Numbered(name, "n")) || ModelInstances().count(name);
}

const std::unordered_set<std::string>& ScriptCheck::ModelInstances() const
{
    // Filled once and then reused, so instances added to the model afterwards are not seen. Names
    // given by the script's own lines are in _instances instead.
    if (!_modelInstances) {
        _modelInstances.emplace();
        for (const auto& named : _model.Components())
            for (const hostsim::Component::Instance& instance : named.second->Instances())
                _modelInstances->insert(instance.name);
    }
    return *_modelInstances;
}

} // namespace navsim
