// The files the game and the tests take from the system (fonts, the sound tool) must come from
// packages that tools/deps.sh installs: a fresh machine gets only what that list names.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/VirtualFs.h"
#include "platform/text/FontTable.h"
#include "tests/support/TestSupport.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Trim(const std::string& s) {
    const size_t from = s.find_first_not_of(" \t\r");
    if (from == std::string::npos) return std::string();
    return s.substr(from, s.find_last_not_of(" \t\r") - from + 1);
}

// The words of the installer's PKGS=( ... ) list.
std::set<std::string> InstallerPackages() {
    const std::string script = ReadFile(std::string(GAME_SOURCE_DIR) + "/tools/deps.sh");
    const size_t open = script.find("PKGS=(");
    const size_t close = script.find(')', open);
    std::set<std::string> packages;
    if (open == std::string::npos || close == std::string::npos) return packages;
    std::istringstream words(script.substr(open + 6, close - open - 6));
    for (std::string w; words >> w;) packages.insert(w);
    return packages;
}

// The packages that own `path` ("a, b: /path" from dpkg-query, architecture suffixes cut).
std::vector<std::string> Owners(const std::string& path) {
    std::vector<std::string> owners;
    FILE* pipe = popen(("dpkg-query -S '" + path + "' 2>/dev/null").c_str(), "r");
    if (!pipe) return owners;
    std::string out;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    const size_t colon = out.find(": ");
    if (colon == std::string::npos) return owners;
    std::istringstream names(out.substr(0, colon));
    for (std::string name; std::getline(names, name, ',');) {
        name = Trim(name);
        owners.push_back(name.substr(0, name.find(':')));
    }
    return owners;
}

bool HaveDpkg() { return std::system("dpkg-query --version >/dev/null 2>&1") == 0; }

// Every font name of the shipped table, the default ("") included.
std::vector<std::string> ShippedFontNames() {
    std::vector<std::string> names{""};
    std::istringstream lines(ReadFile(testsupport::SourceDataDir() + "/fonts/fonts.txt"));
    for (std::string line; std::getline(lines, line);) {
        line = line.substr(0, line.find('#'));
        const size_t eq = line.find('=');
        if (eq != std::string::npos) names.push_back(Trim(line.substr(0, eq)));
    }
    return names;
}

}  // namespace

TEST(InstallList, CoversEverySystemFileTheGameAndTheTestsUse) {
    if (!HaveDpkg()) GTEST_SKIP() << "not a Debian system";
    const std::set<std::string> listed = InstallerPackages();
    ASSERT_FALSE(listed.empty()) << "no PKGS list in tools/deps.sh";

    std::vector<std::string> needed;
    SetDataFolder(testsupport::SourceDataDir());
    ResetFontTable();
    for (const std::string& name : ShippedFontNames()) {
        const std::string path = ResolveFontPath(name);
        ASSERT_FALSE(path.empty()) << "font '" << name << "' is nowhere";
        // Fonts the data folder brings itself need no package.
        if (path.compare(0, std::string(kSystemFontFolder).size(), kSystemFontFolder) == 0) needed.push_back(path);
    }
    ResetFontTable();
    SetDataFolder("data");
    // The text tests draw with these too; the sound tests make their sounds with sox.
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSerif.ttf", "DejaVuSansMono.ttf"})
        needed.push_back(std::string(kSystemFontFolder) + "/" + font);
    needed.push_back("/usr/bin/sox");

    for (const std::string& path : needed) {
        const std::vector<std::string> owners = Owners(path);
        ASSERT_FALSE(owners.empty()) << path << " belongs to no installed package";
        bool covered = false;
        for (const std::string& o : owners) covered = covered || listed.count(o) > 0;
        EXPECT_TRUE(covered) << path << " comes from " << owners.front() << ", which tools/deps.sh does not install";
    }
}
