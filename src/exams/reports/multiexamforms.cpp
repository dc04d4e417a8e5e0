/*
 * Runs the multi-exam work from ticking exams to printed or exported results. The hub loads the
 * exam list of one type and level, writes ticks straight into it, and on most outputs merges the
 * ticked exams before it opens a report form or writes a sheet. The report form then moves
 * students between a pool and a chosen list, and each of its outputs first rebuilds the rows of
 * the chosen students and then prints or writes them. Both screens pass data through program-wide
 * state: the context, named program variables and tables registered under workspace aliases. Order
 * therefore matters: merge first, register a cursor under its alias next, preview last.
 */
#include "exams/reports/multiexamforms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "core/typeahead.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examtables.h"
#include "exams/reading/examtypes.h"
#include "exams/reports/multiexam.h"
#include "exams/reports/multireports.h"
#include "platform/dialogs.h"
#include "platform/report/report.h"
#include "platform/sheet/sheet.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"

namespace kc {
namespace {

namespace mx = multiexam;

// The literals hold Turkish letters and arrows in UTF-8, so they are decoded as such; fromLatin1
// is kept for plain ASCII names.
QString u8(const char* s) { return QString::fromUtf8(s); }

// `grow` is added to the point size of the label's default font, so a heading scales with the
// application font instead of having a fixed size.
QLabel* heading(const QString& text, QWidget* parent, int grow = 4) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + grow);
    l->setFont(f);
    return l;
}

// The model is set here, before follow() connects, because setModel() gives the view a new
// selection model and a connection made earlier would stay on the old one.
QTableView* listView(QWidget* parent, const char* name, TableGridModel* model) {
    auto* v = new QTableView(parent);
    v->setObjectName(name);
    v->setModel(model);
    listGridLook(v, 20);
    v->horizontalHeader()->setStretchLastSection(true);
    return v;
}

// Moves the table to the record of the view's current row.
void follow(QTableView* view, TableGridModel* model) {
    // The table is asked from the model at every change, since the model can be bound to another
    // table later. A row without a record (number 0) leaves the table where it is. The view is the
    // context object, so the connection ends with it.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view, [model](const QModelIndex& i) {
        if (kp::Table* t = model->table(); t && model->recordAt(i.row()) > 0) t->go(model->recordAt(i.row()));
    });
}

// The report finds its rows by alias, so the cursor must be in the workspace before this call.
// `env` is passed by address and has to live until preview() returns; the callers keep it as a
// local.
kp::Status preview(const QString& layout, const QString& alias, const kp::ExprEnv& env, QWidget* parent) {
    kp::report::ReportRun r(u8("yazici\\") + layout);
    r.setTable(alias).setGlobals(&env);
    return r.preview(parent);
}

// Success passes silently and only a failure opens a message, so any status can be handed in
// without testing it first.
void report(const kp::Status& s) {
    if (!s) kp::dialogs().wait(s.message());
}

}  // namespace

// ---------------------------------------------------------------- tick model

ExamTickModel::ExamTickModel(QObject* parent)
    : TableGridModel(parent, {{u8("secim"), u8("Seçim")},
                              {u8("sinavadi"), u8("Sınav Adı")},
                              {u8("tarih"), u8("Tarih")},
                              {u8("aciklama"), u8("Açıklama")},
                              {u8("katilim"), u8("Katılım")}}) {}

// The check flag is what lets a click reach setData() with CheckStateRole; the other columns stay
// as the base model has them.
Qt::ItemFlags ExamTickModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = TableGridModel::flags(index);
    if (index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

// Column 0 returns no display text, otherwise the number would be drawn beside the box. The box
// itself is worked out from that same text in the base model: "1" gives 1 and shows checked, "0"
// gives 0 and shows unchecked.
QVariant ExamTickModel::data(const QModelIndex& index, int role) const {
    if (index.column() == 0) {
        if (role == Qt::DisplayRole) return QVariant();
        if (role == Qt::CheckStateRole)
            return std::lround(kp::val(TableGridModel::data(index, Qt::DisplayRole).toString())) == 1 ? Qt::Checked : Qt::Unchecked;
    }
    return TableGridModel::data(index, role);
}

// The ticked row need not be the current one, so the table goes to the row's record, writes and
// comes back. Other roles, other columns, an unbound model and a row without a record are refused
// before anything moves.
bool ExamTickModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    kp::Table* t = table();
    const int record = recordAt(index.row());
    if (role != Qt::CheckStateRole || index.column() != 0 || !t || record == 0) return false;
    // At the end of the table there is no record to return to; 0 marks that, and the table then
    // stays on the ticked record.
    const int here = t->eof() ? 0 : t->recno();
    if (!t->go(record)) return false;
    // Qt sends the state as a number: Checked is 2 and is stored as 1, Unchecked is 0 and is
    // stored as 0.
    const kp::Status s = t->replace(u8("secim"), kp::Value(value.toInt() == Qt::Checked ? 1 : 0));
    if (here > 0) t->go(here);
    refreshRecord(record);
    report(s);
    // Sent after a failed write as well, so the view asks for the box again instead of keeping the
    // state the user clicked.
    emit dataChanged(index, index);
    return s.ok();
}

