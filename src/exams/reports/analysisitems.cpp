// The item analysis screen `analizoz` and the reading of the analyses' hand-overs.
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/context.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "exams/reading/examtables.h"
#include "exams/reports/analysisforms.h"
#include "exams/reports/analysisshared.h"
#include "platform/dialogs.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"

namespace kc {

namespace analysis {

// Copies the rows of `alias` into memory, so that later counts never have to move the table again.
// The caller gets an empty vector when no table is open under that alias. Answers are read from
// the columns testcev1 to testcev<tests>, so marks[0] belongs to test 1 and marks[i - 1] to test
// i.
std::vector<Sheet> readSheets(const QString& alias, int tests) {
    std::vector<Sheet> out;
    kp::Table* t = kp::ws().get(alias);
    if (!t) return out;
    // Record to return to after the walk; 0 stands for "was past the end", where there is no
    // record to go back to.
    const int here = t->eof() ? 0 : t->recno();
    for (t->goTop(); !t->eof(); t->skip()) {
        Sheet s;
        s.isim = columnText(*t, QStringLiteral("isim"));
        s.ogno = columnText(*t, QStringLiteral("ogno"));
        s.okul = columnText(*t, QStringLiteral("okul"));
        s.bolum = columnText(*t, QStringLiteral("bolum"));
        s.sinif = columnText(*t, QStringLiteral("sinif"));
        s.ca = columnText(*t, QStringLiteral("ca"));
        for (int i = 1; i <= tests; ++i) s.marks.push_back(columnText(*t, QStringLiteral("testcev%1").arg(i)));
        out.push_back(std::move(s));
    }
    // Puts the table back where it was, since other screens may stand on it. If it was at the end,
    // or the old record can't be reached, it goes to the first row instead.
    if (here == 0 || !t->go(here)) t->goTop();
    return out;
}

// Reads the question map from the table named by ctx().sele2, one entry per record, in
// record-number order. An absent table gives an empty map. The table's filter and order are
// cleared and stay so, and its position isn't restored, so a caller that needs them must set them
// again.
std::vector<MapEntry> readMap() {
    std::vector<MapEntry> map;
    kp::Table* t = kp::ws().get(ctx().sele2);
    if (!t) return map;
    t->setFilter({});
    t->setOrder(QString());
    // First character of a text column. A blank column gives a space, because at(0) on an empty
    // string would be out of range.
    auto letter = [t](const char* f) {
        const QString s = columnText(*t, QLatin1String(f));
        return s.isEmpty() ? QChar(u' ') : s.at(0);
    };
    // Steps by record number rather than by skip. The first number that can't be reached ends the
    // loop, and the entries gathered so far are kept.
    for (int r = 1; r <= t->reccount(); ++r) {
        if (!t->go(r)) break;
        MapEntry m;
        m.testno = int(columnNumber(*t, QStringLiteral("testno")));
        m.dersno = int(columnNumber(*t, QStringLiteral("dersno")));
        m.akit = int(columnNumber(*t, QStringLiteral("a_kit")));
        m.bkit = int(columnNumber(*t, QStringLiteral("b_kit")));
        m.konu = kp::trim(columnText(*t, QStringLiteral("konu_ana")));
        m.ders = kp::trim(columnText(*t, QStringLiteral("ders_ad")));
        m.acev = letter("a_cev");
        m.bcev = letter("b_cev");
        map.push_back(m);
    }
    t->goTop();
    return map;
}

}  // namespace analysis

namespace {

using analysis::u8;

// Column captions of the grid. Their order must match `cells` in showTest() and `widths` in the
// constructor, which all hold 14 entries. The last column has no caption and carries the test
// number.
const char* const kHeaders[] = {"soru", "kit", "Test", "A", "B", "C", "D", "E", "boş", "Doğru", "Yanlış", "Başarı", "Konu", ""};

// Columns of the cursor `maddeanaliz`. writeCursor() fills them by name, so a name changed here
// must change there too. z_basari has width 6 with 2 decimals, the same precision the grid shows.
kp::Schema itemSchema() {
    return {{"z_soru", 'N', 3}, {"z_ca", 'C', 1},  {"z_ders", 'C', 12}, {"z_a", 'N', 4},   {"z_b", 'N', 4},
            {"z_c", 'N', 4},    {"z_d", 'N', 4},   {"z_e", 'N', 4},     {"z_bos", 'N', 4}, {"z_dog", 'N', 4},
            {"z_yan", 'N', 4},  {"z_basari", 'N', 6, 2}, {"z_konu", 'C', 40}, {"z_test", 'N', 2}};
}

// Columns of the cursor `ogrenciadi`, which students() fills by name for its printed list.
kp::Schema studentSchema() {
    return {{"no", 'N', 3}, {"ogrenci", 'C', 20}, {"oc", 'C', 1}, {"okul", 'C', 3}, {"sinif", 'C', 8}};
}

}  // namespace

// Builds the screen and loads the answer sheets, but computes nothing: rows_ is filled only when
// compute() runs from the "göster" button.
ItemAnalysisForm::ItemAnalysisForm(QWidget* parent) : QDialog(parent) {
    const Context& c = ctx();
    setObjectName("analizoz");
    setWindowTitle(u8("MADDE ANALİZLERİ"));
    // Read once per opening. Each press of "göster" counts over this copy, so changes made to
    // sinav1 meanwhile show only after the screen is opened again.
    sheets_ = analysis::readSheets(QStringLiteral("sinav1"), c.maxtest);
    auto* main = new QVBoxLayout(this);
    main->addLayout(analysis::headerRow(this, u8("MADDE ANALİZLERİ")));

    auto* choose = new QHBoxLayout;
    // The three arrays run in step: school, stream, class. selection() and students() rely on this
    // order when they index lists_ by 0, 1 and 2.
    const char* names[] = {"okul", "bolum", "sinif"};
    // The stream and class captions can be renamed by the program's settings in the context; the
    // built-in words serve only when those are empty.
    const QString captions[] = {u8("Okul kodu"), c.ifadeb.isEmpty() ? u8("Alan") : c.ifadeb,
                                c.ifades.isEmpty() ? u8("Sınıf") : c.ifades};
    const char* lists[] = {"l_okul", "l_bolum", "l_sinif"};
    for (int i = 0; i < 3; ++i) {
        choose->addWidget(new QLabel(captions[i], this));
        lists_[i] = new QComboBox(this);
        lists_[i]->setObjectName(names[i]);
        // Entry 0 of each list is treated as "no restriction" by selection(), whatever its text,
        // so real choices begin at index 1.
        lists_[i]->addItems(analysis::globalList(lists[i]));
        lists_[i]->setMinimumWidth(110);
        choose->addWidget(lists_[i]);
    }
    choose->addWidget(new QLabel(u8("Kitapçık"), this));
    booklet_ = new QComboBox(this);
    booklet_->setObjectName("kitap");
    // The order matters: selection() turns the index into the booklet number, A = 1 to D = 4.
    booklet_->addItems({u8("A"), u8("B"), u8("C"), u8("D")});
    choose->addWidget(booklet_);
    auto* go = new QPushButton(u8("göster"), this);
    go->setObjectName("goster");
    // Without this, Qt could make the button the dialog's default, and Enter would start it.
    go->setAutoDefault(false);
    connect(go, &QPushButton::clicked, this, &ItemAnalysisForm::compute);
    choose->addWidget(go);
    choose->addStretch(1);
    main->addLayout(choose);

    auto* testBox = new QGroupBox(this);
    testBox->setObjectName("testler");
    auto* tl = new QGridLayout(testBox);
    tests_ = new QButtonGroup(this);
    for (int t = 1; t <= c.maxtest; ++t) {
        auto* r = new QRadioButton(kp::trim(c.r_dersler(t, 6)), testBox);
        r->setObjectName(QStringLiteral("test%1").arg(t));
        r->setChecked(t == 1);
        // The button's id is the test number itself, which idClicked then hands straight to
        // showTest().
        tests_->addButton(r, t);
        // Six tests to a row. Test 8 gives (8 - 1) / 6 = 1 and (8 - 1) % 6 = 1, so it stands
        // second in the second row.
        tl->addWidget(r, (t - 1) / 6, (t - 1) % 6);
    }
    // Columns 0 to 5 hold buttons; the empty column 6 takes up the spare width and keeps them at
    // the left.
    tl->setColumnStretch(6, 1);
    // idClicked comes from a user's click only, so checking test 1 in the loop above doesn't call
    // showTest().
    connect(tests_, &QButtonGroup::idClicked, this, &ItemAnalysisForm::showTest);
    main->addWidget(testBox);

    grid_ = new QTableWidget(0, 14, this);
    grid_->setObjectName("grid");
    QStringList headers;
    for (const char* h : kHeaders) headers << u8(h);
    grid_->setHorizontalHeaderLabels(headers);
    listGridLook(grid_);
    const int widths[] = {40, 32, 90, 40, 40, 40, 40, 40, 40, 50, 50, 56, 300, 30};
    for (int i = 0; i < 14; ++i) grid_->setColumnWidth(i, widths[i]);
    // The signal's row and column arguments are dropped, since rowChanged() asks the grid for its
    // current row itself.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { rowChanged(); });
    main->addWidget(grid_, 1);

    auto* below = new QHBoxLayout;
    auto* totalsBox = new QGroupBox(this);
    auto* gl = new QGridLayout(totalsBox);
    // Same order as `values` in rowChanged(), which writes to totals_ by position.
    const char* totalNames[] = {"Toplam", "Doğru", "Yanlış", "Boş", "A", "B", "C", "D", "E"};
    for (int i = 0; i < 9; ++i) {
        auto* l = new QLabel(u8(totalNames[i]), totalsBox);
        l->setAlignment(Qt::AlignCenter);
        auto* e = new QLineEdit(totalsBox);
        e->setObjectName(QStringLiteral("toplam%1").arg(i + 1));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(60);
        gl->addWidget(l, 0, i);
        gl->addWidget(e, 1, i);
        totals_.push_back(e);
    }
    question_ = new QLabel(totalsBox);
    question_->setObjectName("soru");
    QFont bold = question_->font();
    bold.setBold(true);
    question_->setFont(bold);
    gl->addWidget(question_, 2, 0, 1, 9);
    below->addWidget(totalsBox);

    auto* actions = new QGroupBox(this);
    auto* al = new QGridLayout(actions);
    listKind_ = new QComboBox(actions);
    listKind_->setObjectName("listeturu");
    // Kinds are numbered from 1 and added in order, so students() gets the kind back as index + 1.
    for (int k = 1; k <= analysis::kListKinds; ++k) listKind_->addItem(analysis::listCaption(k));
    auto* list = new QPushButton(u8("öğrenciler"), actions);
    list->setObjectName("ogrenciler");
    list->setAutoDefault(false);
    connect(list, &QPushButton::clicked, this, &ItemAnalysisForm::students);
    printKind_ = new QComboBox(actions);
    printKind_->setObjectName("yazturu");
    // print() goes by position: index 1 is the print by topics, index 0 the one by answer letters.
    printKind_->addItems({u8("A B C D E  "), u8("Konular")});
    auto* print = new QPushButton(actions);
    print->setObjectName("yazdir");
    print->setIcon(analysis::printerIcon());
    print->setToolTip(u8("Tüm testlerin analizini yazdır"));
    print->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, &ItemAnalysisForm::print);
    al->addWidget(listKind_, 0, 0);
    al->addWidget(list, 0, 1);
    al->addWidget(printKind_, 1, 0);
    al->addWidget(print, 1, 1);
    below->addWidget(actions);
    below->addStretch(1);
    main->addLayout(below);
    resize(1000, 700);
}

