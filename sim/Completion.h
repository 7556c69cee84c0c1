// What a word typed at the prompt can be completed to.
#pragma once

#include <string>
#include <vector>

namespace navsim {

class Session;

/// The words that complete `word`, given the text of the line before it: the
/// command words first on a line and after "help"; elsewhere the editors,
/// the paths the editors show (one level at a time, a node with children
/// ending in "/"), and the command's own
/// words (a drag's endings and options, what `expect` checks, the outcomes).
/// Sorted, each once.
std::vector<std::string> Completions(const Session& session, const std::string& before,
                                     const std::string& word);

} // namespace navsim
