/*
 * Reads one script line into a Command, or into a Problem that carries a message and the text it
 * is about. Parse splits the line into tokens, looks the first one up in the table of verbs and
 * hands the others to that verb's reader through a Words cursor, which moves left to right. The
 * readers are built from small Read and Take helpers that return an empty Problem on success, so
 * each step passes the first failure straight up. The same table supplies the usage texts and the
 * list of command words, so a verb is added in one place. Only syntax and limits are checked here,
 * not whether a named editor, component or node exists.
 */
#include "CommandParser.h"

#include <algorithm>
#include <functional>

#include "Effects.h"
#include "Outcome.h"
#include "Tokenizer.h"
#include "ZORCom.h"

namespace navsim {

bool PathText::HasWildcard() const
{
    // Only a whole name "*" counts. A star inside a longer name cannot get here from ReadPath,
    // which refuses it.
    return std::find(names.begin(), names.end(), "*") != names.end();
}

namespace {

std::optional<unsigned long> ParseOne(const std::string& name)
{
    // The accepted words are those EffectNames gives for each single bit, so reading follows any
    // change in that spelling.
    for (unsigned long bit : {DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_LINK})
        if (Tokenizer::SameWord(name, EffectNames(bit)))
            return bit;
    return std::nullopt;
}

// Shared by Parse and the help command, so that both report an unknown word alike.
Problem UnknownCommand(const Token& word)
{
    return ScriptError{"unknown command (help lists them)", word.text};
}

/// The words of one line, read left to right; every reader reports what it
/// missed with the word it found instead (or the line's end).
class Words {
public:
    // The line is kept by reference and must outlive this object; the tokens are its own.
    Words(const std::string& line, std::vector<Token> words) : _line(line), _words(std::move(words))
    {
    }

    bool AtEnd() const { return _next == _words.size(); }
    // Peek and Take need a word to be left: callers ask AtEnd first.
    const Token& Peek() const { return _words[_next]; }
    Token Take() { return _words[_next++]; }
    /// The raw text from the next word to the end of the last one, quotes included.
    std::string Rest()
    {
        if (AtEnd())
            return "";
        const Token& first = _words[_next];
        const Token& last = _words.back();
        _next = _words.size();
        // Columns count from 1 and `end` is the column just past a token. In `echo a "b c"` the
        // rest runs from column 6 to end 13, so 7 characters from offset 5, with the blanks
        // between words as written.
        return _line.substr(first.column - 1, last.end - first.column);
    }

