/*
 * Builds and runs the modal student card, which edits one row of a student table or collects the
 * values of a new one. The constructor selects the table, lets repairOnOpen fix the current row in
 * change mode, then calls build() to create the boxes and load() to fill them, and that order
 * matters because load() looks the boxes up by field name. User input goes through edited(), which
 * mirrors a parent's data into the guardian's panel or back and recolours the boxes against the
 * values in stored_. save() checks the boxes, collects them with values() and hands them to
 * saveStudent. Mode, table name, photo path, bus and date choices are exchanged with other forms
 * through the shared ctx().
 */
#include "students/cardform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "core/fieldbox.h"
#include "core/context.h"
#include "core/datepicker.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/procs.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/register.h"

namespace kc::students {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The boxes are 22 high, so a step of 24 leaves a gap of 2 between rows.
constexpr int kRow = 24;  // distance between two box rows

// The caption is a child of the frame and takes y 2 to 20, which is why rows inside a panel start
// at 22. Both widgets belong to their Qt parents, so nobody deletes them by hand.
QFrame* panel(QWidget* parent, const QString& title, int x, int y, int w, int h) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::StyledPanel);
    f->setGeometry(x, y, w, h);
    auto* t = new QLabel(title, f);
    t->setGeometry(6, 2, w - 12, 18);
    QFont bold = t->font();
    bold.setBold(true);
    t->setFont(bold);
    return f;
}

// "B A B A" for "BABA".
QString spaced(const QString& word) {
    QStringList letters;
    for (QChar c : word) letters << QString(c);
    return letters.join(u' ');
}

}  // namespace

// The mode is fixed here for the life of the card. Repairs run before load(), so the repaired
// values land in stored_ and count as what the card opened with, not as changes made by the user.
// A failed repair is shown, but the card still opens.
StudentCard::StudentCard(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1024, 768);
    newMode_ = ctx().gelen != QLatin1String("D");
    kp::ws().select(ctx().ogrdosya);
    if (!newMode_) {
        if (kp::Status s = repairOnOpen(table()); !s.ok()) kp::dialogs().wait(s.message());
    }
    build();
    load();
}

// Falls back to "ogrenci" when the register's table name in ctx() is not one of the student
// tables, so callers get a student table in either case. The alias is looked up again at each call
// and no reference is kept.
kp::Table& StudentCard::table() const {
    const QString alias = studentTables().contains(ctx().ogrdosya) ? ctx().ogrdosya : QStringLiteral("ogrenci");
    return kp::ws()[alias];
}

// These three accessors give null when the box is of another widget type, so a caller must ask
// with the one that fits the kind passed to add().
QLineEdit* StudentCard::edit(const QString& field) const { return qobject_cast<QLineEdit*>(box(field)); }
QComboBox* StudentCard::combo(const QString& field) const { return qobject_cast<QComboBox*>(box(field)); }
QCheckBox* StudentCard::tick(const QString& field) const { return qobject_cast<QCheckBox*>(box(field)); }

