/*
 * Shows the list of competitions with a detail panel, and the dialog that defines or changes one.
 * The current row of the competition table is the shared state: moving in the grid moves that row,
 * the panel is read from it, and the buttons act on it. Each action runs its child form to the end
 * and then refreshes, because the child may have changed the table or the selected alias. The mode
 * for the definition form travels through the context, so it must be set before that form is
 * built. The question table is prepared before the contest or the editor opens and closed after it
 * returns.
 */
#include "quiz/competitionforms.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include "core/fieldbox.h"
#include "core/context.h"
#include "core/formkit.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "quiz/editorform.h"
#include "quiz/runnerform.h"

namespace kc::quiz {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
const char* const kScoringCaptions[2] = {"Tüm şıklar eşit puan", "Toplam Puan/Doğru sayısı"};
// Counts from 1, like the table and option numbers: 1 gives A and 5 gives E.
QString letter(int k) { return QString(QChar(u'A' + k - 1)); }
QLabel* heading(const QString& text, QWidget* parent, int x, int y, int w) {
    QLabel* l = placeLabel(text, parent, x, y, w, 22);
    l->setStyleSheet("font-weight: bold;");
    return l;
}
// Radio buttons that only show a stored choice (a click is undone by refilling the panel).
QRadioButton* shownOption(const QString& text, QWidget* parent, int x, int y, int w) {
    auto* r = new QRadioButton(text, parent);
    r->setGeometry(x, y, w, 22);
    // Without focus the keyboard cannot change the choice, which leaves only mouse clicks to be
    // undone.
    r->setFocusPolicy(Qt::NoFocus);
    return r;
}
}  // namespace

// ---------------------------------------------------------------- competition list

