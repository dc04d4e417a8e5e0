/*
 * Shows one exam's results as a fixed-size dialog and starts the scoring, import, deletion and
 * report steps that work on them. The record pointer of the table in work area ctx().sele1 is the
 * shared state: the grid's current row, the identity boxes and the nets and scores panels follow
 * it, and actions start from it. Opening runs openTables, build and okulsinifadet in that order,
 * the last filling the filter lists and binding the model. Actions then check the user's right or
 * a current row, open a form or build a report table, and usually end in activated or rebind,
 * which bind the model again and restore the pointer.
 */
#include "exams/reading/resultsgrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>

#include "core/editgrid.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/pool.h"
#include "core/menuforms.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/typeahead.h"
#include "definitions/institution.h"
#include "exams/reading/examforms.h"
#include "exams/reading/examtables.h"
#include "exams/reading/gridhandover.h"
#include "exams/reading/keys.h"
#include "exams/reading/manualentry.h"
#include "exams/reading/poolpicker.h"
#include "exams/scoring/procedures.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "platform/variables.h"
#include "platform/workspace.h"

namespace kc {

namespace {

// The Turkish captions are UTF-8 narrow literals, so they have to pass through here to become
// correct QStrings.
QString u8(const char* s) { return QString::fromUtf8(s); }
// kUnmatched paints rows whose logical field i is false; kEditing paints every cell while edit
// mode is on.
const QColor kUnmatched(128, 255, 255);
const QColor kEditing(155, 255, 100);
// A value no student name can take: nothing was chosen in the pool picker.
const QString kNothingChosen = QStringLiteral("\x01");

// Builds a read-only table whose cells all get an item up front, so callers can write item(r,
// c)->setText() without a null check as long as they stay inside `rows`. Column 0 holds names and
// stays left-aligned, the others hold figures and go right. It takes no focus, so the keyboard
// stays with the grid and its type-ahead.
QTableWidget* panel(QWidget* parent, const char* name, const QStringList& headers, int rows, int x, int y, int w, int h) {
    auto* p = new QTableWidget(rows, int(headers.size()), parent);
    p->setObjectName(name);
    p->setGeometry(x, y, w, h);
    p->setHorizontalHeaderLabels(headers);
    p->verticalHeader()->hide();
    p->verticalHeader()->setDefaultSectionSize(18);
    p->horizontalHeader()->setFixedHeight(22);
    p->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p->setSelectionMode(QAbstractItemView::NoSelection);
    p->setFocusPolicy(Qt::NoFocus);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < headers.size(); ++c) {
            auto* item = new QTableWidgetItem;
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            p->setItem(r, c, item);
        }
    return p;
}

// Gives an empty text at end of file or when the table lacks the field. Results tables differ in
// how many test and score fields they have, so a missing one leaves its cell blank instead of
// being read.
QString number(const kp::Table& t, const QString& field) {
    return t.eof() || !t.hasField(field) ? QString() : kp::trim(t.c(field));
}

}  // namespace

// ---------------------------------------------------------------- model

ResultsGridModel::ResultsGridModel(QObject* parent) : TableGridModel(parent) {
    // A table without field i has no matching state to show, so its rows are white like those
    // where i is true.
    setRowColour([](const kp::Table& t) {
        return t.hasField(QStringLiteral("i")) && !t.l(QStringLiteral("i")) ? kUnmatched : QColor(Qt::white);
    });
}

// Flags and background both depend on edit_, so the whole visible area is announced as changed.
// With no rows there is no last index to name, hence the row count test.
void ResultsGridModel::setEditMode(bool on) {
    edit_ = on;
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

Qt::ItemFlags ResultsGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = TableGridModel::flags(index);
    if (edit_ && index.isValid()) f |= Qt::ItemIsEditable;
    return f;
}

// An editor asks for EditRole and gets the painted text, so typing starts from exactly what the
// cell shows.
QVariant ResultsGridModel::data(const QModelIndex& index, int role) const {
    return TableGridModel::data(index, role == Qt::EditRole ? int(Qt::DisplayRole) : role);
}

// Writes one typed cell into the record behind its grid row. It returns false, leaving the table
// as it is, outside edit mode, without a table, for a row with no record, for a column that is no
// field of the table and for memo fields.
bool ResultsGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    kp::Table* t = table();
    const int record = recordAt(index.row());
    if (role != Qt::EditRole || !edit_ || !t || record == 0) return false;
    const QString field = fieldOf(index.column());
    const int i = t->fieldIndex(field);
    if (i < 0 || t->field(i).type == 'M') return false;
    const QString text = value.toString();
    // The write goes to the record under the pointer, so the pointer has to be on this cell's
    // record first.
    if (!t->go(record)) return false;
    kp::Status s;
    if (t->field(i).type == 'L') {
        // A logical field takes its value from the first letter, after trimming and Turkish
        // upper-casing: E, T or Y means true and anything else, an empty text included, means
        // false. So " evet" becomes "EVET" and stores true, while "hayır" stores false.
        const QString u = kp::trUpper(kp::trim(text));
        s = t->replace(field, kp::Value(u.startsWith(u'E') || u.startsWith(u'T') || u.startsWith(u'Y')));
    } else {
        s = writeTypedCell(*t, field, text);
    }
    if (!s) {
        kp::dialogs().wait(s.message());
        return false;
    }
    // The texts kept for painting are read again; the row stays where it is.
    bind(t);
    // bind may leave the pointer elsewhere; without this step the boxes and panels could show
    // another row than the one just edited.
    t->go(record);
    return true;
}

