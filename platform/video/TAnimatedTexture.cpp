// The animation file: <animation image=...> with <frames>/<frame> and <sequence> elements
// (see README.md).
#include "platform/video/TAnimatedTexture.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "platform/core/Log.h"
#include "platform/files/VirtualFs.h"

namespace {
// Made on first use and never destroyed, so no textures are released during static destruction at
// exit. A null entry records a file that failed to load.
std::map<std::string, TAnimatedTextureRef>& Cache() {
    static auto* cache = new std::map<std::string, TAnimatedTextureRef>();
    return *cache;
}

// The fallback serves both for a missing attribute and for one that is no integer.
int IntAttr(const tinyxml2::XMLElement* e, const char* name, int fallback) {
    int v = fallback;
    return e->QueryIntAttribute(name, &v) == tinyxml2::XML_SUCCESS ? v : fallback;
}

bool BoolAttr(const tinyxml2::XMLElement* e, const char* name, bool fallback) {
    const char* v = e->Attribute(name);
    if (!v) return fallback;
    std::string s(v);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The fallback covers only a missing attribute: any other text, an empty one included, means
    // false.
    return s == "1" || s == "true" || s == "yes";
}

// The time of one step: "ms", else "fps", else the fallback; cut to kAnimMaxStepMs (a looping
// sequence adds its steps up, and "fps" near 0 would be a time no integer holds).
// `cutLogged` keeps it to one log line per file.
uint32_t StepMs(const tinyxml2::XMLElement* e, uint32_t fallback, const TSharedString& nameForLog, bool& cutLogged) {
    double ms = -1;
    // The -1 stands for a missing "ms", so a negative value in the file also moves on to "fps". A
    // 0 is accepted and wins over "fps". The 0.5 added to the "fps" result rounds it: 24 gives
    // 42.17, stored as 42.
    const int whole = IntAttr(e, "ms", -1);
    float fps = 0;
    if (whole >= 0)
        ms = whole;
    else if (e->QueryFloatAttribute("fps", &fps) == tinyxml2::XML_SUCCESS && fps > 0)
        ms = 1000.0f / fps + 0.5f;
    else
        return fallback;
    // Has to come before the cast, since a double too large for uint32_t has no defined
    // conversion. A tiny "fps" may even give infinity, which fails this test too.
    if (!(ms <= kAnimMaxStepMs)) {
        if (!cutLogged)
            DebugPrintf("TAnimatedTexture: \"%s\": a step of more than %u ms is cut to that", nameForLog.CStr(),
                        kAnimMaxStepMs);
        cutLogged = true;
        return kAnimMaxStepMs;
    }
    return static_cast<uint32_t>(ms);
}

// Frame places and registration points from the file; anything beyond this is no real frame
// and would overflow the sums of the grid.
const int kMaxFramePlace = 1 << 20;

bool PlaceOk(int v) { return v >= -kMaxFramePlace && v <= kMaxFramePlace; }
// Refusing 0 also protects the grid's divisions by width and height.
bool SideOk(int v) { return v > 0 && v <= kAnimMaxFrameSide; }

// "0-5,7,9-6": ranges both ways. False on anything else.
// A bad file must not make us allocate without limit.
const int kMaxFrames = 10000;

// For example, "0-2,5,4-3" gives 0, 1, 2, 5, 4, 3. On false, `out` keeps the frames read before
// the error, and FromXml still makes steps of them. An empty text is an error, as a number must
// come first.
bool ParseFrameList(const std::string& text, std::vector<int>& out) {
    size_t i = 0;
    auto skipSpace = [&] { while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i; };
    auto number = [&](int& v) {
        skipSpace();
        const size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        // At most six digits, so atoi can't overflow. No sign is accepted; '-' only joins the ends
        // of a range.
        if (i == start || i - start > 6) return false;
        v = std::atoi(text.substr(start, i - start).c_str());
        skipSpace();
        return true;
    };
    while (true) {
        int a, b;
        if (!number(a)) return false;
        b = a;
        if (i < text.size() && text[i] == '-') {
            ++i;
            if (!number(b)) return false;
        }
        // The end is tested after the frame is added, so both ends are included and a single
        // number runs once. The limit is tested before each one, so "0-999999" stops at kMaxFrames
        // entries.
        for (int f = a;; f += (b >= a ? 1 : -1)) {
            if (static_cast<int>(out.size()) >= kMaxFrames) return false;
            out.push_back(f);
            if (f == b) break;
        }
        // The text may end only after a number; a trailing comma goes round again and fails there.
        if (i >= text.size()) return true;
        if (text[i] != ',') return false;
        ++i;
    }
}

// Keeps the slash, so a picture's name can be appended directly; a path without one gives an empty
// folder.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string AnimationFile(const TSharedString& name) {
    std::string file = name.Str();
    std::string lower(file);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only the test ignores case, the name keeps its own: "Fire.XML" stays as it is, "Fire"
    // becomes "Fire.xml".
    if (lower.size() < 4 || lower.compare(lower.size() - 4, 4, ".xml") != 0) file += ".xml";
    return file;
}
}  // namespace

