/*
 * Runs a scripted session over a product model: it adds components, opens editors on them, selects
 * rows, plays drags and reports what each drag did. Requests are checked for names and limits
 * before the model or an editor is changed, and a refusal comes back as a Problem naming the
 * offending word, while an empty Problem means success. The model, the window layout, the frame
 * driver and the list of open editors are shared by these steps. A drag is first planned from both
 * editors, then measured against the limits, marked, run by the driver and judged by comparing the
 * mark with the model afterwards.
 */
#include "Session.h"

#include <algorithm>
#include <functional>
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

// Builds the refusal shared by the limit checks. `lead` goes in front of the text, so a limit of
// 500 with "nodes" and "the editors would show " reads "the editors would show more than 500
// nodes".
Problem Beyond(long long limit, const std::string& what, const std::string& offending,
               const std::string& lead = "")
{
    return ScriptError{lead + "more than " + std::to_string(limit) + " " + what, offending};
}

/// The name of the `nth` instance a child adds: the script's, the component's
/// for one instance, COMPONENT-n for several.
std::string InstanceName(const ChildSpec& child, int nth)
{
    // A script's name is returned whatever the count, so with a count of 2 the second instance
    // gets the same name again and AddChild refuses it.
    if (!child.instance.empty())
        return child.instance;
    // A "rim" with count 1 is named rim; a "spoke" with count 32 gives spoke-1 to spoke-32.
    return child.count == 1 ? child.component : child.component + "-" + std::to_string(nth);
}

/// What adding children gives their parent: the new instances' names, and the
/// components to create for them.
struct Additions {
    // A set, so that a failed insert reveals a name used twice in one request. Its size is also
    // the number of new instances CheckModelSize counts.
    std::set<std::string> instanceNames;
    // Holds the parent too when it is new. A component named by several children is created and
    // counted once.
    std::set<std::string> created;
};

/// Names the instances one child adds and the component it creates; refuses a
/// child that would contain its parent, and an instance name already used.
Problem AddChild(const hostsim::ProductModel& model, const std::string& name,
                 const Component* parent, const ChildSpec& child, Additions& additions)
{
    const Component* component = model.Find(child.component);
    // Comparing names catches a component put under itself even when it does not exist yet.
    // Otherwise only an existing child can hold the parent, since a new one has nothing below it.
    if (child.component == name || (component && parent && component->Contains(parent)))
        return ScriptError{"a component would contain itself", child.component};
    if (!component)
        additions.created.insert(child.component);
    for (int i = 1; i <= child.count; ++i) {
        std::string instance = InstanceName(child, i);
        // Checks the instances the parent already has, then the names planned earlier in this
        // request. Two unnamed "wheel" children of count 1 clash here, because both would be
        // called wheel.
        if ((parent && parent->FindInstance(instance)) ||
            !additions.instanceNames.insert(instance).second)
            return ScriptError{"instance name already used under " + name +
                                   " (use COUNT*COMPONENT or INSTANCE=COMPONENT)",
                               instance};
    }
    return std::nullopt;
}

/// What adding `children` to the component `name` (new or not) would give it.
Problem PlanAdditions(const hostsim::ProductModel& model, const std::string& name,
                      const std::vector<ChildSpec>& children, Additions& additions)
{
    // Null when `name` is new; AddChild then skips its checks against the parent's contents.
    const Component* parent = model.Find(name);
    if (!parent)
        additions.created.insert(name);
    for (const ChildSpec& child : children)
        if (Problem problem = AddChild(model, name, parent, child, additions))
            return problem;
    return std::nullopt;
}

/// Refuses additions that would give the model more components or instances
/// than the limits allow.
Problem CheckModelSize(const hostsim::ProductModel& model, const Limits& limits,
                       const std::string& name, const Additions& additions)
{
    // The sums are made in long long, so sizes near the top of int do not wrap before the
    // comparison. Reaching a limit exactly is accepted.
    long long components = static_cast<long long>(model.Components().size()) +
                           static_cast<long long>(additions.created.size());
    if (components > limits.components)
        return Beyond(limits.components, "components", name);
    long long instances = static_cast<long long>(model.InstanceCount()) +
                          static_cast<long long>(additions.instanceNames.size());
    if (instances > limits.instances)
        return Beyond(limits.instances, "instances", name);
    return std::nullopt;
}

