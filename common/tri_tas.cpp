#include "tri_tas.h"

#include <algorithm>
#include <cassert>

#include "permuter.h"

// The sift moves the element down without writing it at each level: it is
// held aside and each greater child moves up into the hole, so that a level
// costs one store instead of an exchange's two. Each level decides what the
// stated comparisons, A[l] > A[plusGrand] then A[r] > A[plusGrand], decide,
// with the held element standing for A[i], and the table after a call is
// the one that the stated exchanges leave.
//
// Those comparisons decide the same move as the greater of the two children
// (the left one when they are equal) against the held element: the hole
// goes down to that child while it is greater. So the sift goes two levels
// at a time where the four grandchildren lie in the range: their six loads
// do not wait on the first level's choice, and the chain from one level's
// loads to the next is one choice in two levels. Which child is greater is
// a coin toss on drawn tables, so the choices are masks; only the stops are
// branches, under one test a step: the hole goes down both levels where
// the child and the grandchild chosen are greater than the held element.
// The levels three and four below the hole are fetched ahead into the
// cache: below the second level cache each level is a miss, and the
// extractions' sifts go down nearly to the leaves.
//
// Positions are never formed past the range: a position k has a left child
// in [0, size) exactly when k < size / 2 and a right one exactly when
// k < (size - 1) / 2, so 2k + 2 is computed only where it is at most size.
void tamiser(int64_t* A, size_t i, size_t size)
{
    assert((A != nullptr || i >= size / 2) && "tamiser: no table");
    if (i >= size / 2) {
        return;
    }
    const int64_t element = A[i];
    const size_t avecDeuxEnfants = (size - 1) / 2; // size >= 2 here
    // Two levels at a time while the four grandchildren lie in the range:
    // 4i + 6 < size. The fetches ahead name positions in the range only.
    const size_t avecPetitsEnfants = size >= 7 ? (size - 7) / 4 + 1 : 0;
    while (i < avecPetitsEnfants) {
        if (8 * i + 14 < size) {
            __builtin_prefetch(A + 8 * i + 7);
            __builtin_prefetch(A + 8 * i + 14);
        }
        if (16 * i + 30 < size) {
            __builtin_prefetch(A + 16 * i + 15);
            __builtin_prefetch(A + 16 * i + 22);
            __builtin_prefetch(A + 16 * i + 30);
        }
        const size_t l = 2 * i + 1;
        const size_t p = 4 * i + 3;
        const int64_t g = A[l];
        const int64_t d = A[l + 1];
        const int64_t gg = A[p];
        const int64_t gd = A[p + 1];
        const int64_t dg = A[p + 2];
        const int64_t dd = A[p + 3];
        const bool droite = d > g;
        const bool droiteG = gd > gg;
        const bool droiteD = dd > dg;
        const int64_t enfant = droite ? d : g;
        const int64_t petitG = droiteG ? gd : gg;
        const int64_t petitD = droiteD ? dd : dg;
        const size_t c = l + static_cast<size_t>(droite);
        // Selected by masks: the compiler would make a branch of a
        // conditional here, and which child is greater is a coin toss.
        const auto masque = static_cast<int64_t>(0 - static_cast<uint64_t>(droite));
        const int64_t petit = petitG ^ ((petitG ^ petitD) & masque);
        const size_t cp =
            p + 2 * static_cast<size_t>(droite) +
            (static_cast<size_t>(droiteG) ^
             ((static_cast<size_t>(droiteG) ^ static_cast<size_t>(droiteD)) & static_cast<size_t>(masque)));
        // One test for both stops: the hole goes down both levels where the
        // child and the grandchild are greater than the element.
        if (!(static_cast<unsigned>(enfant > element) & static_cast<unsigned>(petit > element))) {
            if (enfant > element) {
                A[i] = enfant;
                A[c] = element;
            } else {
                A[i] = element;
            }
            return;
        }
        A[i] = enfant;
        A[c] = petit;
        i = cp;
    }
    while (i < avecDeuxEnfants) {
        const size_t l = 2 * i + 1;
        // The greater child, the left one when they are equal, chosen by a
        // selection, not a branch: which one is a coin toss on drawn tables.
        const int64_t gauche = A[l];
        const int64_t droite = A[l + 1];
        const bool versDroite = droite > gauche;
        const int64_t enfant = versDroite ? droite : gauche;
        if (!(enfant > element)) {
            break;
        }
        A[i] = enfant;
        i = l + static_cast<size_t>(versDroite);
    }
    if (i < avecDeuxEnfants) {
        A[i] = element;
        return;
    }
    // Past the positions with two children, an even size leaves one with a
    // left child only, the last one: 2i + 1 = size - 1.
    if (i < size / 2) {
        const size_t l = 2 * i + 1;
        if (A[l] > element) {
            A[i] = A[l];
            i = l;
        }
    }
    A[i] = element;
}

void triTas(int64_t* A, size_t n)
{
    assert((A != nullptr || n < 2) && "triTas: no table");
    for (size_t i = n / 2; i > 0; --i) {
        tamiser(A, i - 1, n);
    }
    for (size_t fin = n; fin > 1; --fin) {
        permuter(A, 0, fin - 1);
        tamiser(A, 0, fin - 1);
    }
}