CompetitionListForm::CompetitionListForm(QWidget* parent) : QDialog(parent) {
    setObjectName("bilgi0");
    setWindowTitle(u8("Bilgi Yarışması Programı"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(1000, 660);
    setStyleSheet("QDialog#bilgi0 { background-color: rgb(236, 242, 250); border: 1px solid rgb(31, 58, 104); }");
    QLabel* title = placeLabel(u8("Bilgi Yarışması Programı"), this, 16, 10, 600, 30);
    title->setStyleSheet("font-size: 16pt; font-weight: bold; color: rgb(31, 58, 104);");
    closePictureButton(this, 958, 8);
    setDisplayDefaults();

    grid_ = listGrid(this, "yarismalar", 2, {u8("Tarih"), u8("Yarisma")});
    grid_->setGeometry(16, 50, 330, 420);
    grid_->setColumnWidth(0, 90);
    grid_->setColumnWidth(1, 210);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        // The signal also comes while fillGrid() builds the rows, when a go() here would disturb
        // its walk through the same table. The row is -1 when the grid has no current cell.
        if (filling_ || row < 0) return;
        // The record number comes from the cell, so the grid position need not match it.
        competitions().go(grid_->item(row, 0)->data(Qt::UserRole).toInt());
        fillPanel();
    });

    const int px = 366;
    struct Line { const char* caption; const char* name; int w; };
    const Line lines[] = {{"TARİH", "tarih", 100}, {"YARIŞMA ADI", "yarisma", 250}, {"YARIŞMA DOSYASI", "karabuk", 330},
                          {"SORU SAYISI", "soruadet", 50}};
    // y runs down the whole panel: four lines of 28 take it from 50 to 162 for the scoring
    // options, then the headings stand at 198 and the first table row at 222.
    int y = 50;
    for (const Line& l : lines) {
        captionLabel(u8(l.caption), this, px, y, 130);
        displayBox(this, l.name, px + 136, y + 1, l.w);
        y += 28;
    }
    captionLabel(u8("PUANLAMA TÜRÜ"), this, px, y, 130);
    for (int i = 0; i < 2; ++i) scoring_[size_t(i)] = shownOption(u8(kScoringCaptions[i]), this, px + 136 + i * 200, y + 1, 196);
    auto* shown = new QButtonGroup(this);
    for (QRadioButton* r : scoring_) shown->addButton(r);
    // buttonClicked is sent for user clicks and not for setChecked(), so the refill cannot trigger
    // itself.
    connect(shown, &QButtonGroup::buttonClicked, this, [this] { fillPanel(); });
    y += 36;
    heading(u8("MASA"), this, px + 20, y, 110);
    heading(u8("YARIŞMACI"), this, px + 136, y, 200);
    heading(u8("PUAN"), this, px + 356, y, 60);
    y += 24;
    for (int k = 1; k <= kTables; ++k) {
        // The first caption keeps its two blanks.
        placeLabel(k == 1 ? u8("A  MASASI") : letter(k) + u8(" MASASI"), this, px + 20, y, 110, 22);
        // All the group boxes share one object name, and so do the points boxes. A search by name
        // would find just one of them, so the arrays keep them by table number less 1.
        groups_[size_t(k - 1)] = displayBox(this, "grup", px + 136, y, 200);
        points_[size_t(k - 1)] = displayBox(this, "puan", px + 356, y, 60);
        points_[size_t(k - 1)]->setAlignment(Qt::AlignRight);
        y += 26;
    }

    const int by = 486;
    QPushButton* nb = formButton(u8("Yeni yarışma oluştur"), this, "yeni", 16, by, 200, 32);
    QPushButton* cb = formButton(u8("Yarışma bilgi değişikliği"), this, "degisiklik", 226, by, 200, 32);
    QPushButton* db = formButton(u8("Yarışma sil"), this, "sil", 436, by, 140, 32);
    QPushButton* eb = formButton(u8("SORULARI DÜZENLE"), this, "sorular", 16, by + 44, 260, 44);
    QPushButton* sb = formButton(u8("YARIŞMAYI BAŞLAT"), this, "baslat", 286, by + 44, 290, 44);
    eb->setStyleSheet("font-size: 12pt; font-weight: bold;");
    sb->setStyleSheet("font-size: 12pt; font-weight: bold; color: rgb(160, 0, 0);");
    connect(nb, &QPushButton::clicked, this, [this] { define(QStringLiteral("Y")); });
    connect(cb, &QPushButton::clicked, this, [this] { define(QStringLiteral("D")); });
    connect(db, &QPushButton::clicked, this, [this] { remove(); });
    connect(eb, &QPushButton::clicked, this, [this] { prepareAndOpen(QStringLiteral("bilgisetup")); });
    connect(sb, &QPushButton::clicked, this, [this] { prepareAndOpen(QStringLiteral("bilgi")); });

    // The runner's main keys.
    const char* const legend[][2] = {{"+", "sonraki soru"},  {"-", "önceki soru"},      {"/", "süreyi başlat"},
                                     {"*", "süreyi durdur"}, {"INS", "DOĞRU cevap"},    {"P", "puanları göster"},
                                     {"ABCDE 12345 abcde X", "yarışmacı cevapları"}};
    int ly = 486;
    int lx = 600;
    // The first four keys fill the left column and the fifth starts the right one at the top. The
    // last key is wide, so its caption goes 24 pixels below it instead of beside it.
    for (int i = 0; i < 7; ++i) {
        if (i == 4) {
            ly = 486;
            lx = 790;
        }
        const bool wide = i == 6;
        QLabel* key = placeLabel(u8(legend[i][0]), this, lx, ly, wide ? 190 : 44, 22);
        key->setAlignment(Qt::AlignCenter);
        key->setStyleSheet("background-color: rgb(31, 58, 104); color: white; font-weight: bold;");
        placeLabel(u8(legend[i][1]), this, wide ? lx : lx + 50, wide ? ly + 24 : ly, 140, 22);
        ly += 30;
    }

    // A child has to be finished when this returns, because prepareAndOpen() closes the question
    // table straight after the call. An unknown name opens nothing.
    openChild = [](const QString& name, QWidget* parent) {
        if (name == QLatin1String("byyeni")) {
            DefinitionForm f(parent);
            f.exec();
        } else if (name == QLatin1String("bilgi")) {
            runContest(parent);
        } else if (name == QLatin1String("bilgisetup")) {
            runQuestionEditor(parent);
        }
    };
    // The first fill comes last, since it writes to the grid, the named boxes and the arrays
    // created above.
    refresh();
}

// The form gives up the competition table on destruction, so the table has to be opened again
// before another list is built.
CompetitionListForm::~CompetitionListForm() { kp::ws().close(QStringLiteral("yarisma")); }

// Gives nullptr for an unknown name. fillPanel() uses the result unchecked, so its names must
// match those in the constructor's list of lines.
QLineEdit* CompetitionListForm::panelBox(const char* name) const { return findChild<QLineEdit*>(name); }
QPushButton* CompetitionListForm::button(const char* name) const { return findChild<QPushButton*>(name); }

void CompetitionListForm::refresh() {
    // Opening or putting any table in the workspace changes the selected alias, so it is set back
    // here after a child form.
    kp::ws().select(QStringLiteral("yarisma"));
    fillGrid();
    fillPanel();
    grid_->setFocus();
}

