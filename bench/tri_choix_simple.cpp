// The sort runner written the plain way, as the baseline for whole runs of
// tri_choix: the same steps with literal loops, int positions, element-wise
// copies and one printf per element. Not installed; built with tri_bench.

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace {

void triInsertion(int64_t* A, int n)
{
    for (int i = 1; i < n; ++i) {
        const int64_t cle = A[i];
        int j = i - 1;
        while (j >= 0 && A[j] > cle) {
            A[j + 1] = A[j];
            --j;
        }
        A[j + 1] = cle;
    }
}

void permuter(int64_t* A, int i, int j)
{
    const int64_t inter = A[i];
    A[i] = A[j];
    A[j] = inter;
}

int partition(int64_t* A, int first, int size)
{
    const int64_t pivot = A[size - 1];
    int i = first;
    for (int j = first; j + 2 <= size; ++j) {
        if (A[j] <= pivot) {
            permuter(A, i, j);
            ++i;
        }
    }
    permuter(A, i, size - 1);
    return i;
}

// Both parts recursively, the left one first, as the algorithm is stated.
void sousTriRapide(int64_t* A, int first, int size)
{
    if (first + 1 < size) {
        const int middle = partition(A, first, size);
        sousTriRapide(A, first, middle);
        sousTriRapide(A, middle + 1, size);
    }
}

void fusion(int64_t* A, int first, int middle, int size)
{
    const int n1 = middle - first;
    const int n2 = size - middle;
    auto* ag = static_cast<int64_t*>(std::malloc(sizeof(int64_t) * static_cast<size_t>(n1)));
    auto* ad = static_cast<int64_t*>(std::malloc(sizeof(int64_t) * static_cast<size_t>(n2)));
    for (int i = 0; i < n1; ++i) {
        ag[i] = A[first + i];
    }
    for (int i = 0; i < n2; ++i) {
        ad[i] = A[middle + i];
    }
    int indg = 0;
    int indd = 0;
    for (int i = first; i < size; ++i) {
        // The steps as they are listed.
        // NOLINTBEGIN(bugprone-branch-clone)
        if (indg == n1) {
            A[i] = ad[indd++];
        } else if (indd == n2) {
            A[i] = ag[indg++];
        } else if (ag[indg] < ad[indd]) {
            A[i] = ag[indg++];
        } else {
            A[i] = ad[indd++];
        }
        // NOLINTEND(bugprone-branch-clone)
    }
    std::free(ag);
    std::free(ad);
}

void sousTriFusion(int64_t* A, int first, int size)
{
    if (first + 1 < size) {
        // first + size would overflow an int for tables past 2^30 elements.
        const int middle = first + (size - first) / 2;
        sousTriFusion(A, first, middle);
        sousTriFusion(A, middle, size);
        fusion(A, first, middle, size);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const char lettre = argc == 4 ? argv[1][0] : '\0';
    if (lettre != 'i' && lettre != 'r' && lettre != 'f') {
        std::fprintf(stderr, "usage: %s i|r|f SIZE FLAG\n", argv[0]);
        return 1;
    }
    // atoi, as the plain reading has it.
    const int taille = std::atoi(argv[2]);   // NOLINT(cert-err34-c)
    const int afficher = std::atoi(argv[3]); // NOLINT(cert-err34-c)
    auto* tab = static_cast<int64_t*>(std::malloc(sizeof(int64_t) * static_cast<size_t>(taille)));
    for (int i = 0; i < taille; ++i) {
        tab[i] = std::rand() % 50;
    }
    const char* label = "Tri Fusion: ";
    if (lettre == 'i') {
        triInsertion(tab, taille);
        label = "Tri Insertion: ";
    } else if (lettre == 'r') {
        sousTriRapide(tab, 0, taille);
        label = "Tri Rapide: ";
    } else {
        sousTriFusion(tab, 0, taille);
    }
    if (afficher != 0 && taille > 0) {
        std::printf("%s\n", label);
        std::printf("[ ");
        for (int i = 0; i < taille - 1; ++i) {
            std::printf("%" PRId64 " , ", tab[i]);
        }
        std::printf("%" PRId64 " ]\n", tab[taille - 1]);
    }
    std::free(tab);
    return 0;
}
