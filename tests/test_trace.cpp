#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analyse.h"
#include "description.h"
#include "execution.h"
#include "formes.h"
#include "formes_de_test.h"
#include "notation.h"
#include "operations.h"
#include "options.h"
#include "references.h"
#include "rendu.h"
#include "saisie.h"
#include "trace.h"
#include "utils.h"

namespace {

using namespace formes_de_test;

// The steps the trace must report, from the sort's reference.
std::vector<references::Etape> reference(char lettre, const Table& t)
{
    const references::Inscrite* r = references::referenceDe(lettre);
    if (r == nullptr) {
        ADD_FAILURE() << "no reference for the sort " << lettre;
        return {};
    }
    return r->reference(t);
}

void comparer(const Trace& t, const std::vector<references::Etape>& attendues, const std::string& cas)
{
    const Op mouvement = description(t.lettre).mouvement;
    ASSERT_EQ(t.etapes.size(), attendues.size()) << cas;
    std::vector<Table> tables;
    pourChaqueTable(t, [&tables](size_t, const Table&, const Table& apres) { tables.push_back(apres); });
    for (size_t k = 0; k < t.etapes.size(); ++k) {
        const Etape& o = t.etapes[k];
        const references::Etape& a = attendues[k];
        const std::string ou = cas + ", step " + std::to_string(k + 1);
        EXPECT_EQ(o.genre, a.genre) << ou;
        EXPECT_EQ(o.first, a.first) << ou;
        EXPECT_EQ(o.size, a.size) << ou;
        EXPECT_EQ(o.middle, a.middle) << ou;
        EXPECT_EQ(o.cle, a.cle) << ou;
        EXPECT_EQ(o.position, a.position) << ou;
        EXPECT_EQ(o.valeur, a.valeur) << ou;
        EXPECT_EQ(o.comparaisons, references::comparaisons(a)) << ou;
        EXPECT_EQ(o.mouvements, references::operationsDe(a, mouvement)) << ou;
        EXPECT_EQ(o.profondeur, a.profondeur) << ou;
        EXPECT_EQ(o.comptes, a.comptes) << ou;
        EXPECT_EQ(o.sortie, a.sortie) << ou;
        ASSERT_EQ(tables[k], a.table) << ou;
    }
}

// The programs' own tables: tri_choix's (bound 50) and tri_demo's lists.
std::vector<formes_de_test::Forme> tablesDesProgrammes()
{
    std::vector<formes_de_test::Forme> tables;
    for (const size_t n : {5U, 40U, 100U, 333U}) {
        // Reseeded for each size, so a table does not depend on which sizes came before it.
        std::srand(1);
        Table t(n);
        genTab(t.data(), static_cast<int64_t>(n), 50);
        tables.push_back({"tri_choix " + std::to_string(n), t});
    }
    // Seeded once for the three lists, so the state of std::rand carries over from one list to the
    // next.
    std::srand(1);
    for (int k = 1; k <= 3; ++k) {
        tables.push_back({"tri_demo list " + std::to_string(k), listeAlea(100, 300)});
    }
    return tables;
}

TEST(Trace, StepsMatchTheStatedAlgorithms)
{
    std::vector<formes_de_test::Forme> cas = formes();
    for (formes_de_test::Forme& f : tablesDesProgrammes()) {
        cas.push_back(std::move(f));
    }
    for (const formes_de_test::Forme& forme : cas) {
        if (forme.valeurs.size() > 400) {
            continue; // quadratic in steps and tables: kept to the smaller shapes
        }
        for (const char lettre : lettresConnues()) {
            const Trace t = tracer(lettre, forme.valeurs);
            comparer(t, reference(lettre, forme.valeurs), forme.nom + " " + lettre);
            if (references::refusee(lettre, forme.valeurs)) {
                EXPECT_NE(t.defaut, "") << forme.nom << ' ' << lettre;
                continue;
            }
            Table attendu = forme.valeurs;
            std::sort(attendu.begin(), attendu.end());
            EXPECT_EQ(tableFinale(t), attendu) << forme.nom << ' ' << lettre;
            EXPECT_EQ(t.initiale, forme.valeurs);
            EXPECT_TRUE(t.tient()) << forme.nom << ' ' << lettre;
        }
    }
}

TEST(Trace, LargeShapesEndSortedWithPredictionsHolding)
{
    for (const formes_de_test::Forme& forme : formes()) {
        const Table t(forme.valeurs.begin(), forme.valeurs.begin() + static_cast<ptrdiff_t>(std::min<size_t>(
                                                                         forme.valeurs.size(), 1000)));
        Table attendu = t;
        std::sort(attendu.begin(), attendu.end());
        for (const char lettre : lettresConnues()) {
            if (references::refusee(lettre, t)) {
                continue;
            }
            const Trace trace = tracer(lettre, t);
            EXPECT_EQ(tableFinale(trace), attendu) << forme.nom << ' ' << lettre;
            EXPECT_TRUE(trace.tient()) << forme.nom << ' ' << lettre;
        }
    }
}

// A table of the program's shape, as tri_trace draws it (rand() restarted).
Table tableDeForme(::Forme forme, size_t n)
{
    std::srand(1);
    Table t(n);
    remplir(forme, t.data(), n, 50,
            [](int64_t* T, size_t taille, int64_t borne) { genTab(T, static_cast<int64_t>(taille), borne); });
    return t;
}

// Each sort's stated most steps bounds its traces on every shape, and one
// shape reaches it; the longest trace of all, on the largest table, is the
// limit that the readers and the schema take.
TEST(Trace, MostStepsOfEachSortIsReachedAndNeverPassed)
{
    size_t plusLongue = 0;
    for (const Description* d : descriptions()) {
        ASSERT_NE(d->etapesAuPlus, nullptr) << d->nom;
        for (const size_t n :
             {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{10}, size_t{64}, kTailleMaxTrace}) {
            size_t atteint = 0;
            std::vector<std::pair<std::string, Table>> tables;
            tables.reserve(kFormes.size() + 1);
            for (const ::Forme forme : kFormes) {
                tables.emplace_back(nomForme(forme), tableDeForme(forme, n));
            }
            // And the int64 extremes, a table of 20 digits for radix sort.
            Table extremes(n);
            for (size_t k = 0; k < n; ++k) {
                extremes[k] = k % 2 == 0 ? INT64_MAX : INT64_MIN;
            }
            tables.emplace_back("extremes", extremes);
            for (const auto& [nom, table] : tables) {
                const size_t etapes = tracer(d->lettre, table).etapes.size();
                EXPECT_LE(etapes, d->etapesAuPlus(n)) << d->nom << ' ' << nom << ' ' << n;
                atteint = std::max(atteint, etapes);
            }
            EXPECT_EQ(atteint, d->etapesAuPlus(n)) << d->nom << ' ' << n;
            if (n == kTailleMaxTrace) {
                plusLongue = std::max(plusLongue, atteint);
            }
        }
    }
    EXPECT_EQ(etapesMaxTrace(), plusLongue);
    EXPECT_EQ(tablesMaxReponse(), plusLongue + 1);
}

// A right answer of the largest table scores full marks for every sort, on
// the shape that makes its longest trace.
TEST(Trace, RightAnswerOfTheLargestTableIsGradedForEverySort)
{
    for (const Description* d : descriptions()) {
        Trace plusLongue;
        for (const ::Forme forme : kFormes) {
            Trace t = tracer(d->lettre, tableDeForme(forme, kTailleMaxTrace));
            if (t.etapes.size() >= plusLongue.etapes.size()) {
                plusLongue = std::move(t);
            }
        }
        // Each step's table, or the array it writes where it leaves the
        // table as it was (counting sort's C and B).
        std::string texte;
        const std::vector<std::vector<int64_t>> apres = tablesEcrites(plusLongue);
        for (const Table& table : apres) {
            for (const int64_t v : table) {
                texte += std::to_string(v) + ' ';
            }
            texte += '\n';
        }
        const Reponse r = lireReponse(texte, "answer.txt");
        ASSERT_EQ(r.erreur, "") << d->nom;
        const std::vector<EtapeNotee> etapes =
            etapesANoter(plusLongue.initiale, apres, EtapesDemandees::toutes);
        const Note note = noter(etapes, r, plusLongue.etapes.size());
        EXPECT_EQ(note.justes, plusLongue.etapes.size()) << d->nom;
        EXPECT_TRUE(note.juste()) << d->nom;
    }
}

// The schema of the JSON form holds the program's own limits: the values of
// the largest table, the steps of the longest trace and every sort's letter.
TEST(Trace, SchemaLimitsAreThoseOfTheLongestTrace)
{
    std::ifstream fichier(TRI_SCHEMA_PATH);
    ASSERT_TRUE(fichier) << TRI_SCHEMA_PATH;
    const nlohmann::json schema = nlohmann::json::parse(fichier);
    const nlohmann::json& defs = schema.at("$defs");
    EXPECT_EQ(defs.at("trace").at("properties").at("steps").at("maxItems"), etapesMaxTrace());
    EXPECT_EQ(defs.at("table").at("maxItems"), kTailleMaxTrace);
    EXPECT_EQ(defs.at("position").at("maximum"), kTailleMaxTrace - 1);
    EXPECT_EQ(defs.at("origin").at("properties").at("size").at("maximum"), kTailleMaxTrace);
    EXPECT_EQ(defs.at("step").at("properties").at("end").at("maximum"), kTailleMaxTrace);
    EXPECT_EQ(defs.at("range").at("items").at("maximum"), kTailleMaxTrace);
    EXPECT_EQ(defs.at("experiment").at("properties").at("sizes").at("items").at("maximum"), kTailleMaxTrace);
    EXPECT_EQ(defs.at("experiment-row").at("properties").at("n").at("maximum"), kTailleMaxTrace);
    EXPECT_EQ(defs.at("experiment-row").at("properties").at("steps").at("maximum"), etapesMaxTrace());
    std::vector<std::string> lettres;
    for (const char lettre : lettresConnues()) {
        lettres.emplace_back(1, lettre);
    }
    EXPECT_EQ(defs.at("trace").at("properties").at("letter").at("enum"), lettres);
    EXPECT_EQ(defs.at("grading").at("properties").at("letter").at("enum"), lettres);
    EXPECT_EQ(defs.at("experiment-series").at("properties").at("letter").at("enum"), lettres);
}

// Every enumeration of shapes in the schema names every shape the program
// takes, in its order: an origin's (and tri_demo's "demo"), an experiment's
// and each of its series'.
TEST(Trace, SchemaNamesEveryShape)
{
    std::ifstream fichier(TRI_SCHEMA_PATH);
    ASSERT_TRUE(fichier) << TRI_SCHEMA_PATH;
    const nlohmann::json defs = nlohmann::json::parse(fichier).at("$defs");
    const std::vector<std::string> noms{"random", "ascending", "descending", "equal",
                                        "organ",  "few",       "nearly"};
    ASSERT_EQ(noms.size(), kFormes.size());
    std::vector<std::string> avecDemo = noms;
    avecDemo.emplace_back("demo");
    EXPECT_EQ(defs.at("origin").at("properties").at("shape").at("enum"), avecDemo);
    EXPECT_EQ(defs.at("experiment").at("properties").at("shapes").at("items").at("enum"), noms);
    EXPECT_EQ(defs.at("experiment-series").at("properties").at("shape").at("enum"), noms);
}

// The manual page as built names every sort the program lists in each part
// that covers the sorts: NAME and DESCRIPTION by its name, Steps and
// OPERATIONS by an entry for its letter, the checks' diagnostics by its label.
TEST(Trace, ManualPageCoversEverySort)
{
    std::ifstream fichier(TRI_MAN_PATH);
    ASSERT_TRUE(fichier) << TRI_MAN_PATH;
    std::ostringstream tout;
    tout << fichier.rdbuf();
    const std::string page = tout.str();
    const auto partie = [&page](const std::string& debut, const std::string& fin) {
        const size_t d = page.find("\n" + debut + "\n");
        EXPECT_NE(d, std::string::npos) << debut;
        return d == std::string::npos ? std::string() : page.substr(d, page.find("\n" + fin, d + 1) - d);
    };
    const std::string nom = partie(".SH NAME", ".SH");
    const std::string description = partie(".SH DESCRIPTION", ".SS Steps");
    const std::string etapes = partie(".SS Steps", ".SS Predictions");
    const std::string operations = partie(".SH OPERATIONS", ".SH GRADING");
    const std::string verifications = partie(".SS Checks", ".TP\n.BI \"tri_trace: write error");
    for (const Description* d : descriptions()) {
        const std::string entree = std::string("\n.TP\n.B ") + d->lettre + "\n";
        EXPECT_NE(nom.find(d->nom), std::string::npos) << "NAME: " << d->nom;
        EXPECT_NE(description.find(d->nom), std::string::npos) << "DESCRIPTION: " << d->nom;
        EXPECT_NE(etapes.find(entree), std::string::npos) << "Steps: " << d->lettre;
        EXPECT_NE(operations.find(entree), std::string::npos) << "OPERATIONS: " << d->lettre;
        std::string label = d->label;
        label.resize(label.find_last_not_of(' ') + 1);
        EXPECT_NE(verifications.find("\\fB" + label + "\\fR"), std::string::npos) << "Checks: " << label;
    }
}

// Each sort states the curves of its comparisons for --sizes, named, each a
// count: finite, from 0, never smaller at a larger n.
TEST(Trace, EverySortStatesCurvesOfItsComparisons)
{
    for (const Description* d : descriptions()) {
        EXPECT_FALSE(d->courbes.empty()) << d->nom;
        for (const Courbe& c : d->courbes) {
            EXPECT_TRUE(*c.nom != '\0' && *c.dessin != '\0' && *c.quand != '\0') << d->nom;
            double avant = 0;
            for (uint64_t n = 1; n <= kTailleMaxTrace; ++n) {
                const double v = c.valeur(n);
                ASSERT_TRUE(std::isfinite(v) && v >= avant) << d->nom << ' ' << c.nom << ' ' << n;
                avant = v;
            }
        }
    }
}

// n log2 n, computed without the mathematics library, against it.
TEST(Trace, NLogNIsTheLibrarysLogarithm)
{
    EXPECT_EQ(nLogN(0), 0.0);
    for (const uint64_t n : {uint64_t{1}, uint64_t{2}, uint64_t{3}, uint64_t{10}, uint64_t{640},
                             uint64_t{1000}, uint64_t{1} << 40U, uint64_t{123456789}}) {
        const auto x = static_cast<double>(n);
        EXPECT_NEAR(nLogN(n), x * std::log2(x), 1e-12 * x * std::log2(x + 1)) << n;
    }
}

// The totals and the predictions, against figures worked out by hand.
TEST(Trace, PredictionsOnAscendingDescendingAndEqualInput)
{
    for (const uint64_t n : {0U, 1U, 2U, 7U, 64U, 100U}) {
        // The number of pairs, n(n - 1) / 2: 21 for n = 7, 4950 for n = 100. The conditionals here
        // and below keep the unsigned n - 1 from wrapping at 0.
        const uint64_t paires = n * (n == 0 ? 0 : n - 1) / 2;
        const uint64_t unDeMoins = n == 0 ? 0 : n - 1;
        const Table croissante = croissant(n);
        const Table egale(n, 3);
        const Table decroissante = decroissant(n);
        for (const Table* t : {&croissante, &egale}) {
            const Trace i = tracer('i', *t);
            // Each key after the first meets one neighbour that is not greater and stops there.
            EXPECT_EQ(i.totaux.comparaisons, unDeMoins) << n;
            EXPECT_EQ(i.totaux.mouvements, 0U) << n;
            const Trace r = tracer('r', *t);
            // The pivot is the greatest of its range, so each partition sets one element apart and
            // the depth grows by one each time. The comparisons add up to (n - 1) + (n - 2) + ...
            // + 1.
            EXPECT_EQ(r.totaux.etapes, unDeMoins) << n;
            EXPECT_EQ(r.totaux.profondeur, unDeMoins) << n;
            EXPECT_EQ(r.totaux.comparaisons, paires) << n;
            EXPECT_EQ(r.predictions.size(), n == 0 ? 0U : 2U) << n;
            EXPECT_TRUE(i.tient() && r.tient()) << n;
        }
        const Trace i = tracer('i', decroissante);
        // The key at position i is compared with, and shifted past, all i elements before it, so
        // both counts come to the number of pairs.
        EXPECT_EQ(i.totaux.comparaisons, paires) << n;
        EXPECT_EQ(i.totaux.mouvements, paires) << n;
        EXPECT_EQ(i.predictions.size(), n == 0 ? 0U : 4U) << n;
        EXPECT_TRUE(i.tient()) << n;
        // Descending, the pivot is the smallest and the largest of its range
        // in turn: one element set apart per partition, as on sorted input.
        const Trace r = tracer('r', decroissante);
        EXPECT_EQ(r.totaux.etapes, unDeMoins) << n;
        EXPECT_EQ(r.totaux.profondeur, unDeMoins) << n;
        EXPECT_EQ(r.totaux.comparaisons, paires) << n;
        EXPECT_EQ(r.predictions.size(), n == 0 ? 0U : 2U) << n;
        EXPECT_TRUE(r.tient()) << n;
    }
}

// Cormen et al., Introduction to Algorithms, Figures 6.3 and 6.4, on their
// table: the heap that the build ends on, and the first three extractions,
// each the greatest of the heap set at the heap's end and the root sifted.
TEST(Trace, HeapSortStepsAsTheBookDrawsThem)
{
    const Trace t = tracer('h', {4, 1, 3, 2, 16, 9, 10, 14, 8, 7});
    ASSERT_TRUE(t.defaut.empty()) << t.defaut;
    std::vector<Table> apres;
    pourChaqueTable(t, [&apres](size_t, const Table&, const Table& table) { apres.push_back(table); });
    ASSERT_EQ(apres.size(), 14U); // 10 / 2 sifts, then 9 extractions
    const struct {
        size_t etape;
        Table table;
    } figures[] = {
        {5, {16, 14, 10, 8, 7, 9, 3, 2, 4, 1}}, // 6.3 (f): the max-heap
        {6, {14, 8, 10, 4, 7, 9, 3, 2, 1, 16}}, // 6.4 (b)
        {7, {10, 8, 9, 4, 7, 1, 3, 2, 14, 16}}, // 6.4 (c)
        {8, {9, 8, 3, 4, 7, 1, 2, 10, 14, 16}}, // 6.4 (d)
    };
    for (const auto& f : figures) {
        // The figures count steps from 1, the table list from 0.
        EXPECT_EQ(apres[f.etape - 1], f.table) << "step " << f.etape;
    }
    // The build sifts positions 4 down to 0 (6.3 (a) to (e)), then each
    // extraction sets the greatest left at its end.
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(t.etapes[k].genre, 0U);
        EXPECT_EQ(t.etapes[k].first, 4 - k);
    }
    const std::string kinds[] = {"sift", "extraction"};
    for (size_t k = 5; k < 14; ++k) {
        EXPECT_EQ(t.etapes[k].genre, 1U);
        // The heap's end moves from 9 down to 1 as k goes from 5 to 13.
        EXPECT_EQ(t.etapes[k].position, 14 - k);
        // genre doubles as the index of the step's kind in the description; at() throws if there
        // is no such kind.
        EXPECT_EQ(description('h').genres.at(t.etapes[k].genre).nom, kinds[1]);
    }
    EXPECT_EQ(t.finale, (Table{1, 2, 3, 4, 7, 8, 9, 10, 14, 16}));
}

