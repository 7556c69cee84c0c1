// What the studio works on: a session made from its start (a script or the
// demonstration), the drags made in it by hand, and the way back and forth
// among them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Drag.h"
#include "ProductModel.h"
#include "Session.h"

namespace studio {

/// One drag as the trace panel shows it: a heading, the module's trace lines
/// as written, and the host calls they made.
struct DragBlock {
    std::string heading;
    std::vector<std::string> trace;
    std::vector<std::string> calls;
};

/// What the start's script did: each drag with its report, how many `expect`
/// lines ran, the ones that failed, and what stopped it, if anything did.
struct ScriptRun {
    struct Drag {
        DragBlock block;
        navsim::DragReport report;
        std::string to; ///< the target editor, "" for none
    };
    std::vector<Drag> drags;
    int expectations = 0;
    std::vector<std::string> failures; ///< "line 12: expected ..., got ..."
    std::string error;                 ///< empty when the script ran to its end

    /// "11 drags, 24 expectations, all held", or the failures.
    std::string Summary() const;
};

/// Owns the session. Open makes it anew from a start; a drag made by hand is
/// kept with what it left and the changes it made to the product model
/// (Keep). The drags that changed a tree are the steps of Undo and Redo,
/// which put those changes back and make them again in the model, at the
/// cost of what the drag moved: the trees come back exactly, and the views
/// follow the model's changes as after a drag. A frame's views of the
/// session must be gone before Open. Used on the user-interface thread.
class Workbench : private hostsim::ProductModel::Observer {
public:
    struct Start {
        std::string script; ///< a script in the simulator's language; empty: the demonstration
        std::string setup;  ///< lines run after it, as one more script
        bool plainSource = false;
        navsim::EditorClasses classes; ///< another module's, when given (SessionOptions)
    };

    Workbench() = default;
    ~Workbench() override;
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    /// Makes the session from `start`, forgetting the drags kept. A start
    /// that stops at an error, or opens no editor, leaves the session as it
    /// was and says why in `run.error`; false then.
    bool Open(const Start& start, ScriptRun& run);
    const Start& Origin() const { return _start; }
    /// The session, or null before a start opened.
    navsim::Session* Session() const { return _session.get(); }

    /// Keeps the drag made by hand that just ended in the session, with what
    /// it left, dropping the drags undone after the last one kept. `to` is
    /// the editor the pointer was last over ("" for none) and `control`
    /// whether Control was held at the end; `name` names it for Undo ("move
    /// of lamp onto bicycle/frame"). A drag that did not start is not kept.
    void Keep(const navsim::DragReport& report, const std::string& from, const std::string& to,
              bool control, const std::string& name);
    /// The drag a frame made by hand as a request the session can play again:
    /// from `from` to `to` (as for Keep), ended as its report says.
    static navsim::DragSpec RequestOf(const navsim::DragReport& report, const std::string& from,
                                      const std::string& to, bool control);
    bool CanUndo() const { return LastStep(_done) < _done; }
    bool CanRedo() const { return NextStep(_done) < _kept.size(); }
    /// The name of the drag Undo takes back, and of the one Redo makes again; "" for none.
    std::string UndoName() const;
    std::string RedoName() const;
    /// Takes back the last drag in effect that changed a tree, and the drags
    /// after it, which changed none.
    void Undo();
    /// Makes the next drag that changed a tree again, with those before it.
    void Redo();
    /// Back to the start, the drags kept still there to redo.
    void Reset();

    /// Whether drags were made, undone or redone by hand since the start
    /// opened or the drags were last saved.
    bool Unsaved() const { return _unsaved; }
    /// The drags in effect were saved.
    void MarkSaved() { _unsaved = false; }

    /// The start and the drags kept in effect, in the simulator's language,
    /// each drag followed by `expect` lines for its outcome and the trees it
    /// left.
    std::string Recording() const;

private:
    struct Kept {
        navsim::DragSpec drag;
        std::string line;                      ///< the drag in the simulator's language
        std::vector<std::string> expectations; ///< the `expect` lines after it
        std::string name;
        std::vector<hostsim::ProductModel::Change> changes; ///< none: it changed no tree
    };

    /// Notes what the model changed, for the drag that is kept next.
    void Changed(const std::vector<hostsim::ProductModel::Change>& changes) override;
    /// Follows the changes of the session's model from now on.
    void Watch();
    /// The last kept drag before `end` that changed a tree, or `end` for none.
    std::size_t LastStep(std::size_t end) const;
    /// The first kept drag from `from` on that changed a tree, or the end for none.
    std::size_t NextStep(std::size_t from) const;

    /// A new session from the start, the first `drags` kept drags played in it.
    void Rebuild(std::size_t drags);
    /// Runs the start in a new session; false, with the error in `run`, when it stopped.
    bool Build(const Start& start, const std::string& script, ScriptRun& run);
    bool RunScript(const std::string& name, const std::string& text, ScriptRun& run);
    void Play(Kept& kept);

    Start _start;
    std::string _scriptText; ///< the start's script as it was read when opened
    std::unique_ptr<navsim::Session> _session;
    std::vector<Kept> _kept;
    std::vector<hostsim::ProductModel::Change> _changes; ///< since the last drag kept
    std::size_t _done = 0;                               ///< the kept drags in effect
    bool _unsaved = false;
};

} // namespace studio
