/*
 * Holds the windows of the session tools and registers them by name, together with the daily
 * sheet, which prints without a window. The windows gather dates and options, hand them to the row
 * builders, put the resulting table into the workspace under an alias and run a print layout on
 * that alias. Dates, sort order and captions are shared through the global context, so they have
 * to be set before the layout runs. In the session list window the grid, the detail boxes and the
 * single slip all follow the current record of one workspace table.
 */
#include "sessions/booking/sessiontoolsforms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <set>

#include "core/fieldbox.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/datepicker.h"
#include "core/formkit.h"
#include "core/helpviewer.h"
#include "core/menuforms.h"
#include "core/procs.h"
#include "core/tablegrid.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/query.h"
#include "platform/sheet/sheet.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"
#include "sessions/booking/prints.h"
#include "sessions/booking/sessiontools.h"

namespace kc::booking {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
// An invalid date becomes an empty text, so an open bound shows as an empty box.
QString dateText(const QDate& d) { return d.isValid() ? kp::dmy(d) : QString(); }
const QColor kNotHeld(253, 148, 102);

// Compares the whole caption, spaces included, and returns the first match, or null if there is
// none. A changed caption therefore breaks the lookups made with the old one.
QPushButton* findButton(const QWidget* w, const QString& caption) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

// A successful status that carries a message is shown too; only success without a message stays
// silent.
void warn(const QWidget* w, const kp::Status& s) {
    if (!s.ok() || !s.message().isEmpty()) showWarning(w->windowTitle(), s.message());
}

QLabel* heading(QDialog* f, const QString& text, int w) {
    QLabel* l = placeLabel(text, f, 12, 8, w, 28);
    l->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    return l;
}

}  // namespace

// ---------------------------------------------------------------- session list

