#pragma once
// Runs RunBatch on an input held in memory and returns what it wrote and its status.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "cli/Batch.h"

inline std::pair<int, std::string> RunBatchOn(const std::string& input) {
    // Closed and freed however RunBatch ends: it throws for a refused input (a foreign encoding).
    struct Close {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    // fmemopen refuses an empty buffer; a temporary file stands in for it.
    const std::unique_ptr<std::FILE, Close> in(
        input.empty() ? std::tmpfile()
                      : fmemopen(const_cast<char*>(input.data()), input.size(), "r"));
    char* outData = nullptr;
    std::size_t outSize = 0;
    // Declared before the stream, so destroyed after it: closing the stream may move the buffer.
    struct FreeAtEnd {
        char*& data;
        ~FreeAtEnd() { std::free(data); }
    } freeAtEnd{outData};
    std::unique_ptr<std::FILE, Close> out(open_memstream(&outData, &outSize));
    if (in == nullptr || out == nullptr) std::abort();
    // The lines naming bad characters are not kept: the callers check standard output.
    const int status = RunBatch(in.get(), out.get(), BoxesToOutcome, [](std::string_view) {});
    out.reset();  // sets outData and outSize to what was written
    return {status, std::string(outData, outSize)};
}
