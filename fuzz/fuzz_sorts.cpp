// Bytes become a table and a sub-range inside it. Each sort of the library's
// list (tris.h), along each path it has, must leave the range as std::sort
// does and everything outside it untouched; partition must split the range
// about its pivot and keep its values, and so must Hoare's; fusion of two
// sorted runs must give their sorted union; tamiser, called on every position
// from the last with a child down to the first, must leave a max-heap of the
// range's values.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "chemins.h"
#include "lecture.h"
#include "tri_comptage.h"
#include "tri_fusion.h"
#include "tri_hoare.h"
#include "tri_rapide.h"
#include "tri_tas.h"
#include "tris.h"

using fuzz::lireTable;
using fuzz::Table;
using fuzz::verifier;

namespace {

ptrdiff_t d(size_t position)
{
    return static_cast<ptrdiff_t>(position);
}

// Counting sort takes as many counts as the span of the values wherever the
// system gives them, which may be gigabytes, past what the fuzzer lets one
// run have: it is run where they take at most 128 MiB, or where they cannot
// be had at all (the span is the whole int64 range, or its counts' bytes are
// past what size_t counts), and it sorts by radix sort instead. The unit
// tests run it on spans that no system can give.
bool comptesModestes(const Table& t, size_t first, size_t size)
{
    if (size - first < 2) {
        return true;
    }
    const size_t k = etendueComptage(t.data() + first, size - first).k;
    return k <= (size_t{1} << 24) || k > SIZE_MAX / sizeof(size_t);
}

// Every sort of the library's list, on the range.
void verifierTris(const Table& t, size_t first, size_t size)
{
    Table attendu = t;
    std::sort(attendu.begin() + d(first), attendu.begin() + d(size));
    for (const Tri& tri : kTris) {
        if (tri.entier == triComptage && !comptesModestes(t, first, size)) {
            continue;
        }
        Table obtenu = t;
        trierPlage(tri, obtenu.data(), first, size);
        verifier(obtenu == attendu);
    }
}

// obtenu differs from t only inside [first, size), and holds the same
// values there, in any order.
void verifierMemesValeurs(const Table& t, const Table& obtenu, size_t first, size_t size)
{
    verifier(std::equal(obtenu.begin(), obtenu.begin() + d(first), t.begin()));
    verifier(std::equal(obtenu.begin() + d(size), obtenu.end(), t.begin() + d(size)));
    Table avant(t.begin() + d(first), t.begin() + d(size));
    Table apres(obtenu.begin() + d(first), obtenu.begin() + d(size));
    std::sort(avant.begin(), avant.end());
    std::sort(apres.begin(), apres.end());
    verifier(avant == apres);
}

void verifierPartition(const Table& t, size_t first, size_t size)
{
    if (first >= size) {
        return;
    }
    Table obtenu = t;
    const int64_t pivot = t[size - 1];
    const size_t p = partition(obtenu.data(), first, size);
    verifier(p >= first && p < size);
    verifier(obtenu[p] == pivot);
    for (size_t k = first; k < p; ++k) {
        verifier(obtenu[k] <= pivot);
    }
    for (size_t k = p + 1; k < size; ++k) {
        verifier(obtenu[k] > pivot);
    }
    verifierMemesValeurs(t, obtenu, first, size);
}

// Hoare's partition leaves [first, q] at most the first element, x, and
// [q + 1, size) at least x, both non-empty for two elements or more.
void verifierPartitionHoare(const Table& t, size_t first, size_t size)
{
    if (first >= size) {
        return;
    }
    Table obtenu = t;
    const int64_t x = t[first];
    const size_t q = partitionHoare(obtenu.data(), first, size);
    verifier(q >= first && q < size);
    verifier(size - first < 2 || q < size - 1);
    for (size_t k = first; k <= q; ++k) {
        verifier(obtenu[k] <= x);
    }
    for (size_t k = q + 1; k < size; ++k) {
        verifier(obtenu[k] >= x);
    }
    verifierMemesValeurs(t, obtenu, first, size);
}

void verifierTas(const Table& t, size_t first, size_t size)
{
    Table obtenu = t;
    int64_t* plage = obtenu.data() + first;
    const size_t n = size - first;
    for (size_t i = n / 2; i-- > 0;) {
        tamiser(plage, i, n);
    }
    for (size_t k = 1; k < n; ++k) {
        verifier(plage[(k - 1) / 2] >= plage[k]);
    }
    verifierMemesValeurs(t, obtenu, first, size);
}

void verifierFusion(const Table& t, size_t first, size_t middle, size_t size)
{
    Table runs = t;
    std::sort(runs.begin() + d(first), runs.begin() + d(middle));
    std::sort(runs.begin() + d(middle), runs.begin() + d(size));
    Table attendu = runs;
    std::sort(attendu.begin() + d(first), attendu.begin() + d(size));
    fusion(runs.data(), first, middle, size);
    verifier(runs == attendu);
}

// Each path the processor has must do what the plain one does: the same
// sorted range by every sort that has paths, the same arrangement and pivot
// by partition, the same merge of two runs.
void verifierChemins(const Table& t, size_t first, size_t middle, size_t size)
{
    for (const Chemin chemin : kChemins) {
        if (!cheminDisponible(chemin)) {
            continue;
        }
        Table attendu = t;
        std::sort(attendu.begin() + d(first), attendu.begin() + d(size));
        for (const Tri& tri : kTris) {
            if (tri.entierSur == nullptr) {
                continue;
            }
            Table entier = t;
            tri.entierSur(chemin, entier.data() + first, size - first);
            verifier(entier == attendu);
            Table plage = t;
            trierPlageSur(tri, chemin, plage.data(), first, size);
            verifier(plage == attendu);
        }
        if (first < size) {
            Table simple = t;
            Table parChemin = t;
            const size_t p = partitionSur(Chemin::simple, simple.data(), first, size);
            verifier(partitionSur(chemin, parChemin.data(), first, size) == p);
            verifier(parChemin == simple);
        }
        // Two sorted runs split at middle merge to the same table.
        Table runs = t;
        std::sort(runs.begin() + d(first), runs.begin() + d(middle));
        std::sort(runs.begin() + d(middle), runs.begin() + d(size));
        Table fusionSimple = runs;
        fusionSur(Chemin::simple, fusionSimple.data(), first, middle, size);
        fusionSur(chemin, runs.data(), first, middle, size);
        verifier(runs == fusionSimple);
        verifier(runs == attendu);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    if (taille < 4) {
        return 0;
    }
    // Three bytes place the range and the middle of the runs; the rest is data.
    const uint8_t debut = donnees[0];
    const uint8_t fin = donnees[1];
    const uint8_t milieu = donnees[2];
    const Table t = lireTable(donnees + 3, taille - 3);
    const size_t n = t.size();
    const size_t first = debut % (n + 1);
    const size_t size = n - fin % (n - first + 1);
    const size_t middle = first + milieu % (size - first + 1);

    verifierTris(t, first, size);
    verifierPartition(t, first, size);
    verifierPartitionHoare(t, first, size);
    verifierFusion(t, first, middle, size);
    verifierTas(t, first, size);
    verifierChemins(t, first, middle, size);
    return 0;
}