SessionListForm::SessionListForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    // The widgets are created first and the list is ordered and bounded last, because orderBy and
    // applyBounds write to the grid, the model and the date boxes.
    setObjectName(QStringLiteral("birebir"));
    setWindowTitle(u8("Birebir Listesi"));
    setFixedSize(1010, 700);
    Context& c = ctx();
    heading(this, c.baslik, 800);
    closePictureButton(this, 966, 6);
    kp::Table& l = list();
    // A filter left from earlier use is dropped first, so that the class box and the opening range
    // below are drawn from the whole list.
    l.setFilter({});
    captionLabel(u8("Başlama tarihi"), this, 12, 44, 100);
    from_ = displayBox(this, "ilktar", 118, 44, 100);
    captionLabel(u8("Bitiş tarihi"), this, 222, 44, 90);
    to_ = displayBox(this, "sontar", 318, 44, 100);
    connect(formButton(u8("Tarih değiştir"), this, "tarih", 430, 42, 130), &QPushButton::clicked, this, &SessionListForm::changeRange);

    // The first three columns must stay date, teacher, student: a click on their headers is turned
    // into sort order 1, 2 or 3 by position.
    model_ = new TableGridModel(this, {{QStringLiteral("derstar"), QStringLiteral("Derstar")},
                                       {QStringLiteral("ogretmen"), u8("Öğretmen")},
                                       {QStringLiteral("ogrenci"), QStringLiteral("Ogrenci")},
                                       {QStringLiteral("saat1"), QStringLiteral("Sa.")},
                                       {QStringLiteral("saat2"), QStringLiteral("Saat")},
                                       {QStringLiteral("ders"), QStringLiteral("Ders")}});
    model_->setRowColour([](const kp::Table& r) { return r.l(QStringLiteral("sonuc")) ? QColor(Qt::white) : kNotHeld; });
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("etutler"));
    grid_->setGeometry(12, 76, 600, 440);
    grid_->setModel(model_);
    listGridLook(grid_);
    grid_->horizontalHeader()->setSectionsClickable(true);
    // Columns 0 to 2 give orders 1 to 3, so a click on the teacher header (column 1) asks for
    // order 2. The other headers do nothing.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        if (col <= 2) orderBy(col + 1);
    });
    // The grid row is translated to a record number and the table is moved there, which is how the
    // single slip knows its record. The connection comes after setModel, since Qt gives the view a
    // new selection model at that point.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (list().go(model_->recordAt(i.row()))) showDetails();
    });

    const char* captions[] = {"Ders tarihi", "saat", "Öğretmen", "Öğrenci", "Sınıfı / No", "Ders Adı", "Konusu",
                              "Çalışma yeri", "Açıklama"};
    // These are field names and also become the object names of the boxes. showDetails finds each
    // box by that name, so the two lists must agree, and the entries must stay in step with the
    // captions above.
    const char* names[] = {"derstar", "saat1", "ogretmen", "ogrenci", "sinif", "ders", "konu", "mekan", "aciklama"};
    for (int i = 0; i < 9; ++i) {
        const int y = 76 + i * 28;
        captionLabel(u8(captions[i]), this, 620, y, 100);
        // Entries 1 and 4, the hour and the class, share their line with a second box, so their
        // first box is 130 wide instead of 270.
        const bool pair = i == 1 || i == 4;
        displayBox(this, names[i], 726, y, pair ? 130 : 270)->setObjectName(QString::fromLatin1(names[i]));
        if (pair) displayBox(this, "", 862, y, 134)->setObjectName(i == 1 ? QStringLiteral("saat2") : QStringLiteral("ogno"));
    }
    connect(formButton(u8("Birebir fişi (Seçili kayıt)"), this, "fis1", 620, 334, 186, 30), &QPushButton::clicked, this,
            [this] { slip(false); });
    connect(formButton(u8("Birebir fişi  (Tüm kayıtlar)"), this, "fis2", 810, 334, 186, 30), &QPushButton::clicked, this,
            [this] { slip(true); });
    plain_ = new QCheckBox(u8("matbu (logosuz)"), this);
    plain_->setGeometry(620, 368, 200, 24);
    plain_->setChecked(true);
    // Matches the box ticked just above; it is read from the box again when the slips of all rows
    // are printed.
    c.matbufis = 1;
    c.kosulacikla.clear();

    const int y = 530;
    captionLabel(u8("Açıklama"), this, 12, y, 70);
    note_ = textBox(this, "aciklama", 88, y, 150, 25);
    class_ = new QComboBox(this);
    class_->setObjectName(QStringLiteral("sinif"));
    class_->setGeometry(250, y, 140, 24);
    class_->addItem(u8("Tüm Liste"));
    // The set removes repeated classes and sorts them with the Turkish comparison, so the box
    // lists each class once, in alphabetical order after "Tüm Liste".
    std::set<QString, decltype(&kp::trLess)> classes(&kp::trLess);
    kp::query::forEachRow(l, [&](kp::Table& r) { classes.insert(kp::trim(r.c(QStringLiteral("sinif")))); });
    for (const QString& n : classes) class_->addItem(n);
    held_ = new QCheckBox(u8("Ders yapılanlar"), this);
    notHeld_ = new QCheckBox(u8("Ders yapılmayanlar"), this);
    held_->setGeometry(400, y, 140, 24);
    notHeld_->setGeometry(540, y, 160, 24);
    held_->setChecked(true);
    notHeld_->setChecked(true);
    connect(formButton(u8("Öğretmen - Öğrenci Etüt listesi"), this, "liste1", 12, y + 34, 290, 32), &QPushButton::clicked, this,
            &SessionListForm::printList);
    connect(formButton(u8("Öğretmenler için Etüt listesi"), this, "liste2", 310, y + 34, 290, 32), &QPushButton::clicked, this,
            &SessionListForm::printTeacherList);
    connect(formButton(u8("Excel e   gönder"), this, "excel", 12, y + 72, 190, 32), &QPushButton::clicked, this,
            &SessionListForm::exportSheet);
    connect(formButton(u8("İnternet için CSV dosya oluştur"), this, "csv", 210, y + 72, 250, 32), &QPushButton::clicked, this,
            &SessionListForm::exportText);
    connect(formButton(u8("Cezlı Öğrenciler Listesi"), this, "ceza", 620, y + 34, 220, 32), &QPushButton::clicked, this,
            &SessionListForm::penalised);
    auto* g = new QButtonGroup(this);
    byName_ = new QRadioButton(u8("İsim sıralı"), this);
    byDate_ = new QRadioButton(u8("Tarih sıralı"), this);
    byName_->setGeometry(850, y + 30, 140, 22);
    byDate_->setGeometry(850, y + 52, 140, 22);
    g->addButton(byName_);
    g->addButton(byDate_);
    byName_->setChecked(true);

    // Sets the starting order, by date, before the bounds are applied, and also fills
    // ctx().sirane, which printList reads.
    orderBy(1);
    const auto [first, last] = openingRange(l);
    // applyBounds takes its dates from the context, so the opening range has to be stored there
    // first.
    c.ilktar = first;
    c.sontar = last;
    applyBounds();
    const int widths[6] = {80, 150, 150, 34, 50, 110};
    for (int i = 0; i < 6; ++i) grid_->setColumnWidth(i, widths[i]);
}

