#include "LineEditor.h"

#ifdef ZOR_HAVE_LIBEDIT
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <editline/readline.h>
#endif

namespace navsim {

#ifdef ZOR_HAVE_LIBEDIT

namespace {

// The library calls back through plain functions: the editor's completer and
// the matches of the word being completed live here.
LineEditor::Completer* activeCompleter = nullptr;
std::vector<std::string> matches;
std::size_t nextMatch = 0;

char* NextMatch(const char* /*text*/, int state)
{
    if (state == 0)
        nextMatch = 0;
    if (nextMatch >= matches.size())
        return nullptr;
    // The library frees each match.
    return strdup(matches[nextMatch++].c_str());
}

char** Complete(const char* text, int start, int /*end*/)
{
    rl_attempted_completion_over = 1; // no file names in place of the session's words
    if (!activeCompleter)
        return nullptr;
    matches =
        (*activeCompleter)(std::string(rl_line_buffer, static_cast<std::size_t>(start)), text);
    // A path to go on below, or an option to give a value to, takes no blank.
    bool goesOn = matches.size() == 1 && !matches.front().empty() &&
                  (matches.front().back() == '/' || matches.front().back() == '=');
    rl_completion_append_character = goesOn ? 0 : static_cast<unsigned char>(' ');
    return matches.empty() ? nullptr : rl_completion_matches(text, NextMatch);
}

} // namespace

bool LineEditor::Available()
{
    return true;
}

LineEditor::LineEditor(const std::string& name, Completer completer)
    : _name(name),
      _completer(std::move(completer))
{
    rl_readline_name = _name.c_str();
    // Paths hold "/", "*" and "-": only blanks, quotes, "=" and brackets end a word.
    rl_basic_word_break_characters = " \t\"=()";
    rl_attempted_completion_function = Complete;
    activeCompleter = &_completer;
    using_history();
}

LineEditor::~LineEditor()
{
    activeCompleter = nullptr;
    rl_attempted_completion_function = nullptr;
}

bool LineEditor::Read(const char* prompt, std::size_t most, std::string& line)
{
    char* typed = readline(prompt);
    if (!typed)
        return false;
    line.assign(typed, std::min(std::strlen(typed), most));
    std::free(typed);
    if (!line.empty())
        add_history(line.c_str());
    return true;
}

#else

bool LineEditor::Available()
{
    return false;
}

LineEditor::LineEditor(const std::string& name, Completer completer)
    : _name(name),
      _completer(std::move(completer))
{
}

LineEditor::~LineEditor() = default;

bool LineEditor::Read(const char* /*prompt*/, std::size_t /*most*/, std::string& /*line*/)
{
    return false;
}

#endif

} // namespace navsim
