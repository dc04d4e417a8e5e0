/*
 * Builds three dialogs around the araba table: one lists the vehicles and their students, one
 * edits a single vehicle, and one lets the user pick a vehicle and a route. Their boxes come from
 * one shared layout and are keyed by field name, so a single routine fills them from the row the
 * table pointer is on. A row change in a list leads to showVehicle, which redraws the details. The
 * card learns its mode from ctx().islem and edits the current araba row, so both must be right
 * before it opens.
 */
#include "students/busform.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "platform/dialogs.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/bus.h"
#include "students/ticklist.h"

namespace kc::students {

namespace {

// Looks the table up at each call, so araba must be open by then. The picker opens it with
// dosyaac, while the card relies on it being open already.
kp::Table& araba() { return kp::ws()[QStringLiteral("araba")]; }

// x and y are offsets from an origin given by the caller and place the caption; the box itself
// sits 22 pixels lower.
struct Box {
    const char* field;
    const char* caption;
    int x, y, w;
};

// The vehicle's boxes, shared by the vehicles form (read-only) and the card.
const Box kVehicleBoxes[] = {
    {"aracno", "Servis No", 0, 0, 90},         {"plaka", "Servis Plaka", 100, 0, 140},
    {"sofor1", "Şoför Adı - 1", 0, 50, 240},    {"sof1tel1", "Telefonlar", 250, 50, 110},
    {"sof1tel2", "", 366, 50, 110},             {"sofor2", "Şoför Adı - 2", 0, 100, 240},
    {"sof2tel1", "Telefonlar", 250, 100, 110},  {"sof2tel2", "", 366, 100, 110},
    {"hostes", "Hostes Adı", 0, 150, 240},      {"hostel1", "Telefonlar", 250, 150, 110},
    {"hostel2", "", 366, 150, 110},             {"marka", "Marka / Model", 0, 200, 240},
    {"kapasite", "Kapasitesi", 250, 200, 90},
};

// With the vehicles form's origin of 510, 44 the plaka caption lands at 610, 44 and its box at
// 610, 66.
void placeBoxes(QWidget* parent, int x0, int y0, std::map<QString, QLineEdit*>& out, bool readOnly) {
    for (const Box& b : kVehicleBoxes) {
        // An empty caption places no label, so a second phone box shares the caption of the box to
        // its left.
        if (*b.caption) placeLabel(QString::fromUtf8(b.caption), parent, x0 + b.x, y0 + b.y, b.w);
        QLineEdit* e = readOnly ? displayBox(parent, b.field, x0 + b.x, y0 + b.y + 22, b.w)
                                : textBox(parent, b.field, x0 + b.x, y0 + b.y + 22, b.w, 25);
        out[QString::fromLatin1(b.field)] = e;
    }
}

// The map key is used as the column name, so each key must be a column of `a`. Past the last row
// the boxes are cleared, so they don't go on showing the previous vehicle. aracno is read as a
// number and shown without decimals.
void fillBoxes(std::map<QString, QLineEdit*>& boxes, const kp::Table& a) {
    for (auto& [f, e] : boxes)
        e->setText(a.eof() ? QString() : kp::trim(f == QStringLiteral("aracno") ? QString::number(int(a.n(f))) : a.c(f)));
}

void report(const kp::Status& st) {
    if (!st) kp::dialogs().message(st.message());
}

}  // namespace

BusForm::BusForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("servis"));
    setWindowTitle(QStringLiteral("ÖĞRENCİ SERVİS ARAÇ İŞLEMLERİ"));
    setFixedSize(1000, 700);
    kp::Status st = openBus();
    opened_ = bool(st);
    // Leaving early keeps the models and views null, which is why changeEvent tests opened_ and
    // servis tests opened() before running the form.
    if (!st) {
        kp::dialogs().wait(st.message());
        return;
    }
    auto* title = placeLabel(QStringLiteral("ÖĞRENCİ SERVİS ARAÇ İŞLEMLERİ"), this, 16, 8, 600, 30);
    QFont f = title->font();
    f.setPointSize(15);
    f.setBold(true);
    title->setFont(f);

    vehicleModel_ = new CursorListModel({{QStringLiteral("Ser.No"), QStringLiteral("aracno"), 60},
                                         {QStringLiteral("Plakası"), QStringLiteral("plaka"), 100},
                                         {QStringLiteral("Şoför Adı"), QStringLiteral("sofor1"), 150},
                                         {QStringLiteral("Telefon - 1"), QStringLiteral("sof1tel1"), 100},
                                         {QStringLiteral("Telefon - 2"), QStringLiteral("sof1tel2"), 100}},
                                        {}, this);
    vehicles_ = new TickListView(this);
    vehicles_->setObjectName(QStringLiteral("araclar"));
    vehicles_->setGeometry(16, 44, 480, 150);
    vehicles_->setListModel(vehicleModel_);
    vehicleModel_->bind(&araba());
    followCurrentRow(vehicles_, [this] { showVehicle(); });

    placeBoxes(this, 510, 44, boxes_, true);
    placeLabel(QStringLiteral("Güzergahlar"), this, 16, 198, 200);
    for (int i = 1; i <= 5; ++i) {
        // Two boxes to a line: i = 4 gives x = 16 + 1 * 244 = 260 and y = 222 + 1 * 30 = 252, and
        // i = 5 starts a third line at 16, 282. Being in the map, they are filled by fillBoxes
        // too.
        const QByteArray name = "guz" + QByteArray::number(i);
        boxes_[QString::fromLatin1(name)] = displayBox(this, name.constData(), 16 + ((i - 1) % 2) * 244, 222 + ((i - 1) / 2) * 30, 236);
    }

    studentModel_ = new CursorListModel({{QStringLiteral(" "), QStringLiteral("secimm"), 28},
                                         {QStringLiteral("Adı Soyadı"), QStringLiteral("adsoyad"), 220},
                                         {QStringLiteral("Sınıfı"), QStringLiteral("sinifi"), 90},
                                         {QStringLiteral("Servis"), QStringLiteral("aracno"), 60},
                                         {QStringLiteral("Güzergah"), QStringLiteral("guzergah"), 300}},
                                        QStringLiteral("secimm"), this);
    studentModel_->setRowColour([](const kp::Table& t) {
        return t.n(QStringLiteral("secimm")) == 1 ? QColor(200, 255, 200) : QColor(Qt::white);
    });
    students_ = new TickListView(this);
    students_->setObjectName(QStringLiteral("ogrenciler"));
    students_->setGeometry(16, 320, 740, 364);
    students_->setListModel(studentModel_);
    studentModel_->bind(kp::ws().get(QStringLiteral("sils")));
    // The signal brings a record number, so the table is moved there first and the opposite of the
    // stored secimm is passed on: 1 unticks, anything else ticks.
    connect(students_, &TickListView::toggled, this, [this](int rec) {
        kp::Table* t = kp::ws().get(QStringLiteral("sils"));
        if (!t || !t->go(rec)) return;
        tickBusStudent(rec, t->n(QStringLiteral("secimm")) != 1);
        studentModel_->refresh();
    });

    // The array is local to the constructor, but the actions outlive it because connect keeps its
    // own copy of each function.
    const struct {
        const char* name;
        const char* caption;
        std::function<void()> act;
    } buttons[] = {
        {"yeni", "Yeni Araç Ekle", [this] { openCard(true); }},
        {"degistir", "Araç bilgi değişikliği", [this] { openCard(false); }},
        {"sil", "Araç Sil", [this] {
             // The list is bound again only after a delete that went through, since the current
             // row may then be a different one.
             if (!yetkiKontrol(RightStudents, LevelDelete)) return;
             if (deleteVehicle()) {
                 vehicleModel_->bind(&araba());
                 showVehicle();
             }
         }},
        {"genel", "Araç Genel Raporları", [] { report(printVehicles()); }},
        {"kayitli", "Kayıtlı Öğrenci Listeleri", [] { report(printBusList(BusList::Registered)); }},
        {"secili", "Seçili Araç Öğrenci Listesi", [] { report(printBusList(BusList::Selected)); }},
        {"kayitsiz", "Kayıtsız Öğrenci Listeleri", [] { report(printBusList(BusList::Unregistered)); }},
        {"sms", "Seçili Öğrencilere SMS gönder", [this] {
             if (kp::Status st = buildBusSms(); !st) return report(st);
             openForm(QStringLiteral("arapor"), this);
         }},
    };
    int y = 320;
    for (const auto& b : buttons) {
        QPushButton* p = formButton(QString::fromUtf8(b.caption), this, b.name, 770, y, 214, 34);
        connect(p, &QPushButton::clicked, this, b.act);
        y += 42;
    }
    closePictureButton(this, 952, 8);
    showVehicle();
}

