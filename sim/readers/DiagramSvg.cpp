/*
 * Turns one drag diagram into a complete SVG document, laid out downwards by a running y: each
 * drawing step takes the y where its part begins and gives back where the next one may begin. Text
 * is first split into characters XML accepts, then wrapped to a column count estimated from the
 * pixel width, and escaped last. The parts are collected on separate pages, because the lifelines
 * need the y at which the rows end and yet have to lie beneath them. SVG paints in document order,
 * so the order in which the pages are joined decides what covers what.
 */
#include "DiagramSvg.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "XmlEscaping.h"

namespace navsim {

namespace {

using Lane = DragDiagram::Lane;

// The page, in pixels. A monospace character is taken as 7.25 pixels wide
// at 12 pixels, a little more than the common monospace fonts need.
constexpr int margin = 16;
constexpr int laneWidth = 250;
// The two margins take 32 pixels and each lane adds 250.
constexpr int pageWidth = 2 * margin + DragDiagram::Lanes * laneWidth;
constexpr int lineHeight = 15;
constexpr int headerHeight = 38;
constexpr int headerWidth = 190;
// Arrow lines stop this far before the tip, so that they do not show past the point of the head.
constexpr int arrowHead = 9;
constexpr int selfLoop = 30;

const char* const ink = "#222222";
const char* const answerInk = "#1a5fb4";
const char* const noteInk = "#555555";
const char* const noteFill = "#f7f6ee";
const char* const lineGrey = "#bbbbbb";
const char* const headerFill = "#e8eef6";

int TextWidth(std::size_t characters)
{
    return static_cast<int>((characters * 725 + 99) / 100);
}

// The reverse of TextWidth, rounded down: 182 pixels hold 25 characters. The floor of 8 also keeps
// Wrap going, which with 0 columns would cut empty lines forever.
int Columns(int pixels)
{
    return std::max(8, pixels * 100 / 725);
}

// The middle of the lane, where its lifeline runs: x is 141 for lane 0 and 391 for lane 1.
int LaneX(Lane lane)
{
    return margin + laneWidth * lane + laneWidth / 2;
}

/// The length of a UTF-8 sequence that starts with `lead`, 0 for no lead byte.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // 0xc0 and 0xc1 are left out because they could only begin overlong forms.
    if (lead >= 0xc2 && lead <= 0xdf)
        return 2;
    if (lead >= 0xe0 && lead <= 0xef)
        return 3;
    if (lead >= 0xf0 && lead <= 0xf4)
        return 4;
    // What is left are the continuation bytes 0x80 to 0xbf and the values that no UTF-8 sequence
    // begins with.
    return 0;
}

/// Whether the sequence at `at` of `length` bytes is well-formed UTF-8 (no
/// overlong form, no surrogate, nothing above U+10FFFF).
bool WellFormed(const std::string& text, std::size_t at, std::size_t length)
{
    // The length is checked against the text first, since the lambda below reads up to that many
    // bytes without a check of its own. A sequence cut off by the end of the text fails here.
    if (length == 0 || at + length > text.size())
        return false;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xc0) != 0x80)
            return false;
    // After 0xe0 a second byte below 0xa0 would be an overlong form; after 0xed one from 0xa0 up
    // would be a surrogate.
    if (length == 3)
        return !(byte(0) == 0xe0 && byte(1) < 0xa0) && !(byte(0) == 0xed && byte(1) >= 0xa0);
    // After 0xf0 a second byte below 0x90 would be an overlong form; after 0xf4 one from 0x90 up
    // would pass U+10FFFF.
    if (length == 4)
        return !(byte(0) == 0xf0 && byte(1) < 0x90) && !(byte(0) == 0xf4 && byte(1) >= 0x90);
    return true;
}

/// The text as characters XML takes: well-formed UTF-8, no control
/// character but the tab, which becomes a blank.
std::vector<std::string> Characters(const std::string& text)
{
    // U+FFFD, the replacement character, written as its UTF-8 bytes.
    const std::string replacement = "\xef\xbf\xbd";
    std::vector<std::string> characters;
    std::size_t at = 0;
    while (at < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[at]);
        std::size_t length = SequenceLength(lead);
        if (!WellFormed(text, at, length)) {
            characters.push_back(replacement);
            // Only one byte is passed over, so that a good character right behind a broken one is
            // kept: the byte 0xe2 followed by "A" gives the replacement and then "A".
            ++at;
            continue;
        }
        std::string character = text.substr(at, length);
        // A line break falls under the control characters below and becomes the replacement, so
        // text does not bring line breaks of its own; those come from Wrap.
        if (lead == '\t')
            characters.emplace_back(" ");
        else if (lead < 0x20 || lead == 0x7f || character == "\xef\xbf\xbe" ||
                 character == "\xef\xbf\xbf") // U+FFFE and U+FFFF are no XML characters
            characters.push_back(replacement);
        else
            characters.push_back(character);
        at += length;
    }
    return characters;
}