// Heap sort's predictions hold on every size up to 300 on five shapes, and
// its steps are floor(n/2) + n - 1; on all-equal input the comparisons are
// exact: n - 1 for the build, 2n - 5 for the extractions.
TEST(Trace, HeapSortPredictionsHoldUpTo300)
{
    for (size_t n = 0; n <= 300; ++n) {
        const Table tables[] = {aleatoire(n, -50, 50, static_cast<unsigned>(n)), croissant(n), decroissant(n),
                                Table(n, 7), orgue(n)};
        for (const Table& table : tables) {
            const Trace t = tracer('h', table);
            ASSERT_TRUE(t.tient()) << n;
            // For n = 10 this is 5 sifts and 9 extractions, 14 steps. An empty table is set apart
            // because n - 1 would wrap.
            ASSERT_EQ(t.totaux.etapes, n == 0 ? 0 : n / 2 + n - 1) << n;
        }
        uint64_t construction = 0;
        uint64_t extractions = 0;
        const Trace egale = tracer('h', Table(n, 7));
        for (const Etape& e : egale.etapes) {
            (e.genre == 0 ? construction : extractions) += e.comparaisons;
        }
        // For n = 5, positions 1 and 0 have two children each, so the build makes 4 comparisons.
        // The extractions sift heaps of 4, 3, 2 and 1 elements, for 2 + 2 + 1 + 0 = 5.
        EXPECT_EQ(construction, n == 0 ? 0 : n - 1) << n;
        EXPECT_EQ(extractions, n >= 3 ? 2 * n - 5 : 0) << n;
        // Each exact check is made only where its condition holds.
        std::vector<std::string> exactes;
        for (const Prediction& p : egale.predictions) {
            // Upper bounds are skipped: only predictions of an exact figure are collected, by
            // their text, so a change of wording or order fails the check below.
            if (!p.borne) {
                exactes.push_back(p.quoi);
            }
        }
        std::vector<std::string> attendues = {"steps = floor(n/2) + n - 1"};
        if (n >= 2) {
            attendues.emplace_back("build comparisons = n - 1 on all-equal input");
        }
        if (n >= 3) {
            attendues.emplace_back("extraction comparisons = 2n - 5 on all-equal input, n > 2");
        }
        EXPECT_EQ(exactes, n == 0 ? std::vector<std::string>{} : attendues) << n;
    }
}

