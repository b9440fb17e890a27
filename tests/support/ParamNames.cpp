/*
 * Turns free text into test names and makes unnamed parameterised cases show up as failures.
 * CheckParamNames walks the registered suites, picks those with index-only names through
 * NamedByIndex, and registers one TUnnamedCases test for each. It has to run after InitGoogleTest,
 * which expands the parameterised suites, and before RUN_ALL_TESTS.
 */
#include "tests/support/ParamNames.h"

#include <cctype>
#include <set>

namespace testsupport {

std::string ParamName(const std::string& text, size_t index) {
    std::string out;
    // The unsigned type keeps bytes above 127 within the range isalnum accepts.
    for (unsigned char c : text) {
        if (std::isalnum(c))
            out += static_cast<char>(c);
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? "case_" + std::to_string(index) : out;
}

namespace {

// A case named by its index alone, the mark of a missing name generator.
bool NamedByIndex(const ::testing::TestInfo& info) {
    // Plain tests have no parameter, so a slash or digits in their names do not count.
    if (!info.value_param()) return false;
    const std::string name = info.name();
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos || slash + 1 == name.size()) return false;
    // Only digits after the last slash count: "Splits/12" matches, "Splits/a12" does not.
    for (size_t i = slash + 1; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

class TUnnamedCases : public ::testing::Test {
public:
    explicit TUnnamedCases(std::string suite) : mSuite(std::move(suite)) {}
    void TestBody() override {
        ADD_FAILURE() << "the cases of " << mSuite << " are named by index: give its "
                      << "INSTANTIATE_TEST_SUITE_P a name generator (tests/support/ParamNames.h)";
    }

private:
    std::string mSuite;
};

}  // namespace

void CheckParamNames() {
    ::testing::UnitTest* unit = ::testing::UnitTest::GetInstance();
    // Suites are gathered first and registered afterwards, because registering adds to the list
    // being walked. The set keeps one entry per suite however many of its cases match.
    std::set<std::string> suites;
    for (int s = 0; s < unit->total_test_suite_count(); ++s) {
        const ::testing::TestSuite* suite = unit->GetTestSuite(s);
        for (int t = 0; t < suite->total_test_count(); ++t)
            if (NamedByIndex(*suite->GetTestInfo(t))) suites.insert(suite->name());
    }
    for (const std::string& suite : suites) {
        // One failing case per such suite, named after it (so unique across the test programs).
        std::string name = ParamName(suite, 0);
        ::testing::RegisterTest("ParamNames", ("NameGeneratorFor_" + name).c_str(), nullptr, nullptr, __FILE__,
                                __LINE__, [suite]() -> ::testing::Test* { return new TUnnamedCases(suite); });
    }
}

}  // namespace testsupport
