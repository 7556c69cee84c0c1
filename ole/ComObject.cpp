/*
 * Keeps the process-wide count that ComObject's constructor raises and its destructor lowers.
 */
#include "ComObject.h"

namespace oleframe {

std::atomic<int>& detail::LiveComObjects()
{
    static std::atomic<int> live{0};
    return live;
}

int ComObjectsAlive()
{
    return detail::LiveComObjects();
}

} // namespace oleframe
