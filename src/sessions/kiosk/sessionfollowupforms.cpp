/*
 * Runs three kiosk dialogs: session statistics, the choice of sessions for SMS, and session
 * deletion. Each opens its tables in the shared workspace first and builds the rest of its window
 * only if that succeeds. StatsForm fills the statistics globals, builds a result table and passes
 * it to StatsResultForm, which shows, prints or exports it. SessionSmsForm lists the sessions of
 * the date range held in the context and leaves the chosen batch in the workspace for the `sms4`
 * form. SessionDeleteForm works directly on the live session table, whose current record decides
 * what its detail boxes show.
 */
#include "sessions/kiosk/sessionfollowupforms.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <set>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/datepicker.h"
#include "core/editgrid.h"
#include "core/formkit.h"
#include "core/helpviewer.h"
#include "core/menuforms.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "core/tablegrid.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/query.h"
#include "platform/report/report.h"
#include "platform/sheet/sheet.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "sessions/kiosk/sessiondelete.h"
#include "sessions/kiosk/sessionsms.h"

namespace kc::kiosk {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
// Looks the table up by name at each call, so openTables must have opened `birebir` before; the
// constructors below do that first.
kp::Table& sessionTable() { return kp::ws()[QStringLiteral("birebir")]; }
QString dateText(const QDate& d) { return d.isValid() ? kp::dmy(d) : QString(); }

void heading(QDialog* f, const QString& text, int w) {
    QLabel* l = placeLabel(text, f, 12, 8, w, 28);
    l->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
}

// Compares the whole caption exactly and gives the first match, or nullptr when no button carries
// it.
QPushButton* findButton(const QWidget* w, const QString& caption) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

// Stops at the first table that fails and shows the reason under the form's title, so the window
// title must be set before the call.
bool openTables(QWidget* form, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (kp::Status s = dosyaac(QString::fromLatin1(n), YearFolder); !s) {
            showWarning(form->windowTitle(), s.message());
            return false;
        }
    return true;
}

// A person's hourly fee for the fee reports: the student's one-to-one fee, the teacher's individual
// fee, by full name; 0 when there is none.
double hourlyFee(const QString& table, const QString& field, const QString& name) {
    // A table that cannot be opened counts as no fee, without a message.
    if (!dosyaac(table, YearFolder)) return 0;
    kp::Table& t = kp::ws()[table];
    double fee = 0;
    bool found = false;
    kp::query::forEachRow(t, [&](kp::Table& r) {
        // Only the stored name is trimmed, so `name` must arrive trimmed. The walk has no early
        // exit; `found` makes the first match win when a name occurs twice, even if its fee is 0.
        if (!found && kp::trim(r.c(QStringLiteral("adisoyadi"))) == name) {
            fee = r.n(field);
            found = true;
        }
    });
    return fee;
}

}  // namespace

// ---------------------------------------------------------------- statistics

StatGlobals& statGlobals() {
    static StatGlobals g;
    return g;
}

// Each name is registered with a function that reads statGlobals() when it is called. Values that
// StatsForm::run sets later are therefore seen without publishing again.
void publishStatGlobals() {
    publishGlobal(QStringLiteral("GENELbaslik"), [] { return kp::Value(statGlobals().GENELbaslik); });
    publishGlobal(QStringLiteral("Sirabaslik"), [] { return kp::Value(statGlobals().Sirabaslik); });
    publishGlobal(QStringLiteral("raporkim"), [] { return kp::Value(statGlobals().raporkim); });
    publishGlobal(QStringLiteral("siratur"), [] { return kp::Value(statGlobals().siratur); });
    publishGlobal(QStringLiteral("ucretvar"), [] { return kp::Value(statGlobals().ucretvar); });
    publishGlobal(QStringLiteral("kolon"), [] { return kp::Value(statGlobals().columns.kolon); });
    publishArray(QStringLiteral("ibaslik"), [](int i, int) -> std::optional<kp::Value> {
        const QStringList& h = statGlobals().columns.headings;
        // The index counts from 1, while the list counts from 0: index 1 gives h[0], and with 10
        // headings, 0 and 11 give no value.
        if (i < 1 || i > h.size()) return std::nullopt;
        return kp::Value(h[i - 1]);
    });
}

