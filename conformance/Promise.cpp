/*
 * Holds the one table that ties each promise to its name and to the reason it matters, and looks
 * rows up in it. Both functions hand out references into this table, so callers share its rows
 * instead of copying them.
 */
#include "Promise.h"

namespace conformance {

const std::vector<PromiseInfo>& Promises()
{
    // Built at the first call and constant from then on, so references to its rows stay valid
    // until the program ends. Neighbouring literals are joined with nothing between them: a reason
    // broken over lines needs its own space at each break.
    static const std::vector<PromiseInfo> promises = {
        {Promise::ReferencesGivenBack, "ReferencesGivenBack",
         "every reference taken is given back once: a leak keeps a component alive for the "
         "session, a second release destroys one that the host still uses",
         true},
        {Promise::NoDropNoCutWhenRefused, "NoDropNoCutWhenRefused",
         "a drag that ends without a drop reports no effect and cuts nothing: the user's "
         "originals stay where they were",
         true},
        {Promise::ClipboardEmptyAtTheEnd, "ClipboardEmptyAtTheEnd",
         "the drag clipboard is emptied however the drag ends: a later drag or paste must not "
         "find this one's objects",
         true},
        {Promise::MoveCutOnceCopyNever, "MoveCutOnceCopyNever",
         "a move that was pasted is cut exactly once and a copy never: else the originals stay "
         "twice or are cut from under the copy",
         true},
        {Promise::EndsAsTheTableSays, "EndsAsTheTableSays",
         "the drag ends with the frame's calls, effects and model changes of the scenario table, "
         "as every frame of the host plays it",
         true},
        {Promise::SweepLosesNothing, "SweepLosesNothing",
         "with any fallible host call failing, the model shows the whole drag or nothing: no "
         "node lost, none duplicated, every reference given back",
         true},
        {Promise::SlotsUnchanged, "SlotsUnchanged",
         "the frame calls the classes' operations by slot: a derived class must not move them",
         false},
        {Promise::TraceLinesWellFormed, "TraceLinesWellFormed",
         "the module's lines on the navigation channels are whole lines, the drop target's "
         "carrying its address, so that a reader can tell them and their targets apart",
         true},
        {Promise::FuzzedSequencesHold, "FuzzedSequencesHold",
         "random sequences of the frame's calls, on the road and off it, give every reference "
         "back, empty the drag clipboard, cut nothing without a reported move and lose or "
         "duplicate no node: a frame that misbehaves must not cost the user data",
         false},
    };
    return promises;
}

// Searches by the promise's value and not by its position, so the rows may stand in another order
// than the enumerators.
const PromiseInfo& InfoOf(Promise promise)
{
    for (const PromiseInfo& info : Promises())
        if (info.promise == promise)
            return info;
    // A promise without a row gets the first one, ReferencesGivenBack, so a new enumerator needs
    // its row in the table to be reported under its own name.
    return Promises().front();
}

} // namespace conformance
