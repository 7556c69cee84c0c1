// A script line read into what it asks for, its syntax checked: words,
// numbers, options and effects. Names of editors, components and paths are
// only checked against the session when the line runs.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Drag.h"
#include "Token.h"

namespace navsim {

/// A path of instance names, root first ("bicycle/front-wheel/rim.1"); a
/// name "*" stands for every instance at its level.
struct PathText {
    std::vector<std::string> names;
    Token token; ///< the word it was read from
    bool HasWildcard() const;
};

/// One child of `component`: `count` instances of a component, named
/// `instance` when the script names it, else after the component.
struct ChildText {
    std::string component;
    std::string instance;
    int count = 1;
    Token token;
};

struct ComponentCommand {
    Token name;
    std::vector<ChildText> children;
};

struct GenerateCommand {
    Token name;
    int parts = 0;
    int fanOut = 10;
};

struct ReadOnlyCommand {
    std::vector<Token> components;
    bool readOnly = true;
};

struct OpenCommand {
    Token editor;
    Token root;
};

struct SelectCommand {
    Token editor;
    std::vector<PathText> paths;
};

struct DragCommand {
    Token from;
    std::vector<PathText> select; ///< selected in `from` first, when given
    Ending ending = Ending::Drop;
    std::optional<Token> to; ///< no target editor: a cancel before any editor was entered
    std::optional<PathText> onto;
    std::vector<PathText> via; ///< nodes of `to` the pointer passes on its way
    bool control = false;
    std::optional<unsigned long> allowed; ///< instead of what the drag started with
};

struct ShowCommand {
    std::vector<Token> editors; ///< none: every editor
};

enum class Expectation { Tree, Children, Absent, Nodes, Outcome };

struct ExpectCommand {
    Expectation what = Expectation::Tree;
    Token editor;
    std::optional<PathText> path;
    std::string text;         ///< tree: the form; children: the names; outcome: the word
    std::vector<Token> names; ///< children
    long long count = 0;      ///< nodes
    Token subject;            ///< the word the expectation is about
};

struct EchoCommand {
    std::string text;
};

/// Lists the commands, or tells one command's form and meaning.
struct HelpCommand {
    std::optional<Token> command;
};

/// Ends the session: no line after it runs.
struct QuitCommand {};

/// Builds the demonstration's structure and opens its editors.
struct DemonstrationCommand {};

using Command = std::variant<ComponentCommand, GenerateCommand, ReadOnlyCommand, OpenCommand,
                             SelectCommand, DragCommand, ShowCommand, ExpectCommand, EchoCommand,
                             HelpCommand, QuitCommand, DemonstrationCommand>;

} // namespace navsim
