// Symbolic links in the data and user folders: a link may point anywhere, but no virtual path
// may read, write or delete outside its root through one.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files/FileHandle.h"
#include "tests/platform/files/FilesFixture.h"

namespace fs = std::filesystem;
using testsupport::LogCapture;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Adds a third folder that is neither root and fills it with files of known contents, so a read,
// write or delete that slips through a link shows up there.
class LinkTest : public FilesTest {
protected:
    void SetUp() override {
        // This override hides the fixture's own SetUp, which must still run or the data and user
        // folders would not be set.
        FilesTest::SetUp();
        outside.Write("secret.txt", "secret");
        outside.Write("victim.cfg", "keep me");
        outside.Write("deep/secret.txt", "deep secret");
    }
    // The target is stored as given and need not exist; a relative one counts from the folder that
    // holds the link. The error code makes a failure a test message in place of an exception.
    void Link(const std::string& target, const std::string& link) {
        std::error_code ec;
        fs::create_symlink(target, link, ec);
        ASSERT_FALSE(ec) << link << ": " << ec.message();
    }

    testsupport::TempDir outside;
};

}  // namespace

TEST_F(LinkTest, LinksOutOfTheDataFolderAreRefusedWithALogLine) {
    data.Write("scripts/a.lua", "inside");
    Link(outside.Path(), data.Path() + "/out");
    Link(outside.Path() + "/secret.txt", data.Path() + "/secret.txt");
    Link("out", data.Path() + "/hop");                 // a link to a link that leads out
    Link("../..", data.Path() + "/scripts/up");        // relative, up past the root
    Link(data.Path() + "/scripts", data.Path() + "/alias");  // links inside stay usable
    Link("scripts/a.lua", data.Path() + "/copy.lua");

    // "scripts/up" leads to the folder that holds the data folder. Adding the name of the outside
    // folder reaches the same secret file when the two lie side by side.
    const std::string beside = "scripts/up/" + fs::path(outside.Path()).filename().string() + "/secret.txt";
    // "Out/Deep" does not match the link as written, so the check must also hold for names found
    // by ignoring case. The bare "out" tests the link itself as the last part of a path.
    for (const std::string& path : {std::string("out/secret.txt"), std::string("Out/Deep/secret.txt"),
                                    std::string("secret.txt"), std::string("hop/secret.txt"), beside,
                                    std::string("out")}) {
        LogCapture log;
        std::string bytes = "unchanged", real;
        // The false silences the line for a missing file, but a link leading outside is still
        // logged. That gives two lines by the time of the count: one from this call and one from
        // ResolvePath.
        EXPECT_FALSE(ReadWholeFile(path.c_str(), bytes, false)) << path;
        EXPECT_TRUE(bytes.empty()) << path;
        EXPECT_FALSE(ResolvePath(path.c_str(), false, real)) << path;
        EXPECT_EQ(log.Count("leads outside its folder"), 2) << path;
        EXPECT_EQ(OpenFileHandle(path.c_str(), 1), nullptr) << path;
    }
    LogCapture log;
    // The last path needs both a search ignoring case and a link, and still ends inside the root.
    for (const char* path : {"alias/a.lua", "copy.lua", "Alias/A.lua"}) {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
        EXPECT_EQ(bytes, "inside") << path;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LinkTest, LinksInTheUserFolderCannotWriteOrDeleteOutsideIt) {
    Link(outside.Path(), user.Path() + "/out");
    Link(outside.Path() + "/victim.cfg", user.Path() + "/settings.cfg");
    // Nothing exists at this target, so a write that followed the link would create a file
    // outside.
    Link(outside.Path() + "/made-by-link.dat", user.Path() + "/dangling.dat");

    LogCapture log;
    EXPECT_EQ(OpenFileHandle("user:out/new.dat", 2), nullptr);
    EXPECT_EQ(OpenFileHandle("user:out/deep/secret.txt", 2), nullptr);
    EXPECT_EQ(OpenFileHandle("user:settings.cfg", 2), nullptr);
    EXPECT_EQ(OpenFileHandle("user:settings.cfg", 1), nullptr);
    EXPECT_FALSE(DeleteUserFile("out/victim.cfg"));
    EXPECT_FALSE(DeleteUserFile("user:out/secret.txt"));
    // Four opens and two deletes were refused, each with at least one line.
    EXPECT_GE(log.Count("leads outside its folder"), 6);
    EXPECT_FALSE(fs::exists(outside.Path() + "/new.dat"));
    EXPECT_EQ(Slurp(outside.Path() + "/victim.cfg"), "keep me");
    EXPECT_EQ(Slurp(outside.Path() + "/secret.txt"), "secret");
    EXPECT_EQ(Slurp(outside.Path() + "/deep/secret.txt"), "deep secret");
    int entries = 0;
    for (const auto& e : fs::recursive_directory_iterator(outside.Path())) (void)e, ++entries;
    // The four are secret.txt, victim.cfg, the folder deep and the secret.txt inside it, since the
    // recursive walk counts folders too.
    EXPECT_EQ(entries, 4) << "no temporary file was left outside either";

    // A link that points nowhere is replaced by the file written in its place, inside.
    TFileHandle* out = OpenFileHandle("user:dangling.dat", 2);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->Write("d", 1), 1);
    CloseFileHandle(out);
    EXPECT_FALSE(fs::exists(outside.Path() + "/made-by-link.dat"));
    // Looks at the entry itself and not at what it points to. Slurp would follow a link, so
    // reading the right byte would not prove that the link is gone.
    EXPECT_FALSE(fs::is_symlink(user.Path() + "/dangling.dat"));
    EXPECT_EQ(Slurp(user.Path() + "/dangling.dat"), "d");
    // Ordinary user files are untouched by all this.
    out = OpenFileHandle("user:saves/slot.dat", 2);
    ASSERT_NE(out, nullptr);
    // Closed with nothing written, the handle still leaves a file, as the delete that follows
    // needs one.
    CloseFileHandle(out);
    EXPECT_TRUE(DeleteUserFile("saves/slot.dat"));
}