// ---------------------------------------------------------------- hub

MultiExamHub::MultiExamHub(bool remedial, QWidget* parent) : QDialog(parent), remedial_(remedial) {
    setObjectName(remedial ? "ekders" : "vokrapor0");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1000, 700);
    Context& c = ctx();
    // These program variables outlive the form, so they are set anew at every opening and no value
    // of an earlier run is carried in.
    kp::vars().set(u8("sin_islem"), kp::Value(QString()));
    kp::vars().set(u8("mersin"), kp::Value(false));
    if (remedial) {
        kp::vars().set(u8("birlestir"), kp::Value(true));
        kp::vars().set(u8("birlestirk"), kp::Value(true));
    }
    // The remedial hub does not open the register itself. The merge builds its pool from
    // `ogrenci`, so that table has to be open already when `ekders` is called.
    if (!remedial) report(dosyaac(u8("ogrenci"), 1));
    if (auto t = openSnvtur(); !t) report(t.status());
    // The remedial hub fixes only the type and takes over the level already in the context; the
    // general hub starts at level 8, type 1. Both values must stand before sinavdosyaac() opens
    // the list.
    if (remedial) {
        c.ak_sinav = 5;
    } else {
        c.ak_sinif = 8;
        c.ak_sinav = 1;
    }
    report(sinavdosyaac());

    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* title = heading(u8("GENEL SINAV RAPORLARI"), this);
    title->setObjectName("baslik");
    top->addWidget(title);
    auto* name = displayBox(this, "raporlar", 0, 0, 200);
    name->setText(u8("SINAV RAPORLARI"));
    top->addWidget(name);
    top->addStretch();
    if (remedial) top->addWidget(helpPictureButton(this, 0, 0, {62}));
    top->addWidget(closePictureButton(this, 0, 0));
    main->addLayout(top);

    auto* choice = new QHBoxLayout;
    types_ = new QComboBox(this);
    types_->setObjectName("sinavturu");
    levels_ = new QComboBox(this);
    levels_->setObjectName("sinif");
    // Every number gets an item, so the index is the number less one: type 5 is at index 4.
    // changeTypeOrLevel() relies on this when it adds 1 again.
    for (int t = 1; t <= 30; ++t) types_->addItem(c.r_sinavlar.value(t));
    for (int l = 1; l <= 12; ++l) levels_->addItem(c.r_siniflar.value(l));
    types_->setCurrentIndex(c.ak_sinav - 1);
    // Limits the level to the twelve items, so a context value of 0 selects index 0 instead of
    // clearing the box with -1.
    levels_->setCurrentIndex(std::clamp(c.ak_sinif, 1, 12) - 1);
    types_->setEnabled(!remedial);
    levels_->setEnabled(!remedial);
    choice->addWidget(new QLabel(u8("Sınav türü"), this));
    choice->addWidget(types_, 2);
    choice->addWidget(new QLabel(u8("Sınıf seviyesi"), this));
    choice->addWidget(levels_, 1);
    main->addLayout(choice);
    // Connected only after the boxes are filled and set. An earlier signal would run
    // changeTypeOrLevel() while `model_` and `grid_` are still null.
    connect(types_, &QComboBox::currentIndexChanged, this, &MultiExamHub::changeTypeOrLevel);
    connect(levels_, &QComboBox::currentIndexChanged, this, &MultiExamHub::changeTypeOrLevel);

    model_ = new ExamTickModel(this);
    grid_ = new QTableView(this);
    grid_->setObjectName("sinavlar");
    grid_->setModel(model_);
    listGridLook(grid_, 22);
    // Stops text editing in the cells; the tick boxes still work, because the delegate handles a
    // click on a check box without an edit trigger.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setStretchLastSection(false);
    main->addWidget(grid_, 1);
    // The table moves first and the exam is published after it, because rowChange() publishes
    // whatever record the table stands on.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        kp::Table* t = model_->table();
        if (t && model_->recordAt(i.row()) > 0) t->go(model_->recordAt(i.row()));
        rowChange();
    });

    auto* ticks = new QHBoxLayout;
    auto* all = formButton(u8("Tümü işaretli"), this, "tumu", 0, 0, 140);
    auto* none = formButton(u8("Tümü işaretsiz"), this, "hicbiri", 0, 0, 140);
    ticks->addWidget(all);
    ticks->addWidget(none);
    ticks->addStretch();
    main->addLayout(ticks);
    connect(all, &QPushButton::clicked, this, [this] { tickAll(1); });
    connect(none, &QPushButton::clicked, this, [this] { tickAll(0); });

    outputs_ = new QGroupBox(this);
    outputs_->setObjectName("cikti");
    auto* grid = new QGridLayout(outputs_);
    struct Out {
        const char* text;
        const char* name;
        std::function<void()> act;
    };
    std::vector<Out> outs;
    // The list decides which buttons exist: the remedial hub gets the report cards alone. The
    // letter given to openReports() is the mode that selects the controls of the report form.
    if (!remedial) outs.push_back({"Excel e gönder", "excel", [this] { exportAll(); }});
    outs.push_back({"Öğrenci Toplu sınav karneleri", "karneler", [this] { openReports(u8("k")); }});
    if (!remedial) {
        outs.push_back({"Öğrenci başarı grafikleri", "grafikler", [this] { openReports(u8("n")); }});
        outs.push_back({"Sınav sonuçları İnternet raporları oluşturma", "internet", [this] { openReports(u8("i")); }});
        outs.push_back({"Öğrenci Sınav Ortalamaları listesi", "ortalamalar", [this] { openReports(u8("o")); }});
        outs.push_back({"Test başarı grafikleri", "testgrafik", [this] { openReports(u8("t")); }});
        outs.push_back({"Konu - Öğrenci - Sınıf Raporları", "konular", [this] { openTopicReports(); }});
    }
    for (size_t i = 0; i < outs.size(); ++i) {
        auto* b = formButton(u8(outs[i].text), outputs_, outs[i].name, 0, 0, 300, 32);
        // Two buttons to a row: the fourth one, i = 3, lands in row 1, column 1.
        grid->addWidget(b, int(i / 2), int(i % 2));
        // connect() keeps its own copy of the action, so the buttons go on working after the local
        // `outs` is gone.
        connect(b, &QPushButton::clicked, this, outs[i].act);
    }
    main->addWidget(outputs_);
    if (!remedial) {
        single_ = formButton(u8("Tek ders sınavları - Excel"), this, "tekders", 0, 0, 300, 32);
        // Hidden at first because the general hub opens on type 1; changeTypeOrLevel() shows it
        // for type 5. In the remedial hub `single_` stays null, hence the test there.
        single_->setVisible(false);
        connect(single_, &QPushButton::clicked, this, &MultiExamHub::exportSingleSubject);
        main->addWidget(single_, 0, Qt::AlignLeft);
    }
    bindList();
}