StatsForm::StatsForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("istatistik"));
    setWindowTitle(u8("BİREBİR İSTATİSTİKLERİ"));
    setFixedSize(820, 560);
    heading(this, windowTitle(), 500);
    closePictureButton(this, 776, 6);
    helpPictureButton(this, 736, 6, {70});
    // On failure the form stays without its list and report buttons, and the member pointers for
    // them are not filled.
    if (!openTables(this, {"birebir"})) return;
    sessionTable().setFilter({});
    // The month columns are worked out once per opening and kept in the globals; the criteria
    // list, run and the result form all rely on the same set.
    statGlobals().columns = monthColumns(sessionTable());
    criteria_ = listGrid(this, "siralama", 1, {u8("Sıralama Kriteri")});
    criteria_->setGeometry(12, 48, 330, 440);
    criteria_->horizontalHeader()->setStretchLastSection(true);
    const QStringList crit = sortCriteria(statGlobals().columns);
    criteria_->setRowCount(int(crit.size()));
    for (int i = 0; i < crit.size(); ++i) criteria_->setItem(i, 0, new QTableWidgetItem(crit[i]));
    chosen_ = placeLabel(crit.value(0), this, 12, 496, 330, 24);
    // Connected before setCurrentCell below, so the first selection already goes through it. The
    // row is -1 when no cell is current, hence the test.
    connect(criteria_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && criteria_->item(row, 0)) chosen_->setText(criteria_->item(row, 0)->text());
    });
    criteria_->setCurrentCell(0, 0);
    for (int i = 0; i < 7; ++i) {
        // The loop index is the report's enum value, so the order of StatReport decides the order
        // of the buttons. The object name set below carries the same number, and reportButton
        // finds the button by it.
        const auto r = StatReport(i);
        QPushButton* b = formButton(u8(statReportInfo(r).button), this, "rapor", 360, 48 + i * 46, 440, 38);
        b->setObjectName(QStringLiteral("rapor%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, r] { run(r); });
    }
}

QPushButton* StatsForm::reportButton(StatReport r) const {
    return findChild<QPushButton*>(QStringLiteral("rapor%1").arg(int(r)));
}

// The globals are filled before anything is built, because StatsResultForm takes its titles and
// headings from them. With `show` false the result is only built and put into the workspace, and
// no window opens.
bool StatsForm::run(StatReport r, bool show) {
    StatGlobals& g = statGlobals();
    const StatReportInfo& info = statReportInfo(r);
    g.ucretvar = info.fees;
    // The criterion counts from 1: the fourth row gives 4. Without a current row, -1 + 1 is 0 and
    // max raises it to 1, the first criterion.
    g.siratur = std::max(1, criteria_->currentRow() + 1);
    g.Sirabaslik = criteria_->item(g.siratur - 1, 0) ? criteria_->item(g.siratur - 1, 0)->text() : QString();
    g.GENELbaslik = u8(info.title);
    g.raporkim = info.teacher ? u8("ÖĞRETMEN ") : u8("ÖĞRENCİ ");
    if (g.columns.kolon == 0) return false;  // an empty session table: nothing to count, nothing said
    // Teacher and student reports take the fee from different tables and fields; buildStats gets
    // this as a function and needs to know neither.
    const auto fee = [&info](const QString& name) {
        return info.teacher ? hourlyFee(QStringLiteral("ogretmen"), QStringLiteral("ucret1"), name)
                            : hourlyFee(QStringLiteral("ogrenci"), QStringLiteral("bbucret1"), name);
    };
    auto result = buildStats(sessionTable(), g.columns, r, g.siratur, fee);
    if (!result) {
        showWarning(windowTitle(), result.message());
        return false;
    }
    kp::ws().put(QStringLiteral("istatistik"), result.value());
    if (show) {
        StatsResultForm f(result.value(), info.teacher, this);
        f.exec();
    }
    return true;
}

StatsResultForm::StatsResultForm(kp::TablePtr result, bool teacher, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), result_(std::move(result)) {
    setObjectName(QStringLiteral("istatistik2"));
    const StatGlobals& g = statGlobals();
    setWindowTitle(g.GENELbaslik);
    setFixedSize(1010, 700);
    heading(this, g.GENELbaslik, 700);
    placeLabel(g.Sirabaslik, this, 12, 38, 500, 22);
    closePictureButton(this, 966, 6);
    helpPictureButton(this, 926, 6, {71});
    std::vector<TableGridModel::Column> cols = {{QStringLiteral("no"), QStringLiteral(" ")},
                                                {QStringLiteral("sinif"), teacher ? u8("Ders Adı") : u8("Sınıfı")},
                                                {QStringLiteral("isim"), u8("Adı Soyadı")}};
    // value() gives an empty heading where there are fewer than ten, so the grid keeps its fixed
    // set of columns.
    for (int k = 1; k <= 10; ++k) cols.push_back({QStringLiteral("donem%1").arg(k), g.columns.headings.value(k - 1)});
    cols.push_back({QStringLiteral("donem11"), u8("Toplam birebir")});
    // The last column shares one field for two meanings, and only the heading tells them apart: an
    // hourly fee in fee reports, a monthly average otherwise.
    cols.push_back({QStringLiteral("donemo"), g.ucretvar ? u8("Saaat Ücreti") : u8("Aylık ortalama")});
    model_ = new TableGridModel(this, cols);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("sonuc"));
    grid_->setGeometry(12, 64, 986, 560);
    grid_->setModel(model_);
    listGridLook(grid_);
    grid_->horizontalHeader()->setFixedHeight(36);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
    result_->goTop();
    model_->bind(result_.get());
    // Every column holds its longest cell (a month's count and amount, the whole name); the list
    // scrolls sideways when they are wider together than the screen.
    const int widths[15] = {44, 70, 140, 58, 58, 58, 58, 58, 58, 58, 58, 58, 58, 70, 70};
    // The content widths must be measured first, since the loop then only widens: a name column
    // measured at 190 stays 190, and one at 90 becomes 140.
    grid_->resizeColumnsToContents();
    for (int i = 0; i < 15; ++i) grid_->setColumnWidth(i, std::max(widths[i], grid_->columnWidth(i)));
    // Only student reports can be narrowed to a class. In teacher reports class_ stays nullptr,
    // which send tests before using it.
    if (!teacher) {
        class_ = new QComboBox(this);
        class_->setObjectName(QStringLiteral("sinif"));
        class_->setGeometry(12, 640, 160, 26);
        std::set<QString, decltype(&kp::trLess)> names(&kp::trLess);
        for (result_->goTop(); !result_->eof(); result_->skip()) names.insert(kp::trim(result_->c(QStringLiteral("sinif"))));
        for (const QString& n : names) class_->addItem(n);
        // Added after the sorted classes so that it stands last, and then selected, so that
        // everything is sent unless the user picks a class.
        class_->addItem(u8("TÜM SINIF"));
        class_->setCurrentIndex(class_->count() - 1);
    }
    auto* target = new QButtonGroup(this);
    auto* printer = new QRadioButton(u8("Yazıcı"), this);
    excel_ = new QRadioButton(QStringLiteral("Excel"), this);
    printer->setGeometry(200, 640, 80, 24);
    excel_->setGeometry(280, 640, 80, 24);
    target->addButton(printer);
    target->addButton(excel_);
    printer->setChecked(true);
    connect(formButton(u8("Gönder"), this, "gonder", 370, 638, 120, 30), &QPushButton::clicked, this, &StatsResultForm::send);
}

