/*
 * Turns product trees, held as node lists in depth-first order with a depth on each node, into
 * text. For the indented form, PrintChanges merges two trees into one list of marked rows,
 * measures each row's subtree, and then prints the rows from an explicit stack, folding quiet
 * stretches and runs of similar siblings. Print goes the same way with one tree on both sides. For
 * the one-line form, Compact writes from a tree and Canonical from text, both through FormWriter,
 * so that the two results can be compared as strings. Functions that take an index need one that
 * belongs to a node.
 */
#include "TreeView.h"

#include <cstddef>
#include <iterator>

namespace navsim {

using hostsim::ProductTree;
using Node = hostsim::ProductTree::Node;

namespace {

/// Writes the one-line form word by word, so that Compact and Canonical
/// write alike.
class FormWriter {
public:
    void Name(const std::string& name)
    {
        // A blank is due only after a name or a closing bracket: "a", Open, "b", Close, "c" gives
        // "a(b) c".
        if (_afterWord)
            _text += ' ';
        // An empty name is quoted as well, or it would leave no trace in the form.
        bool quote = name.empty() || name.find_first_of(" \t") != std::string::npos;
        _text += quote ? '"' + name + '"' : name;
        _afterWord = true;
    }
    void Open()
    {
        _text += '(';
        _afterWord = false;
    }
    void Close()
    {
        _text += ')';
        _afterWord = true;
    }
    const std::string& Text() const { return _text; }

private:
    std::string _text;
    bool _afterWord = false;
};

/// The nodes of `after` in order, with those only in `before` put back where
/// they were; each with its mark and the extent of its subtree.
class Overlay {
public:
    // Rows point into the node lists of both trees, so both must stay alive and unchanged as long
    // as the overlay is used.
    struct Row {
        char mark; ///< '+' added, '-' removed, ' ' in both
        const Node* node;
        std::size_t end = 0;  ///< one past its last descendant
        bool changed = false; ///< a node below is marked
    };

    Overlay(const ProductTree& before, const ProductTree& after)
    {
        const std::vector<Node>& was = before.Nodes();
        const std::vector<Node>& is = after.Nodes();
        // Flags by index let the merge below test a node directly instead of searching the lists
        // of changes.
        std::vector<bool> added(is.size());
        std::vector<bool> removed(was.size());
        for (std::size_t index : after.AddedNodes(before))
            added[index] = true;
        for (std::size_t index : after.RemovedNodes(before))
            removed[index] = true;
        std::size_t i = 0;
        std::size_t j = 0;
        // Both trees list the nodes they share in the same order.
        while (i < was.size() || j < is.size()) {
            // Removed nodes go first, so where one node took another's place the "-" row stands
            // above the "+" row.
            if (i < was.size() && removed[i]) {
                _rows.push_back({'-', &was[i++]});
            } else if (j < is.size() && added[j]) {
                _rows.push_back({'+', &is[j++]});
            } else if (j < is.size()) {
                // A shared node is shown as `after` has it. Both positions advance together;
                // moving only one would put the lists out of step for the rest of the merge.
                _rows.push_back({' ', &is[j++]});
                ++i;
            } else {
                _rows.push_back({' ', &was[i++]});
            }
        }
        // Only now are the positions final: a removed row put back shifts every row behind it.
        Measure();
    }

    const std::vector<Row>& Rows() const { return _rows; }

private:
    void Measure()
    {
        // The rows from a root down to the current one. With depths 0, 1, 2, 1 the fourth row
        // closes the third and the second with end 3; the loop after the last row closes the
        // fourth and the first with end 4.
        std::vector<std::size_t> open;
        auto close = [&](std::size_t at) {
            Row& row = _rows[open.back()];
            open.pop_back();
            row.end = at;
            // Descendants close before their ancestors, so `changed` is final when it is handed
            // up, and a mark reaches every row above it.
            if (!open.empty()) {
                Row& parent = _rows[open.back()];
                parent.changed = parent.changed || row.changed || row.mark != ' ';
            }
        };
        for (std::size_t r = 0; r < _rows.size(); ++r) {
            while (!open.empty() && _rows[open.back()].node->depth >= _rows[r].node->depth)
                close(r);
            open.push_back(r);
        }
        while (!open.empty())
            close(_rows.size());
    }

    std::vector<Row> _rows;
};

std::string Label(const Node& node)
{
    return TreeView::Label(node.name, node.component, node.readOnly);
}

/// Prints an overlay, folding what holds no change.
class Printer {
public:
    Printer(std::ostream& out, const Overlay& overlay, long long foldBelow)
        : _out(out),
          _rows(overlay.Rows()),
          _foldBelow(foldBelow)
    {
    }