TAnimatedTextureRef TAnimatedTexture::Get(const TSharedString& name) {
    if (name.IsEmpty()) return TAnimatedTextureRef();
    const std::string file = AnimationFile(name);
    // The data folder is part of the key, so the same name under another data folder is loaded
    // separately.
    const std::string key = GetDataFolder() + '\n' + file;
    auto found = Cache().find(key);
    if (found != Cache().end()) return found->second;
    std::string bytes;
    TAnimatedTextureRef anim;
    if (ReadWholeFile(file, bytes, false)) anim = FromXml(bytes, FolderOf(file), file);
    // Failures are stored as well: a missing or bad file is read and logged once, then gives null
    // until ClearCache.
    Cache()[key] = anim;
    return anim;
}

// Gathers the pictures of all animations not cached yet and passes them on in one call. No
// animation is built or cached here, so Get still does the full load.
void TAnimatedTexture::Preload(const std::vector<TSharedString>& names) {
    std::vector<TSharedString> pictures;
    for (const TSharedString& name : names) {
        if (name.IsEmpty()) continue;
        const std::string file = AnimationFile(name);
        if (Cache().count(GetDataFolder() + '\n' + file)) continue;
        // Only the picture's name is read here; Get reads the file again and says what is wrong.
        std::string bytes;
        tinyxml2::XMLDocument doc;
        if (!ReadWholeFile(file, bytes, false) || doc.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS) continue;
        const tinyxml2::XMLElement* root = doc.RootElement();
        const char* image = root && std::string(root->Name()) == "animation" ? root->Attribute("image") : nullptr;
        // Put together as FromXml does it, so that its TTexture::Get later asks for the very name
        // preloaded here.
        if (image) pictures.push_back(TSharedString(FolderOf(file) + image));
    }
    TTexture::Preload(pictures);
}

// Animations still referenced elsewhere live on; the next Get of the same name reads the file
// again and makes a separate object.
void TAnimatedTexture::ClearCache() { Cache().clear(); }