void StatsResultForm::send() {
    // Starts as the full result; choosing a class replaces it with a selection in a table of its
    // own, so the next send can start from all rows again.
    kp::TablePtr rows = result_;
    if (class_ && class_->currentText() != u8("TÜM SINIF")) {
        const QString cls = class_->currentText();
        auto one = kp::query::select(*result_, [cls](const kp::Table& r) { return kp::trim(r.c(QStringLiteral("sinif"))) == cls; });
        if (!one) return showWarning(windowTitle(), one.message());
        rows = one.value();
        kp::ws().put(QStringLiteral("ist2"), rows);
    }
    if (excel_->isChecked()) {
        const QString name = kp::askXlsxFile(u8("Excel dosya adı"), u8("Öğrenciler"));
        // An empty name means no file was chosen, so nothing is written and nothing is said.
        if (name.isEmpty()) return;
        if (kp::Status s = kp::tellXlsxWritten(kp::writeTableXlsx(name, *rows), name); !s) showWarning(windowTitle(), s.message());
        return;
    }
    // The run is given plain addresses of `env` and of the table, so both must live until preview
    // returns; `env` is declared before `run` for that reason.
    ProgramEnv env;
    kp::report::ReportRun run(QStringLiteral("yazici\\istatistik"));
    run.setTable(rows.get()).setGlobals(&env);
    if (kp::Status s = run.preview(this); !s) showWarning(windowTitle(), s.message());
}