    void Print()
    {
        // The end of one root's subtree is where the next root begins. An end is at least one past
        // its own row, so the loop advances.
        for (std::size_t root = 0; root < _rows.size(); root = _rows[root].end) {
            _pending.push_back({root, ""});
            // The stack replaces recursion, so a deep tree does not use up the call stack.
            while (!_pending.empty()) {
                Work work = _pending.back();
                _pending.pop_back();
                if (work.line.empty())
                    PrintRow(work.row, work.row == root);
                else
                    _out << work.line << '\n';
            }
        }
    }

private:
    struct Work {
        std::size_t row;
        std::string line; ///< when not empty, printed instead of the row
    };
    /// A child, or a run of children folded into one line.
    struct Item {
        std::size_t first;
        std::size_t last;
        long long count;
        long long nodes; ///< the items' nodes, themselves included
        bool sameComponent;
    };

    long long Below(std::size_t r) const { return static_cast<long long>(_rows[r].end - r - 1); }
    // A marked row is uniform even if marked rows below it have set its `changed`: an added
    // subtree counts as one change.
    bool Uniform(std::size_t r) const { return _rows[r].mark != ' ' || !_rows[r].changed; }
    // The bound itself still prints in full: with `_foldBelow` 20, a subtree with 20 nodes below
    // is written out and one with 21 is hidden.
    bool Hidden(std::size_t r) const { return Uniform(r) && Below(r) > _foldBelow; }
    /// Leaves, hidden subtrees and whole added or removed subtrees join runs.
    bool Foldable(std::size_t r) const
    {
        return Uniform(r) && (Below(r) == 0 || Hidden(r) || _rows[r].mark != ' ');
    }
    const std::string& Component(std::size_t r) const { return _rows[r].node->component; }

    std::string Prefix(std::size_t r) const
    {
        return std::string(1, _rows[r].mark) + ' ' +
               std::string(2 * static_cast<std::size_t>(_rows[r].node->depth), ' ');
    }

    void PrintRow(std::size_t r, bool root)
    {
        std::string line = Prefix(r) + Label(*_rows[r].node);
        // A root is exempt, or a large tree without changes would print as a single line.
        if (!root && Hidden(r)) {
            _out << line << "  (" << Below(r) << " nodes below)\n";
            return;
        }
        _out << line << '\n';
        std::vector<Item> children;
        for (std::size_t c = r + 1; c < _rows[r].end; c = _rows[c].end)
            children.push_back({c, c, 1, Below(c) + 1, true});
        // Runs of one component are joined first, and each then counts as a single item in the
        // second pass. Five "bolt" leaves followed by two other leaves make three items, too few
        // for a mixed run, so the line "5 x bolt" survives.
        std::vector<Item> items = Fold(Fold(children, 4, true), 6, false);
        // Pushed last to first because the stack returns the newest entry first; so each child
        // prints with its subtree before its next sibling.
        for (auto item = items.rbegin(); item != items.rend(); ++item)
            _pending.push_back({item->first, item->count == 1 ? "" : RunLine(*item)});
    }

    std::string RunLine(const Item& item) const
    {
        std::string line = Prefix(item.first) + _rows[item.first].node->name + " .. " +
                           _rows[item.last].node->name + "  (" + std::to_string(item.count) +
                           (item.sameComponent ? " x " + Component(item.first) : " instances");
        // Four added wheels with two nodes below each end in "(4 x wheel, 12 nodes)"; for four
        // leaves the second number would only repeat the first.
        if (item.nodes > item.count)
            line += ", " + std::to_string(item.nodes) + " nodes";
        return line + ")";
    }

    bool Joins(const Item& run, const Item& next, bool sameComponent) const
    {
        // Looking at the first item of a run is enough, since every later one was admitted by
        // comparison with that same item.
        return Foldable(run.first) && Foldable(next.first) &&
               _rows[run.first].mark == _rows[next.first].mark &&
               (!sameComponent || (run.sameComponent && next.sameComponent &&
                                   Component(run.first) == Component(next.first)));
    }

