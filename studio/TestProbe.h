// The studio's test mode: a file of event lines that a test reads while it
// moves the real pointer, so that it waits on what the studio has seen
// instead of sleeping.
#pragma once

#include <QtCore/QFile>
#include <QtCore/QString>

class QPoint;

/// One line per event, flushed as it is written:
///   node <editor> <path> <x> <y>   a shown node's centre on the screen
///   edge <editor> <x> <y>          a point near the bottom edge of the editor's view
///   ready                          every node placed, the studio waits for the pointer
///   <callback> <editor> ...        each drag-and-drop callback the frame made
///   status <words>                 what the status line says after a callback
///   call <host call>               a host call the module made
///   expanded|scrolled <editor> ... a drag resting on a node expanded it, or scrolled the view
///   outcome <word>                 a drag has ended
///   script|undone|redone|reset     a script ran in the window, an edit was made
/// Without a file name the probe writes nothing.
class TestProbe {
public:
    explicit TestProbe(const QString& fileName);

    bool IsOn() const;
    void Node(const QString& editor, const QString& path, const QPoint& screen);
    void Event(const QString& line);

private:
    QFile _file;
};