// ---------------------------------------------------------------- session SMS

SessionSmsForm::SessionSmsForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("birebirsms"));
    setWindowTitle(u8("Birebir Etüt SMS İşlemleri"));
    setFixedSize(1010, 700);
    heading(this, windowTitle(), 500);
    closePictureButton(this, 966, 6);
    Context& c = ctx();
    // Every opening resets the range in the shared context to today and ten days on, for example 1
    // to 11 March. It is set before the tables are opened, so it changes even if that fails.
    c.ilktar = kp::clock().today();
    c.sontar = c.ilktar.addDays(10);
    if (!openTables(this, {"birebir"})) return;
    sessionTable().setFilter({});
    captionLabel(u8("Başlama tarihi"), this, 12, 44, 110);
    from_ = displayBox(this, "ilktar", 128, 44, 100);
    captionLabel(u8("Bitiş tarihi"), this, 232, 44, 90);
    to_ = displayBox(this, "sontar", 328, 44, 100);
    connect(formButton(u8("Tarih değiştir"), this, "tarih", 440, 42, 130), &QPushButton::clicked, this, &SessionSmsForm::changeRange);
    model_ = new EditGridModel(this,
                               {{QStringLiteral("secim"), u8("Seçim")},
                                {QStringLiteral("derstar"), u8("Ders Tarihi")},
                                {QStringLiteral("saat1"), QString()},
                                {QStringLiteral("saat2"), QString()},
                                {QStringLiteral("ogrenci"), u8("Öğrenci Adı Soyadı")},
                                {QStringLiteral("sinif"), u8("Sınıfı")},
                                {QStringLiteral("ogretmen"), u8("Öğretmen Adı Soyadı")},
                                {QStringLiteral("ders"), u8("Ders Adı")},
                                {QStringLiteral("aciklama"), u8("Çalışma Türü")},
                                {QStringLiteral("sonuc"), u8("Ders Yapıldı")},
                                {QStringLiteral("ogr_id"), u8("SMS Bilgisi")}},
                               {}, {QStringLiteral("secim")});
    model_->setRowColour({});
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("liste"));
    grid_->setGeometry(12, 76, 986, 500);
    grid_->setModel(model_);
    useFieldEditors(grid_);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(20);
    const int widths[11] = {46, 80, 30, 50, 160, 70, 160, 110, 110, 70, 90};
    connect(formButton(u8("Tümü işaretli"), this, "tumu", 12, 586, 130), &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(formButton(u8("Tümü işaretsiz"), this, "hicbiri", 150, 586, 130), &QPushButton::clicked, this, [this] { tickAll(false); });
    // Makes a pair of exclusive choices with the first one checked. Only the second button is
    // handed back, as its state also tells that of the first. The form therefore starts with
    // students, held lessons and all classes.
    auto group = [this](int x, const QString& a, const QString& b, QRadioButton** second) {
        auto* g = new QButtonGroup(this);
        auto* first = new QRadioButton(a, this);
        *second = new QRadioButton(b, this);
        first->setGeometry(x, 622, 150, 24);
        (*second)->setGeometry(x, 648, 170, 24);
        g->addButton(first);
        g->addButton(*second);
        first->setChecked(true);
    };
    group(12, u8("ÖĞRENCİ"), u8("ÖĞRETMEN"), &teachers_);
    group(190, u8("Yapılan Dersler"), u8("Yapılmayan Dersler"), &notHeld_);
    group(390, u8("Tüm Sınıflar"), u8("Sınıf Seç"), &oneClass_);
    class_ = new QComboBox(this);
    class_->setObjectName(QStringLiteral("sinif"));
    class_->setGeometry(570, 646, 140, 26);
    std::set<QString, decltype(&kp::trLess)> classes(&kp::trLess);
    // The classes come from the whole session table, not from the date range, so a chosen class
    // may have no session in the list.
    kp::query::forEachRow(sessionTable(), [&](kp::Table& r) { classes.insert(kp::trim(r.c(QStringLiteral("sinif")))); });
    for (const QString& n : classes) class_->addItem(n);
    connect(formButton(u8("SMS gönder"), this, "gonder", 760, 630, 160, 40), &QPushButton::clicked, this, &SessionSmsForm::send);
    // Must follow the creation of the date boxes and the model, since rebuild writes to the boxes
    // and binds the list to the model.
    rebuild();
    for (int i = 0; i < 11; ++i) grid_->setColumnWidth(i, widths[i]);
}

