/*
 * Runs the modal exam list of one exam type. The constructor takes the type from the context,
 * restores its last class level, opens the student pool and the exam list, and only then builds
 * the widgets; vok shows the window only if all of that succeeded. The record pointer of the exam
 * list table is the shared state: a row change moves it and rowChange() publishes that record to
 * the context globals for the screens opened from here. When such a screen closes, activate()
 * selects and binds the list again and returns to the same record.
 */
#include "exams/reading/examlistform.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "core/editgrid.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/pool.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "core/settings.h"
#include "definitions/institution.h"
#include "exams/reading/examdialog.h"
#include "exams/reading/examforms.h"
#include "exams/reading/gridhandover.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examtables.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The first column has no field name because it holds the row's button. Positions matter
// elsewhere: column 0 is refused for editing and refresh() sets widths by number.
std::vector<TableGridModel::Column> examColumns() {
    return {{QString(), u8("  Git")},
            {u8("tarih"), u8("Tarih")},
            {u8("sinavadi"), u8("Sınav adı")},
            {u8("aciklama"), u8("Açıklama")},
            {u8("katilim"), u8("Katılım")}};
}

}  // namespace

ExamListModel::ExamListModel(QObject* parent) : TableGridModel(parent, examColumns()) {}

Qt::ItemFlags ExamListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = TableGridModel::flags(index);
    if (editable_ && index.isValid() && index.column() > 0) f |= Qt::ItemIsEditable;
    return f;
}

// Writes one typed cell straight to the table. The record pointer visits the edited record and
// then goes back, so typing in another row does not change the current exam; if there was no
// current record, or it cannot be reached, the pointer stays on the edited one. A refused value is
// reported only after the pointer has been put back.
bool ExamListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    kp::Table* t = table();
    const int record = recordAt(index.row());
    if (role != Qt::EditRole || !editable_ || !t || record == 0 || index.column() == 0) return false;
    const QString field = fieldOf(index.column());
    const int i = t->fieldIndex(field);
    if (i < 0) return false;
    const int here = t->eof() ? 0 : t->recno();
    if (!t->go(record)) return false;
    kp::Status s = writeTypedCell(*t, field, value.toString());
    if (here == 0 || !t->go(here)) t->go(record);
    if (!s) {
        kp::dialogs().wait(s.message());
        return false;
    }
    // The cached texts are read again: a changed date moves the row in the date order.
    bind(t);
    return true;
}

// Each early return leaves opened_ false and the widget pointers null after a message to the user,
// so a caller must test opened() before using the form.
ExamListForm::ExamListForm(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1000, 700);
    Context& c = ctx();
    const int type = c.ak_sinav;
    auto settings = SettingsTable::open();
    if (!settings) {
        kp::dialogs().wait(settings.message());
        return;
    }
    // The level must be known before openPool(), which chooses the pool by it. Type 5 reads
    // settings row 165, for example: a stored 8 opens level 8, while 0 or 13 opens level 1.
    c.ak_sinif = examListLevel(type, settings.value().n(examLevelRow(type)));
    if (!openPool()) return;
    if (kp::Status s = sinavdosyaac(); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    if (c.curuk) {  // an undefined type has no list: the user is told what it lacks
        kp::dialogs().wait(undefinedTypeMessage(kp::trim(c.r_sinavlar.value(type)), c.maxtest, c.maxpuan));
        return;
    }
    if (!kp::ws().get(c._sinav)) {
        kp::dialogs().wait(u8("Sınav listesi açılamadı."));
        return;
    }
    opened_ = true;
    build();
    refresh();
}

// Looked up on each call instead of kept, because sinavdosyaac() closes and reopens the list when
// the level changes and a held reference would outlive its table.
kp::Table& ExamListForm::table() const { return kp::ws()[ctx()._sinav]; }

QRadioButton* ExamListForm::levelOption(int level) const {
    return qobject_cast<QRadioButton*>(levels_->button(level));
}

