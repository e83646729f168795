#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

// Where tri_bench writes its reports. The library would open the report file
// itself and write it through a stream whose failures nobody looks at, so
// that a full disk cuts the report and the run still ends with status 0;
// the file is opened and written here instead, every failure kept, and the
// library is handed /dev/null in its place.

// The report file, written through stdio; the cause (an errno value) of the
// first failure, opening included, is kept.
class FichierRapport : public std::streambuf {
public:
    explicit FichierRapport(const std::string& chemin);
    FichierRapport(const FichierRapport&) = delete;
    FichierRapport& operator=(const FichierRapport&) = delete;
    ~FichierRapport() override;

    bool ouvert() const { return flux_ != nullptr; }
    // Flushes and closes the file; returns the cause of the first failure, or 0.
    int fermer();
    int cause() const { return cause_; }

protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    void noter(int cause);

    std::FILE* flux_;
    int cause_ = 0;
};

// A report in the format that --benchmark_out_format names, which writes
// through the given stream whatever stream the library hands it.
class RapportVersFichier : public benchmark::BenchmarkReporter {
public:
    RapportVersFichier(const std::string& format, std::ostream& flux);
    RapportVersFichier(const RapportVersFichier&) = delete;
    RapportVersFichier& operator=(const RapportVersFichier&) = delete;
    ~RapportVersFichier() override;

    bool ReportContext(const Context& contexte) override;
    void ReportRuns(const std::vector<Run>& mesures) override;
    void Finalize() override;

private:
    // Points the reporter at flux_ again, before each of its writes.
    benchmark::BenchmarkReporter& format();

    std::ostream& flux_;
    std::unique_ptr<benchmark::BenchmarkReporter> format_;
};

// The library's display on standard output, as --benchmark_format sets it,
// but for the lines the library writes outside the report itself (the
// filter that matched nothing), which are kept in messages() for the
// program to replace with its own.
class Affichage : public benchmark::BenchmarkReporter {
public:
    Affichage();

    bool ReportContext(const Context& contexte) override;
    void ReportRuns(const std::vector<Run>& mesures) override;
    void Finalize() override;

    std::string messages() const { return messages_.str(); }

private:
    benchmark::BenchmarkReporter* affichage_;
    std::ostringstream messages_;
};