// The edit colour wins over the row colour, so unmatched rows can't be told apart while editing.
QVariant ResultsGridModel::background(int row, int column) const {
    if (edit_) return kEditing;
    return TableGridModel::background(row, column);
}

// ---------------------------------------------------------------- opening

ResultsGrid::ResultsGrid(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1024, 768);
    // On failure no widget is built and opened_ is not set to true, so a caller has to ask
    // opened() before running the dialog. build and okulsinifadet both use the open table and must
    // not run without it.
    if (!openTables()) return;
    opened_ = true;
    build();
    okulsinifadet();
}

// Prepares the tables and the exam's global figures, stopping at the first step that fails and
// showing its message. The steps leave their results in the shared Context, which build and
// rowChange read later.
bool ResultsGrid::openTables() {
    Context& c = ctx();
    auto fail = [](const kp::Status& s) {
        kp::dialogs().wait(s.message());
        return false;
    };
    // Exam type 21 needs its own opening step ahead of the common one.
    if (c.ak_sinav == 21)
        if (kp::Status s = dosyalariac21(); !s) return fail(s);
    if (kp::Status s = dosyalariac(); !s) return fail(s);
    if (kp::Status s = sorusayiBUL(); !s) return fail(s);
    // Type 21 skips FORMULYAP and gets a formula list holding the single entry "0", so no formulas
    // of an earlier exam remain in the Context.
    if (c.ak_sinav != 21) {
        if (kp::Status s = FORMULYAP(); !s) return fail(s);
    } else {
        c.formul.clear();
        c.formul.append(QStringLiteral("0"));
    }
    // get() is used here because its result can be tested for null; table() below hands out a
    // reference and relies on this check having passed.
    kp::Table* t = kp::ws().get(c.sele1);
    if (!t) return false;
    c.maxders = probeMaxders(*t);
    kp::ws().select(c.sele1);
    // The filter is lifted and the name order set before goTop, so the pointer lands on the first
    // row of the whole table in that order.
    t->setFilter({});
    t->setOrder(QStringLiteral("isimx"));
    t->goTop();
    // The tests panel has 12 rows. rowChange writes items for tests 1..maxtest, and a larger count
    // would reach for items that don't exist.
    c.maxtest = std::min(c.maxtest, 12);
    return true;
}

// Looks the table up by its work area at each call instead of keeping a pointer. Valid only after
// openTables has succeeded.
kp::Table& ResultsGrid::table() const { return kp::ws()[ctx().sele1]; }

QRadioButton* ResultsGrid::criterion(int n) const { return qobject_cast<QRadioButton*>(criterion_->button(n)); }

// Finds the first button whose caption or tooltip equals the text exactly, or null. Leading blanks
// count, as in "  Raporlar, Listeler", and some tooltips are shared by two buttons, so a caption
// is the surer key.
QPushButton* ResultsGrid::button(const QString& caption) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption || b->toolTip() == caption) return b;
    return nullptr;
}

QPushButton* ResultsGrid::addButton(const QString& caption, const QString& tip, QWidget* parent, int x, int y, int w) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(x, y, w, 28);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in the
    // grid could then trigger one of them.
    b->setAutoDefault(false);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

