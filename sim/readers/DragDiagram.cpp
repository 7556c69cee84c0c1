#include "DragDiagram.h"

#include <map>

#include "LineNotes.h"

namespace navsim {

namespace {

using Lane = DragDiagram::Lane;

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

std::string FirstWord(const std::string& text)
{
    return text.substr(0, text.find(' '));
}

/// The module's object that a frame call goes to.
Lane Receiver(const std::string& callback)
{
    return callback == "StartDrag" || callback == "EndDrop" || callback == "CancelDrag"
               ? DragDiagram::Source
               : DragDiagram::Target;
}

/// Where a host call goes: the frame's own classes back to the frame, the
/// approval's operations to the approval, everything else to the host.
Lane Callee(const std::string& call)
{
    if (StartsWith(call, "ZORFrm"))
        return DragDiagram::Frame;
    if (FirstWord(call).find("CCPApproval::") != std::string::npos)
        return DragDiagram::Approval;
    return DragDiagram::Host;
}

/// The lane of the object that wrote a trace line, by the class it names;
/// a line that names none comes from the object the frame called.
Lane Writer(const std::string& line, Lane called)
{
    if (StartsWith(line, "ZORPLMNavDropSource::") || StartsWith(line, "PLMNavDropSource::"))
        return DragDiagram::Source;
    if (StartsWith(line, "ZORPLMNavDropTarget::"))
        return DragDiagram::Target;
    if (StartsWith(line, "PLMENavCCPApproval::"))
        return DragDiagram::Approval;
    return called;
}

std::array<std::string, DragDiagram::Lanes> Details(const DragSpec& request)
{
    return {"the host's frame", "of the " + request.from + " editor",
            request.to.empty() ? "no editor entered" : "of the " + request.to + " editor",
            "PLMDocumentCCPApproval", "drag services, runtime"};
}

} // namespace

const char* LaneName(DragDiagram::Lane lane)
{
    static const char* const names[] = {"frame", "drag source", "drop target", "approval",
                                        "host services"};
    return names[lane];
}

const char* LaneKey(DragDiagram::Lane lane)
{
    static const char* const keys[] = {"frame", "source", "target", "approval", "host"};
    return keys[lane];
}

DragDiagram DiagramOf(const DragSpec& request, const DragReport& report,
                      const std::vector<StoryLine>& lines, const AddressNamer& name)
{
    DragDiagram diagram;
    diagram.title = Announcement(request, report);
    diagram.details = Details(request);
    diagram.outcome = OutcomeLine(report);
    LineNotes roles(name);            // the names that --stable-names writes
    Lane called = DragDiagram::Frame; // the selection is made before the first call
    std::size_t lastCall = 0;         // the row of the frame's call in progress
    for (const StoryLine& line : lines) {
        std::string text = roles.Named(line.text);
        switch (line.kind) {
        case StoryLine::Kind::Call:
            called = Receiver(FirstWord(text));
            lastCall = diagram.rows.size();
            diagram.rows.emplace_back(DragDiagram::Arrow{DragDiagram::Frame, called, text, ""});
            break;
        case StoryLine::Kind::Answer:
            std::get<DragDiagram::Arrow>(diagram.rows.at(lastCall)).answer = text;
            break;
        case StoryLine::Kind::Trace:
            diagram.rows.emplace_back(DragDiagram::Note{Writer(text, called), text});
            break;
        case StoryLine::Kind::Host:
            diagram.rows.emplace_back(
                DragDiagram::Arrow{called, Callee(text), text, roles.Named(line.answer)});
            break;
        case StoryLine::Kind::Feedback: break; // the answer of the call before says it
        }
    }
    return diagram;
}

} // namespace navsim
