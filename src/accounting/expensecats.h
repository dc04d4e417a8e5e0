#pragma once
// Expense and other-income categories: the two-level headings of the table gidergelir (shared by
// every school year), seeded once from the current year's movements, and the changes the
// category editor makes to them and to the headings of the current year's movements.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/result.h"

namespace kc::accounting {

// One kind of movement: 1 other income, anything else expenses.
struct MovementKind {
    int ggkim;        // kind code stored with its categories
    QString table;    // movement table of the year folder
    QString title;    // caption prefix, ends in one blank
};
MovementKind movementKind(int gislem);

// The main-heading marker of gidergelir.
QString mainMarker();

// Opens the kind's movement table (ordered by giderx) and gidergelir, seeds gidergelir when it has
// never held a row, and leaves the movement table current.
kp::Status openMovementKind(int gislem);

// Seeds gidergelir from both movement tables of the current year when it holds no row at all
// (deleted rows count). Opens what it needs.
kp::Status seedCategories();

struct Heading {
    QString name;
    QStringList subs;
};

// Results of a category change: done, refused because the name exists, or a table error.
enum class Change { Done, Exists, Failed };

// The category operations of one kind on the open gidergelir and movement table.
class Categories {
public:
    explicit Categories(int gislem);

    std::vector<Heading> headings() const;  // in table order
    bool hasMain(const QString& name) const;
    bool hasSub(const QString& main, const QString& sub) const;

    Change addMain(const QString& name);
    Change addSub(const QString& main, const QString& name);
    // Renames a main heading (its sub-heading rows too) and the heading of the current year's
    // movements of this kind.
    Change renameMain(const QString& from, const QString& to);
    // Renames one sub-heading; a name a sibling already carries is refused.
    Change renameSub(const QString& main, const QString& from, const QString& to);
    // Deletes a main heading with its sub-headings (sub empty) or one sub-heading.
    Change remove(const QString& main, const QString& sub);

    const QString& lastError() const { return error_; }

private:
    Change fail(const kp::Status& s);
    MovementKind kind_;
    QString error_;
};

// A name as stored: trimmed and cut to 50 characters.
QString categoryName(const QString& s);

}  // namespace kc::accounting