// Creates and connects the widgets but binds no table; that is left to okulsinifadet. It relies on
// openTables having capped maxtest and loaded the test and score names.
void ResultsGrid::build() {
    Context& c = ctx();
    auto* heading = new QLabel(c.sinsinbaslik, this);
    heading->setObjectName("baslik");
    heading->setGeometry(12, 4, 760, 26);
    QFont hf = heading->font();
    hf.setPointSize(hf.pointSize() + 4);
    hf.setBold(true);
    heading->setFont(hf);
    auto* exam = new QLabel(kp::dmy(c.aktiftar) + u8("  ") + kp::rtrim(c.aktifsinav) + u8("  ") + kp::rtrim(c.aktifacik), this);
    exam->setObjectName("sinav");
    exam->setGeometry(12, 30, 760, 20);
    auto* file = new QLabel(u8("Dosya : ") + c.dosya1, this);
    file->setObjectName("dosya");
    file->setGeometry(12, 50, 760, 18);
    clock_ = new QLabel(this);
    clock_->setObjectName("saat");
    clock_->setGeometry(880, 10, 90, 24);
    // Set once by hand because the timer first fires a second later and the label would be blank
    // until then.
    clock_->setText(kp::clock().now().time().toString(u8("hh:mm:ss")));
    timer_ = new kp::Timer(this, 1000);
    connect(timer_, &kp::Timer::timeout, this, [this] { clock_->setText(kp::clock().now().time().toString(u8("hh:mm:ss"))); });
    timer_->start();
    closePictureButton(this, 984, 4);

    // The current row.
    isim_ = displayBox(this, "isim", 12, 74, 220);
    QFont bf = isim_->font();
    bf.setBold(true);
    isim_->setFont(bf);
    placeLabel(u8("ÖĞRENCİ NO"), this, 240, 76, 80);
    ogno_ = displayBox(this, "ogno", 322, 74, 90);
    placeLabel(u8("SINIFI"), this, 420, 76, 46);
    sinif_ = displayBox(this, "sinif", 468, 74, 80);
    placeLabel(u8("KİTAPÇIK"), this, 556, 76, 64);
    ca_ = displayBox(this, "ca", 622, 74, 30);
    placeLabel(u8("TC KİMLİK NO"), this, 662, 76, 90);
    kimlik_ = displayBox(this, "kimlikno", 756, 74, 110);

    model_ = new ResultsGridModel(this);
    grid_ = new QTableView(this);
    grid_->setObjectName("grid");
    grid_->setGeometry(12, 104, 600, 376);
    grid_->setModel(model_);
    useFieldEditors(grid_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(18);
    grid_->horizontalHeader()->setFixedHeight(22);
    grid_->setContextMenuPolicy(Qt::DefaultContextMenu);
    grid_->installEventFilter(this);
    // Carries a row change made in the view over to the table's pointer. showCurrent goes the
    // other way and sets moving_ meanwhile, so the two don't answer each other. The connection has
    // to follow setModel, which gives the view a new selection model.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (moving_) return;
        if (const int rec = model_->recordAt(i.row()); rec > 0) table().go(rec);
        rowChange();
    });
    // Qt delivers a scroll area's mouse and context menu events to its viewport and key presses to
    // the view itself, so eventFilter is installed on both.
    grid_->viewport()->installEventFilter(this);
    // In edit mode a double-click belongs to the cell editor, so the nets form opens only outside
    // it.
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        if (!model_->editMode()) openChild(examforms::kNetsAndScores, true);
    });

    // Nets and scores of the current row.
    tests_ = panel(this, "testler", {u8("Test Adı"), u8("Soru"), u8("Dog"), u8("Yan"), u8("Net")}, 12, 620, 104, 392, 240);
    tests_->setColumnWidth(0, 168);
    for (int col = 1; col < 5; ++col) tests_->setColumnWidth(col, 54);
    // All 12 rows exist and those above maxtest are hidden: with maxtest 5, rows 6 to 12
    // disappear. The names are written once here, while rowChange refreshes the figures.
    for (int t = 1; t <= 12; ++t) {
        tests_->setRowHidden(t - 1, t > c.maxtest);
        tests_->item(t - 1, 0)->setText(kp::trim(c.r_dersler.value(t, 6)));
    }
    scores_ = panel(this, "puanlar", {u8("Puan Türü"), u8("Puanı")}, 9, 620, 350, 392, 186);
    scores_->setColumnWidth(0, 260);
    scores_->setColumnWidth(1, 110);
    // maxpuan is not capped in the Context as maxtest is, so rowChange limits its own loop to
    // these 9 rows.
    for (int p = 1; p <= 9; ++p) {
        scores_->setRowHidden(p - 1, p > c.maxpuan);
        scores_->item(p - 1, 0)->setText(kp::trim(c.r_puanlar.value(p)));
    }

    // Filters, type-ahead, edit switch, matching criterion.
    const char* captions[] = {"Okul/Şube", "Alan/Bölüm", "Sınıfı"};
    for (int i = 0; i < 3; ++i) {
        placeLabel(u8(captions[i]), this, 12 + i * 152, 486, 140);
        filters_[i] = new QComboBox(this);
        filters_[i]->setObjectName(QStringLiteral("filtre%1").arg(i + 1));
        filters_[i]->setGeometry(12 + i * 152, 506, 144, 24);
        // activated fires for a user's choice only. okulsinifadet can therefore refill the combos
        // and set index 0 without starting chooseFilter.
        connect(filters_[i], &QComboBox::activated, this, [this, i](int index) { chooseFilter(i, index); });
    }
    placeLabel(u8("Hızlı arama"), this, 470, 486, 140);
    ara_ = displayBox(this, "ara", 470, 506, 142);
    edit_ = new QCheckBox(u8("Düzenle"), this);
    edit_->setObjectName("duzenle");
    edit_->setGeometry(620, 540, 90, 24);
    // clicked comes from the user alone, so the setChecked calls here and in setEdit don't run
    // this again. The box is already ticked when the right is checked, which is why a refusal has
    // to untick it.
    connect(edit_, &QCheckBox::clicked, this, [this](bool on) {
        if (on && !yetkiKontrol(RightExams, LevelSave)) {
            edit_->setChecked(false);
            return;
        }
        setEdit(on);
    });
    auto* crit = new QGroupBox(u8("Ana listeden eşleştirme kriteri"), this);
    crit->setObjectName("kriter");
    crit->setGeometry(12, 536, 600, 46);
    criterion_ = new QButtonGroup(this);
    const char* critCaptions[] = {"Öğrenci adı soyadı", "Öğrenci  TC Kimlik No", "Öğrenci Kurum No"};
    const int critX[] = {10, 210, 410}, critW[] = {190, 190, 180};
    for (int i = 1; i <= 3; ++i) {
        auto* r = new QRadioButton(u8(critCaptions[i - 1]), crit);
        r->setGeometry(critX[i - 1], 18, critW[i - 1], 22);
        criterion_->addButton(r, i);
    }
    {
        // The criterion is kept in settings row 52. A value outside 1..3, or a settings table that
        // can't be opened, falls back to 1, so button() is never asked for an id that doesn't
        // exist.
        int stored = 1;
        if (auto s = SettingsTable::open()) stored = s.value().whole(52);
        criterion_->button(stored >= 1 && stored <= 3 ? stored : 1)->setChecked(true);
        // The settings table was opened in between, so the results table is made the selected work
        // area again.
        kp::ws().select(c.sele1);
    }
    connect(criterion_, &QButtonGroup::idClicked, this, [this](int id) {
        // The radio button has already moved when this runs. Without the save right the stored
        // criterion is read again and its button checked, which undoes the click; setChecked does
        // not raise idClicked.
        if (!yetkiKontrol(RightExams, LevelSave)) {
            int stored = 1;
            if (auto s = SettingsTable::open()) stored = s.value().whole(52);
            criterion_->button(stored >= 1 && stored <= 3 ? stored : 1)->setChecked(true);
        } else if (auto s = SettingsTable::open()) {
            if (kp::Status st = s.value().setN(52, id); !st) kp::dialogs().wait(st.message());
        }
        kp::ws().select(ctx().sele1);
    });

    // The three button groups.
    auto* exams = new QGroupBox(u8("SINAV İŞLEMLERİ"), this);
    exams->setGeometry(12, 588, 330, 176);
    auto* pool = addButton(u8("Havuzdan değiştir"), QString(), exams, 8, 20, 154);
    auto* manual = addButton(u8("Manual değiştir"), QString(), exams, 168, 20, 154);
    auto* nets = addButton(u8("Net ve puanlar"), QString(), exams, 8, 50, 154);
    auto* del = addButton(u8("Öğrenci sil"), QString(), exams, 168, 50, 154);
    auto* add = addButton(u8("Yeni kayıt ekle"), u8("Boş satır ekle"), exams, 8, 80, 154);
    connect(pool, &QPushButton::clicked, this, &ResultsGrid::poolChange);
    connect(manual, &QPushButton::clicked, this, [this] { manualEntry(false); });
    connect(nets, &QPushButton::clicked, this, [this] { openChild(examforms::kNetsAndScores, true); });
    connect(del, &QPushButton::clicked, this, &ResultsGrid::deleteRow);
    connect(add, &QPushButton::clicked, this, [this] { manualEntry(true); });
    // Types 3, 4 and 21 share this one place in the group: the first two get the Excel import,
    // type 21 the practical marks. The lambda keeps its own copy of ygs, as the local is gone by
    // the time of a click.
    if (c.ak_sinav == 3 || c.ak_sinav == 4 || c.ak_sinav == 21) {
        const bool ygs = c.ak_sinav != 21;
        auto* extra = addButton(ygs ? u8("Excel Dosyasından YGS puanları") : u8("Pratik Notları"), u8("Boş satır ekle"),
                                exams, 8, 110, 314);
        connect(extra, &QPushButton::clicked, this, [this, ygs] {
            if (ygs) ctx().gelyer = u8("Y");
            openChild(ygs ? examforms::kExcelYgs : examforms::kPracticalMarks);
        });
    }
    auto* sms = addButton(u8("SMS"), u8("SMS GÖNDER"), exams, 168, 80, 154);
    connect(sms, &QPushButton::clicked, this, [this] { openChild(examforms::kResultSms); });
    okulKod_ = new QLineEdit(exams);
    okulKod_->setObjectName("okulkod");
    okulKod_->setMaxLength(3);
    okulKod_->setGeometry(168, 142, 50, 24);
    auto* school = addButton(u8("Okul sil"), u8("Sola yazdığınız okul kodundaki tüm öğrenciler silinir."), exams, 222, 140, 100);
    connect(school, &QPushButton::clicked, this, &ResultsGrid::deleteSchool);

    auto* eval = new QGroupBox(u8("DEĞERLENDİRME İŞLEMLERİ"), this);
    eval->setGeometry(350, 588, 270, 176);
    auto* keys = addButton(u8("Cevap Anahtarı"), u8("Cevap anahtarı"), eval, 8, 20, 254);
    auto* topics = addButton(u8("Soru sayıları ve konular"), u8("Sınav konu girişleri"), eval, 8, 54, 254);
    auto* import = addButton(u8("Optik okuyucudan TXT  DAT dosya al"), u8("TXT dosyadan al"), eval, 8, 88, 254);
    auto* score = addButton(u8("Hesapla"), u8("Tüm puanlama ve değerlendirmeler"), eval, 8, 122, 254);
    connect(keys, &QPushButton::clicked, this, [this] {
        openChild(ctx().ak_sinav == 21 ? examforms::kKeys21 : examforms::kKeys);
    });
    connect(topics, &QPushButton::clicked, this, [this] { openChild(topicForm(ctx().ak_sinav, switchOn(kQuestionPointsRow))); });
    connect(import, &QPushButton::clicked, this, [this] {
        // The import form reads its mode from globals, so this one is set before the form opens.
        setGlobal(u8("cevapanahtar"), kp::Value(false));
        openChild(examforms::kImport);
        rebind();
    });
    connect(score, &QPushButton::clicked, this, [this] {
        if (!hasRow()) return;
        openChild(examforms::kScoring);
        rebind();
        // A calculation can change the rows, so the filter lists are collected afresh. This also
        // puts all three choices back to "Tümü" and ends edit mode.
        okulsinifadet();
    });

    auto* prints = new QGroupBox(u8("YAZICI ÇIKIŞLARI"), this);
    prints->setGeometry(628, 588, 384, 176);
    struct Print {
        const char* caption;
        const char* tip;
        std::function<void()> action;
    };
    const QString lists = c.ak_sinav == 21 ? examforms::kTopicScores21 : examforms::kResultLists;
    // The array lives only as long as build, but connect copies each action, and `lists` is
    // captured by value for the same reason.
    const Print printButtons[] = {
        {"  Raporlar, Listeler", "Sınav raporları", [this, lists] { openChild(lists, true); }},
        {" Sınav sonuç Karneleri", "Öğrenci karneleri", [this] { reportCards(); }},
        {"Madde Analizleri", "Madde ve konu analizleri", [this] { itemAnalysis(); }},
        {"Sınıf - Şube Karşılaştır", "Sınıf ve okulları karşılaştır", [this] { openChild(examforms::kGroupComparison, true); }},
        {"Konu başarı çizelgesi", "Sınava girmeyen öğrenciler", [this] { topicChart(); }},
        {"Sınıf- Ders Analizleri", "Madde ve konu analizleri", [this] { classAnalysis(); }},
        {"Sınava girmeyen öğrenciler", "Sınava girmeyen öğrenciler", [this] { absentees(); }},
        {"Sınıf Başarı Grafikleri", "Sınıf ve okulları karşılaştır", [this] { classGraphs(); }}};
    for (int i = 0; i < 8; ++i) {
        const Print& p = printButtons[i];
        // Two columns, filled row by row: entry 5 gets column 1 and row 2, so x = 8 + 188 = 196
        // and y = 20 + 76 = 96.
        auto* b = addButton(u8(p.caption), u8(p.tip), prints, 8 + (i % 2) * 188, 20 + (i / 2) * 38, 182);
        connect(b, &QPushButton::clicked, this, p.action);
    }
}

