#include "Completion.h"

#include <algorithm>
#include <set>
#include <vector>

#include "CommandParser.h"
#include "Component.h"
#include "NavigationEditor.h"
#include "Session.h"
#include "Tokenizer.h"

namespace navsim {

namespace {

bool Begins(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool Ends(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

/// What a word at some place of a line can be.
struct Offer {
    std::vector<std::string> words; ///< words of the command's own
    bool commands = false;          ///< the command words
    bool editors = false;           ///< the open editors' names
    bool components = false;        ///< the model's components
    std::string pathsOf;            ///< the paths of this editor, when not ""
};

const std::vector<std::string> dragOptions = {"control", "allow=", "via="};
const std::vector<std::string> endings = {"onto", "outside", "cancel"};

/// A drag's words after its source editor: the source's paths or an ending;
/// after the ending the target editor, its path, then the options.
/// Where a drag's ending word is among its words, or their number when it has none yet.
std::size_t EndingAt(const std::vector<Token>& words)
{
    std::size_t ending = 2;
    while (ending < words.size() &&
           std::find(endings.begin(), endings.end(), words[ending].text) == endings.end())
        ++ending;
    return ending;
}

Offer DragOffer(const std::vector<Token>& words)
{
    const std::size_t ending = EndingAt(words);
    Offer offer;
    if (ending == words.size()) {
        offer.words = endings;
        offer.pathsOf = words[1].text;
        return offer;
    }
    const std::size_t after = words.size() - ending - 1;
    const std::string& how = words[ending].text;
    if (after == 0) {
        offer.editors = true;
        return offer;
    }
    // "onto TO" is followed by the path released over; "cancel TO" may be.
    if (after == 1 && how != "outside")
        offer.pathsOf = words[ending + 1].text;
    if (after > 1 || how != "onto")
        offer.words = dragOptions;
    return offer;
}

Offer ExpectOffer(const std::vector<Token>& words)
{
    Offer offer;
    if (words.size() == 1) {
        offer.words = {"tree", "children", "absent", "nodes", "outcome"};
        return offer;
    }
    const std::string& what = words[1].text;
    if (what == "outcome") {
        if (words.size() == 2)
            offer.words = {"copied", "moved", "refused", "released", "cancelled", "not-started"};
        return offer;
    }
    if (words.size() == 2)
        offer.editors = true;
    else if (words.size() == 3 && what != "nodes")
        offer.pathsOf = words[2].text;
    return offer;
}

/// What the word after `words` can be, by the command and the place.
Offer OfferAfter(const std::vector<Token>& words)
{
    Offer offer;
    if (words.empty()) {
        offer.commands = true;
        return offer;
    }
    const std::string& verb = words.front().text;
    const std::size_t place = words.size(); // of the word being typed, the command's at 0
    if (verb == "help") {
        offer.commands = place == 1;
    } else if (verb == "open") {
        offer.components = place == 2; // the editor's name at 1 is a new one
    } else if (verb == "select") {
        offer.editors = place == 1;
        if (place > 1)
            offer.pathsOf = words[1].text;
    } else if (verb == "drag") {
        if (place == 1)
            offer.editors = true;
        else
            offer = DragOffer(words);
    } else if (verb == "show") {
        offer.editors = true;
    } else if (verb == "expect") {
        offer = ExpectOffer(words);
    } else if (verb == "component" || verb == "readonly" || verb == "writable") {
        offer.components = true;
    }
    return offer;
}

/// The editor whose paths an option's value of a drag names: its target's.
std::string DragTarget(const std::vector<Token>& words)
{
    std::size_t ending = EndingAt(words);
    return ending + 1 < words.size() ? words[ending + 1].text : "";
}

/// The paths that complete `word` in the editor: its root, or the names one
/// level below the path before the word's last "/"; a node with children
/// ends in "/", for the next level. Only the rows of that level are made.
void AddPaths(const SessionEditor& editor, const std::string& word, std::set<std::string>& found)
{
    using Row = hostsim::NavigationEditor::Row;
    const hostsim::NavigationEditor& shown = editor.Editor();
    std::size_t level = word.rfind('/');
    std::size_t start = level == std::string::npos ? 0 : level + 1;
    std::vector<const Row*> rows;
    if (const Row* root = shown.Find(shown.RootPath()))
        rows.push_back(root);
    if (level != std::string::npos)
        if (const Row* parent = shown.Find(word.substr(0, level)))
            rows = shown.Children(*parent);
    for (const Row* row : rows) {
        const std::string path = row->Path();
        if (!Begins(path, word) || path.find('/', start) != std::string::npos)
            continue;
        found.insert(row->component->Instances().empty() ? path : path + "/");
    }
}

void AddMatching(const std::vector<std::string>& words, const std::string& word,
                 std::set<std::string>& found)
{
    for (const std::string& candidate : words)
        if (Begins(candidate, word))
            found.insert(candidate);
}

} // namespace

std::vector<std::string> Completions(const Session& session, const std::string& before,
                                     const std::string& word)
{
    Problem problem;
    std::vector<Token> words = Tokenizer::Split(before, problem);
    Offer offer;
    // A drag option's value: "via=" takes a path of the target, "allow=" effects.
    if (!words.empty() && words.front().text == "drag" && Ends(before, "via="))
        offer.pathsOf = DragTarget(words);
    else if (!words.empty() && words.front().text == "drag" && Ends(before, "allow="))
        offer.words = {"copy", "move", "link", "copy+move", "none"};
    else
        offer = OfferAfter(words);

    std::set<std::string> found;
    AddMatching(offer.words, word, found);
    if (offer.commands)
        AddMatching(CommandParser::CommandWords(), word, found);
    if (offer.editors)
        AddMatching(session.EditorNames(), word, found);
    if (offer.components)
        for (const auto& component : session.Model().Components())
            if (Begins(component.first, word))
                found.insert(component.first);
    if (const SessionEditor* editor =
            offer.pathsOf.empty() ? nullptr : session.FindEditor(offer.pathsOf))
        AddPaths(*editor, word, found);
    return {found.begin(), found.end()};
}

} // namespace navsim