TEST(Trace, MergeBoundAndInversions)
{
    // n ceil(log2 n) - 2^ceil(log2 n) + 1, by hand.
    const struct {
        uint64_t n, borne;
    } bornes[] = {{0, 0}, {1, 0}, {2, 1}, {3, 3}, {4, 5}, {5, 8}, {8, 17}, {1000, 8977}};
    for (const auto& b : bornes) {
        // For n = 5 the rounded-up logarithm is 3, giving 15 - 8 + 1 = 8; for 1000 it is 10,
        // giving 10000 - 1024 + 1 = 8977.
        EXPECT_EQ(bornePireFusion(b.n), b.borne) << b.n;
    }
    EXPECT_EQ(inversions({}), 0U);
    EXPECT_EQ(inversions({3, 1, 2}), 2U);
    // Equal values are not an inversion.
    EXPECT_EQ(inversions({5, 5, 5}), 0U);
    EXPECT_EQ(inversions({4, 3, 2, 1}), 6U);
    EXPECT_EQ(inversions({kMax, kMin, 0}), 2U);
}

TEST(Trace, BrokenPredictionIsReportedAsAFailure)
{
    const Table t = decroissant(10);
    Trace trace = tracer('i', t);
    ASSERT_TRUE(trace.tient());
    // One shift more than the table's inversions.
    Trace faux = trace;
    ++faux.totaux.mouvements;
    // Only the predictions are replaced, computed from the altered totals; the steps and totals of
    // trace stay as recorded. Ten descending values have 45 inversions, so the line must read 46 =
    // 45.
    trace.predictions = description('i').predire(faux);
    EXPECT_FALSE(trace.tient());

    char* texte = nullptr;
    size_t longueur = 0;
    std::FILE* flux = open_memstream(&texte, &longueur);
    ASSERT_NE(flux, nullptr);
    ecrireTexte({{Origine{.taille = 10, .forme = "descending", .tirage = "by hand"}, trace}}, false, flux);
    // open_memstream sets the buffer and its length for good only on a flush or close, so the
    // stream is closed before they are read.
    std::fclose(flux);
    const std::string sortie(texte, longueur);
    std::free(texte); // NOLINT(cppcoreguidelines-no-malloc): open_memstream's buffer
    EXPECT_NE(sortie.find("check: shifts = inversions (pairs i < j with A[i] > A[j]): 46 = 45, FAILED\n"),
              std::string::npos)
        << sortie;
}