bool ExamListForm::openPool() {
    // Level 1 stands for no particular level: every registered student.
    if (kp::Status s = OGRENCI2(ctx().ak_sinif == 1 ? 0 : 1); !s) {
        kp::dialogs().wait(s.message());
        return false;
    }
    return true;
}

void ExamListForm::build() {
    Context& c = ctx();
    const int type = c.ak_sinav;
    auto* title = new QLabel(c.r_sinavlar.value(type), this);
    title->setObjectName("sinavturu");
    title->setGeometry(12, 6, 640, 30);
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 5);
    f.setBold(true);
    title->setFont(f);
    levelHeading_ = new QLabel(levelHeadingAtOpening(type) ? c.r_siniflar.value(c.ak_sinif) : u8("........."), this);
    levelHeading_->setObjectName("sinifadi");
    levelHeading_->setGeometry(12, 38, 400, 24);
    QFont lf = levelHeading_->font();
    lf.setBold(true);
    levelHeading_->setFont(lf);
    auto* number = new QLabel(QString::number(type), this);
    number->setObjectName("sinavno");
    number->setGeometry(660, 10, 40, 24);
    auto* caption = new QLabel(u8("DENEME SINAVLARI"), this);
    caption->setGeometry(710, 10, 220, 24);
    caption->setFont(lf);
    closePictureButton(this, 960, 4);

    auto* levelBox = new QGroupBox(this);
    levelBox->setObjectName("seviyeler");
    levelBox->setGeometry(12, 70, 220, 12 * 26 + 12);
    levels_ = new QButtonGroup(this);
    for (int l = 1; l <= 12; ++l) {
        auto* r = new QRadioButton(c.r_siniflar.value(l), levelBox);
        r->setGeometry(8, 6 + (l - 1) * 26, 206, 24);
        r->setEnabled(examLevelEnabled(type, l));
        levels_->addButton(r, l);
    }
    // Checking a button in code does not emit idClicked, so the opening level is neither saved nor
    // opened a second time.
    if (QAbstractButton* b = levels_->button(c.ak_sinif)) b->setChecked(true);
    levelBox->setVisible(examTypeHasLevels(type));
    connect(levels_, &QButtonGroup::idClicked, this, &ExamListForm::chooseLevel);

    model_ = new ExamListModel(this);
    model_->setEditable(yetkiVar(RightExams, LevelSave));
    list_ = new QTableView(this);
    list_->setObjectName("liste");
    list_->setGeometry(244, 70, 744, 470);
    list_->setModel(model_);
    useFieldEditors(list_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(24);
    list_->horizontalHeader()->setFixedHeight(25);
    // Connected after setModel(), which gives the view a new selection model; an earlier
    // connection would stay on the old one. Moves made by showCurrent() are ignored through
    // moving_.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (moving_) return;
        if (const int rec = model_->recordAt(i.row()); rec > 0) table().go(rec);
        rowChange();
    });

    new_ = formButton(u8("Yeni Sınav tanımla"), this, "yeni", 244, 550, 170, 32);
    change_ = formButton(u8("Sınav Bilgi Değişiklik"), this, "degistir", 418, 550, 170, 32);
    delete_ = formButton(u8("Sınav Sil"), this, "sil", 592, 550, 120, 32);
    keys_ = formButton(u8("Cevap Anahtarı"), this, "anahtar", 716, 550, 130, 32);
    topics_ = formButton(u8("Konular ve Soru sayıları"), this, "konular", 244, 588, 200, 32);
    connect(new_, &QPushButton::clicked, this, [this] { newExam(false); });
    connect(change_, &QPushButton::clicked, this, [this] { newExam(true); });
    connect(delete_, &QPushButton::clicked, this, &ExamListForm::deleteExam);
    connect(keys_, &QPushButton::clicked, this, [this] {
        if (table().eof() || !stemOpens(table().c(u8("dosya")))) return;
        ctx().aktifdosya = kp::trim(table().c(u8("dosya")));
        openForm(examforms::kKeys, this);
        activate();
    });
    connect(topics_, &QPushButton::clicked, this, [this] {
        if (table().eof() || !stemOpens(table().c(u8("dosya")))) return;
        // Routed by type as the results grid does: a law exam's groups live in the same map.
        openForm(topicForm(ctx().ak_sinav, switchOn(kQuestionPointsRow)), this);
        activate();
    });

    if (type == 1 || type == 2) {
        auto* scale = new QGroupBox(u8("SBS puanlama sistemi"), this);
        scale->setObjectName("sbs");
        scale->setGeometry(12, 420, 220, 80);
        s500_ = new QRadioButton(u8("500 PUAN"), scale);
        s500_->setGeometry(10, 24, 200, 22);
        s700_ = new QRadioButton(u8("700 PUAN"), scale);
        s700_->setGeometry(10, 50, 200, 22);
        s700_->setChecked(true);
        // setChecked() does not emit clicked, so setScale() is not run and the global has to be
        // set here to match the button.
        setGlobal(u8("sbs700"), kp::Value(true));
        connect(s500_, &QRadioButton::clicked, this, [this] { setScale(false); });
        connect(s700_, &QRadioButton::clicked, this, [this] { setScale(true); });
    }
    if (type == 3 || type == 4) {
        auto* hint = new QLabel(u8("Yeni sınav tanımlarken sınav adına YGS-2014 yazarsanız, gerçek YGS değerlerini  elle "
                                   "girebilir veya excel dosyasından alabilirsiniz."),
                                this);
        hint->setObjectName("ipucu");
        hint->setWordWrap(true);
        hint->setGeometry(244, 630, 744, 44);
    }
    if (type == 5) {
        auto* remedial = formButton(u8("Başarı seviyesine göre Ek Ders Oluştur "), this, "ekders", 448, 588, 300, 32);
        connect(remedial, &QPushButton::clicked, this, [this] {
            openForm(examforms::kRemedial, this);
            activate();
        });
    }
}

