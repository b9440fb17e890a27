#pragma once
// One rendered frame against its committed picture: the comparison, and what a failure leaves
// behind for a person to look at.
#include <string>

#include "tests/reference/PictureCompare.h"

namespace refpics {

struct SReferenceFolders {
    std::string pictures;  // the committed <name>.png
    std::string output;    // where a failure leaves <name>.actual.png and <name>.diff.png
};

// The picture `file` of `folder` as the file holds it now, through the engine's own loader;
// empty when there is none.
SPicture ReadPicture(const std::string& folder, const std::string& file);

// "" when `actual` matches <pictures>/<name>.png within `tolerance`. Otherwise writes the frame
// and the picture of the difference into the output folder (made when missing) and returns the
// failure, which names both files. Either way a frame or difference an earlier run left for
// `name` is removed first, so the output folder only ever shows this run's failures.
std::string CheckAgainstReference(const std::string& name, const SPicture& actual, const SReferenceFolders& folders,
                                  const STolerance& tolerance);

}  // namespace refpics