// Works in two passes, frames first and sequences second, because a sequence's frame numbers are
// checked against the final count and it may stand before the frames in the file. A bad root or
// missing picture fails the whole animation, while a bad element is logged and skipped.
TAnimatedTextureRef TAnimatedTexture::FromXml(const std::string& xml, const TSharedString& folder,
                                              const TSharedString& nameForLog) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        DebugPrintf("TAnimatedTexture: \"%s\" is not valid XML: %s", nameForLog.CStr(), doc.ErrorStr());
        return TAnimatedTextureRef();
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::string(root->Name()) != "animation" || !root->Attribute("image")) {
        DebugPrintf("TAnimatedTexture: \"%s\" needs an <animation image=\"...\"> root", nameForLog.CStr());
        return TAnimatedTextureRef();
    }
    TAnimatedTextureRef anim(new TAnimatedTexture());
    anim->mName = nameForLog;
    anim->mImage = TTexture::Get(folder + root->Attribute("image"));
    if (!anim->mImage) {
        DebugPrintf("TAnimatedTexture: \"%s\" has no picture", nameForLog.CStr());
        return TAnimatedTextureRef();
    }
    const int imageW = anim->mImage->GetWidth(), imageH = anim->mImage->GetHeight();

    for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string tag = e->Name();
        if (tag == "frames") {
            // The fallback 0 makes a missing width or height fail the check below.
            const int w = IntAttr(e, "width", 0), h = IntAttr(e, "height", 0);
            if (!SideOk(w) || !SideOk(h)) {
                DebugPrintf("TAnimatedTexture: \"%s\": <frames> needs a width and height from 1 to %d",
                            nameForLog.CStr(), kAnimMaxFrameSide);
                continue;
            }
            const int left = IntAttr(e, "left", 0), top = IntAttr(e, "top", 0);
            // The registration point is relative to the frame's own corner, not to the image, and
            // defaults to the frame's middle.
            const TIntPoint origin(IntAttr(e, "originX", w / 2), IntAttr(e, "originY", h / 2));
            if (!PlaceOk(left) || !PlaceOk(top) || !PlaceOk(origin.x) || !PlaceOk(origin.y)) {
                DebugPrintf("TAnimatedTexture: \"%s\": <frames> lies beyond %d pixels; skipped", nameForLog.CStr(),
                            kMaxFramePlace);
                continue;
            }
            // By default as many whole frames as fit: an image 256 wide with frames of 60 gives 4
            // columns. At least 1 is kept even when `left` lies past the image, since the placing
            // below divides by it.
            const int columns =
                std::min(kMaxFrames, std::max(1, IntAttr(e, "columns", std::max(1, (imageW - left) / w))));
            const int rows = std::max(0, (imageH - top) / h);
            // Columns may reach kMaxFrames whatever the image's width, so the product is taken in
            // 64 bits.
            const long long fitting = static_cast<long long>(columns) * rows;
            // The default is cut to one above the limit: small enough for an int, yet still large
            // enough to set off the message below.
            long long count = IntAttr(e, "count", static_cast<int>(std::min<long long>(fitting, kMaxFrames + 1)));
            if (count > kMaxFrames - anim->GetFrameCount()) {
                DebugPrintf("TAnimatedTexture: \"%s\": more than %d frames; the rest are left out", nameForLog.CStr(),
                            kMaxFrames);
                // Only the room left by frames already added is used, so several <frames> elements
                // share one limit.
                count = kMaxFrames - anim->GetFrameCount();
            }
            for (int i = 0; i < count; ++i) {
                TAnimFrame f;
                // Fills row by row: with 4 columns of 64 x 48, frame 5 lies at left + 64, top +
                // 48.
                const int x = left + (i % columns) * w, y = top + (i / columns) * h;
                f.source = TIntRect(x, y, x + w, y + h);
                f.origin = origin;
                anim->mFrames.push_back(f);
            }
        } else if (tag == "frame") {
            TAnimFrame f;
            const int x = IntAttr(e, "x", 0), y = IntAttr(e, "y", 0);
            if (!PlaceOk(x) || !PlaceOk(y)) {
                DebugPrintf("TAnimatedTexture: \"%s\": <frame> lies beyond %d pixels; skipped", nameForLog.CStr(),
                            kMaxFramePlace);
                continue;
            }
            // Without a size the frame takes all of the image to the right of and below its
            // corner. A corner outside the image gives a side of 0 or less, which is refused
            // below.
            const int w = IntAttr(e, "width", imageW - x), h = IntAttr(e, "height", imageH - y);
            f.origin = TIntPoint(IntAttr(e, "originX", w / 2), IntAttr(e, "originY", h / 2));
            if (!SideOk(w) || !SideOk(h) || !PlaceOk(f.origin.x) || !PlaceOk(f.origin.y)) {
                DebugPrintf("TAnimatedTexture: \"%s\": <frame> needs a width and height from 1 to %d and a "
                            "registration point within %d pixels; skipped",
                            nameForLog.CStr(), kAnimMaxFrameSide, kMaxFramePlace);
                continue;
            }
            f.source = TIntRect(x, y, x + w, y + h);
            anim->mFrames.push_back(f);
        }
    }
    // Also reached when every frame element was skipped, so an animation handed out has at least
    // one frame, number 0.
    if (anim->mFrames.empty()) {  // the whole picture, one frame
        TAnimFrame f;
        f.source = TIntRect(0, 0, imageW, imageH);
        f.origin = TIntPoint(imageW / 2, imageH / 2);
        anim->mFrames.push_back(f);
    }
    const int frameCount = anim->GetFrameCount();
    bool cutLogged = false;

    for (const tinyxml2::XMLElement* e = root->FirstChildElement("sequence"); e;
         e = e->NextSiblingElement("sequence")) {
        TAnimSequence seq;
        seq.name = e->Attribute("name") ? e->Attribute("name") : "";
        seq.loop = BoolAttr(e, "loop", false);
        // The sequence's time is the fallback for its <step> elements, which may each set their
        // own.
        const uint32_t ms = StepMs(e, 100, nameForLog, cutLogged);
        std::vector<int> order;
        if (const char* list = e->Attribute("frames")) {
            if (!ParseFrameList(list, order))
                DebugPrintf("TAnimatedTexture: \"%s\": bad frame list \"%s\" in sequence \"%s\"",
                            nameForLog.CStr(), list, seq.name.CStr());
        }
        // The listed frames come first and any <step> elements are added after them.
        for (int f : order) seq.steps.push_back(TAnimStep{f, ms});
        for (const tinyxml2::XMLElement* s = e->FirstChildElement("step"); s; s = s->NextSiblingElement("step"))
            seq.steps.push_back(TAnimStep{IntAttr(s, "frame", 0), StepMs(s, ms, nameForLog, cutLogged)});
        // Tests whether the attribute is there, not whether it could be read: a bad list doesn't
        // turn into a run through all frames.
        if (!e->Attribute("frames") && !e->FirstChildElement("step"))
            for (int f = 0; f < frameCount; ++f) seq.steps.push_back(TAnimStep{f, ms});
        const size_t before = seq.steps.size();
        // Only the steps naming missing frames go; the others still play, in the same order. With
        // 4 frames, "2-5" keeps 2 and 3.
        seq.steps.erase(std::remove_if(seq.steps.begin(), seq.steps.end(),
                                       [frameCount](const TAnimStep& s) { return s.frame < 0 || s.frame >= frameCount; }),
                        seq.steps.end());
        if (seq.steps.size() != before)
            DebugPrintf("TAnimatedTexture: \"%s\": sequence \"%s\" names frames beyond the %d there are",
                        nameForLog.CStr(), seq.name.CStr(), frameCount);
        if (seq.name.IsEmpty() || seq.steps.empty()) {
            DebugPrintf("TAnimatedTexture: \"%s\": a sequence without a name or steps is skipped", nameForLog.CStr());
            continue;
        }
        // Sprites keep plain pointers to these sequences, so the vector must not change once the
        // animation has been handed out.
        anim->mSequences.push_back(seq);
    }
    return anim;
}

