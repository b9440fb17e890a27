#pragma once
// Data and user folders in fresh temporary folders for each test.
#include <gtest/gtest.h>

#include "platform/files/VirtualFs.h"
#include "tests/support/TestSupport.h"

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDataFolder(data.Path());
        SetUserFolder(user.Path());
    }
    void TearDown() override {
        SetDataFolder("");
        SetUserFolder("");
    }

    testsupport::TempDir data;
    testsupport::TempDir user;
};