// Finds the button by its object name and returns null when this hub did not create it, for
// instance "excel" in the remedial one.
QPushButton* MultiExamHub::button(const char* name) const { return findChild<QPushButton*>(QString::fromLatin1(name)); }

// Shows the list named by the context from its first row. When `curuk` is set the list counts as
// unusable: the grid is emptied and the outputs are hidden, so nothing can be merged from it. Run
// after every action that may have moved or replaced the list.
void MultiExamHub::bindList() {
    const Context& c = ctx();
    kp::Table* list = c.curuk ? nullptr : kp::ws().get(c._sinav);
    if (list) {
        kp::ws().select(c._sinav);
        list->goTop();
    }
    model_->bind(list);
    // Puts the list on its first record again, wherever binding the model left it.
    if (list) list->goTop();
    grid_->setColumnWidth(0, 60);
    grid_->setColumnWidth(1, 160);
    grid_->setColumnWidth(2, 100);
    grid_->setColumnWidth(3, 420);
    outputs_->setVisible(!c.curuk);
    if (list) {
        showCurrentRecord(grid_, *model_, 1);
        grid_->setFocus();
    }
    // Called directly, because the selection signal comes only when the current row changes, and
    // the newly bound list may show the same row as before. Without a list nothing is published.
    rowChange();
}

