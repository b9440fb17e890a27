/*
 * Breaks styled text into lines that fit a box and places the runs. LayOutText gathers runs into
 * paragraphs at line breaks and hands them to TBreaker, which splits them into words and spaces,
 * fills lines greedily and measures through the given TTextMeasurer. Lines leave the breaker with
 * run positions relative to their own start. A second pass in LayOutText then adds alignment, tops
 * and baselines, which need the total height and widest line first.
 */
#include "platform/text/TextLineBreaker.h"

#include <algorithm>

namespace {

struct TSeg {
    std::string text;
    TTextStyle style;
};
using TPieces = std::vector<TSeg>;

// Joins text of the same look into one piece, so the fit test measures the same strings that Emit
// later places.
void Append(TPieces& pieces, const std::string& text, const TTextStyle& style) {
    if (text.empty()) return;
    if (!pieces.empty() && pieces.back().style.SameLook(style))
        pieces.back().text += text;
    else
        pieces.push_back({text, style});
}

void Append(TPieces& pieces, const TPieces& more) {
    for (const TSeg& s : more) Append(pieces, s.text, s.style);
}

// Returns the index after the UTF-8 character at i, stepping over its continuation bytes: C3 A9 is
// one step of two. Needs i < s.size().
size_t NextChar(const std::string& s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

struct TToken {
    bool space = false;
    TPieces pieces;
};

class TBreaker {
public:
    TBreaker(int boxWidth, TTextMeasurer& measurer) : mMaxWidth(boxWidth), mMeasurer(measurer) {}

    int Width(const TPieces& pieces) {
        int w = 0;
        for (const TSeg& s : pieces) w += mMeasurer.TextWidth(s.text, s.style);
        return w;
    }

    // Fills lines greedily. Spaces after a word wait in pendingSpace until the next word is known
    // to fit, so those at a wrap or at the paragraph's end are dropped.
    void Paragraph(const TPieces& segs, const TTextStyle& paragraphStyle) {
        std::vector<TToken> tokens = Tokenize(segs);
        TPieces line;
        TPieces pendingSpace;
        bool paragraphStart = true;
        for (const TToken& token : tokens) {
            if (token.space) {
                if (paragraphStart)
                    Append(line, token.pieces);  // indentation at the start of a paragraph stays
                else
                    Append(pendingSpace, token.pieces);
                continue;
            }
            paragraphStart = false;
            if (!line.empty() && mMaxWidth <= 0) {
                Append(line, pendingSpace);  // no wrapping: nothing to measure yet
                Append(line, token.pieces);
                pendingSpace.clear();
                continue;
            }
            if (!line.empty()) {
                TPieces candidate = line;
                Append(candidate, pendingSpace);
                Append(candidate, token.pieces);
                // A line exactly as wide as the box fits. In a box of 100, a line of 60 with a
                // space of 5 takes a word of 35 but sends one of 36 to the next line.
                if (Width(candidate) <= mMaxWidth) {
                    line = std::move(candidate);
                    pendingSpace.clear();
                    continue;
                }
                // A line holding nothing but indentation is not emitted by itself; it stays in
                // `line` and becomes the start of `word` below.
                if (!OnlySpaces(line)) {
                    Emit(line, paragraphStyle);
                    line.clear();
                }
            }
            pendingSpace.clear();
            TPieces word = line;  // empty, or the paragraph's indentation
            Append(word, token.pieces);
            // The unfinished rest of a long word becomes the open line, so following words can
            // still join it.
            if (mMaxWidth > 0 && Width(word) > mMaxWidth)
                line = BreakLongWord(word, paragraphStyle);
            else
                line = std::move(word);
        }
        Emit(line, paragraphStyle);  // an empty paragraph is an empty line of its own height
    }

    std::vector<TLaidOutLine> TakeLines() { return std::move(mLines); }

private:
    static bool OnlySpaces(const TPieces& pieces) {
        for (const TSeg& s : pieces)
            if (s.text.find_first_not_of(' ') != std::string::npos) return false;
        return true;
    }

    static std::vector<TToken> Tokenize(const TPieces& segs) {
        std::vector<TToken> tokens;
        for (const TSeg& seg : segs) {
            size_t i = 0;
            while (i < seg.text.size()) {
                bool space = seg.text[i] == ' ';
                size_t j = i;
                while (j < seg.text.size() && (seg.text[j] == ' ') == space) ++j;
                // Tokens end where spaces begin or stop, not where the style changes, so a word
                // coloured halfway through stays one word. Tabs count as word characters.
                if (tokens.empty() || tokens.back().space != space) tokens.push_back({space, {}});
                Append(tokens.back().pieces, seg.text.substr(i, j - i), seg.style);
                i = j;
            }
        }
        return tokens;
    }

    // A word wider than the box is cut between characters; the last part stays open.
    TPieces BreakLongWord(const TPieces& word, const TTextStyle& paragraphStyle) {
        TPieces chunk;
        for (const TSeg& seg : word) {
            size_t i = 0;
            while (i < seg.text.size()) {
                size_t next = NextChar(seg.text, i);
                std::string ch = seg.text.substr(i, next - i);
                TPieces candidate = chunk;
                Append(candidate, ch, seg.style);
                // A chunk must hold a non-space character before it is cut. A box narrower than a
                // single character therefore gets one character per line, not empty lines.
                if (!chunk.empty() && !OnlySpaces(chunk) && Width(candidate) > mMaxWidth) {
                    Emit(chunk, paragraphStyle);
                    chunk.clear();
                    Append(chunk, ch, seg.style);
                } else {
                    chunk = std::move(candidate);
                }
                i = next;
            }
        }
        return chunk;
    }

    void Emit(const TPieces& pieces, const TTextStyle& paragraphStyle) {
        TLaidOutLine line;
        int x = 0;
        // The paragraph's size counts for an empty line alone; otherwise the largest run decides.
        int height = pieces.empty() ? paragraphStyle.size : 0;
        for (const TSeg& s : pieces) {
            TPlacedRun run;
            run.text = s.text;
            run.style = s.style;
            // Relative to the line's start; LayOutText adds the line's left edge later.
            run.x = x;
            run.width = mMeasurer.TextWidth(s.text, s.style);
            x += run.width;
            height = std::max(height, s.style.size);
            line.runs.push_back(std::move(run));
        }
        line.width = x;
        // Font sizes may be negative, but a line then takes no room.
        line.height = std::max(0, height);
        mLines.push_back(std::move(line));
    }

    int mMaxWidth;
    TTextMeasurer& mMeasurer;
    std::vector<TLaidOutLine> mLines;
};

}  // namespace

TLaidOutText LayOutText(const std::vector<TMarkupRun>& runs, int boxWidth, int boxHeight, int flags,
                        TTextMeasurer& measurer) {
    TBreaker breaker(boxWidth, measurer);
    TPieces paragraph;
    TTextStyle lastStyle;
    bool paragraphOpen = false;
    for (const TMarkupRun& run : runs) {
        if (run.lineBreak) {
            // An empty line takes the size in force where it ends.
            breaker.Paragraph(paragraph, run.style);
            paragraph.clear();
            paragraphOpen = false;
            continue;
        }
        // Unlike a line break, even an empty text run opens a paragraph, which then yields an
        // empty line at the end of the text.
        Append(paragraph, run.text, run.style);
        lastStyle = run.style;
        paragraphOpen = true;
    }
    // Text after the last "\n" is a line; a final "\n" itself does not start an empty one.
    if (paragraphOpen) breaker.Paragraph(paragraph, lastStyle);

    TLaidOutText out;
    out.lines = breaker.TakeLines();
    int widest = 0;
    for (const TLaidOutLine& line : out.lines) {
        out.height += line.height;
        widest = std::max(widest, line.width);
    }
    // Without wrapping there is no box width to align to, so lines are aligned against the widest
    // one.
    int alignWidth = boxWidth > 0 ? boxWidth : widest;
    // Centre wins if both vertical flags are set. Text 60 high in a box of 100 starts at 20 when
    // centred and 40 at the bottom; text taller than the box gets a negative offset and starts
    // above it.
    if (flags & kVAlignCenter)
        out.offsetY = (boxHeight - out.height) / 2;
    else if (flags & kVAlignBottom)
        out.offsetY = boxHeight - out.height;

    bool any = false;
    int top = out.offsetY;
    for (TLaidOutLine& line : out.lines) {
        line.top = top;
        top += line.height;
        if (flags & kHAlignCenter)
            line.left = (alignWidth - line.width) / 2;
        else if (flags & kHAlignRight)
            line.left = alignWidth - line.width;

        // Baselines line up on the line's largest font, centred in the line's height.
        const TPlacedRun* tallest = nullptr;
        // The strict comparison keeps the first of several equally large runs.
        for (const TPlacedRun& r : line.runs)
            if (!tallest || r.style.size > tallest->style.size) tallest = &r;
        int baseline = 0;
        if (tallest) {
            int ascent = 0, height = 0;
            measurer.FontMetrics(tallest->style, ascent, height);
            // With line height 20, font height 24 and ascent 19, the baseline is (20 - 24) / 2 +
            // 19 = 17. A smaller run with ascent 10 then starts 7 below the line's top.
            baseline = (line.height - height) / 2 + ascent;
        }
        for (TPlacedRun& r : line.runs) {
            int ascent = 0, height = 0;
            measurer.FontMetrics(r.style, ascent, height);
            // A run's width includes its outline on both sides, so the glyphs start one outline
            // width in, leaving room for the left edge.
            r.x += line.left + r.style.outline;
            r.y = line.top + baseline - ascent;
        }
        // Lines without width are left out, so an empty line cannot stretch the horizontal bounds.
        if (line.width > 0) {
            if (!any) {
                out.bounds.left = line.left;
                out.bounds.right = line.left + line.width;
                any = true;
            } else {
                out.bounds.left = std::min(out.bounds.left, line.left);
                out.bounds.right = std::max(out.bounds.right, line.left + line.width);
            }
        }
    }
    // Top and bottom describe the height of the text and leave out offsetY, while left and right
    // include alignment.
    out.bounds.top = 0;
    out.bounds.bottom = out.height;
    return out;
}
