/*
 * Moves a stream's characters to or from a file descriptor through one fixed buffer. Reading
 * refills it in underflow, while the output functions and the destructor empty it through
 * WriteHeld. That function keeps the first write error, and after it nothing more is written.
 */
#include "DescriptorBuffer.h"

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include <io.h>
#define ZOR_READ(fd, data, size) _read(fd, data, static_cast<unsigned>(size))
#define ZOR_WRITE(fd, data, size) _write(fd, data, static_cast<unsigned>(size))
#define ZOR_ISATTY(fd) _isatty(fd)
#else
#include <unistd.h>
#define ZOR_READ(fd, data, size) ::read(fd, data, size)
#define ZOR_WRITE(fd, data, size) ::write(fd, data, size)
#define ZOR_ISATTY(fd) isatty(fd)
#endif

namespace navsim {

DescriptorBuffer::DescriptorBuffer(int descriptor, std::ios& stream)
    : _descriptor(descriptor),
      _stream(stream),
      _own(stream.rdbuf(this)),
      _terminal(ZOR_ISATTY(descriptor) != 0)
{
    setp(_buffer.data(), _buffer.data() + _buffer.size());
}

DescriptorBuffer::~DescriptorBuffer()
{
    WriteHeld();
    _stream.rdbuf(_own);
}

std::error_code DescriptorBuffer::Flush()
{
    WriteHeld();
    return _error;
}

DescriptorBuffer::int_type DescriptorBuffer::underflow()
{
    for (;;) {
        auto got = ZOR_READ(_descriptor, _buffer.data(), _buffer.size());
        if (got > 0) {
            setg(_buffer.data(), _buffer.data(), _buffer.data() + got);
            return traits_type::to_int_type(_buffer[0]);
        }
        if (got == 0)
            return traits_type::eof();
        // A read interrupted by a signal is tried again; other errors are thrown.
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category());
    }
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c)
{
    // Writing out empties the buffer, so there is room for `c` below.
    if (!WriteHeld())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    // `c` may be end-of-file, a request to write out only; not_eof keeps that from looking like a
    // failure.
    return traits_type::not_eof(c);
}

std::streamsize DescriptorBuffer::xsputn(const char* text, std::streamsize size)
{
    std::streamsize put = std::streambuf::xsputn(text, size);
    // On a terminal, a newline anywhere in the text sends out everything held.
    if (_terminal && std::find(text, text + put, '\n') != text + put && !WriteHeld())
        return 0;
    return put;
}

int DescriptorBuffer::sync()
{
    return WriteHeld() ? 0 : -1;
}

bool DescriptorBuffer::WriteHeld()
{
    const char* next = pbase();
    while (!_error && next < pptr()) {
        // A write may take only part of the text, so the loop goes on from where it stopped.
        auto wrote = ZOR_WRITE(_descriptor, next, pptr() - next);
        if (wrote >= 0)
            next += wrote;
        else if (errno != EINTR)
            _error = std::error_code(errno, std::generic_category());
    }
    // After a failed write the rest is dropped: the stream has failed.
    setp(_buffer.data(), _buffer.data() + _buffer.size());
    return !_error;
}

} // namespace navsim
