// Standard input or output read and written straight through its file
// descriptor, so that a failed read or write keeps the system's reason.
#pragma once

#include <array>
#include <ios>
#include <streambuf>
#include <system_error>

namespace navsim {

/// Takes the place of `stream`'s own buffer while it lives, over the open
/// descriptor `descriptor` (0 for standard input, 1 for standard output). A
/// failed read throws std::system_error with the system's reason, as a file
/// stream's buffer does, so that a reader does not take it for the end. A
/// failed write fails the stream, drops what comes after and keeps the
/// reason for Flush(). On a terminal the output goes out line by line. One
/// buffer serves one direction.
class DescriptorBuffer : public std::streambuf {
public:
    DescriptorBuffer(int descriptor, std::ios& stream);
    /// Writes out what is held, then gives the stream its own buffer back.
    ~DescriptorBuffer() override;
    DescriptorBuffer(const DescriptorBuffer&) = delete;
    DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

    /// Writes out what is held; the reason of the first write that failed,
    /// or none.
    std::error_code Flush();
    bool Terminal() const { return _terminal; }

protected:
    int_type underflow() override;
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize size) override;
    int sync() override;

private:
    bool WriteHeld();

    int _descriptor;
    std::ios& _stream;
    std::streambuf* _own;
    bool _terminal;
    std::error_code _error;
    std::array<char, 4096> _buffer{};
};

} // namespace navsim