// Creates the box for one table field and registers it under the field name, which the rest of the
// class uses to find it. The signals connected here (textEdited, clicked, activated) fire for user
// input only. Values set from code therefore do not reach edited(), and code that wants mirroring
// or marks must call edited(), mark() or paint() itself.
QWidget* StudentCard::add(QWidget* panel, const QString& field, Kind kind, int x, int y, int w, bool marked,
                          int maxLength) {
    QWidget* widget = nullptr;
    switch (kind) {
    case Kind::Text:
    case Kind::Number:
    case Kind::Date: {
        auto* e = new QLineEdit(panel);
        // A maxLength of 0 sets no limit here. Lists ignore the argument altogether, so build()
        // limits the line edits of its editable lists separately.
        if (maxLength > 0) e->setMaxLength(maxLength);
        // The upper limit follows the digit count: 5 or more gives 99999, 3 gives 999, anything
        // else 99. So servisplk (5) takes up to 99999, bursoran (3) up to 999 and seviye (2) up to
        // 99.
        if (kind == Kind::Number) e->setValidator(new QIntValidator(0, maxLength >= 5 ? 99999 : maxLength == 3 ? 999 : 99, e));
        if (kind == Kind::Date) {
            e->setInputMask(QStringLiteral("99/99/9999"));
            e->setToolTip(u8("Tarih seçmek için çift tıklayın"));
            // Routes double clicks on the date box to eventFilter(), which opens the date picker.
            e->installEventFilter(this);
        }
        // The field decides what the box takes (its width, digits, the date mask), where the
        // table has it.
        bindToField(e, table(), field, {false, false});
        // The field name is captured by copy because the parameter is a reference that may be gone
        // by the time the signal fires.
        connect(e, &QLineEdit::textEdited, this, [this, field] { edited(field); });
        widget = e;
        break;
    }
    case Kind::Tick: {
        auto* c = new QCheckBox(panel);
        connect(c, &QCheckBox::clicked, this, [this, field] { edited(field); });
        widget = c;
        break;
    }
    case Kind::List:
    case Kind::EditableList: {
        auto* c = new QComboBox(panel);
        c->setEditable(kind == Kind::EditableList);
        // Without NoInsert, pressing Enter in an editable list would add the typed text to its
        // items.
        c->setInsertPolicy(QComboBox::NoInsert);
        connect(c, &QComboBox::activated, this, [this, field] { edited(field); });
        // Choosing an item and typing are separate signals, so an editable list needs both
        // connections to have its mark follow each kind of change.
        if (kind == Kind::EditableList) connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, field] { edited(field); });
        widget = c;
        break;
    }
    }
    // The object name must stay equal to the field name: eventFilter() reads it back to learn
    // which date box was changed.
    widget->setObjectName(field);
    widget->setGeometry(x, y, w, 22);
    boxes_.insert(field, {widget, kind, marked});
    // order_ keeps the creation order, so save() checks the boxes in the order build() adds them
    // and stops at the first bad one in that order.
    order_ << field;
    return widget;
}

