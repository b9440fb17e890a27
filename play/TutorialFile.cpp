// The tutorial file's lines as notes.
#include "play/TutorialFile.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "frame/BlockFileReader.h"
#include "frame/TextHelpers.h"
#include "play/TutorialCodes.h"

namespace {

const int kNeededFields = 5;
// Far off the screen either way, and far from overflowing when the drawing adds its offsets.
const int kPositionLimit = 100000;

// A position field; text that is not a number reads as 0, which the log says.
int PositionField(const TBlockFileReader& reader, const TSharedString& field, const char* what) {
    if (!IsNumberText(field)) reader.Log(0, "%s '%s' is not a number; it reads as %d", what, field.CStr(), field.ToInt());
    const int value = field.ToInt();
    if (value < -kPositionLimit || value > kPositionLimit) {
        reader.Log(0, "%s %d is far off the screen; %d is used", what, value, value < 0 ? -kPositionLimit : kPositionLimit);
        return value < 0 ? -kPositionLimit : kPositionLimit;
    }
    return value;
}

float AngleField(const TBlockFileReader& reader, const TSharedString& field) {
    const double angle = std::atof(field.CStr());
    // An infinite or undefined turn would carry into every corner of the arrow's picture.
    if (!std::isfinite(angle) || std::fabs(angle) > 1e6) {
        reader.Log(0, "arrow angle '%s' is no usable number of radians; the arrow is not turned", field.CStr());
        return 0.0f;
    }
    return static_cast<float>(angle);
}

}  // namespace

bool ParseTutorialLine(const TBlockFileReader& reader, STutorialNote& note) {
    const std::vector<TSharedString> fields = SplitString(reader.Line(0), ',');
    if (fields.size() < static_cast<size_t>(kNeededFields)) {
        // A line without a label, picture and position has nothing to show; the note of the
        // line before stays.
        if (!fields.empty())
            reader.Log(0, "a note needs a type, a text label, a picture or '-', x and y; line skipped");
        return false;
    }
    STutorialNote read;
    const std::vector<TSharedString> type = SplitString(fields[0], '=');
    if (!type.empty()) read.type = TutorialCodeFromName(type[0]);
    if (type.size() >= 2) read.parameter = type[1];
    read.textLabel = fields[1];
    if (fields[2] != "-") read.picture = fields[2];
    read.x = PositionField(reader, fields[3], "x");
    read.y = PositionField(reader, fields[4], "y");
    if (fields.size() >= 6) read.arrowX = PositionField(reader, fields[5], "arrow x");
    if (fields.size() >= 7) read.arrowY = PositionField(reader, fields[6], "arrow y");
    if (fields.size() >= 8) read.arrowAngle = AngleField(reader, fields[7]);
    note = read;
    return true;
}

bool ReadTutorialNote(TBlockFileReader& reader, STutorialNote& note) {
    bool any = false;
    while (reader.NextBlock())
        if (ParseTutorialLine(reader, note)) any = true;
    return any;
}
