// The class-subject analysis screen `analiz2`: success per question and class on one test, the
// topic and sub-subject averages with one chart each, and the students' answer table.
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/context.h"
#include "core/formkit.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "exams/reading/examtables.h"
#include "exams/reports/analysisforms.h"
#include "exams/reports/analysisshared.h"
#include "exams/reports/cardfuncs.h"
#include "platform/chart.h"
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
// Fixes the width of everything built per class: the numbered columns of both cursors and the rows
// of secilialan. It does not depend on how many classes are ticked.
constexpr int kClasses = analysis::kComparedClasses;

// One row per question of the evaluated test. writeResults fills the row by column name, so the
// numbered names built here and there must stay the same.
kp::Schema resultsSchema() {
    kp::Schema s = {{"a_kit", 'N', 3}, {"b_kit", 'N', 3}, {"konu_ana", 'C', 30}, {"ders_ad", 'C', 15}};
    // Columns are grouped by kind, not by class: _dog1, _dog2 and so on come first, then the _yan
    // block, then the _bos block.
    for (const char* f : {"_dog", "_yan", "_bos"})
        for (int n = 1; n <= kClasses; ++n) s.push_back({QLatin1String(f) + QString::number(n), 'N', 4});
    for (int n = 1; n <= kClasses; ++n) s.push_back({QStringLiteral("basari%1").arg(n), 'N', 6, 2});
    for (kp::FieldDef f : kp::Schema{{"a_cev", 'C', 1}, {"b_cev", 'C', 1}, {"testno", 'N', 2}, {"dersno", 'N', 1}}) s.push_back(f);
    return s;
}

// Serves both grouped modes, so ders_ad holds a topic name or a sub-subject name. That is why it
// is 30 wide here, like konu_ana, and not 15 as in resultsSchema.
kp::Schema groupSchema() {
    kp::Schema s = {{"ders_ad", 'C', 30}, {"adet", 'N', 4}};
    for (int n = 1; n <= kClasses; ++n) s.push_back({QStringLiteral("basari%1").arg(n), 'N', 6, 2});
    return s;
}

// The stored key of test t, booklet "a" or "b", of the current exam's row in the exam list.
QString storedKey(int t, const char* booklet) {
    // Test 3 with booklet "b" reads column test3b. The result is empty when the exam list is not
    // open or no row can be reached, so a caller cannot tell a missing key from a missing row.
    kp::Table* list = kp::ws().get(ctx()._sinav);
    if (!list) return QString();
    // A list already standing on a row is taken as it is. The jump to aktifsinyer is made just
    // from the end of the list, and the pointer then stays there.
    if (list->eof() && ctx().aktifsinyer > 0) list->go(ctx().aktifsinyer);
    return list->eof() ? QString() : columnText(*list, QStringLiteral("test%1").arg(t) + QLatin1String(booklet));
}

}  // namespace

