// One word of a script line.
#pragma once

#include <string>

namespace navsim {

struct Token {
    std::string text; ///< without the quotes of a quoted word
    int column = 0;   ///< from 1, where the word begins in its line
    int end = 0;      ///< the column just after the word, its quotes included
};

} // namespace navsim
