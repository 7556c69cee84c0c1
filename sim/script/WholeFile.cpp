#include "WholeFile.h"

#include <cerrno>
#include <cstdio>

namespace navsim {

namespace {

std::error_code LastError()
{
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

} // namespace

std::error_code WriteWholeFile(const std::string& path, const std::string& text)
{
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return LastError();
    errno = 0;
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fflush(file) == 0 && written;
    std::error_code failure = written ? std::error_code() : LastError();
    if (std::fclose(file) != 0 && !failure)
        failure = LastError();
    return failure;
}

} // namespace navsim