// Builds the whole screen once. Nothing is evaluated here: the class grid and the test buttons
// hold the choices, which evaluate and studentTable read when a button is pressed.
ClassAnalysisForm::ClassAnalysisForm(QWidget* parent) : QDialog(parent) {
    const Context& c = ctx();
    setObjectName("analiz2");
    setWindowTitle(u8("SINAV ANALİZLERİ"));
    auto* main = new QVBoxLayout(this);
    main->addLayout(analysis::headerRow(this, u8("SINAV ANALİZLERİ")));
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;

    // The class pick list: every class of the results table, whatever the grid's filter.
    QStringList names;
    if (kp::Table* results = kp::ws().get(c.sele1)) {
        // 0 stands for a pointer at the end of the table, which has no record to return to.
        const int here = results->eof() ? 0 : results->recno();
        results->setFilter({});
        std::vector<analysis::Sheet> all;
        for (results->goTop(); !results->eof(); results->skip()) {
            // Just the class is filled in, because these sheets serve no purpose but to give
            // classNames its input.
            analysis::Sheet s;
            s.sinif = columnText(*results, u8("sinif"));
            all.push_back(s);
        }
        // The grid's filter goes back first, then the pointer. If the old record cannot be
        // reached, or there was none, the table is left at its first row.
        results->setFilter(analysis::gridFilter().predicate());
        if (here == 0 || !results->go(here)) results->goTop();
        names = analysis::classNames(all);
    }
    // Mirrors the pick list as a cursor with one row per class. The user's ticks are read from the
    // grid's items by ticked(), not from secim.
    auto t = kp::Table::cursor({{"sectur", 'C', 12}, {"secilen", 'C', 20}, {"secim", 'N', 1}, {"KATEGORI", 'N', 1}});
    for (const QString& n : names)
        (void)t->append({{"sectur", kp::Value(u8("SINIF"))}, {"secilen", kp::Value(n)}, {"secim", kp::Value(0)}, {"KATEGORI", kp::Value(3)}});
    t->goTop();
    kp::ws().put(u8("siniflar"), t);
    classes_ = new QTableWidget(int(names.size()), 3, this);
    classes_->setObjectName("siniflar");
    classes_->setHorizontalHeaderLabels({QString(), u8("Tür"), u8("Seçilen")});
    classes_->verticalHeader()->hide();
    classes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < names.size(); ++r) {
        auto* tick = new QTableWidgetItem;
        // The cell can be ticked although editing is off for the grid, since check boxes do not
        // depend on edit triggers. Leaving out the selectable flag keeps the cell out of
        // selections.
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        tick->setCheckState(Qt::Unchecked);
        classes_->setItem(r, 0, tick);
        classes_->setItem(r, 1, new QTableWidgetItem(u8("SINIF")));
        classes_->setItem(r, 2, new QTableWidgetItem(names[r]));
    }
    classes_->setColumnWidth(0, 28);
    classes_->setColumnWidth(1, 60);
    classes_->setColumnWidth(2, 130);
    classes_->setFixedWidth(240);
    left->addWidget(classes_, 1);
    body->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* testBox = new QGroupBox(this);
    testBox->setObjectName("testler");
    auto* tl = new QGridLayout(testBox);
    tests_ = new QButtonGroup(this);
    // The button ids are the test numbers from 1, which is what test() returns. Four buttons fill
    // a row: test 6 lands in row 1, column 1, counted from 0.
    for (int k = 1; k <= c.maxtest; ++k) {
        auto* r = new QRadioButton(kp::trim(c.r_dersler(k, 6)), testBox);
        r->setObjectName(QStringLiteral("test%1").arg(k));
        r->setChecked(k == 1);
        tests_->addButton(r, k);
        tl->addWidget(r, (k - 1) / 4, (k - 1) % 4);
    }
    // The empty fifth column takes the spare width, so the buttons stay together on the left.
    tl->setColumnStretch(4, 1);
    right->addWidget(testBox);
    auto* modes = new QHBoxLayout;
    const std::pair<const char*, const char*> buttons[] = {{"Sorulara göre değerlendir", "sorular"},
                                                           {"Konulara göre değerlendir", "konular"},
                                                           {"Altderslere göre değerlendir", "altdersler"}};
    // The position in the button list is cast straight to Mode, so the list must keep the order
    // Questions, Topics, Subjects.
    for (int m = 0; m < 3; ++m) {
        auto* b = new QPushButton(u8(buttons[m].first), this);
        b->setObjectName(buttons[m].second);
        // Push buttons in a QDialog are auto-default, so without this the Enter key could start an
        // evaluation.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, m] { evaluate(Mode(m)); });
        modes->addWidget(b);
    }
    right->addLayout(modes);

    panel_ = new QGroupBox(this);
    panel_->setObjectName("grafikpanel");
    auto* pl = new QVBoxLayout(panel_);
    groupName_ = new QLabel(panel_);
    groupName_->setObjectName("grupadi");
    QFont bold = groupName_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 2);
    groupName_->setFont(bold);
    groupName_->setAlignment(Qt::AlignCenter);
    pl->addWidget(groupName_);
    view_ = new kp::chart::View(panel_);
    view_->setObjectName("grafik");
    kp::chart::Style style;
    // A fixed top of 100 keeps the charts on one scale while the user browses from group to group.
    style.axisMax = 100;
    style.fontPoints = 9;
    view_->setChartStyle(style);
    view_->setMinimumHeight(300);
    pl->addWidget(view_, 1);
    auto* nav = new QHBoxLayout;
    auto* back = new QPushButton(u8("<"), panel_);
    back->setObjectName("geri");
    back->setAutoDefault(false);
    counter_ = new QLabel(panel_);
    counter_->setObjectName("sayac");
    counter_->setAlignment(Qt::AlignCenter);
    counter_->setMinimumWidth(80);
    auto* next = new QPushButton(u8(">"), panel_);
    next->setObjectName("ileri");
    next->setAutoDefault(false);
    auto* charts = new QPushButton(u8("Grafik"), panel_);
    charts->setObjectName("grafikyaz");
    charts->setIcon(analysis::printerIcon());
    charts->setAutoDefault(false);
    auto* table = new QPushButton(u8("Tablo"), panel_);
    table->setObjectName("tablo");
    table->setIcon(analysis::printerIcon());
    table->setAutoDefault(false);
    connect(back, &QPushButton::clicked, this, [this] { browse(-1); });
    connect(next, &QPushButton::clicked, this, [this] { browse(1); });
    connect(charts, &QPushButton::clicked, this, &ClassAnalysisForm::printCharts);
    connect(table, &QPushButton::clicked, this, &ClassAnalysisForm::printTable);
    for (QWidget* w : std::initializer_list<QWidget*>{back, counter_, next}) nav->addWidget(w);
    nav->addStretch(1);
    nav->addWidget(charts);
    nav->addWidget(table);
    pl->addLayout(nav);
    // Stays hidden until a topic or sub-subject evaluation has charts to show; evaluate opens it.
    panel_->hide();
    right->addWidget(panel_, 1);
    // While the panel is hidden this spacer takes up the free height. Once the panel is visible,
    // its stretch of 1 wins over the 0 here.
    right->addStretch(0);

    auto* students = new QGroupBox(this);
    auto* sl = new QHBoxLayout(students);
    auto* go = new QPushButton(u8("Öğrenci başarı tablosu"), students);
    go->setObjectName("ogrencitablo");
    go->setAutoDefault(false);
    connect(go, &QPushButton::clicked, this, &ClassAnalysisForm::studentTable);
    // The two output buttons exclude each other because they share a parent. Keeping the printer
    // button alone is enough, as unchecked means Excel.
    toPrinter_ = new QRadioButton(u8("Yazıcı"), students);
    toPrinter_->setObjectName("yazici");
    toPrinter_->setChecked(true);
    auto* toExcel = new QRadioButton(u8("Excel"), students);
    toExcel->setObjectName("excel");
    sl->addWidget(go);
    sl->addWidget(toPrinter_);
    sl->addWidget(toExcel);
    sl->addStretch(1);
    right->addWidget(students);
    body->addLayout(right, 1);
    main->addLayout(body, 1);
    resize(1010, 720);
}

