/*
 * Shows the two registration report dialogs and turns clicks into calls to the report rules.
 * Tables pass from the rules to the grids by workspace alias, so a builder has to succeed before a
 * grid is bound to its result. The list dialog keeps its date range in the shared context, and its
 * text boxes merely display and edit it; the statistics dialog keeps its comparison date itself.
 * Each constructor stops early when its data can't be prepared, and the menu functions at the end
 * run a dialog only if it reports itself opened.
 */
#include "students/regstatsform.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/fieldinput.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/sheet/sheet.h"
#include "platform/workspace.h"
#include "students/regstats.h"
#include "students/ticklist.h"

namespace kc::students {

namespace {
// Derives the grid columns from the table's own fields, so the season columns appear without a
// fixed list here. `width` applies to every field but `donem`, and a null table gives no columns.
QList<ListColumn> tableColumns(kp::Table* t, int width) {
    QList<ListColumn> cols;
    if (t)
        for (const auto& f : t->fields()) {
            const bool label = f.name.toLower() == QStringLiteral("donem");
            cols.push_back({label ? QStringLiteral("Dönem") : f.name.toLower(), f.name, label ? 90 : width});
        }
    return cols;
}
// Silent on success, so a caller can pass in the status of its last step without testing it.
void report(const kp::Status& st) {
    if (!st) kp::dialogs().message(st.message());
}
}  // namespace

// Opens the student table before creating any control. If that fails, the box pointers stay null
// and `opened_` stays false, so the dialog must not be run.
RegistrationListForm::RegistrationListForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("orapor"));
    setWindowTitle(QStringLiteral("Kayıt tarihi Raporları"));
    setFixedSize(1000, 640);
    kp::Status st = dosyaac(QStringLiteral("ogrenci"), YearFolder);
    opened_ = bool(st);
    if (!st) {
        kp::dialogs().wait(st.message());
        return;
    }
    kp::Table& o = kp::ws()[QStringLiteral("ogrenci")];
    auto* model = new CursorListModel(tableColumns(&o, 90), {}, this);
    auto* grid = new TickListView(this);
    grid->setObjectName(QStringLiteral("ogrenci"));
    grid->setGeometry(16, 16, 968, 440);
    grid->setListModel(model);
    model->bind(&o);

    // The range lives in the shared context and would otherwise keep its earlier values; each new
    // dialog starts with no lower bound and today as the upper one.
    ctx().ilktar = QDate();
    ctx().sontar = kp::clock().today();
    placeLabel(QStringLiteral("Başlama tarihi"), this, 16, 470, 120);
    from_ = textBox(this, "ilktar", 16, 494, 120, 10);
    placeLabel(QStringLiteral("Bitiş tarihi"), this, 220, 470, 120);
    to_ = textBox(this, "sontar", 220, 494, 120, 10);
    from_->installEventFilter(this);
    to_->installEventFilter(this);
    // Changes the context date through the reference and redraws. An empty date is counted from
    // today, so "<" on an empty start date gives yesterday.
    auto step = [this](QDate& d, int days) {
        d = (d.isValid() ? d : kp::clock().today()).addDays(days);
        showDates();
    };
    // The actions that move a date hold their own copy of `step`, because clicks arrive after the
    // constructor has returned and its locals are gone.
    const struct {
        const char* name;
        const char* text;
        int x, y, w;
        std::function<void()> act;
    } buttons[] = {
        {"ilkgeri", "<", 140, 494, 24, [=] { step(ctx().ilktar, -1); }},
        {"ilkileri", ">", 166, 494, 24, [=] { step(ctx().ilktar, 1); }},
        {"ilk", "ilk", 16, 524, 60, [this] { ctx().ilktar = QDate(); showDates(); }},
        {"songeri", "<", 344, 494, 24, [=] { step(ctx().sontar, -1); }},
        {"sonileri", ">", 370, 494, 24, [=] { step(ctx().sontar, 1); }},
        {"son", "son", 220, 524, 60, [this] { ctx().sontar = kp::clock().today(); showDates(); }},
        {"bugun", "bugün", 420, 494, 80, [this] { ctx().ilktar = ctx().sontar = kp::clock().today(); showDates(); }},
    };
    for (const auto& b : buttons)
        connect(formButton(QString::fromUtf8(b.text), this, b.name, b.x, b.y, b.w, 26), &QPushButton::clicked, this, b.act);
    newOnes_ = new QCheckBox(QStringLiteral("Yeni Kayıt"), this);
    newOnes_->setObjectName(QStringLiteral("yeni"));
    newOnes_->setGeometry(530, 494, 140, 24);
    newOnes_->setChecked(true);
    renewals_ = new QCheckBox(QStringLiteral("Kayıt Yenileme"), this);
    renewals_->setObjectName(QStringLiteral("yenileme"));
    renewals_->setGeometry(530, 520, 160, 24);
    renewals_->setChecked(true);
    auto* run = formButton(QStringLiteral("Kayıt tarihi sıralı liste"), this, "liste", 720, 490, 264, 40);
    // Reads the context dates, not the box texts, so typed text counts only once eventFilter has
    // accepted it. A failed build must skip the print, since `sill` may still hold another table.
    connect(run, &QPushButton::clicked, this, [this] {
        if (kp::Status s = buildRegistrationList(ctx().ilktar, ctx().sontar, newOnes_->isChecked(), renewals_->isChecked()); !s)
            return report(s);
        report(printRegistrationList());
    });
    // The year's SMS history, beside the registration lists (a window of its own).
    auto* history = formButton(QStringLiteral("SMS Geçmişi"), this, "smsgecmis", 720, 540, 264, 30);
    connect(history, &QPushButton::clicked, this, [this] { openForm(QStringLiteral("sil"), this); });
    closePictureButton(this, 952, 590);
    showDates();
}