// Makes the first row current, so a caller that wants to keep its record must remember the number
// beforehand and go back to it, as activate() and newExam() do. The second goTop() puts the
// pointer on the first row wherever bind() left it.
void ExamListForm::refresh() {
    kp::Table& t = table();
    kp::ws().select(ctx()._sinav);
    t.goTop();
    model_->bind(&t);
    t.goTop();
    if (model_->columnCount() == 5) {
        list_->setColumnWidth(0, 60);
        list_->setColumnWidth(1, 100);
        list_->setColumnWidth(2, 160);
        list_->setColumnWidth(4, 80);
        list_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    }
    // Each button keeps its row number, not a record; go() looks the record up in the model at the
    // click. The view owns the buttons.
    for (int r = 0; r < model_->rowCount(); ++r) {
        auto* b = new QPushButton(u8("  Git"));
        b->setObjectName(QStringLiteral("git%1").arg(r));
        b->setAutoDefault(false);
        list_->setIndexWidget(model_->index(r, 0), b);
        connect(b, &QPushButton::clicked, this, [this, r] { go(r); });
    }
    showCurrent();
    list_->setFocus();
    rowChange();
}

// Selecting the row in the view would fire currentRowChanged, whose handler moves the record
// pointer and publishes the exam. moving_ blocks that, so callers run rowChange() themselves once
// the pointer is right.
void ExamListForm::showCurrent() {
    moving_ = true;
    showCurrentRecord(list_, *model_, 1);
    moving_ = false;
}

void ExamListForm::rowChange() { publishCurrentExam(table()); }

// refresh() publishes the first row, so the row change must run again after going back to the
// remembered record. If that record can no longer be reached, the first row stays current.
void ExamListForm::activate() {
    kp::ws().select(ctx()._sinav);
    kp::Table& t = table();
    const int here = t.eof() ? 0 : t.recno();
    refresh();
    if (here > 0 && t.go(here)) {
        showCurrent();
        rowChange();
    }
}