void MultiExamHub::rowChange() {
    if (kp::Table* t = model_->table()) publishCurrentExam(*t);
}

void MultiExamHub::changeTypeOrLevel() {
    Context& c = ctx();
    const int type = types_->currentIndex() + 1, level = levels_->currentIndex() + 1;
    // A cleared box has index -1, which becomes 0 here; there is no such type or level, so the
    // context is left alone.
    if (type < 1 || level < 1) return;
    if (single_) single_->setVisible(type == 5);
    // The model lets go of the old list before sinavdosyaac() opens another, so that it does not
    // point to a table that may be closed meanwhile. bindList() attaches the new one.
    model_->bind(nullptr);
    c.ak_sinav = type;
    c.ak_sinif = level;
    report(sinavdosyaac());
    bindList();
}

void MultiExamHub::tickAll(int value) {
    kp::Table* t = model_->table();
    if (!t) return;
    // Stops at the first failed write; the rows before it keep their new tick, and bindList() then
    // shows the list as it really stands.
    for (t->goTop(); !t->eof(); t->skip())
        if (kp::Status s = t->replace(u8("secim"), kp::Value(value)); !s) {
            report(s);
            break;
        }
    t->goTop();
    bindList();
}

// Returns true only when the merge tables are ready. The list is bound again before the result is
// looked at, since the merge walks the same table and a failed one has to leave the grid in step
// as well.
bool MultiExamHub::merge() {
    auto m = mx::mergeTicked();
    bindList();
    if (!m) {
        report(m.status());
        return false;
    }
    return true;
}

void MultiExamHub::openReports(const QString& mode) {
    if (!merge()) return;
    setGlobal(u8("sin_islem"), kp::Value(mode));
    {
        // The inner block destroys the form, and with it the bindings of its lists, before the hub
        // binds its own list again.
        MultiExamReports form(mode, this);
        form.exec();
    }
    bindList();
}

// Uses listTicked() in place of merge(), because the topic reports need the exams and their file
// codes but no merged rows.
void MultiExamHub::openTopicReports() {
    if (auto p = mx::listTicked(); !p) {
        report(p.status());
        return;
    }
    openForm(u8("vokrapor3"), this);
    bindList();
}

void MultiExamHub::exportAll() {
    // The file is asked for first, so cancelling costs no merge.
    const QString path = kp::askXlsxFile(u8("Excel dosya"), u8("tumliste.xls"));
    if (path.isEmpty() || !merge()) return;
    report(kp::tellXlsxWritten(mx::exportMerged(path), path));
}

void MultiExamHub::exportSingleSubject() {
    // Merges before asking for a file, unlike exportAll(), because only the merged rows tell
    // whether there is a sheet at all. A null sheet ends quietly without a file question.
    if (!merge()) return;
    auto sheet = mx::singleSubjectSheet();
    if (!sheet) return report(sheet.status());
    if (!sheet.value()) return;
    const QString path = kp::askXlsxFile(u8("Excel dosya adı"), QString());
    if (path.isEmpty()) return;
    report(kp::tellXlsxWritten(mx::writeSingleSubjectSheet(path, *sheet.value()), path));
}

// ---------------------------------------------------------------- student reports

