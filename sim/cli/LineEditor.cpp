#include "LineEditor.h"

#ifdef ZOR_HAVE_LIBEDIT
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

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

volatile std::sig_atomic_t interrupted = 0;
struct sigaction before {};

void NoteInterrupt(int /*signal*/)
{
    interrupted = 1;
}

/// Ctrl-C from now on only notes the interrupt. `restart` resumes the call it
/// interrupted (a command's writes run on); without it the terminal's read
/// gives up, and the library gives back no line.
void CatchInterrupts(bool restart)
{
    struct sigaction action {};
    action.sa_handler = NoteInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = restart ? SA_RESTART : 0;
    sigaction(SIGINT, &action, nullptr);
}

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

std::string Reason(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

} // namespace

bool LineEditor::Available()
{
    return true;
}

LineEditor::LineEditor(const std::string& name, Completer completer, std::string history)
    : _name(name),
      _completer(std::move(completer)),
      _history(std::move(history))
{
    rl_readline_name = _name.c_str();
    // Paths hold "/", "*" and "-": only blanks, quotes, "=" and brackets end a word.
    rl_basic_word_break_characters = " \t\"=()";
    rl_attempted_completion_function = Complete;
    // Ctrl-C is ours: the library is not to end the process with it.
    rl_catch_signals = 0;
    activeCompleter = &_completer;
    sigaction(SIGINT, nullptr, &before);
    CatchInterrupts(true);
    using_history();
    stifle_history(historyLines);
    std::error_code ignored;
    if (!_history.empty() && std::filesystem::exists(_history, ignored))
        if (int error = read_history(_history.c_str()))
            _historyProblem = _history + ": cannot read the history: " + Reason(error);
}

LineEditor::~LineEditor()
{
    sigaction(SIGINT, &before, nullptr);
    activeCompleter = nullptr;
    rl_attempted_completion_function = nullptr;
}

bool LineEditor::Read(const char* prompt, std::size_t most, std::string& line)
{
    while (true) {
        interrupted = 0;
        CatchInterrupts(false);
        char* typed = readline(prompt);
        CatchInterrupts(true);
        if (typed) {
            line.assign(typed, std::min(std::strlen(typed), most));
            std::free(typed);
            if (!line.empty())
                add_history(line.c_str());
            return true;
        }
        if (!interrupted)
            return false;
        // Cancelled: what was typed goes, as in a shell.
        std::fputs("^C\n", stdout);
        std::fflush(stdout);
    }
}

bool LineEditor::Interrupted()
{
    bool was = interrupted != 0;
    interrupted = 0;
    return was;
}

bool LineEditor::SaveHistory(std::string& problem)
{
    if (_history.empty() || !_historyProblem.empty())
        return true; // an unreadable history is left as it is
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(_history).parent_path(), error);
    if (error) {
        problem = _history + ": cannot keep the history: " + error.message();
        return false;
    }
    errno = 0;
    if (int failed = write_history(_history.c_str())) {
        problem = _history + ": cannot keep the history: " + Reason(failed);
        return false;
    }
    return true;
}

#else

bool LineEditor::Available()
{
    return false;
}

LineEditor::LineEditor(const std::string& name, Completer completer, std::string history)
    : _name(name),
      _completer(std::move(completer)),
      _history(std::move(history))
{
}

LineEditor::~LineEditor() = default;

bool LineEditor::Read(const char* /*prompt*/, std::size_t /*most*/, std::string& /*line*/)
{
    return false;
}

bool LineEditor::Interrupted()
{
    return false;
}

bool LineEditor::SaveHistory(std::string& /*problem*/)
{
    return true;
}

#endif

} // namespace navsim
