// What a word typed at the prompt can be completed to.
#pragma once

#include <string>
#include <vector>

namespace navsim {

class Session;

/// The words that complete `word`, given the text of the line before it, by
/// the command and the word's place in it: the command words first on a line
/// and after "help"; the components where `open`, `component`, `readonly` and
/// `writable` take them; the editors where a command takes one; the paths of
/// the editor the line names (one level at a time, a node with children
/// ending in "/"), and the command's own words there (a drag's endings and
/// options, what `expect` checks, the outcomes). Sorted, each once.
std::vector<std::string> Completions(const Session& session, const std::string& before,
                                     const std::string& word);

} // namespace navsim
