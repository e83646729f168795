#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "trace.h"

// The tables that a user types: the trace's own table (--values, --input)
// and a student's answer (--answer), read strictly, and the answer checked
// against the trace.
//
// A value is a signed 64-bit decimal integer: an optional '-', then one or
// more digits (leading zeros allowed); '+' is not a sign here, since no
// program prints one. Values are separated by one comma or by blanks, or by
// a comma with blanks around it; blanks are space, tab, CR and LF. What a
// word processor writes is read too: the minus sign U+2212 as '-', the
// no-break spaces U+00A0 and U+202F as blanks (in UTF-8). An item is
// what lies between separators, so "5,,2" holds an empty item 2, and a
// leading or a trailing comma makes an empty first or last item.
//
// Every error is one line, without the program's name or a newline. What the
// user gave is quoted with cite (citation.h): as typed, valid UTF-8 kept,
// controls, invisible characters and bytes outside UTF-8 written \xHH, cut
// at 40 characters. Its forms are:
//   --values: item N is empty
//   --values: item N 'ITEM' has a stray character 'C'   (or see below)
//   --values: item N '-' has no digits
//   --values: item N 'ITEM' is outside the 64-bit range
//       -9223372036854775808 to 9223372036854775807          (on one line)
//   --values: no value given
//   --values: more than 1000 values: a trace holds at most 1000
// and, in a file, where L and C are the 1-based line and byte column:
//   NAME:L:C: empty item
//   NAME:L:C: stray character 'C'                      (or see below)
//   NAME:L:C: '-' has no digits
//   NAME:L:C: 'ITEM' is outside the 64-bit range -9223372036854775808 to
//       9223372036854775807                                   (on one line)
//   NAME:L:C: missing ']' to close the table
//   NAME: no value given                                      (lireTexte)
//   NAME: more than 1000 values: a trace holds at most 1000   (lireTexte)
//   NAME:L: more than 1000 values: a trace holds at most 1000 (lireReponse)
//   NAME:L: more than T tables: a trace makes at most S steps
//       where S is etapesMaxTrace() and T is tablesMaxReponse()
// A stray character that is not ASCII is quoted and named by its code point,
// "character 'C' (U+HHHH)"; one that cannot be seen by its code point alone,
// "character U+HHHH" ("character U+FEFF (byte-order mark)"); a byte that is
// not part of a UTF-8 sequence by its value, "byte 0xHH (not UTF-8)". A
// byte-order mark at the very start of a file is skipped.
// NAME is shown with affichable, unquoted. The first fault in reading order is
// the one reported: a bad item 1001 is reported as bad, not as one too many.

// As many values as a trace holds.
constexpr size_t kValeursMax = kTailleMaxTrace;

// The most tables an answer holds: one after each step of the longest trace
// (etapesMaxTrace), and the table before the first step, which a student
// may write first.
size_t tablesMaxReponse();

struct Valeurs {
    std::vector<int64_t> table;
    std::string erreur; // empty when the table was read
};

// The text of --values=LIST: at least one value, at most kValeursMax.
Valeurs lireListe(std::string_view texte);

// The contents of --input=FILE, named nom in messages (the file's name, or
// "standard input"). Each line holds values as lireListe reads them, or is a
// table line as the programs print it, "[ 4 , 0 , 17 ]" or "[ ]" (between the
// brackets, values as above; blanks before '[' and after ']'). A line that is
// blank, or whose first character other than a blank is '#', is skipped; a
// CR before the LF that ends a line is dropped. The values of every line, in
// order, make one table. A file without any other line gives "no value given";
// one whose only lines are "[ ]" gives an empty table.
Valeurs lireTexte(std::string_view contenu, std::string_view nom);

// Reads the whole file at chemin into contenu, or standard input when chemin
// is "-". On failure, returns false and sets erreur, one line, to one of:
//   FILE: STRERROR                        (open, fstat or read failed)
//   FILE: Is a directory
//   FILE: too large: at most N MiB is read       (N MiB: tailleMaxFichier())
// where FILE is telQuel(chemin), or the words standard input for "-", as
// it leads every message about a file; contenu is then empty.
bool lireFichier(const std::string& chemin, std::string& contenu, std::string& erreur);

// The most that lireFichier reads, a whole number of MiB: 16, far more than
// 1000 values with comments, or, where more, what the widest right answer
// takes: tablesMaxReponse() lines of 1000 values of 20 characters as the
// programs print them.
size_t tailleMaxFichier();

// The label of an answer's row, "step K:" or "change K:"; K is 0 for none.
struct Etiquette {
    size_t numero = 0;
    bool changement = false; // "change K:": the K-th step that changes the table
    // "C[K..]:" or "B[K..]:": the row above goes on, from its cell K; the
    // sheet cuts a long row of C or B so.
    bool suite = false;
    size_t depuis = 0;
};

// A student's answer: one table per line, the table after step 1 first.
struct Reponse {
    std::vector<std::vector<int64_t>> tables; // a line that cannot be read holds none
    std::vector<size_t> lignes;               // lignes[k]: the 1-based line of tables[k]
    std::vector<std::string> erreurs;         // erreurs[k]: why that line cannot be read, "" when it was
    std::vector<Etiquette> etiquettes;        // etiquettes[k]: the label of its row
    std::string erreur;                       // empty unless the whole answer is refused
};

// The contents of --answer=FILE, named nom in messages: a file of tables, or
// the exercise sheet filled in. Each line that is not passed over is one
// table: values as lireListe reads them, or a table line ("[ ]" is an empty
// table), with what a person writes around them read too:
//  - a semicolon separates values as a comma does ("2;5;4", a spreadsheet's
//    export where the comma is the decimal mark), and one comma or semicolon
//    may end the line ("2, 5, 4,");
//  - before the table, the sheet's label of the row, "step K:" or
//    "change K:" (letters in any case), or a numbering "K." or "K)" then a
//    blank ("1. 2 5 4"). A label's K is kept in etiquettes: where every
//    table has one, the grading goes by the rows' labels (noter).
// Passed over, besides the lines that lireTexte skips: a line that is one of
// feuille's (the sheet's own lines, compared with each run of blanks as one
// space and none at the ends: its headings, the pseudo-code, the rows left
// blank), a line whose first word is "Name:" (the sheet's name and date
// line), and a label followed by nothing but blanks and '_' (a row left
// blank, or whose table is written on the line below it: a table without a
// label or a numbering just after it takes that label).
// At most kValeursMax values per line. A line that cannot be read keeps its
// place with the reader's message, its column counted in the whole line, and
// the lines after it are read all the same; only more than
// tablesMaxReponse() tables refuse the whole answer. An answer without tables is not an error:
// the grading reports it.
Reponse lireReponse(std::string_view contenu, std::string_view nom,
                    const std::vector<std::string>& feuille = {});
