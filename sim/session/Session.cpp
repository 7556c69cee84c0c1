/*
 * Runs a session: a model, the editors open on it and the drags between them. Drag plans the whole
 * drag first; then BeginDrag resets `_mark` and records the selection, the frame driver plays the
 * calls, and the change log passes what the model reports to Note, which adds it to `_mark`.
 * LastDrag joins `_mark` with the driver's outcome into a report. StartDrag and FinishDrag go the
 * same way in separate steps. TakeHostOutput empties the host's journal, so it first copies a
 * drag's part into `_mark` for DragJournal.
 */
#include "Session.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "Component.h"
#include "Host.h"
#include "LimitChecks.h"
#include "Occurrence.h"
#include "PathElement.h"

namespace navsim {

using hostsim::Component;
using Row = hostsim::NavigationEditor::Row;

namespace {

/// Where the pointer goes over the target editor: each row passed, then
/// below the rows when released outside any node or cancelled over the
/// editor before any node.
std::vector<hostsim::Pointer> Pointers(const hostsim::NavigationEditor& editor,
                                       const std::vector<std::string>& passed, Ending ending)
{
    std::vector<hostsim::Pointer> pointers;
    pointers.reserve(passed.size() + 1);
    // Each path was found by ShownPath during planning, which is what lets both lookups be
    // dereferenced here.
    for (const std::string& path : passed)
        pointers.push_back({*editor.PointOf(path), editor.Find(path)->element});
    if (ending == Ending::Outside || passed.empty())
        pointers.push_back({editor.PointBelowRows(), nullptr});
    return pointers;
}

/// Whether the target asked its approval in this call: over a node, where
/// the pointer settles or drops.
bool AsksApproval(const hostsim::DragStep& step)
{
    return !step.node.empty() && (step.callback == "DragOverRep" || step.callback == "DropOverRep");
}

/// Makes `rows` (the editor's) its whole selection.
void SelectOnly(hostsim::NavigationEditor& editor, const std::vector<const Row*>& rows)
{
    editor.ClearSelection();
    for (const Row* row : rows)
        editor.Select(*row);
}

} // namespace

// `plainSource` counts only when the options do not bring both factories; given classes are used
// as they are.
Session::Session(const SessionOptions& options)
    : _options(options),
      _classes(options.classes.Given() ? options.classes
                                       : EditorClasses::Ours(options.plainSource)),
      _log(*this)
{
    // Observed from here to the destructor, so the log also sees changes made outside drags and
    // has to sort them out itself.
    _model.Observe(&_log);
    hostsim::Host::SetTraceEcho(false);
    // Either option turns journaling on; TakeHostOutput then sorts the entries by kind.
    hostsim::Host::SetJournaling(_options.trace || _options.journal);
    hostsim::Host::SetCurrentLayout(&_layout);
}

Session::~Session()
{
    // The editors go while the layout is still the host's current one, and the log is taken off
    // the model before it is destroyed with the session.
    CloseEditors();
    _model.StopObserving(&_log);
    hostsim::Host::SetCurrentLayout(nullptr);
}

hostsim::ProductModel& Session::Model()
{
    return _model;
}
const hostsim::ProductModel& Session::Model() const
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

// Adds the editor to the list only once it is complete, so a failure leaves the list as it was.
// Refusing a name already open keeps the names unique, which FindEditor relies on.
Failure Session::OpenEditor(const std::string& name, const std::string& root)
{
    if (FindEditor(name))
        return SessionError{"editor already open", name};
    if (static_cast<int>(_editors.size()) >= _options.limits.editors)
        return Beyond(_options.limits.editors, "editors", name);
    const Component* component = _model.Find(root);
    if (!component)
        return SessionError{"unknown component", root};
    if (Failure problem = CheckOpening(component, ShownNodes(), _options.limits, root))
        return problem;
    std::unique_ptr<SessionEditor> editor =
        SessionEditor::Open(name, _model, root, _layout, _classes);
    if (!editor)
        return SessionError{"the host could not make the editor's frame objects", name};
    _editors.push_back(std::move(editor));
    return std::nullopt;
}

Failure Session::ShownPath(const SessionEditor& editor, const Path& path, std::string& shown) const
{
    // Set before the lookup, so that the error can name the path as text.
    shown = PathString(path);
    if (!editor.Editor().Find(shown))
        return SessionError{"no node at this path in " + editor.Name(), shown};
    return std::nullopt;
}

Failure Session::Expand(const SessionEditor& editor, const Path& path,
                        std::vector<const Row*>& shown) const
{
    const hostsim::NavigationEditor& view = editor.Editor();
    // Without a "*" the path names one row at most, and the editor's own lookup finds it.
    if (std::find(path.begin(), path.end(), "*") == path.end()) {
        const Row* row = view.Find(PathString(path));
        if (!row)
            return SessionError{"no node at this path in " + editor.Name(), PathString(path)};
        shown.push_back(row);
        return std::nullopt;
    }
    // Level by level down the editor's rows: each level's rows, then their children.
    std::vector<const Row*> level;
    // The path holds at least the "*" found above, so front() exists.
    if (const Row* root = view.Find(path.front()))
        level.push_back(root);
    for (std::size_t depth = 1; depth < path.size() && !level.empty(); ++depth) {
        std::vector<const Row*> next;
        for (const Row* parent : level)
            for (const Row* child : view.Children(*parent))
                if (path[depth] == "*" || path[depth] == child->name)
                    next.push_back(child);
        level.swap(next);
    }
    if (level.empty())
        return SessionError{"no node at this path in " + editor.Name(), PathString(path)};
    // Appended, so that several paths can gather their rows in one list.
    shown.insert(shown.end(), level.begin(), level.end());
    return std::nullopt;
}

Failure Session::Select(const std::string& name, const std::vector<Path>& paths)
{
    SessionEditor* editor = FindEditor(name);
    if (!editor)
        return SessionError{"unknown editor", name};
    std::vector<const Row*> shown;
    for (const Path& path : paths)
        if (Failure problem = Expand(*editor, path, shown))
            return problem;
    // Done last: a path that fails leaves the old selection in place, while an empty list of paths
    // clears it.
    SelectOnly(editor->Editor(), shown);
    return std::nullopt;
}

Failure Session::CheckGrowth(const Component* parent, const std::vector<const Component*>& children,
                             int newLeaves, const std::string& subject) const
{
    std::vector<const hostsim::NavigationEditor*> views;
    views.reserve(_editors.size());
    for (const auto& editor : _editors)
        views.push_back(&editor->Editor());
    // Qualified, because the member of the same name hides the free function.
    return navsim::CheckGrowth(views, parent, children, newLeaves, subject, _options.limits);
}

long long Session::ShownNodes() const
{
    // Counts rows, so a component shown at two places counts twice.
    long long shown = 0;
    for (const auto& editor : _editors)
        shown += static_cast<long long>(editor->Editor().RowCount());
    return shown;
}

/// A drag's editors and paths, all found before the drag changes anything.
struct Session::DragPlan {
    SessionEditor* from = nullptr;
    SessionEditor* to = nullptr;       ///< null for a drag cancelled without a target editor
    std::vector<const Row*> selection; ///< the source's rows dragged
    std::vector<std::string> passed;   ///< the target's rows passed over, a drop's last

