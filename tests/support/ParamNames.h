#pragma once
// Names of parameterised test cases. Without a name generator a case is named by its index, and
// CTest shows the bytes of its parameter (heap addresses included): names nobody can select with
// `ctest -R` and that change from run to run. Every INSTANTIATE_TEST_SUITE_P passes one of these.
#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// A test name from a case's description: letters and digits kept, every run of other
// characters one '_' ("split at the first =" gives "split_at_the_first"). Empty: "case_<index>".
std::string ParamName(const std::string& text, size_t index);

// The name generator for cases described by a text member: NamedBy<&SCase::what>().
template <auto Member>
struct NamedBy {
    template <class TParam>
    std::string operator()(const ::testing::TestParamInfo<TParam>& info) const {
        return ParamName(std::string(info.param.*Member), info.index);
    }
};

// Called by every test program before its tests run: each suite whose cases are still named
// by index gets a failing case "ParamNames.NameGeneratorFor_<suite>".
void CheckParamNames();

}  // namespace testsupport
