#pragma once

// A file of the tests' own, in GoogleTest's temporary folder, with a name no
// other test running beside it can take, removed at the end of its scope.

#include <gtest/gtest.h>

#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

class FichierTemporaire {
public:
    // contenu, then (taille >= 0) NUL bytes up to taille bytes, made as a hole
    // at no cost; the name ends with suffixe.
    explicit FichierTemporaire(const std::string& contenu, const std::string& suffixe = "", off_t taille = -1)
        : chemin_(::testing::TempDir() + "tri_XXXXXX" + suffixe)
    {
        const int fd = ::mkstemps(chemin_.data(), static_cast<int>(suffixe.size()));
        EXPECT_GE(fd, 0) << chemin_;
        EXPECT_EQ(::write(fd, contenu.data(), contenu.size()), static_cast<ssize_t>(contenu.size()));
        if (taille >= 0) {
            EXPECT_EQ(::ftruncate(fd, taille), 0);
        }
        ::close(fd);
    }
    FichierTemporaire(const FichierTemporaire&) = delete;
    FichierTemporaire& operator=(const FichierTemporaire&) = delete;
    ~FichierTemporaire() { std::remove(chemin_.c_str()); }
    const std::string& chemin() const { return chemin_; }

private:
    std::string chemin_;
};
