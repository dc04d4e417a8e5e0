/*
 * Turns the buttons of the print page into prints and exports over the student table in use. A
 * click checks the right, then has a cursor built by the printouts functions or filters the table
 * itself, and passes the result to previewLayout(). Afterwards the student table is selected again
 * and a failed status becomes a warning. The document, attendance and homework prints take the
 * same path as free functions, first opening their source table when the workspace lacks it. The
 * steps are chained through one kp::Status, so a failed build skips the preview.
 */
#include "students/printpage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "core/settings.h"
#include "definitions/institution.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/sheet/sheet.h"
#include "platform/workspace.h"
#include "students/labelsform.h"
#include "students/printouts.h"
#include "students/register.h"
#include "students/printrun.h"

namespace kc::students {

using kp::Value;

namespace {

kp::Table* tableInUse() { return kp::ws().get(ctx().ogrdosya.toLower()); }

void selectTableInUse() { kp::ws().select(ctx().ogrdosya.toLower()); }

// Silent on success, so callers pass their final status without testing it. A cancelled export
// also arrives here as a success and shows nothing.
void warn(const kp::Status& st) {
    if (!st) kp::dialogs().message(st.message(), kp::Buttons::Ok, QStringLiteral("Yazdır"), kp::Icon::Warning);
}

QString askExcelFile() {
    return kp::askXlsxFile(QStringLiteral("Excel dosya adı"), QStringLiteral("Öğrenciler.xls"));
}

// Settings that fail to open count as "not shown". The student table is selected again so that
// asking leaves it as the current table.
bool dormitoryShown() {
    auto s = SettingsTable::open();
    const bool shown = s && dormitoryCertificateShown(s.value());
    selectTableInUse();
    return shown;
}

}  // namespace

PrintPage::PrintPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("yazicisayfa"));
    auto* dateLabel = new QLabel(QStringLiteral("Belge tarihi"), this);
    dateLabel->setGeometry(10, 8, 100, 24);
    date_ = new QDateEdit(kp::clock().today(), this);
    date_->setObjectName(QStringLiteral("belgetarihi"));
    date_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    date_->setCalendarPopup(true);
    turkishCalendar(date_);
    date_->setGeometry(110, 8, 120, 24);
    struct Spec {
        Button id;
        const char* caption;
        int column, row;
    };
    const Spec specs[] = {
        {Certificate, "Öğrenim belgesi", 0, 0},
        {Envelope, "Kayıt Zarfı", 0, 1},
        {Dormitory, "Yurt belgesi", 0, 2},
        {NameList, "Sınıf İsim Listesi", 1, 0},
        {ClassChart, "Sınıf Listesi - Çizelge", 1, 1},
        {AddressList, "Adres - Tel Listesi", 1, 2},
        {PhotoList1, "Fotoğraflı Öğrenci Listesi-1", 1, 3},
        {PhotoList2, "Fotoğraflı Öğrenci Listesi-2", 1, 4},
        {CountSex, "Öğrenci Sayıları (Cinsiyet)", 2, 0},
        {CountType, "Öğrenci Sayıları (Kayıt Türü)", 2, 1},
        {CountNationality, "Öğrenci Sayıları (Ülke - Yurt)", 2, 2},
        {Labels, "Etiket İşlemleri", 3, 0},
        {Export, "Excel e Gönder", 3, 2},
        {Export2, "Excel e Gönder-2", 3, 3},
    };
    // Each button is stored under its own enum value, so button() relies on one row above for each
    // id; an id without a row would stay null. Positions follow a grid: column 1, row 4 gives x =
    // 10 + 245 = 255 and y = 44 + 144 = 188.
    for (const Spec& s : specs) {
        auto* b = new QPushButton(QString::fromUtf8(s.caption), this);
        b->setObjectName(QStringLiteral("yaz%1").arg(int(s.id)));
        b->setGeometry(10 + s.column * 245, 44 + s.row * 36, 235, 30);
        // The id is copied into the lambda because the local table is gone by the time a click
        // arrives.
        connect(b, &QPushButton::clicked, this, [this, id = s.id] { run(id); });
        buttons_[size_t(s.id)] = b;
    }
    // Decided once, when the page is built. The button is hidden, not left out, so
    // button(Dormitory) still returns it.
    buttons_[Dormitory]->setVisible(dormitoryShown());
}

namespace {

// Previews `layout` over the register's table as its filter shows it, rows without a name (the
// blank row of a new table) left out.
kp::Status previewNamed(kp::Table& t, const QString& layout, const QString& alias) {
    // Copied, because the lambda tests it on each row and the same value goes back on the table
    // after the preview. An empty predicate means no filter and must not be called, hence the test
    // of `shown` itself.
    const kp::query::Pred shown = registerFilter().combined();
    t.setFilter([shown](const kp::Table& r) {
        return !kp::trim(r.c(QStringLiteral("adisoyadi"))).isEmpty() && (!shown || shown(r));
    });
    const kp::Status st = previewLayout(layout, alias);
    t.setFilter(shown);
    return st;
}

}  // namespace

