/*
 * Holds a whole script as one string literal, which sets up its own editors and components,
 * performs drags and checks the result after each. The steps share one session state and build on
 * one another, so their order matters: step 6 finds "bell lamp pump" in the frame only because
 * steps 1 and 2 put the bell and the lamp there.
 */
#include "DemonstrationScript.h"

namespace navsim {

const char* DemonstrationScript()
{
    // The raw literal keeps each line break, so one source line is one command. It ends at the
    // first closing parenthesis directly followed by a double quote, a pair the script's text must
    // therefore not contain.
    return R"(# The demonstration: a bicycle in the editor "left", a garage in "right".
demonstration
echo == The two navigation editors
show

echo
echo == 1. A copy: with Control held, the bell goes onto the frame; the shelf keeps its own.
drag right garage/shelf/bell onto left bicycle/frame control
expect outcome copied
expect children left bicycle/frame bell
expect children right garage/shelf bell lamp

echo
echo == 2. A move: without a key, the lamp leaves the shelf for the frame.
drag right garage/shelf/lamp onto left bicycle/frame
expect outcome moved
expect children left bicycle/frame bell lamp
expect children right garage/shelf bell

echo
echo == 3. Refused: the front wheel onto its own rim; the wheel would contain itself.
drag left bicycle/front-wheel onto left bicycle/front-wheel/rim
expect outcome refused
expect children left bicycle/front-wheel/rim

echo
echo == 4. Refused: the saddle onto the catalogue, which is read-only.
drag left bicycle/saddle onto right garage/catalogue
expect outcome refused
expect children right garage/catalogue brake pump

echo
echo == 5. Cancelled: the rear wheel is dragged over the shelf, then Escape.
drag left bicycle/rear-wheel cancel right garage/shelf
expect outcome cancelled
expect tree left bicycle/rear-wheel rear-wheel(rim tyre spoke-1 spoke-2 spoke-3 spoke-4 spoke-5 spoke-6 spoke-7 spoke-8 spoke-9 spoke-10 spoke-11 spoke-12 spoke-13 spoke-14 spoke-15 spoke-16 spoke-17 spoke-18 spoke-19 spoke-20 spoke-21 spoke-22 spoke-23 spoke-24 spoke-25 spoke-26 spoke-27 spoke-28 spoke-29 spoke-30 spoke-31 spoke-32)

echo
echo == 6. Out of a read-only component a drag can only copy: the pump stays in the catalogue.
drag right garage/catalogue/pump onto left bicycle/frame
expect outcome copied
expect children left bicycle/frame bell lamp pump
expect children right garage/catalogue brake pump
)";
}

} // namespace navsim
