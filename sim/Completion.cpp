/*
 * Collects what could complete a word by comparing it with candidates chosen from the words before
 * it. At the start of a line or after a lone "help" those are the command words alone; otherwise
 * they are the verb's own words, the editor names and the paths in the editors' rows. Everything
 * goes through one set, which sorts the results and drops duplicates.
 */
#include "Completion.h"

#include <set>

#include "CommandParser.h"
#include "Session.h"
#include "Tokenizer.h"

namespace navsim {

namespace {

// compare stops at the end of a shorter text, so "ex" does not begin with "expect"; an empty
// prefix matches any text.
bool Begins(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

/// The words a command takes besides editors and paths.
std::vector<std::string> OwnWords(const std::vector<Token>& words)
{
    const std::string& verb = words.front().text;
    if (verb == "drag")
        return {"onto", "outside", "cancel", "control", "allow=", "via="};
    if (verb == "expect" && words.size() == 1)
        return {"tree", "children", "absent", "nodes", "outcome"};
    // words[1] exists here, because a lone "expect" has returned above.
    if (verb == "expect" && words[1].text == "outcome")
        return {"copied", "moved", "refused", "released", "cancelled", "not-started"};
    return {};
}

/// The paths that complete `word` in the editor: its root, or the names one
/// level below the path before the word's last "/"; a node with children
/// ends in "/", for the next level.
void AddPaths(const SessionEditor& editor, const std::string& word, std::set<std::string>& found)
{
    // For "garage/sh", start is 7: "garage/shelf" qualifies, while a path below it has another "/"
    // after that point and waits for the next level. An empty word leaves only paths without a
    // "/".
    std::size_t level = word.rfind('/');
    std::size_t start = level == std::string::npos ? 0 : level + 1;
    const hostsim::NavigationEditor::RowList rows = editor.Editor().Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const hostsim::NavigationEditor::Row& row = rows[i];
        const std::string path = row.Path();
        if (!Begins(path, word) || path.find('/', start) != std::string::npos)
            continue;
        // Rows list a node's children right after it, so a deeper next row means it has some
        // showing.
        bool parent = i + 1 < rows.size() && rows[i + 1].depth > row.depth;
        found.insert(parent ? path + "/" : path);
    }
}

} // namespace

std::vector<std::string> Completions(const Session& session, const std::string& before,
                                     const std::string& word)
{
    Problem problem;
    std::vector<Token> words = Tokenizer::Split(before, problem);
    std::set<std::string> found;
    if (words.empty() || (words.size() == 1 && words.front().text == "help")) {
        for (const std::string& command : CommandParser::CommandWords())
            if (Begins(command, word))
                found.insert(command);
        return {found.begin(), found.end()};
    }
    for (const std::string& own : OwnWords(words))
        if (Begins(own, word))
            found.insert(own);
    for (const std::string& name : session.EditorNames()) {
        if (Begins(name, word))
            found.insert(name);
        AddPaths(*session.FindEditor(name), word, found);
    }
    return {found.begin(), found.end()};
}

} // namespace navsim
