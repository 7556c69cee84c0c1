/*
 * Splits a stream into lines by taking bytes straight from its buffer. Next wraps Read and turns
 * what the buffer throws into a stored error code and a bad stream, so later calls return false
 * too.
 */
#include "LineReader.h"

#include <istream>

namespace navsim {

LineReader::LineReader(std::istream& in, int limit)
    : _in(in),
      _keep(static_cast<std::size_t>(limit) + 1)
{
}

bool LineReader::Next(std::string& line)
{
    try {
        return Read(line);
    } catch (const std::system_error& failure) {
        _error = failure.code();
    } catch (const std::exception&) {
        _error = std::make_error_code(std::errc::io_error);
    }
    line.clear();
    _in.setstate(std::ios::badbit);
    return false;
}

bool LineReader::Read(std::string& line)
{
    using Traits = std::streambuf::traits_type;
    line.clear();
    _cut = false;
    std::streambuf* buffer = _in.rdbuf();
    if (!buffer || !_in.good())
        return false;
    Traits::int_type c = buffer->sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) {
        _in.setstate(std::ios::eofbit);
        return false;
    }
    for (; !Traits::eq_int_type(c, Traits::eof()) && Traits::to_char_type(c) != '\n';
         c = buffer->sbumpc()) {
        // With a limit of 4, "abcd\r" fits whole and loses its "\r" below, while "abcdefg" keeps
        // "abcde" and counts as cut.
        if (line.size() < _keep)
            line += Traits::to_char_type(c);
        else
            _cut = true;
    }
    // A last line without "\n" is still returned; the next call then stops.
    if (Traits::eq_int_type(c, Traits::eof()))
        _in.setstate(std::ios::eofbit);
    // A cut line keeps its limit + 1 bytes, so that it stays too long.
    if (!_cut && !line.empty() && line.back() == '\r')
        line.pop_back();
    ++_number;
    return true;
}

} // namespace navsim
