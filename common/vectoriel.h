#pragma once

// What the AVX2 paths of the sorts need: TRI_AVX2 is 1 where this compiler
// can build them (x86 with GCC or clang), and TRI_CIBLE_AVX2 marks a function
// compiled for AVX2 and POPCNT, which runs only on processors that have both
// (every processor with AVX2 has POPCNT). Nothing else
// of the build assumes AVX2.

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

#include <cstdint>
#define TRI_AVX2 1
#define TRI_CIBLE_AVX2 __attribute__((target("avx2,popcnt")))
#else
#define TRI_AVX2 0
#endif