// Looked up by alias at each call, so the table must be open in the workspace for as long as the
// window lives.
kp::Table& SessionListForm::list() const { return kp::ws()[QStringLiteral("silbirebir")]; }

QPushButton* SessionListForm::button(const QString& caption) const { return findButton(this, caption); }

bool SessionListForm::event(QEvent* e) {
    // Coming back to the window, for example from a preview, returns the focus to the grid and
    // refreshes the boxes from the current record. The test of grid_ covers an activation while
    // there is no grid yet.
    if (e->type() == QEvent::WindowActivate && grid_) {
        grid_->setFocus();
        showDetails();
    }
    return QDialog::event(e);
}

// Makes the dates in the context the ones in force. They are copied to _ilktar and _sontar, which
// the prints and slips read, so these keep to the range the grid shows even if ilktar or sontar is
// set elsewhere later.
void SessionListForm::applyBounds() {
    Context& c = ctx();
    c._ilktar = c.ilktar;
    c._sontar = c.sontar;
    from_->setText(dateText(c.ilktar));
    to_->setText(dateText(c.sontar));
    const ListBounds b = listBounds(c._ilktar, c._sontar);
    // The bounds are captured by value because the filter stays on the table after this method has
    // returned.
    list().setFilter([b](const kp::Table& r) { return b.contains(r.d(QStringLiteral("derstar"))); });
    list().goTop();
    // The visible rows have changed, so the model is bound again before a row is selected;
    // otherwise its rows would still stand for the old set of records.
    model_->bind(&list());
    showCurrentRecord(grid_, *model_, 0);
    showDetails();
}

// Order 1 is date, 2 teacher, 3 student, and the number is kept in the context so that the printed
// list is sorted like the grid. The clamp only keeps the index within the three tags.
void SessionListForm::orderBy(int order) {
    const char* tags[] = {"bbtarih", "bbogret", "bbogren"};
    ctx().sirane = order;
    list().setOrder(QString::fromLatin1(tags[std::clamp(order, 1, 3) - 1]));
    list().goTop();
    model_->bind(&list());
    showCurrentRecord(grid_, *model_, 0);
}

// Shows the current record of the list. When the table is past its end, or the record is not among
// the grid's rows, every box is emptied so that no values of a hidden row remain.
void SessionListForm::showDetails() {
    kp::Table& r = list();
    const bool there = !r.eof() && model_->rowOf(r.recno()) >= 0;
    auto put = [&](const char* box, const QString& text) {
        if (QLineEdit* b = findChild<QLineEdit*>(QString::fromLatin1(box))) b->setText(there ? text : QString());
    };
    put("derstar", dateText(r.d(QStringLiteral("derstar"))));
    put("saat1", QString::number(int(r.n(QStringLiteral("saat1")))));
    for (const char* f : {"saat2", "ogretmen", "ogrenci", "sinif", "ogno", "ders", "konu", "mekan", "aciklama"})
        put(f, r.s(QString::fromLatin1(f)));
}