    /// Joins runs of at least `least` foldable items with the same mark (and
    /// the same component, when asked) into one item.
    std::vector<Item> Fold(const std::vector<Item>& items, std::ptrdiff_t least,
                           bool sameComponent) const
    {
        std::vector<Item> folded;
        auto first = items.begin();
        while (first != items.end()) {
            Item run = *first;
            auto end = std::next(first);
            for (; end != items.end() && Joins(*first, *end, sameComponent); ++end) {
                run.sameComponent = run.sameComponent && end->sameComponent &&
                                    Component(run.first) == Component(end->first);
                run.last = end->last;
                run.count += end->count;
                run.nodes += end->nodes;
            }
            // `least` counts items, not the instances inside them. A run that is too short is
            // copied back item by item, so no child is lost.
            if (end - first >= least)
                folded.push_back(run);
            else
                folded.insert(folded.end(), first, end);
            first = end;
        }
        return folded;
    }

    std::ostream& _out;
    // Refers to the overlay's own list, so the overlay must outlive the printer.
    const std::vector<Overlay::Row>& _rows;
    long long _foldBelow;
    std::vector<Work> _pending;
};

} // namespace

void TreeView::Print(std::ostream& out, const ProductTree& tree, long long foldBelow)
{
    // A tree compared with itself has nothing added or removed, so every row is unmarked and only
    // the folding shows.
    PrintChanges(out, tree, tree, foldBelow);
}

void TreeView::PrintChanges(std::ostream& out, const ProductTree& before, const ProductTree& after,
                            long long foldBelow)
{
    Overlay overlay(before, after);
    Printer(out, overlay, foldBelow).Print();
}

int TreeView::Find(const ProductTree& tree, const std::string& path)
{
    return tree.Find(path);
}

std::vector<std::string> TreeView::Children(const ProductTree& tree, int index)
{
    const std::vector<Node>& nodes = tree.Nodes();
    std::vector<std::string> names;
    // The subtree ends at the first node that is no deeper than `index`; the depth test inside
    // skips grandchildren and below.
    for (std::size_t i = index + 1; i < nodes.size() && nodes[i].depth > nodes[index].depth; ++i)
        if (nodes[i].depth == nodes[index].depth + 1)
            names.push_back(nodes[i].name);
    return names;
}

// Brackets follow from the change of depth between neighbouring nodes: names a, b, c, d at depths
// 0, 1, 1, 2 give "a(b c(d))", the last two brackets coming from the loop after the nodes.
std::string TreeView::Compact(const ProductTree& tree, int index, std::size_t limit)
{
    const std::vector<Node>& nodes = tree.Nodes();
    const int top = nodes[index].depth;
    FormWriter form;
    int depth = top;
    for (std::size_t i = index; i < nodes.size(); ++i) {
        if (i > static_cast<std::size_t>(index) && nodes[i].depth <= top)
            break;
        // Tested before a node is added, so the text can pass `limit` by the last name and its
        // brackets. Brackets still open then stay open before the "...".
        if (form.Text().size() > limit)
            return form.Text() + "...";
        if (nodes[i].depth > depth)
            form.Open();
        for (; depth > nodes[i].depth; --depth)
            form.Close();
        depth = nodes[i].depth;
        form.Name(nodes[i].name);
    }
    for (; depth > top; --depth)
        form.Close();
    return form.Text();
}

// Only splits and rewrites, without checking that brackets match: "a ( b  c )" becomes "a(b c)",
// and a quoted name keeps its quotes only where Name finds them needed.
std::string TreeView::Canonical(const std::string& text)
{
    FormWriter form;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '(') {
            form.Open();
            ++i;
        } else if (c == ')') {
            form.Close();
            ++i;
        } else if (c == '"') {
            std::size_t end = text.find('"', i + 1);
            // Without a closing quote the rest of the text is the name; `i` then lands beyond the
            // size, which ends the loop.
            if (end == std::string::npos)
                end = text.size();
            form.Name(text.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            // The character at `i` is none of these, so `end` lies beyond it and the loop moves
            // on.
            std::size_t end = text.find_first_of(" \t()\"", i);
            if (end == std::string::npos)
                end = text.size();
            form.Name(text.substr(i, end - i));
            i = end;
        }
    }
    return form.Text();
}

std::string TreeView::Label(const std::string& name, const std::string& component, bool readOnly)
{
    std::string label = name;
    // A name shorter than the prefix simply compares as different. "rim-2" of component "rim"
    // stays as it is, while "front-wheel" of "wheel" becomes "front-wheel (wheel)".
    bool numbered = name.compare(0, component.size() + 1, component + "-") == 0;
    if (name != component && !numbered)
        label += " (" + component + ")";
    if (readOnly)
        label += " [read-only]";
    return label;
}

} // namespace navsim
