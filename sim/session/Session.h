// A simulated host session: the product model, its navigation editors, and
// for each editor the drag source and drop target the host's frame would make
// for it, driven through the frame's road of one drag.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Drag.h"
#include "EditorClasses.h"
#include "FrameDriver.h"
#include "JournalEntry.h"
#include "Layout.h"
#include "Limits.h"
#include "ProductModel.h"
#include "ProductTree.h"
#include "Refusal.h"
#include "SessionEditor.h"
#include "SessionError.h"

namespace navsim {

struct SessionOptions {
    /// Each editor's drag source is the module's own class, which names no
    /// approval object: drags copy and never cut.
    bool plainSource = false;
    /// Each editor's drag source and drop target come from these factories
    /// (another module's, EditorClasses::Load) when they are given; else our
    /// own classes, as plainSource says.
    EditorClasses classes;
    /// Keeps the module's trace lines for TakeHostOutput.
    bool trace = true;
    /// Also keeps the host calls made. With neither, the host records nothing
    /// at all (its journal is off), which makes big drags cheaper.
    bool journal = false;
    Limits limits;
};

/// A child to add to a component: `count` instances of `component`, named
/// `instance` when given (one instance only), else after the component.
struct ChildSpec {
    std::string component;
    std::string instance;
    int count = 1;
};

/// Owns the model, the layout, the editors with their frame objects, and the
/// frame driver that plays drags between them. Every operation that can fail
/// checks everything first and changes nothing when it fails; the error names
/// what is at fault. The layout is the host's current layout while the
/// session lives. Used on one thread, the host's user-interface thread.
///
/// The module's trace lines are kept (not echoed) until TakeHostOutput.
/// CloseEditors gives back the editors and their frame objects; then only
/// the model's own components are alive, and they go with the session.
class Session {
public:
    explicit Session(const SessionOptions& options = SessionOptions());
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const SessionOptions& Options() const { return _options; }

    /// Adds instances to the component `name`, creating the components named
    /// that do not exist yet.
    Failure AddChildren(const std::string& name, const std::vector<ChildSpec>& children);
    /// Makes `name` a new product of `parts` nodes, each its own component,
    /// `fanOut` children per assembly.
    Failure Generate(const std::string& name, int parts, int fanOut);
    Failure SetReadOnly(const std::vector<std::string>& components, bool readOnly);
    /// Opens an editor named `name` showing the component `root`.
    Failure OpenEditor(const std::string& name, const std::string& root);
    /// Replaces the selection of the editor `name` with the nodes at `paths`;
    /// none clears it.
    Failure Select(const std::string& name, const std::vector<Path>& paths);
    /// Plays one whole drag through the frame driver.
    Failure Drag(const DragSpec& request, DragReport& report);

    /// Starts a drag from `from` as a frame's drag gesture does: makes the
    /// editor current and its window active, marks where the drag begins,
    /// then the driver's Start. A frame that drives the steps itself calls
    /// this, then the driver's steps and endings, then LastDrag.
    bool StartDrag(SessionEditor& from);
    /// What the last drag did: from the driver's outcome, the approval's
    /// answers during the drag, and what the model gained and lost.
    DragReport LastDrag() const;
    /// The paths of the nodes the last drag took, without making its report.
    const std::vector<std::string>& Dragged() const;
    /// Why the host's approval refuses the drag in progress over the node at
    /// `path`: the product rule it answers from, and for a component that
    /// would contain itself the dragged node that would; no rule where the
    /// rules grant the paste. A drag's paste and cut change no answer of
    /// these rules, so they hold for every moment of the drag.
    Refusal PasteRefusal(const std::string& path) const;
    /// Why the drag in progress can only copy: its source names no approval
    /// object, or the first dragged node the rules keep where it is (read-only
    /// where it sits, or a root); no rule where each may be cut.
    Refusal CutRefusal() const;
    /// Ends whatever drag is in progress (see FrameDriver::Finish); every
    /// frame calls it when its window closes.
    void FinishDrag();
    /// The demonstration's structure: a bicycle in the left editor, a garage in the right one.
    Failure BuildDemonstration();
    /// Finishes the drag in progress, then gives back every editor with its
    /// frame objects.
    void CloseEditors();

    std::vector<std::string> EditorNames() const;
    /// The editor called `name`, or null.
    SessionEditor* FindEditor(const std::string& name) const;
    /// The tree the editor `name` shows now; empty for an unknown editor.
    hostsim::ProductTree Snapshot(const std::string& name) const;

    hostsim::ProductModel& Model();
    const hostsim::ProductModel& Model() const;
    hostsim::Layout& WindowLayout();
    /// The driver of every drag; event-driven frames call its steps with the
    /// editors' sources and targets.
    hostsim::FrameDriver& Driver();