void SessionListForm::changeRange() {
    Context& c = ctx();
    const QDate from = c.ilktar, to = c.sontar;
    // The dialog hands its result back through the context, so the dates are compared with the
    // copies taken before. If nothing changed, the list is not bound again and the selection stays
    // where it was.
    tarihdegistir(this, DateMode::Range);
    if (c.ilktar != from || c.sontar != to) applyBounds();
}

// The layout finds its rows by alias, so the table goes into the workspace before runLayout is
// called. Callers must have checked their result first, since `rows` is used at once.
void SessionListForm::preview(const QString& layout, const kp::TablePtr& rows, const QString& alias, bool longDates) {
    kp::ws().put(alias, rows);
    rows->goTop();
    PrintOutput out;
    out.parent = this;
    warn(this, runLayout(layout, alias, longDates, out));
}

void SessionListForm::printList() {
    Context& c = ctx();
    ListFilter f;
    // Uses the applied bounds, not the text in the date boxes, so the print covers the same dates
    // as the grid.
    f.bounds = listBounds(c._ilktar, c._sontar);
    f.note = note_->text();
    f.held = held_->isChecked();
    f.notHeld = notHeld_->isChecked();
    f.cls = class_->currentText();
    // The trimmed note is also left in the context before the layout runs; the rows themselves are
    // chosen by the copy in the filter.
    c.kosulacikla = kp::trim(f.note);
    auto rows = listPrintRows(*kp::ws().shared(QStringLiteral("silbirebir")), f, c.sirane);
    if (!rows) return warn(this, rows.status());
    // A student's list carries the photo of the student.
    if (kp::trim(c.degisken1.toText()) == QStringLiteral("ogrenci"))
        for (rows.value()->goTop(); !rows.value()->eof(); rows.value()->skip())
            rows.value()->replace(QStringLiteral("resimyer"),
                                  kp::Value(RAPORFOTO(rows.value()->s(QStringLiteral("ogrenci")), rows.value().get())));
    c.gelen = 0;
    preview(QStringLiteral("bbRAPOR2b"), rows.value(), QStringLiteral("sill"), false);
}

// Passes on only the dates and the two held boxes. The note, the class and the chosen sort order
// have no effect on this print.
void SessionListForm::printTeacherList() {
    const Context& c = ctx();
    ListFilter f;
    f.bounds = listBounds(c._ilktar, c._sontar);
    f.held = held_->isChecked();
    f.notHeld = notHeld_->isChecked();
    auto rows = teacherListRows(list(), f);
    if (!rows) return warn(this, rows.status());
    preview(QStringLiteral("bbRAPOR2_yeni"), rows.value(), QStringLiteral("sill"), false);
}

void SessionListForm::slip(bool all) {
    kp::Table& l = list();
    // Selecting rows and running the layout may move the list, so the record is remembered here
    // and restored at the end.
    const int keep = l.recno();
    // Starts as a result holding a null pointer; one of the two branches replaces it before it is
    // used.
    kp::Result<kp::TablePtr> rows = kp::TablePtr();
    if (all) {
        ctx().matbufis = plain_->isChecked() ? 1 : 0;
        // Covers every row within the bounds in record order, whatever order the grid has at the
        // moment.
        rows = boundedRows(l, listBounds(ctx()._ilktar, ctx()._sontar));
    } else {
        // Without a current record that the grid also shows there is nothing to print.
        if (l.eof() || model_->rowOf(l.recno()) < 0) return;
        // The number is fixed before the selection starts, since the test compares it with the
        // record number of each row in turn.
        const int record = l.recno();
        rows = kp::query::select(l, [record](const kp::Table& r) { return r.recno() == record; });
    }
    if (!rows) return warn(this, rows.status());
    preview(all ? QStringLiteral("bbfis2") : QStringLiteral("bbfis"), rows.value(), QStringLiteral("silbbfis"), true);
    // If the record can no longer be reached the list goes to its first row instead of being left
    // at an undefined place.
    if (!l.go(keep)) l.goTop();
}

