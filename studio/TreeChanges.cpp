#include "TreeChanges.h"

#include "Session.h"
#include "TreeView.h"

namespace studio {

TreeChanges::TreeChanges(const navsim::Session& session)
{
    for (const std::string& name : session.EditorNames())
        _before[name] = session.Snapshot(name);
}

void TreeChanges::Print(std::ostream& out, const navsim::Session& session) const
{
    for (const std::string& name : session.EditorNames()) {
        out << name << ":\n";
        const auto before = _before.find(name);
        navsim::TreeView::PrintChanges(
            out, before == _before.end() ? hostsim::ProductTree() : before->second,
            session.Snapshot(name));
    }
}

} // namespace studio