// ---------------------------------------------------------------- state

bool ResultsGrid::hasRow() const { return !table().eof() && model_->rowCount() > 0; }

// Does nothing when a row is needed and the grid has none. When openForm returns, activated binds
// the grid again, because the form may have changed rows or selected another work area.
void ResultsGrid::openChild(const QString& form, bool needsRow) {
    if (needsRow && !hasRow()) return;
    openForm(form, this);
    activated();
}

// Binds the model again while staying on the same record; 0 stands for end of file. If the record
// can't be reached any more, the pointer goes to the first row. Unlike activated, it keeps the
// type-ahead text and edit mode.
void ResultsGrid::rebind() {
    kp::Table& t = table();
    kp::ws().select(ctx().sele1);
    const int here = t.eof() ? 0 : t.recno();
    model_->bind(&t);
    if (here == 0 || !t.go(here)) t.goTop();
    showCurrent();
    rowChange();
}

// Moves the grid's selection to the table's current record. moving_ keeps the currentRowChanged
// handler from moving the pointer back in the middle of this. The column is -1 when the grid has
// no current cell, hence the max with 0.
void ResultsGrid::showCurrent() {
    moving_ = true;
    showCurrentRecord(grid_, *model_, std::max(0, grid_->currentIndex().column()), model_->editMode());
    moving_ = false;
}

