#pragma once
// Runs RunBatch on an input held in memory and returns what it wrote and its status.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "cli/Batch.h"

inline std::pair<int, std::string> RunBatchOn(const std::string& input) {
    // fmemopen refuses an empty buffer; a temporary file stands in for it.
    std::FILE* in = input.empty()
                        ? std::tmpfile()
                        : fmemopen(const_cast<char*>(input.data()), input.size(), "r");
    char* outData = nullptr;
    std::size_t outSize = 0;
    std::FILE* out = open_memstream(&outData, &outSize);
    if (in == nullptr || out == nullptr) std::abort();
    // The lines naming bad characters are not kept: the callers check standard output.
    const int status = RunBatch(in, out, BoxesToOutcome, [](std::string_view) {});
    std::fclose(in);
    std::fclose(out);
    std::string output(outData, outSize);
    std::free(outData);
    return {status, output};
}
