/*
 * The libFuzzer entry point: it passes each input to fuzz_wav and always returns 0.
 */
#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_wav(data, size);
    return 0;
}
