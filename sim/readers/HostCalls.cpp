#include "HostCalls.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Effects.h"

namespace navsim {

namespace {

/// How an argument's value reads.
enum class Kind { Plain, Effects, Keys, ClipboardType };

struct Argument {
    const char* label;
    Kind kind = Kind::Plain;
};

struct KnownCall {
    const char* name;
    std::vector<Argument> arguments;
};

const Argument effectsArgument{"effects", Kind::Effects};
const Argument keysArgument{"keys", Kind::Keys};
const Argument allowedArgument{"allowed", Kind::Effects};
const Argument effectArgument{"effect", Kind::Effects};
const Argument typeArgument{"type", Kind::ClipboardType};

const std::vector<KnownCall>& KnownCalls()
{
    // The frame's drop-target callbacks, at a point or over a node's path.
    const std::vector<Argument> atPoint = {{"dialog"}, keysArgument,    {"x"},
                                           {"y"},      allowedArgument, effectArgument};
    const std::vector<Argument> overPath = {
        {"dialog"}, keysArgument, {"path"}, allowedArgument, effectArgument};
    static const std::vector<KnownCall> calls = {
        {"PLMDocumentCCPApproval::GetApprovedDragEffects", {effectsArgument}},
        {"PLMDocumentCCPApproval::GetApprovedDropEffects",
         {{"components"}, {"requested", Kind::Effects}, {"approved", Kind::Effects}}},
        {"PLMDocumentCCPApproval::DoPaste",
         {{"components"}, {"approved", Kind::Effects}, effectArgument}},
        {"PLMDocumentCCPApproval::DoCut", {{"occurrences"}}},
        {"PLMCCPDragServices::SetPLMClipboardObjects", {{"components"}, {"paths"}, typeArgument}},
        {"PLMCCPDragServices::GetPLMClipboardObjects", {typeArgument}},
        {"PLMCCPDragServices::ClearClipboard", {typeArgument}},
        {"PLMCCPDragServices::StartUIDrag", {effectsArgument}},
        {"PLMCCPDragServices::IsEditorWindowActive", {{"editor"}}},
        {"PLMCCPDragServices::FindAndActivateDNDWindow", {{"editor"}}},
        {"ZORFrmDropSource::EndDrop", {effectsArgument}},
        {"ZORFrmDropTarget::DragEnter", atPoint},
        {"ZORFrmDropTarget::DragOver", atPoint},
        {"ZORFrmDropTarget::Drop", atPoint},
        {"ZORFrmDropTarget::DragOverRep", overPath},
        {"ZORFrmDropTarget::DropOverRep", overPath},
        {"ZORFrmDropTarget::DragLeave", {{"dialog"}}},
        {"ZORFrmDropTarget::Initialize",
         {{"dialog"}, keysArgument, allowedArgument, effectArgument}},
        {"ZORFrmLayout::GetWindowList", {{"first"}, {"last"}}},
        {"ZORFrmLayout::SetCurrentWindow", {{"window"}}},
        {"ToCreateBOA", {{"object"}, {"second"}, {"extension"}, {"interface"}}},
    };
    return calls;
}

/// "0" for none, else the effects' names.
std::string EffectsValue(unsigned long value)
{
    return value == 0 ? "0" : EffectNames(value);
}

std::string Value(const std::string& text, Kind kind)
{
    char* end = nullptr;
    unsigned long value = std::strtoul(text.c_str(), &end, 10);
    if (kind == Kind::Plain || text.empty() || *end != '\0')
        return text;
    switch (kind) {
    case Kind::Effects: return EffectsValue(value);
    case Kind::Keys: return KeyNames(value);
    case Kind::ClipboardType: return value == 1 ? "drag" : text;
    default: return text;
    }
}

std::vector<std::string> SplitArguments(const std::string& text)
{
    std::vector<std::string> words;
    if (text.empty())
        return words;
    std::size_t begin = 0;
    while (true) {
        std::size_t end = text.find(", ", begin);
        words.push_back(text.substr(begin, end - begin));
        if (end == std::string::npos)
            return words;
        begin = end + 2;
    }
}

/// How the host journals a call's answer, right after the call.
const std::string answerPrefix = "-> ";

const KnownCall* Find(const std::string& name)
{
    for (const KnownCall& call : KnownCalls())
        if (name == call.name)
            return &call;
    return nullptr;
}

std::string Labelled(const Argument& argument, const std::string& value)
{
    return std::string(argument.label) + "=" + Value(value, argument.kind);
}

/// Whether the answer's parts give the argument `label` as the call left it.
bool Written(const std::vector<std::string>& answered, const std::string& label)
{
    return std::any_of(answered.begin(), answered.end(), [&label](const std::string& part) {
        return part.compare(0, label.size() + 1, label + "=") == 0;
    });
}

/// A part of a call's answer, "approved=2" as "approved=move", read as the
/// call's argument of that label; a result ("S_OK") as it is.
std::string LabelledAnswer(const KnownCall& call, const std::string& part)
{
    std::size_t equals = part.find('=');
    if (equals == std::string::npos)
        return part;
    const std::string label = part.substr(0, equals);
    for (const Argument& argument : call.arguments)
        if (label == argument.label)
            return Labelled(argument, part.substr(equals + 1));
    return part;
}

} // namespace

std::string KeyNames(unsigned long keys)
{
    std::string names;
    auto add = [&names](const std::string& name) { names += (names.empty() ? "" : "+") + name; };
    if (keys & hostsim::FrameDriver::Control)
        add("Control");
    if (keys & hostsim::FrameDriver::LeftButton)
        add("Left");
    unsigned long rest = keys & ~static_cast<unsigned long>(hostsim::FrameDriver::Control |
                                                            hostsim::FrameDriver::LeftButton);
    if (rest != 0)
        add(std::to_string(rest));
    return names.empty() ? "0" : names;
}

bool IsAnswer(const std::string& entry)
{
    return entry.compare(0, answerPrefix.size(), answerPrefix) == 0;
}

std::string LabelledCall(const std::string& entry, const std::string& answer)
{
    std::size_t open = entry.find('(');
    if (open == std::string::npos || entry.back() != ')')
        return answer.empty() ? entry : entry + " " + answer;
    const std::string name = entry.substr(0, open);
    const KnownCall* call = Find(name);
    std::vector<std::string> values =
        SplitArguments(entry.substr(open + 1, entry.size() - open - 2));
    if (!call || values.size() != call->arguments.size())
        return answer.empty() ? entry : entry + " " + answer;
    std::vector<std::string> answered = answer.empty()
                                            ? std::vector<std::string>()
                                            : SplitArguments(answer.substr(answerPrefix.size()));
    std::string text = name;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!Written(answered, call->arguments[i].label))
            text += " " + Labelled(call->arguments[i], values[i]);
    if (answer.empty())
        return text;
    text += " ->";
    for (std::size_t i = 0; i < answered.size(); ++i)
        text += (i == 0 ? " " : ", ") + LabelledAnswer(*call, answered[i]);
    return text;
}

