#pragma once
// A fresh user folder for each test, the files in it read and written as bytes, and the log.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/FileHandle.h"
#include "platform/files/VirtualFs.h"
#include "tests/support/TestSupport.h"

class UserFilesTest : public ::testing::Test {
protected:
    void SetUp() override { SetUserFolder(user.Path()); }
    void TearDown() override {
        SetRenameFailsForTests(false);
        SetUserFolder("");
    }

    std::string PathOf(const std::string& name) const { return user.Path() + "/" + name; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }
    std::string Read(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::string& name, const std::string& bytes) const { user.Write(name, bytes); }

    testsupport::TempDir user;
};

// Bytes from numbers and characters: Bytes({3, 'A', 'n', 'n'}).
inline std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}