MultiExamReports::MultiExamReports(const QString& mode, QWidget* parent) : QDialog(parent), mode_(mode) {
    setObjectName("vokrapor1");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1000, 700);
    const Context& c = ctx();
    // Emptied at each opening so that no student values of an earlier report remain; `kosulkolej`
    // starts as the always-true condition, matching the unfiltered pool below.
    for (const char* g : {"xno", "xsinif", "xisim", "xokul"}) kp::vars().set(QString::fromLatin1(g), kp::Value(QString()));
    kp::vars().set(u8("kosulkolej"), kp::Value(u8(".t.")));
    // pool() dereferences the workspace entry, so an empty cursor takes its place when the form is
    // opened without a merge before it.
    if (!kp::ws().get(mx::kPool)) kp::ws().put(mx::kPool, mx::emptyChosenList());
    // The chosen list starts empty, so a pool left from an earlier opening must be shown whole and
    // without its class filter.
    mx::showWholePool(pool());
    pool().setFilter({});
    pool().goTop();
    chosenTable_ = mx::emptyChosenList();
    // The same cursor is reached in two ways: the form through its member, other code through the
    // alias.
    kp::ws().put(mx::kChosenList, chosenTable_);
    // Only mode "t" lists real tests. The other modes register an empty cursor, so the alias
    // `dersler` exists in every mode and no older list stays behind it.
    testTable_ = mode == u8("t") ? mx::testList() : kp::Table::cursor({{u8("dersadi"), 'C', 15, 0}});
    kp::ws().put(u8("dersler"), testTable_);

    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* title = heading(u8("Genel Sınav Raporları"), this);
    top->addWidget(title);
    auto* line = heading(c.r_siniflar.value(c.ak_sinif) + u8("   ") + c.r_sinavlar.value(c.ak_sinav), this, 1);
    line->setObjectName("seviye");
    top->addWidget(line, 1);
    top->addWidget(helpPictureButton(this, 0, 0, {63}));
    top->addWidget(closePictureButton(this, 0, 0));
    main->addLayout(top);

    auto* classRow = new QHBoxLayout;
    classes_ = new QComboBox(this);
    classes_->setObjectName("siniflar");
    const int n = kp::vars().rows(u8("siniflar"));
    for (int i = 1; i <= n; ++i) classes_->addItem(kp::vars().element(u8("siniflar"), i)->toText());
    // No class is selected at first; chooseAll() turns this -1 into an empty class text.
    classes_->setCurrentIndex(-1);
    // `activated` comes only from the user, also when the same entry is picked again, so setting
    // the index in code never changes the filter.
    connect(classes_, &QComboBox::activated, this, &MultiExamReports::chooseClass);
    classRow->addWidget(new QLabel(u8("Sınıf"), this));
    classRow->addWidget(classes_, 1);
    search_ = new QLineEdit(this);
    search_->setObjectName("ara");
    // Read-only because the typing happens in the two lists; eventFilter() collects the keys and
    // shows them here.
    search_->setReadOnly(true);
    classRow->addWidget(new QLabel(u8("Aranan"), this));
    classRow->addWidget(search_, 1);
    main->addLayout(classRow);

    const std::vector<TableGridModel::Column> cols{{u8("no"), u8("No")}, {u8("adisoyadi"), u8("Adı Soyadı")},
                                                   {u8("okul"), u8("Okul")}, {u8("sinif"), u8("Sınıf")}};
    poolModel_ = new TableGridModel(this, cols);
    chosenModel_ = new TableGridModel(this, cols);
    auto* lists = new QHBoxLayout;
    poolView_ = listView(this, "havuz", poolModel_);
    chosenView_ = listView(this, "secililer", chosenModel_);
    follow(poolView_, poolModel_);
    follow(chosenView_, chosenModel_);
    poolView_->installEventFilter(this);
    chosenView_->installEventFilter(this);
    // choose() takes the pool's current record, not the index of the click. That works because the
    // first press of the double click has already moved the table through follow(), which must
    // therefore be connected.
    connect(poolView_, &QTableView::doubleClicked, this, &MultiExamReports::choose);
    connect(chosenView_, &QTableView::doubleClicked, this, &MultiExamReports::drop);
    auto* moves = new QVBoxLayout;
    struct Move {
        const char* text;
        const char* tip;
        const char* name;
        void (MultiExamReports::*act)();
    };
    const Move ms[] = {{"▶", "Öğrenciyi seç", "sec", &MultiExamReports::choose},
                       {"◀", "Öğrenci çıkar", "cikar", &MultiExamReports::drop},
                       {"▶▶", "Tümünü seç", "tumunusec", &MultiExamReports::chooseAll},
                       {"◀◀", "Tümünü temizle", "temizle", &MultiExamReports::clearAll}};
    moves->addStretch();
    for (const Move& m : ms) {
        auto* b = formButton(u8(m.text), this, m.name, 0, 0, 48, 36);
        b->setToolTip(u8(m.tip));
        moves->addWidget(b);
        connect(b, &QPushButton::clicked, this, m.act);
    }
    moves->addStretch();
    lists->addWidget(poolView_, 1);
    lists->addLayout(moves);
    lists->addWidget(chosenView_, 1);
    main->addLayout(lists, 3);

    auto* examModel = new TableGridModel(this, {{u8("tarih"), u8("Tarih")},
                                                {u8("sinavadi"), u8("Sınav Adı")},
                                                {u8("aciklama"), u8("Açıklama")},
                                                {u8("katilim"), u8("Katılım")}});
    examModel->bind(kp::ws().get(mx::kExams));
    auto* exams = listView(this, "gsinav", examModel);
    exams->setMaximumHeight(120);
    exams->horizontalHeader()->setStretchLastSection(false);
    for (int k = 0; k < 4; ++k) exams->setColumnWidth(k, k == 2 ? 560 : k == 1 ? 180 : 100);
    main->addWidget(exams, 1);

    auto* modeBox = new QGroupBox(this);
    modeBox->setObjectName("islem");
    auto* ml = new QHBoxLayout(modeBox);
    // The object name is the only link to the box later on: tick() looks it up again. A box exists
    // only in the mode that adds it, so averages() needs mode "o" and charts() mode "n".
    auto addTick = [&](const char* text, const char* name, bool on) {
        auto* t = new QCheckBox(u8(text), modeBox);
        t->setObjectName(name);
        t->setChecked(on);
        ml->addWidget(t);
        return t;
    };
    if (mode == u8("k")) {
        auto* b = formButton(u8("Seçili sınavlar - Toplu sınav karnesi"), modeBox, "karne", 0, 0, 320, 32);
        ml->addWidget(b);
        connect(b, &QPushButton::clicked, this, &MultiExamReports::cards);
    } else if (mode == u8("o")) {
        for (QCheckBox* t : {addTick("Puan ortalamaları", "puanort", true), addTick("Test Net ortalamaları", "testort", false),
                             addTick("Alt ders Net ortalamaları", "dersort", false)})
            connect(t, &QCheckBox::toggled, this, &MultiExamReports::rebuildOrdering);
        ml->addWidget(new QLabel(u8("Sıralama kriteri"), modeBox));
        order_ = new QComboBox(modeBox);
        order_->setObjectName("sirakriter");
        order_->setMinimumWidth(200);
        ml->addWidget(order_);
        addTick("Excel", "excel", false);
        auto* b = formButton(u8("Göster"), modeBox, "goster", 0, 0, 100, 32);
        ml->addWidget(b);
        connect(b, &QPushButton::clicked, this, &MultiExamReports::averages);
        // The boxes got their first state before they were connected, so no signal has filled the
        // ordering list yet.
        rebuildOrdering();
    } else if (mode == u8("n")) {
        addTick("Ana Testler", "anatest", true);
        addTick("Alt dersler", "altders", false);
        auto* b = formButton(u8("Başarı grafikleri"), modeBox, "grafik", 0, 0, 160, 32);
        ml->addWidget(b);
        connect(b, &QPushButton::clicked, this, &MultiExamReports::charts);
    } else if (mode == u8("t")) {
        testModel_ = new TableGridModel(this, {{u8("dersadi"), u8("Ders adı")}});
        testModel_->bind(testTable_.get());
        tests_ = listView(modeBox, "dersler", testModel_);
        tests_->setMaximumHeight(100);
        // testChart() reads the test from the current record of this table, so the selection has
        // to move it.
        follow(tests_, testModel_);
        ml->addWidget(tests_, 1);
        auto* b = formButton(u8("Başarı grafikleri"), modeBox, "grafik", 0, 0, 160, 32);
        ml->addWidget(b);
        connect(b, &QPushButton::clicked, this, &MultiExamReports::testChart);
    } else if (mode == u8("i")) {
        auto* b = formButton(u8("Seçili sınavlar - Seçili öğrenciler için İnternet dosyası oluştur"), modeBox, "internet", 0, 0, 480, 32);
        ml->addWidget(b);
        connect(b, &QPushButton::clicked, this, &MultiExamReports::internetFile);
    }
    ml->addStretch();
    main->addWidget(modeBox);
    rebind();
    poolView_->setFocus();
}

