// The studio's test mode: a file of event lines that a test reads while it
// moves the real pointer, so that it waits on what the studio has seen
// instead of sleeping.
#pragma once

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QMenu;
class QMessageBox;
class QPoint;
class QWidget;

namespace studio {

/// One line per event, written out as it comes:
///   opening                        the session is made, the window opens
///   node <editor> <path> <x> <y>   the centre on the screen of a node asked for
///                                  ("-": a place below the editor's rows)
///   edge <editor> <x> <y>          a point near the bottom edge of the editor's view
///   window <x> <y>                 a place in the status line, to click for the keys
///   ready                          the nodes placed, the studio waits for the pointer
///   button <name> <x> <y>          the centre of a button of a box that asks ...
///   asking <title>                 ... once the box is on the screen
///   answered <name>                the button the box was answered with
///   choice <x> <y> <text>          the centre of an entry of a menu that opens ...
///   menu <title>                   ... once the menu is on the screen
///   chose <text>                   the entry the menu was left with ("none")
///   <callback> <editor> ...        each drag-and-drop callback the frame made
///   status <words>                 what the status line says after a callback
///   call <host call>               a host call the module made
///   expanded|scrolled <editor> ... a drag resting on a node expanded it, or scrolled the view
///   outcome <word>                 a drag has ended (its words follow as a status)
///   drawn                          the views have drawn what it changed
///   script|undone|redone|reset     a script ran in the window, an edit was made
/// Without a file name the probe writes nothing. A file that cannot be
/// opened or written leaves the reason in Error(), and no event after it is
/// written.
class TestProbe {
public:
    /// `nodes` are the nodes to place, each "<editor> <path>".
    explicit TestProbe(const QString& fileName, QStringList nodes = {});

    bool IsOn() const;
    /// Why the events could not be written; empty while they could.
    const QString& Error() const { return _error; }
    const QStringList& AskedNodes() const;
    void Node(const QString& editor, const QString& path, const QPoint& screen);
    void Event(const QString& line);
    /// Once the box is on the screen, where its buttons are, then "asking".
    void Buttons(QMessageBox& box);
    /// Once the menu is on the screen, where its entries are, then "menu".
    void Choices(QMenu& menu);

private:
    QFile _file;
    QStringList _nodes;
    QString _error;
};

} // namespace studio