    Problem Missing(const char* what) const
    {
        // At the end of the line there is no word to show, so the whole line stands in for it.
        return ScriptError{std::string("missing ") + what, AtEnd() ? _line : Peek().text};
    }
    // Needs a word to be left, as Peek does; TakeEnd sees to that.
    Problem Trailing() const { return ScriptError{"unexpected word", Peek().text}; }

private:
    const std::string& _line;
    std::vector<Token> _words;
    std::size_t _next = 0;
};

/// Names of editors, components and instances: anything but the characters
/// the language gives a meaning to.
bool IsName(const std::string& text)
{
    // The excluded characters separate path names, mark wildcards and counts, name instances, and
    // bracket or quote a tree form. Blanks are allowed.
    return !text.empty() && text.find_first_of("/*=()\"") == std::string::npos;
}

// Checks the characters only. Commands that give a component its name also call CheckNameLength.
Problem TakeName(Words& words, const char* what, Token& name)
{
    if (words.AtEnd())
        return words.Missing(what);
    name = words.Take();
    if (!IsName(name.text))
        return ScriptError{std::string("malformed ") + what, name.text};
    return std::nullopt;
}

/// A whole number from 1 to `most`, digits only; one too large for any type
/// is out of range all the same.
Problem ReadNumber(const Token& word, long long most, long long& number)
{
    const std::string& text = word.text;
    // Digits only, so a sign, a blank or a decimal point is malformed rather than out of range.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return ScriptError{"malformed number", text};
    // Leading zeros do not count; with more digits than `most` it is beyond it.
    std::string digits = text.substr(std::min(text.find_first_not_of('0'), text.size()));
    // Comparing lengths first keeps std::stoll from throwing on a huge number. With `most` 100,
    // "0099" is cut to "99" and converted, while "1000" has four digits against three and becomes
    // 101, which the range check refuses. "000" is cut to nothing and counts as 0, refused too.
    // `most` must be below the largest long long for the addition to hold.
    if (digits.size() > std::to_string(most).size())
        number = most + 1;
    else
        number = digits.empty() ? 0 : std::stoll(digits);
    if (number < 1 || number > most)
        return ScriptError{"number out of range (1 to " + std::to_string(most) + ")", text};
    return std::nullopt;
}

Problem ReadPath(const Token& word, PathText& path)
{
    path.token = word;
    path.names.clear();
    std::size_t begin = 0;
    while (true) {
        std::size_t end = word.text.find('/', begin);
        // At the last name `end` is npos and the count is huge; substr then stops at the end of
        // the text.
        std::string name = word.text.substr(begin, end - begin);
        if (name != "*" && !IsName(name))
            return ScriptError{"malformed path", word.text};
        path.names.push_back(name);
        if (end == std::string::npos)
            break;
        begin = end + 1;
    }
    // The loop has stored at least one name by now, so front() is there to read.
    if (path.names.front() == "*")
        return ScriptError{"a path begins with its root's name", word.text};
    return std::nullopt;
}

Problem TakePath(Words& words, const char* what, PathText& path)
{
    if (words.AtEnd())
        return words.Missing(what);
    return ReadPath(words.Take(), path);
}

/// Names up to the end of the line.
Problem TakeNames(Words& words, const char* what, std::vector<Token>& names)
{
    while (!words.AtEnd()) {
        // The entry is made first and filled in place. After a failure it stays behind half read,
        // so callers drop the list then. No names at all is accepted; a command that needs one
        // checks beforehand.
        names.emplace_back();
        if (Problem problem = TakeName(words, what, names.back()))
            return problem;
    }
    return std::nullopt;
}

/// Paths up to the end of the line, or up to one of the words `until`.
Problem TakePaths(Words& words, std::vector<PathText>& paths,
                  const std::vector<std::string>& until = {})
{
    // The stop word is left unread for the caller. It must match exactly, and a path made of just
    // that word ends the list as well.
    while (!words.AtEnd() &&
           std::find(until.begin(), until.end(), words.Peek().text) == until.end()) {
        paths.emplace_back();
        if (Problem problem = TakePath(words, "path", paths.back()))
            return problem;
    }
    return std::nullopt;
}

/// A path to one node: no wildcard.
Problem TakeNodePath(Words& words, const char* what, std::optional<PathText>& node)
{
    // Read into a local first, so `node` stays unset unless the path is good.
    PathText path;
    if (Problem problem = TakePath(words, what, path))
        return problem;
    if (path.HasWildcard())
        return ScriptError{std::string("a ") + what + " is one node: no *", path.token.text};
    node = path;
    return std::nullopt;
}

Problem TakeEnd(Words& words)
{
    // Often called after the command is already stored; Parse discards that command when a problem
    // comes back.
    return words.AtEnd() ? std::nullopt : words.Trailing();
}

/// Refuses a component's or an instance's name longer than the limit, which
/// every node showing it keeps a copy of.
Problem CheckNameLength(const std::string& name, const Limits& limits)
{
    // The size is in bytes, so a name with multi-byte characters reaches the limit with fewer
    // letters.
    if (static_cast<long long>(name.size()) > limits.nameLength)
        return ScriptError{"name longer than " + std::to_string(limits.nameLength) + " bytes",
                           name};
    return std::nullopt;
}

/// COMPONENT, COUNT*COMPONENT or INSTANCE=COMPONENT.
Problem ReadChild(const Token& word, const Limits& limits, ChildText& child)
{
    child.token = word;
    const std::string& text = word.text;
    std::size_t star = text.find('*');
    std::size_t equals = text.find('=');
    // Holds for a plain word, and also when both "*" and "=" occur: neither branch below takes
    // that case, and IsName then refuses the whole word.
    child.component = text;
    if (star != std::string::npos && equals == std::string::npos) {
        long long count = 0;
        // "4*bolt" gives the number "4" and the component "bolt"; "*bolt" fails here on an empty
        // number. The token keeps the position of the whole word.
        Token number{text.substr(0, star), word.column, word.end};
        if (Problem problem = ReadNumber(number, limits.childCount, count))
            return problem;
        // The cast keeps the value as long as `limits.childCount` fits an int.
        child.count = static_cast<int>(count);
        child.component = text.substr(star + 1);
    } else if (equals != std::string::npos && star == std::string::npos) {
        child.instance = text.substr(0, equals);
        child.component = text.substr(equals + 1);
        if (!IsName(child.instance))
            return ScriptError{"malformed instance name", text};
    }
    if (!IsName(child.component))
        return ScriptError{"malformed child (COMPONENT, COUNT*COMPONENT or INSTANCE=COMPONENT)",
                           text};
    // The instance is empty unless the word named one, and an empty name passes.
    if (Problem problem = CheckNameLength(child.instance, limits))
        return problem;
    return CheckNameLength(child.component, limits);
}

Problem ParseComponent(Words& words, const Limits& limits, Command& command)
{
    ComponentCommand component;
    if (Problem problem = TakeName(words, "component name", component.name))
        return problem;
    if (Problem problem = CheckNameLength(component.name.text, limits))
        return problem;
    // No children is fine: the loop then does not run and the command carries the name alone.
    while (!words.AtEnd()) {
        ChildText child;
        if (Problem problem = ReadChild(words.Take(), limits, child))
            return problem;
        component.children.push_back(child);
    }
    command = component;
    return std::nullopt;
}

Problem ParseGenerate(Words& words, const Limits& limits, Command& command)
{
    GenerateCommand generate;
    if (Problem problem = TakeName(words, "component name", generate.name))
        return problem;
    if (Problem problem = CheckNameLength(generate.name.text, limits))
        return problem;
    // ReadNumber takes a token, so a missing word has to be caught before Take.
    if (words.AtEnd())
        return words.Missing("number of parts");
    long long number = 0;
    if (Problem problem = ReadNumber(words.Take(), limits.generatedParts, number))
        return problem;
    generate.parts = static_cast<int>(number);
    // Without a third word the fan-out keeps the default from GenerateCommand.
    if (!words.AtEnd()) {
        if (Problem problem = ReadNumber(words.Take(), limits.fanOut, number))
            return problem;
        generate.fanOut = static_cast<int>(number);
    }
    command = generate;
    return TakeEnd(words);
}

Problem ParseReadOnly(Words& words, bool readOnly, Command& command)
{
    ReadOnlyCommand marking;
    marking.readOnly = readOnly;
    // TakeNames accepts an empty list, so the need for at least one component is checked here.
    if (words.AtEnd())
        return words.Missing("component name");
    command = marking;
    // The names are read straight into the command just stored. std::get relies on that
    // assignment, as it throws if the variant holds another alternative.
    return TakeNames(words, "component name", std::get<ReadOnlyCommand>(command).components);
}

Problem ParseOpen(Words& words, Command& command)
{
    OpenCommand open;
    if (Problem problem = TakeName(words, "editor name", open.editor))
        return problem;
    if (Problem problem = TakeName(words, "root component", open.root))
        return problem;
    command = open;
    return TakeEnd(words);
}

Problem ParseSelect(Words& words, Command& command)
{
    SelectCommand select;
    if (Problem problem = TakeName(words, "editor name", select.editor))
        return problem;
    if (Problem problem = TakePaths(words, select.paths))
        return problem;
    // No TakeEnd is needed: TakePaths without stop words reads to the end of the line or fails. An
    // empty list is valid and clears the selection.
    command = select;
    return std::nullopt;
}

bool IsOption(const std::string& word)
{
    // Any word with "=" counts, even an unknown option, so that ReadOption can name it in its
    // message. Names and paths cannot contain "=", so none is mistaken for an option on that
    // account.
    return Tokenizer::SameWord(word, "control") || word.find('=') != std::string::npos;
}

Problem ReadOption(const Token& word, DragCommand& drag)
{
    if (Tokenizer::SameWord(word.text, "control")) {
        drag.control = true;
        return std::nullopt;
    }
    // Split at the first "="; a second one stays in the value, where it makes an effect or a path
    // malformed.
    std::size_t equals = word.text.find('=');
    std::string name = word.text.substr(0, equals);
    std::string value = word.text.substr(equals + 1);
    if (Tokenizer::SameWord(name, "allow")) {
        // Tests whether the option was given, not its value: "allow=none" stores 0 and a second
        // allow is still refused.
        if (drag.allowed)
            return ScriptError{"option given twice", word.text};
        drag.allowed = ParseEffects(value);
        if (!drag.allowed)
            return ScriptError{"malformed effect (copy, move, link joined by +, or none)",
                               word.text};
        return std::nullopt;
    }
    if (Tokenizer::SameWord(name, "via")) {
        // The ending must be known by now, which is why ParseDrag reads options last.
        if (drag.ending == Ending::Outside)
            return ScriptError{"a release outside passes no node", word.text};
        PathText path;
        Token pathWord{value, word.column, word.end};
        if (Problem problem = ReadPath(pathWord, path))
            return problem;
        // Unlike allow, via may be repeated; the nodes are kept in the order written.
        drag.via.push_back(path);
        return std::nullopt;
    }
    return ScriptError{"unknown option (control, allow=EFFECTS, via=PATH)", word.text};
}

// Reads in a fixed order: source editor, paths to select, ending word, target editor, target path,
// options. What follows "cancel" is optional, so there each next word is tested for being an
// option: "cancel right bicycle/frame control" has a target and a path, "cancel control" has
// neither.
Problem ParseDrag(Words& words, Command& command)
{
    DragCommand drag;
    if (Problem problem = TakeName(words, "editor name", drag.from))
        return problem;
    if (Problem problem = TakePaths(words, drag.select, {"onto", "outside", "cancel"}))
        return problem;
    if (words.AtEnd())
        return words.Missing("onto, outside or cancel");
    std::string ending = words.Take().text;
    // TakePaths stops only at one of its three words or at the end of the line, and the end was
    // ruled out above, so what remains must be "cancel".
    drag.ending = ending == "onto"      ? Ending::Drop
                  : ending == "outside" ? Ending::Outside
                                        : Ending::Cancel;
    // Dropping and releasing outside always need an editor. After "cancel" one is read only if a
    // word follows that is not an option.
    if (drag.ending != Ending::Cancel || (!words.AtEnd() && !IsOption(words.Peek().text))) {
        Token to;
        if (Problem problem = TakeName(words, "target editor", to))
            return problem;
        drag.to = to;
    }
    // A drop must name its node, a cancel may, and a release outside never does; a path written
    // there is refused as an unknown option.
    bool pathFollows =
        drag.ending == Ending::Drop || (drag.ending == Ending::Cancel && drag.to &&
                                        !words.AtEnd() && !IsOption(words.Peek().text));
    if (pathFollows)
        if (Problem problem = TakeNodePath(words, "target path", drag.onto))
            return problem;
    // Consumes the rest of the line, so a surplus word is reported by ReadOption and no TakeEnd
    // follows.
    while (!words.AtEnd())
        if (Problem problem = ReadOption(words.Take(), drag))
            return problem;
    // Possible only with "cancel" straight before the options, as in "cancel via=bicycle/frame":
    // there is no editor whose node the path could mean.
    if (!drag.to && !drag.via.empty())
        return ScriptError{"via needs a target editor", drag.via.front().token.text};
    command = drag;
    return std::nullopt;
}

Problem ParseShow(Words& words, Command& command)
{
    ShowCommand show;
    // An empty list is valid here and stands for every editor.
    if (Problem problem = TakeNames(words, "editor name", show.editors))
        return problem;
    command = show;
    return std::nullopt;
}

Problem ParseExpect(Words& words, Command& command)
{
    ExpectCommand expect;
    if (words.AtEnd())
        return words.Missing("what to expect (tree, children, absent, nodes, outcome)");
    expect.subject = words.Take();
    // Refers into `expect`, so the subject must not be reassigned while `what` is in use.
    const std::string& what = expect.subject.text;
    // An outcome has no editor or path, so it is read and finished before the part the other
    // expectations share.
    if (what == "outcome") {
        expect.what = Expectation::Outcome;
        if (words.AtEnd())
            return words.Missing("outcome");
        Token word = words.Take();
        // Called only to check the word; the text itself is what the command keeps.
        if (!ParseOutcome(word.text))
            return ScriptError{"unknown outcome (copied, moved, refused, released, cancelled, "
                               "not-started)",
                               word.text};
        expect.text = word.text;
        command = expect;
        return TakeEnd(words);
    }
    if (what == "tree")
        expect.what = Expectation::Tree;
    else if (what == "children")
        expect.what = Expectation::Children;
    else if (what == "absent")
        expect.what = Expectation::Absent;
    else if (what == "nodes")
        expect.what = Expectation::Nodes;
    else
        return ScriptError{"unknown expectation (tree, children, absent, nodes, outcome)", what};
    if (Problem problem = TakeName(words, "editor name", expect.editor))
        return problem;
    // A count applies to the whole editor, so this one ends before a path is read.
    if (expect.what == Expectation::Nodes) {
        if (words.AtEnd())
            return words.Missing("number of nodes");
        // Since ReadNumber starts at 1, an expected count of 0 is refused.
        if (Problem problem = ReadNumber(words.Take(), 1000000000000LL, expect.count))
            return problem;
        command = expect;
        return TakeEnd(words);
    }
    // The path must be free of wildcards, so that the expectation is about a single node.
    if (Problem problem = TakeNodePath(words, "path", expect.path))
        return problem;
    if (expect.what == Expectation::Tree) {
        if (words.AtEnd())
            return words.Missing("tree, as name(child child(grandchild))");
        // Taken raw because the form has its own quotes and brackets, which separate tokens would
        // lose. Rest uses up the line, so TakeEnd below finds nothing left.
        expect.text = words.Rest();
    } else if (expect.what == Expectation::Children) {
        // No names at all is accepted and leaves the list empty.
        if (Problem problem = TakeNames(words, "instance name", expect.names))
            return problem;
    }
    command = expect;
    // For "absent" this is where a word after the path is refused; the other two have read to the
    // end already.
    return TakeEnd(words);
}

// One row of the command table: the word to match, the texts that help shows, and the reader for
// the words after it.
struct Verb {
    const char* word;
    CommandParser::Usage usage;
    std::function<Problem(Words&, const Limits&, Command&)> parse;
};

const std::vector<Verb>& Verbs()
{
    // Built on the first call and shared from then on. The order of the rows is the order in which
    // Usages and CommandWords list them.
    static const std::vector<Verb> verbs = {
        {"component",
         {"component NAME [CHILD...]",
          "adds instances to NAME (CHILD: COMPONENT, COUNT*COMPONENT or INSTANCE=COMPONENT); "
          "creates components not seen before"},
         ParseComponent},
        {"generate",
         {"generate NAME PARTS [FANOUT]",
          "makes NAME a new product of PARTS nodes, each its own component, FANOUT children per "
          "assembly (default 10)"},
         ParseGenerate},
        {"readonly",
         {"readonly COMPONENT...", "marks components read-only"},
         [](Words& words, const Limits&, Command& command) {
             return ParseReadOnly(words, true, command);
         }},
        {"writable",
         {"writable COMPONENT...", "makes read-only components writable again"},
         [](Words& words, const Limits&, Command& command) {
             return ParseReadOnly(words, false, command);
         }},
        {"open",
         {"open EDITOR ROOT", "opens a navigation editor named EDITOR on the component ROOT"},
         [](Words& words, const Limits&, Command& command) { return ParseOpen(words, command); }},
        {"select",
         {"select EDITOR [PATH...]",
          "selects the nodes at the paths (root first, \"/\" between instances, \"*\" for "
          "every instance); none clears"},
         [](Words& words, const Limits&, Command& command) { return ParseSelect(words, command); }},
        {"drag",
         {"drag FROM [PATH...] onto TO PATH | outside TO | cancel [TO [PATH]]  [control] "
          "[allow=EFFECTS] [via=PATH]...",
          "drags FROM's selection (or the paths) and drops it onto a node, releases it outside "
          "any node, or abandons it"},
         [](Words& words, const Limits&, Command& command) { return ParseDrag(words, command); }},
        {"show",
         {"show [EDITOR...]", "prints the editors' trees (all without names)"},
         [](Words& words, const Limits&, Command& command) { return ParseShow(words, command); }},
        {"expect",
         {"expect tree EDITOR PATH FORM | children EDITOR PATH [NAME...] | absent EDITOR PATH | "
          "nodes EDITOR COUNT | outcome WORD",
          "checks a tree (FORM: name(child child(grandchild))), a node's children, a missing "
          "node, the number of nodes shown, or the last drag's outcome"},
         [](Words& words, const Limits&, Command& command) { return ParseExpect(words, command); }},
        {"echo",
         {"echo TEXT", "prints the text"},
         [](Words& words, const Limits&, Command& command) {
             // Rest takes the text as written, quotes and inner blanks included, and uses up the
             // line. A bare "echo" gives an empty text.
             command = EchoCommand{words.Rest()};
             return Problem();
         }},
        {"demonstration",
         {"demonstration",
          "builds the demonstration's structure and opens its editors, left and right"},
         [](Words& words, const Limits&, Command& command) {
             command = DemonstrationCommand{};
             return TakeEnd(words);
         }},
        {"help",
         {"help [COMMAND]", "lists the commands, or tells one command's form and meaning"},
         [](Words& words, const Limits&, Command& command) {
             HelpCommand help;
             if (!words.AtEnd())
                 help.command = words.Take();
             // UsageOf searches the table this reader belongs to. That works because the reader
             // runs only after the table is complete; calling it while the table is being built
             // would enter its initialization again.
             if (help.command && !CommandParser::UsageOf(help.command->text))
                 return UnknownCommand(*help.command);
             command = help;
             return TakeEnd(words);
         }},
        {"quit",
         {"quit, exit", "ends the session (at a prompt, so does Ctrl-D)"},
         [](Words& words, const Limits&, Command& command) {
             command = QuitCommand{};
             return TakeEnd(words);
         }},
    };
    return verbs;
}

/// The verb a command word stands for: "exit" is "quit".
std::string VerbOf(const std::string& word)
{
    // The table has no row for "exit", so lookups by a typed word go through here first.
    return word == "exit" ? "quit" : word;
}

} // namespace

// Adds up the bits of words joined by "+": "copy+link" is 1 | 4, so 5, and a repeated word changes
// nothing. "none" counts only on its own; in "copy+none" it is not one of the three effects and
// the whole text is refused.
std::optional<unsigned long> ParseEffects(const std::string& text)
{
    if (Tokenizer::SameWord(text, "none"))
        return 0UL;
    unsigned long effects = 0;
    std::size_t begin = 0;
    while (true) {
        std::size_t end = text.find('+', begin);
        // For the last word `end` is npos, and substr stops at the end of the text.
        std::optional<unsigned long> bit = ParseOne(text.substr(begin, end - begin));
        if (!bit)
            return std::nullopt;
        effects |= *bit;
        if (end == std::string::npos)
            return effects;
        begin = end + 1;
    }
}

CommandParser::CommandParser(const Limits& limits) : _limits(limits) {}

// Has three results: a command; nothing with `problem` set; or nothing with `problem` empty, for a
// line without words. A caller must look at `problem` to tell the last two apart.
std::optional<Command> CommandParser::Parse(const std::string& line, Problem& problem) const
{
    // Cleared first, so a problem left from an earlier line is not taken for one in this line.
    problem.reset();
    // Checked before splitting, so an overlong line costs no tokenizing.
    if (static_cast<long long>(line.size()) > _limits.lineLength) {
        problem =
            ScriptError{"line longer than " + std::to_string(_limits.lineLength) + " bytes", line};
        return std::nullopt;
    }
    std::vector<Token> tokens = Tokenizer::Split(line, problem);
    if (problem || tokens.empty())
        return std::nullopt;
    Words words(line, tokens);
    Token verb = words.Take();
    for (const Verb& known : Verbs()) {
        // The command word must match exactly, letter case included.
        if (VerbOf(verb.text) != known.word)
            continue;
        Command command;
        problem = known.parse(words, _limits, command);
        // The reader may have stored a partly filled command before it failed, so the command is
        // returned only without a problem.
        if (problem)
            return std::nullopt;
        return command;
    }
    problem = UnknownCommand(verb);
    return std::nullopt;
}

const std::vector<CommandParser::Usage>& CommandParser::Usages()
{
    // Copied out of the table once; later calls return the same list, so the reference stays
    // valid.
    static const std::vector<Usage> usages = [] {
        std::vector<Usage> all;
        for (const Verb& verb : Verbs())
            all.push_back(verb.usage);
        return all;
    }();
    return usages;
}

// Accepts "exit" as well and gives the usage of "quit"; a word outside the table gives nothing,
// which help uses to refuse it.
std::optional<CommandParser::Usage> CommandParser::UsageOf(const std::string& word)
{
    for (const Verb& verb : Verbs())
        if (VerbOf(word) == verb.word)
            return verb.usage;
    return std::nullopt;
}

std::vector<std::string> CommandParser::CommandWords()
{
    std::vector<std::string> words;
    for (const Verb& verb : Verbs())
        words.emplace_back(verb.word);
    // Not a row of the table, so it is added by hand; it must stay in step with VerbOf.
    words.emplace_back("exit");
    return words;
}

} // namespace navsim