// Fills the boxes and both panels from the record under the pointer, not from the grid's
// selection, so the pointer must be in place before the call. At end of file the texts are
// cleared.
void ResultsGrid::rowChange() {
    const Context& c = ctx();
    kp::Table& t = table();
    isim_->setText(t.eof() ? QString() : kp::rtrim(t.c(u8("isim"))));
    ogno_->setText(t.eof() ? QString() : kp::rtrim(columnText(t, u8("ogno"))));
    sinif_->setText(t.eof() ? QString() : kp::rtrim(columnText(t, u8("sinif"))));
    ca_->setText(t.eof() ? QString() : columnText(t, u8("ca")));
    kimlik_->setText(t.eof() ? QString() : kp::rtrim(columnText(t, u8("kimlikno"))));
    for (int i = 1; i <= c.maxtest; ++i) {
        const QString T = QString::number(i);
        // The questions of the key last unpacked: the opening's, then each calculation's.
        tests_->item(i - 1, 1)->setText(QString::number(c.r_ssgercek.value(i, 6)));
        // The field names are put together from the test number: test 3 reads testd30, testy30 and
        // testnet3, and score 2 below reads puan20.
        tests_->item(i - 1, 2)->setText(number(t, u8("testd") + T + u8("0")));
        tests_->item(i - 1, 3)->setText(number(t, u8("testy") + T + u8("0")));
        tests_->item(i - 1, 4)->setText(number(t, u8("testnet") + T));
    }
    for (int p = 1; p <= std::min(c.maxpuan, 9); ++p)
        scores_->item(p - 1, 1)->setText(number(t, u8("puan") + QString::number(p) + u8("0")));
}