using Line = std::vector<std::string>; // characters

/// Greedy wrapping at blanks into lines of at most `columns` characters; a
/// word longer than a line is cut. Each line keeps the blank it ends at, so
/// the lines joined give the text back.
std::vector<Line> Wrap(const std::string& text, int columns)
{
    // Wrapping counts characters and not bytes, so a multi-byte character is not split between two
    // lines.
    std::vector<std::string> characters = Characters(text);
    const auto most = static_cast<std::size_t>(columns);
    std::vector<Line> lines;
    std::size_t begin = 0;
    // A rest of exactly `most` characters still fits and is left for the last line.
    while (characters.size() - begin > most) {
        std::size_t cut = begin + most;
        // Goes back to just behind the last blank that fits. "drag the tree" in 8 columns is first
        // cut after "drag the", then moves back to 5, which gives "drag " and "the tree".
        while (cut > begin && characters[cut - 1] != " ")
            --cut;
        // No blank in reach: the word is cut at the full width, since a cut at `begin` would make
        // no headway.
        if (cut == begin)
            cut = begin + most;
        lines.emplace_back(characters.begin() + static_cast<std::ptrdiff_t>(begin),
                           characters.begin() + static_cast<std::ptrdiff_t>(cut));
        begin = cut;
    }
    // Added even when it is empty, so an empty text still gives one line and its box a line's
    // height.
    lines.emplace_back(characters.begin() + static_cast<std::ptrdiff_t>(begin), characters.end());
    return lines;
}

// Escapes only after wrapping, so that "&" counts as one column and its entity cannot be cut in
// two.
std::string Escaped(const Line& line)
{
    std::string text;
    for (const std::string& character : line)
        text += character;
    return text::XmlEscaped(text);
}

// For text that is not wrapped, such as attribute values and titles; it goes through the same
// character check.
std::string Escaped(const std::string& text)
{
    return Escaped(Characters(text));
}

/// How wide the line shows: its trailing blanks take no room.
int Shown(const Line& line)
{
    std::size_t size = line.size();
    while (size > 0 && line[size - 1] == " ")
        --size;
    return TextWidth(size);
}

int Widest(const std::vector<Line>& lines)
{
    int widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, Shown(line));
    return widest;
}

/// ` name="value"`, the value escaped.
std::string Attribute(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=" + '"' + Escaped(value) + '"';
}

std::string Attribute(const char* name, int value)
{
    return Attribute(name, std::to_string(value));
}

// Writes the pairs the way SVG wants them, as "10,20 30,40".
std::string Points(const std::vector<std::pair<int, int>>& points)
{
    std::string text;
    for (const auto& [x, y] : points)
        text += (text.empty() ? "" : " ") + std::to_string(x) + "," + std::to_string(y);
    return Attribute("points", text);
}

// Collects elements as text, in the order they are painted. It does not keep track of open groups,
// so each Open needs its Close from the caller. Text takes content that is already escaped, and
// attributes come ready made from Attribute.
class Page {
public:
    void Add(const std::string& element) { _body += element + "\n"; }

    /// An element without content.
    void Empty(const char* name, const std::string& attributes)
    {
        Add(std::string("<") + name + attributes + "/>");
    }

    void Text(int x, int y, const std::string& escaped, const std::string& attributes)
    {
        // Without xml:space a viewer would run several blanks together, and the text would no
        // longer fit the width computed for it.
        Add("<text" + Attribute("x", x) + Attribute("y", y) + Attribute("xml:space", "preserve") +
            attributes + ">" + escaped + "</text>");
    }

    void Rect(int x, int y, int width, int height, const std::string& attributes)
    {
        Empty("rect", Attribute("x", x) + Attribute("y", y) + Attribute("width", width) +
                          Attribute("height", height) + attributes);
    }

    void Segment(int x1, int y1, int x2, int y2, const std::string& attributes)
    {
        Empty("line", Attribute("x1", x1) + Attribute("y1", y1) + Attribute("x2", x2) +
                          Attribute("y2", y2) + attributes);
    }

    /// Lines of text from baseline `y` down, each on a white ground so that
    /// the lifelines it crosses do not run through it; gives the next baseline.
    int Lines(int x, int y, const std::vector<Line>& lines, const std::string& attributes)
    {
        for (const Line& line : lines) {
            // The ground goes first, or it would hide its own text. It reaches from 11 pixels
            // above the baseline to 3 below, one less than the line height, so it does not touch
            // the line above.
            Rect(x - 2, y - 11, Shown(line) + 4, lineHeight - 1, Attribute("fill", "#ffffff"));
            Text(x, y, Escaped(line), attributes);
            y += lineHeight;
        }
        return y;
    }