analysis::Selection ItemAnalysisForm::selection() const {
    analysis::Selection s;
    std::optional<QString>* fields[] = {&s.okul, &s.bolum, &s.sinif};
    for (int i = 0; i < 3; ++i)
        if (lists_[i]->currentIndex() > 0) *fields[i] = lists_[i]->currentText();
    s.booklet = booklet_->currentIndex() + 1;
    return s;
}

// Counts again for the present choices. The cursor is rewritten at once so that a later print()
// matches the grid, and then the test already chosen is shown from the new rows. The map is read
// anew each time, which also resets the map table's filter and order.
void ItemAnalysisForm::compute() {
    rows_ = analysis::itemAnalysis(topics::currentShape(), sheets_, selection(), analysis::readMap());
    writeCursor();
    showTest(test_);
}

// Copies rows_, with all the tests in it, to a new cursor and registers it as `maddeanaliz`, the
// table print() previews. The lesson name is cut to 12 characters to fit z_ders.
void ItemAnalysisForm::writeCursor() {
    auto t = kp::Table::cursor(itemSchema());
    for (const analysis::ItemRow& r : rows_)
        (void)t->append({{"z_soru", kp::Value(r.soru)}, {"z_ca", kp::Value(QString(r.ca))}, {"z_ders", kp::Value(r.ders.left(12))},
                         {"z_a", kp::Value(r.a)}, {"z_b", kp::Value(r.b)}, {"z_c", kp::Value(r.c)}, {"z_d", kp::Value(r.d)},
                         {"z_e", kp::Value(r.e)}, {"z_bos", kp::Value(r.bos)}, {"z_dog", kp::Value(r.dog)},
                         {"z_yan", kp::Value(r.yan)}, {"z_basari", kp::Value(r.basari)}, {"z_konu", kp::Value(r.konu)},
                         {"z_test", kp::Value(r.test)}});
    // Leaves the cursor on its first row for whoever reads it next.
    t->goTop();
    kp::ws().put(QStringLiteral("maddeanaliz"), t);
}