// The lists let go of the form's cursors before they go.
MultiExamReports::~MultiExamReports() {
    // The members holding the cursors are released before the base class deletes the child models,
    // so the models are unbound while the tables still exist. `testModel_` is null outside mode
    // "t".
    for (TableGridModel* m : {chosenModel_, testModel_})
        if (m) m->bind(nullptr);
}

// Looked up by alias at each call, so a replaced pool is picked up; the constructor makes sure
// that an entry exists.
kp::Table& MultiExamReports::pool() const { return kp::ws()[mx::kPool]; }
kp::Table& MultiExamReports::chosen() const { return *chosenTable_; }
QPushButton* MultiExamReports::button(const char* name) const { return findChild<QPushButton*>(QString::fromLatin1(name)); }
QCheckBox* MultiExamReports::tick(const char* name) const { return findChild<QCheckBox*>(QString::fromLatin1(name)); }

// Both models are bound again even if only one list was touched, because moving a student changes
// the two tables together.
void MultiExamReports::rebind() {
    poolModel_->bind(&pool());
    chosenModel_->bind(&chosen());
    poolView_->setColumnWidth(0, 70);
    poolView_->setColumnWidth(1, 190);
    poolView_->setColumnWidth(2, 50);
    chosenView_->setColumnWidth(0, 70);
    chosenView_->setColumnWidth(1, 190);
    chosenView_->setColumnWidth(2, 50);
    showCurrentRecord(poolView_, *poolModel_, 1);
    showCurrentRecord(chosenView_, *chosenModel_, 1);
}