void PrintPage::run(Button b) {
    if (!yetkiKontrol(RightStudents, LevelLook)) return;
    kp::Table* t = tableInUse();
    if (!t) return;
    const ListFilters filters = registerListFilters();
    PrintGlobals g;
    // Handed only to the three certificate previews, where the chosen date shadows a global of the
    // same name for that one print.
    g.set(QStringLiteral("kesinyer"), Value(date_->date()));
    const QString inUse = ctx().ogrdosya.toLower();
    kp::Status st;
    switch (b) {
    case Certificate:
    case Envelope:
    case Dormitory: {
        // Leaves st at its initial success, so nothing is previewed and no warning appears.
        if (!buildCertificateRow(*t)) break;  // no current student
        const char* layout = b == Certificate ? "yazici\\belge_ogrenim" : b == Envelope ? "yazici\\kayit_zarf" : "yazici\\belge_yurt";
        st = previewLayout(QString::fromLatin1(layout), QStringLiteral("sill"), {&g});
        break;
    }
    case NameList:
        // The assignment inside the condition keeps a failed build in st; the preview's result
        // replaces it only after a successful one.
        if ((st = buildNameList(*t, filters))) st = previewLayout(QStringLiteral("yazici\\sinifliste"), QStringLiteral("sill"));
        break;
    case ClassChart:
        // The chart follows the table's current order: adsoyadx gives it by full name, every other
        // order by number.
        if ((st = buildClassChart(*t, filters, t->order() == QStringLiteral("adsoyadx"))))
            st = previewLayout(QStringLiteral("yazici\\sinifnot"), QStringLiteral("sill"));
        break;
    case AddressList:
        st = previewNamed(*t, QStringLiteral("yazici\\ROGRENCI3"), inUse);
        break;
    case PhotoList1:
    case PhotoList2:
        // Both photo lists use the same layout, and only degisken1 differs: 1 for the first, 0 for
        // the second. It has to be set before the preview runs.
        ctx().degisken1 = Value(b == PhotoList1 ? 1 : 0);
        st = previewNamed(*t, QStringLiteral("yazici\\ROGRENCI4"), inUse);
        break;
    case CountSex:
    case CountType:
        // The two counts share one layout, so the pair of words belonging to the chosen count is
        // put in the context before the preview: ERKEK and KIZ for the sexes.
        ctx().degisken1 = Value(b == CountSex ? QStringLiteral("ERKEK") : QStringLiteral("Yeni Kyt"));
        ctx().degisken2 = Value(b == CountSex ? QStringLiteral("KIZ") : QStringLiteral("KytYenile"));
        if ((st = buildCounts(*t, b == CountSex ? CountBy::Sex : CountBy::RegistrationType)))
            st = previewLayout(QStringLiteral("yazici\\ogrencisayi"), QStringLiteral("sayilar"));
        break;
    case CountNationality:
        if ((st = buildNationalityCounts(*t))) st = previewLayout(QStringLiteral("yazici\\ogrencisayi2"), QStringLiteral("sayilar"));
        break;
    case Labels:
        etiket(this);
        break;
    case Export:
    case Export2: {
        const QString name = askExcelFile();
        if (name.isEmpty()) break;
        auto written = b == Export ? exportStudents(*t, filters, name) : exportStudents2(*t, filters, name);
        if (written) kp::dialogs().wait(QStringLiteral("Dosya yazıldı: %1").arg(written.value()), 3);
        st = written.status();
        break;
    }
    case ButtonCount: break;
    }
    // Every case leaves the switch by break, so the selection and the filter are set again after
    // failed and cancelled prints too. A case that returned directly would skip this.
    selectTableInUse();
    t->setFilter(registerListFilters().bothPred);
    warn(st);
}

void printDocumentReport() {
    if (!yetkiKontrol(RightStudents, LevelLook)) return;
    kp::Table* t = tableInUse();
    if (!t) return;
    kp::Status st = kp::ws().get(QStringLiteral("evrak")) ? kp::Status() : dosyaac(QStringLiteral("evrak"), YearFolder);
    // Runs only while st holds, so the workspace is asked for evrak only once it is open, and the
    // preview below starts only when sill has been built.
    if (st) st = buildDocumentReport(*t, registerListFilters(), kp::ws()[QStringLiteral("evrak")]);
    if (st) st = previewLayout(QStringLiteral("yazici\\evraklar"), QStringLiteral("sill"));
    selectTableInUse();
    warn(st);
}

