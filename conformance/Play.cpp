#include "internal/Play.h"

#include <set>

#include "Component.h"
#include "ConformanceModule.h"
#include "DriverFrame.h"
#include "Layout.h"
#include "NavigationEditor.h"
#include "Occurrence.h"
#include "ProductModel.h"
#include "RowPointer.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"
#include "control/Interactions.h"
#include "control/Journal.h"
#include "control/Registry.h"
#include "internal/Scenario.h"

using namespace hostsim;

namespace conformance {

namespace {

/// Marks after each event of the frame how far the host's records had come.
class StepNotes {
public:
    StepNotes(const FrameDriver& driver, Play& play) : _driver(driver), _play(play) {}

    // The calls of one step share its marks: what the host recorded during
    // the step is the last call's.
    void Note()
    {
        const std::vector<DragStep>& steps = _driver.Steps();
        StepMark mark;
        if (!_play.marks.empty())
            mark = _play.marks.back();
        for (; _seen < steps.size(); ++_seen) {
            mark.call = steps[_seen].callback + " " + std::to_string(steps[_seen].effect);
            if (_seen + 1 == steps.size()) {
                mark.interactionCalls = control::InteractionCalls().size();
                mark.traceCalls = control::TraceCalls().size();
            }
            _play.marks.push_back(mark);
        }
    }

private:
    const FrameDriver& _driver;
    Play& _play;
    std::size_t _seen = 0;
};

const FrameDriver* playing = nullptr;

std::set<const ZORBaseUnknown*> LiveSet()
{
    std::set<const ZORBaseUnknown*> live;
    for (const control::LiveObject& object : control::LiveObjects())
        live.insert(object.object);
    return live;
}

/// The first reference given back twice and the first object alive that was
/// not before, on one line; empty when every reference was given back once.
std::string FindImbalance(const std::set<const ZORBaseUnknown*>& before)
{
    // The reset forgets the reference errors: read them first.
    std::string found =
        control::ReferenceErrors().empty() ? "" : control::ReferenceErrors().front();
    control::Reset();
    std::vector<control::LiveObject> left;
    for (const control::LiveObject& object : control::LiveObjects())
        if (!before.count(object.object))
            left.push_back(object);
    if (!left.empty())
        found += (found.empty() ? "" : "; ") + std::to_string(left.size()) + " still alive, " +
                 left.front().className + " among them";
    return found;
}

// Selects the scenario's nodes in the source editor and notes what they are.
bool SelectDragged(NavigationEditor& from, const std::vector<std::string>& paths, Play& play)
{
    for (const std::string& path : paths) {
        const NavigationEditor::Row* row = from.Find(path);
        if (!row || !from.Select(path)) {
            play.setupProblem = "the source editor shows no node " + path;
            return false;
        }
        play.draggedComponents.insert(row->component->Name());
        if (row->occurrence->Parent())
            play.draggedInstances[{row->occurrence->Parent()->Name(), row->name,
                                   row->component->Name(), row->occurrence->InstanceId()}] = path;
    }
    return true;
}

/// Why the scenario's drag cannot be made: nothing to drag, or no node to drop onto.
std::string NoDragProblem(const Scenario& scenario, bool nothingDragged, const std::string& onto)
{
    if (nothingDragged)
        return "the structure names no node to drag";
    const std::string editor = scenario.oneEditor ? "source editor" : "target editor";
    if (!onto.empty())
        return "the " + editor + " shows no node " + onto;
    const char* field = scenario.oneEditor     ? "ontoInSource"
                        : scenario.ontoRefused ? "refusedOnto"
                                               : "onto";
    return "the structure names no node of the " + editor + " to drop onto (Structure::" + field +
           ")";
}

/// What the drag left besides the faulted drag's record: the source's flag,
/// the clipboard, the cuts and the trace calls.
void Observe(const ConformanceModule& module, ZORPLMNavDropSource& source, Play& play)
{
    play.draggedAfterEnd = source.IsDragged();
    play.clipboardLeft = control::ClipboardComponents().size() + control::ClipboardPaths().size();
    play.clipboardEmptyAtEnd = play.clipboardLeft == 0;
    const std::vector<control::InteractionCall>& calls = control::InteractionCalls();
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].operation == "DoCut" && calls[i].lateType == module.approvalLateType)
            play.cuts.push_back(StepAt(play, i, &StepMark::interactionCalls));
    play.traceCalls = control::TraceCalls();
}

void PlayIn(const ConformanceModule& module, const Scenario& scenario, const Frame& frame,
            int failAt, bool andAfter, Play& play)
{
    const Structure& structure = module.structure;
    ProductModel model;
    if (structure.build)
        structure.build(model);
    Layout layout;
    NavigationEditor from("source", model, structure.sourceRoot, &layout);
    NavigationEditor other("target", model, structure.targetRoot, &layout);
    NavigationEditor& to = scenario.oneEditor ? from : other;
    control::SetCurrentLayout(&layout);
    control::SetCurrentEditor(&from);

    std::vector<std::string> dragged = structure.dragged;
    if (!scenario.several && !dragged.empty())
        dragged.resize(1);
    const std::string& onto = scenario.oneEditor     ? structure.ontoInSource
                              : scenario.ontoRefused ? structure.refusedOnto
                                                     : structure.onto;
    const NavigationEditor::Row* ontoRow = to.Find(onto);
    if (dragged.empty() || !ontoRow) {
        play.setupProblem = NoDragProblem(scenario, dragged.empty(), onto);
        return;
    }
    play.targetComponent = ontoRow->component->Name();
    play.targetNode = onto;
    if (!SelectDragged(from, dragged, play))
        return;

    ZORPLMNavDropSource* source = module.makeSource(from);
    ZORPLMNavDropTarget* target = module.makeTarget(to);
    if (source && target) {
        play.targetAddress = reinterpret_cast<std::intptr_t>(target);
        DragRequest request;
        request.source = source;
        request.target = target;
        request.pointers = PointersOnto(to, onto);
        request.keys = FrameDriver::LeftButton;
        if (scenario.control)
            request.keys |= FrameDriver::Control;
        request.ending = scenario.ending;
        static_cast<FaultedDrag&>(play) = PlayFaulted(model, failAt, andAfter, [&] {
            FrameDriver driver;
            playing = &driver;
            StepNotes notes(driver, play);
            frame.Play(driver, request, scenario, [&notes] { notes.Note(); });
            play.outcome = driver.Outcome();
            playing = nullptr;
        });
        Observe(module, *source, play);
    } else {
        play.setupProblem = "the module made no drag source or no drop target";
    }
    from.ClearSelection();
    if (target)
        target->Release();
    if (source)
        source->Release();
    control::SetCurrentEditor(nullptr);
    control::SetCurrentLayout(nullptr);
}

} // namespace

Play PlayScenario(const ConformanceModule& module, const Scenario& scenario, int failAt,
                  bool andAfter, const Frame& frame)
{
    Play play;
    play.frame = &frame;
    control::Reset();
    control::SetTraceEcho(false);
    const std::set<const ZORBaseUnknown*> before = LiveSet();
    if (!module.approvalLateType.empty())
        control::WatchInteractions(module.approvalLateType);
    PlayIn(module, scenario, frame, failAt, andAfter, play);
    play.leaks = FindImbalance(before);
    return play;
}

const FrameDriver* PlayingDriver()
{
    return playing;
}

std::string StepAt(const Play& play, std::size_t index, std::size_t StepMark::*counter)
{
    for (const StepMark& mark : play.marks)
        if (index < mark.*counter)
            return mark.call;
    return "after the drag";
}

} // namespace conformance
