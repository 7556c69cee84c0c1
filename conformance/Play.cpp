#include "internal/Play.h"

#include <cstdint>
#include <string>
#include <vector>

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
        // One driver step may add several callbacks. With 3 interaction calls marked before and 5
        // now, two new callbacks get the counts 3 and 5, so StepAt gives calls 3 and 4 to the
        // second.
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

// Enough to find the fault from; a leak in a loop can leave thousands alive.
const std::size_t Examples = 3;

/// The first few of `texts` joined by "; ", with how many more there are.
std::string FirstFew(const std::vector<std::string>& texts)
{
    std::string joined;
    for (std::size_t i = 0; i < texts.size() && i < Examples; ++i)
        joined += (i ? "; " : "") + texts[i];
    if (texts.size() > Examples)
        joined += "; and " + std::to_string(texts.size() - Examples) + " more";
    return joined;
}

/// The references given back once too often and the objects made since
/// `mark` still alive, each named with its node and who handed it out, on one
/// line; empty when every reference was given back once.
std::string FindImbalance(std::uint64_t mark)
{
    // The reset forgets the reference errors: read them first.
    std::string found = FirstFew(control::ReferenceErrors());
    control::Reset();
    std::vector<std::string> left;
    for (const control::LiveObject& object : control::LiveObjects(mark))
        left.push_back(control::Describe(object));
    if (left.size() > 1)
        found += (found.empty() ? "" : "; ") + std::to_string(left.size()) + " left alive: ";
    else if (!left.empty() && !found.empty())
        found += "; ";
    return found + FirstFew(left);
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
    const std::string& onto = OntoOf(structure, scenario);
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
    const std::uint64_t mark = control::LiveMark();
    if (!module.approvalLateType.empty())
        control::WatchInteractions(module.approvalLateType);
    PlayIn(module, scenario, frame, failAt, andAfter, play);
    play.leaks = FindImbalance(mark);
    return play;
}

const FrameDriver* PlayingDriver()
{
    return playing;
}

// The record at `index` belongs to the first mark whose count exceeds it: with counts 0, 2 and 5,
// index 2 gives the third call. A record beyond the last mark came after the drag.
std::string StepAt(const Play& play, std::size_t index, std::size_t StepMark::*counter)
{
    for (const StepMark& mark : play.marks)
        if (index < mark.*counter)
            return mark.call;
    return "after the drag";
}

} // namespace conformance