QPushButton* SessionSmsForm::button(const QString& caption) const { return findButton(this, caption); }

// Refreshes the date boxes and builds a new list from the context's range. It replaces list_ and
// the workspace entry together, so the grid, tickAll and send work on the same table.
void SessionSmsForm::rebuild() {
    const Context& c = ctx();
    from_->setText(dateText(c.ilktar));
    to_->setText(dateText(c.sontar));
    auto list = smsSessionList(sessionTable(), c.ilktar, c.sontar);
    if (!list) return showWarning(windowTitle(), list.message());
    list_ = list.value();
    kp::ws().put(QStringLiteral("silbirebir"), list_);
    // Unticked rows in pale grey.
    model_->setRowColour({});
    list_->goTop();
    model_->bind(list_.get());
}

void SessionSmsForm::changeRange() {
    Context& c = ctx();
    // tarihdegistir changes the range in the context itself, so the old dates are copied first. If
    // they come back unchanged, the list is not rebuilt and the user's ticks remain.
    const QDate from = c.ilktar, to = c.sontar;
    tarihdegistir(this, DateMode::Range);
    if (c.ilktar != from || c.sontar != to) rebuild();
}

void SessionSmsForm::tickAll(bool on) {
    // The loop changes the list table behind the grid and ends past its last row; binding again
    // afterwards makes the grid show the new ticks.
    for (list_->goTop(); !list_->eof(); list_->skip()) list_->replace(QStringLiteral("secim"), kp::Value(on ? 1 : 0));
    model_->bind(list_.get());
}

// Checks the range first, then builds the batch from the list and the three choices. The next form
// gets its input through shared state: title and audience in the context, the rows in the
// workspace as `sill`. All of it must be set before openForm.
void SessionSmsForm::send() {
    Context& c = ctx();
    c.baslik = u8("ETÜT SMS İşlemleri");
    if (const QString refusal = smsRangeRefusal(c.ilktar, c.sontar, kp::clock().today()); !refusal.isEmpty()) {
        kp::dialogs().message(refusal, kp::Buttons::Ok, windowTitle(), kp::Icon::Warning);
        return;
    }
    const bool teachers = teachers_->isChecked();
    c.mesajkim = teachers ? QStringLiteral("ogretmen") : QStringLiteral("ogrenci");
    // The third argument asks for held lessons, so the "not held" button is negated. A class is
    // passed only when one is to be chosen; otherwise the class box is ignored.
    auto batch = smsBatch(*list_, teachers, !notHeld_->isChecked(), oneClass_->isChecked() ? class_->currentText() : QString());
    if (!batch) return showWarning(windowTitle(), batch.message());
    kp::ws().put(QStringLiteral("sill"), batch.value());
    batch.value()->goTop();
    openForm(QStringLiteral("sms4"), this);
}

// ---------------------------------------------------------------- session deletion