void SessionListForm::exportSheet() {
    const QString name = kp::askXlsxFile(u8("Birebir Listesi"), QStringLiteral("birebir"));
    // An empty name means that the file dialog was cancelled, so nothing is written and no message
    // appears.
    if (name.isEmpty()) return;
    auto rows = kp::query::select(list(), {}, exportFields());
    if (!rows) return warn(this, rows.status());
    warn(this, kp::tellXlsxWritten(kp::writeTableXlsx(name, *rows.value()), name));
}

void SessionListForm::exportText() {
    const QString name = kp::dialogs().saveFile(u8("İnternet dosya adı"), QString(), QStringLiteral("CSV (*.csv)"));
    if (name.isEmpty()) return;
    // Writes straight from the list with the same columns as the spreadsheet, without an
    // intermediate table.
    warn(this, kp::writeDelimited(name, list(), exportFields()));
}

void SessionListForm::penalised() {
    // The student table of the year folder has to be open before it can be taken from the
    // workspace on the next line.
    if (!dosyaac(QStringLiteral("ogrenci"), YearFolder)) return;
    kp::Table& students = kp::ws()[QStringLiteral("ogrenci")];
    auto rows = penalisedStudents(students, byName_->isChecked());
    if (!rows) return warn(this, rows.status());
    preview(QStringLiteral("cezarapor"), rows.value(), QStringLiteral("sill"), false);
}

// ---------------------------------------------------------------- students without sessions

WithoutSessionsForm::WithoutSessionsForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("birebirsiz2"));
    setWindowTitle(u8("Birebir almamış öğrenciler listesi"));
    setFixedSize(620, 330);
    heading(this, windowTitle(), 480);
    closePictureButton(this, 576, 6);
    helpPictureButton(this, 536, 6, {24});
    Context& c = ctx();
    // Without an active Monday in the context the current week's is worked out: on a Thursday, day
    // 4, 1 - 4 steps back three days.
    const QDate monday = c.aktifptesi.isValid() ? c.aktifptesi : kp::clock().today().addDays(1 - kp::clock().today().dayOfWeek());
    c.ilktar = monday;
    c.sontar = monday.addDays(6);
    // Builds one date line with its box and four buttons. The slots capture the pointer b by
    // value, since `box` is a parameter that is gone by the time a button is clicked.
    auto dateRow = [this](const char* caption, int y, QLineEdit** box, const char* earliest) {
        captionLabel(u8(caption), this, 12, y, 100);
        *box = dateEntryBox(this, "tarih", 118, y, 110);
        QLineEdit* b = *box;
        // Empties the box; a missing date leaves that end of the range open in
        // studentsWithoutSessions.
        connect(formButton(u8(earliest), this, "bos", 234, y, 100, 24), &QPushButton::clicked, this, [b] { b->clear(); });
        connect(formButton(u8("bugün"), this, "bugun", 338, y, 70, 24), &QPushButton::clicked, this,
                [b] { b->setText(kp::dmy(kp::clock().today())); });
        auto step = [b](int d) {
            // Stepped from the date the box holds: a text that is no date is refused, not guessed.
            const std::optional<QDate> now = takeDate(b->text(), b);
            if (now && now->isValid()) b->setText(kp::dmy(now->addDays(d)));
        };
        connect(formButton(QStringLiteral("<"), this, "geri", 412, y, 30, 24), &QPushButton::clicked, this, [step] { step(-1); });
        connect(formButton(QStringLiteral(">"), this, "ileri", 446, y, 30, 24), &QPushButton::clicked, this, [step] { step(1); });
    };
    dateRow("Başlama tarihi", 50, &from_, "En eski tarih");
    dateRow("Bitiş tarihi", 82, &to_, "En son tarih");
    from_->setText(kp::dmy(c.ilktar));
    to_->setText(kp::dmy(c.sontar));
    connect(formButton(QStringLiteral("Bu Hafta"), this, "buhafta", 484, 66, 110, 26), &QPushButton::clicked, this, [this, monday] {
        from_->setText(kp::dmy(monday));
        to_->setText(kp::dmy(monday.addDays(7)));
    });
    auto* g = new QButtonGroup(this);
    // The position in this array is the meaning of the button: show_ reads option 1 as number, 2
    // as class and anything else as name.
    const char* names[] = {"Adı Soyadı Sıralı", "Öğrenci No sıralı", "Sınıfı sıralı"};
    for (int i = 0; i < 3; ++i) {
        options_[i] = new QRadioButton(u8(names[i]), this);
        options_[i]->setGeometry(118, 126 + i * 26, 220, 24);
        g->addButton(options_[i]);
    }
    options_[0]->setChecked(true);
    connect(formButton(u8("Göster"), this, "goster", 118, 216, 150, 36), &QPushButton::clicked, this, &WithoutSessionsForm::show_);
}

