/*
 * Runs three nested dialogs over merged exams: a list by level, a form that defines or changes one
 * merged exam, and a picker that chooses a source exam for one row of that form. They pass data
 * through shared state rather than return values: the context holds the level, the exam table and
 * the new/change flag, and the global secililys carries the chosen file stem. The list moves the
 * exam table's current record along with the selected row, and opening, changing and deleting work
 * on that record. The form asks for the cursor sillys to be built before it opens the picker, then
 * reads the chosen row from it. Nothing the form collects is stored until its save step has read
 * the whole form.
 */
#include "exams/scoring/mergedlistform.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include "core/fieldbox.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/helpviewer.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "core/tablegrid.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examtables.h"
#include "exams/scoring/mergedresults.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"

namespace kc {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Works on its own copy of the font, so callers must set the result back. The size is added in
// points, so the font given must have a point size; Qt reports -1 for one sized in pixels.
QFont bold(QFont f, int larger = 0) {
    f.setBold(true);
    f.setPointSize(f.pointSize() + larger);
    return f;
}

// The form owns the button, and the topic is captured by value because the click comes long after
// this call has returned.
void helpIcon(QDialog* form, int x, int y, int topic) {
    auto* b = new QToolButton(form);
    b->setObjectName("yardim");
    b->setGeometry(x, y, 30, 30);
    b->setText(QStringLiteral("?"));
    b->setToolTip(u8("Yardım"));
    QObject::connect(b, &QToolButton::clicked, form, [form, topic] { yargit({topic}, form); });
}

// A global that was never set reads as an empty text, the same as no exam chosen.
QString secililys() { return getGlobal(u8("secililys")).value_or(kp::Value(QString())).toText(); }

}  // namespace

// ---------------------------------------------------------------- the list

MergedListForm::MergedListForm(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1000, 640);
    setObjectName("voklys");
    Context& c = ctx();
    // The level is not remembered: the list always opens on level 12.
    c.ak_sinav = 99;
    // The level goes into the context before the table is opened and before build(), which takes
    // the heading text from it.
    c.ak_sinif = 12;
    // On failure opened_ stays false and no widget has been created, so the list, model and button
    // pointers are still null. voklys tests opened() before it runs the form.
    if (kp::Status s = sinavdosyaLYS(); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    opened_ = true;
    // build() has to come first: refresh() binds the model and fills the widgets created there.
    build();
    refresh();
}

kp::Table& MergedListForm::table() const { return kp::ws()[ctx()._sinav]; }

// Any level other than 9 to 12 has no button and gives null.
QRadioButton* MergedListForm::levelOption(int level) const { return qobject_cast<QRadioButton*>(levels_->button(level)); }