void BusForm::showVehicle() {
    kp::Table& a = araba();
    fillBoxes(boxes_, a);
    const int n = a.eof() ? -1 : int(a.n(QStringLiteral("aracno")));
    // Scrolls to the vehicle's first student without selecting it, and moves the sils pointer
    // while searching. Without a current vehicle n is -1 and the search is skipped. studentModel_
    // is tested because the vehicle list is set up before it exists.
    if (kp::Table* s = kp::ws().get(QStringLiteral("sils")); s && n >= 0 && studentModel_)
        for (int row = 0; row < studentModel_->rowCount(); ++row)
            if (s->go(studentModel_->recordAt(row)) && int(s->n(QStringLiteral("aracno"))) == n) {
                students_->scrollTo(studentModel_->index(row, 0), QAbstractItemView::PositionAtTop);
                break;
            }
}

void BusForm::openCard(bool isNew) {
    if (!yetkiKontrol(RightStudents, LevelSave)) return;
    if (!isNew && araba().eof()) return;
    // islem must be set before openForm, which is given only the form's name; servisyeni reads it
    // to choose between adding and changing.
    ctx().islem = isNew ? QStringLiteral("Y") : QStringLiteral("D");
    openForm(QStringLiteral("servisyeni"), this);
    vehicleModel_->bind(&araba());
    showVehicle();
}