QPushButton* WithoutSessionsForm::button(const QString& caption) const { return findButton(this, caption); }

// Reads both dates, stops at the first one takeDate refuses, then builds the list and prints it.
// Nothing in the context is changed until both dates have been accepted.
void WithoutSessionsForm::show_() {
    Context& c = ctx();
    const std::optional<QDate> typedFrom = takeDate(from_->text(), from_);
    if (!typedFrom) return;
    const std::optional<QDate> typedTo = takeDate(to_->text(), to_);
    if (!typedTo) return;
    const QDate from = *typedFrom;
    // The raised end is written back to its box, so the user sees the range actually used.
    // studentsWithoutSessions raises it again, which changes nothing the second time.
    QDate to = raisedEnd(from, *typedTo);
    if (to.isValid()) to_->setText(kp::dmy(to));
    c._tar1 = from;
    c._tar2 = to;
    const WithoutOrder order = options_[1]->isChecked() ? WithoutOrder::Number
                             : options_[2]->isChecked() ? WithoutOrder::Class
                                                        : WithoutOrder::Name;
    c.xsira = withoutOrderCaption(order);
    // Both tables must be open before the workspace lookups below; the first one that fails ends
    // the run with a warning.
    for (const char* t : {"ogrenci", "birebir"})
        if (kp::Status s = dosyaac(QString::fromLatin1(t), YearFolder); !s) return warn(this, s);
    auto rows = studentsWithoutSessions(kp::ws()[QStringLiteral("ogrenci")], kp::ws()[QStringLiteral("birebir")], from, to, order);
    if (!rows) return warn(this, rows.status());
    kp::ws().put(QStringLiteral("sill"), rows.value());
    PrintOutput out;
    out.parent = this;
    warn(this, runLayout(QStringLiteral("birebirsiz"), QStringLiteral("sill"), false, out));
}

// ---------------------------------------------------------------- day table

