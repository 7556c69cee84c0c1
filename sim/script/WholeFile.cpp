/*
 * Opens and reads scripts and writes whole files, handing each failure back as an error code with
 * the system's reason, which callers put into their messages.
 */
#include "WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iterator>

namespace navsim {

namespace {

std::error_code LastError()
{
    // A code of 0 would read as success, so a failure that left errno unset becomes EIO.
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

} // namespace

std::error_code OpenScript(const std::string& path, std::ifstream& in)
{
    // A directory may open like a file on some systems and fail only when read, so it is refused
    // by name first.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        return std::make_error_code(std::errc::is_a_directory);
    errno = 0;
    in.open(path, std::ios::binary);
    return in ? std::error_code() : LastError();
}

std::error_code ReadWholeScript(const std::string& path, std::string& text)
{
    std::ifstream in;
    if (std::error_code failure = OpenScript(path, in))
        return failure;
    // Read through the buffer itself, whose failure throws with the reason:
    // a stream would take it for the end.
    try {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::system_error& failure) {
        return {failure.code().value(), std::generic_category()};
    }
    return {};
}

std::error_code WriteWholeFile(const std::string& path, const std::string& text)
{
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return LastError();
    errno = 0;
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fflush(file) == 0 && written;
    // The reason is taken before fclose, which may change errno. The file is closed in either
    // case, and an error from closing counts only if none came before.
    std::error_code failure = written ? std::error_code() : LastError();
    if (std::fclose(file) != 0 && !failure)
        failure = LastError();
    return failure;
}

} // namespace navsim