void MultiExamReports::choose() {
    report(mx::chooseStudent(pool(), chosen()));
    rebind();
    poolView_->setFocus();
}

void MultiExamReports::drop() {
    report(mx::dropStudent(pool(), chosen()));
    rebind();
    chosenView_->setFocus();
}

void MultiExamReports::chooseAll() {
    report(mx::chooseAll(pool(), chosen(), classes_->currentIndex() < 0 ? QString() : classes_->currentText()));
    rebind();
    poolView_->setFocus();
}

void MultiExamReports::clearAll() {
    report(mx::clearChosen(pool(), chosen()));
    rebind();
}

// Narrows the pool in two parallel ways: a filter on the cursor for the list, and the same choice
// as condition text in `kosulkolej`. The two have to change together.
void MultiExamReports::chooseClass(int index) {
    const QString entry = index < 0 ? QString() : classes_->itemText(index);
    if (entry.isEmpty() || entry == u8("Tüm Liste")) {
        pool().setFilter({});
        kp::vars().set(u8("kosulkolej"), kp::Value(u8(".t.")));
    } else {
        // The entry is captured by value because the filter stays on the table long after this
        // call has ended.
        pool().setFilter([entry](const kp::Table& r) { return mx::classMatches(entry, r.c(u8("kolej"))); });
        kp::vars().set(u8("kosulkolej"), kp::Value(u8("kolej = ") + kp::trim(entry)));
    }
    pool().goTop();
    rebind();
    poolView_->setFocus();
}

// Turns key presses in either list into a search by name. Other events and keys that are not part
// of the search go on to the usual handling.
bool MultiExamReports::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && (o == poolView_ || o == chosenView_)) {
        const bool inPool = o == poolView_;
        kp::Table& t = inPool ? pool() : chosen();
        // Both lists seek by name; the chosen list goes back to its own order on the found row.
        const QString order = t.order();
        if (!inPool) t.setOrder(u8("adisoyadi"));
        // One `ara_` serves both lists, so there is a single search text for the form.
        const TypeAhead r = typeAheadPress(static_cast<QKeyEvent*>(e), ara_, t);
        // Restored before any return, so the chosen list never stays in name order, whatever the
        // key was.
        if (!inPool) t.setOrder(order);
        if (r == TypeAhead::NotMine) return QDialog::eventFilter(o, e);
        search_->setText(ara_);
        if (r == TypeAhead::Sought) showCurrentRecord(inPool ? poolView_ : chosenView_, inPool ? *poolModel_ : *chosenModel_, 1);
        // The key is consumed here; passed on, it would also start the view's own keyboard search.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void MultiExamReports::rebuildOrdering() {
    if (!order_) return;
    const int was = order_->currentIndex();
    order_->clear();
    order_->addItems(mx::orderingList({tick("puanort")->isChecked(), tick("testort")->isChecked(), tick("dersort")->isChecked()}));
    // Keeps the position, not the caption: with index 4 chosen and only 3 entries left it falls
    // back to 0, while index 1 stays 1 even if another caption now stands there. The first call
    // finds -1 and gives 0.
    order_->setCurrentIndex(was >= 0 && was < order_->count() ? was : 0);
}

void MultiExamReports::cards() {
    // Rebuilt for every output, so the rows match the chosen list as it is now and not as it was
    // at the last report.
    if (kp::Status s = mx::buildChosenRows(chosen()); !s) return report(s);
    const mx::MergedCardEnv env;
    report(preview(u8("karnetum2"), mx::kChosen, env, this));
}

