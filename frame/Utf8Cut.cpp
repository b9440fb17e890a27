#include "frame/Utf8Cut.h"

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

TSharedString CutUtf8(const TSharedString& text, int maxBytes) {
    if (maxBytes <= 0) return TSharedString();
    if (text.Length() <= maxBytes) return text;
    const std::string& s = text.Str();
    // The character the cut falls in goes whole: back up to its lead byte, at most three bytes
    // (a sequence is four at most); bytes that are no UTF-8 are cut where the budget ends.
    const size_t budget = static_cast<size_t>(maxBytes);
    size_t cut = budget;
    while (cut > 0 && budget - cut < 3 && IsContinuation(s[cut])) --cut;
    if (IsContinuation(s[cut])) cut = budget;
    return TSharedString(s.substr(0, cut));
}