/// What children add under their parent: an existing component for each
/// instance of one, and a leaf for each instance of a new component.
struct Growth {
    // A component is repeated once for each of its instances, since CheckGrowth adds up the extent
    // of each entry.
    std::vector<const Component*> existing;
    // A count is enough here: a component about to be created has no children, so each instance
    // shows one row.
    int newLeaves = 0;
};

Growth GrowthOf(const hostsim::ProductModel& model, const std::vector<ChildSpec>& children)
{
    // Must run before MakeChildren, which creates the missing components: after that, new leaves
    // could no longer be told from existing components.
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
Problem MakeChildren(hostsim::ProductModel& model, const std::string& name,
                     const std::set<std::string>& created, const std::vector<ChildSpec>& children)
{
    // Creating comes first so that the lookups below find both the parent and the children. The
    // first failure ends the work, and what was made before it stays in the model.
    for (const std::string& component : created)
        if (!model.AddComponent(component))
            return ScriptError{"the host could not make the component", component};
    Component* parent = model.Find(name);
    for (const ChildSpec& child : children) {
        Component* component = model.Find(child.component);
        // AddInstances names them as InstanceName does, and refreshes the editors once.
        HRESULT rc = child.count == 1
                         ? model.AddInstance(parent, InstanceName(child, 1), component)
                         : model.AddInstances(parent, child.component, component, child.count);
        if (FAILED(rc))
            return ScriptError{std::string("the model refused the instance: ") +
                                   hostsim::ProductModel::Explain(rc),
                               child.component};
    }
    return std::nullopt;
}

/// What a component shows under it: its nodes (itself included, capped) and
/// its height (the levels below it).
struct Extent {
    // Starts as a leaf: one node, itself, with no level below.
    long long nodes = 1;
    int height = 0;
};

/// Measures components depth first without recursion, each one once:
/// shared components make a product's tree far larger than its model.
class Measure {
public:
    // Callers pass the node limit plus one, so a count stopped at the cap still compares as over
    // the limit.
    explicit Measure(long long cap) : _cap(cap) {}

    // The result refers into `_known`, so it lasts as long as this Measure. Later calls on the
    // same object reuse what earlier ones measured.
    const Extent& Of(const Component* top)
    {
        // Each entry pairs a component with the index of its next instance to visit, so the stack
        // holds the path from `top` down to the current component. The walk relies on no component
        // containing itself, which AddChild refuses.
        std::vector<std::pair<const Component*, std::size_t>> pending{{top, 0}};
        while (!pending.empty()) {
            const Component* component = pending.back().first;
            std::size_t next = pending.back().second;
            // Meets only a `top` measured by an earlier call, since children are tested before
            // they are pushed.
            if (next == 0 && _known.count(component)) {
                pending.pop_back();
                continue;
            }
            const std::vector<Component::Instance>& instances = component->Instances();
            if (next < instances.size()) {
                // The index moves on before the child is pushed, because pushing makes back() the
                // child's entry and may move the whole vector.
                ++pending.back().second;
                const Component* child = instances[next].Child();
                if (!_known.count(child))
                    pending.emplace_back(child, 0);
                continue;
            }
            Extent extent;
            // The children have all been measured by now, so at() finds them. A shared child
            // counts once per instance: a wheel of 35 nodes used twice in a bicycle with a frame
            // and a saddle gives 1 + 1 + 35 + 35 + 1 = 73.
            for (const Component::Instance& instance : instances) {
                const Extent& child = _known.at(instance.Child());
                // Capping at each addition keeps the sum at no more than twice the cap, so deeply
                // shared structures cannot overflow it.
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

/// Where the pointer goes over the target editor: the middle of each row
/// passed, then below the rows when released outside any node or cancelled
/// over the editor before any node.
std::vector<hostsim::Pointer> Pointers(const hostsim::NavigationEditor& editor,
                                       const std::vector<std::string>& passed, Ending ending)
{
    std::vector<hostsim::Pointer> pointers;
    pointers.reserve(passed.size() + 1);
    // PlanTarget has already found these paths in the same editor, so the row is used without a
    // null test.
    for (const std::string& path : passed) {
        const hostsim::NavigationEditor::Row* row = editor.Find(path);
        // Rows are 16 high: the one at position 2 starts at 32, and its middle is at 40.
        LONG y = static_cast<LONG>(16 * editor.Position(*row) + 8);
        pointers.push_back(At(40, y, row->element));
    }
    // With 5 rows the rows end at 80 and the pointer goes to 104, with no element under it. A drop
    // never gets this point, as PlanTarget demands a node for it.
    if (ending == Ending::Outside || passed.empty())
        pointers.push_back(At(40, static_cast<LONG>(16 * editor.RowCount() + 24), nullptr));
    return pointers;
}

hostsim::DragRelease Release(Ending ending)
{
    switch (ending) {
    case Ending::Drop: return hostsim::DragRelease::Drop;
    case Ending::Outside: return hostsim::DragRelease::Outside;
    case Ending::Cancel: break;
    }
    // Serves Cancel, and also gives the function a result for a value outside the three cases.
    return hostsim::DragRelease::Cancel;
}

/// Makes `paths` the editor's whole selection.
void SelectOnly(hostsim::NavigationEditor& editor, const std::vector<std::string>& paths)
{
    // With no paths, this leaves the editor with nothing selected.
    editor.ClearSelection();
    for (const std::string& path : paths)
        editor.Select(path);
}

using Structure = std::vector<std::pair<std::string, std::vector<ChildSpec>>>;

// Like every line, the demonstration is checked whole before anything is
// made: none of its components or editors yet, and room within the limits for
// its components, instances, editors and the nodes they show.
Problem CheckDemonstration(const Structure& structure, const hostsim::ProductModel& model,
                           const Session& session, long long shown, int editors,
                           const Limits& limits)
{
    std::unordered_map<std::string, const std::vector<ChildSpec>*> childrenOf;
    // A set, because a component such as "wheel" appears both as a parent and as a child but is
    // created once.
    std::set<std::string> names;
    long long instances = 0;
    for (const auto& [component, children] : structure) {
        childrenOf[component] = &children;
        names.insert(component);
        for (const ChildSpec& child : children) {
            names.insert(child.component);
            // Counts instances under the components as defined, not as displayed: the 34 under
            // "wheel" count once although "bicycle" uses it twice.
            instances += child.count;
        }
    }
    for (const std::string& name : names)
        if (model.Find(name))
            return ScriptError{"the demonstration needs a session without its components", name};
    for (const char* name : {"left", "right"})
        if (session.FindEditor(name))
            return ScriptError{"the demonstration needs a session without its editors", name};

    if (static_cast<long long>(model.Components().size()) + static_cast<long long>(names.size()) >
        limits.components)
        return Beyond(limits.components, "components", "bicycle");
    // Adds the instances the model already has, so the total compared is the one after building.
    for (const auto& entry : model.Components())
        instances += static_cast<long long>(entry.second->Instances().size());
    if (instances > limits.instances)
        return Beyond(limits.instances, "instances", "bicycle");
    // The two are "left" and "right", opened at the end of BuildDemonstration.
    if (editors + 2 > limits.editors)
        return Beyond(limits.editors, "editors", "left");
    // The nodes under a component of the structure, and its levels below.
    std::function<Extent(const std::string&)> measure = [&](const std::string& name) {
        // Measure cannot be used, as these components are not in the model yet, so the figures
        // come from the specification. A name without an entry in the structure is a leaf.
        Extent extent{1, 0};
        auto found = childrenOf.find(name);
        if (found != childrenOf.end())
            for (const ChildSpec& child : *found->second) {
                Extent below = measure(child.component);
                // Multiplying by the count covers instances that look alike: "wheel" gives 1 + 1 +
                // 1 + 32 = 35, "bicycle" 73 and "garage" 7.
                extent.nodes += child.count * below.nodes;
                extent.height = std::max(extent.height, below.height + 1);
            }
        return extent;
    };
    for (const char* root : {"bicycle", "garage"}) {
        Extent extent = measure(root);
        // Accumulates over both roots on top of the rows already open: with no editor open it
        // reaches 73, then 80.
        shown += extent.nodes;
        if (shown > limits.shownNodes)
            return Beyond(limits.shownNodes, "nodes", root, "the editors would show ");
        if (extent.height > limits.depth)
            return Beyond(limits.depth, "levels below a root", root);
    }
    return std::nullopt;
}

} // namespace

Session::Session(const SessionOptions& options) : _options(options)
{
    hostsim::control::SetTraceEcho(false);
    // Either kind of output needs the journal running; TakeHostOutput later picks out the kinds
    // that were asked for.
    hostsim::control::SetJournaling(_options.trace || _options.journal);
    // The host keeps a pointer to this session's layout, which the destructor takes back before
    // the layout is destroyed.
    hostsim::control::SetCurrentLayout(&_layout);
}

Session::~Session()
{
    // Editors go first, while the layout and the model they were opened with still exist.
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
    // Planning leaves the model untouched, so a refusal in the checks below changes nothing. The
    // same plan then tells MakeChildren what to create.
    Additions additions;
    if (Problem problem = PlanAdditions(_model, name, children, additions))
        return problem;
    if (Problem problem = CheckModelSize(_model, _options.limits, name, additions))
        return problem;
    // Only a parent that already exists can be shown in an open editor, so a new one adds no rows.
    if (const Component* parent = _model.Find(name)) {
        Growth growth = GrowthOf(_model, children);
        if (Problem problem = CheckGrowth(parent, growth.existing, growth.newLeaves, name))
            return problem;
    }
    return MakeChildren(_model, name, additions.created, children);
}

Problem Session::Generate(const std::string& name, int parts, int fanOut)
{
    if (_model.Find(name))
        return ScriptError{"component already exists", name};
    if (parts > _options.limits.generatedParts)
        return Beyond(_options.limits.generatedParts, "parts", std::to_string(parts));
    // One more than `parts`, for the product `name` itself: 100 parts count as 101 components. The
    // cast comes first so that the whole sum is made in long long.
    if (static_cast<long long>(_model.Components().size()) + parts + 1 > _options.limits.components)
        return Beyond(_options.limits.components, "components", name);
    if (!_model.Generate(name, parts, fanOut))
        return ScriptError{"the model could not generate the product (a name is taken?)", name};
    return std::nullopt;
}

Problem Session::SetReadOnly(const std::vector<std::string>& components, bool readOnly)
{
    // A separate pass over the names first, so that an unknown one leaves no component changed.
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
    // The node limit is shared by the open editors, so their present rows count against the new
    // one.
    for (const auto& editor : _editors)
        shown += static_cast<long long>(editor->Editor().RowCount());
    // The extent is copied out because the temporary Measure, and the map it refers into, end with
    // this statement. With a limit of 500 the cap is 501, enough to be refused even when nothing
    // else is open.
    Extent extent = Measure(_options.limits.shownNodes + 1).Of(component);
    if (shown + extent.nodes > _options.limits.shownNodes)
        return Beyond(_options.limits.shownNodes, "nodes", root, "the editors would show ");
    if (extent.height > _options.limits.depth)
        return Beyond(_options.limits.depth, "levels below a root", root);
    std::unique_ptr<SessionEditor> editor =
        SessionEditor::Open(name, _model, root, _layout, _options.plainSource);
    // Tested before the editor joins the list, so a failed opening leaves the session's editors as
    // they were.
    if (!editor)
        return ScriptError{"the host could not make the editor's frame objects", name};
    _editors.push_back(std::move(editor));
    return std::nullopt;
}

Problem Session::ShownPath(const SessionEditor& editor, const Path& path, std::string& shown) const
{
    // Filled in even when the lookup fails, since the refusal quotes it.
    shown = PathString(path);
    if (!editor.Editor().Find(shown))
        return ScriptError{"no node at this path in " + editor.Name(), shown};
    return std::nullopt;
}

Problem Session::Expand(const SessionEditor& editor, const Path& path,
                        std::vector<std::string>& shown) const
{
    // Without a "*" the path must lead to exactly one node. `shown` gets its new entry first and
    // ShownPath writes into it.
    if (std::find(path.begin(), path.end(), "*") == path.end()) {
        shown.emplace_back();
        return ShownPath(editor, path, shown.back());
    }
    // Level by level down the editor's rows: each level's rows, then their children.
    const hostsim::NavigationEditor& view = editor.Editor();
    std::vector<const hostsim::NavigationEditor::Row*> level;
    // The path holds at least one "*" here, so front() exists. The first element is looked up as
    // it stands, not matched as a wildcard.
    if (const hostsim::NavigationEditor::Row* root = view.Find(path.front()))
        level.push_back(root);
    // A "*" matches one level, not several. A root, "*" and a name keep the rows with that name
    // under each child of the root; a path that matches nothing at some level ends the loop early
    // with `level` empty.
    for (std::size_t depth = 1; depth < path.size() && !level.empty(); ++depth) {
        std::vector<const hostsim::NavigationEditor::Row*> next;
        for (const hostsim::NavigationEditor::Row* parent : level)
            for (const hostsim::NavigationEditor::Row* child : view.Children(*parent))
                if (path[depth] == "*" || path[depth] == child->name)
                    next.push_back(child);
        level.swap(next);
    }
    if (level.empty())
        return ScriptError{"no node at this path in " + editor.Name(), PathString(path)};
    // Appends, so that the paths of one request gather in one list. Overlapping paths can put the
    // same row in it twice.
    for (const hostsim::NavigationEditor::Row* row : level)
        shown.push_back(row->path);
    return std::nullopt;
}

Problem Session::Select(const std::string& name, const std::vector<Path>& paths)
{
    SessionEditor* editor = FindEditor(name);
    if (!editor)
        return ScriptError{"unknown editor", name};
    // The paths are resolved before the selection is touched, so one that is not found leaves the
    // old selection in place.
    std::vector<std::string> shown;
    for (const Path& path : paths)
        if (Problem problem = Expand(*editor, path, shown))
            return problem;
    SelectOnly(editor->Editor(), shown);
    return std::nullopt;
}

Problem Session::CheckGrowth(const Component* parent, const std::vector<const Component*>& children,
                             int newLeaves, const std::string& offending) const
{
    const Limits& limits = _options.limits;
    long long shownNow = 0;
    long long showings = 0; // rows that show the parent: each gets the new children
    // The deepest row showing the parent decides the depth check, because the children land one
    // level below it.
    int deepest = -1;
    for (const auto& editor : _editors) {
        shownNow += static_cast<long long>(editor->Editor().RowCount());
        for (const hostsim::NavigationEditor::Row* row : editor->Editor().Showing(parent)) {
            ++showings;
            deepest = std::max(deepest, row->depth);
        }
    }
    // A parent no editor shows can grow without adding a row, so neither limit applies.
    if (showings == 0)
        return std::nullopt;
    // One Measure serves the whole list, so parts shared between children are measured once.
    Measure measure(limits.shownNodes + 1);
    long long added = newLeaves;
    // -1 means that nothing is added and switches the depth check off; a new leaf has height 0.
    int height = newLeaves > 0 ? 0 : -1;
    for (const Component* child : children) {
        const Extent& extent = measure.Of(child);
        added = std::min(limits.shownNodes + 1, added + extent.nodes);
        height = std::max(height, extent.height);
    }
    // Dividing first keeps the product from overflowing. With a limit of 1000 and 35 nodes added,
    // 1000 / 35 is 28, so 30 showings are refused without multiplying. The test for `added` above
    // zero guards the division.
    if (added > 0 && (added > limits.shownNodes || showings > limits.shownNodes / added ||
                      shownNow + showings * added > limits.shownNodes))
        return Beyond(limits.shownNodes, "nodes", offending, "the editors would show ");
    // A child of height 1 put under a row at depth 2 reaches 2 + 1 + 1 = 4.
    if (height >= 0 && deepest + 1 + height > limits.depth)
        return Beyond(limits.depth, "levels below a root", offending);
    return std::nullopt;
}

/// A drag's editors and paths, all found before the drag changes anything.
struct Session::DragPlan {
    // Both pointers are borrowed from the session's list of editors, which owns them.
    SessionEditor* from = nullptr;
    SessionEditor* to = nullptr;        ///< null for a drag cancelled without a target editor
    std::vector<std::string> selection; ///< the source's paths dragged
    std::vector<std::string> passed;    ///< the target's rows passed over, a drop's last

    // Call it for a drop only: PlanTarget then guarantees a target editor and at least one passed
    // row, the last being the node released over.
    const Component* DropTarget() const { return to->Editor().Find(passed.back())->component; }

    std::vector<const Component*> Dragged() const
    {
        // Keeps one entry per dragged row, so a component selected through two instances counts
        // twice in CheckGrowth, as it would be pasted twice.
        std::vector<const Component*> dragged;
        dragged.reserve(selection.size());
        for (const std::string& path : selection)
            dragged.push_back(from->Editor().Find(path)->component);
        return dragged;
    }

    /// What the frame driver plays for the drag.
    hostsim::DragRequest Request(const DragSpec& request) const
    {
        hostsim::DragRequest drive;
        drive.source = &from->Source();
        // A cancelled drag without a target editor borrows the source editor's own drop target and
        // gets no pointer positions.
        drive.target = to ? &to->Target() : &from->Target();
        if (to)
            drive.pointers = Pointers(to->Editor(), passed, request.ending);
        drive.keys = hostsim::FrameDriver::LeftButton |
                     (request.control ? hostsim::FrameDriver::Control : 0UL);
        drive.allowed = request.allowed;
        drive.release = Release(request.ending);
        return drive;
    }
};

Problem Session::Drag(const DragSpec& request, DragReport& report)
{
    // Reset first, so a refused request does not leave the previous drag's report behind.
    report = DragReport();
    DragPlan plan;
    if (Problem problem = PlanSource(request, plan))
        return problem;
    if (Problem problem = PlanTarget(request, plan))
        return problem;
    // Resolved before the drag runs, while the planned rows still stand. It stays null for other
    // endings, which paste nothing.
    const Component* target = request.ending == Ending::Drop ? plan.DropTarget() : nullptr;
    // Measures the paste alone: the rows a move would take away are not subtracted.
    if (target)
        if (Problem problem = CheckGrowth(target, plan.Dragged(), 0, PathString(request.onto)))
            return problem;

    // The editor's selection changes only once the checks have passed. Without paths in the
    // request, the current selection is dragged.
    if (!request.select.empty())
        SelectOnly(plan.from->Editor(), plan.selection);
    // The mark must be taken before the driver runs, because a move removes the very instances it
    // records.
    DragMark mark = BeginDrag(*plan.from);
    report = Judge(mark, _driver.Run(plan.Request(request)), request.ending, target);
    return std::nullopt;
}

Problem Session::PlanSource(const DragSpec& request, DragPlan& plan) const
{
    plan.from = FindEditor(request.from);
    if (!plan.from)
        return ScriptError{"unknown editor", request.from};
    for (const Path& path : request.select)
        if (Problem problem = Expand(*plan.from, path, plan.selection))
            return problem;
    // May be empty. That is not refused here; if the drag then does not start, Judge reports
    // "nothing selected".
    if (request.select.empty())
        plan.selection = plan.from->Editor().SelectedPaths();
    return std::nullopt;
}

Problem Session::PlanTarget(const DragSpec& request, DragPlan& plan) const
{
    // No target named and an unknown target are different cases: the first is allowed for a
    // cancelled drag, the second is refused.
    plan.to = request.to.empty() ? nullptr : FindEditor(request.to);
    if (!request.to.empty() && !plan.to)
        return ScriptError{"unknown editor", request.to};
    if (!plan.to && request.ending != Ending::Cancel)
        return ScriptError{"a drop or a release needs a target editor", request.from};
    if (request.ending == Ending::Drop && request.onto.empty())
        return ScriptError{"a drop needs the node it is released over", request.to};
    // The release node goes last, after those passed on the way, which is where DropTarget looks
    // for it.
    std::vector<Path> passing = request.via;
    if (!request.onto.empty())
        passing.push_back(request.onto);
    if (!plan.to && !passing.empty())
        return ScriptError{"passing over nodes needs a target editor", request.from};
    for (const Path& path : passing) {
        plan.passed.emplace_back();
        if (Problem problem = ShownPath(*plan.to, path, plan.passed.back()))
            return problem;
    }
    return std::nullopt;
}

Session::DragMark Session::BeginDrag(SessionEditor& from)
{
    // The host is told which editor and window are current before the drag starts. CloseEditors
    // clears this pointer again.
    hostsim::control::SetCurrentEditor(&from.Editor());
    _layout.Activate(&from.Editor().OwnWindow());
    DragMark mark;
    // Read back from the editor rather than taken from the plan, so the report tells what is
    // really selected.
    mark.dragged = from.Editor().SelectedPaths();
    for (const std::string& path : mark.dragged) {
        const hostsim::NavigationEditor::Row* row = from.Editor().Find(path);
        mark.components.push_back(row->component);
        // A row without a parent occurrence, such as a root, has no instance to cut, so
        // `instances` can be shorter than `components`.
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
    // The order of these tests matters: each later one assumes that the drag started, then that it
    // ended in a drop, then that something was pasted.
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
        // CheckPaste takes pointers to non-const components, hence the cast.
        std::vector<Component*> dragged;
        for (const Component* component : mark.components)
            dragged.push_back(const_cast<Component*>(component));
        // Asks the model's paste rule again to find the reason. If the rule has no objection, the
        // refusal is put down to the drop target.
        HRESULT rule = _model.CheckPaste(target, dragged);
        report.reason = FAILED(rule)
                            ? std::string("the approval refused: ") + ProductModel::Explain(rule)
                            : "the drop target did not paste";
        return report;
    }
    report.pasted = static_cast<int>(mark.components.size());
    HRESULT kept = S_OK; // why an instance is still there
    for (const ProductModel::InstanceRef& instance : mark.instances) {
        // Used as a probe, not to cut: NoSuchInstance shows that the instance has gone. Another
        // result, success included, means it is still there, and the last such result is kept for
        // the reason.
        HRESULT rule = _model.CheckCut(instance);
        if (rule == ProductModel::NoSuchInstance)
            ++report.cut;
        else
            kept = rule;
    }
    // One cut instance is enough for Moved. With three dragged and one cut, the report says Moved
    // with 3 pasted and 1 cut.
    report.outcome = report.cut > 0 ? Outcome::Moved : Outcome::Copied;
    // A plain copy needs no explanation; a reason is given only when the effect claims a move and
    // no instance has gone.
    if (report.cut == 0 && (report.effect & DROPEFFECT_MOVE))
        report.reason =
            _options.plainSource ? "the drag source names no approval object, so it cuts nothing"
            : FAILED(kept)       ? std::string("the cut failed: ") + ProductModel::Explain(kept)
                                 : "nothing was cut";
    return report;
}

Problem Session::BuildDemonstration()
{
    // The two wheels carry instance names because both would otherwise be called "wheel" and
    // clash.
    const Structure structure = {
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
    long long shown = 0;
    for (const auto& editor : _editors)
        shown += static_cast<long long>(editor->Editor().RowCount());
    if (Problem problem = CheckDemonstration(structure, _model, *this, shown,
                                             static_cast<int>(_editors.size()), _options.limits))
        return problem;
    // No editor shows these components yet, so their rows are not measured here;
    // CheckDemonstration has already counted them.
    for (const auto& [component, children] : structure)
        if (Problem problem = AddChildren(component, children))
            return problem;
    // Has to follow the loop, since SetReadOnly refuses a component that does not exist.
    if (Problem problem = SetReadOnly({"catalogue"}, true))
        return problem;
    if (Problem problem = OpenEditor("left", "bicycle"))
        return problem;
    return OpenEditor("right", "garage");
}

void Session::CloseEditors()
{
    // A drag still in progress is cancelled before the editors it uses are destroyed. The current
    // editor is cleared as well, because BeginDrag may have left it pointing at one of them.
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
    // At most one can match, as OpenEditor refuses a name in use. The pointer stays valid when
    // more editors open, because the list holds owning pointers, and ends with CloseEditors.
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
    // The editor supplies only its root path; the tree is built from the model. An unknown editor,
    // or a root that no longer resolves, gives an empty tree.
    const std::string& root = editor->Editor().RootPath();
    hostsim::ProductModel::Node node = _model.Resolve(root);
    return node ? hostsim::ProductTree::Of(node.component, root) : hostsim::ProductTree();
}

// Not const: it takes the session's output, and the next call returns only
// what came after. The output is kept in the host's journal, out of the
// compiler's sight.
// NOLINTNEXTLINE(readability-make-member-function-const)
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
    // Comes after both copies, and runs even when neither kind of output was asked for.
    hostsim::control::ClearJournal();
    return output;
}

} // namespace navsim