// The one place that writes the boxes from the context. Code that changes a date calls it
// afterwards, or the screen would show the old value; an invalid date shows as empty.
void RegistrationListForm::showDates() {
    from_->setText(ctx().ilktar.isValid() ? kp::dmy(ctx().ilktar) : QString());
    to_->setText(ctx().sontar.isValid() ? kp::dmy(ctx().sontar) : QString());
}

// Takes over a typed date when either box loses focus; no other path leads from the boxes to the
// context.
bool RegistrationListForm::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut && (o == from_ || o == to_)) {
        auto* box = static_cast<QLineEdit*>(o);
        QDate& d = o == from_ ? ctx().ilktar : ctx().sontar;
        const kp::Result<QDate> typed = kp::readTypedDate(box->text());
        // Refused text leaves the date unchanged, and the showDates call below then puts the last
        // accepted date back in the box. Accepted text is redrawn there in the standard form.
        if (!typed) kp::dialogs().wait(typed.message());
        else d = typed.value();
        showDates();
    }
    // The event is passed on, not swallowed, so the line edit still handles its own loss of focus.
    return QDialog::eventFilter(o, e);
}

// Counts all five seasons before building any control. On failure it returns with the control
// pointers null, and `opened_` tells the caller not to run the dialog.
RegistrationStatsForm::RegistrationStatsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("akayit"));
    setWindowTitle(QStringLiteral("Kayıt İstatistikleri"));
    setFixedSize(1000, 700);
    last_ = ctx().ak_yil;
    // Has to come before the grids, which look up `sill` and `silt` in the workspace and take
    // their columns from them.
    kp::Status st = buildMonthTables(last_);
    opened_ = bool(st);
    if (!st) {
        kp::dialogs().wait(st.message());
        return;
    }
    int x = 16;
    for (const QString& alias : {QStringLiteral("sill"), QStringLiteral("silt")}) {
        kp::Table* t = kp::ws().get(alias);
        auto* model = new CursorListModel(tableColumns(t, 64), {}, this);
        auto* grid = new TickListView(this);
        grid->setObjectName(alias);
        grid->setGeometry(x, 8, 440, 484);
        grid->setListModel(model);
        model->bind(t);
        // One grid width of 440 plus a gap of 16, so the second grid starts at 472.
        x += 456;
    }
    months_ = new QRadioButton(QStringLiteral("Dönem Sayıları"), this);
    months_->setGeometry(16, 500, 160, 24);
    months_->setChecked(true);
    auto* totals = new QRadioButton(QStringLiteral("Dönm Toplamları"), this);
    totals->setGeometry(16, 526, 160, 24);
    auto* excel = formButton(QStringLiteral("Excel e gönder"), this, "excel", 180, 506, 150, 34);
    // An empty file name ends the action with nothing written. The two radio buttons share a
    // parent and exclude each other, so `months_` unchecked means the running totals are wanted.
    connect(excel, &QPushButton::clicked, this, [this] {
        const QString file = kp::askXlsxFile(QStringLiteral("Excel Dosya Adı"), QString());
        if (file.isEmpty()) return;
        report(kp::tellXlsxWritten(exportMonthTable(file, !months_->isChecked()), file));
    });

    placeLabel(QStringLiteral("Bugün: ") + kp::dmy(kp::clock().today()), this, 360, 500, 200);
    dateBox_ = displayBox(this, "tarih", 400, 526, 110);
    connect(formButton(QStringLiteral("<"), this, "geri", 360, 526, 36, 26), &QPushButton::clicked, this, [this] { setDate(date_.addDays(-1)); });
    connect(formButton(QStringLiteral(">"), this, "ileri", 514, 526, 36, 26), &QPushButton::clicked, this, [this] { setDate(date_.addDays(1)); });
    connect(formButton(QStringLiteral("bugün"), this, "bugun", 360, 558, 90, 28), &QPushButton::clicked, this, [this] { setDate(kp::clock().today()); });
    connect(formButton(QStringLiteral("Göster"), this, "goster", 460, 558, 90, 28), &QPushButton::clicked, this, [this] {
        // Without the list flag, count only fills the boxes; no window opens for the five seasons.
        for (int s : seasonYears(last_)) count(s, false);
    });
    const QList<int> seasons = seasonYears(last_);
    // Boxes are appended in seasonYears order, so an index into `counts_` is the position count
    // finds for that season. Season 2014 gets the caption "2013- 2014".
    for (int i = 0; i < seasons.size(); ++i) {
        const int s = seasons[i];
        auto* b = formButton(QStringLiteral("%1- %2").arg(s - 1).arg(s), this, QByteArray("donem" + QByteArray::number(s)).constData(), 580 + i * 82, 500, 78, 30);
        connect(b, &QPushButton::clicked, this, [this, s] { count(s, true); });
        counts_ << displayBox(this, QByteArray("sayi" + QByteArray::number(s)).constData(), 580 + i * 82, 534, 78);
    }
    closePictureButton(this, 952, 650);
    // Writes to `dateBox_`, so it can only run once that box exists.
    setDate(kp::clock().today());
}