// Returns the classes in grid order and without an upper limit. evaluate narrows them through
// comparedClasses, while studentTable takes them all.
QStringList ClassAnalysisForm::ticked() const {
    QStringList out;
    for (int r = 0; r < classes_->rowCount(); ++r)
        if (classes_->item(r, 0)->checkState() == Qt::Checked) out << classes_->item(r, 2)->text();
    return out;
}

// checkedId() is -1 when no button is checked, for instance when the exam has no tests; the result
// is then 1.
int ClassAnalysisForm::test() const { return std::max(1, tests_->checkedId()); }

// Runs from the choices to the output: globals for the layouts, question results, then either the
// question preview or the group averages and their charts. Each stage reads the member the one
// before it filled, so the order matters.
void ClassAnalysisForm::evaluate(Mode mode) {
    const Context& c = ctx();
    const int t = test();
    compared_ = analysis::comparedClasses(ticked());
    kp::Variables& v = kp::vars();
    // Every row of the array is written on each run, so a class from an earlier, longer selection
    // cannot linger. With two compared classes, rows 1 and 2 are filled and any later ones get
    // empty text.
    v.dimension(u8("secilialan"), kClasses, 3);
    for (int n = 1; n <= kClasses; ++n) {
        const bool on = n <= compared_.size();
        v.setElement(u8("secilialan"), n, 1, kp::Value(on ? compared_[n - 1] : QString()));
        v.setElement(u8("secilialan"), n, 2, kp::Value(on ? u8("3") : QString()));
        v.setElement(u8("secilialan"), n, 3, kp::Value(on ? u8("SINIF") : QString()));
    }
    setGlobal(u8("seciliadet"), kp::Value(int(compared_.size())));
    const int questions = c.r_ssdbf(t, 6);
    const QString keyA = storedKey(t, "a"), keyB = storedKey(t, "b");
    setGlobal(u8("_testno"), kp::Value(t));
    setGlobal(u8("_soruadet"), kp::Value(questions));
    setGlobal(u8("_ogcev"), kp::Value(QStringLiteral("testcev%1").arg(t)));
    setGlobal(u8("_bilceva"), kp::Value(keyA));
    setGlobal(u8("_bilcevb"), kp::Value(keyB));
    // Keeps the map's own order and drops the entries of the other tests.
    std::vector<analysis::MapEntry> records;
    for (const analysis::MapEntry& m : analysis::readMap())
        if (m.testno == t) records.push_back(m);
    // The sheets as the results grid's filter shows them.
    const std::vector<analysis::Sheet> sheets = analysis::readSheets(c.sele1, c.maxtest);
    // The pick list ignores the grid's filter but these sheets obey it, so a class can be compared
    // although some or all of its sheets are left out of the count.
    questions_ = analysis::classQuestions(records, questions, t, keyA, keyB, sheets, compared_);
    // Must run before the preview below, which is given the sonuclar cursor by name.
    writeResults();
    if (mode == Questions) {
        analysis::preview(u8("yazici\\analiz2a"), u8("sonuclar"), this);
        return;
    }
    // Averages the questions computed just above, over as many classes as are really compared. The
    // question mode has returned by now and leaves groups and charts untouched.
    groups_ = analysis::groupAverages(questions_, mode == Topics, int(compared_.size()));
    setGlobal(u8("analizbaslik"), kp::Value(mode == Topics ? u8("KONULARA GÖRE") : u8("ALT DERSLERE GÖRE")));
    writeGroups();
    charts_.clear();
    auto g = kp::Table::cursor({{"aciklama", 'C', 40}, {"adet", 'N', 4}, {"grafik", 'M', 4}});
    // charts_ and the rows of grafikdosya follow the order of groups_, and browse uses one index
    // for both lists. Skipping a group in one of them would pair a chart with the wrong name.
    for (const analysis::GroupAverage& a : groups_) {
        charts_.push_back(analysis::chartText(compared_, a));
        (void)g->append({{"aciklama", kp::Value(a.name.left(40))}, {"adet", kp::Value(a.adet)}, {"grafik", kp::Value(charts_.back())}});
    }
    g->goTop();
    kp::ws().put(u8("grafikdosya"), g);
    // Starting from 0, browse(0) clamps to chart 1. With no groups it clears the panel and the
    // number stays 0.
    chart_ = 0;
    panel_->show();
    browse(0);
}

