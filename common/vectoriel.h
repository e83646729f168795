#pragma once

// What the vector paths of the sorts need: TRI_AVX2 is 1 where this compiler
// can build them (x86 with GCC or clang), TRI_CIBLE_AVX2 marks a function
// compiled for AVX2 and POPCNT, which runs only on processors that have both
// (every processor with AVX2 has POPCNT), and TRI_CIBLE_AVX512 one compiled
// for AVX-512 F and VL besides, which runs only on processors that have all
// of them. Nothing else of the build assumes AVX2 or AVX-512.

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

#include <cstdint>
#define TRI_AVX2 1
#define TRI_CIBLE_AVX2 __attribute__((target("avx2,popcnt")))
#define TRI_CIBLE_AVX512 __attribute__((target("avx2,popcnt,avx512f,avx512vl")))
#else
#define TRI_AVX2 0
#endif
