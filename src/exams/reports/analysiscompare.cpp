// The group comparison screen `analizs`: averages of the exam's scores and nets per school and
// class (or section), sorted by any of them, printed and written to a workbook.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/context.h"
#include "core/formkit.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "exams/reading/examtables.h"
#include "exams/reports/analysisforms.h"
#include "exams/reports/analysisshared.h"
#include "exams/reports/cardfuncs.h"
#include "platform/dialogs.h"
#include "platform/report/report.h"
#include "platform/sheet/sheet.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"

namespace kc {

namespace {

using analysis::u8;

// Grey and red are the states of the choice box: grey when the table matches the choices, red when
// they changed since the last build.
const QColor kGrey(235, 233, 237);
const QColor kRed(255, 20, 15);
// Marks the rows of the print list that are not test nets.
const QColor kYellow(255, 255, 20);

// Collects the captions that decide which averages exist. readResults takes its column counts from
// the same shape, so criteria and sheets line up.
analysis::CompareShape shapeOf(const Context& c) {
    analysis::CompareShape s;
    for (int p = 1; p <= c.maxpuan; ++p) s.scores << c.r_puanlar(p);
    for (int t = 1; t <= std::min(c.maxtest, 12); ++t) {
        s.tests << c.r_dersler(t, 6);
        QStringList subs;
        // The cap of 5 also keeps this loop away from slot 6, which supplies the test's own
        // caption above.
        for (int k = 1; k <= std::min(c.maxders, 5); ++k) subs << c.r_dersler(t, k);
        s.subtests.push_back(subs);
    }
    s.dogyan = c._dogyan;
    return s;
}

// Turns each row of the results table into a sheet whose lists follow the shape's order. maxders
// must carry the same cap of 5 as shapeOf, otherwise the sub-subject pairs would not match the
// captions. The result is empty when the table is not open.
std::vector<analysis::CompareSheet> readResults(const analysis::CompareShape& shape, int maxders) {
    std::vector<analysis::CompareSheet> out;
    kp::Table* t = kp::ws().get(ctx().sele1);
    if (!t) return out;
    // Every row of the results table, whatever the grid's filter; the filter is put back.
    const int here = t->eof() ? 0 : t->recno();
    t->setFilter({});
    for (t->goTop(); !t->eof(); t->skip()) {
        analysis::CompareSheet s;
        s.okul = columnText(*t, u8("okul"));
        s.sinif = columnText(*t, u8("sinif"));
        s.bolum = columnText(*t, u8("bolum"));
        // The score number is followed by a zero: score 1 is read from puan10, score 2 from
        // puan20.
        for (int p = 1; p <= shape.scores.size(); ++p) s.scores.push_back(columnNumber(*t, QStringLiteral("puan%1").arg(p) + u'0'));
        for (int k = 1; k <= shape.tests.size(); ++k) {
            s.nets.push_back(columnNumber(*t, QStringLiteral("testnet%1").arg(k)));
            // Each pair holds the testd and testy counts of one sub-subject. Test 2 with
            // sub-subject 3 reads testd23 and testy23.
            std::vector<std::pair<int, int>> subs;
            for (int d = 1; d <= maxders; ++d)
                subs.emplace_back(int(columnNumber(*t, QStringLiteral("testd%1%2").arg(k).arg(d))),
                                  int(columnNumber(*t, QStringLiteral("testy%1%2").arg(k).arg(d))));
            s.subs.push_back(subs);
        }
        out.push_back(std::move(s));
    }
    t->setFilter(analysis::gridFilter().predicate());
    // The pointer is moved after the filter is back. A table that stood at its end, or whose old
    // record cannot be reached, goes to the first row.
    if (here == 0 || !t->go(here)) t->goTop();
    return out;
}

// Fixed notation keeps trailing zeros, so 12.5 with three decimals becomes 12.500.
QString valueText(double v, int decimals) { return QString::number(v, 'f', decimals); }

}  // namespace

// Reads the results once; build later works on these sheets without going back to the table.
// Criteria come first because the sort list, the print list and the table headings are all made
// from them.
ComparisonForm::ComparisonForm(QWidget* parent) : QDialog(parent) {
    const Context& c = ctx();
    setObjectName("analizs");
    setWindowTitle(u8("KARŞILAŞTIRMALAR"));
    const analysis::CompareShape shape = shapeOf(c);
    criteria_ = analysis::comparisonCriteria(shape);
    sheets_ = readResults(shape, std::min(c.maxders, 5));

    auto* main = new QVBoxLayout(this);
    QBoxLayout* head = analysis::headerRow(this, u8("KARŞILAŞTIRMALAR"));
    head->insertWidget(1, helpPictureButton(this, 0, 0, {15}), 0, Qt::AlignTop);
    main->addLayout(head);

    auto* top = new QHBoxLayout;
    auto* box = new QGroupBox(this);
    box->setObjectName("grup");
    // Needed for the palette's window colour, the grey or red signal, to be painted behind the
    // box.
    box->setAutoFillBackground(true);
    group_ = box;
    auto* gl = new QHBoxLayout(box);
    general_ = new QCheckBox(u8("Genel Ortalama"), box);
    general_->setObjectName("genel");
    kind_ = new QComboBox(box);
    kind_->setObjectName("tur");
    kind_->addItems({u8("SINIF"), u8("BÖLÜM")});
    groups_ = new QCheckBox(u8("Ortalamaları"), box);
    groups_->setObjectName("sinifort");
    schools_ = new QCheckBox(u8("Okul Ortalamaları"), box);
    schools_->setObjectName("okulort");
    auto* go = new QPushButton(u8("Göster"), box);
    go->setObjectName("goster");
    go->setAutoDefault(false);
    for (QWidget* w : std::initializer_list<QWidget*>{general_, kind_, groups_, schools_, go}) gl->addWidget(w);
    connect(general_, &QCheckBox::toggled, this, &ComparisonForm::changed);
    connect(groups_, &QCheckBox::toggled, this, &ComparisonForm::changed);
    connect(schools_, &QCheckBox::toggled, this, &ComparisonForm::changed);
    // Connected after the items were added. Filling an empty combo box changes its index, which
    // would otherwise count as a user's change.
    connect(kind_, &QComboBox::currentIndexChanged, this, &ComparisonForm::changed);
    connect(go, &QPushButton::clicked, this, &ComparisonForm::build);
    top->addWidget(box);
    top->addSpacing(16);
    top->addWidget(new QLabel(u8("Sıralama kriteri"), this));
    sortList_ = new QComboBox(this);
    sortList_->setObjectName("siralama");
    for (const auto& k : criteria_) sortList_->addItem(k.caption);
    sortList_->setMinimumWidth(160);
    // Connected after filling for a stronger reason: sortBy redraws table_, which has not been
    // created at this point.
    connect(sortList_, &QComboBox::currentIndexChanged, this, &ComparisonForm::sortBy);
    top->addWidget(sortList_);
    top->addStretch(1);
    main->addLayout(top);

    auto* middle = new QHBoxLayout;
    table_ = new QTableWidget(0, 0, this);
    table_->setObjectName("tablo");
    listGridLook(table_);
    middle->addWidget(table_, 1);
    auto* side = new QVBoxLayout;
    // Criterion 0 is a sort choice without an average column, so row r stands for criterion r + 1.
    // With 10 criteria the list has 9 rows, the first for criterion 1.
    printList_ = new QTableWidget(int(criteria_.size()) - 1, 2, this);
    printList_->setObjectName("yazsecim");
    printList_->setHorizontalHeaderLabels({QString(), u8("Ortalamalar")});
    printList_->verticalHeader()->hide();
    printList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const std::vector<bool> ticks = analysis::openingTicks(criteria_.size());
    for (int r = 0; r + 1 < int(criteria_.size()); ++r) {
        const analysis::Criterion& k = criteria_[size_t(r + 1)];
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        tick->setCheckState(ticks[size_t(r)] ? Qt::Checked : Qt::Unchecked);
        auto* name = new QTableWidgetItem(k.caption.left(15));
        const QColor back = k.kind == analysis::Criterion::TestNet ? QColor(Qt::white) : kYellow;
        tick->setBackground(back);
        name->setBackground(back);
        printList_->setItem(r, 0, tick);
        printList_->setItem(r, 1, name);
    }
    printList_->setColumnWidth(0, 28);
    printList_->setColumnWidth(1, 140);
    printList_->setFixedWidth(190);
    side->addWidget(printList_, 1);
    auto* print = new QPushButton(u8("yazdır"), this);
    print->setObjectName("yazdir");
    print->setIcon(analysis::printerIcon());
    print->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, &ComparisonForm::print);
    auto* excel = new QPushButton(u8("Excel"), this);
    excel->setObjectName("excel");
    excel->setAutoDefault(false);
    connect(excel, &QPushButton::clicked, this, &ComparisonForm::exportSheet);
    side->addWidget(print);
    side->addWidget(excel);
    middle->addLayout(side);
    main->addLayout(middle, 1);

