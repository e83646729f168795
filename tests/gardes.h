#pragma once

// Tables that lie flush against pages that can be neither read nor written,
// so that a routine which reads or writes one position outside its range
// faults, even when it writes back the value that was there: comparing values
// afterwards cannot see such a write, a fault can.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace gardes {

// Pages that can be read and written between two that cannot.
class Gardee {
public:
    explicit Gardee(size_t elements)
    {
        page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        utile_ = (elements * sizeof(int64_t) + page_ - 1) / page_ * page_;
        utile_ = std::max(utile_, page_);
        base_ = mmap(nullptr, utile_ + 2 * page_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base_ == MAP_FAILED) {
            throw std::runtime_error("mmap failed");
        }
        if (mprotect(static_cast<char*>(base_) + page_, utile_, PROT_READ | PROT_WRITE) != 0) {
            munmap(base_, utile_ + 2 * page_);
            throw std::runtime_error("mprotect failed");
        }
    }
    Gardee(const Gardee&) = delete;
    Gardee& operator=(const Gardee&) = delete;
    ~Gardee() { munmap(base_, utile_ + 2 * page_); }

    // The first element after the lower guard page.
    [[nodiscard]] int64_t* debut() const
    {
        return reinterpret_cast<int64_t*>(static_cast<char*>(base_) + page_);
    }
    // One past the last element before the upper guard page.
    [[nodiscard]] int64_t* fin() const { return debut() + capacite(); }
    [[nodiscard]] size_t capacite() const { return utile_ / sizeof(int64_t); }

private:
    void* base_ = nullptr;
    size_t page_ = 0;
    size_t utile_ = 0;
};

namespace detail {
inline thread_local sigjmp_buf* reprise = nullptr;

inline void surFaute(int /*signal*/)
{
    siglongjmp(*reprise, 1);
}
} // namespace detail

// Runs f, and returns false when it faulted (SIGSEGV or SIGBUS) instead of
// returning. A routine stopped by a fault leaves what it had allocated: only
// a faulty routine is stopped, and the test then fails anyway.
inline bool sansFaute(const std::function<void()>& f)
{
    struct sigaction action = {};
    action.sa_handler = detail::surFaute;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_NODEFER;
    struct sigaction segv = {};
    struct sigaction bus = {};
    sigaction(SIGSEGV, &action, &segv);
    sigaction(SIGBUS, &action, &bus);
    sigjmp_buf reprise;
    detail::reprise = &reprise;
    bool faute = false;
    if (sigsetjmp(reprise, 1) == 0) {
        f();
    } else {
        faute = true;
    }
    detail::reprise = nullptr;
    sigaction(SIGSEGV, &segv, nullptr);
    sigaction(SIGBUS, &bus, nullptr);
    return !faute;
}

// Which end of a range lies against a guard page: `bas`, its first position
// just after the lower one; `haut`, its end position at the upper one.
enum class Cote { bas, haut };

// Runs f(A) on a copy of t whose positions [first, size) lie against the
// guard on the given side; the positions of t on that side of the range are
// inside the guard, those on the other side lie beside the range with their
// values. Returns false when f faulted; otherwise writes what f left back to
// t (the positions inside the guard could not have changed).
inline bool surGarde(Gardee& garde, std::vector<int64_t>& t, size_t first, size_t size, Cote cote,
                     const std::function<void(int64_t*)>& f)
{
    const size_t debut = cote == Cote::bas ? first : 0;
    const size_t fin = cote == Cote::bas ? t.size() : size;
    if (fin - debut > garde.capacite()) {
        throw std::length_error("table larger than its guarded pages");
    }
    // A names position 0 of t, which may lie inside or below the guard.
    int64_t* const A = cote == Cote::bas ? garde.debut() - first : garde.fin() - size;
    std::copy(t.begin() + static_cast<ptrdiff_t>(debut), t.begin() + static_cast<ptrdiff_t>(fin), A + debut);
    if (!sansFaute([&] { f(A); })) {
        return false;
    }
    std::copy(A + debut, A + fin, t.begin() + static_cast<ptrdiff_t>(debut));
    return true;
}

} // namespace gardes
