#pragma once

// Builds a plain row loop once more for each of the wider instruction sets, picked when the
// program loads, so that the compiler's own vectorising uses the processor's full width without a
// hand-written kernel. The results are the same in every build: the loop's arithmetic is exact.
#if defined(__x86_64__) && defined(__clang__)
#define TAV_VECTOR_CLONES __attribute__((target_clones("avx512bw", "avx2", "default")))
#elif defined(__x86_64__) && defined(__GNUC__)
#define TAV_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define TAV_VECTOR_CLONES
#endif
