/*
 * Checks the operations recorded for each step of a sort trace against four independent
 * yardsticks: the pseudocode lines, the loops of the references, a replay on the table, and
 * expectations written out by hand. Most tests share one path: a table is sorted by tracer for a
 * letter, the table before a step is rebuilt, and enregistrerOperations turns that step and table
 * into operations. Those are then compared, described, replayed or verified. The later tests
 * tamper with a recording or its step and expect an exact message. Letters, tables and steps are
 * looped over inside the tests, so failure messages carry the case name and a step number counted
 * from 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "description.h"
#include "formes_de_test.h"
#include "operations.h"
#include "references.h"
#include "trace.h"

namespace {

using namespace formes_de_test;
using Operations = std::vector<Operation>;

// Spells out an operation's fields for failure messages, straight from the struct and without the
// step, so two operations can be compared as text. Only the first nbAt positions are written, each
// with the name of the table it refers to.
std::string enMots(const Operation& o)
{
    std::string s = std::string(nomOperation(o.op)) + " at";
    for (size_t k = 0; k < o.nbAt; ++k) {
        // Appended, where g++ 12 at -O3 misreads a concatenation as overlapping copies.
        s.append(" ").append(nomTableau(o.dans[k])).append(std::to_string(o.at[k]));
    }
    s.append(" line ").append(std::to_string(o.line)).append(" values ").append(std::to_string(o.valeurs[0]));
    // A shift, a place and a copy are told by their first value alone. The other kinds, a write
    // included, print both.
    if (o.op != Op::shift && o.op != Op::place && o.op != Op::copy) {
        s.append(" ").append(std::to_string(o.valeurs[1]));
    }
    if (o.op == Op::compare) {
        s += o.oui ? " yes" : " no";
    }
    if (o.run != Run::aucun) {
        s += std::string(" run ") + nomRun(o.run);
    }
    return s;
}

// An ASSERT here returns from this function only, not from the test that called it. Callers have
// to look at HasFatalFailure themselves to stop.
void comparer(const Operations& obtenues, const Operations& attendues, const std::string& cas)
{
    // Equal sizes must be established first, since the loop below indexes both lists with the same
    // k.
    ASSERT_EQ(obtenues.size(), attendues.size()) << cas;
    for (size_t k = 0; k < obtenues.size(); ++k) {
        const Operation& o = obtenues[k];
        const Operation& a = attendues[k];
        const bool pareilles = o.op == a.op && o.nbAt == a.nbAt && o.at == a.at && o.dans == a.dans &&
                               o.line == a.line && o.valeurs == a.valeurs && o.oui == a.oui && o.run == a.run;
        if (!pareilles) {
            ASSERT_EQ(enMots(o), enMots(a)) << cas << ", operation " << k + 1;
        }
    }
}

// The table before step k of t, rebuilt from the steps' changes.
Table tableAvant(const Trace& t, size_t k)
{
    // Starts from a copy, so the trace stays untouched. Steps 0 to k - 1 are applied in order: k =
    // 0 gives the initial table, and k = 1 the table after the first step. k must not exceed the
    // number of steps.
    Table table = t.initiale;
    for (size_t s = 0; s < k; ++s) {
        appliquer(t.etapes[s], table);
    }
    return table;
}

// The small tables every size from 0 to 12 is tried on, every table of at
// most five values among -1, 0 and 1, and the named shapes of the sorts'
// tests that a quadratic check can afford.
std::vector<Forme> tables()
{
    std::vector<Forme> cas;
    // n = 0 is included on purpose: every shape is then an empty table, on which the sorts must
    // still be traceable.
    for (size_t n = 0; n <= 12; ++n) {
        std::string taille = " ";
        taille += std::to_string(n);
        // The size feeds the last argument of the three aleatoire calls, offset by 0, 100 and 200,
        // so no two of these calls share it.
        const auto graine = static_cast<unsigned>(n);
        Table bornes(n);
        for (size_t k = 0; k < n; ++k) {
            // Repeats largest, smallest, small negative: for n = 6 the table is kMax, kMin, -2,
            // kMax, kMin, -5. The cast comes before the minus because negating an unsigned k would
            // wrap to a huge value.
            bornes[k] = k % 3 == 0 ? kMax : (k % 3 == 1 ? kMin : -static_cast<int64_t>(k));
        }
        cas.push_back({"ascending" + taille, croissant(n)});
        cas.push_back({"descending" + taille, decroissant(n)});
        cas.push_back({"all equal" + taille, Table(n, -7)});
        cas.push_back({"organ" + taille, orgue(n)});
        cas.push_back({"few values" + taille, aleatoire(n, 0, 2, graine)});
        cas.push_back({"negatives" + taille, aleatoire(n, -9, 9, 100 + graine)});
        cas.push_back({"random" + taille, aleatoire(n, kMin, kMax, 200 + graine)});
        cas.push_back({"extremes" + taille, bornes});
    }
    // Lengths 1 to 5 give 3 + 9 + 27 + 81 + 243 = 363 tables, so each arrangement of ties and
    // order among three values is met at these sizes. Length 0 is already covered above.
    for (size_t n = 1; n <= 5; ++n) {
        Table t(n, -1);
        // Counts in base 3 with t[0] as the fastest digit. Leading 1s go back to -1 and the next
        // digit grows by one: {1, -1} becomes {-1, 0}. When all n digits were 1 the carry runs off
        // the end, k reaches n and the enumeration is complete.
        for (;;) {
            cas.push_back({"over -1, 0, 1", t});
            size_t k = 0;
            while (k < n && t[k] == 1) {
                t[k++] = -1;
            }
            if (k == n) {
                break;
            }
            ++t[k];
        }
    }
    for (Forme& f : formes()) {
        // The limit is on the length because each step is checked against whole tables, so the
        // cost grows with the number of steps times the size.
        if (f.valeurs.size() <= 301) {
            cas.push_back(std::move(f));
        }
    }
    return cas;
}

// Calls faire on every step of every letter's trace of every table, with
// the tables before and after the step and a name for the failure messages.
void pourChaqueEtape(
    const std::function<void(char, const Etape&, const Table&, const Table&, const std::string&)>& faire)
{
    for (const Forme& f : tables()) {
        for (const char lettre : lettresConnues()) {
            const Trace t = tracer(lettre, f.valeurs);
            // The callback cannot break out of pourChaqueTable. After a fatal failure this flag
            // makes the remaining steps of the trace pass without calling faire, and the check
            // after the walk then leaves both outer loops.
            bool arret = false;
            pourChaqueTable(t, [&](size_t k, const Table& avant, const Table& apres) {
                if (!arret) {
                    faire(lettre, t.etapes[k], avant, apres,
                          f.nom + " " + lettre + ", step " + std::to_string(k + 1));
                    // An ASSERT inside faire only returns from faire, so the failure has to be
                    // read back from the test's state here.
                    arret = ::testing::Test::HasFatalFailure();
                }
            });
            if (arret) {
                return;
            }
        }
    }
}

// Each line that an operation names says what the operation does.
TEST(Operations, EachLineNamedIsTheOneThatRunsTheOperation)
{
    for (const char lettre : lettresConnues()) {
        // A letter that is known but has no reference fails here, so a new sort cannot be added
        // without its stated loops.
        const references::Inscrite* r = references::referenceDe(lettre);
        ASSERT_NE(r, nullptr) << "no reference for the sort " << lettre;
        ASSERT_FALSE(r->lignes.empty()) << lettre;
        const std::vector<std::string>& listing = pseudocode(lettre);
        for (const references::Ligne& l : r->lignes) {
            // Lines are numbered from 1, hence the - 1 below. This bound must stop the test before
            // the listing is indexed past its end.
            ASSERT_LE(l.ligne, listing.size()) << lettre;
            // A substring is enough: the reference's text need not repeat the line's indentation
            // or the rest of it. int{} in the message prints the line as a number even if a
            // character-sized type holds it.
            EXPECT_NE(listing[l.ligne - 1].find(l.texte), std::string::npos)
                << lettre << " line " << int{l.ligne} << ": " << listing[l.ligne - 1];
        }
    }
    for (const char lettre : lettresConnues()) {
        // About a dozen lines, each short enough for a numbered text column.
        EXPECT_GE(pseudocode(lettre).size(), 8U) << lettre;
        EXPECT_LE(pseudocode(lettre).size(), 18U) << lettre;
        for (const std::string& ligne : pseudocode(lettre)) {
            EXPECT_LE(ligne.size(), 60U) << ligne;
        }
    }
    // A letter that names no sort gives an empty listing rather than an error.
    EXPECT_TRUE(pseudocode('z').empty());
}

// Runs the reference's loops on the same input and compares its operations with the recorded ones,
// step by step and field by field. This is what ties the recording to the listing, since a replay
// alone would accept another sequence that ends on the same table.
TEST(Operations, RecordedAsTheStatedLoopsMakeThem)
{
    for (const Forme& f : tables()) {
        for (const char lettre : lettresConnues()) {
            const references::Inscrite* r = references::referenceDe(lettre);
            ASSERT_NE(r, nullptr) << "no reference for the sort " << lettre;
            const std::vector<references::Etape> attendues = r->reference(f.valeurs);
            const Trace t = tracer(lettre, f.valeurs);
            // The step counts must agree before attendues[k] can be indexed by the trace's step
            // number.
            ASSERT_EQ(t.etapes.size(), attendues.size()) << f.nom << ' ' << lettre;
            pourChaqueTable(t, [&](size_t k, const Table& avant, const Table&) {
                // Once one step has failed, the others are skipped: their differences would mostly
                // repeat the first one and bury it.
                if (!::testing::Test::HasFatalFailure()) {
                    comparer(enregistrerOperations(lettre, t.etapes[k], avant), attendues[k].operations,
                             f.nom + " " + lettre + ", step " + std::to_string(k + 1));
                }
            });
            // Turns a failure raised inside the callback into a return from the test itself,
            // before the next letter or table is tried.
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
        }
    }
}

// Every operation recorded is one that its description declares, at its
// line and with as many positions as the line names: what the schema, the
// page's marks and its words read.
TEST(Operations, EachOperationIsDeclaredAtItsLine)
{
    // The description is looked up by the whole operation, so ligneDe answers null when the kind,
    // the line or the positions have no match in it.
    pourChaqueEtape(
        [](char lettre, const Etape& e, const Table& avant, const Table&, const std::string& cas) {
            for (const Operation& o : enregistrerOperations(lettre, e, avant)) {
                ASSERT_NE(ligneDe(description(lettre), o), nullptr)
                    << cas << ": " << nomOperation(o.op) << " at line " << int{o.line} << " is not declared";
            }
        });
}

// Three checks in order: the replay reports no error, its table equals the one after the step, and
// the verifier finds nothing to say. The 1 is passed for every step because the number matters
// only in a message, and cas already names the real step.
TEST(Operations, ReplayFromTheTableBeforeEachStepGivesTheTableAfterIt)
{
    pourChaqueEtape(
        [](char lettre, const Etape& e, const Table& avant, const Table& apres, const std::string& cas) {
            const Operations ops = enregistrerOperations(lettre, e, avant);
            const Rejeu rejeu = rejouer(lettre, e, avant, ops);
            ASSERT_EQ(rejeu.erreur, "") << cas;
            ASSERT_EQ(rejeu.table, apres) << cas;
            ASSERT_EQ(verifierOperations(lettre, e, avant, ops, 1), "") << cas;
        });
}

// Every operation of small traces, in words, with its line: worked out by
// hand from the listings.
TEST(Operations, SmallTracesInWords)
{
    // The outer list of etapes has one entry per step and the inner one a string per operation,
    // ending with its line number. For {3, 1, 2} the merge sort has two steps, [1, 2) with [2, 3)
    // and then [0, 1) with [1, 3). The {1, 2} cases pin down that a self-exchange is still
    // recorded and that an insertion without a shift still places its key.
    const struct {
        char lettre;
        Table table;
        std::vector<std::vector<std::string>> etapes;
    } cas[] = {
        {'i',
         {3, 1, 2},
         {{"compare A[0] = 3 > cle 1: yes 5", "shift A[0] = 3 -> A[1] 6", "place cle 1 -> A[0] 8"},
          {"compare A[1] = 3 > cle 2: yes 5", "shift A[1] = 3 -> A[2] 6", "compare A[0] = 1 > cle 2: no 5",
           "place cle 2 -> A[1] 8"}}},
        {'i', {1, 2}, {{"compare A[0] = 1 > cle 2: no 5", "place cle 2 -> A[1] 8"}}},
        {'r',
         {3, 1, 2},
         {{"compare A[0] = 3 <= pivot 2: no 4", "compare A[1] = 1 <= pivot 2: yes 4",
           "exchange A[0] = 3 <-> A[1] = 1 5", "exchange A[1] = 3 <-> A[2] = 2 7"}}},
        {'r',
         {1, 2},
         {{"compare A[0] = 1 <= pivot 2: yes 4", "exchange A[0] = 1 with itself 5",
           "exchange A[1] = 2 with itself 7"}}},
        {'f',
         {3, 1, 2},
         {{"copy A[1..2) -> ag 4", "copy A[2..3) -> ad 5", "compare ag[0] = 1 < ad[0] = 2: yes 10",
           "write A[1] = 1 from ag 10", "write A[2] = 2 from ad 8"},
          {"copy A[0..1) -> ag 4", "copy A[1..3) -> ad 5", "compare ag[0] = 3 < ad[0] = 1: no 10",
           "write A[0] = 1 from ad 11", "compare ag[0] = 3 < ad[1] = 2: no 10", "write A[1] = 2 from ad 11",
           "write A[2] = 3 from ag 9"}}},
        {'h',
         {1, 3, 2},
         {{"compare A[1] = 3 > A[0] = 1: yes 10", "compare A[2] = 2 > A[1] = 3: no 11",
           "exchange A[0] = 1 <-> A[1] = 3 13"},
          {"exchange A[0] = 3 <-> A[2] = 2 5", "compare A[1] = 1 > A[0] = 2: no 10"},
          {"exchange A[0] = 2 <-> A[1] = 1 5"}}},
        {'i',
         {kMax, kMin},
         {{"compare A[0] = 9223372036854775807 > cle -9223372036854775808: yes 5",
           "shift A[0] = 9223372036854775807 -> A[1] 6", "place cle -9223372036854775808 -> A[0] 8"}}},
    };
    for (const auto& c : cas) {
        const Trace t = tracer(c.lettre, c.table);
        ASSERT_EQ(t.etapes.size(), c.etapes.size()) << c.lettre;
        for (size_t k = 0; k < t.etapes.size(); ++k) {
            std::vector<std::string> mots;
            // Recording needs the table as it stood before step k, not the initial one, because
            // the values quoted in the words are read from it.
            for (const Operation& o : enregistrerOperations(c.lettre, t.etapes[k], tableAvant(t, k))) {
                mots.push_back(decrire(c.lettre, t.etapes[k], o) + " " + std::to_string(o.line));
            }
            EXPECT_EQ(mots, c.etapes[k]) << c.lettre << " step " << k + 1;
        }
    }
}

// A recording altered in one place, or a step that the routine would have
// made otherwise, is reported with what differs.
class OperationsFaussees : public ::testing::Test {
protected:
    using Alteration = std::function<void(Operations&, Etape&)>;

    // Returns the verifier's message after one alteration. numero counts from 1, as in the
    // messages. The untouched recording must first verify with an empty result, so that whatever
    // is reported afterwards comes from the alteration. The step is copied, and avant is computed
    // before alterer runs, so changing e cannot alter the starting table.
    static std::string verifier(char lettre, const Table& table, size_t numero, const Alteration& alterer)
    {
        const Trace t = tracer(lettre, table);
        Etape e = t.etapes.at(numero - 1);
        const Table avant = tableAvant(t, numero - 1);
        Operations ops = enregistrerOperations(lettre, e, avant);
        EXPECT_EQ(verifierOperations(lettre, e, avant, ops, numero), "");
        alterer(ops, e);
        return verifierOperations(lettre, e, avant, ops, numero);
    }

    // k counts from 1, like the operation numbers in the messages, and must name an existing
    // operation, as erase does no checking. Later operations move up by one, so the message names
    // the operation that took the dropped one's place.
    static Alteration enlever(size_t k)
    {
        return [k](Operations& ops, Etape&) { ops.erase(ops.begin() + static_cast<std::ptrdiff_t>(k - 1)); };
    }

    static Alteration changer(size_t k, const std::function<void(Operation&)>& f)
    {
        // f is captured by copy because the returned function outlives the argument. at() throws
        // if the recording has fewer than k operations.
        return [k, f](Operations& ops, Etape&) { f(ops.at(k - 1)); };
    }
};

TEST_F(OperationsFaussees, EachAlterationIsReportedWithWhatDiffers)
{
    // Step 1 on r has pivot 3 and eight operations: compare 5, compare 2, exchange A[0] and A[1],
    // compare 9, compare 1, exchange A[1] and A[3], compare 7, and the pivot's exchange A[2] and
    // A[5]. The numbers given to enlever and changer count along this list.
    const Table r = {5, 2, 9, 1, 7, 3};
    // Step 3 starts from {1, 3, 4, 2} with key 2: compare and shift 4, compare and shift 3,
    // compare 1 which stops the walk, then place the key at A[1] as operation 6.
    const Table i = {4, 1, 3, 2};
    const Table f = {3, 1, 2};
    // Two equal heads: the test ag[0] < ad[0] is strict, so 5 < 5 gives no and the right one is
    // written first.
    const Table egaux = {5, 5};
    const struct {
        const char* quoi;
        char lettre;
        // A reference, so the tables above must be declared before cas and outlive it.
        const Table& table;
        size_t numero;
        Alteration alterer;
        const char* message;
    } cas[] = {
        {"a compare dropped", 'r', r, 1, enlever(1),
         "step 1 (partition [0, 6)): operation 1 (compare A[1] = 2 <= pivot 3: yes): here the stated loop "
         "makes "
         "compare A[0] = 5 <= pivot 3: no"},
        {"the pivot's exchange dropped", 'r', r, 1, enlever(8),
         "step 1 (partition [0, 6)): the operations stop after 7: next the stated loop makes exchange A[2] = "
         "9 "
         "<-> A[5] = 3"},
        {"a value changed", 'r', r, 1, changer(1, [](Operation& o) { o.valeurs[0] = 6; }),
         "step 1 (partition [0, 6)): operation 1 (compare A[0] = 6 <= pivot 3: no): the values should be 5 "
         "and 3"},
        {"a test's result changed", 'r', r, 1, changer(2, [](Operation& o) { o.oui = false; }),
         "step 1 (partition [0, 6)): operation 2 (compare A[1] = 2 <= pivot 3: no): the test gives yes"},
        {"a position changed", 'r', r, 1, changer(6, [](Operation& o) { o.at[1] = 4; }),
         "step 1 (partition [0, 6)): operation 6 (exchange A[1] = 5 <-> A[4] = 1): here the stated loop "
         "makes "
         "exchange A[1] = 5 <-> A[3] = 1"},
        {"a line changed", 'r', r, 1, changer(3, [](Operation& o) { o.line = 6; }),
         "step 1 (partition [0, 6)): operation 3 (exchange A[0] = 5 <-> A[1] = 2): it is run on line 5, not "
         "6"},
        {"a position outside the table", 'r', r, 1, changer(4, [](Operation& o) { o.at[0] = 1000; }),
         "step 1 (partition [0, 6)): operation 4 (compare A[1000] = 9 <= pivot 3: no): A[1000] is outside "
         "the "
         "step's range [0, 6)"},
        {"a self-exchange added", 'r', r, 1,
         [](Operations& ops, Etape&) {
             // A[3] already holds 5 after operation 6, so this exchange leaves the table as it
             // was. Only the end of the stated loop gives it away.
             ops.push_back({.op = Op::exchange, .at = {3, 3}, .nbAt = 2, .line = 5, .valeurs = {5, 5}});
         },
         "step 1 (partition [0, 6)): operation 9 (exchange A[3] = 5 with itself): the stated loop ends "
         "before it"},
        {"a shift dropped", 'i', i, 3, enlever(4),
         "step 3 (insertion of A[3]): operation 4 (compare A[0] = 1 > cle 2: no): here the stated loop makes "
         "shift A[1] = 3 -> A[2]"},
        {"a shift by two places", 'i', i, 3, changer(4, [](Operation& o) { o.at[1] = 3; }),
         "step 3 (insertion of A[3]): operation 4 (shift A[1] = 3 -> A[3]): a shift moves A[j] to A[j + 1]"},
        {"the key placed elsewhere", 'i', i, 3, changer(6, [](Operation& o) { o.at[0] = 0; }),
         "step 3 (insertion of A[3]): operation 6 (place cle 2 -> A[0]): here the stated loop makes place "
         "cle 2 "
         "-> A[1]"},
        {"the compare that stops the walk dropped", 'i', i, 3, enlever(5),
         "step 3 (insertion of A[3]): operation 5 (place cle 2 -> A[1]): here the stated loop makes compare "
         "A[0] = 1 > cle 2: no"},
        {"another key placed", 'i', i, 3, changer(6, [](Operation& o) { o.valeurs[0] = 4; }),
         "step 3 (insertion of A[3]): operation 6 (place cle 4 -> A[1]): the value should be 2"},
        {"an exchange in an insertion", 'i', i, 3,
         [](Operations& ops, Etape&) {
             ops.push_back({.op = Op::exchange, .at = {0, 1}, .nbAt = 2, .line = 5, .valeurs = {1, 2}});
         },
         "step 3 (insertion of A[3]): operation 7 (exchange A[0] = 1 <-> A[1] = 2): insertion sort makes no "
         "exchange"},
        {"a write from the run the compare did not choose", 'f', f, 2,
         changer(4, [](Operation& o) { o.run = Run::gauche; }),
         "step 2 (merge [0, 1) [1, 3)): operation 4 (write A[0] = 1 from ag): here the stated loop makes "
         "write "
         "A[0] = 1 from ad"},
        {"a copy dropped", 'f', f, 2, enlever(1),
         "step 2 (merge [0, 1) [1, 3)): operation 1 (copy A[1..3) -> ad): here the stated loop makes copy "
         "A[0..1) -> ag"},
        {"a compare of the heads dropped", 'f', f, 2, enlever(5),
         "step 2 (merge [0, 1) [1, 3)): operation 5 (write A[1] = 2 from ad): here the stated loop makes "
         "compare ag[0] = 3 < ad[1] = 2: no"},
        {"a head's position changed", 'f', f, 2, changer(3, [](Operation& o) { o.at[1] = 2; }),
         "step 2 (merge [0, 1) [1, 3)): operation 3 (compare ag[0] = 3 < ad[1] = 1: no): here the stated "
         "loop makes compare ag[0] = 3 < ad[0] = 1: no"},
        {"a write's line changed", 'f', f, 2, changer(7, [](Operation& o) { o.line = 8; }),
         "step 2 (merge [0, 1) [1, 3)): operation 7 (write A[2] = 3 from ag): it is run on line 9, not 8"},
        // The two alterations below leave the same table: only the
        // operations themselves tell.
        {"equal heads taken from the left", 'f', egaux, 1,
         [](Operations& ops, Etape&) {
             // The result and both writes are changed together, so they agree with each other:
             // yes, then left, then right. The verifier still objects because it evaluates 5 < 5
             // itself.
             ops[2].oui = true;
             ops[3] = {
                 .op = Op::write, .at = {0, 0}, .nbAt = 1, .line = 10, .valeurs = {5, 0}, .run = Run::gauche};
             ops[4] = {
                 .op = Op::write, .at = {1, 0}, .nbAt = 1, .line = 8, .valeurs = {5, 0}, .run = Run::droite};
         },
         "step 1 (merge [0, 1) [1, 2)): operation 3 (compare ag[0] = 5 < ad[0] = 5: yes): the test gives "
         "no"},
        {"equal heads, the left written", 'f', egaux, 1,
         changer(4,
                 [](Operation& o) {
                     // Here the compare keeps its right answer, no, and the fault lies only in the
                     // run that the write claims to take from.
                     o.run = Run::gauche;
                     o.line = 10;
                 }),
         "step 1 (merge [0, 1) [1, 2)): operation 4 (write A[0] = 5 from ag): here the stated loop makes "
         "write "
         "A[0] = 5 from ad"},
        {"the routine's table otherwise", 'r', r, 1,
         [](Operations&, Etape& e) {
             // The operations stay as recorded and the step's own changes are extended instead, so
             // the two final tables differ at A[4], 7 against 70.
             e.changements.push_back({4, 70});
         },
         "step 1 (partition [0, 6)): the operations end on a different table at A[4]: 7, the routine gives "
         "70"},
        {"the routine's count otherwise", 'r', r, 1, [](Operations&, Etape& e) { e.comparaisons = 6; },
         "step 1 (partition [0, 6)): 5 comparisons recorded, the step counts 6"},
        {"the routine's moves otherwise", 'f', f, 2, [](Operations&, Etape& e) { e.mouvements = 1; },
         "step 2 (merge [0, 1) [1, 3)): 3 writes recorded, the step counts 1"},
    };
    for (const auto& c : cas) {
        // EXPECT rather than ASSERT, so one wrong message does not hide the cases after it.
        EXPECT_EQ(verifier(c.lettre, c.table, c.numero, c.alterer), c.message) << c.quoi;
    }
}

// Leaves out the last argument of verifierOperations: the message then opens with the step's own
// name, without "step 1" and its parentheses.
TEST_F(OperationsFaussees, WithoutAStepNumberTheStepIsNamedAlone)
{
    const Trace t = tracer('r', {5, 2, 9, 1, 7, 3});
    Operations ops = enregistrerOperations('r', t.etapes[0], t.initiale);
    ops.erase(ops.begin());
    EXPECT_EQ(verifierOperations('r', t.etapes[0], t.initiale, ops),
              "partition [0, 6): operation 1 (compare A[1] = 2 <= pivot 3: yes): here the stated loop makes "
              "compare "
              "A[0] = 5 <= pivot 3: no");
}

TEST_F(OperationsFaussees, ReplayRefusesAnOperationItCannotApply)
{
    const Trace t = tracer('f', {3, 1, 2});
    const Table avant = tableAvant(t, 1);
    Operations ops = enregistrerOperations('f', t.etapes[1], avant);
    // Operation 4 is the first write, to A[0]. The step covers [0, 3), so position 3 is the
    // smallest one that must be refused.
    ops[3].at[0] = 3; // one past the table
    // A fault is a value, not a throw, which the WebAssembly module could
    // not catch: the page and the program say it in the same words.
    const Rejeu rejeu = rejouer('f', t.etapes[1], avant, ops);
    // On an error the table comes back empty, so a half-replayed one cannot be taken for a result.
    EXPECT_TRUE(rejeu.table.empty());
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(rejeu.erreur.rfind("operation 4 (", 0), 0U) << rejeu.erreur;
    EXPECT_NE(rejeu.erreur.find("): A[3] is outside the step's range [0, 3)"), std::string::npos)
        << rejeu.erreur;
    // The verifier reports the same bad position as a message too, with the step number in front.
    EXPECT_EQ(verifierOperations('f', t.etapes[1], avant, ops, 2).rfind("step 2 (", 0), 0U);
    // A step whose range does not fit in the table records nothing.
    Etape hors = t.etapes[1];
    // The range becomes [0, 4) over a table of three values, one too many.
    hors.size = 4;
    EXPECT_TRUE(enregistrerOperations('f', hors, avant).empty());
    // The range is checked even when there is no operation to apply, so an empty recording does
    // not pass as a valid replay of such a step.
    EXPECT_EQ(rejouer('f', hors, avant, {}).erreur, "the step's range does not fit in the table of 3 values");
    EXPECT_EQ(rejouer('z', t.etapes[1], avant, ops).erreur, "no sort is named z");
}

} // namespace