void StudentCard::build() {
    auto* title = new QLabel(u8("ÖĞRENCİ TANIMLARI"), this);
    title->setGeometry(12, 4, 300, 26);
    QFont tf = title->font();
    tf.setPointSize(tf.pointSize() + 4);
    tf.setBold(true);
    title->setFont(tf);
    heading_ = new QLabel(newMode_ ? u8("Yeni Öğrenci Kaydı") : u8("Öğrenci Bilgi Değişiklik"), this);
    heading_->setObjectName("mod");
    heading_->setGeometry(320, 6, 300, 24);
    QFont hf = heading_->font();
    hf.setBold(true);
    heading_->setFont(hf);
    // The close picture leaves without saving.
    QToolButton* close = closePictureButton(this, 984, 4);
    // Drops whatever connections the helper made from the button to this dialog, so that a click
    // does nothing but reject().
    disconnect(close, nullptr, this, nullptr);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);

    // Head.
    const int hy = 36;
    placeLabel(u8("ÖĞRENCİ NO"), this, 12, hy, 100);
    auto* no = static_cast<QLineEdit*>(add(this, "no", Kind::Text, 12, hy + 20, 100, false, 10));
    // The number is a text box with its own digit filter because Kind::Number stops at 99999,
    // while up to ten digits are allowed here, more than an int can hold. The filter also accepts
    // an empty number.
    no->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), no));
    nextNo_ = new QPushButton(u8("Sıradaki No"), this);
    nextNo_->setGeometry(12, hy + 46, 100, 24);
    // Push buttons in a QDialog are auto-default, so Enter in a line edit could press one of them.
    // The flag is cleared on each push button of the card to prevent that.
    nextNo_->setAutoDefault(false);
    placeLabel(u8("ADI"), this, 118, hy, 170);
    add(this, "ograd", Kind::Text, 118, hy + 20, 170, false, 25);
    placeLabel(u8("SOYADI"), this, 294, hy, 130);
    add(this, "ogrsoy", Kind::Text, 294, hy + 20, 130, false, 15);
    placeLabel(u8("ŞUBE"), this, 430, hy, 200);
    add(this, "okul", Kind::List, 430, hy + 20, 200, false);
    placeLabel(u8("SINIF / SEVİYE"), this, 636, hy, 130);
    auto* sinif = static_cast<QComboBox*>(add(this, "sinif", Kind::List, 636, hy + 20, 90, false));
    sinif->setMaxVisibleItems(13);
    auto* seviye = add(this, "seviye", Kind::Number, 730, hy + 20, 36, false, 2);
    placeLabel(u8("ALAN/BÖLÜM"), this, 772, hy, 90);
    auto* bolum = add(this, "bolum", Kind::Text, 772, hy + 20, 60, false, 3);
    const QString hint = u8("Kurum, Alan ve sınıf girişi için aşağıdaki pencereyi kullanınız");
    seviye->setToolTip(hint);
    bolum->setToolTip(hint);
    save_ = new QPushButton(u8("Kaydet"), this);
    save_->setObjectName("kaydet");
    save_->setGeometry(772, hy + 46, 100, 26);
    save_->setAutoDefault(false);
    photo_ = new QLabel(this);
    photo_->setObjectName("resim");
    photo_->setGeometry(900, 40, 96, 108);
    photo_->setFrameShape(QFrame::Box);
    photo_->setAlignment(Qt::AlignCenter);
    photo_->setToolTip(u8("Resmi değiştirmek için çift tıklayın"));
    photo_->installEventFilter(this);

    // Left column: the student and the identity registry.
    const int top = 152, lw = 96;  // first panel row, caption width
    QFrame* info = panel(this, u8("Öğrenci Bilgileri"), 8, top, 330, 22 + 11 * kRow);
    // Gives the y of a row inside a panel: row 0 is at 22, just below the caption, and row 3 at 22
    // + 3 * 24 = 94.
    auto row = [](QFrame*, int r) { return 22 + r * kRow; };
    auto cap = [&](QFrame* p, const QString& text, int r, int x = 6) { placeLabel(text, p, x, row(p, r), lw); };
    cap(info, u8("Ev Tel"), 0);
    add(info, "ogrtel1", Kind::Text, 104, row(info, 0), 140, true, 15);
    cap(info, u8("Cep Tel"), 1);
    add(info, "ogrtel2", Kind::Text, 104, row(info, 1), 140, true, 15);
    cap(info, u8("Adres"), 2);
    add(info, "ogradr1", Kind::Text, 104, row(info, 2), 220, true, 90);
    add(info, "ogradr2", Kind::Text, 104, row(info, 3), 220, true, 45);
    cap(info, u8("Şehir"), 4);
    add(info, "ogradr3", Kind::Text, 104, row(info, 4), 220, true, 30);
    cap(info, u8("Okulu"), 5);
    add(info, "gelokul2", Kind::EditableList, 104, row(info, 5), 220, false);
    // add() applies a length limit to plain line edits only, so the editable list gets its 30
    // characters here.
    combo("gelokul2")->lineEdit()->setMaxLength(30);
    cap(info, u8("E-mail"), 6);
    add(info, "ogrmail", Kind::Text, 104, row(info, 6), 220, true, 30);
    cap(info, u8("Kayıt tarihi"), 7);
    add(info, "kayittar", Kind::Date, 104, row(info, 7), 90, true);
    cap(info, u8("Kayıt türü"), 8);
    add(info, "kayittur", Kind::List, 104, row(info, 8), 140, true);
    combo("kayittur")->addItems({u8("YENİ KAYIT"), u8("KAYIT YENİLEME")});
    cap(info, u8("Burs Oranı %"), 9);
    add(info, "bursoran", Kind::Number, 104, row(info, 9), 50, true, 3);
    cap(info, u8("Uyruğu"), 10);
    add(info, "ulke", Kind::Text, 104, row(info, 10), 140, true, 20);

    // Panels are stacked from the height of the one above: 152 + (22 + 11 * 24) + 6 puts this one
    // at y 444. Adding a row above moves it down by 24, and the fixed window height of 768 has to
    // hold the result.
    const int idTop = top + info->height() + 6;
    QFrame* id = panel(this, u8("Nüfus Bilgileri"), 8, idTop, 330, 22 + 8 * kRow);
    auto idCap = [&](const QString& text, int r) { placeLabel(text, id, 6, row(id, r), 128); };
    idCap(u8("T.C. Kimlik No"), 0);
    add(id, "ogkimno", Kind::Text, 136, row(id, 0), 110, true, 11);
    idCap(u8("Doğum Yeri / Tarihi"), 1);
    add(id, "dogyer", Kind::Text, 136, row(id, 1), 96, true, 15);
    add(id, "dogtar", Kind::Date, 236, row(id, 1), 86, true);
    idCap(u8("İli / İlçesi"), 2);
    add(id, "nufil", Kind::Text, 136, row(id, 2), 91, true, 15);
    add(id, "nufilce", Kind::Text, 231, row(id, 2), 91, true, 15);
    idCap(u8("Mahalle/Köy"), 3);
    add(id, "nufmah", Kind::Text, 136, row(id, 3), 120, true, 15);
    idCap(u8("Cilt / Sayfa / Sıra No"), 4);
    add(id, "nufcilt", Kind::Text, 136, row(id, 4), 60, true, 8);
    add(id, "nufsayfa", Kind::Text, 200, row(id, 4), 60, true, 8);
    add(id, "nufsira", Kind::Text, 264, row(id, 4), 58, true, 8);
    idCap(u8("Verildiği Yer / Tarih"), 5);
    add(id, "veryer", Kind::Text, 136, row(id, 5), 96, true, 15);
    add(id, "vertar", Kind::Date, 236, row(id, 5), 86, true);
    idCap(u8("Cinsiyeti"), 6);
    add(id, "cins", Kind::List, 136, row(id, 6), 90, true);
    // The blank first item gives an empty stored value an entry to select and lets the user clear
    // the choice again.
    combo("cins")->addItems({QString(), QStringLiteral("ERKEK"), QStringLiteral("KIZ")});
    idCap(u8("Kan Grubu"), 7);
    add(id, "ogrkan", Kind::List, 136, row(id, 7), 90, true);
    combo("ogrkan")->addItems({QString(), "A RH +", "A RH -", "B RH +", "B RH -", "0 RH +", "0 RH -", "AB RH +", "AB RH -"});

    // Middle column: father and mother; right column: guardian, dormitory, bus.
    auto person = [&](QFrame* p, const QString& prefix, int first) {
        // Eight captions serve nine boxes because both telephones share one row. `first` is the
        // row the block starts in: 0 for the parents, 1 for the guardian, whose relation box takes
        // row 0.
        const char* captions[] = {"Adı soyadı", "TC Kimlik", "Telefon Cep / İş", "Meslek", "Eğitim Seviyesi",
                                  "Doğum Yeri", "Doğum Tarihi", "Mail adresi"};
        for (int i = 0; i < 8; ++i) cap(p, u8(captions[i]), first + i);
        // The names are built as prefix plus ending, and the endings must match personFields().
        // The prefixes must be four letters long, because edited() splits a name after its fourth
        // character to find the matching box in the other panel.
        add(p, prefix + QStringLiteral("adi"), Kind::Text, 104, row(p, first), 210, true, 20);
        add(p, prefix + QStringLiteral("tc"), Kind::Text, 104, row(p, first + 1), 110, true, 11);
        // The mobile first: the SMS functions send to the second number.
        add(p, prefix + QStringLiteral("tel2"), Kind::Text, 104, row(p, first + 2), 103, true, 15);
        add(p, prefix + QStringLiteral("tel1"), Kind::Text, 211, row(p, first + 2), 103, true, 15);
        add(p, prefix + QStringLiteral("mes"), Kind::Text, 104, row(p, first + 3), 210, true, 30);
        add(p, prefix + QStringLiteral("egt"), Kind::Text, 104, row(p, first + 4), 140, true, 15);
        add(p, prefix + QStringLiteral("dy"), Kind::Text, 104, row(p, first + 5), 140, true, 20);
        add(p, prefix + QStringLiteral("dt"), Kind::Date, 104, row(p, first + 6), 90, true);
        add(p, prefix + QStringLiteral("mail"), Kind::Text, 104, row(p, first + 7), 210, true, 30);
    };
    QFrame* father = panel(this, spaced("BABA"), 344, top, 330, 22 + 9 * kRow + 4);
    person(father, "baba", 0);
    add(father, "babaoz", Kind::Tick, 104, row(father, 8), 20, true);
    placeLabel(u8("Baba Üvey"), father, 126, row(father, 8), 70);
    add(father, "babasag", Kind::Tick, 200, row(father, 8), 20, true);
    placeLabel(u8("Baba Vefat"), father, 222, row(father, 8), 80);
    QFrame* mother = panel(this, spaced("ANNE"), 344, top + father->height() + 6, 330, 22 + 10 * kRow + 4);
    person(mother, "anne", 0);
    add(mother, "anneoz", Kind::Tick, 104, row(mother, 8), 20, false);
    placeLabel(u8("Anne Üvey"), mother, 126, row(mother, 8), 70);
    add(mother, "annesag", Kind::Tick, 200, row(mother, 8), 20, false);
    placeLabel(u8("Anne Vefat"), mother, 222, row(mother, 8), 80);
    add(mother, "evliler", Kind::Tick, 104, row(mother, 9), 20, true);
    placeLabel(u8("Anne - Baba ayrı"), mother, 126, row(mother, 9), 150);

    // Kept as a member because chooseRelation() recolours everything inside this panel.
    guardian_ = panel(this, spaced(u8("VELİ")), 680, top, 336, 22 + 13 * kRow + 4);
    placeLabel(u8("Yakınlık derecesi"), guardian_, 6, row(guardian_, 0), 116);
    add(guardian_, "veliyakin", Kind::EditableList, 124, row(guardian_, 0), 130, true);
    combo("veliyakin")->lineEdit()->setMaxLength(12);
    person(guardian_, "veli", 1);
    const char* adr[] = {"Veli Adres - 1", "Veli Adres - 2", "Veli Adres - 3"};
    for (int i = 0; i < 3; ++i) {
        cap(guardian_, u8(adr[i]), 9 + i);
        // The fields are veliadr1 to veliadr3, numbered like ogradr1 to ogradr3 so that
        // copyAddress() can pair them by number.
        add(guardian_, QStringLiteral("veliadr%1").arg(i + 1), Kind::Text, 104, row(guardian_, 9 + i), 220, true,
            i == 2 ? 30 : 45);
    }
    address_ = new QPushButton(u8("Öğrenci adres bilgisini al"), guardian_);
    address_->setGeometry(104, row(guardian_, 12), 220, 24);
    address_->setAutoDefault(false);

    const int dormTop = top + guardian_->height() + 6;
    QFrame* dorm = panel(this, u8("Yatılı / Yurt"), 680, dormTop, 336, 22 + kRow + 4);
    placeLabel(u8("Blok"), dorm, 6, row(dorm, 0), 34);
    add(dorm, "yurtblok", Kind::Text, 40, row(dorm, 0), 60, false, 5);
    placeLabel(u8("Kat"), dorm, 110, row(dorm, 0), 30);
    add(dorm, "yurtkat", Kind::Text, 140, row(dorm, 0), 60, false, 5);
    placeLabel(u8("Oda No"), dorm, 210, row(dorm, 0), 50);
    add(dorm, "yurtoda", Kind::Text, 262, row(dorm, 0), 60, false, 5);

    QFrame* busPanel = panel(this, u8("Servis"), 680, dormTop + dorm->height() + 6, 336, 22 + 2 * kRow + 4);
    bus_ = new QPushButton(u8("Servis Aracı"), busPanel);
    bus_->setGeometry(6, row(busPanel, 0), 94, 24);
    bus_->setAutoDefault(false);
    add(busPanel, "servisplk", Kind::Number, 104, row(busPanel, 0), 60, false, 5);
    add(busPanel, "servis", Kind::Text, 6, row(busPanel, 1), 318, false, 40);

    // The five later fields are edited only when the table has them.
    for (const CardField& f : cardFields())
        if (f.optional && !table().hasField(f.name)) box(f.name)->setEnabled(false);

    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(nextNo_, &QPushButton::clicked, this, &StudentCard::proposeNumber);
    connect(address_, &QPushButton::clicked, this, &StudentCard::copyAddress);
    connect(bus_, &QPushButton::clicked, this, &StudentCard::pickBus);
    // add() has already connected this list to edited(). Qt runs slots in the order they were
    // connected, so the change is handled there first and chooseClass() fills stream and level
    // afterwards. The relation list below works the same way with chooseRelation().
    connect(combo("sinif"), &QComboBox::activated, this, &StudentCard::chooseClass);
    connect(combo("veliyakin"), &QComboBox::activated, this, [this] { chooseRelation(); });
}

