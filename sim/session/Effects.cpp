#include "Effects.h"

#include "Tokenizer.h"
#include "ZORCom.h"

namespace navsim {

namespace {

struct EffectName {
    const char* name;
    unsigned long bit;
};

const EffectName names[] = {
    {"copy", DROPEFFECT_COPY}, {"move", DROPEFFECT_MOVE}, {"link", DROPEFFECT_LINK}};

std::optional<unsigned long> ParseOne(const std::string& name)
{
    for (const EffectName& known : names)
        if (Tokenizer::SameWord(name, known.name))
            return known.bit;
    return std::nullopt;
}

} // namespace

std::optional<unsigned long> ParseEffects(const std::string& text)
{
    if (Tokenizer::SameWord(text, "none"))
        return 0UL;
    unsigned long effects = 0;
    std::size_t begin = 0;
    while (true) {
        std::size_t end = text.find('+', begin);
        std::optional<unsigned long> bit = ParseOne(text.substr(begin, end - begin));
        if (!bit)
            return std::nullopt;
        effects |= *bit;
        if (end == std::string::npos)
            return effects;
        begin = end + 1;
    }
}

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
    return text.empty() ? "none" : text;
}

} // namespace navsim