    QPalette pal = group_->palette();
    pal.setColor(QPalette::Window, kGrey);
    group_->setPalette(pal);
    // There are no groups yet, so this shows the bare headings, and the next call creates an empty
    // cursor that print and export can already use.
    showTable();
    writeCursor();
    resize(1010, 700);
}

// Signals that the table no longer matches the choices. Nothing is recomputed until the user
// presses the show button.
void ComparisonForm::changed() {
    QPalette pal = group_->palette();
    pal.setColor(QPalette::Window, kRed);
    group_->setPalette(pal);
}

// One flag per print list row, so flag 0 belongs to criterion 1. printColumns receives the flags
// in this form.
std::vector<bool> ComparisonForm::ticks() const {
    std::vector<bool> out;
    for (int r = 0; r < printList_->rowCount(); ++r) out.push_back(printList_->item(r, 0)->checkState() == Qt::Checked);
    return out;
}

// Recomputes the groups from the current choices, goes back to the first sort criterion and
// refreshes both the grid and the cursor.
void ComparisonForm::build() {
    QPalette pal = group_->palette();
    pal.setColor(QPalette::Window, kGrey);
    group_->setPalette(pal);
    sort_ = 0;
    {
        // Without the blocker, resetting the list would fire sortBy and redraw the old groups
        // before the new ones are computed.
        const QSignalBlocker quiet(sortList_);
        sortList_->setCurrentIndex(0);
    }
    // Kept as a member so that headings and printout describe the table that was built, even if
    // the user has since changed the combo box.
    bySection_ = kind_->currentIndex() == 1;
    analysis::CompareChoice choice;
    choice.general = general_->isChecked();
    choice.schools = schools_->isChecked();
    choice.groups = groups_->isChecked();
    choice.bySection = bySection_;
    rows_ = analysis::compareGroups(criteria_, sheets_, choice, ctx()._dogyan);
    // Every row but the general one and those without a school code shows the branch's text.
    for (analysis::GroupRow& r : rows_)
        if (r.renk != 2 && !kp::trim(r.okul).isEmpty()) {
            // Done after grouping, which needs the codes and not the names. A code without a text
            // stays visible, and 34 is the width of okul in the cursor.
            const QString text = kp::trim(cards::okulyaz(r.okul));
            if (!text.isEmpty()) r.okul = text.left(34);
        }
    showTable();
    writeCursor();
}