    // Needs a target editor and at least one path, which PlanTarget ensures for a drop.
    const Component* DropTarget() const { return to->Editor().Find(passed.back())->component; }

    std::vector<const Component*> Dragged() const
    {
        std::vector<const Component*> dragged;
        dragged.reserve(selection.size());
        for (const Row* row : selection)
            dragged.push_back(row->component);
        return dragged;
    }

    /// What the frame driver plays for the drag.
    hostsim::DragRequest Request(const DragSpec& request) const
    {
        hostsim::DragRequest drive;
        drive.source = &from->Source();
        // The request names a target even when no editor was entered: the source editor's own,
        // with no pointers.
        drive.target = to ? &to->Target() : &from->Target();
        if (to)
            drive.pointers = Pointers(to->Editor(), passed, request.ending);
        drive.keys = hostsim::FrameDriver::LeftButton |
                     (request.control ? hostsim::FrameDriver::Control : 0UL);
        drive.allowed = request.allowed;
        drive.ending = request.ending;
        return drive;
    }
};

Failure Session::Drag(const DragSpec& request, DragReport& report)
{
    // Cleared first, so that a refused request does not leave an earlier drag's report behind.
    report = DragReport();
    DragPlan plan;
    if (Failure problem = PlanSource(request, plan))
        return problem;
    if (Failure problem = PlanTarget(request, plan))
        return problem;
    // The growth check is for a drop alone; a release outside any node and a cancel skip it.
    const Component* target = request.ending == Ending::Drop ? plan.DropTarget() : nullptr;
    if (target)
        if (Failure problem = CheckGrowth(target, plan.Dragged(), 0, PathString(request.onto)))
            return problem;

    // Editors change only from here on, once both plans and the limits have passed. The selection
    // must be set before BeginDrag, which reads the dragged rows from the editor and not from the
    // plan.
    if (!request.select.empty())
        SelectOnly(plan.from->Editor(), plan.selection);
    BeginDrag(*plan.from);
    _driver.Run(plan.Request(request));
    report = LastDrag();
    return std::nullopt;
}

Failure Session::PlanSource(const DragSpec& request, DragPlan& plan) const
{
    plan.from = FindEditor(request.from);
    if (!plan.from)
        return SessionError{"unknown editor", request.from};
    for (const Path& path : request.select)
        if (Failure problem = Expand(*plan.from, path, plan.selection))
            return problem;
    // Without a selection in the request, what the editor has selected now is dragged, which may
    // be nothing.
    if (request.select.empty())
        plan.selection = plan.from->Editor().SelectedRows();
    return std::nullopt;
}

Failure Session::PlanTarget(const DragSpec& request, DragPlan& plan) const
{
    plan.to = request.to.empty() ? nullptr : FindEditor(request.to);
    if (!request.to.empty() && !plan.to)
        return SessionError{"unknown editor", request.to};
    // Past this test a null `to` means a cancel that entered no editor.
    if (!plan.to && request.ending != Ending::Cancel)
        return SessionError{"a drop or a release needs a target editor", request.from};
    if (request.ending == Ending::Drop && request.onto.empty())
        return SessionError{"a drop needs the node it is released over", request.to};
    // `onto` goes last, so that the final entry of `passed` is the node DropTarget looks up.
    std::vector<Path> passing = request.via;
    if (!request.onto.empty())
        passing.push_back(request.onto);
    // Keeps the loop below from dereferencing a null `to`.
    if (!plan.to && !passing.empty())
        return SessionError{"passing over nodes needs a target editor", request.from};
    for (const Path& path : passing) {
        plan.passed.emplace_back();
        if (Failure problem = ShownPath(*plan.to, path, plan.passed.back()))
            return problem;
    }
    return std::nullopt;
}

void Session::BeginDrag(SessionEditor& from)
{
    // The host and the layout are pointed at the source editor before the driver makes its first
    // call.
    hostsim::Host::SetCurrentEditor(&from.Editor());
    _layout.Activate(&from.Editor().OwnWindow());
    // A fresh mark drops the last drag's counts, changes, takes and journal.
    _mark = DragMark();
    _mark.begun = true;
    const std::vector<const Row*> rows = from.Editor().SelectedRows();
    _mark.dragged = hostsim::NavigationEditor::PathsOf(rows);
    _mark.run = true;
    _mark.components.reserve(rows.size());
    _mark.instances.reserve(rows.size());
    _mark.places.reserve(rows.size());
    std::size_t lastPlace = 0;
    for (const Row* row : rows) {
        // Added for each row, before the skip below, so that `components` lines up with `dragged`,
        // as PasteRefusal needs. `instances` and `places` leave out a row without a parent
        // instance, such as a root, and may be shorter.
        _mark.components.push_back(row->component);
        Component* parent = row->occurrence->Parent();
        const std::uint64_t id = row->occurrence->InstanceId();
        const Component::Instance* instance = parent ? parent->FindInstance(id) : nullptr;
        if (!instance) {
            _mark.run = false;
            continue;
        }
        _mark.instances.push_back({parent, id});
        // The instance's index in its parent's list, by pointer distance.
        auto place = static_cast<std::size_t>(instance - parent->Instances().data());
        _mark.places.emplace_back(id, place);
        // Each the next instance of the same node as the one before.
        bool next =
            row == rows.front() || (place == lastPlace + 1 && row->parent == rows.front()->parent);
        // Places 2, 3, 4 under one node are a run; 2, 4 and 3, 2 are not. Parent rows are compared
        // and not parent components, since a shared component can be shown at two places.
        _mark.run = _mark.run && next;
        lastPlace = place;
    }
    // The host's notes of earlier drags are read by nobody now.
    hostsim::Host::ForgetRecords();
}

void Session::ChangeLog::Changed(const std::vector<hostsim::ProductModel::Change>& changes)
{
    // Only what the drag's own calls change: the paste and, before EndDrop
    // returns, the cut.
    const hostsim::DragOutcome& outcome = _session._driver.Outcome();
    // Other changes are dropped, so `_mark` goes on describing the last drag when the model is
    // edited after it.
    if (!outcome.started || outcome.ended || outcome.cancelled)
        return;
    for (const hostsim::ProductModel::Change& change : changes)
        _session.Note(change);
}

namespace {

/// The subtrees of `instances` under the node at `parent`.
std::vector<hostsim::ProductTree> Subtrees(const std::vector<Component::Instance>& instances,
                                           const std::string& parent)
{
    std::vector<hostsim::ProductTree> trees;
    trees.reserve(instances.size());
    for (const Component::Instance& instance : instances)
        trees.push_back(hostsim::ProductTree::Of(instance.Child(), parent + "/" + instance.name));
    return trees;
}

/// The same subtrees under the node at `parent`.
std::vector<hostsim::ProductTree> Placed(const std::vector<hostsim::ProductTree>& trees,
                                         const std::string& parent)
{
    std::vector<hostsim::ProductTree> placed;
    placed.reserve(trees.size());
    // The top node keeps its name and only the path before it changes; each tree must have at
    // least one node.
    for (const hostsim::ProductTree& tree : trees)
        placed.push_back(tree.MovedTo(parent + "/" + tree.Nodes().front().name));
    return placed;
}

/// For each removed instance, how many of the remaining ones stood before it,
/// from the places the instances had (by identifier, in the order dragged);
/// the end for those of unknown place.
std::vector<std::size_t>
RemainingBefore(const std::vector<Component::Instance>& removed,
                const std::vector<std::pair<std::uint64_t, std::size_t>>& places)
{
    const std::size_t unknown = std::numeric_limits<std::size_t>::max();
    // An instance not found in `places` keeps this value.
    std::vector<std::size_t> before(removed.size(), unknown);
    std::vector<std::pair<std::size_t, std::size_t>> known; // place, index in removed
    known.reserve(removed.size());
    // A cut removes the dragged instances in their order, mostly: each is
    // looked for just after the last one found, and only one out of that
    // order needs the places by identifier.
    std::size_t next = 0;
    std::unordered_map<std::uint64_t, std::size_t> byId;
    for (std::size_t i = 0; i < removed.size(); ++i) {
        // With 7, 8, 9 dragged and 7, 9, 8 removed, 7 matches at once, 9 is looked up by
        // identifier, and 8 matches again because `next` stayed on it.
        if (next < places.size() && places[next].first == removed[i].id) {
            known.emplace_back(places[next++].second, i);
            continue;
        }
        // Filled at the first mismatch, so a cut in the dragged order does not pay for the map.
        if (byId.empty())
            byId.insert(places.begin(), places.end());
        auto place = byId.find(removed[i].id);
        if (place != byId.end())
            known.emplace_back(place->second, i);
    }
    if (!std::is_sorted(known.begin(), known.end()))
        std::sort(known.begin(), known.end());
    // Once sorted by place, an entry's rank is the number of removed instances before it. Removed
    // places 1, 3 and 4 have ranks 0, 1 and 2, so 1, 2 and 2 remaining instances stood before
    // them.
    for (std::size_t rank = 0; rank < known.size(); ++rank)
        before[known[rank].second] = known[rank].first - rank;
    return before;
}

} // namespace

void Session::Note(const hostsim::ProductModel::Change& change)
{
    // Counted once per change, however many rows show the parent.
    _mark.pasted += static_cast<int>(change.added.size());
    _mark.cut += static_cast<int>(change.removed.size());
    // The subtrees are taken from the model once, for the first row showing
    // the parent; every other row shares their nodes under its own path.
    std::size_t first = _mark.changes.size();
    for (const auto& editor : _editors)
        for (const Row* row : editor->Editor().Showing(change.parent)) {
            std::string path = row->Path();
            // True until this change's first entry is pushed; the later rows take their trees from
            // that entry.
            if (_mark.changes.size() == first) {
                std::vector<hostsim::ProductTree> added = Subtrees(change.added, path);
                std::vector<hostsim::ProductTree> removed = Subtrees(change.removed, path);
                std::vector<std::size_t> after = RemainingBefore(change.removed, _mark.places);
                _mark.changes.push_back({editor->Name(), std::move(path), std::move(added),
                                         std::move(removed), std::move(after)});
                continue;
            }
            // Read in full before the push_back below, which may move the entries and leave this
            // reference dangling.
            const TreeChange& taken = _mark.changes[first];
            std::vector<hostsim::ProductTree> added = Placed(taken.added, path);
            std::vector<hostsim::ProductTree> removed = Placed(taken.removed, path);
            std::vector<std::size_t> removedAfter = taken.removedAfter;
            _mark.changes.push_back({editor->Name(), std::move(path), std::move(added),
                                     std::move(removed), std::move(removedAfter)});
        }
}

bool Session::StartDrag(SessionEditor& from)
{
    // The mark has to be there before the source is asked, because Note and LastDrag work from it.
    // What is dragged is the editor's current selection.
    BeginDrag(from);
    return _driver.Start(from.Source());
}

void Session::FinishDrag()
{
    _driver.Finish();
}

Refusal Session::PasteRefusal(const std::string& path) const
{
    Refusal refusal;
    hostsim::ProductModel::Node node = _model.Resolve(path);
    // A path the model does not resolve is reported as no refusal, with the rule at S_OK.
    if (!node)
        return refusal;
    refusal.rule = _model.CheckPaste(node.component, _mark.components);
    // Other rules are not laid to one dragged node, so `dragged` stays empty for them.
    if (refusal.rule != hostsim::ProductModel::ContainsItself)
        return refusal;
    for (std::size_t i = 0; i < _mark.components.size(); ++i) {
        const Component* dragged = _mark.components[i];
        // Dragging a wheel onto one of its own spokes is such a case: the wheel contains the
        // spoke, so the paste would put the wheel inside itself. The first node at fault is named.
        if (dragged == node.component || dragged->Contains(node.component)) {
            refusal.dragged = _mark.dragged[i];
            break;
        }
    }
    return refusal;
}

Refusal Session::CutRefusal() const
{
    Refusal refusal;
    // Comes before the product rules, since without an approval object nothing is cut whatever
    // they say.
    refusal.noApproval = !_classes.namesApproval;
    if (refusal.noApproval)
        return refusal;
    for (const std::string& path : _mark.dragged) {
        const hostsim::ProductModel::Node node = _model.Resolve(path);
        // A path that no longer resolves is passed over.
        if (!node)
            continue;
        const HRESULT rule = _model.CheckCut({node.parent, node.instance});
        // These two rules alone count as a refusal here; another answer moves on to the next node.
        if (rule == hostsim::ProductModel::ReadOnly ||
            rule == hostsim::ProductModel::NoSuchInstance)
            return {rule, path, false};
    }
    return refusal;
}

std::string Session::RuleRefusal(const std::string& path) const
{
    HRESULT rule = PasteRefusal(path).rule;
    // A granted paste gives an empty text, which RefusalReason takes as no rule to name.
    return FAILED(rule) ? hostsim::ProductModel::Explain(rule) : "";
}

std::string Session::RefusalReason(const std::string& node) const
{
    // With no node there is no rule to ask, and the empty text leads to the general wording.
    std::string rule = node.empty() ? "" : RuleRefusal(node);
    return rule.empty() ? "the drop target did not paste" : "the approval refused: " + rule;
}

void Session::CountChanges(DragReport& report) const
{
    // The module reports an effect only for a paste that succeeded; a cut
    // instance is no longer in its parent.
    using hostsim::ProductModel;
    report.pasted = _mark.pasted;
    report.cut = _mark.cut;
    HRESULT kept = S_OK; // why an instance is still there
    // NoSuchInstance means the instance has left its parent; another answer belongs to one still
    // in place, and the last such answer is kept for the reason.
    for (const ProductModel::InstanceRef& instance : _mark.instances) {
        HRESULT rule = _model.CheckCut(instance);
        if (rule != ProductModel::NoSuchInstance)
            kept = rule;
    }
    // A move that cut nothing is explained by the first cause that fits: no approval object, then
    // the rule that kept an instance, then the bare fact. LastDrag calls such a drag copied, since
    // `cut` is 0.
    if (report.cut == 0 && (report.effect & DROPEFFECT_MOVE))
        report.reason =
            !_classes.namesApproval ? "the drag source names no approval object, so it cuts nothing"
            : FAILED(kept)          ? std::string("the cut failed: ") + ProductModel::Explain(kept)
                                    : "nothing was cut";
}

const std::vector<std::string>& Session::Dragged() const
{
    return _mark.dragged;
}

DragReport Session::LastDrag() const
{
    const hostsim::DragOutcome& outcome = _driver.Outcome();
    DragReport report;
    report.dragged = _mark.dragged;
    report.run = _mark.run;
    report.started = outcome.started;
    report.allowed = outcome.allowed;
    report.effect = outcome.finalEffect;
    report.node = outcome.node;
    report.steps = outcome.steps;
    // `refusals` gets one entry per step, so that one index serves both lists.
    report.refusals.reserve(report.steps.size());
    for (const hostsim::DragStep& step : report.steps)
        report.refusals.push_back(AsksApproval(step) && step.effect == 0 ? RuleRefusal(step.node)
                                                                         : "");
    // Shifts the report's copy; the driver's own steps stay as they were, so a second LastDrag
    // does not shift them twice.
    PlaceInDragJournal(report.steps);
    report.changes = _mark.changes;
    // The order of the tests matters: a drag that did not start or was cancelled can lack a copy
    // or move effect too, and would otherwise be taken for refused.
    if (!outcome.started) {
        report.outcome = Outcome::NotStarted;
        report.reason =
            report.dragged.empty() ? "nothing selected" : "the drag source did not start the drag";
    } else if (outcome.cancelled) {
        report.outcome = Outcome::Cancelled;
    } else if (outcome.released && (outcome.node.empty() || outcome.feedback != 0)) {
        report.outcome = Outcome::Released;
    } else if (!(report.effect & (DROPEFFECT_COPY | DROPEFFECT_MOVE))) {
        // Released over a node that refused the drag, or dropped and not pasted.
        report.outcome = Outcome::Refused;
        report.reason = RefusalReason(outcome.node);
    } else {
        // Has to run before the next line, which reads the `cut` it fills in. In the other
        // outcomes both counts stay 0.
        CountChanges(report);
        report.outcome = report.cut > 0 ? Outcome::Moved : Outcome::Copied;
    }
    return report;
}

void Session::CloseEditors()
{
    // A drag still under way uses a source and a target that belong to the editors, so it is
    // finished before they are destroyed. The host's current editor is then cleared, so that it
    // does not point at one that is gone.
    _driver.Finish();
    _editors.clear();
    hostsim::Host::SetCurrentEditor(nullptr);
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
    // An unknown editor gives an empty tree, as does a root the model does not resolve.
    if (!editor)
        return hostsim::ProductTree();
    // The tree is read from the model at this path, not from the editor's rows.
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
    using hostsim::JournalEntry;
    HostOutput output;
    const std::vector<JournalEntry>& journal = hostsim::Host::Journal();
    // Trace entries go out by name and the others whole, each under its own option, while
    // `journal` below keeps both kinds in their common order.
    for (const JournalEntry& entry : journal) {
        if (entry.kind == JournalEntry::Kind::Trace && _options.trace)
            output.trace.push_back(entry.name);
        if (entry.kind != JournalEntry::Kind::Trace && _options.journal)
            output.calls.push_back(entry);
    }
    if (_options.trace || _options.journal)
        output.journal = journal;
    // The drag keeps its share before the journal is cleared. The pair notes how many steps the
    // driver had made and where this output begins in the drag's journal.
    if (DragJournalGoesOn()) {
        _mark.takes.emplace_back(_driver.Outcome().steps.size(), _mark.journal.size());
        _mark.journal.insert(_mark.journal.end(), output.journal.begin(), output.journal.end());
    }
    hostsim::Host::ClearJournal();
    return output;
}

bool Session::DragJournalGoesOn() const
{
    if (!_mark.begun)
        return false;
    const hostsim::DragOutcome& outcome = _driver.Outcome();
    const bool underWay = outcome.started && !outcome.ended && !outcome.cancelled;
    // Once the drag is over, output still belongs to it if nothing was taken since it began, or if
    // steps were made after the last take. Otherwise it comes from later work and is left out.
    return underWay || _mark.takes.empty() || outcome.steps.size() > _mark.takes.back().first;
}

void Session::PlaceInDragJournal(std::vector<hostsim::DragStep>& steps) const
{
    // A step's entries begin in the first take made after it.
    std::size_t take = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // With takes (5, 0) and (9, 40), steps 0 to 4 belong to the first and 5 to 8 to the
        // second. `take` only moves forward, because the step counts do not fall from one take to
        // the next.
        while (take < _mark.takes.size() && _mark.takes[take].first <= i)
            ++take;
        // A step's position counts from the start of the host's journal, which each take empties:
        // position 3 in the second take above becomes 43. Steps after the last take are placed
        // behind all that was taken, where DragJournal appends the rest.
        steps[i].journalFrom +=
            take < _mark.takes.size() ? _mark.takes[take].second : _mark.journal.size();
    }
}

std::vector<hostsim::JournalEntry> Session::DragJournal() const
{
    std::vector<hostsim::JournalEntry> journal = _mark.journal;
    // What is still in the host's journal is added without being taken, so a later TakeHostOutput
    // returns it as well.
    if (DragJournalGoesOn() && (_options.trace || _options.journal)) {
        const std::vector<hostsim::JournalEntry>& rest = hostsim::Host::Journal();
        journal.insert(journal.end(), rest.begin(), rest.end());
    }
    return journal;
}

} // namespace navsim
