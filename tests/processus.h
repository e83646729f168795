#pragma once

#include <optional>
#include <string>
#include <vector>

// Runs a program as a shell would and collects what it leaves behind.

struct Lancement {
    std::string chemin;                              // the executable
    std::vector<std::string> arguments;              // argv, the invocation name first; may be empty
    std::string sortieVers = {};                     // when set, standard output goes to this file
    std::optional<unsigned long> limiteMemoire = {}; // RLIMIT_AS in bytes
    std::optional<unsigned long> limitePile = {};    // RLIMIT_STACK in bytes, as `ulimit -s` sets it
    // RLIMIT_FSIZE in bytes, with SIGXFSZ ignored: a write past it fails with
    // EFBIG, as one on a file system that is full fails with ENOSPC.
    std::optional<unsigned long> limiteFichier = {};
    std::optional<std::vector<std::string>> environnement = {}; // instead of this process's environment
    std::optional<size_t> lireAuPlus = {};                      // close standard output after this many bytes
    bool sortieFermee = false;                                  // start with standard output closed (`>&-`)
    bool sansLecteur = false;    // standard output is a pipe whose reader is gone
    bool ignorerSigpipe = false; // start with SIGPIPE ignored (`trap '' PIPE`)
    std::string entreeDe = {};   // when set, standard input comes from this file
};

struct Issue {
    std::string sortie;  // standard output, unless redirected
    std::string erreurs; // standard error
    int statut = -1;     // exit status, or 128 + signal number when killed
    int signal = 0;      // the signal that ended the program, if one did
};

Issue lancer(const Lancement& lancement);