// Collects the filter lists anew with every choice on "Tümü". The reset comes before bind so that
// the model picks up the table with the choices lifted; setEdit(false) at the end shows the
// current row and fills the panels.
void ResultsGrid::okulsinifadet() {
    kp::Table& t = table();
    filter_.reset(t);
    for (int i = 0; i < 3; ++i) {
        filters_[i]->clear();
        filters_[i]->addItems(filter_.list(i));
        filters_[i]->setCurrentIndex(0);
    }
    model_->bind(&t);
    if (t.eof()) t.goTop();
    setEdit(false);
}

void ResultsGrid::chooseFilter(int which, int index) {
    kp::Table& t = table();
    // The list numbers are written into the table: a user who may only look filters without them.
    const kp::Result<bool> chosen = filter_.choose(t, which, index, yetkiVar(RightExams, LevelSave));
    // A failure is reported and the grid still bound again, so it shows whatever the table now
    // lets through. Only an entry outside the list leaves the view untouched.
    if (!chosen) kp::dialogs().wait(chosen.message());
    else if (!chosen.value()) return;
    t.goTop();
    model_->bind(&t);
    // Repeated because bind may move the pointer, and a new filter should start on its first row.
    t.goTop();
    showCurrent();
    grid_->setFocus();
    rowChange();
}

// Edit mode needs at least one row, so on an empty grid the model stays read-only whatever `on`
// says. Editing selects single cells, looking selects whole rows. The model is switched before
// showCurrent, which reads its edit mode.
void ResultsGrid::setEdit(bool on) {
    const bool rows = model_->rowCount() > 0;
    edit_->setChecked(on);
    const bool edit = on && rows;
    model_->setEditMode(edit);
    grid_->setSelectionBehavior(edit ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    grid_->setEditTriggers(edit ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed
                                : QAbstractItemView::NoEditTriggers);
    showCurrent();
    grid_->setFocus();
    rowChange();
}

// Brings the grid up to date after a child form: the type-ahead starts over in both the Context
// and its box, the work area is selected again and the record kept if it can still be reached.
void ResultsGrid::activated() {
    ctx().ara.clear();
    ara_->clear();
    kp::ws().select(ctx().sele1);
    kp::Table& t = table();
    const int here = t.eof() ? 0 : t.recno();
    model_->bind(&t);
    if (here == 0 || !t.go(here)) t.goTop();
    // Coming back from a form ends edit mode. setEdit does the same three closing steps as the
    // other branch, so they aren't run twice.
    if (edit_->isChecked()) {
        setEdit(false);
    } else {
        showCurrent();
        grid_->setFocus();
        rowChange();
    }
}

// ---------------------------------------------------------------- actions

void ResultsGrid::manualEntry(bool newRow) {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    const bool hadRow = hasRow();
    // The entry form learns its mode from gelyer, "Y" for a new row and "D" for changing the
    // current one, so it has to be set before openForm.
    ctx().gelyer = newRow ? u8("Y") : u8("D");
    openForm(examforms::kManualEntry, this);
    activated();
    if (newRow && !hadRow) rebind();
}

// Replaces the row's student by one chosen in the pool picker. The picker and this method talk
// through the globals degisen, degisenno and istenen, which are filled before the form opens and
// read after it closes.
void ResultsGrid::poolChange() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    kp::Table& t = table();
    // Puts the pointer on the row the grid shows as current, so that the record noted next is the
    // one the user sees.
    if (!goToShownRecord(grid_, *model_)) return;
    const int record = t.recno();
    const QString degisen = t.c(u8("isim"));
    setGlobal(u8("degisen"), kp::Value(degisen));
    setGlobal(u8("degisenno"), kp::Value(columnText(t, u8("ogno"))));
    // Starts from a value no name can have, so closing the picker without a choice can be told
    // from any real choice.
    setGlobal(u8("istenen"), kp::Value(kNothingChosen));
    openForm(examforms::kPoolPicker, this);
    kp::ws().select(ctx().sele1);
    // The pointer may have moved while the picker was open; the change must go to the record noted
    // before.
    t.go(record);
    const QString istenen = getGlobal(u8("istenen")).value_or(kp::Value()).toText();
    if (istenen == kNothingChosen) {
        activated();
        return;
    }
    if (kp::dialogs().message(poolChangeQuestion(degisen, istenen), kp::Buttons::OkCancel, poolChangeTitle(),
                              kp::Icon::Question, kp::Answer::Ok) == kp::Answer::Ok) {
        // degisenno held the row's old number before the picker opened. If the picker leaves it
        // alone, that same number is written again.
        const QString no = getGlobal(u8("degisenno")).value_or(kp::Value()).toText();
        auto r = changeFromPool(t, record, istenen, no, ctx().ak_sinav);
        if (!r) kp::dialogs().wait(r.message());
        else if (r.value() == PoolChange::AlreadyThere)
            kp::dialogs().message(poolChangeRefusal(istenen), kp::Buttons::Ok, QString(), kp::Icon::Error, kp::Answer::Ok);
    }
    t.go(record);
    activated();
}

