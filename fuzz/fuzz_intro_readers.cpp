/*
 * The libFuzzer entry point: it passes each input to fuzz_intro_readers and always returns 0.
 */
#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_intro_readers(data, size);
    return 0;
}