void MergedListForm::build() {
    Context& c = ctx();
    auto* title = new QLabel(u8("LYS - Birleştirilmiş sonuçlar"), this);
    title->setObjectName("baslik");
    title->setGeometry(12, 6, 600, 30);
    title->setFont(bold(title->font(), 5));
    levelHeading_ = new QLabel(c.r_siniflar.value(c.ak_sinif), this);
    levelHeading_->setObjectName("sinifadi");
    levelHeading_->setGeometry(12, 38, 400, 24);
    levelHeading_->setFont(bold(levelHeading_->font()));
    helpIcon(this, 920, 4, 61);
    closePictureButton(this, 960, 4);

    auto* levelBox = new QGroupBox(this);
    levelBox->setObjectName("seviyeler");
    // Four options at a pitch of 28: the last starts at 6 + 3 * 28 = 90 and ends at 114, inside
    // the box height of 124.
    levelBox->setGeometry(12, 70, 160, 4 * 28 + 12);
    levels_ = new QButtonGroup(this);
    for (int l = 9; l <= 12; ++l) {
        auto* r = new QRadioButton(QString::number(l) + u8(". SINIFLAR"), levelBox);
        r->setGeometry(10, 6 + (l - 9) * 28, 140, 24);
        // The level itself is the button id, so idClicked hands chooseLevel the level directly and
        // levelOption can look a button up by it.
        levels_->addButton(r, l);
    }
    // idClicked answers user clicks, not setChecked, so marking level 12 here doesn't load the
    // list a second time.
    levels_->button(12)->setChecked(true);
    connect(levels_, &QButtonGroup::idClicked, this, &MergedListForm::chooseLevel);

    model_ = new TableGridModel(this, {{u8("tarih"), u8("TARİH")},
                                       {u8("sinavadi"), u8("Sınav adı (birleşik)")},
                                       {u8("ygs"), u8("YGS")},
                                       {u8("lys1"), u8("LYS-1")},
                                       {u8("lys2"), u8("LYS-2")},
                                       {u8("lys3"), u8("LYS-3")},
                                       {u8("lys4"), u8("LYS-4")},
                                       {u8("lys5"), u8("LYS-5")}});
    list_ = new QTableView(this);
    list_->setObjectName("liste");
    list_->setGeometry(184, 70, 804, 300);
    list_->setModel(model_);
    listGridLook(list_, 22);
    list_->horizontalHeader()->setStretchLastSection(true);
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would be to the wrong object.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        // refresh() sets moving_ while it selects a row itself. Without this test that selection
        // would move the table and fill the detail panel in the middle of a refresh.
        if (moving_) return;
        // An index without a record leaves the table where it is, but the panel below is still
        // filled again.
        if (const int rec = model_->recordAt(i.row()); rec > 0) table().go(rec);
        rowChange();
    });
    connect(list_, &QTableView::doubleClicked, this, &MergedListForm::go);

    auto* detail = new QGroupBox(this);
    detail->setObjectName("ayrinti");
    detail->setGeometry(184, 378, 804, 196);
    placeLabel(u8("Sınav adı (birleştirilmiş)"), detail, 10, 10, 190);
    name_ = displayBox(detail, "birlesikad", 204, 8, 200);
    name_->setFont(bold(name_->font()));
    // The column order, YGS first and then LYS-1 to LYS-5, is the index order of merged::Sources;
    // rowChange() copies element n to column n, so the two must change together.
    sources_ = new QTableWidget(3, 6, detail);
    sources_->setObjectName("kaynaklar");
    sources_->setGeometry(10, 40, 784, 104);
    sources_->setHorizontalHeaderLabels({u8("YGS"), u8("LYS-1"), u8("LYS-2"), u8("LYS-3"), u8("LYS-4"), u8("LYS-5")});
    sources_->setVerticalHeaderLabels({u8("Sınav adı"), u8("Tarihi"), u8("Öğrenci sayısı")});
    sources_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sources_->setSelectionMode(QAbstractItemView::NoSelection);
    sources_->setFocusPolicy(Qt::NoFocus);
    sources_->verticalHeader()->setDefaultSectionSize(26);
    sources_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 6; ++col) {
            // The cells are created once here because rowChange() writes to item(r, col) without
            // testing for null.
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            sources_->setItem(r, col, item);
        }
    go_ = formButton(u8(">> GİT"), detail, "git", 10, 152, 160, 34);
    go_->setFont(bold(go_->font(), 2));
    connect(go_, &QPushButton::clicked, this, &MergedListForm::go);

    new_ = formButton(u8("Yeni   sınav tanımla"), this, "yeni", 184, 590, 190, 32);
    change_ = formButton(u8("Sınav Bilgi Değişiklik"), this, "degistir", 382, 590, 190, 32);
    delete_ = formButton(u8("Sınav Sil"), this, "sil", 580, 590, 130, 32);
    connect(new_, &QPushButton::clicked, this, [this] { define(false); });
    connect(change_, &QPushButton::clicked, this, [this] { define(true); });
    connect(delete_, &QPushButton::clicked, this, &MergedListForm::deleteExam);
}

// Reloads the list after the level or the table's contents may have changed. Record 0, or one the
// table can't go to, puts the first row in place.
void MergedListForm::refresh(int record) {
    kp::ws().select(ctx()._sinav);
    kp::Table& t = table();
    model_->bind(&t);
    if (record == 0 || !t.go(record)) t.goTop();
    list_->setColumnWidth(0, 90);
    list_->setColumnWidth(1, 150);
    // Columns 2 to 6 get a fixed width; column 7, the last, stretches over what is left.
    for (int col = 2; col < 7; ++col) list_->setColumnWidth(col, 90);
    moving_ = true;
    showCurrentRecord(list_, *model_, 0);
    moving_ = false;
    list_->setFocus();
    // The selection handler was held back by moving_, so the panel and the published exam are
    // brought up to date here, once.
    rowChange();
}