std::vector<std::string> LabelledCalls(const std::vector<std::string>& entries)
{
    std::vector<std::string> calls;
    calls.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        bool answered = !IsAnswer(entries[i]) && i + 1 < entries.size() && IsAnswer(entries[i + 1]);
        calls.push_back(LabelledCall(entries[i], answered ? entries[i + 1] : ""));
        i += answered ? 1 : 0;
    }
    return calls;
}

std::string StepCall(const hostsim::DragStep& step)
{
    const std::string& name = step.callback;
    if (name == "EndDrop")
        return name + " effects=" + EffectsValue(step.effect);
    if (name == "StartDrag" || name == "DragLeave" || name == "CancelDrag")
        return name;
    std::string text = name;
    if (!step.node.empty())
        text += " node=" + step.node;
    return text + " keys=" + KeyNames(step.keys) + " allowed=" + EffectsValue(step.allowed) +
           " effect=0";
}

std::string StepAnswer(const hostsim::DragStep& step)
{
    const std::string& name = step.callback;
    if (name == "StartDrag")
        return "allowed=" + EffectsValue(step.effect);
    if (name == "EndDrop" || name == "DragLeave" || name == "CancelDrag")
        return "";
    return "effect=" + EffectsValue(step.effect);
}

} // namespace navsim