    void Open(const std::string& groupClass, const std::string& attributes)
    {
        Add("<g" + Attribute("class", groupClass) + attributes + ">");
    }
    void Close() { Add("</g>"); }

    const std::string& Body() const { return _body; }

private:
    std::string _body;
};

std::string Box(const char* fill, const char* stroke)
{
    return Attribute("fill", fill) + Attribute("stroke", stroke) + Attribute("rx", 3);
}

// `direction` is 1 for a head pointing right and -1 for left. A tip at x 391 pointing right has
// its base at 382.
void DrawHead(Page& page, int tipX, int y, int direction)
{
    const int back = tipX - direction * arrowHead;
    page.Empty("polygon",
               Points({{tipX, y}, {back, y - 4}, {back, y + 4}}) + Attribute("fill", ink));
}

/// An arrow's row from `y`; gives where the next row starts.
int DrawArrow(Page& page, const DragDiagram::Arrow& arrow, int y)
{
    const int from = LaneX(arrow.from);
    const int to = LaneX(arrow.to);
    const bool self = arrow.from == arrow.to;
    // The label begins at the left end of the arrow whichever way it points; a call to the own
    // lane has just the one end.
    const int labelX = (self ? from : std::min(from, to)) + 8;
    // The label may run on over the lanes to its right, up to the page's margin.
    const int columns = Columns(pageWidth - margin - labelX);
    page.Open("arrow", Attribute("data-from", LaneKey(arrow.from)) +
                           Attribute("data-to", LaneKey(arrow.to)));
    // The whole call with its answer, not wrapped; SVG viewers commonly show a title as a tooltip.
    page.Add("<title>" + Escaped(arrow.call + (arrow.answer.empty() ? "" : " -> " + arrow.answer)) +
             "</title>");
    // Lines gives the baseline of a line that is not there, so 8 is taken off to bring the arrow
    // up under the label. For y = 100 and one line, the text sits at 112, Lines gives 127 and the
    // arrow is drawn at 119.
    int lineY = page.Lines(labelX, y + 12, Wrap(arrow.call, columns),
                           Attribute("class", "call") + Attribute("fill", ink)) -
                8;
    if (self) {
        // A call to the own lane leaves the lifeline to the right, goes down 8 pixels and comes
        // back with its head pointing left.
        const int right = from + selfLoop;
        page.Empty("polyline", Points({{from, lineY},
                                       {right, lineY},
                                       {right, lineY + 8},
                                       {from + arrowHead, lineY + 8}}) +
                                   Attribute("stroke", ink) + Attribute("fill", "none"));
        // The rows below are measured from the lower leg of the loop, where the head is.
        lineY += 8;
        DrawHead(page, from, lineY, -1);
    } else {
        const int direction = to > from ? 1 : -1;
        page.Segment(from, lineY, to - direction * arrowHead, lineY, Attribute("stroke", ink));
        DrawHead(page, to, lineY, direction);
    }
    // The distance without an answer. Continuing the example, the next row begins at 119 + 8 + 6 =
    // 133; with an answer of one line it begins at 150.
    int next = lineY + 8;
    if (!arrow.answer.empty())
        next = page.Lines(labelX, lineY + 16, Wrap("-> " + arrow.answer, columns),
                          Attribute("class", "answer") + Attribute("fill", answerInk)) -
               6;
    page.Close();
    return next + 6;
}

/// A note's row from `y`: a lighter box beginning just left of its lane.
int DrawNote(Page& page, const DragDiagram::Note& note, int y)
{
    const int boxX = LaneX(note.lane) - 12;
    // The 12 taken off is the padding, 6 pixels on each side of the text.
    const std::vector<Line> lines = Wrap(note.text, Columns(pageWidth - margin - boxX - 12));
    const int height = lineHeight * static_cast<int>(lines.size()) + 6;
    page.Open("note", Attribute("data-lane", LaneKey(note.lane)));
    // The box is only as wide as its widest line, so a short note does not hide the lifelines
    // further right.
    page.Rect(boxX, y, Widest(lines) + 12, height, Box(noteFill, lineGrey));
    int lineY = y + 14;
    for (const Line& line : lines) {
        // Plain Text is enough here, as the box already covers the lifeline behind the words.
        page.Text(boxX + 6, lineY, Escaped(line), Attribute("fill", noteInk));
        lineY += lineHeight;
    }
    page.Close();
    return y + height + 6;
}