void ResultsGrid::deleteRow() {
    if (!yetkiKontrol(RightExams, LevelDelete)) return;
    kp::Table& t = table();
    if (!goToShownRecord(grid_, *model_)) return;
    if (kp::dialogs().message(rowDeleteQuestion(t.c(u8("isim"))), kp::Buttons::OkCancel, rowDeleteTitle(),
                              kp::Icon::Question, kp::Answer::Ok) != kp::Answer::Ok)
        return;
    if (kp::Status s = t.deleteRecord(); !s) kp::dialogs().wait(s.message());
    // The pointer moves off the deleted record before rebind notes where it is: to the next row,
    // or to the last remaining one when the end of the table was passed.
    t.skip();
    if (t.eof()) t.goBottom();
    rebind();
    grid_->setFocus();
}

// The trimmed code goes into both the count and the deletion, so the question speaks of the same
// school that is deleted. As many rows can go at once, the default answer is No and only Yes
// continues.
void ResultsGrid::deleteSchool() {
    if (!yetkiKontrol(RightExams, LevelDelete)) return;
    kp::Table& t = table();
    if (model_->rowCount() == 0) return;
    const QString code = kp::trim(okulKod_->text());
    const int n = countSchoolRows(t, code);
    if (kp::dialogs().message(schoolDeleteQuestion(code, n), kp::Buttons::YesNoCancel, schoolDeleteTitle(),
                              kp::Icon::Question, kp::Answer::No) != kp::Answer::Yes)
        return;
    if (kp::Status s = deleteSchoolRows(t, code); !s) kp::dialogs().wait(s.message());
    t.goTop();
    rebind();
    grid_->setFocus();
}

// ---------------------------------------------------------------- report hand-overs

bool ResultsGrid::handOver(kp::Status built) {
    // The report table was built while the argument was evaluated, so another work area may be
    // selected by now. The results table is selected again whether or not the build worked; after
    // a failure the message is shown and false keeps the caller from opening its form.
    kp::ws().select(ctx().sele1);
    if (!built) kp::dialogs().wait(built.message());
    return built.ok();
}

void ResultsGrid::reportCards() {
    if (!hasRow()) return;
    const int here = table().recno();
    if (!handOver(sinav1Filtered(table(), filter_.filter()))) return;
    // Building the report table may have moved the pointer. It is put back before openChild, whose
    // call to activated keeps whichever record is current.
    table().go(here);
    // The report cards stay open beside the grid and print from the sinav1 of the moment.
    openChild(examforms::kReportCards);
}

void ResultsGrid::itemAnalysis() {
    if (!hasRow()) return;
    if (handOver(sinav1All(table(), filter_.filter()))) openChild(examforms::kItemAnalysis);
}

void ResultsGrid::topicChart() {
    if (!hasRow()) return;
    const int here = table().recno();
    if (!handOver(sinav1Filtered(table(), filter_.filter()))) return;
    openForm(examforms::kTopicChart, this);
    kp::ws().select(ctx().sele1);
    // activated keeps the record the pointer is on, so the pointer has to be back on the starting
    // row first.
    table().go(here);
    activated();
}

void ResultsGrid::classAnalysis() {
    if (!hasRow()) return;
    if (handOver(sinav1ByClass(table(), filter_.filter()))) openChild(examforms::kClassAnalysis);
}