void StudentCard::load() {
    // Branch and class lists of the register's hand-over cursors.
    QComboBox* okul = combo("okul");
    // A missing cursor leaves the list empty, and the card's own branch is still added further
    // down.
    if (kp::Table* s = kp::ws().get(QStringLiteral("sil_okul")))
        for (s->goTop(); !s->eof(); s->skip()) okul->addItem(kp::rtrim(s->c(QStringLiteral("sube"))));
    QComboBox* sinif = combo("sinif");
    // Items are added in cursor order from the first row, and chooseClass() depends on it: it
    // turns a list index back into a row number. Sorting or filtering this list would make it pick
    // the wrong class.
    if (kp::Table* s = kp::ws().get(QStringLiteral("sil_sinif")))
        for (s->goTop(); !s->eof(); s->skip()) sinif->addItem(kp::rtrim(s->c(QStringLiteral("sinifadi"))));
    // "Okulu": every school name the table already holds.
    QStringList schools = distinctValues(table(), QStringLiteral("gelokul2"));
    // A null QString equals an empty one, so this removes the blank school name.
    schools.removeAll(QString());
    combo("gelokul2")->addItems(schools);

    CardValues v;
    if (newMode_) {
        v = newCard();
    } else {
        // stored_ is the reference for the marks and for saveStudent's comparison, so it has to
        // hold the row as it was when the card opened. In new mode it stays empty.
        stored_ = loadCard(table());
        v = stored_;
        combo("veliyakin")->addItems(relationList(v.value("veliyakin").toText()));
    }
    if (newMode_) combo("veliyakin")->addItems(relationList({}));
    // Branch code and name are left out because one list entry shows both. That entry is looked up
    // below and added when the list does not have it, so a student of an unlisted branch keeps his
    // code.
    for (auto it = v.constBegin(); it != v.constEnd(); ++it)
        if (it.key() != QLatin1String("okul") && it.key() != QLatin1String("gelokul")) setValue(it.key(), it.value());
    const QString entry = branchEntry(v.value("okul").toText());
    if (okul->findText(entry) < 0) okul->addItem(entry);
    okul->setCurrentIndex(okul->findText(entry));
    if (!newMode_ && !ctx().a_resimyer.isEmpty()) {
        QPixmap pix;
        // Scaled to fit inside the frame: the label is 96 x 108, which leaves 92 x 104, so a 300 x
        // 400 picture becomes 78 x 104. A file that does not load leaves the label empty.
        if (pix.load(ctx().a_resimyer)) photo_->setPixmap(pix.scaled(photo_->size() - QSize(4, 4), Qt::KeepAspectRatio));
    }
    // Marks come last because mark() compares what the boxes show with stored_, so all values must
    // be in place first.
    for (auto it = boxes_.constBegin(); it != boxes_.constEnd(); ++it)
        if (it->marked) mark(it.key());
}

