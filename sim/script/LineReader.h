// Reads a script's lines with their length bounded while reading.
#pragma once

#include <iosfwd>
#include <string>
#include <system_error>

namespace navsim {

/// Reads lines from a stream, one at a time, keeping at most `limit` + 1
/// bytes of each: a longer line is cut there and the rest of it is skipped,
/// so that no line, however long, is held whole. A line's "\n" and the "\r"
/// before it are not kept. A read that fails (its stream buffer throws, as a
/// file's does) ends the lines too, with its reason kept for Error().
class LineReader {
public:
    LineReader(std::istream& in, int limit);

    /// The next line into `line`; false at the end of the stream or at a
    /// failed read.
    bool Next(std::string& line);
    /// Why the last read failed; none at the end of the stream.
    const std::error_code& Error() const { return _error; }
    /// Whether the last line read was longer than the limit (and so cut).
    bool Cut() const { return _cut; }
    /// The number of the last line read, from 1.
    int Number() const { return _number; }

private:
    bool Read(std::string& line);

    std::istream& _in;
    std::size_t _keep;
    bool _cut = false;
    int _number = 0;
    std::error_code _error;
};

} // namespace navsim