void MultiExamReports::averages() {
    if (kp::Status s = mx::buildChosenRows(chosen()); !s) return report(s);
    // One copy of the ticks feeds both the calculation and the captions, so the ordering number
    // means the same entry in each. The number counts from 1: index 0 is passed as 1.
    const mx::AverageChoice choice{tick("puanort")->isChecked(), tick("testort")->isChecked(), tick("dersort")->isChecked()};
    auto a = mx::buildAverages(choice, order_->currentIndex() + 1);
    if (!a) return report(a.status());
    kp::Variables& v = kp::vars();
    const QStringList captions = mx::orderingList(choice);
    v.dimension(u8("ortbaslik"), 30);
    // The array has 30 places counted from 1, so caption 0 goes to element 1 and captions after
    // the thirtieth are left out.
    for (int i = 0; i < captions.size() && i < 30; ++i) v.setElement(u8("ortbaslik"), i + 1, kp::Value(captions[i]));
    v.set(u8("ortadet"), kp::Value(a->count));
    v.set(u8("sirakriter"), kp::Value(a->caption));
    for (int k = 1; k <= 17; ++k) v.set(u8("ort_") + QString::number(k), kp::Value(0));
    kp::ws().put(u8("tumsinav_ort"), a->table);
    // With the tick set, the sheet replaces the preview; cancelling the file question ends the
    // output too.
    if (tick("excel")->isChecked()) {
        const QString path = kp::askXlsxFile(u8("ortalama dosya"), u8("ortalama.xls"));
        if (!path.isEmpty()) report(kp::tellXlsxWritten(kp::writeTableXlsx(path, *a->table), path));
        return;
    }
    const ProgramEnv env;
    report(preview(mx::averagesLayout(a->count), u8("tumsinav_ort"), env, this));
}

void MultiExamReports::charts() {
    const bool tests = tick("anatest")->isChecked(), subtests = tick("altders")->isChecked();
    // Checked before the rows are built, so an empty choice costs only a message.
    if (!tests && !subtests) return kp::dialogs().wait(mx::noChartChoiceText());
    if (kp::Status s = mx::buildChosenRows(chosen()); !s) return report(s);
    auto g = mx::buildChartRows(tests, subtests);
    if (!g) return report(g.status());
    kp::ws().put(u8("grafik"), g.value());
    // Works on the same table that was just registered as `grafik`, and must be done before the
    // preview reads it.
    mx::prepareCharts(*g.value(), false);
    const ProgramEnv env;
    report(preview(u8("tumsnv2k"), u8("grafik"), env, this));
}

void MultiExamReports::testChart() {
    if (testTable_->eof()) return;
    // The field is read as a floating-point number and rounded, so a value such as 2.9999 gives
    // test 3, where plain truncation would give 2.
    const int test = int(std::lround(testTable_->n(u8("dersno1"))));
    if (kp::Status s = mx::buildChosenRows(chosen()); !s) return report(s);
    // Both group switches are off and the test number alone selects the rows; charts() does the
    // reverse and names no test.
    auto g = mx::buildChartRows(false, false, test);
    if (!g) return report(g.status());
    kp::ws().put(u8("grafik"), g.value());
    mx::prepareCharts(*g.value(), true);
    const ProgramEnv env;
    report(preview(u8("tumsnv2kt"), u8("grafik"), env, this));
}

void MultiExamReports::internetFile() {
    if (kp::Status s = mx::buildChosenRows(chosen()); !s) return report(s);
    const QString path = kp::dialogs().saveFile(u8("İnternet dosya adı"), QString(), u8("CSV (*.csv)"));
    // The chosen rows are already rebuilt at this point; cancelling only means that no file is
    // written.
    if (path.isEmpty()) return;
    report(mx::writeInternetFile(path));
}

// ---------------------------------------------------------------- openers

void vokrapor0(QWidget* parent) {
    if (!yetkiKontrol(RightExamReports, LevelLook)) return;
    MultiExamHub form(false, parent);
    form.exec();
}

void ekders(QWidget* parent) {
    MultiExamHub form(true, parent);
    form.exec();
}

void vokrapor1(QWidget* parent) {
    // The mode comes from the variable that openReports() sets; if it does not exist, the form
    // opens for the report cards ("k").
    auto mode = getGlobal(u8("sin_islem"));
    MultiExamReports form(mode ? mode->toText() : u8("k"), parent);
    form.exec();
}

}  // namespace kc