// Rebuilds the sonuclar cursor from questions_ and puts it under the same alias on each
// evaluation, so rows of an earlier run are not mixed in.
void ClassAnalysisForm::writeResults() {
    auto t = kp::Table::cursor(resultsSchema());
    for (const analysis::ClassQuestion& q : questions_) {
        std::vector<std::pair<QString, kp::Value>> row = {
            {u8("a_kit"), kp::Value(q.map.akit)},       {u8("b_kit"), kp::Value(q.map.bkit)},
            {u8("konu_ana"), kp::Value(q.map.konu)},    {u8("ders_ad"), kp::Value(q.map.ders)},
            {u8("a_cev"), kp::Value(QString(q.map.acev))}, {u8("b_cev"), kp::Value(QString(q.map.bcev))},
            {u8("testno"), kp::Value(q.map.testno)},    {u8("dersno"), kp::Value(q.map.dersno)}};
        // The lists count from 0 and the columns from 1: dog[0] goes to _dog1. The index is not
        // checked, so each question must carry kClasses entries in all four lists.
        for (int n = 0; n < kClasses; ++n) {
            const QString N = QString::number(n + 1);
            row.emplace_back(u8("_dog") + N, kp::Value(q.dog[size_t(n)]));
            row.emplace_back(u8("_yan") + N, kp::Value(q.yan[size_t(n)]));
            row.emplace_back(u8("_bos") + N, kp::Value(q.bos[size_t(n)]));
            row.emplace_back(u8("basari") + N, kp::Value(q.basari[size_t(n)]));
        }
        (void)t->append(row);
    }
    t->goTop();
    kp::ws().put(u8("sonuclar"), t);
}

