#include "Host.h"

#include "control/Journal.h"
#include "control/Panel.h"
#include "internal/LiveRegistry.h"

namespace hostsim {

void Host::SetCurrentEditor(ZORFrmEditor* editor)
{
    control::SetCurrentEditor(editor);
}
void Host::SetCurrentLayout(ZORFrmLayout* layout)
{
    control::SetCurrentLayout(layout);
}
void Host::SetTraceEcho(bool on)
{
    control::SetTraceEcho(on);
}
void Host::ForgetRecords()
{
    control::ForgetRecords();
}
void Host::SetJournaling(bool on)
{
    control::SetJournaling(on);
}
const std::vector<JournalEntry>& Host::Journal()
{
    return control::JournalEntries();
}
void Host::ClearJournal()
{
    control::ClearJournal();
}
void Host::RecordFrameCall(const std::string& line)
{
    control::RecordLine(JournalEntry::Kind::FrameCall, line);
}
int Host::LiveCount()
{
    return static_cast<int>(internal::LiveRegistry::Instance().live.Size());
}
std::size_t Host::ReferenceErrorCount()
{
    return internal::LiveRegistry::Instance().referenceErrors.size();
}

} // namespace hostsim