// Publishes the table's current exam and shows its sources. It reads the table's record, not the
// view's selection, so the table has to be positioned before the call.
void MergedListForm::rowChange() {
    kp::Table& t = table();
    merged::publishCurrentMergedExam(t);
    // With no current record or an empty list the name and the source cells are blanked, so
    // nothing of the previous exam stays on screen.
    const bool row = !t.eof() && model_->rowCount() > 0;
    name_->setText(row ? kp::rtrim(t.c(u8("sinavadi"))) : QString());
    const merged::Sources s = merged::sourcesOf(t);
    for (int col = 0; col < 6; ++col) {
        const merged::Source& src = s[size_t(col)];
        sources_->item(0, col)->setText(row ? src.name : QString());
        // A source without a valid date shows an empty cell, while its count is still written as a
        // number, for instance 0.
        sources_->item(1, col)->setText(row && src.date.isValid() ? kp::dmy(src.date) : QString());
        sources_->item(2, col)->setText(row ? QString::number(src.count) : QString());
    }
}

void MergedListForm::chooseLevel(int level) {
    if (level < 9 || level > 12) return;
    Context& c = ctx();
    c.ak_sinif = level;
    // The level number and its caption are set together, since other code reads either from the
    // context.
    c.aktifsinif = c.r_siniflar.value(level);
    levelHeading_->setText(c.aktifsinif);
    if (kp::Status s = sinavdosyaLYS(); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    // No record is passed: record numbers of the previous level mean nothing here, so the list
    // starts at its first row.
    refresh();
}

void MergedListForm::define(bool change) {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    kp::Table& t = table();
    // Only a change needs an existing row. The table is put on the record the list shows, because
    // the form reads the table's current record.
    if (change && !goToShownRecord(list_, *model_)) return;
    // This flag is how the form learns its mode. Its constructor reads it, so it must be set
    // before the dialog is created.
    ctx().gelen = change ? u8("D") : u8("Y");
    // At the end of the table there is no record to return to; 0 makes refresh() take the first
    // row.
    const int here = t.eof() ? 0 : t.recno();
    // The dialog's result isn't looked at; a grown record count tells that an exam was added. With
    // 7 records before and 8 after, record 8 becomes current; after a cancel or a change it is
    // still 7 and the list returns to the earlier record.
    const int before = t.reccount();
    {
        MergedDefinition d(this);
        d.exec();
    }
    // A new exam becomes the current row.
    refresh(t.reccount() > before ? t.reccount() : here);
}

void MergedListForm::deleteExam() {
    if (!yetkiKontrol(RightExams, LevelDelete)) return;
    kp::Table& t = table();
    // Positions the table first, so that the name and date in the question belong to the very
    // record that deleteRecord() removes.
    if (!goToShownRecord(list_, *model_)) return;
    const QString q = examDeleteQuestion(t.c(u8("sinavadi")), t.d(u8("tarih")));
    if (kp::dialogs().message(q, kp::Buttons::OkCancel, QString(), kp::Icon::Question, kp::Answer::Ok) == kp::Answer::Ok)
        if (kp::Status s = t.deleteRecord(); !s) kp::dialogs().wait(s.message());
    refresh();
}

void MergedListForm::go() {
    kp::Table& t = table();
    // Serves both the button and a double click, so it tests for itself that there is a row and
    // that stemOpens accepts its file stem; otherwise nothing happens.
    if (t.eof() || model_->rowCount() == 0 || !stemOpens(t.c(u8("dosya")))) return;
    // Remembered before the results screen is opened, so that the list can come back to the same
    // exam whatever record the table is left on.
    const int here = t.recno();
    rowChange();
    merged::publishMergedExam(t);
    mergedResults(this);
    refresh(here);
}

// ---------------------------------------------------------------- the definition

MergedDefinition::MergedDefinition(QWidget* parent) : QDialog(parent) {
    Context& c = ctx();
    change_ = c.gelen == u8("D");
    kp::Table* list = kp::ws().get(c._sinav);
    // Stored values are loaded only for a change with a current record. In any other case the form
    // starts with blank sources, default nets and today's date.
    const bool row = change_ && list && !list->eof();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(720, 500);
    setObjectName("yenisnvlys");
    // Both globals are cleared so that a choice from an earlier form can't show up in this one;
    // pick() sets them again before each use.
    setGlobal(u8("lysdosya"), kp::Value(QString()));
    setGlobal(u8("secililys"), kp::Value(QString()));

    heading_ = new QLabel(change_ ? u8("Sınav bilgi değişikliği") : u8("Yeni Sınav Kaydı"), this);
    heading_->setObjectName("baslik");
    heading_->setGeometry(16, 8, 500, 30);
    heading_->setFont(bold(heading_->font(), 4));
    auto* level = new QLabel(c.r_siniflar.value(c.ak_sinif), this);
    level->setObjectName("sinifadi");
    level->setGeometry(16, 38, 400, 22);
    level->setFont(bold(level->font()));
    closePictureButton(this, 680, 4);  // closes without saving

    captionLabel(u8("Sınav Adı"), this, 16, 70, 110);
    name_ = textBox(this, "sinavadi", 132, 70, 160, 10);
    captionLabel(u8("Sınav Tarihi"), this, 16, 100, 110);
    date_ = new QDateEdit(this);
    date_->setObjectName("tarih");
    date_->setDisplayFormat(u8("dd/MM/yyyy"));
    date_->setCalendarPopup(true);
    turkishCalendar(date_);
    date_->setGeometry(132, 100, 130, 24);

    const int x0 = 200;
    placeLabel(u8("Sınav adı"), this, x0, 136, 160)->setFont(bold(font()));
    placeLabel(u8("Tarihi"), this, x0 + 166, 136, 100)->setFont(bold(font()));
    placeLabel(u8("Dosya adı"), this, x0 + 272, 136, 140)->setFont(bold(font()));
    struct Choice {
        int row, type;
        const char* caption;
    };
    // Each entry gives the source row, the exam type and the caption. Types 3 and 4 share row 0,
    // so picking from one replaces what the other had put there.
    const Choice choices[] = {{0, 3, "YGS (E)"}, {0, 4, "YGS(Y)"}, {1, 14, "LYS-1"}, {2, 15, "LYS-2"},
                              {3, 16, "LYS-3"},  {4, 17, "LYS-4"}, {5, 18, "LYS-5"}};
    for (const Choice& ch : choices) {
        const bool second = ch.type == 4;
        // The second YGS button stands beside the first: 16 + 84 = 100, then a gap of 4. The
        // vertical step of 32 matches the boxes below, so LYS-3 in row 3 is at 160 + 3 * 32 = 256
        // in both loops.
        auto* b = formButton(u8(ch.caption), this, ch.caption, second ? 104 : 16, 160 + ch.row * 32, second ? 84 : 84, 28);
        // The entry is captured by value because the choices array is gone once the constructor
        // returns.
        connect(b, &QPushButton::clicked, this, [this, ch] { pick(ch.type, ch.row); });
        choose_.emplace_back(ch.type, b);
    }
    const merged::Sources stored = row ? merged::sourcesOf(*list) : merged::Sources{};
    for (int r = 0; r < 6; ++r) {
        const int y = 160 + r * 32;
        boxes_[size_t(r)][0] = textBox(this, "kaynakad", x0, y + 2, 160, 12);
        boxes_[size_t(r)][1] = textBox(this, "kaynaktarih", x0 + 166, y + 2, 100, 10);
        boxes_[size_t(r)][2] = textBox(this, "kaynakdosya", x0 + 272, y + 2, 140, 15);
        const merged::Source& s = stored[size_t(r)];
        boxes_[size_t(r)][0]->setText(s.name);
        boxes_[size_t(r)][1]->setText(s.date.isValid() ? kp::dmy(s.date) : QString());
        boxes_[size_t(r)][2]->setText(s.stem);
        // The participant count has no box on the form, so it is kept in counts_ for save(). Only
        // the count member is used there; name, date and stem are read from the boxes.
        counts_[size_t(r)].count = s.count;
    }

    auto* netsBox = new QGroupBox(u8("YGS sınavına girmeyen öğrenciler için varsayılan YGS netleri :"), this);
    netsBox->setObjectName("netler");
    netsBox->setGeometry(16, 360, 688, 70);
    const char* netCaptions[] = {"TÜRKÇE NET", "MATEMATİK NET", "SOSYAL NET", "FEN NET"};
    const merged::DefaultNets d = row ? merged::defaultNetsOf(*list) : merged::DefaultNets{};
    const double values[] = {d.t, d.m, d.s, d.f};
    for (int i = 0; i < 4; ++i) {
        captionLabel(u8(netCaptions[i]), netsBox, 8 + i * 170, 30, 100);
        nets_[size_t(i)] = new QSpinBox(netsBox);
        nets_[size_t(i)]->setObjectName(QStringLiteral("net%1").arg(i + 1));
        nets_[size_t(i)]->setRange(0, 99);
        nets_[size_t(i)]->setGeometry(112 + i * 170, 30, 50, 24);
        // The stored net is a double: the conversion drops its fraction and the clamp keeps it in
        // the box's range, so 12.75 shows as 12 and 120 as 99.
        nets_[size_t(i)]->setValue(std::clamp(int(values[i]), 0, 99));
    }
    save_ = formButton(u8("kaydet"), this, "kaydet", 16, 448, 120, 34);
    connect(save_, &QPushButton::clicked, this, &MergedDefinition::save);

    if (row) {
        name_->setText(kp::rtrim(list->c(u8("sinavadi"))));
        // A stored exam without a valid date is offered today's date.
        date_->setDate(list->d(u8("tarih")).isValid() ? list->d(u8("tarih")) : kp::clock().today());
    } else {
        name_->setText(QString(10, u' '));
        date_->setDate(kp::clock().today());
    }
    name_->setFocus();
}

// Gives null for a type that has no button.
QPushButton* MergedDefinition::chooseButton(int type) const {
    for (const auto& [t, b] : choose_)
        if (t == type) return b;
    return nullptr;
}

// Lets the user choose an exam of one type and copies it into a source row. The globals go out
// first, then the cursor is built, then the picker runs over it; the picker relies on both being
// ready.
void MergedDefinition::pick(int type, int row) {
    if (row < 0 || row > 5) return;
    // The row's present stem goes to the picker as its starting row and is also the mark for a
    // cancel: if secililys comes back the same, the row is left untouched.
    const QString before = boxes_[size_t(row)][2]->text();
    setGlobal(u8("lysdosya"), kp::Value(examListName(type)));
    setGlobal(u8("secililys"), kp::Value(before));
    if (kp::Status s = merged::buildPicker(type); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    {
        MergedPicker p(this);
        p.exec();
    }
    const QString picked = secililys();
    // Closing the picker leaves the cursor on the chosen record, so the name, date and count are
    // read from it here.
    kp::Table* sillys = kp::ws().get(u8("sillys"));
    if (picked == before || !sillys) return;
    boxes_[size_t(row)][2]->setText(kp::trim(picked));
    // With no current record the stem picked is empty as well, so the row is cleared: name and
    // date blank, count 0.
    const bool on = !sillys->eof();
    boxes_[size_t(row)][0]->setText(on ? kp::rtrim(sillys->c(u8("sinavadi"))) : QString());
    boxes_[size_t(row)][1]->setText(on && sillys->d(u8("tarih")).isValid() ? kp::dmy(sillys->d(u8("tarih"))) : QString());
    counts_[size_t(row)].count = on ? int(columnNumber(*sillys, u8("katilim"))) : 0;
}

void MergedDefinition::save() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    Context& c = ctx();
    kp::Table* list = kp::ws().get(c._sinav);
    if (!list) return;
    // Everything is gathered in a local definition first, so an early return leaves the table as
    // it was.
    merged::Definition d;
    d.name = name_->text();
    d.date = date_->date();
    for (int r = 0; r < 6; ++r) {
        merged::Source& s = d.sources[size_t(r)];
        s.name = boxes_[size_t(r)][0]->text();
        // No value means the date could not be taken from the box; saving stops there with the
        // form still open.
        const std::optional<QDate> date = takeDate(boxes_[size_t(r)][1]->text(), boxes_[size_t(r)][1]);
        if (!date) return;  // read before anything is written
        s.date = *date;
        s.stem = kp::trim(boxes_[size_t(r)][2]->text());
        s.count = counts_[size_t(r)].count;
    }
    for (int i = 0; i < 4; ++i) d.nets[size_t(i)] = nets_[size_t(i)]->value();
    // The second argument tells a new exam from a change of the table's current record, which the
    // list form positioned before opening this form.
    if (kp::Status s = merged::saveDefinition(*list, !change_, d, kp::clock().now()); !s) {
        // An empty name keeps the dialog open; nothing was written.
        kp::dialogs().wait(s.message());
        return;
    }
    accept();
}

// ---------------------------------------------------------------- the picker

MergedPicker::MergedPicker(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(640, 440);
    setObjectName("lyssec");
    auto* heading = new QLabel(u8("SINAV SEÇİMİ"), this);
    heading->setObjectName("baslik");
    heading->setGeometry(16, 8, 400, 28);
    heading->setFont(bold(heading->font(), 4));
    auto* label = new QLabel(u8("SINAV DEĞERLENDİRME VE SONUÇLAR"), this);
    label->setGeometry(16, 38, 400, 22);
    label->setFont(bold(label->font()));
    closePictureButton(this, 600, 4);

    // The cursor must exist before the picker is created; pick() has it built and gives up if that
    // fails.
    kp::Table& t = kp::ws()[u8("sillys")];
    // The first column has no field: it only makes room for the choose buttons.
    model_ = new TableGridModel(this, {{QString(), QString()},
                                       {u8("sinavadi"), u8("Sınav adı")},
                                       {u8("tarih"), u8("Tarih")},
                                       {u8("aciklama"), u8("Açıklama")},
                                       {u8("katilim"), u8("Katılım")}});
    grid_ = new QTableView(this);
    grid_->setObjectName("sinavlar");
    grid_->setGeometry(16, 66, 608, 314);
    grid_->setModel(model_);
    listGridLook(grid_, 24);
    model_->bind(&t);
    grid_->setColumnWidth(0, 60);
    grid_->setColumnWidth(1, 140);
    grid_->setColumnWidth(2, 90);
    grid_->setColumnWidth(3, 200);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The buttons come after bind(), since the row count is the bound cursor's and a view drops
    // its index widgets when its model is reset. The view takes ownership of each one, so none
    // needs a parent.
    for (int r = 0; r < model_->rowCount(); ++r) {
        auto* b = new QPushButton(u8(" Seç"));
        b->setObjectName(QStringLiteral("sec%1").arg(r));
        // Keeps Enter from pressing a row's button, as a dialog would otherwise do with a button
        // that has the focus or comes next.
        b->setAutoDefault(false);
        grid_->setIndexWidget(model_->index(r, 0), b);
        connect(b, &QPushButton::clicked, this, [this, r] { choose(r); });
    }
    // Keeps the cursor on the selected row; the save button takes the exam from the cursor, not
    // from the grid.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (const int rec = model_->recordAt(i.row()); rec > 0) kp::ws()[u8("sillys")].go(rec);
    });
    // The slot's exam is current when it is in the list; otherwise the first row.
    const QString current = kp::trim(secililys());
    t.goTop();
    // The search moves the cursor itself, and a match leaves it standing there. With three rows
    // and no match, the step at r = 2 sends it back to the top; with no rows the loop doesn't run.
    for (int r = 0; r < model_->rowCount(); ++r) {
        t.go(model_->recordAt(r));
        if (kp::trim(t.c(u8("dosya"))) == current) break;
        if (r == model_->rowCount() - 1) t.goTop();
    }
    showCurrentRecord(grid_, *model_, 1);
    save_ = formButton(u8("kaydet"), this, "kaydet", 16, 392, 120, 34);
    connect(save_, &QPushButton::clicked, this, [this] {
        kp::Table& c = kp::ws()[u8("sillys")];
        // An empty list gives an empty stem. If the source row had an exam, pick() sees a
        // difference and clears that row; if it was already empty, nothing changes.
        setGlobal(u8("secililys"), kp::Value(c.eof() ? QString() : c.c(u8("dosya"))));
        accept();
    });
}