// groupAverages was asked for the compared classes alone, so basari can be shorter than the
// cursor's columns; the remaining columns get 0.
void ClassAnalysisForm::writeGroups() {
    auto t = kp::Table::cursor(groupSchema());
    for (const analysis::GroupAverage& g : groups_) {
        std::vector<std::pair<QString, kp::Value>> row = {{u8("ders_ad"), kp::Value(g.name)}, {u8("adet"), kp::Value(g.adet)}};
        for (int n = 0; n < kClasses; ++n)
            row.emplace_back(QStringLiteral("basari%1").arg(n + 1), kp::Value(n < int(g.basari.size()) ? g.basari[size_t(n)] : 0.0));
        (void)t->append(row);
    }
    t->goTop();
    kp::ws().put(u8("dgecici"), t);
}

// Moves the shown chart by step and refreshes name, picture and counter; a step of 0 just redraws.
// With 5 charts, a step forward from 5 gives 6 and is clamped back to 5, and a step back from 1
// stays at 1.
void ClassAnalysisForm::browse(int step) {
    const int n = int(charts_.size());
    // Has to come before the clamp, whose range from 1 to n would be invalid for n = 0.
    if (n == 0) {
        view_->setData({});
        groupName_->clear();
        counter_->clear();
        return;
    }
    chart_ = std::clamp(chart_ + step, 1, n);
    const analysis::GroupAverage& g = groups_[size_t(chart_ - 1)];
    // The placeholder for a group without a name is for the screen; the cursors keep the empty
    // name.
    groupName_->setText(g.name.isEmpty() ? u8("(konusuz)") : g.name);
    view_->setDataText(charts_[size_t(chart_ - 1)]);
    counter_->setText(QStringLiteral("%1 / %2").arg(chart_).arg(n));
}

void ClassAnalysisForm::printCharts() {
    if (charts_.empty()) return;
    // The number is put back after the preview and the chart redrawn, so the user returns to the
    // same chart.
    const int shown = chart_;
    analysis::preview(u8("yazici\\analiz2c"), u8("grafikdosya"), this);
    chart_ = shown;
    browse(0);
}

