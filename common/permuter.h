#pragma once

#include <cstddef>
#include <cstdint>

// Exchanges A[i] and A[j]: A[i] takes A[j]'s value and A[j] A[i]'s. With
// i = j the element is exchanged with itself and nothing changes. Reads and
// writes those two positions only.
void permuter(int64_t* A, size_t i, size_t j);