void BusForm::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // ActivationChange comes both when the window gains and when it loses activation; only the
    // gain matters, as another form may have altered the tables meanwhile.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && opened_) {
        vehicleModel_->refresh();
        showVehicle();
    }
}

// In change mode the title, boxes and routes are read from the current araba row; in new mode that
// row is not read at all.
VehicleCard::VehicleCard(bool isNew, QWidget* parent) : QDialog(parent), new_(isNew) {
    setObjectName(QStringLiteral("servisyeni"));
    setFixedSize(560, 520);
    kp::Table& a = araba();
    const QString title = isNew ? QStringLiteral("Yeni Servis Aracı Kaydı")
                                : QStringLiteral("Servis No : ") + kp::padLeft(QString::number(int(a.n(QStringLiteral("aracno")))), 5) +
                                      QStringLiteral("     Plaka : ") + a.c(QStringLiteral("plaka")) +
                                      QStringLiteral("    Bilgi Değişikliği");
    setWindowTitle(title);
    auto* t = placeLabel(title, this, 16, 8, 480, 28);
    QFont f = t->font();
    f.setBold(true);
    f.setPointSize(12);
    t->setFont(f);
    placeBoxes(this, 16, 44, boxes_, false);
    // The mask takes at most four digits, so the highest number that can be typed is 9999.
    boxes_[QStringLiteral("aracno")]->setInputMask(QStringLiteral("9999"));
    if (isNew) boxes_[QStringLiteral("aracno")]->setText(QStringLiteral("0"));
    else fillBoxes(boxes_, a);
    placeLabel(QStringLiteral("Güzergahlar"), this, 16, 316, 200);
    const QStringList choices = busRoutes();
    for (int i = 1; i <= 5; ++i) {
        auto* c = new QComboBox(this);
        c->setObjectName(QStringLiteral("guz%1").arg(i));
        c->addItems(choices);
        // The empty entry lets a vehicle have fewer than five routes.
        if (!choices.contains(QString()) ) c->insertItem(0, QString());
        const int at = isNew ? 0 : c->findText(a.c(QStringLiteral("guz%1").arg(i)));
        // findText gives -1 for a route that is not among the choices, and setCurrentIndex(-1)
        // would leave nothing selected, so the first entry is taken instead.
        c->setCurrentIndex(std::max(0, at));
        c->setGeometry(16, 340 + (i - 1) * 30, 420, 26);
        routes_ << c;
    }
    auto* save = formButton(QStringLiteral("Kaydet"), this, "kaydet", 450, 470, 94, 34);
    connect(save, &QPushButton::clicked, this, &VehicleCard::save);
    closePictureButton(this, 512, 8);
}