SessionDeleteForm::SessionDeleteForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("kayitsil"));
    setWindowTitle(u8("Etüt Silme İşlemleri"));
    setFixedSize(1010, 660);
    heading(this, windowTitle(), 500);
    closePictureButton(this, 966, 6);
    // The weekly timetable `birebir_s` is needed as well, since it supplies the teachers for the
    // box below and loses rows when a teacher is deleted.
    if (!openTables(this, {"birebir_s", "birebir"})) return;
    kp::Table& s = sessionTable();
    s.setFilter({});
    s.setOrder(QString());
    model_ = new TableGridModel(this, {{QStringLiteral("derstar"), QStringLiteral("Tarih")},
                                       {QStringLiteral("ogretmen"), u8("Öğretmen")},
                                       {QStringLiteral("ogrenci"), u8("Öğrenci")},
                                       {QStringLiteral("saat1"), QStringLiteral("Saat")},
                                       {QStringLiteral("saat2"), u8("Baş.saati")}});
    // Held sessions (`sonuc` true) are green, the others red.
    model_->setRowColour([](const kp::Table& r) { return r.l(QStringLiteral("sonuc")) ? QColor(100, 253, 207) : QColor(255, 150, 150); });
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("etutler"));
    grid_->setGeometry(12, 44, 560, 600);
    grid_->setModel(model_);
    listGridLook(grid_);
    s.goTop();
    // Binds the live session table, not a copy. Deletions therefore act on the data shown, and the
    // model has to be bound again after each one.
    model_->bind(&s);
    grid_->setColumnWidth(1, 170);
    grid_->setColumnWidth(2, 170);
    // Moving in the grid also moves the table's current record, which showDetails reads. If the
    // record cannot be reached, the boxes stay as they are.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (sessionTable().go(model_->recordAt(i.row()))) showDetails();
    });
    const char* captions[] = {"Ders tarihi", "Öğretmen", "Öğrenci", "Sınıfı / No", "saat", "Açıklama", "Konusu", "Ders Adı",
                              "Çalışma yeri"};
    // Runs parallel to `captions`, and each entry is both a field of the session table and the
    // name of its box. showDetails finds the boxes by these names, so a change here must be made
    // there too.
    const char* names[] = {"derstar", "ogretmen", "ogrenci", "sinif", "saat1", "aciklama", "konu", "ders", "mekan"};
    for (int i = 0; i < 9; ++i) {
        const int y = 44 + i * 30;
        captionLabel(u8(captions[i]), this, 580, y, 100);
        // Rows 3 and 4 hold two values each: class with number, and lesson hour with start time.
        // The first box is narrowed to 150 to leave room for the second.
        const bool pair = i == 3 || i == 4;
        displayBox(this, names[i], 686, y, pair ? 150 : 310)->setObjectName(QString::fromLatin1(names[i]));
        if (pair) displayBox(this, "", 842, y, 154)->setObjectName(i == 3 ? QStringLiteral("ogno") : QStringLiteral("saat2"));
    }
    connect(formButton(u8("Kaydı sil"), this, "sil", 686, 320, 160, 32), &QPushButton::clicked, this, &SessionDeleteForm::deleteCurrent);
    teacher_ = new QComboBox(this);
    teacher_->setObjectName(QStringLiteral("ogretmenler"));
    teacher_->setGeometry(586, 400, 410, 26);
    teacher_->addItems(timetableTeachers(kp::ws()[QStringLiteral("birebir_s")]));
    teacherButton_ = formButton(u8("Öğretmene ait tüm etütleri sil"), this, "ogretmensil", 586, 434, 410, 34);
    // `activated` fires only when the user picks an entry, so the button keeps its general caption
    // until then, although the box may already show a teacher.
    connect(teacher_, &QComboBox::activated, this, [this] {
        teacherButton_->setText(teacher_->currentText() + u8(" Öğretmene ait tüm etütleri sil"));
    });
    connect(teacherButton_, &QPushButton::clicked, this, &SessionDeleteForm::deleteTeacher);
    showCurrentRecord(grid_, *model_, 0);
    showDetails();
}

QLineEdit* SessionDeleteForm::detail(const char* name) const { return findChild<QLineEdit*>(QString::fromLatin1(name)); }