AttendanceChoice AttendanceSwitches::choice() const {
    AttendanceChoice c;
    c.absent = kinds[0]->isChecked();
    c.excused = kinds[1]->isChecked();
    c.late = kinds[2]->isChecked();
    c.unprepared = kinds[3]->isChecked();
    // Falls back to 1, which also covers the moment when no option is chosen.
    c.lessons = lessons[1]->isChecked() ? 2 : lessons[2]->isChecked() ? 3 : 1;
    return c;
}

AttendanceSwitches attendanceSwitches(QWidget* parent, const std::function<QRect(int)>& kindAt,
                                      const std::function<QRect(int)>& lessonAt, const std::function<void()>& changed) {
    AttendanceSwitches sw;
    const char* kinds[4] = {"Devamsız", "İzin", "Geç", "Hazırlıksız"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QCheckBox(QString::fromUtf8(kinds[i]), parent);
        b->setObjectName(QStringLiteral("tur%1").arg(i + 1));
        // Ticked before the signal is connected, so building the controls does not run `changed`.
        // That callback may read the returned struct, which the caller does not have yet.
        b->setChecked(true);
        b->setGeometry(kindAt(i));
        QObject::connect(b, &QCheckBox::toggled, parent, changed);
        sw.kinds[size_t(i)] = b;
    }
    auto* group = new QButtonGroup(parent);
    const char* options[3] = {"Dersler ve Birebirler", "Yalnızca Dersler", "Yalnızca Birebirler"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(options[i]), parent);
        r->setObjectName(QStringLiteral("ders%1").arg(i + 1));
        r->setGeometry(lessonAt(i));
        // Ids 1 to 3 agree with the values of AttendanceChoice::lessons and with the object names
        // ders1 to ders3.
        group->addButton(r, i + 1);
        sw.lessons[size_t(i)] = r;
    }
    sw.lessons[0]->setChecked(true);
    QObject::connect(group, &QButtonGroup::idClicked, parent, changed);
    return sw;
}

AttendanceReportPanel::AttendanceReportPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("devamrapor"));
    // The callback reads switches_ when a control changes, by which time the struct is assigned.
    // The boxes fill two columns: index 3 lands at x = 4 + 116 = 120, y = 2 + 26 = 28. The last
    // lesson option is at y = 62 + 52 = 114, above the button at 146.
    switches_ = attendanceSwitches(
        this, [](int i) { return QRect(4 + (i % 2) * 116, 2 + (i / 2) * 26, 112, 24); },
        [](int i) { return QRect(4, 62 + i * 26, 228, 24); }, [this] { applyAttendanceChoice(switches_.choice()); });
    report_ = new QPushButton(QStringLiteral("Devamsızlık Raporu"), this);
    report_->setObjectName(QStringLiteral("devamsizlikraporu"));
    report_->setGeometry(4, 146, 228, 30);
    connect(report_, &QPushButton::clicked, this, [] { printAttendanceReport(); });
    setFixedSize(236, 180);
}

void printAttendanceReport() {
    if (!yetkiKontrol(RightStudents, LevelLook)) return;
    kp::Status st = kp::ws().get(QStringLiteral("devam5")) ? kp::Status() : dosyaac(QStringLiteral("devam5"), YearFolder);
    // The student is the name in a_ogrenci, which publishCurrentStudent() sets, and not the row
    // the table stands on.
    if (st) st = buildAttendanceReport(kp::ws()[QStringLiteral("devam5")], ctx().a_ogrenci);
    if (st) {
        ctx().aktifogr = ctx().a_ogrenci;
        // The null globals select the program's own values, and true turns on the long dates.
        st = previewLayout(QStringLiteral("yazici\\dev_ayrinti"), QStringLiteral("sill"), {nullptr, true});
    }
    selectTableInUse();
    warn(st);
}

void printHomework(bool checked, bool unchecked) {
    if (!yetkiKontrol(RightStudents, LevelLook)) return;
    kp::Table* t = tableInUse();
    // Without a table, or past its end, the name is empty and is still passed to the builder.
    const QString name = t && !t->eof() ? t->c(QStringLiteral("adisoyadi")) : QString();
    kp::Status st = kp::ws().get(QStringLiteral("odev5")) ? kp::Status() : dosyaac(QStringLiteral("odev5"), YearFolder);
    if (st) st = buildHomeworkPrint(kp::ws()[QStringLiteral("odev5")], name, checked, unchecked, ctx().ilktar, ctx().sontar);
    if (st) st = previewLayout(QStringLiteral("yazici\\odev_1"), QStringLiteral("sill"));
    selectTableInUse();
    warn(st);
}

}  // namespace kc::students
