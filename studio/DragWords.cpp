/*
 * Turns the state of a drag into sentences. MomentWords reads a moment by its effect: move first,
 * then copy, and only when the effect grants neither does Refusal explain the approval's answer.
 * OutcomeWords works from a finished DragReport instead, and looks through its tree changes for
 * new names only when something was pasted. The words for a moment need the session to hold the
 * drag still, as they read its dragged nodes, allowed effects and refusals; the report's words
 * need no session.
 */
#include "DragWords.h"

#include <QtCore/QStringList>

#include <utility>
#include <vector>

#include "Drag.h"
#include "ProductModel.h"
#include "Session.h"

namespace studio {

namespace {

using hostsim::ProductModel;

/// Why the drag may only copy, as the session finds it: a dragged node
/// cannot be cut out of where it is.
QString CopyOnlyReason(const navsim::Session& session)
{
    const navsim::Refusal refusal = session.CutRefusal();
    // Tested before the rule, which is looked at only when an approval object was named.
    if (refusal.noApproval)
        return QStringLiteral("the drag source names no approval object");
    switch (refusal.rule) {
    case ProductModel::ReadOnly:
        return NodeName(refusal.dragged) + QStringLiteral(" sits in a read-only component");
    case ProductModel::NoSuchInstance:
        return NodeName(refusal.dragged) + QStringLiteral(" is a root, which cannot be cut");
    default: return QStringLiteral("the approval allows copies only");
    }
}

/// The dragged node that would contain itself under `target`, or the dragged ones.
QString ContainingOne(const navsim::Session& session, const std::string& target)
{
    const navsim::Refusal refusal = session.PasteRefusal(target);
    // When the session singles out no node, all the dragged ones are named together.
    return refusal.dragged.empty() ? DraggedNames(session.Dragged()) : NodeName(refusal.dragged);
}

QString Refusal(navsim::Session& session, const DragMoment& moment)
{
    const QString target = NodeName(moment.node);
    // Without a failed answer there is no reason to give, so only the target is named. This covers
    // a node the approval was not asked about, and one it approved although the effect is still
    // none.
    if (!moment.answer || SUCCEEDED(*moment.answer))
        return QStringLiteral("No drop onto ") + target;
    switch (*moment.answer) {
    case ProductModel::ReadOnly: return QStringLiteral("No drop: %1 is read-only").arg(target);
    case ProductModel::ContainsItself:
        return QStringLiteral("No drop: %1 would contain itself")
            .arg(ContainingOne(session, moment.node));
    case ProductModel::NotInProduct:
        return QStringLiteral("No drop: %1 is not of this product").arg(target);
    default:
        return QStringLiteral("No drop: the approval refused (%1)")
            .arg(QString::fromLatin1(ProductModel::Explain(*moment.answer)));
    }
}

} // namespace

QString NodeName(const std::string& path)
{
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so a root's path is kept whole:
    // "bicycle/frame" gives "frame", "garage" gives "garage".
    return QString::fromStdString(path.substr(path.rfind('/') + 1));
}

QString DraggedNames(const std::vector<std::string>& dragged)
{
    if (dragged.empty())
        return QStringLiteral("nothing");
    if (dragged.size() == 1)
        return NodeName(dragged.front());
    if (dragged.size() == 2)
        return NodeName(dragged.front()) + QStringLiteral(" and ") + NodeName(dragged.back());
    // Three or more nodes from here on; the first is named and not counted again, so three give
    // "lamp and 2 more".
    return QStringLiteral("%1 and %2 more").arg(NodeName(dragged.front())).arg(dragged.size() - 1);
}

QString MomentWords(navsim::Session& session, const DragMoment& moment)
{
    if (moment.node.empty())
        return QStringLiteral("No node here: a release drops nothing");
    // Asked at every pointer move: read what was dragged, make no report.
    const QString what = DraggedNames(session.Dragged());
    const QString target = NodeName(moment.node);
    // Tested before copy, so an effect with both bits set reads as a move.
    if (moment.effect & DROPEFFECT_MOVE)
        return QStringLiteral("Move %1 onto %2").arg(what, target);
    if (!(moment.effect & DROPEFFECT_COPY))
        return Refusal(session, moment);
    const bool mayMove = (session.Driver().Allowed() & DROPEFFECT_MOVE) != 0;
    // Control explains the copy only where a move was allowed too; in a copy-only drag the reason
    // below is given even while Control is held.
    if (mayMove && (moment.keys & hostsim::FrameDriver::Control))
        return QStringLiteral("Copy %1 onto %2 (Control held)").arg(what, target);
    if (!mayMove)
        return QStringLiteral("Copy only: %1. Release to copy %2 onto %3")
            .arg(CopyOnlyReason(session), what, target);
    return QStringLiteral("Copy %1 onto %2").arg(what, target);
}

QString StepName(const navsim::DragReport& report)
{
    // Every outcome but Moved reads as a copy, so the report should be of a drag that changed a
    // tree.
    const QString verb =
        report.outcome == navsim::Outcome::Moved ? QStringLiteral("move") : QStringLiteral("copy");
    return QStringLiteral("%1 of %2 onto %3")
        .arg(verb, DraggedNames(report.dragged), QString::fromStdString(report.node));
}

QString OutsideWords()
{
    return QStringLiteral("Outside every editor: a release drops nothing");
}

namespace {

/// The dragged nodes by name, with the names the paste gave them where it
/// renamed them: "bell, as bell-2"; "lamp and bell (bell as bell-2)".
QString PastedNames(const navsim::DragReport& report, const std::string& to)
{
    std::vector<std::pair<QString, QString>> renamed; // the name dragged, the name pasted
    for (const navsim::TreeChange& change : report.changes) {
        // The same component may show a change under other parents or in other editors; only the
        // node dropped onto, in the editor `to`, gives the names.
        if (change.editor != to || change.parent != report.node)
            continue;
        // The paste adds one instance per dragged node, in their order.
        for (std::size_t i = 0; i < change.added.size() && i < report.dragged.size(); ++i) {
            QString was = NodeName(report.dragged[i]);
            QString is = NodeName(change.added[i].PathOf(0));
            if (is != was)
                renamed.emplace_back(std::move(was), std::move(is));
        }
        // The first matching change is enough; reading another would list the same nodes twice.
        break;
    }
    QString what = DraggedNames(report.dragged);
    if (renamed.empty())
        return what;
    // A lone node needs no pairing with its old name, which `what` already holds.
    if (report.dragged.size() == 1)
        return what + QStringLiteral(", as ") + renamed.front().second;
    QStringList list;
    for (std::size_t i = 0; i < renamed.size() && i < 3; ++i)
        list << renamed[i].first + QStringLiteral(" as ") + renamed[i].second;
    QString names = list.join(QStringLiteral(", "));
    // At most three pairs are spelled out: with five renamed, the text ends in "and 2 more".
    if (renamed.size() > 3)
        names += QStringLiteral(" and %1 more").arg(renamed.size() - 3);
    return QStringLiteral("%1 (%2)").arg(what, names);
}

} // namespace

QString OutcomeWords(const navsim::DragReport& report, const std::string& to)
{
    const bool pasted =
        report.outcome == navsim::Outcome::Moved || report.outcome == navsim::Outcome::Copied;
    // Only a paste can have renamed nodes; the other outcomes use the names as dragged.
    const QString what = pasted ? PastedNames(report, to) : DraggedNames(report.dragged);
    const QString where = QStringLiteral("%1 in %2")
                              .arg(QString::fromStdString(report.node), QString::fromStdString(to));
    const int count = static_cast<int>(report.dragged.size());
    const QString nodes =
        count == 1 ? QStringLiteral("1 node") : QStringLiteral("%1 nodes").arg(count);
    switch (report.outcome) {
    case navsim::Outcome::Moved:
        return QStringLiteral("Moved %1 (%2) onto %3").arg(what, nodes, where);
    case navsim::Outcome::Copied:
        return QStringLiteral("Copied %1 (%2) onto %3").arg(what, nodes, where);
    case navsim::Outcome::Refused:
        // One arg() call with all three strings fills the places in a single pass, so a "%1"
        // inside the reason is left as it is.
        return QStringLiteral("Refused: %1 not dropped onto %2 (%3)")
            .arg(what, where, QString::fromStdString(report.reason));
    case navsim::Outcome::Released:
        // As the simulator tells such a drag.
        if (to.empty())
            return QStringLiteral("Released outside every editor: %1 not dropped").arg(what);
        return QStringLiteral("Released over %1 outside any node: %2 not dropped")
            .arg(QString::fromStdString(to), what);
    case navsim::Outcome::Cancelled: return QStringLiteral("Cancelled: %1 not dropped").arg(what);
    case navsim::Outcome::NotStarted:
        return QStringLiteral("Not started: ") + QString::fromStdString(report.reason);
    }
    // Reached only by an outcome none of the cases name; the switch has no default.
    return QString();
}

} // namespace studio