// Dates before the first listed season year, and invalid ones, fall back to today: with `last_`
// 2014, stepping back from 1 January 2010 jumps to today. Later dates have no limit here.
void RegistrationStatsForm::setDate(const QDate& d) {
    date_ = (!d.isValid() || d.year() < last_ - 4) ? kp::clock().today() : d;
    dateBox_->setText(kp::dmy(date_));
}

// Counts one season up to the comparison day and, with `list`, shows the students behind the
// number. A season without a table leaves its box untouched and opens no window.
void RegistrationStatsForm::count(int season, bool list) {
    const int i = seasonYears(last_).indexOf(season);
    const auto n = sameDayCount(date_, season, last_, list);
    if (!n || i < 0) return;
    counts_[i]->setText(QString::number(*n));
    if (!list) return;
    // Lives on the stack for one viewing: exec blocks until it is closed, and the model and grid
    // go with it as its children.
    QDialog view(this);
    view.setWindowTitle(QStringLiteral("%1- %2 Kayıtları").arg(season - 1).arg(season));
    view.resize(420, 520);
    auto* model = new CursorListModel({{QStringLiteral("Kayıt Tarihi"), QStringLiteral("kayittar"), 110},
                                       {QStringLiteral("Adı Soyadı"), QStringLiteral("adisoyadi"), 260}},
                                      {}, &view);
    auto* grid = new TickListView(&view);
    grid->setGeometry(8, 8, 404, 504);
    grid->setListModel(model);
    // Looked up only now because sameDayCount puts `sill2` in the workspace during the call above.
    model->bind(kp::ws().get(QStringLiteral("sill2")));
    view.exec();
}

// The right is checked before the form is built, because the constructor already opens the table
// and resets the shared dates.
void orapor(QWidget* parent) {
    if (!yetkiKontrol(RightStudentReports, LevelLook)) return;
    RegistrationListForm f(parent);
    if (f.opened()) f.exec();
}

// Same order as orapor: the right comes first, since building this form reads the tables of five
// seasons.
void akayit(QWidget* parent) {
    if (!yetkiKontrol(RightStudentReports, LevelLook)) return;
    RegistrationStatsForm f(parent);
    if (f.opened()) f.exec();
}

}  // namespace kc::students
