// The running test's name as one folder name: the "/" of a parameterised
// test would make a folder below another one that nothing removes.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace support {

inline std::string flat_test_name() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

} // namespace support
