#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The entry point libFuzzer calls, and the replay program in builds without libFuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

// An invariant the input broke: reported and aborted, so that the fuzzer keeps the input as a
// finding. Only the decoder's own Error is an accepted outcome; anything else escaping a target
// (another exception, a sanitizer report) is a finding too.
inline void fuzzCheck(bool holds, const char *invariant)
{
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", invariant);
        std::abort();
    }
}