// Fills the grid with the rows of one test. shown_ maps a grid row to its index in rows_: if rows_
// holds tests 1, 1, 2, 2 and test 2 is asked for, shown_ is {2, 3} and grid row 1 stands for
// rows_[3].
void ItemAnalysisForm::showTest(int test) {
    test_ = test;
    shown_.clear();
    for (int i = 0; i < int(rows_.size()); ++i)
        if (rows_[size_t(i)].test == test) shown_.push_back(i);
    // Silences currentCellChanged until the function ends, so rowChanged() doesn't run on a
    // half-filled grid. That is why it is called by hand at the end.
    QSignalBlocker block(grid_);
    grid_->setRowCount(int(shown_.size()));
    for (int r = 0; r < int(shown_.size()); ++r) {
        const analysis::ItemRow& x = rows_[size_t(shown_[size_t(r)])];
        const QString cells[] = {QString::number(x.soru), QString(x.ca), x.ders, QString::number(x.a), QString::number(x.b),
                                 QString::number(x.c), QString::number(x.d), QString::number(x.e), QString::number(x.bos),
                                 QString::number(x.dog), QString::number(x.yan), QString::number(x.basari, 'f', 2), x.konu,
                                 QString::number(x.test)};
        for (int col = 0; col < 14; ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            // Columns 2 (lesson) and 12 (topic) are text and stay left-aligned; the others are set
            // to the right.
            if (col != 2 && col != 12) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, col, item);
        }
    }
    // With no rows there is no cell to choose, and the rowChanged() below then clears the totals.
    if (!shown_.empty()) grid_->setCurrentCell(0, 0);
    rowChanged();
}

