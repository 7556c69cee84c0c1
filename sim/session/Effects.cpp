/*
 * Turns a mask of drop effects into words by walking a fixed table, whose order is the order of
 * the words.
 */
#include "Effects.h"

#include "ZORCom.h"

namespace navsim {

namespace {

struct EffectName {
    const char* name;
    unsigned long bit;
};

const EffectName names[] = {
    {"copy", DROPEFFECT_COPY}, {"move", DROPEFFECT_MOVE}, {"link", DROPEFFECT_LINK}};

} // namespace

std::string EffectNames(unsigned long effects)
{
    std::string text;
    for (const EffectName& known : names) {
        if (!(effects & known.bit))
            continue;
        if (!text.empty())
            text += '+';
        text += known.name;
    }
    // Bits outside the table add nothing, so a mask of such bits alone also reads "none".
    return text.empty() ? "none" : text;
}

} // namespace navsim
