// Drop effects as scripts and announcements write them: "copy", "move",
// "link", joined with "+" ("copy+move"), or "none".
#pragma once

#include <optional>
#include <string>

namespace navsim {

/// The effect bits `text` names, in any case, or nothing when it is malformed.
std::optional<unsigned long> ParseEffects(const std::string& text);
/// The names of the COPY, MOVE and LINK bits of `effects`, or "none".
std::string EffectNames(unsigned long effects);

} // namespace navsim