// Values go out as text, and position i of routes_ becomes field guz(i + 1), so the list must keep
// its building order. The card closes only when saveVehicle returns true; otherwise it stays open
// with the user's entries.
void VehicleCard::save() {
    std::map<QString, QString> fields;
    for (const auto& [f, e] : boxes_) fields[f] = e->text();
    for (int i = 0; i < routes_.size(); ++i) fields[QStringLiteral("guz%1").arg(i + 1)] = routes_[i]->currentText();
    if (saveVehicle(new_, fields)) accept();
}

BusPicker::BusPicker(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sersec"));
    setWindowTitle(QStringLiteral("Servis Aracı Seçimi"));
    setFixedSize(900, 520);
    kp::Status st = dosyaac(QStringLiteral("araba"), YearFolder);
    opened_ = bool(st);
    if (!st) {
        kp::dialogs().wait(st.message());
        return;
    }
    // Padding to a fixed width makes text order agree with number order, so 9 comes before 12. The
    // record number behind it settles the order of vehicles with the same number.
    auto copy = kp::query::orderBy(araba(), [](const kp::Table& t) {
        return kp::padLeft(QString::number(int(t.n(QStringLiteral("aracno")))), 6) + kp::padLeft(QString::number(t.recno()), 8);
    });
    if (!copy) {
        opened_ = false;
        kp::dialogs().wait(copy.status().message());
        return;
    }
    // The model is given a raw pointer, so this workspace entry is what keeps the sorted copy
    // alive once the constructor has returned.
    kp::ws().put(QStringLiteral("sersec"), copy.value());
    model_ = new CursorListModel({{QStringLiteral("Ser.No"), QStringLiteral("aracno"), 60},
                                  {QStringLiteral("Plakası"), QStringLiteral("plaka"), 100},
                                  {QStringLiteral("Şoför Adı"), QStringLiteral("sofor1"), 160}},
                                 {}, this);
    list_ = new TickListView(this);
    list_->setObjectName(QStringLiteral("araclar"));
    list_->setGeometry(16, 16, 340, 488);
    list_->setListModel(model_);
    model_->bind(copy.value().get());
    followCurrentRow(list_, [this] { showVehicle(); });
    placeBoxes(this, 372, 16, boxes_, true);
    boxes_.erase(QStringLiteral("sof1tel1"));
    for (int i = 0; i < 5; ++i) {
        QPushButton* b = formButton(QString(), this, QByteArray("guz" + QByteArray::number(i + 1)).constData(), 372, 290 + i * 34, 500, 30);
        // The route is read from the button at click time, because showVehicle rewrites the
        // captions for each vehicle.
        connect(b, &QPushButton::clicked, this, [this, b] {
            kp::Table* t = model_->table();
            if (!t || t->eof()) return;
            pickBus(int(t->n(QStringLiteral("aracno"))), b->text());
            accept();
        });
        routes_ << b;
    }
    auto* none = formButton(QStringLiteral("Öğrenci Servis Kullanmıyor"), this, "kullanmiyor", 372, 466, 260, 34);
    connect(none, &QPushButton::clicked, this, [this] {
        pickBus(0, QString());
        accept();
    });
    closePictureButton(this, 852, 8);
    kp::Table* t = copy.value().get();
    int row = 0;
    // Starts the list on the vehicle in ctx().aserno; without a match, row stays 0 and the first
    // vehicle is chosen.
    for (int r = 0; r < model_->rowCount(); ++r)
        if (t->go(model_->recordAt(r)) && int(t->n(QStringLiteral("aracno"))) == ctx().aserno) {
            row = r;
            break;
        }
    if (model_->rowCount() > 0) list_->setCurrentIndex(model_->index(row, 0));
    showVehicle();
}

void BusPicker::showVehicle() {
    kp::Table* t = model_ ? model_->table() : nullptr;
    if (!t) return;
    fillBoxes(boxes_, *t);
    for (int i = 0; i < routes_.size(); ++i) routes_[i]->setText(t->eof() ? QString() : t->c(QStringLiteral("guz%1").arg(i + 1)));
}

void servis(QWidget* parent) {
    if (!yetkiKontrol(RightStudents, LevelLook)) return;
    BusForm f(parent);
    if (f.opened()) f.exec();
}

void servisyeni(QWidget* parent) {
    VehicleCard c(ctx().islem == QStringLiteral("Y"), parent);
    c.exec();
}

void sersec(QWidget* parent) {
    BusPicker p(parent);
    if (p.opened()) p.exec();
}

}  // namespace kc::students
