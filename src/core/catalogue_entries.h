#pragma once
// The entries of the table catalogue: the ordered creation list (name tests, fields, seed rows)
// and the ordered index list (name tests, tags). Internal to the catalogue; the rest of the
// program uses dosyaac, catalogueSchema and catalogueTags.
#include <QString>
#include <functional>
#include <vector>

#include "platform/result.h"
#include "platform/table.h"

namespace kc::catalogue {

// A name test: the exact name, or a prefix (the name begins with the text).
struct NameTest {
    bool exact = true;
    QString text;
    bool matches(const QString& lowerName) const {
        return exact ? lowerName == text : lowerName.startsWith(text);
    }
};

// Writes the seed rows into a table just created (empty, opened exclusively).
using Seeder = std::function<kp::Status(kp::Table&)>;

struct CreationEntry {
    std::vector<NameTest> tests;
    QString fields;  // compact field list, see parseFields
    Seeder seed;     // empty: created without rows
};

struct IndexEntry {
    std::vector<NameTest> tests;
    std::vector<kp::TagDef> tags;
    // Tags for lookups only (a week of sessions read by date): the table keeps record order once
    // they are built, as it had before it had them.
    bool lookupOnly = false;
};

// In order; the first entry whose test matches decides.
const std::vector<CreationEntry>& creationList();
const std::vector<IndexEntry>& indexList();

// "no C10; oobp N6.2; dogtar D; girmedi L; aciklama M; bbucret{1..3} N4; g{1..8}puan N4":
// fields separated by ';', each a name and a type (C<w>, N<w>[.<d>], D, L, M); a "{a..b}" in a
// name stands for the numbers a to b, one field each.
kp::Schema parseFields(const QString& text);

// The school year that contains `today`, as the calendar year in which it ends (September
// onwards belongs to the next year).
int schoolYearOf(const QDate& today);

}  // namespace kc::catalogue