bool SessionDeleteForm::event(QEvent* e) {
    // When the tables could not be opened, model_ is nullptr and there is nothing to refresh.
    // Otherwise the details are read again on each return to the window, as the table's current
    // record is shared and may have moved meanwhile.
    if (e->type() == QEvent::WindowActivate && model_) {
        showDetails();
        grid_->setFocus();
    }
    return QDialog::event(e);
}

void SessionDeleteForm::showDetails() {
    kp::Table& s = sessionTable();
    // The details are shown only for a record that is also a row of the grid. At the end of the
    // table, or on a record the model does not list, every box is emptied.
    const bool there = !s.eof() && model_->rowOf(s.recno()) >= 0;
    auto put = [&](const char* box, const QString& text) {
        // A missing box is passed over.
        if (QLineEdit* b = detail(box)) b->setText(there ? text : QString());
    };
    put("derstar", dateText(s.d(QStringLiteral("derstar"))));
    for (const char* f : {"ogretmen", "ogrenci", "sinif", "ogno", "saat2", "aciklama", "konu", "ders", "mekan"})
        put(f, s.s(QString::fromLatin1(f)));
    // The lesson hour is padded to two digits: 3 becomes "03".
    put("saat1", QStringLiteral("%1").arg(int(s.n(QStringLiteral("saat1"))), 2, 10, QLatin1Char('0')));
}

// Deletes the row selected in the grid, not whatever record the table stands on. The rights check
// comes first in the condition, so it runs even when no row is selected; record 0 then ends the
// method.
void SessionDeleteForm::deleteCurrent() {
    const int row = grid_->currentIndex().row();
    const int record = model_->recordAt(row);
    if (!yetkiKontrol(RightSessions, LevelDelete) || record == 0) return;
    kp::Table& s = sessionTable();
    if (!s.go(record)) return;
    if (kp::Status st = s.deleteRecord(); !st) return showWarning(windowTitle(), st.message());
    model_->bind(&s);
    // Keeps the selection at the same place: after deleting index 4 the row that moved up to 4 is
    // chosen. Deleting the last of ten, index 9, leaves nine rows and gives 8; an empty list gives
    // -1 and selects nothing.
    const int next = std::min(row, model_->rowCount() - 1);
    if (next >= 0 && s.go(model_->recordAt(next))) showCurrentRecord(grid_, *model_, 0);
    showDetails();
    grid_->setFocus();
}

// Counts first, asks with those figures, and deletes only on a clear Ok. The name is checked
// before the rights, so a blank choice ends without a rights check.
void SessionDeleteForm::deleteTeacher() {
    const QString name = kp::trim(teacher_->currentText());
    if (name.size() <= 1 || !yetkiKontrol(RightSessions, LevelDelete)) return;
    kp::Table& s = sessionTable();
    kp::Table& tt = kp::ws()[QStringLiteral("birebir_s")];
    const TeacherRows rows = teacherRows(s, tt, name);
    // total() leaves payments out, so a teacher with nothing but payment rows ends here without a
    // question.
    if (rows.total() == 0) return;
    // Cancel is passed as the default answer, because this removes past and future sessions
    // together.
    if (kp::dialogs().message(teacherDeletionQuestion(name, rows), kp::Buttons::OkCancel, windowTitle(), kp::Icon::Question,
                              kp::Answer::Cancel) != kp::Answer::Ok)
        return;
    // A failure is only reported and the refresh below still runs, because some rows may already
    // have been deleted before the error.
    if (kp::Status st = deleteTeacherRows(s, tt, name); !st) showWarning(windowTitle(), st.message());
    s.goTop();
    model_->bind(&s);
    showCurrentRecord(grid_, *model_, 0);
    showDetails();
}

// The form lives on the stack and exec blocks, so the call returns only after the window is
// closed; the two functions below work the same way.
void istatistik(QWidget* parent) {
    StatsForm f(parent);
    f.exec();
}

void birebirsms(QWidget* parent) {
    SessionSmsForm f(parent);
    f.exec();
}

void kayitsil(QWidget* parent) {
    SessionDeleteForm f(parent);
    f.exec();
}

}  // namespace kc::kiosk
