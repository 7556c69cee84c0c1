// Drop effects as announcements write them: "copy", "move", "link", joined
// with "+" ("copy+move"), or "none".
#pragma once

#include <string>

namespace navsim {

/// The names of the COPY, MOVE and LINK bits of `effects`, or "none".
std::string EffectNames(unsigned long effects);

} // namespace navsim