// A combo box reports -1 when nothing is selected; that counts as criterion 0. The cursor is
// rewritten as well because it stores its rows in sorted order.
void ComparisonForm::sortBy(int criterion) {
    sort_ = std::max(0, criterion);
    showTable();
    writeCursor();
}

// Draws the groups through the index list from order(), so rows_ itself is never rearranged by
// sorting.
void ComparisonForm::showTable() {
    QStringList headers = {u8("Seçim"), u8("OKUL"), bySection_ ? u8("BÖLÜM") : u8("SINIF"), u8("Mevcut")};
    for (size_t i = 1; i < criteria_.size(); ++i) headers << criteria_[i].caption;
    // clear() removes the headings along with the cells, so they have to be set again on each
    // call.
    table_->clear();
    table_->setColumnCount(int(headers.size()));
    table_->setHorizontalHeaderLabels(headers);
    const std::vector<int> order = this->order();
    table_->setRowCount(int(order.size()));
    for (int r = 0; r < int(order.size()); ++r) {
        const analysis::GroupRow& g = rows_[size_t(order[size_t(r)])];
        QStringList cells = {QString(), g.okul, g.sinif, QString::number(g.ogsayi)};
        // values has no entry for criterion 0: value 0 belongs to criterion 1 and lands in column
        // 4, after the four fixed columns.
        for (size_t i = 0; i < g.values.size(); ++i) cells << valueText(g.values[i], criteria_[i + 1].decimals());
        for (int col = 0; col < cells.size(); ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            // Column 3, the head count, and all averages after it are numbers and are aligned
            // right.
            if (col >= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (g.renk == 2) item->setBackground(QColor(200, 220, 250));
            else if (g.renk == 1) item->setBackground(QColor(255, 250, 205));
            table_->setItem(r, col, item);
        }
    }
    table_->setColumnWidth(0, 44);
    table_->setColumnWidth(1, 200);
    table_->setColumnWidth(2, 80);
    table_->setColumnWidth(3, 56);
    for (int col = 4; col < table_->columnCount(); ++col) table_->setColumnWidth(col, 86);
}

// Writes the groups in the order shown on screen to sinifbasari, with one column per criterion
// under its own column name. Print and export both read this cursor, so it must be rewritten
// whenever rows or order change.
void ComparisonForm::writeCursor() {
    kp::Schema schema = {{"secim", 'L', 1}, {"okul", 'C', 34}, {"sinif", 'C', 8}, {"ogsayi", 'N', 4}};
    for (size_t i = 1; i < criteria_.size(); ++i)
        schema.push_back({criteria_[i].column, 'N', criteria_[i].decimals() == 3 ? 8 : 6, criteria_[i].decimals()});
    schema.push_back({"renk", 'N', 1});
    auto t = kp::Table::cursor(schema);
    for (int r : order()) {
        const analysis::GroupRow& g = rows_[size_t(r)];
        std::vector<std::pair<QString, kp::Value>> values = {{u8("secim"), kp::Value(false)}, {u8("okul"), kp::Value(g.okul)},
                                                             {u8("sinif"), kp::Value(g.sinif)}, {u8("ogsayi"), kp::Value(g.ogsayi)},
                                                             {u8("renk"), kp::Value(g.renk)}};
        for (size_t i = 0; i < g.values.size(); ++i) values.emplace_back(criteria_[i + 1].column, kp::Value(g.values[i]));
        (void)t->append(values);
    }
    t->goTop();
    kp::ws().put(u8("sinifbasari"), t);
}

// Hands the ticked columns to the layout through globals: gecici carries the column names,
// sectoplam how many count, and kriteryaz looks them up again for each printed row. All must be
// set before the preview starts.
void ComparisonForm::print() {
    const analysis::PrintColumns cols = analysis::printColumns(criteria_, ticks());
    kp::Variables& v = kp::vars();
    v.dimension(u8("gecici"), int(cols.gecici.size()));
    for (int i = 0; i < cols.gecici.size(); ++i) v.setElement(u8("gecici"), i + 1, kp::Value(cols.gecici[i]));
    v.dimension(u8("bw"), int(cols.bw.size()));
    for (int i = 0; i < cols.bw.size(); ++i) v.setElement(u8("bw"), i + 1, kp::Value(cols.bw[i]));
    setGlobal(u8("sectoplam"), kp::Value(cols.sectoplam));
    // During the preview this is the sort column's position among the printed columns, which
    // differs from its place in the full list once columns are left out.
    setGlobal(u8("kriterno"), kp::Value(analysis::sortPosition(cols, criteria_, sort_)));
    setGlobal(u8("okulbaslik"), kp::Value(bySection_ ? u8("BÖLÜM") : u8("SINIF")));
    analysis::preview(u8("yazici\\karsilastir"), u8("sinifbasari"), this);
    // Back to the place in the full list, counted from 1: the first criterion gives 1.
    setGlobal(u8("kriterno"), kp::Value(sort_ + 1));
}

// Writes every column of the cursor, whatever is ticked in the print list, with the rows in the
// current sort order.
void ComparisonForm::exportSheet() {
    const QString file = kp::askXlsxFile(u8("İnternet dosya adı"), u8("karsilastirma.xlsx"));
    if (file.isEmpty()) return;
    kp::Table* t = kp::ws().get(u8("sinifbasari"));
    if (!t) return;
    if (kp::Status s = kp::tellXlsxWritten(kp::writeTableXlsx(file, *t), file); !s) kp::dialogs().wait(s.message());
}

// With sectoplam 3, n = 2 takes the name in gecici(2) and returns that column of the current row,
// while n = 4 gives empty text. Each failed lookup also ends in empty text, so a layout may have
// more slots than there are chosen columns.
kp::Value kriteryaz(const kp::ExprEnv& row, int n) {
    auto total = row.variable(u8("sectoplam"));
    if (n < 1 || !total || n > int(total->toNumber())) return kp::Value(QString());
    auto name = row.arrayElement(u8("gecici"), n, 0);
    if (!name) return kp::Value(QString());
    const QString column = kp::trim(name->toText());
    if (column.isEmpty()) return kp::Value(QString());
    auto v = row.field(QString(), column);
    return v ? *v : kp::Value(QString());
}

void analizs(QWidget* parent) {
    if (!yetkiKontrol(RightExams, LevelLook)) return;
    ComparisonForm f(parent);
    f.exec();
    // Closed after the modal form has ended, since print and export need the cursor as long as it
    // is open.
    kp::ws().close(u8("sinifbasari"));
}

}  // namespace kc