// Needs no current row: with an empty results table `here` is 0 and no record is restored
// afterwards.
void ResultsGrid::absentees() {
    kp::Table& t = table();
    const int here = t.eof() ? 0 : t.recno();
    // The student pool is opened only if no other form has it open, and then looked up a second
    // time because the first lookup gave null.
    kp::Table* pool = kp::ws().get(QStringLiteral("ogrenci2"));
    if (!pool) {
        if (kp::Status s = OGRENCI2(1); !s) return (void)handOver(s);
        pool = kp::ws().get(QStringLiteral("ogrenci2"));
    }
    // The null test comes first, so buildAbsentees never gets a missing pool.
    if (!pool || !handOver(buildAbsentees(t, *pool))) return;
    ctx().mesajkim = u8("girmedi");
    openForm(examforms::kAbsentees, this);
    kp::ws().select(ctx().sele1);
    if (here > 0) t.go(here);
    activated();
}

void ResultsGrid::classGraphs() {
    if (!handOver(buildClassGraph(table(), filter_.filter()))) return;
    kp::report::ReportRun run(QStringLiteral("yazici\\dersgrafik"));
    // setGlobals takes a pointer, so this object has to live until preview has returned.
    const ProgramEnv globals;
    run.setTable(QStringLiteral("sill")).setGlobals(&globals);
    (void)run.preview(this);
    activated();
}

// The menu is built anew for each click because the pool entry depends on the current row. It
// stays in a member since popup returns at once and the menu must outlive the event handler.
QMenu* ResultsGrid::shortcutMenu() {
    delete menu_;
    menu_ = new QMenu(this);
    menu_->setObjectName("optsag");
    kp::Table& t = table();
    QAction* pool = menu_->addAction(u8("Öğrenci havuzundan al"), this, &ResultsGrid::poolChange);
    pool->setStatusTip(u8("ana listeden değiştiriniz"));
    // A row already matched, with i true, can't be replaced from here. The entry stays enabled for
    // unmatched rows, tables without field i and an empty table.
    pool->setEnabled(t.eof() || !t.hasField(u8("i")) || !t.l(u8("i")));
    menu_->addAction(u8("manual değiştir"), this, [this] { manualEntry(false); });
    menu_->addAction(u8("Netler ve Puanlar"), this, [this] { openChild(examforms::kNetsAndScores, true); });
    menu_->addAction(u8("sil"), this, &ResultsGrid::deleteRow);
    menu_->addAction(u8("boş satır ekle"), this, [this] { manualEntry(true); });
    return menu_;
}

bool ResultsGrid::eventFilter(QObject* watched, QEvent* event) {
    // Outside edit mode, key presses in the grid feed the type-ahead. A key it doesn't handle goes
    // on to the grid, an ignored one is swallowed, and otherwise the search box and the current
    // row follow the table's pointer. In edit mode the keys are left to the cell editors.
    if (watched == grid_ && event->type() == QEvent::KeyPress && !model_->editMode()) {
        const TypeAhead r = typeAheadPress(static_cast<QKeyEvent*>(event), ctx().ara, table());
        if (r == TypeAhead::NotMine) return false;
        if (r == TypeAhead::Ignored) return true;
        ara_->setText(ctx().ara);
        showCurrent();
        rowChange();
        return true;
    }
    if (watched == grid_->viewport() && event->type() == QEvent::ContextMenu) {
        auto* e = static_cast<QContextMenuEvent*>(event);
        const int row = grid_->rowAt(e->pos().y());
        // The clicked row becomes current before the menu is built, as the menu's entries act on
        // it. Below the last row rowAt gives -1, no record is found and the current row stays.
        if (const int rec = model_->recordAt(row); rec > 0) {
            table().go(rec);
            showCurrent();
            rowChange();
        }
        shortcutMenu()->popup(e->globalPos());
        return true;
    }
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress && !moving_) {
        // The row under the mouse becomes current before a double-click acts on it.
        auto* e = static_cast<QMouseEvent*>(event);
        // Only the pointer and the panels are updated; the event then goes on to the view, which
        // moves its own selection.
        if (const int rec = model_->recordAt(grid_->rowAt(e->position().toPoint().y())); rec > 0) {
            table().go(rec);
            rowChange();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ResultsGrid::keyPressEvent(QKeyEvent* e) {
    // Escape ends the dialog through accept, where QDialog by itself would call reject.
    if (e->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Opens the results screen for users with the right to look and returns when it is closed.
void optik(QWidget* parent) {
    if (!yetkiKontrol(RightExams, LevelLook)) return;
    {
        // The inner block destroys the dialog, with its model and timer, before the table they
        // read is closed below. That close also runs when opening failed part of the way.
        ResultsGrid grid(parent);
        if (grid.opened()) grid.exec();
    }
    // The results table is closed on the way out; the question map and the globals stay.
    kp::ws().close(ctx().sele1);
}

}  // namespace kc