TEST(Trace, TextMarksTheRangeAndEndsWithTheProgramsLine)
{
    // One partition sorts this table: the parts left on either side of the pivot, [0, 1) and [2,
    // 3), hold one element each and give no further step.
    const Trace t = tracer('r', {3, 1, 2});
    char* texte = nullptr;
    size_t longueur = 0;
    std::FILE* flux = open_memstream(&texte, &longueur);
    ASSERT_NE(flux, nullptr);
    ecrireTexte({{Origine{.taille = 3, .forme = "random", .tirage = "by hand"}, t}}, false, flux);
    std::fclose(flux);
    const std::string sortie(texte, longueur);
    std::free(texte); // NOLINT(cppcoreguidelines-no-malloc): open_memstream's buffer
    // The whole text is compared, so column widths and spaces count as well as the figures.
    EXPECT_EQ(sortie, "Tri Rapide: \n"
                      "size 3, shape random: by hand\n"
                      "marks: ^ under a value the step changed, * under the pivot where it lands\n"
                      "step range  what         comps exchanges depth|\n"
                      "   0                                          | 3 1 2\n"
                      "   1 [0, 3) pivot 2 -> 1     2         2     1|[1 2 3]\n"
                      "                                              | ^ * ^\n"
                      "[ 1 , 2 , 3 ]\n"
                      "totals: steps 1, comparisons 2, exchanges 2, greatest depth 1\n"
                      "exchanges of an element with itself: 0 of the 2\n"
                      "check: no prediction of the analysis applies to this table\n");
}

} // namespace