// The field must be one that add() created; unlike setValue() there is no test for an unknown
// name. Disabled boxes are read too, and leaving them out is up to values().
kp::Value StudentCard::valueOf(const QString& field) const {
    const Box b = boxes_.value(field);
    switch (b.kind) {
    case Kind::Text: return kp::Value(static_cast<QLineEdit*>(b.widget)->text());
    case Kind::Number:
    case Kind::Date: {
        // A box that does not read (yet) counts as empty for the marks; saving refuses it.
        const kp::Result<kp::TypedValue> r = readBox(static_cast<QLineEdit*>(b.widget));
        if (r) return r.value().value;
        return b.kind == Kind::Date ? kp::Value(QDate()) : kp::Value(0);
    }
    case Kind::Tick: return kp::Value(static_cast<QCheckBox*>(b.widget)->isChecked() ? 1 : 0);
    case Kind::List:
    case Kind::EditableList: return kp::Value(static_cast<QComboBox*>(b.widget)->currentText());
    }
    return {};
}

// Shows a value without marking it or mirroring it. A field without a box is ignored, so load()
// can pass every value it has.
void StudentCard::setValue(const QString& field, const kp::Value& v) {
    const Box b = boxes_.value(field);
    if (!b.widget) return;
    switch (b.kind) {
    case Kind::Text: static_cast<QLineEdit*>(b.widget)->setText(kp::rtrim(v.toText())); break;
    case Kind::Number:
    case Kind::Date: showValue(static_cast<QLineEdit*>(b.widget), v); break;
    // Only a value that rounds to 1 ticks the box; 0 or 2 leaves it clear.
    case Kind::Tick: static_cast<QCheckBox*>(b.widget)->setChecked(qRound(v.toNumber()) == 1); break;
    case Kind::List:
    case Kind::EditableList: {
        auto* c = static_cast<QComboBox*>(b.widget);
        const QString text = kp::rtrim(v.toText());
        int i = c->findText(text);
        // A stored text that is not among the items is appended. Otherwise the list would show
        // nothing and the next save would take the empty text as a change. The search is exact and
        // case-sensitive, so "Erkek" would become an item beside "ERKEK".
        if (i < 0 && !text.isEmpty()) {
            c->addItem(text);
            i = c->count() - 1;
        }
        // An empty text without a blank item gives index -1, which clears the selection.
        c->setCurrentIndex(i);
        if (b.kind == Kind::EditableList) c->setEditText(text);
        break;
    }
    }
}