void CompetitionListForm::fillGrid() {
    kp::Table& t = competitions();
    filling_ = true;
    fillGridFromTable(grid_, t, 0, [&](int r) {
        // A row without a valid date still gets an item with empty text, because the grid's
        // handler reads the record number from this cell without checking for null.
        auto* date = new QTableWidgetItem(t.d("tarih").isValid() ? kp::dmy(t.d("tarih")) : QString());
        date->setData(Qt::UserRole, t.recno());
        grid_->setItem(r, 0, date);
        grid_->setItem(r, 1, new QTableWidgetItem(kp::trim(t.c("yarisma"))));
    });
    filling_ = false;
}

void CompetitionListForm::fillPanel() {
    const kp::Table& t = competitions();
    // Past the end of the table there is no competition to show, and the text boxes are blanked.
    const bool row = !t.eof();
    const CompetitionEntry e = currentCompetition();
    panelBox("tarih")->setText(row && e.date.isValid() ? kp::dmy(e.date) : QString());
    panelBox("yarisma")->setText(row ? e.name : QString());
    panelBox("karabuk")->setText(row ? kp::trim(t.c("karabuk")) : QString());
    panelBox("soruadet")->setText(row ? QString::number(e.questions) : QString());
    // Type 2 alone selects the second option; any other stored value, such as 0, shows as the
    // first.
    scoring_[0]->setChecked(row && e.scoring != 2);
    scoring_[1]->setChecked(row && e.scoring == 2);
    for (int k = 1; k <= kTables; ++k) {
        groups_[size_t(k - 1)]->setText(row ? e.groups[size_t(k - 1)] : QString());
        // The points are not taken from the entry but straight from the numbered fields: k = 3
        // reads g3puan, with any fraction cut off.
        points_[size_t(k - 1)]->setText(row ? QString::number(int(t.n(QStringLiteral("g%1puan").arg(k)))) : QString());
    }
}

void CompetitionListForm::define(const QString& mode) {
    // A change needs a current row, while a new competition can be defined with the list empty.
    if (mode == QLatin1String("D") && competitions().eof()) return;
    // Must be set before the child opens, because the definition form reads its mode in its
    // constructor.
    ctx().gelen = mode;
    openChild(QStringLiteral("byyeni"), this);
    refresh();
}

void CompetitionListForm::remove() {
    if (competitions().eof()) return;
    if (kp::dialogs().message(u8("Yarışma silinecek, Emin misiniz?"), kp::Buttons::OkCancel) != kp::Answer::Ok)
        return;
    // The list is refilled after a failure too, so it shows what the table holds then.
    if (kp::Status s = deleteCurrentCompetition(); !s) kp::dialogs().wait(s.message());
    refresh();
}

void CompetitionListForm::prepareAndOpen(const QString& form) {
    if (competitions().eof()) return;
    // When the preparation fails, the message is shown and no child opens, so the editor and the
    // contest start only on a prepared competition.
    if (kp::Status s = prepareCompetition(); !s) {
        kp::dialogs().wait(s.message());
        refresh();
        return;
    }
    openChild(form, this);
    // Closed only now, as the child works on the question table for as long as it runs. The
    // refresh then picks up whatever was stored in the competition row.
    closeQuestions();
    refresh();
}

// ---------------------------------------------------------------- definition form

