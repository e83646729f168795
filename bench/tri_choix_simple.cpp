// The sort runner written the plain way, as the baseline for whole runs of
// tri_choix: the same steps with literal loops, int positions, element-wise
// copies and one printf per element. Not installed; built with tri_bench.

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace {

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
        const int middle = (first + size) / 2;
        sousTriFusion(A, first, middle);
        sousTriFusion(A, middle, size);
        fusion(A, first, middle, size);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || argv[1][0] != 'f') {
        std::fprintf(stderr, "usage: %s f SIZE FLAG\n", argv[0]);
        return 1;
    }
    // atoi, as the plain reading has it.
    const int taille = std::atoi(argv[2]);   // NOLINT(cert-err34-c)
    const int afficher = std::atoi(argv[3]); // NOLINT(cert-err34-c)
    auto* tab = static_cast<int64_t*>(std::malloc(sizeof(int64_t) * static_cast<size_t>(taille)));
    for (int i = 0; i < taille; ++i) {
        tab[i] = std::rand() % 50;
    }
    sousTriFusion(tab, 0, taille);
    if (afficher != 0 && taille > 0) {
        std::printf("Tri Fusion: \n");
        std::printf("[ ");
        for (int i = 0; i < taille - 1; ++i) {
            std::printf("%" PRId64 " , ", tab[i]);
        }
        std::printf("%" PRId64 " ]\n", tab[taille - 1]);
    }
    std::free(tab);
    return 0;
}