void ClassAnalysisForm::printTable() {
    kp::Table* t = kp::ws().get(u8("dgecici"));
    // The cursor does not exist until a topic or sub-subject evaluation has run, and it is empty
    // when there were no groups.
    if (!t || t->reccount() == 0) return;
    analysis::preview(u8("yazici\\analiz2t"), u8("dgecici"), this);
}

// Marks the students of the ticked classes in sinav1, fills their answer columns, then prints or
// exports the marked rows. It does not need evaluate to have run.
void ClassAnalysisForm::studentTable() {
    const Context& c = ctx();
    kp::Table* s = kp::ws().get(u8("sinav1"));
    if (!s) return;
    const QStringList all = ticked();
    const int t = test();
    setGlobal(u8("degisken5"), kp::Value(kp::trim(c.r_dersler(t, 6))));
    // All rows must be visible to the loop, because each gets a fresh mark in i. A row left out
    // would keep the mark of an earlier run.
    s->setFilter({});
    // Made once for the table and handed to the card functions for each student, so the loop must
    // move this same table's pointer.
    const ProgramEnv row(s);
    const QString T = QString::number(t);
    for (s->goTop(); !s->eof(); s->skip()) {
        const bool mark = all.contains(kp::trim(s->c(u8("sinif"))));
        (void)s->replace(u8("i"), kp::Value(mark));
        if (!mark) continue;
        // markLine further down gets the full marks, while ders1 and ders2 are cut to 50
        // characters.
        const QString marks = cards::karnecevap(row, t, 1);
        const QString key = cards::karnecevap(row, t, 2);
        const QString booklet = kp::trUpper(cards::bookletOf(row, c.ak_sinav, t)).left(1);
        (void)s->replace({{u8("ders1"), kp::Value(marks.left(50))}, {u8("ders2"), kp::Value(key.left(50))},
                          {u8("ca"), kp::Value(booklet)}, {u8("kat_1"), kp::Value(columnNumber(*s, u8("testd") + T + u8("0")))},
                          {u8("kat_2"), kp::Value(columnNumber(*s, u8("testy") + T + u8("0")))},
                          {u8("ders3"), kp::Value(analysis::markLine(marks))}});
    }
    // From here the table shows the marked rows alone, and both the preview and the workbook rely
    // on that.
    s->setFilter([](const kp::Table& r) { return r.l(QStringLiteral("i")); });
    s->goTop();
    if (toPrinter_->isChecked()) {
        analysis::preview(u8("yazici\\analiz3a"), u8("sinav1"), this);
    } else {
        // An empty name means the user cancelled. Nothing is written then, but the filter below is
        // still cleared.
        const QString file = kp::askXlsxFile(u8("Excel Dosya Adı"), u8("ogrenci_basari.xlsx"));
        if (!file.isEmpty()) {
            const std::vector<kp::SheetColumn> columns = {{u8("ogno"), {}}, {u8("isim"), {}}, {u8("ders1"), {}},
                                                          {u8("ders3"), {}}, {u8("kat_1"), {}}, {u8("kat_2"), {}}};
            if (kp::Status st = kp::tellXlsxWritten(kp::writeTableXlsx(file, *s, columns), file); !st) kp::dialogs().wait(st.message());
        }
    }
    // Runs after either output, so sinav1 is left unfiltered and at its first row. The marks in i
    // stay in the table.
    s->setFilter({});
    s->goTop();
}

// The form is modal, so the cursors are closed after the user is done with it. A new cursor put
// into the workspace by the form must be added to this list; sinav1 is absent because the form did
// not create it.
void analiz2(QWidget* parent) {
    if (!yetkiKontrol(RightExams, LevelLook)) return;
    ClassAnalysisForm f(parent);
    f.exec();
    for (const char* alias : {"siniflar", "sonuclar", "dgecici", "grafikdosya"}) kp::ws().close(QLatin1String(alias));
}

}  // namespace kc