namespace {

// Loses the last operation of every step.
std::vector<Operation> enregistreurCasse(char lettre, const Etape& e, const std::vector<int64_t>& avant)
{
    std::vector<Operation> ops = enregistrerOperations(lettre, e, avant);
    // pop_back on an empty vector is undefined, and a recorder may return no operation for a step.
    if (!ops.empty()) {
        ops.pop_back();
    }
    return ops;
}

// The page is never made here: a trace that does not check is not written.
std::string pageAbsente(const std::vector<Tracee>& /*traces*/)
{
    ADD_FAILURE() << "the page was made";
    return {};
}

TEST(Trace, OperationsThatDoNotCheckEndTheRunWithStatusOne)
{
    for (const char lettre : {'i', 'r', 'f'}) {
        // The same table passes with the real recorder, so the fault expected on the next line
        // comes from the dropped operation alone.
        EXPECT_EQ(tracer(lettre, {3, 1, 2}, enregistrerOperations).defaut, "") << lettre;
        EXPECT_NE(tracer(lettre, {3, 1, 2}, enregistreurCasse).defaut, "") << lettre;
    }
    const Options o = lireOptions({"--detail=operations", "r", "5"});
    ASSERT_EQ(o.resultat, Options::Resultat::tracer) << o.message;
    // Sends out whatever stdout still holds, so that it does not end up in the captured text.
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int statut = executer(o, "tri_trace", pageAbsente, enregistreurCasse);
    // Brings buffered output into the capture before it is read; otherwise the check for empty
    // output could pass wrongly.
    std::fflush(stdout);
    const std::string sortie = testing::internal::GetCapturedStdout();
    const std::string erreurs = testing::internal::GetCapturedStderr();
    EXPECT_EQ(statut, 1);
    EXPECT_EQ(sortie, "");
    // rfind with position 0 gives 0 only if the text starts with this prefix. The first partition
    // covers the whole table of 5, hence step 1 and [0, 5).
    EXPECT_EQ(erreurs.rfind("tri_trace: Tri Rapide: step 1 (partition [0, 5)): ", 0), 0U) << erreurs;
    // A single newline means a single message: the run stops at the first step that does not
    // check.
    EXPECT_EQ(std::count(erreurs.begin(), erreurs.end(), '\n'), 1) << erreurs;
}

} // namespace
