/*
 * Lets a frame answer for every promise unless it overrides this.
 */
#include "Frame.h"

namespace conformance {

bool Frame::Applies(Promise) const
{
    return true;
}

} // namespace conformance
