// A drag's sequence diagram as an SVG document, written by hand: lanes with
// headers across the top, their lifelines down, an arrow per call with its
// label above and its answer below, the trace lines as notes in a lighter
// box on their lane, the outcome at the foot. Monospace text throughout, so
// that widths are known without a font: every coordinate is a whole number
// worked out from the text alone, and the same diagram gives the same bytes.
#pragma once

#include <string>

#include "DragDiagram.h"

namespace navsim {

/// The SVG document of `diagram`. Text is escaped for XML; bytes that are no
/// UTF-8, and control characters, are written as U+FFFD.
std::string DiagramSvg(const DragDiagram& diagram);

/// The file name of the `number`th drag's diagram: "drag-001.svg", at least
/// three digits, so that up to 999 drags sort in order.
std::string DiagramFileName(int number);

} // namespace navsim
