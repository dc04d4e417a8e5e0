#pragma once
// The definition cards: the card layout of every small lookup table that the card editor
// (hazir_kart) keeps, the acceptance rules of its input boxes, the seat map of rooms and exam
// halls, and the writes the editor makes. No widgets here; the form in cardeditor.h is thin.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "platform/result.h"

namespace kp {
class Table;
}

namespace kc {

enum class CardRule {
    AtLeastTwo,  // the value without leading and trailing blanks is longer than one character
    Always,      // every value is accepted
};

struct CardField {
    QString field;    // field of the table (the layout's fields are the table's first fields)
    QString caption;  // list header and label
    int width = 0;    // characters typed (text) or digit places (number)
    char type = 'C';  // 'C' text, 'N' whole number
    CardRule rule = CardRule::Always;
};

struct CardLayout {
    QString table;   // the kart_dosya value, also the table's name (data folder)
    QString title;   // heading of the form
    QList<CardField> fields;  // 1..10, in display order
    bool seats = false;       // rooms and exam halls carry the seat map
    // Right whose level 2 saves and level 3 deletes the cards (0: the area has no right of its
    // own, as the library, exam seating and surveys).
    int right = 0;
    // Document types name the positional flags of the students' `evrak`.
    bool documentTypes() const { return table == QStringLiteral("evrak"); }
};

// The tables the editor keeps, in the order of the layout table.
QStringList cardTables();
// The layout for `kartDosya` (lower case); the branch and outside-school cards follow the
// institution type `kurumturu` ("KURS" gives the three-field course layout). nullopt for a table
// the editor does not keep.
std::optional<CardLayout> cardLayout(const QString& kartDosya, const QString& kurumturu);

bool ruleHolds(CardRule rule, const QString& value);
// "<caption> alanında eksik veya hatalı veri girişi yaptınız"
QString cardRefusal(const QString& caption);
// Index of the first layout row whose rule fails for the typed values (-1: all hold).
int firstFailingField(const CardLayout& layout, const QStringList& values);

// Writes the typed values into their fields of `t`'s current row; with `add` they go into a new
// row, appended in one write together with its record stamp (as tutacyap makes it). Text is cut
// to the field where the field is narrower than the box; an empty number is 0.
kp::Status saveCard(kp::Table& t, const CardLayout& layout, const QStringList& values, bool add);
// The values of the layout fields in the current row as the boxes show them (text as stored
// without trailing blanks, numbers as whole numbers; empty at EOF).
QStringList cardValues(const kp::Table& t, const CardLayout& layout);
// "<first layout field as stored> kayıt silinecek, Emin misiniz"
QString cardDeleteQuestion(const kp::Table& t, const CardLayout& layout);

// ---- seat map: 10 rows of 20 places, row r in otur<r>, "1" a seat ----
constexpr int kSeatRows = 10;
constexpr int kSeatPlaces = 20;
constexpr int kSeatBoxes = kSeatRows * kSeatPlaces;
using Seats = std::array<bool, kSeatBoxes>;  // box n (1..200) at index n - 1

inline int seatRowOf(int box) { return (box - 1) / kSeatPlaces + 1; }
inline int seatPlaceOf(int box) { return (box - 1) % kSeatPlaces + 1; }
// The seats of the current row (a blank or missing place counts as no seat; EOF: none).
Seats readSeats(const kp::Table& t);
int seatCount(const Seats& s);
// The 20-character text of row r (1..10).
QString seatRowText(const Seats& s, int row);
// Writes otur1..otur10 and kapasite of the current row in one write; nothing at EOF.
kp::Status storeSeats(kp::Table& t, const Seats& s);

// ---- document types ----
// Deleting document type p (its place among the rows in table order) would move the names of the
// later rows one flag forward in every student's `evrak`. Returns the refusal text when a student
// of the year (registered, withdrawn or candidate) has any flag from p up to the last named one
// ticked, "" when the current row of `evrak` may go. A student table that cannot be read also
// refuses, with its message.
QString documentDeleteRefusal(kp::Table& evrak);

}  // namespace kc
