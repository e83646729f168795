/*
 * Runs a program in a child process and collects its standard output, its standard error and the
 * way it ended. lancer prepares the argument arrays and both pipes before the fork; enfant then
 * sets up descriptors, signals and limits in the child and never returns. The parent closes its
 * write ends, without which it would never see end of file, and polls both pipes together, so that
 * a child filling one cannot block while the parent waits on the other. It reaps the child only
 * once both are closed.
 */
#include "processus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

namespace {

void verifier(bool ok, const char* quoi)
{
    if (!ok) {
        throw std::runtime_error(std::string(quoi) + " failed");
    }
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void enfant(const Lancement& l, char* const* argv, char* const* envp, int sortie, int erreurs)
{
    if (!l.sortieVers.empty()) {
        sortie = ::open(l.sortieVers.c_str(), O_WRONLY);
    }
    // Also catches a failed open just above, which leaves -1. The copies made by dup2 lack the
    // close-on-exec flag, so they outlive execve while the pipes' own descriptors do not.
    if (sortie < 0 || ::dup2(sortie, STDOUT_FILENO) < 0 || ::dup2(erreurs, STDERR_FILENO) < 0) {
        ::_exit(126);
    }
    const int rien = ::open(l.entreeDe.empty() ? "/dev/null" : l.entreeDe.c_str(), O_RDONLY);
    if (rien >= 0) {
        ::dup2(rien, STDIN_FILENO);
    }
    // As a shell starts it: a closed pipe ends the program by SIGPIPE,
    // unless the shell was told to ignore it.
    ::signal(SIGPIPE, l.ignorerSigpipe ? SIG_IGN : SIG_DFL);
    // Comes after the input is opened: open takes the lowest free descriptor, which could
    // otherwise be this one.
    if (l.sortieFermee) {
        ::close(STDOUT_FILENO);
    }
    if (l.limiteMemoire) {
        const rlimit limite{*l.limiteMemoire, *l.limiteMemoire};
        ::setrlimit(RLIMIT_AS, &limite);
    }
    if (l.limitePile) {
        // The soft limit, as `ulimit -s` sets it; exec sizes the new stack by it.
        rlimit pile{};
        ::getrlimit(RLIMIT_STACK, &pile);
        pile.rlim_cur = *l.limitePile;
        ::setrlimit(RLIMIT_STACK, &pile);
    }
    // An ignored signal stays ignored across execve, so a write past the limit fails with EFBIG
    // instead of killing the program.
    if (l.limiteFichier) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{*l.limiteFichier, *l.limiteFichier};
        ::setrlimit(RLIMIT_FSIZE, &limite);
    }
    ::execve(l.chemin.c_str(), argv, envp != nullptr ? envp : environ);
    ::_exit(127);
}

} // namespace

Issue lancer(const Lancement& l)
{
    // argv points into these strings, so they must stay unchanged until the fork.
    std::vector<std::string> copies = l.arguments;
    std::vector<char*> argv;
    argv.reserve(copies.size() + 1);
    for (std::string& a : copies) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables = l.environnement.value_or(std::vector<std::string>{});
    std::vector<char*> envp;
    envp.reserve(variables.size() + 1);
    for (std::string& v : variables) {
        envp.push_back(v.data());
    }
    envp.push_back(nullptr);

    std::array<int, 2> sortie{};
    std::array<int, 2> erreurs{};
    verifier(::pipe2(sortie.data(), O_CLOEXEC) == 0, "pipe");
    verifier(::pipe2(erreurs.data(), O_CLOEXEC) == 0, "pipe");
    if (l.sansLecteur) {
        // Closed before the program starts, so its first write finds no reader.
        ::close(sortie[0]);
        sortie[0] = -1;
    }
    const pid_t pid = ::fork();
    verifier(pid >= 0, "fork");
    if (pid == 0) {
        // A null envp makes the child inherit environ, whereas an environment given but empty
        // really is empty.
        enfant(l, argv.data(), l.environnement ? envp.data() : nullptr, sortie[1], erreurs[1]);
    }
    ::close(sortie[1]);
    ::close(erreurs[1]);

    Issue issue;
    // poll skips negative descriptors, so -1 marks a pipe as closed, here and in the loop.
    std::array<pollfd, 2> attente{{{sortie[0], POLLIN, 0}, {erreurs[0], POLLIN, 0}}};
    std::array<std::string*, 2> cibles{&issue.sortie, &issue.erreurs};
    int ouverts = l.sansLecteur ? 1 : 2;
    std::array<char, 65536> tampon{};
    while (ouverts > 0) {
        if (::poll(attente.data(), attente.size(), -1) < 0) {
            verifier(errno == EINTR, "poll");
            continue;
        }
        for (size_t k = 0; k < attente.size(); ++k) {
            if (attente[k].fd < 0 || attente[k].revents == 0) {
                continue;
            }
            const ssize_t lu = ::read(attente[k].fd, tampon.data(), tampon.size());
            if (lu > 0) {
                cibles[k]->append(tampon.data(), static_cast<size_t>(lu));
                // Checked only after a read, so even a limit of 0 waits for the first output.
                if (k == 0 && l.lireAuPlus && issue.sortie.size() >= *l.lireAuPlus) {
                    // The reader goes away, as `head -c` does.
                    issue.sortie.resize(*l.lireAuPlus);
                    ::close(attente[k].fd);
                    attente[k].fd = -1;
                    --ouverts;
                }
            } else if (lu == 0 || errno != EINTR) {
                ::close(attente[k].fd);
                attente[k].fd = -1;
                --ouverts;
            }
        }
    }
    int etat = 0;
    while (::waitpid(pid, &etat, 0) < 0) {
        verifier(errno == EINTR, "waitpid");
    }
    issue.signal = WIFSIGNALED(etat) ? WTERMSIG(etat) : 0;
    // As shells report it: a program killed by SIGKILL, signal 9, gives 137.
    issue.statut = WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + issue.signal;
    return issue;
}
