#include "tri_tas.h"

#include <cassert>

#include "permuter.h"

// The sift moves the element down without writing it at each level: it is
// held aside and each greater child moves up into the hole, so that a level
// costs one store instead of an exchange's two. Each level makes the stated
// comparisons, A[l] > A[plusGrand] then A[r] > A[plusGrand], with the held
// element standing for A[i], and the table after a call is the one that the
// stated exchanges leave.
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
    while (i < avecDeuxEnfants) {
        const size_t l = 2 * i + 1;
        const size_t r = l + 1;
        // The choices are written as selections, not branches: which child
        // is greater is a coin toss on drawn tables.
        const int64_t gauche = A[l];
        const int64_t droite = A[r];
        const bool versGauche = gauche > element;
        size_t plusGrand = versGauche ? l : i;
        const int64_t valeur = versGauche ? gauche : element;
        const bool versDroite = droite > valeur;
        plusGrand = versDroite ? r : plusGrand;
        if (plusGrand == i) {
            A[i] = element;
            return;
        }
        A[i] = versDroite ? droite : valeur;
        i = plusGrand;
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
