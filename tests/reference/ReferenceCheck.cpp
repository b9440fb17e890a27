/*
 * Loads a committed picture, compares a frame with it and turns a mismatch into two files and a
 * message. CheckAgainstReference clears the old output, gets the reference through ReadPicture and
 * returns an empty string on a match. ReadPicture works through the shared data folder and texture
 * cache: it switches the folder for the load and puts it back, but what the cache held before is
 * gone.
 */
#include "tests/reference/ReferenceCheck.h"

#include <filesystem>
#include <sstream>

#include "platform/files/VirtualFs.h"
#include "platform/video/TTexture.h"
#include "tests/support/PngWriter.h"

namespace refpics {

SPicture ReadPicture(const std::string& folder, const std::string& file) {
    SPicture picture;
    const std::string data = GetDataFolder();
    SetDataFolder(folder);
    // Afresh from the file, never a picture of the same name the cache kept from before.
    TTexture::ClearCache();
    TTextureRef texture = TTexture::Get(TSharedString(file));
    // Restored before the early return below, so a failed load leaves the data folder as it was
    // too.
    SetDataFolder(data);
    TPackedColor* pixels = nullptr;
    int pitch = 0;
    if (!texture || !texture->LockPixels(pixels, pitch)) return picture;
    picture.width = texture->GetWidth();
    picture.height = texture->GetHeight();
    // Rows lie pitch pixels apart, which need not equal the width; copying by row and column packs
    // them without gaps.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) picture.argb.push_back(pixels[y * pitch + x].argb);
    texture->UnlockPixels();
    return picture;
}

std::string CheckAgainstReference(const std::string& name, const SPicture& actual, const SReferenceFolders& folders,
                                  const STolerance& tolerance) {
    const std::string committed = folders.pictures + "/" + name + ".png";
    const std::string actualPath = folders.output + "/" + name + ".actual.png";
    const std::string diffPath = folders.output + "/" + name + ".diff.png";
    std::error_code ec;
    // With an error code, a file that isn't there raises no exception.
    std::filesystem::remove(actualPath, ec);
    std::filesystem::remove(diffPath, ec);

    const SPicture expected = ReadPicture(folders.pictures, name + ".png");
    const SComparison result = ComparePictures(expected, actual, tolerance.channel);
    // Returning before the folder is made means a passing check creates nothing.
    if (result.Matches(tolerance)) return std::string();

    std::ostringstream failure;
    // An error here isn't reported by itself; the writes below then fail and the message says so.
    std::filesystem::create_directories(folders.output, ec);
    const SPicture diff = DiffPicture(expected, actual, tolerance.channel);
    const bool frameWritten = testsupport::WritePng(actualPath, actual.width, actual.height, actual.argb);
    const bool diffWritten = testsupport::WritePng(diffPath, diff.width, diff.height, diff.argb);
    // Asked first, because a missing reference would otherwise be described as a difference in
    // size.
    if (expected.argb.empty())
        failure << "no picture " << committed << " to compare with; make it with tools/renew-pictures.sh.";
    else
        failure << name << " does not look as " << committed << ": " << Describe(result, tolerance) << ".";
    failure << "\nThe frame: " << (frameWritten ? actualPath : "(could not be written to " + actualPath + ")");
    failure << "\nThe difference: " << (diffWritten ? diffPath : "(could not be written to " + diffPath + ")");
    failure << "\nIf the change is meant, renew the pictures with tools/renew-pictures.sh.";
    return failure.str();
}

}  // namespace refpics
