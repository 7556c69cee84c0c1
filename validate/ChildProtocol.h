// What a child playing one scenario writes on its standard output for the
// validator, one line each, fields separated by tabs:
//   result <promise> <1 kept | 0 broken> <what broke it>
//   lastcall <the frame callback that was running>   (written as it dies)
//   sequence <the fuzzed call sequence about to be played>
#pragma once

namespace validate {

inline constexpr const char* ResultLine = "result";
inline constexpr const char* LastCallLine = "lastcall";
inline constexpr const char* SequenceLine = "sequence";

} // namespace validate