CardValues StudentCard::values() const {
    CardValues v;
    for (auto it = boxes_.constBegin(); it != boxes_.constEnd(); ++it) {
        // Disabled boxes belong to optional fields the table does not have, so they must not reach
        // the save.
        if (!it->widget->isEnabled()) continue;
        v.insert(it.key(), valueOf(it.key()));
    }
    const QString entry = combo("okul")->currentText();
    // Replaces the whole list entry the loop stored under okul with its code, and adds the name as
    // gelokul, which has no box of its own.
    v.insert(QStringLiteral("okul"), kp::Value(entryCode(entry)));
    v.insert(QStringLiteral("gelokul"), kp::Value(entryName(entry)));
    return v;
}

QColor StudentCard::textColour(const QString& field) const {
    return boxes_.value(field).widget->property("markColour").value<QColor>();
}

void StudentCard::paint(QWidget* w, const QColor& c) {
    // The colour is kept as a property as well, because textColour() reads it from there and not
    // from the style sheet. The box must have been painted once before its colour is asked for.
    w->setProperty("markColour", c);
    w->setStyleSheet(QStringLiteral("color: %1").arg(c.name()));
}

void StudentCard::mark(const QString& field) {
    const Box b = boxes_.value(field);
    if (!b.marked) return;
    paint(b.widget, markColour(markOf(newMode_, stored_.value(field), valueOf(field))));
}

