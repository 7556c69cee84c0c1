#include "Session.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "Component.h"
#include "Occurrence.h"
#include "PathElement.h"
#include "control/Journal.h"
#include "control/Panel.h"

namespace navsim {

using hostsim::Component;

namespace {

Problem Beyond(long long limit, const std::string& what, const std::string& offending,
               const std::string& lead = "")
{
    return ScriptError{lead + "more than " + std::to_string(limit) + " " + what, offending};
}

/// The name of the `nth` instance a child adds: the script's, the component's
/// for one instance, COMPONENT-n for several.
std::string InstanceName(const ChildSpec& child, int nth)
{
    if (!child.instance.empty())
        return child.instance;
    return child.count == 1 ? child.component : child.component + "-" + std::to_string(nth);
}

/// What a component shows under it: its nodes (itself included, capped) and
/// its height (the levels below it).
struct Extent {
    long long nodes = 1;
    int height = 0;
};

/// Measures components depth first without recursion, each one once:
/// shared components make a product's tree far larger than its model.
class Measure {
public:
    explicit Measure(long long cap) : _cap(cap) {}

    const Extent& Of(const Component* top)
    {
        std::vector<std::pair<const Component*, std::size_t>> pending{{top, 0}};
        while (!pending.empty()) {
            const Component* component = pending.back().first;
            std::size_t next = pending.back().second;
            if (next == 0 && _known.count(component)) {
                pending.pop_back();
                continue;
            }
            const std::vector<Component::Instance>& instances = component->Instances();
            if (next < instances.size()) {
                ++pending.back().second;
                const Component* child = instances[next].Child();
                if (!_known.count(child))
                    pending.push_back({child, 0});
                continue;
            }
            Extent extent;
            for (const Component::Instance& instance : instances) {
                const Extent& child = _known.at(instance.Child());
                extent.nodes = std::min(_cap, extent.nodes + child.nodes);
                extent.height = std::max(extent.height, child.height + 1);
            }
            _known[component] = extent;
            pending.pop_back();
        }
        return _known.at(top);
    }

private:
    long long _cap;
    std::unordered_map<const Component*, Extent> _known;
};

hostsim::Pointer At(LONG x, LONG y, ZORPathElement* path)
{
    hostsim::Pointer pointer;
    pointer.point.x = x;
    pointer.point.y = y;
    pointer.path = path;
    return pointer;
}

} // namespace

Session::Session(SessionOptions options) : _options(options)
{
    hostsim::control::SetTraceEcho(false);
    hostsim::control::SetJournaling(_options.trace || _options.journal);
    hostsim::control::SetCurrentLayout(&_layout);
}

Session::~Session()
{
    CloseEditors();
    hostsim::control::SetCurrentLayout(nullptr);
}

hostsim::ProductModel& Session::Model()
{
    return _model;
}
hostsim::Layout& Session::WindowLayout()
{
    return _layout;
}
hostsim::FrameDriver& Session::Driver()
{
    return _driver;
}

Problem Session::AddChildren(const std::string& name, const std::vector<ChildSpec>& children)
{
    Component* parent = _model.Find(name);
    std::set<std::string> names;
    std::set<std::string> created;
    if (parent)
        for (const Component::Instance& instance : parent->Instances())
            names.insert(instance.name);
    else
        created.insert(name);
    for (const ChildSpec& child : children) {
        const Component* component = _model.Find(child.component);
        if (child.component == name || (component && parent && component->Contains(parent)))
            return ScriptError{"a component would contain itself", child.component};
        if (!component)
            created.insert(child.component);
        for (int i = 1; i <= child.count; ++i) {
            std::string instance = InstanceName(child, i);
            if (!names.insert(instance).second)
                return ScriptError{"instance name already used under " + name +
                                       " (use COUNT*COMPONENT or INSTANCE=COMPONENT)",
                                   instance};
        }
    }
    long long total = static_cast<long long>(_model.Components().size() + created.size());
    if (total > _options.limits.components)
        return Beyond(_options.limits.components, "components", name);
    long long instances = static_cast<long long>(names.size());
    for (const auto& entry : _model.Components())
        if (entry.second != parent)
            instances += static_cast<long long>(entry.second->Instances().size());
    if (instances > _options.limits.instances)
        return Beyond(_options.limits.instances, "instances", name);
    std::vector<const Component*> grown;
    int newLeaves = 0;
    for (const ChildSpec& child : children) {
        if (const Component* component = _model.Find(child.component))
            grown.insert(grown.end(), child.count, component);
        else
            newLeaves += child.count;
    }
    if (parent)
        if (Problem problem = CheckGrowth(parent, grown, newLeaves, name))
            return problem;

    for (const std::string& component : created)
        if (!_model.AddComponent(component))
            return ScriptError{"the host could not make the component", component};
    parent = _model.Find(name);
    for (const ChildSpec& child : children) {
        Component* component = _model.Find(child.component);
        // AddInstances names them as InstanceName does, and refreshes the editors once.
        HRESULT rc = child.count == 1
                         ? _model.AddInstance(parent, InstanceName(child, 1), component)
                         : _model.AddInstances(parent, child.component, component, child.count);
        if (FAILED(rc))
            return ScriptError{std::string("the model refused the instance: ") +
                                   hostsim::ProductModel::Explain(rc),
                               child.component};
    }
    return std::nullopt;
}

Problem Session::Generate(const std::string& name, int parts, int fanOut)
{
    if (_model.Find(name))
        return ScriptError{"component already exists", name};
    if (parts > _options.limits.generatedParts)
        return Beyond(_options.limits.generatedParts, "parts", std::to_string(parts));
    if (static_cast<long long>(_model.Components().size()) + parts + 1 > _options.limits.components)
        return Beyond(_options.limits.components, "components", name);
    if (!_model.Generate(name, parts, fanOut))
        return ScriptError{"the model could not generate the product (a name is taken?)", name};
    return std::nullopt;
}

Problem Session::SetReadOnly(const std::vector<std::string>& components, bool readOnly)
{
    for (const std::string& name : components)
        if (!_model.Find(name))
            return ScriptError{"unknown component", name};
    for (const std::string& name : components)
        _model.Find(name)->SetReadOnly(readOnly);
    return std::nullopt;
}

Problem Session::OpenEditor(const std::string& name, const std::string& root)
{
    if (FindEditor(name))
        return ScriptError{"editor already open", name};
    if (static_cast<int>(_editors.size()) >= _options.limits.editors)
        return Beyond(_options.limits.editors, "editors", name);
    const Component* component = _model.Find(root);
    if (!component)
        return ScriptError{"unknown component", root};
    long long shown = 0;
    for (const auto& editor : _editors)
        shown += static_cast<long long>(editor->Editor().Rows().size());
    Extent extent = Measure(_options.limits.shownNodes + 1).Of(component);
    if (shown + extent.nodes > _options.limits.shownNodes)
        return Beyond(_options.limits.shownNodes, "nodes", root, "the editors would show ");
    if (extent.height > _options.limits.depth)
        return Beyond(_options.limits.depth, "levels below a root", root);
    std::unique_ptr<SessionEditor> editor =
        SessionEditor::Open(name, _model, root, _layout, _options.plainSource);
    if (!editor)
        return ScriptError{"the host could not make the editor's frame objects", name};
    _editors.push_back(std::move(editor));
    return std::nullopt;
}

Problem Session::ShownPath(const SessionEditor& editor, const Path& path, std::string& shown) const
{
    shown = PathString(path);
    if (!editor.Editor().Find(shown))
        return ScriptError{"no node at this path in " + editor.Name(), shown};
    return std::nullopt;
}

Problem Session::Expand(const SessionEditor& editor, const Path& path,
                        std::vector<std::string>& shown) const
{
    if (std::find(path.begin(), path.end(), "*") == path.end()) {
        shown.emplace_back();
        return ShownPath(editor, path, shown.back());
    }
    // Level by level through the editor's rows: each level's paths, then their children.
    const hostsim::NavigationEditor& view = editor.Editor();
    std::vector<std::string> level;
    if (view.Find(path.front()))
        level.push_back(path.front());
    std::unordered_map<std::string, std::vector<std::string>> children;
    if (path.size() > 1)
        for (const hostsim::NavigationEditor::Row& row : view.Rows()) {
            std::size_t slash = row.path.rfind('/');
            if (slash != std::string::npos)
                children[row.path.substr(0, slash)].push_back(row.name);
        }
    for (std::size_t depth = 1; depth < path.size() && !level.empty(); ++depth) {
        std::vector<std::string> next;
        for (const std::string& parent : level)
            for (const std::string& name : children[parent])
                if (path[depth] == "*" || path[depth] == name)
                    next.push_back(parent + "/" + name);
        level.swap(next);
    }
    if (level.empty())
        return ScriptError{"no node at this path in " + editor.Name(), PathString(path)};
    shown.insert(shown.end(), level.begin(), level.end());
    return std::nullopt;
}

Problem Session::Select(const std::string& name, const std::vector<Path>& paths)
{
    SessionEditor* editor = FindEditor(name);
    if (!editor)
        return ScriptError{"unknown editor", name};
    std::vector<std::string> shown;
    for (const Path& path : paths)
        if (Problem problem = Expand(*editor, path, shown))
            return problem;
    editor->Editor().ClearSelection();
    for (const std::string& path : shown)
        editor->Editor().Select(path);
    return std::nullopt;
}

Problem Session::CheckGrowth(const Component* parent, const std::vector<const Component*>& children,
                             int newLeaves, const std::string& offending) const
{
    const Limits& limits = _options.limits;
    long long shownNow = 0;
    long long showings = 0; // rows that show the parent: each gets the new children
    int deepest = -1;
    for (const auto& editor : _editors)
        for (const hostsim::NavigationEditor::Row& row : editor->Editor().Rows()) {
            ++shownNow;
            if (row.component == parent) {
                ++showings;
                deepest = std::max(deepest, row.depth);
            }
        }
    if (showings == 0)
        return std::nullopt;
    Measure measure(limits.shownNodes + 1);
    long long added = newLeaves;
    int height = newLeaves > 0 ? 0 : -1;
    for (const Component* child : children) {
        const Extent& extent = measure.Of(child);
        added = std::min(limits.shownNodes + 1, added + extent.nodes);
        height = std::max(height, extent.height);
    }
    if (added > 0 && (added > limits.shownNodes || showings > limits.shownNodes / added ||
                      shownNow + showings * added > limits.shownNodes))
        return Beyond(limits.shownNodes, "nodes", offending, "the editors would show ");
    if (height >= 0 && deepest + 1 + height > limits.depth)
        return Beyond(limits.depth, "levels below a root", offending);
    return std::nullopt;
}

Problem Session::Drag(const DragSpec& request, DragReport& report)
{
    report = DragReport();
    SessionEditor* from = FindEditor(request.from);
    if (!from)
        return ScriptError{"unknown editor", request.from};
    std::vector<std::string> selection;
    for (const Path& path : request.select)
        if (Problem problem = Expand(*from, path, selection))
            return problem;
    SessionEditor* to = request.to.empty() ? nullptr : FindEditor(request.to);
    if (!request.to.empty() && !to)
        return ScriptError{"unknown editor", request.to};
    if (!to && request.ending != Ending::Cancel)
        return ScriptError{"a drop or a release needs a target editor", request.from};
    std::vector<std::string> passed;
    for (const Path& path : request.via) {
        passed.emplace_back();
        if (Problem problem = ShownPath(*to, path, passed.back()))
            return problem;
    }
    if (!request.onto.empty()) {
        passed.emplace_back();
        if (Problem problem = ShownPath(*to, request.onto, passed.back()))
            return problem;
    }
    if (request.select.empty())
        selection = from->Editor().SelectedPaths();
    if (request.ending == Ending::Drop) {
        std::vector<const Component*> dragged;
        for (const std::string& path : selection)
            dragged.push_back(from->Editor().Find(path)->component);
        const Component* target = to->Editor().Find(passed.back())->component;
        if (Problem problem = CheckGrowth(target, dragged, 0, PathString(request.onto)))
            return problem;
    }

    if (!request.select.empty()) {
        from->Editor().ClearSelection();
        for (const std::string& path : selection)
            from->Editor().Select(path);
    }

    hostsim::DragRequest drive;
    drive.source = &from->Source();
    drive.target = to ? &to->Target() : &from->Target();
    if (to) {
        const std::vector<hostsim::NavigationEditor::Row>& rows = to->Editor().Rows();
        for (const std::string& path : passed) {
            const hostsim::NavigationEditor::Row* row = to->Editor().Find(path);
            LONG y = static_cast<LONG>(16 * (row - rows.data()) + 8);
            drive.pointers.push_back(At(40, y, row->element));
        }
        // Released outside any node, or cancelled over the editor before any node.
        if (request.ending == Ending::Outside || passed.empty())
            drive.pointers.push_back(At(40, static_cast<LONG>(16 * rows.size() + 24), nullptr));
    }
    drive.keys =
        hostsim::FrameDriver::LeftButton | (request.control ? hostsim::FrameDriver::Control : 0ul);
    drive.allowed = request.allowed;
    drive.release = request.ending == Ending::Drop      ? hostsim::DragRelease::Drop
                    : request.ending == Ending::Outside ? hostsim::DragRelease::Outside
                                                        : hostsim::DragRelease::Cancel;

    const Component* target =
        request.ending == Ending::Drop ? to->Editor().Find(passed.back())->component : nullptr;
    DragMark mark = BeginDrag(*from);
    report = Judge(mark, _driver.Run(drive), request.ending, target);
    return std::nullopt;
}

Session::DragMark Session::BeginDrag(SessionEditor& from)
{
    hostsim::control::SetCurrentEditor(&from.Editor());
    _layout.Activate(&from.Editor().OwnWindow());
    DragMark mark;
    mark.dragged = from.Editor().SelectedPaths();
    for (const std::string& path : mark.dragged) {
        const hostsim::NavigationEditor::Row* row = from.Editor().Find(path);
        mark.components.push_back(row->component);
        if (row->occurrence->Parent())
            mark.instances.push_back({row->occurrence->Parent(), row->occurrence->InstanceId()});
    }
    return mark;
}

DragReport Session::Judge(const DragMark& mark, const hostsim::DragOutcome& outcome, Ending ending,
                          const Component* target) const
{
    using hostsim::ProductModel;
    DragReport report;
    report.dragged = mark.dragged;
    report.started = outcome.started;
    report.allowed = outcome.allowed;
    report.effect = outcome.finalEffect;
    if (!outcome.started) {
        report.outcome = Outcome::NotStarted;
        report.reason =
            report.dragged.empty() ? "nothing selected" : "the drag source did not start the drag";
        return report;
    }
    if (ending != Ending::Drop) {
        report.outcome = ending == Ending::Cancel ? Outcome::Cancelled : Outcome::Released;
        return report;
    }
    // The module reports an effect only for a paste that succeeded; a cut
    // instance is no longer in its parent.
    if (!(report.effect & (DROPEFFECT_COPY | DROPEFFECT_MOVE))) {
        report.outcome = Outcome::Refused;
        std::vector<Component*> dragged;
        for (const Component* component : mark.components)
            dragged.push_back(const_cast<Component*>(component));
        HRESULT rule = _model.CheckPaste(target, dragged);
        report.reason = FAILED(rule)
                            ? std::string("the approval refused: ") + ProductModel::Explain(rule)
                            : "the drop target did not paste";
        return report;
    }
    report.pasted = static_cast<int>(mark.components.size());
    HRESULT kept = S_OK; // why an instance is still there
    for (const ProductModel::InstanceRef& instance : mark.instances) {
        HRESULT rule = _model.CheckCut(instance);
        if (rule == ProductModel::NoSuchInstance)
            ++report.cut;
        else
            kept = rule;
    }
    report.outcome = report.cut > 0 ? Outcome::Moved : Outcome::Copied;
    if (report.cut == 0 && (report.effect & DROPEFFECT_MOVE))
        report.reason =
            _options.plainSource ? "the drag source names no approval object, so it cuts nothing"
            : FAILED(kept)       ? std::string("the cut failed: ") + ProductModel::Explain(kept)
                                 : "nothing was cut";
    return report;
}

Problem Session::BuildDemonstration()
{
    for (const char* name : {"bicycle", "wheel", "garage", "shelf", "catalogue"})
        if (_model.Find(name))
            return ScriptError{"the demonstration needs a session without its components", name};
    for (const char* name : {"left", "right"})
        if (FindEditor(name))
            return ScriptError{"the demonstration needs a session without its editors", name};
    const std::vector<std::pair<std::string, std::vector<ChildSpec>>> structure = {
        {"wheel", {{"rim", "", 1}, {"tyre", "", 1}, {"spoke", "", 32}}},
        {"bicycle",
         {{"frame", "", 1},
          {"wheel", "front-wheel", 1},
          {"wheel", "rear-wheel", 1},
          {"saddle", "", 1}}},
        {"shelf", {{"bell", "", 1}, {"lamp", "", 1}}},
        {"catalogue", {{"brake", "", 1}, {"pump", "", 1}}},
        {"garage", {{"shelf", "", 1}, {"catalogue", "", 1}}},
    };
    for (const auto& [component, children] : structure)
        if (Problem problem = AddChildren(component, children))
            return problem;
    if (Problem problem = SetReadOnly({"catalogue"}, true))
        return problem;
    if (Problem problem = OpenEditor("left", "bicycle"))
        return problem;
    return OpenEditor("right", "garage");
}

void Session::CloseEditors()
{
    _driver.Cancel();
    _editors.clear();
    hostsim::control::SetCurrentEditor(nullptr);
}

std::vector<std::string> Session::EditorNames() const
{
    std::vector<std::string> names;
    for (const auto& editor : _editors)
        names.push_back(editor->Name());
    return names;
}

SessionEditor* Session::FindEditor(const std::string& name) const
{
    for (const auto& editor : _editors)
        if (editor->Name() == name)
            return editor.get();
    return nullptr;
}

hostsim::ProductTree Session::Snapshot(const std::string& name) const
{
    SessionEditor* editor = FindEditor(name);
    if (!editor)
        return hostsim::ProductTree();
    const std::string& root = editor->Editor().RootPath();
    hostsim::ProductModel::Node node = _model.Resolve(root);
    return node ? hostsim::ProductTree::Of(node.component, root) : hostsim::ProductTree();
}

Session::HostOutput Session::TakeHostOutput()
{
    HostOutput output;
    if (_options.trace)
        for (const hostsim::control::TraceLine& line : hostsim::control::TraceLines())
            output.trace.push_back(line.text);
    if (_options.journal)
        for (const std::string& entry : hostsim::control::Journal())
            if (entry.compare(0, 7, "trace: ") != 0)
                output.calls.push_back(entry);
    hostsim::control::ClearJournal();
    return output;
}

} // namespace navsim