void MergedPicker::choose(int row) {
    kp::Table& t = kp::ws()[u8("sillys")];
    const int rec = model_->recordAt(row);
    // Moving the cursor is part of the choice, because pick() later reads the name, date and count
    // from the record it stands on.
    if (rec == 0 || !t.go(rec)) return;
    showCurrentRecord(grid_, *model_, 1);
    const QString stem = kp::trim(t.c(u8("dosya")));
    // A stem of three characters or fewer is refused: "99_" would be, "99_53_0907" would not. The
    // global is still unchanged and the picker stays open for another choice.
    if (stem.size() <= 3) {
        kp::dialogs().wait(u8("seçili sınavın dosyası oluşmamış ya da hatalı!"));
        return;
    }
    // Set before accept(), because pick() compares this global as soon as the dialog has closed.
    setGlobal(u8("secililys"), kp::Value(t.c(u8("dosya"))));
    accept();
}

void voklys(QWidget* parent) {
    // The right to look is enough to open the list; saving and deleting ask for their own levels
    // when they are used.
    if (!yetkiKontrol(RightExams, LevelLook)) return;
    MergedListForm form(parent);
    // When the exam table couldn't be opened, the constructor has already shown the message, so
    // the form is dropped without being run.
    if (form.opened()) form.exec();
}

}  // namespace kc