    /// The module's trace lines, as written, and the journal's other entries
    /// (the host calls made), since the last call; `journal` has both in the
    /// order they came (the host's journal, kept with either option). The
    /// positions of a drag's steps (DragStep::journalFrom) are in it.
    struct HostOutput {
        std::vector<std::string> trace;
        std::vector<hostsim::JournalEntry> calls;
        std::vector<hostsim::JournalEntry> journal;
    };
    HostOutput TakeHostOutput();
    /// The host's journal of the last drag, however often TakeHostOutput
    /// took it meanwhile: what was taken from the drag's beginning on, while
    /// the drag went on, then what is still to take. LastDrag's steps give
    /// their positions in it.
    std::vector<hostsim::JournalEntry> DragJournal() const;

    /// Who the object at `address` is, as the module's trace lines and the
    /// host's calls show it: an editor's drag source, drop target, editor or
    /// window, a shown node's path element or occurrence, the drag's dialog
    /// ("the left editor's drop target"); "" for none of them. Only compares
    /// the address, never reads what is there.
    std::string AddressName(std::uintptr_t address);

private:
    struct DragPlan;
    /// Keeps what the model reports it changed while a drag is on.
    class ChangeLog : public hostsim::ProductModel::Observer {
    public:
        explicit ChangeLog(Session& session) : _session(session) {}
        void Changed(const std::vector<hostsim::ProductModel::Change>& changes) override;

    private:
        Session& _session;
    };
    /// Where a drag begins: the source's selection, the components and the
    /// instances dragged.
    struct DragMark {
        std::vector<std::string> dragged; ///< the selected nodes' paths
        bool run = false;                 ///< side by side under one node, in order
        std::vector<hostsim::Component*> components;
        std::vector<hostsim::ProductModel::InstanceRef> instances; ///< roots left out
        /// The dragged instances' identifiers and places in their parents, in
        /// the order dragged.
        std::vector<std::pair<std::uint64_t, std::size_t>> places;
        int pasted = 0; ///< instances the model gained during the drag
        int cut = 0;    ///< and lost
        std::vector<TreeChange> changes;
        bool begun = false;
        /// What TakeHostOutput took of the host's journal while the drag went
        /// on, and for each take the steps made by then and where its
        /// entries begin, so that a step's journal position can be found.
        std::vector<hostsim::JournalEntry> journal;
        std::vector<std::pair<std::size_t, std::size_t>> takes;
    };
    /// Whether the host's journal now is still the drag's: it is under way,
    /// or made steps since the last take.
    bool DragJournalGoesOn() const;
    /// Makes the steps' journal positions positions in DragJournal.
    void PlaceInDragJournal(std::vector<hostsim::DragStep>& steps) const;
    /// Notes a change the model made during the drag, in every editor showing it.
    void Note(const hostsim::ProductModel::Change& change);
    void BeginDrag(SessionEditor& from);
    /// PasteRefusal's rule in words ("read-only"), "" where it grants the paste.
    std::string RuleRefusal(const std::string& path) const;
    /// Why the drop over `node` was refused.
    std::string RefusalReason(const std::string& node) const;
    /// What the model gained and lost in the drag: the instances pasted and cut.
    void CountChanges(DragReport& report) const;
    /// Finds the drag's source editor and the paths it drags.
    Failure PlanSource(const DragSpec& request, DragPlan& plan) const;
    /// Finds the drag's target editor, if any, and the rows the pointer passes.
    Failure PlanTarget(const DragSpec& request, DragPlan& plan) const;
    Failure ShownPath(const SessionEditor& editor, const Path& path, std::string& shown) const;
    /// Adds the rows at `path`, which may have "*" for every name at a level.
    Failure Expand(const SessionEditor& editor, const Path& path,
                   std::vector<const hostsim::NavigationEditor::Row*>& shown) const;
    Failure CheckGrowth(const hostsim::Component* parent,
                        const std::vector<const hostsim::Component*>& children, int newLeaves,
                        const std::string& subject) const;
    /// The nodes every editor shows together.
    long long ShownNodes() const;

    SessionOptions _options;
    EditorClasses _classes; ///< the ones the options give, else ours
    // Destroyed from the last: the driver before the editors, the editors
    // before the layout and the model.
    hostsim::ProductModel _model;
    hostsim::Layout _layout;
    std::vector<std::unique_ptr<SessionEditor>> _editors;
    hostsim::FrameDriver _driver;
    DragMark _mark;
    ChangeLog _log;
};

} // namespace navsim