DefinitionForm::DefinitionForm(QWidget* parent) : QDialog(parent) {
    setObjectName("byyeni");
    setWindowTitle(u8("Yarışma Tanımlama"));
    setFixedSize(640, 470);
    // Anything other than "D" counts as new, so a leftover or empty mode cannot overwrite the
    // current row.
    isNew_ = ctx().gelen != QLatin1String("D");

    captionLabel(u8("TARİH"), this, 10, 16, 150);
    date_ = dateEntryBox(this, "tarih", 166, 16, 100);
    captionLabel(u8("YARIŞMA ADI"), this, 10, 46, 150);
    // The box takes what the question-table name can hold (its 40 characters less "BY_ddmmyyyy_");
    // the competition row keeps the first 20.
    name_ = textBox(this, "yarisma", 166, 46, 250, 28);
    captionLabel(u8("PUANLAMA TÜRÜ"), this, 10, 76, 150);
    auto* scoring = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        scoring_[size_t(i)] = new QRadioButton(u8(kScoringCaptions[i]), this);
        scoring_[size_t(i)]->setGeometry(166 + i * 210, 76, 206, 24);
        scoring->addButton(scoring_[size_t(i)], i + 1);
    }
    captionLabel(u8("SORU SAYISI"), this, 10, 106, 150);
    questions_ = new QSpinBox(this);
    questions_->setObjectName("soruadet");
    questions_->setRange(1, 60);
    questions_->setGeometry(166, 106, 70, 24);

    captionLabel(u8("YARIŞMA MASALARI"), this, 10, 140, 150);
    tableGroup_ = new QButtonGroup(this);
    for (int k = 1; k <= kTables; ++k) {
        const int y = 140 + (k - 1) * 28;
        auto* r = new QRadioButton(letter(k) + u8(" masası"), this);
        r->setGeometry(166, y, 100, 24);
        // The button's id is the number of tables itself, so checkedId() needs no conversion in
        // showCounts() and save().
        tableGroup_->addButton(r, k);
        tables_[size_t(k - 1)] = r;
        groups_[size_t(k - 1)] = textBox(this, "grup", 272, y, 200, 15);
        bindToField(groups_[size_t(k - 1)], competitions(), QStringLiteral("grup%1").arg(k));
    }
    captionLabel(u8("CEVAP ŞIKLARI"), this, 10, 374, 150);
    optionGroup_ = new QButtonGroup(this);
    for (int n = 1; n <= 5; ++n) {
        const int x = 166 + (n - 1) * 60;
        auto* r = new QRadioButton(this);
        r->setGeometry(x, 374, 20, 24);
        optionGroup_->addButton(r, n);
        options_[size_t(n - 1)] = r;
        QLabel* l = placeLabel(letter(n), this, x + 20, 374, 26, 24);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        letters_[size_t(n - 1)] = l;
    }
    // A change of choice toggles two buttons, one off and one on. Reacting to the one going on
    // updates the boxes once, with the new choice in place.
    connect(tableGroup_, &QButtonGroup::idToggled, this, [this](int, bool on) { if (on) showCounts(); });
    connect(optionGroup_, &QButtonGroup::idToggled, this, [this](int, bool on) { if (on) showCounts(); });

    save_ = formButton(u8("Kaydet"), this, "kaydet", 500, 420, 120, 34);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });

    CompetitionEntry e;
    if (isNew_) {
        e.date = kp::clock().today();
    } else {
        e = currentCompetition();
    }
    date_->setText(e.date.isValid() ? kp::dmy(e.date) : QString());
    name_->setText(e.name);
    scoring_[e.scoring == 2 ? 1 : 0]->setChecked(true);
    // The spin box pulls a value outside 1 to 60 to the nearest end, so a stored 0 appears as 1
    // and is saved as 1.
    questions_->setValue(e.questions);
    // The clamp keeps the array index valid whatever the row holds: a stored 0 checks the first
    // button and a number above the table limit checks the last. The options below are treated
    // likewise.
    tables_[size_t(std::clamp(e.tables, 1, kTables) - 1)]->setChecked(true);
    options_[size_t(std::clamp(e.options, 1, 5) - 1)]->setChecked(true);
    for (int k = 1; k <= kTables; ++k) groups_[size_t(k - 1)]->setText(e.groups[size_t(k - 1)]);
    showCounts();
}

void DefinitionForm::showCounts() {
    // checkedId() is -1 while nothing is checked. That happens during construction, when checking
    // the table count calls this before an option count is chosen, and it then counts as 1.
    const int tables = std::max(tableGroup_->checkedId(), 1);
    const int options = std::max(optionGroup_->checkedId(), 1);
    // Hiding a box keeps its text, so a group name returns when the number of tables is raised
    // again. save() reads the hidden boxes as well.
    for (int k = 1; k <= kTables; ++k) groups_[size_t(k - 1)]->setVisible(k <= tables);
    for (int n = 1; n <= 5; ++n) letters_[size_t(n - 1)]->setVisible(n <= options);
}

void DefinitionForm::save() {
    const std::optional<QDate> date = takeDate(date_->text(), date_);
    // Without a usable date the form stays open and nothing is stored.
    if (!date) return;
    CompetitionEntry e;
    e.date = *date;
    e.name = name_->text();
    e.scoring = scoring_[1]->isChecked() ? 2 : 1;
    e.questions = questions_->value();
    e.tables = std::max(tableGroup_->checkedId(), 1);
    e.options = std::max(optionGroup_->checkedId(), 1);
    for (int k = 1; k <= kTables; ++k) {
        // Every group box is read before anything is written, so one refused box stops the save
        // with the competition unchanged.
        const auto group = takeBox(groups_[size_t(k - 1)]);
        if (!group) return;
        e.groups[size_t(k - 1)] = group->value.toText();
    }
    // After a failed save the dialog stays open with the input kept, so the user can correct it
    // and try again.
    if (kp::Status s = saveCompetition(isNew_, e); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    accept();
}

// ----------------------------------------------------------------

void runCompetitionList(QWidget* parent) {
    // The table is opened while the argument is evaluated, ahead of the form, whose constructor
    // already reads from it.
    execWhenOpened<CompetitionListForm>(openCompetitions(), parent);
}

}  // namespace kc::quiz