// Index into rows_ of the selected question, not the grid row. It is -1 when nothing is selected;
// the check against shown_ keeps the lookup within bounds.
int ItemAnalysisForm::currentRow() const {
    const int r = grid_->currentRow();
    return r >= 0 && r < int(shown_.size()) ? shown_[size_t(r)] : -1;
}

// Shows the totals and the caption of the selected question, or clears both when there is none.
void ItemAnalysisForm::rowChanged() {
    const int i = currentRow();
    if (i < 0) {
        for (QLineEdit* e : totals_) e->clear();
        question_->clear();
        return;
    }
    const analysis::ItemRow& r = rows_[size_t(i)];
    // Order of the total boxes: total, right, wrong, blank, then A to E.
    const int values[] = {r.counted(), r.dog, r.yan, r.bos, r.a, r.b, r.c, r.d, r.e};
    for (int k = 0; k < 9; ++k) totals_[size_t(k)]->setText(QString::number(values[k]));
    question_->setText(kp::trim(r.ders) + u8("  ") + QString::number(r.soru) + u8(". soru"));
    // Published for code that reads the globals. It keeps its former value when the selection
    // becomes empty, because the early return above skips this line.
    setGlobal(QStringLiteral("_soruno"), kp::Value(r.soru));
}

// Previews the list of students for the selected question and the chosen list kind. The globals
// are set before the preview because the run evaluates the layout against them. Both early returns
// leave some globals already set but show nothing.
void ItemAnalysisForm::students() {
    const int kind = listKind_->currentIndex() + 1;
    const Context& c = ctx();
    setGlobal(QStringLiteral("_saysoz"), kp::Value(kp::trim(c.r_dersler(test_, 6))));
    setGlobal(QStringLiteral("eylem"), kp::Value(analysis::listHeading(kind)));
    const int i = currentRow();
    if (i < 0) return;
    const analysis::ItemRow& r = rows_[size_t(i)];
    setGlobal(QStringLiteral("_ca"), kp::Value(QString(r.ca)));
    // A question whose key isn't an answer letter has no right or wrong choice to list students
    // by.
    if (!analysis::keyLetter(r.ca)) return;
    // Taken from the boxes as they stand now, which may differ from the choices the grid was last
    // computed with.
    const analysis::Selection sel = selection();
    const auto list = analysis::listStudents(sheets_, sel, r.test, r.soru, r.ca, kind);
    auto t = kp::Table::cursor(studentSchema());
    for (const auto& s : list)
        (void)t->append({{"no", kp::Value(s.no)}, {"ogrenci", kp::Value(s.ogrenci)}, {"oc", kp::Value(QString(s.oc))},
                         {"okul", kp::Value(s.okul)}, {"sinif", kp::Value(s.sinif)}});
    t->goTop();
    kp::ws().put(QStringLiteral("ogrenciadi"), t);
    // Texts of the three conditions for the printed list. Entry 0 is written as "Tümü" whatever
    // the list shows there, in line with selection().
    const char* holders[] = {"kosul1s", "kosul2s", "kosul3s"};
    for (int k = 0; k < 3; ++k)
        setGlobal(QLatin1String(holders[k]), kp::Value(lists_[k]->currentIndex() > 0 ? lists_[k]->currentText() : u8("Tümü")));
    analysis::preview(QStringLiteral("yazici\\analizog"), QStringLiteral("ogrenciadi"), this);
}

