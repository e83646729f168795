/*
 * Carries report text from a std::ostream to a stdio file and keeps the first error met on the
 * way. Bytes reach fwrite through xsputn, with no buffer in the streambuf itself, and fermer gives
 * the final verdict. RapportVersFichier flushes the stream after each report step, while Affichage
 * forwards to the library's default display.
 */
#include "rapport.h"

#include <cerrno>

FichierRapport::FichierRapport(const std::string& chemin) : flux_(nullptr)
{
    // Cleared first because fopen need not set errno when it fails, and a leftover value would
    // pass for the cause.
    errno = 0;
    flux_ = std::fopen(chemin.c_str(), "w");
    if (flux_ == nullptr) {
        noter(errno != 0 ? errno : EIO);
    }
}

FichierRapport::~FichierRapport()
{
    fermer();
}

void FichierRapport::noter(int cause)
{
    // The first cause wins: ENOSPC from a write stays even if the close then gives EIO. A cause of
    // 0 becomes EIO, so that a failure cannot read as success.
    if (cause_ == 0) {
        cause_ = cause != 0 ? cause : EIO;
    }
}

int FichierRapport::fermer()
{
    if (flux_ != nullptr) {
        errno = 0;
        // ferror also catches an earlier failed write that this flush would not report.
        if (std::fflush(flux_) != 0 || std::ferror(flux_) != 0) {
            noter(errno);
        }
        errno = 0;
        if (std::fclose(flux_) != 0) {
            noter(errno);
        }
        // A second call, such as the destructor's after an explicit close, then only returns the
        // kept cause.
        flux_ = nullptr;
    }
    return cause_;
}

int FichierRapport::overflow(int c)
{
    // An eof argument carries no byte, so success is answered without a write.
    if (c == traits_type::eof()) {
        return traits_type::not_eof(c);
    }
    const char octet = traits_type::to_char_type(c);
    return xsputn(&octet, 1) == 1 ? c : traits_type::eof();
}

std::streamsize FichierRapport::xsputn(const char* s, std::streamsize n)
{
    if (flux_ == nullptr) {
        return 0;
    }
    errno = 0;
    const size_t ecrits = std::fwrite(s, 1, static_cast<size_t>(n), flux_);
    if (ecrits != static_cast<size_t>(n)) {
        noter(errno);
    }
    return static_cast<std::streamsize>(ecrits);
}

int FichierRapport::sync()
{
    if (flux_ == nullptr) {
        return -1;
    }
    errno = 0;
    if (std::fflush(flux_) != 0) {
        noter(errno);
        return -1;
    }
    return 0;
}

namespace {

std::unique_ptr<benchmark::BenchmarkReporter> rapportAuFormat(const std::string& format)
{
    if (format == "console") {
        return std::make_unique<benchmark::ConsoleReporter>(benchmark::ConsoleReporter::OO_None);
    }
    if (format == "csv") {
        // Deprecated, but what the library writes for --benchmark_out_format=csv.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        return std::make_unique<benchmark::CSVReporter>();
#pragma GCC diagnostic pop
    }
    // Any other name gets JSON, json itself included.
    return std::make_unique<benchmark::JSONReporter>();
}

} // namespace

RapportVersFichier::RapportVersFichier(const std::string& format, std::ostream& flux)
    : flux_(flux), format_(rapportAuFormat(format))
{
}

RapportVersFichier::~RapportVersFichier() = default;

benchmark::BenchmarkReporter& RapportVersFichier::format()
{
    // The console format writes the machine's description to its error
    // stream, which the library points at the file too.
    format_->SetOutputStream(&flux_);
    format_->SetErrorStream(&flux_);
    return *format_;
}

bool RapportVersFichier::ReportContext(const Context& contexte)
{
    const bool ok = format().ReportContext(contexte);
    flux_.flush();
    return ok;
}

void RapportVersFichier::ReportRuns(const std::vector<Run>& mesures)
{
    format().ReportRuns(mesures);
    flux_.flush();
}

void RapportVersFichier::Finalize()
{
    format().Finalize();
    flux_.flush();
}

Affichage::Affichage() : affichage_(benchmark::CreateDefaultDisplayReporter())
{
    // This sets the stream of this object, not that of affichage_.
    SetErrorStream(&messages_);
}

bool Affichage::ReportContext(const Context& contexte)
{
    return affichage_->ReportContext(contexte);
}

void Affichage::ReportRuns(const std::vector<Run>& mesures)
{
    affichage_->ReportRuns(mesures);
}

void Affichage::Finalize()
{
    affichage_->Finalize();
}
