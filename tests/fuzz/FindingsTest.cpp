// Inputs the fuzzers in fuzz/ found wrong, each kept as a regression test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "boxes/Fault.h"
#include "rtl/Exceptions.h"
#include "rtl/StrToInt.h"
#include "tests/support/BatchStreams.h"

namespace {

using namespace std::string_literals;

// A box text with a NUL byte was quoted only up to the NUL: the message came from what(), a
// C string. The batch line read "error: '1." and lost the rest of the sentence.
TEST(FuzzFindings, RefusedTextWithNulIsQuotedWhole) {
    try {
        rtl::StrToInt("1\0002"s);
        FAIL() << "'1\\0002' was accepted";
    } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(e.message(), "'1\0002' is not a valid integer value"s);
        EXPECT_EQ(FaultOf(e).text, "'1\0002' is not a valid integer value."s);
    }
}

// The NUL itself is shown escaped, so the line stays printable.
TEST(FuzzFindings, BatchLineWithNulInABoxGetsTheWholeMessage) {
    const auto [status, output] = RunBatchOn("1\0002\t1\t10\t0\n16\tFF\t10\t0\n"s);
    EXPECT_EQ(output, "error: '1\\x002' is not a valid integer value.\n255\n"s);
    EXPECT_EQ(status, 1);
}

}  // namespace