// Prints from the cursor and not from the grid, so rows of tests not on display are included.
void ItemAnalysisForm::print() {
    const bool topics = printKind_->currentIndex() == 1;
    setGlobal(QStringLiteral("konuvar"), kp::Value(topics));
    setGlobal(QStringLiteral("konubaslik"), kp::Value(analysis::itemPrintHeading(topics)));
    // Before the first "göster" there is no cursor yet; this makes one from the empty rows_ so
    // that the preview finds its table. An existing cursor is used as it is, even if the boxes
    // were changed after it was computed.
    if (!kp::ws().get(QStringLiteral("maddeanaliz"))) writeCursor();
    analysis::preview(QStringLiteral("yazici\\analizkonu"), QStringLiteral("maddeanaliz"), this);
}

// Opener of the screen, for users with at least the look level on exams. exec() blocks until the
// form is closed, so the two cursors can be dropped afterwards without taking them from under a
// form in use.
void analizoz(QWidget* parent) {
    if (!yetkiKontrol(RightExams, LevelLook)) return;
    ItemAnalysisForm f(parent);
    f.exec();
    kp::ws().close(QStringLiteral("maddeanaliz"));
    kp::ws().close(QStringLiteral("ogrenciadi"));
}

// Makes the three screens reachable by name and adds kriteryaz to the functions expressions can
// call.
void registerAnalysisForms() {
    registerForm(QStringLiteral("analizoz"), analizoz);
    registerForm(QStringLiteral("analizs"), analizs);
    registerForm(QStringLiteral("analiz2"), analiz2);
    // kriteryaz(n) of the comparison layout.
    kp::registerFunction(QStringLiteral("kriteryaz"), [](const std::vector<kp::Value>& a, const kp::ExprEnv& e) -> kp::Result<kp::Value> {
        // A call without an argument counts as 0; a fractional one is cut to a whole number, so
        // 2.9 becomes 2.
        return kriteryaz(e, a.empty() ? 0 : int(a[0].toNumber()));
    });
}

}  // namespace kc