// Runs after each user change of a box. With the relation "Baba", typing in babatel2 splits into
// "baba" and "tel2" and copies the text to velitel2, while typing in velitc copies to babatc. A
// field such as babaoz is not mirrored, since "oz" is not a shared ending.
void StudentCard::edited(const QString& field) {
    // A parent who is the guardian: the shared person boxes stay equal.
    if (!mirroring_ && field.size() > 4) {
        const QString prefix = field.left(4), ending = field.mid(4);
        const QString parent = mirroredParent(combo("veliyakin")->currentText());
        if (!parent.isEmpty() && personFields().contains(ending) &&
            (prefix == parent || prefix == QLatin1String("veli"))) {
            const QString other = (prefix == parent ? QStringLiteral("veli") : parent) + ending;
            mirroring_ = true;
            setValue(other, valueOf(field));
            mirroring_ = false;
            // The other box was set from code, so its own signal did not run and its mark has to
            // be renewed here.
            mark(other);
        }
    }
    mark(field);
}

// Returns true only when the row was stored. After a refusal the dialog stays open with everything
// typed, so the user can correct it and press the button again.
bool StudentCard::save() {
    // Every box is read before anything is written: the first that does not hold what its field
    // takes is refused with its message and keeps what was typed.
    for (const QString& field : order_) {
        const Box b = boxes_.value(field);
        if (!b.widget->isEnabled() || b.kind == Kind::Tick || b.kind == Kind::List || b.kind == Kind::EditableList) continue;
        // This check has to come before values(), because valueOf() turns an unreadable number
        // into 0 and an unreadable date into an empty one, which would then be saved.
        if (!takeBox(static_cast<QLineEdit*>(b.widget))) return false;
    }
    const CardValues v = values();
    const SaveResult r = saveStudent(table(), newMode_, v, newMode_ ? nullptr : &stored_);
    if (r.outcome != SaveOutcome::Saved) return false;
    if (!pendingPhoto_.isEmpty()) {
        // Only a new card has a pending photo. It is copied after the save because the file is
        // named from adisoyadi, read here from the saved row. If the copy fails, the message is
        // shown but the student stays saved and the card closes.
        if (kp::Status s = saveStudentPhoto(pendingPhoto_, table().c(QStringLiteral("adisoyadi")), false); !s.ok())
            kp::dialogs().wait(s.message());
        kp::ws().select(ctx().ogrdosya);
    }
    accept();
    return true;
}

void StudentCard::proposeNumber() {
    // An empty level reads as 0, which makes nextNumber() look at all students.
    edit("no")->setText(QString::number(nextNumber(table(), valueOf("seviye").toText().toInt())));
}

void StudentCard::copyAddress() {
    for (int i = 1; i <= 3; ++i) {
        const QString to = QStringLiteral("veliadr%1").arg(i);
        setValue(to, valueOf(QStringLiteral("ogradr%1").arg(i)));
        // Painted as changed without comparing, even where the copied line equals the stored one.
        paint(box(to), markColour(Mark::Changed));
    }
}

