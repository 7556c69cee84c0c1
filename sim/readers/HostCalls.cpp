/*
 * Words journal entries and frame steps as text, in pairs that fit together: one function gives
 * the call, its partner the answer. For a labelled host call, CallText leaves out the arguments
 * whose labels are among the written values, and AnswerText prints those values and the result.
 * For a frame step, StepCall and StepAnswer choose by callback name. Both pairs share the helpers
 * that turn numbers into names, so an effect reads alike in either.
 */
#include "HostCalls.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Effects.h"

namespace navsim {

namespace {

using hostsim::JournalEntry;

/// "0" for none, else the effects' names.
std::string EffectsValue(unsigned long value)
{
    return value == 0 ? "0" : EffectNames(value);
}

/// How the value of the argument `label` reads: effects and keys by name,
/// the drag clipboard's type as "drag", anything else as it was written.
std::string Value(const std::string& label, const std::string& text)
{
    char* end = nullptr;
    unsigned long value = std::strtoul(text.c_str(), &end, 10);
    // Only text that is a number to its last character is translated: "12a" stops strtoul at the a
    // and comes back unchanged, as does empty text, which would otherwise pass for 0.
    if (text.empty() || *end != '\0')
        return text;
    if (label == "effects" || label == "allowed" || label == "effect" || label == "requested" ||
        label == "approved")
        return EffectsValue(value);
    if (label == "keys")
        return KeyNames(value);
    if (label == "type" && value == 1)
        return "drag";
    return text;
}

std::string Labelled(const JournalEntry::Value& argument)
{
    return argument.label + "=" + Value(argument.label, argument.value);
}

bool AllLabelled(const std::vector<JournalEntry::Value>& arguments)
{
    // all_of is true for an empty list, so the first test is what makes a call without arguments
    // count as unlabelled, which sends it to Text in CallText.
    return !arguments.empty() &&
           std::all_of(arguments.begin(), arguments.end(),
                       [](const JournalEntry::Value& argument) { return !argument.label.empty(); });
}

/// Whether the call wrote the argument `label`, which its answer gives then.
bool Written(const JournalEntry& entry, const std::string& label)
{
    return std::any_of(entry.written.begin(), entry.written.end(),
                       [&label](const JournalEntry::Value& value) { return value.label == label; });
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
    // The bits without a name here, kept together as one number so that none is lost: 13 is the 9
    // of Control+Left plus 4 and reads "Control+Left+4".
    unsigned long rest = keys & ~static_cast<unsigned long>(hostsim::FrameDriver::Control |
                                                            hostsim::FrameDriver::LeftButton);
    if (rest != 0)
        add(std::to_string(rest));
    return names.empty() ? "0" : names;
}

std::string CallText(const JournalEntry& entry)
{
    if (entry.kind != JournalEntry::Kind::HostCall || !AllLabelled(entry.arguments))
        return Text(entry);
    std::string text = entry.name;
    for (const JournalEntry::Value& argument : entry.arguments)
        if (!Written(entry, argument.label))
            text += " " + Labelled(argument);
    return text;
}

std::string AnswerText(const JournalEntry& entry)
{
    std::string text;
    for (const JournalEntry::Value& value : entry.written)
        text += (text.empty() ? "" : ", ") + Labelled(value);
    // Tests whether there is a result, not what it is, so a result of zero is still named.
    if (entry.result)
        text += (text.empty() ? "" : ", ") + hostsim::ResultName(*entry.result);
    return text;
}

std::string LabelledCall(const JournalEntry& entry)
{
    const std::string answer = AnswerText(entry);
    return answer.empty() ? CallText(entry) : CallText(entry) + " -> " + answer;
}

std::vector<std::string> LabelledCalls(const std::vector<JournalEntry>& entries)
{
    std::vector<std::string> calls;
    for (const JournalEntry& entry : entries)
        if (entry.kind == JournalEntry::Kind::HostCall)
            calls.push_back(LabelledCall(entry));
    return calls;
}

std::string StepCall(const hostsim::DragStep& step)
{
    const std::string& name = step.callback;
    // For EndDrop the step's effect is printed as part of the call, and StepAnswer gives "" for
    // it; for StartDrag and the pointer calls the same field is the answer.
    if (name == "EndDrop")
        return name + " effects=" + EffectsValue(step.effect);
    if (name == "StartDrag" || name == "DragLeave" || name == "CancelDrag")
        return name;
    std::string text = name;
    if (!step.node.empty())
        text += " node=" + step.node;
    // The effect is a fixed 0 here because step.effect holds what came back, which StepAnswer
    // reports.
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