DayTableForm::DayTableForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    // The table `silay` has to be in the workspace before this window is built, because the
    // constructor binds it and does not create it.
    setObjectName(QStringLiteral("birebirsec"));
    setWindowTitle(u8("Öğretmenlerin günlük tablosu"));
    setFixedSize(1010, 640);
    closePictureButton(this, 966, 6);
    const Context& c = ctx();
    std::vector<TableGridModel::Column> cols = {{QStringLiteral("adsoyad"), u8("Öğretmen Adı Soyadı")}};
    // The sheet has the fields as1 to as20, so more than 20 hours would name a missing field. The
    // lower limit of 1 also keeps the width calculation below from dividing by zero.
    const int hours = std::clamp(c._maxsaat, 1, 20);
    for (int h = 1; h <= hours; ++h)
        cols.push_back({QStringLiteral("as%1").arg(h), c._derssaat(h, std::clamp(c.sec_gun, 1, 7))});
    model_ = new TableGridModel(this, cols);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("silay"));
    grid_->setGeometry(12, 44, 986, 540);
    grid_->setModel(model_);
    listGridLook(grid_);
    kp::Table& t = kp::ws()[QStringLiteral("silay")];
    t.goTop();
    model_->bind(&t);
    grid_->setColumnWidth(0, 170);
    // The hour columns share what is left beside the name column: with 10 hours, 814 / 10 gives 81
    // each, the remainder being dropped.
    for (int h = 1; h <= hours; ++h) grid_->setColumnWidth(h, (986 - 172) / hours);
    pick_ = formButton(QString(), this, "ogretmen", 12, 596, 400, 32);
    connect(pick_, &QPushButton::clicked, this, &DayTableForm::pick);
    // Moving through the grid puts the teacher's name on the button, and pick takes the name from
    // there.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        kp::Table& s = kp::ws()[QStringLiteral("silay")];
        if (s.go(model_->recordAt(i.row()))) pick_->setText(kp::rtrim(s.c(QStringLiteral("adsoyad"))));
    });
}

// A blank caption means that no teacher has been selected yet, so the window stays open. Otherwise
// the trimmed name is left in the variable ts_o for the caller, and accept closes the window.
void DayTableForm::pick() {
    if (pick_->text().trimmed().isEmpty()) return;
    kp::vars().set(QStringLiteral("ts_o"), kp::Value(kp::trim(pick_->text())));
    accept();
}

// Builds the sheet for the date in ctx().ilktar and prints it. Errors are returned and not shown
// here, so the caller has to report them.
kp::Status runDailySheet(QWidget* parent) {
    Context& c = ctx();
    for (const char* t : {"birebir", "birebir_s"})
        if (kp::Status s = dosyaac(QString::fromLatin1(t), YearFolder); !s) return s;
    kp::Table& sessions = kp::ws()[QStringLiteral("birebir")];
    kp::Table& timetable = kp::ws()[QStringLiteral("birebir_s")];
    // The filters are cleared because a class or date filter left by a form could keep lessons off
    // the sheet.
    sessions.setFilter({});
    timetable.setFilter({});
    auto silay = dailySheet(sessions, timetable, c.ilktar);
    if (!silay) return silay.status();
    // Stored under the alias that the layout is given, and that the day table window binds as
    // well.
    kp::ws().put(QStringLiteral("silay"), silay.value());
    c.degisken2 = kp::Value(1);
    PrintOutput out;
    out.parent = parent;
    return runLayout(QStringLiteral("tabloGUNLUK"), QStringLiteral("silay"), false, out);
}

// The windows are local objects run with exec, so they are destroyed as soon as they close.
// Whatever a choice should leave behind has to go into the context or the variables before that.
void registerSessionToolForms() {
    registerForm(QStringLiteral("birebir"), [](QWidget* parent) {
        SessionListForm f(parent);
        f.exec();
    });
    registerForm(QStringLiteral("birebirsiz2"), [](QWidget* parent) {
        WithoutSessionsForm f(parent);
        f.exec();
    });
    registerForm(QStringLiteral("birebirsec"), [](QWidget* parent) {
        DayTableForm f(parent);
        f.exec();
    });
    // This entry opens no window: it prints the daily sheet directly and only shows a warning if
    // that fails.
    registerForm(QStringLiteral("bbcarsaf"), [](QWidget* parent) {
        if (kp::Status s = runDailySheet(parent); !s) showWarning(u8("Günlük çarşaf tablo"), s.message());
    });
}

}  // namespace kc::booking
