/*
 * Maps outcomes to words and back; parsing compares with OutcomeWord's own results, so the words
 * are written in one place.
 */
#include "Outcome.h"

namespace navsim {

namespace {

// An outcome missing here would have a word but could not be parsed.
const Outcome all[] = {Outcome::Copied,   Outcome::Moved,     Outcome::Refused,
                       Outcome::Released, Outcome::Cancelled, Outcome::NotStarted};

} // namespace

const char* OutcomeWord(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Copied: return "copied";
    case Outcome::Moved: return "moved";
    case Outcome::Refused: return "refused";
    case Outcome::Released: return "released";
    case Outcome::Cancelled: return "cancelled";
    case Outcome::NotStarted: return "not-started";
    }
    // Reached only for a value outside the enumeration.
    return "?";
}

std::optional<Outcome> ParseOutcome(const std::string& word)
{
    for (Outcome outcome : all)
        if (word == OutcomeWord(outcome))
            return outcome;
    return std::nullopt;
}

} // namespace navsim