void ExamListForm::go(int row) {
    kp::Table& t = table();
    const int rec = model_->recordAt(row);
    if (rec == 0 || !t.go(rec)) return;
    showCurrent();
    rowChange();
    if (!stemOpens(t.c(u8("dosya")))) return;
    Context& c = ctx();
    // Types without the scale choice have no s500_ and get true; with the choice, true means the
    // 500 button is not checked.
    setGlobal(u8("sbs700"), kp::Value(!s500_ || !s500_->isChecked()));
    // Type 5 passes its subject through r_konuno(1, 6), which has to be set before the form opens.
    // A saat_4 of 7 gives 7, a value of 0 gives 24.
    if (c.ak_sinav == 5) {
        const int subject = int(kp::val(columnText(t, u8("saat_4"))));
        c.r_konuno(1, 6) = subject > 0 ? subject : 24;
    }
    openForm(examforms::kResultsGrid, this);
    activate();
}

// ak_sinif is set first because openPool() reads it and the list is opened from the level's
// folder. Type 3 at level 10, for example, saves 10 in settings row 163; a failed save is
// reported, but the new level is still opened.
void ExamListForm::chooseLevel(int level) {
    Context& c = ctx();
    if (level < 1 || level > 12 || !examLevelEnabled(c.ak_sinav, level)) return;
    c.ak_sinif = level;
    levelHeading_->setText(c.r_siniflar.value(level));
    if (auto s = SettingsTable::open()) {
        if (kp::Status st = s.value().setN(examLevelRow(c.ak_sinav), level); !st) kp::dialogs().wait(st.message());
    }
    if (kp::Status s = sinavdosyaac(); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    openPool();
    activate();
}

void ExamListForm::newExam(bool change) {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    // goToShownRecord() must come first: it puts the pointer on the row on screen, and the stem is
    // then read from that record.
    if (change && (!goToShownRecord(list_, *model_) || kp::trim(table().c(u8("dosya"))).isEmpty())) return;
    ctx().gelen = change ? u8("D") : u8("Y");
    kp::ws().select(ctx()._sinav);
    yenisnv(this);
    // The new row stays current: the list is bound again and shows it at its date's place.
    kp::Table& t = table();
    const int here = t.eof() ? 0 : t.recno();
    refresh();
    if (here > 0 && t.go(here)) {
        showCurrent();
        rowChange();
    }
}

// The question and the deletion both use the record goToShownRecord() moved to, so the user is
// asked about the row on screen. Only the list row is deleted here; the exam's own tables are not
// touched.
void ExamListForm::deleteExam() {
    if (!yetkiKontrol(RightExams, LevelDelete)) return;
    kp::Table& t = table();
    if (!goToShownRecord(list_, *model_)) return;
    const QString q = examDeleteQuestion(t.c(u8("sinavadi")), t.d(u8("tarih")));
    if (kp::dialogs().message(q, kp::Buttons::OkCancel, QString(), kp::Icon::Question,
                              kp::Answer::Ok) != kp::Answer::Ok)
        return;
    if (kp::Status s = t.deleteRecord(); !s) kp::dialogs().wait(s.message());
    refresh();
}

void ExamListForm::setScale(bool s700) {
    setGlobal(u8("sbs700"), kp::Value(s700));
    if (auto s = SettingsTable::open()) s.value().setN(11, s700 ? 700 : 0);
    kp::ws().select(ctx()._sinav);
}

// ak_sinav must be set beforehand. The constructor has already told the user about a failure, so a
// form that did not open is dropped silently.
void vok(QWidget* parent) {
    if (!yetkiKontrol(RightExams, LevelLook)) return;
    ExamListForm form(parent);
    if (form.opened()) form.exec();
}

}  // namespace kc