// Fills the guardian's panel for the chosen relation: from the father's or mother's boxes as they
// stand now, or, when no parent is mirrored, from the values the card opened with. In new mode
// those are empty. Whatever was typed in these nine guardian boxes before is replaced.
void StudentCard::chooseRelation() {
    const QString parent = mirroredParent(combo("veliyakin")->currentText());
    mirroring_ = true;
    for (const QString& ending : personFields()) {
        const QString to = QStringLiteral("veli") + ending;
        setValue(to, parent.isEmpty() ? stored_.value(to) : valueOf(parent + ending));
        mark(to);
    }
    mirroring_ = false;
    mark("veliyakin");
    // The guardian's panel, captions included, takes the relation box's colour.
    const QColor c = textColour("veliyakin");
    for (QWidget* w : guardian_->findChildren<QWidget*>())
        if (w != box("veliyakin")) w->setStyleSheet(QStringLiteral("color: %1").arg(c.name()));
}

void StudentCard::chooseClass(int index) {
    kp::Table* s = kp::ws().get(QStringLiteral("sil_sinif"));
    // List indexes start at 0 and rows at 1, so the first item is row 1. An item that setValue()
    // appended for an unlisted class lies past the cursor's rows; when go() fails, stream and
    // level stay as they are.
    if (!s || index < 0 || !s->go(index + 1)) return;
    setValue("bolum", kp::Value(s->c(QStringLiteral("bolum"))));
    setValue("seviye", kp::Value(s->n(QStringLiteral("seviye"))));
}

// The bus form gets the current number and route through ctx() and leaves its choice in the same
// two variables. They are filled beforehand so that a form closed without touching them gives the
// boxes their old contents back.
void StudentCard::pickBus() {
    Context& c = ctx();
    c.aserno = valueOf("servisplk").toText().toInt();
    c.aguzergah = valueOf("servis").toText();
    openForm(QStringLiteral("sersec"), this);
    setValue("servisplk", kp::Value(c.aserno));
    setValue("servis", kp::Value(c.aguzergah));
}

void StudentCard::pickPhoto() {
    kp::Table& t = table();
    if (t.reccount() == 0) return;
    const QString file = kp::dialogs().openFile(u8("Öğrenci resmi"), QString(), u8("Resim (*.jpg *.gif)"));
    // An empty name, as after a cancelled dialog, and names of up to three characters count as no
    // choice.
    if (file.size() <= 3) return;
    QPixmap pix;
    if (newMode_) {
        // The picture is named after the student, who has no stored name yet: it is copied when
        // the card saves him.
        pendingPhoto_ = file;
        if (pix.load(file)) photo_->setPixmap(pix.scaled(photo_->size() - QSize(4, 4), Qt::KeepAspectRatio));
        return;
    }
    const QString name = t.c(QStringLiteral("adisoyadi"));
    // In change mode the picture is copied at once, under the name stored in the row and not the
    // one typed in the boxes. Leaving the card without saving therefore does not undo it.
    if (kp::Status s = saveStudentPhoto(file, name, true); !s.ok()) {
        kp::dialogs().wait(s.message());
    } else if (pix.load(photoPath(kp::trim(name)))) {
        photo_->setPixmap(pix.scaled(photo_->size() - QSize(4, 4), Qt::KeepAspectRatio));
    }
    // Makes the register's table the selected one again, whether or not the copy worked.
    kp::ws().select(ctx().ogrdosya);
}

void StudentCard::keyPressEvent(QKeyEvent* e) {
    // The close picture is the only way out; Escape does not close the form.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

// Receives the events of the photo and the date boxes, on which this filter was installed. A
// handled double click returns true and goes no further, so a date box does not select text as
// well.
bool StudentCard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == photo_) {
            pickPhoto();
            return true;
        }
        if (auto* e = qobject_cast<QLineEdit*>(watched)) {
            // A date box: the shared date picker on its date.
            Context& c = ctx();
            // The picker works on ctx().ilktar, which other code shares, so the old value is put
            // back afterwards on both the chosen and the cancelled path.
            const QDate keep = c.ilktar;
            // An empty masked box reads as "//", which is no valid date, so the picker then starts
            // on today.
            c.ilktar = kp::parseDmy(e->text()).isValid() ? kp::parseDmy(e->text()) : kp::clock().today();
            if (tarihdegistir(this, DateMode::Single) && c.ilktar.isValid()) {
                e->setText(kp::dmy(c.ilktar));
                // setText() does not emit textEdited, so the call is made by hand; it marks the
                // box and carries, for example, babadt over to velidt.
                edited(e->objectName());
            }
            c.ilktar = keep;
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Blocks until the card closes. True means that save() accepted the dialog; the close picture
// gives false.
bool tekog(QWidget* parent) {
    StudentCard card(parent);
    return card.exec() == QDialog::Accepted;
}

}  // namespace kc::students