// An index out of range gives null, which the callers here test for.
const TAnimFrame* TAnimatedTexture::GetFrame(int index) const {
    if (index < 0 || index >= GetFrameCount()) return nullptr;
    return &mFrames[static_cast<size_t>(index)];
}

// When two sequences share a name, the first in the file wins.
const TAnimSequence* TAnimatedTexture::FindSequence(const TSharedString& name) const {
    for (const TAnimSequence& s : mSequences)
        if (s.name == name) return &s;
    return nullptr;
}

bool TAnimatedTexture::CopyFrameTo(int index, const TTextureRef& target) const {
    const TAnimFrame* f = GetFrame(index);
    if (!f || !target || !mImage) return false;
    // The frame lands in the target's top left corner; its registration point plays no part.
    return target->CopyRect(mImage, f->source, 0, 0);
}

void TAnimatedTexture::DrawFrame(int index, const TDrawSpec& spec) const {
    const TAnimFrame* f = GetFrame(index);
    if (!f || !mImage) return;
    TDrawSpec s(spec);
    // Works on a copy of the caller's spec. A source rectangle or pivot already set there is
    // replaced by the frame's own, so the registration point becomes the pivot.
    s.flags |= kDrawSourceRect | kDrawPivot;
    s.source = f->source;
    s.pivot = TVec2(static_cast<float>(f->origin.x), static_cast<float>(f->origin.y));
    mImage->Draw(s);
}