// `bottom` is known only after all rows are laid out, so this is called after them although the
// headers stand above.
void DrawLanes(Page& page, const DragDiagram& diagram, int headerTop, int bottom)
{
    const std::string centred = Attribute("text-anchor", "middle");
    for (int i = 0; i < DragDiagram::Lanes; ++i) {
        const auto lane = static_cast<Lane>(i);
        const int x = LaneX(lane);
        page.Open("lane", Attribute("data-lane", LaneKey(lane)));
        page.Segment(x, headerTop + headerHeight, x, bottom,
                     Attribute("stroke", lineGrey) + Attribute("stroke-dasharray", "4 3"));
        page.Rect(x - headerWidth / 2, headerTop, headerWidth, headerHeight,
                  Box(headerFill, "#8899aa"));
        std::vector<std::string> detail = Characters(diagram.details[i]);
        // The header is 190 pixels wide, 182 without its padding, which gives 25 columns. The
        // estimate is for 12 pixel text and the detail is set at 11, so it has a little room to
        // spare.
        const auto columns = static_cast<std::size_t>(Columns(headerWidth - 8));
        if (detail.size() > columns) // a long editor name is cut, not wrapped
            detail.resize(columns);
        page.Text(x, headerTop + 16, Escaped(LaneName(lane)),
                  Attribute("class", "lane-name") + Attribute("font-weight", "bold") + centred +
                      Attribute("fill", ink));
        page.Text(x, headerTop + 31, Escaped(detail),
                  Attribute("font-size", 11) + centred + Attribute("fill", noteInk));
        page.Close();
    }
}

/// The outcome's box from `y`; gives where it ends.
int DrawOutcome(Page& page, const std::string& outcome, int y)
{
    const std::vector<Line> lines = Wrap(outcome, Columns(pageWidth - 2 * margin - 16));
    const int height = lineHeight * static_cast<int>(lines.size()) + 10;
    page.Open("outcome", "");
    // Spans the page between its margins, however short the outcome is.
    page.Rect(margin, y, pageWidth - 2 * margin, height, Box("#eef3e8", "#8a9a7a"));
    int lineY = y + 17;
    for (const Line& line : lines) {
        page.Text(margin + 8, lineY, Escaped(line),
                  Attribute("font-weight", "bold") + Attribute("fill", ink));
        lineY += lineHeight;
    }
    page.Close();
    return y + height;
}

} // namespace

std::string DiagramSvg(const DragDiagram& diagram)
{
    Page head;
    // A longer title pushes everything below it down. One of a single line gives 24 + 15 + 1 = 40,
    // which puts the first row at 40 + 38 + 14 = 92.
    const int headerTop =
        head.Lines(margin, 24, Wrap(diagram.title, Columns(pageWidth - 2 * margin)),
                   Attribute("class", "title") + Attribute("font-weight", "bold")) +
        1;
    Page rows;
    int y = headerTop + headerHeight + 14;
    for (const DragDiagram::Row& row : diagram.rows) {
        if (const auto* arrow = std::get_if<DragDiagram::Arrow>(&row))
            y = DrawArrow(rows, *arrow, y);
        else
            y = DrawNote(rows, std::get<DragDiagram::Note>(row), y);
    }
    const int lanesEnd = y + 4;
    // The lanes go onto the head page, which is joined before the rows, so that arrows, labels and
    // notes are painted over the lifelines.
    DrawLanes(head, diagram, headerTop, lanesEnd);
    Page foot;
    // The page's height comes from the last box drawn, which is why the svg element that states it
    // is written only after all the parts.
    const int height = DrawOutcome(foot, diagram.outcome, lanesEnd + 8) + margin;

    const std::string size = Attribute("width", pageWidth) + Attribute("height", height);
    Page page;
    // The XML declaration has to be the very first thing in the document.
    page.Add(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    page.Add(
        "<svg" + Attribute("xmlns", "http://www.w3.org/2000/svg") + Attribute("version", "1.1") +
        size +
        Attribute("viewBox", "0 0 " + std::to_string(pageWidth) + " " + std::to_string(height)) +
        Attribute("font-family", "monospace") + Attribute("font-size", 12) + ">");
    // A white ground for the whole page, which would otherwise be transparent.
    page.Rect(0, 0, pageWidth, height, Attribute("fill", "#ffffff"));
    return page.Body() + head.Body() + rows.Body() + foot.Body() + "</svg>\n";
}

std::string DiagramFileName(int number)
{
    // %03d pads but does not cut: 7 gives drag-007.svg and 1234 gives drag-1234.svg. The buffer
    // holds the name for any 32-bit int, at most 21 bytes with the closing zero.
    char name[32];
    std::snprintf(name, sizeof name, "drag-%03d.svg", number);
    return name;
}

} // namespace navsim
