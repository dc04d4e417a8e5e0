/*
 * Builds a tab widget of fifteen pages over the current row of the register's table, and moves
 * values between that row and the widgets. The constructor creates all pages once; fill() then
 * loads just the page that is showing, finding widgets through maps keyed by field name. Most
 * edits go back through store(), which writes in place and puts the register's table back in use.
 * While fill() runs, filling_ is true so that handlers do not write loaded values back. The note
 * is the exception: commitNote() saves it later, against the record it was loaded from.
 */
#include "students/pagesform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <array>

#include "core/context.h"
#include "core/datepicker.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/noteform.h"
#include "students/pages.h"
#include "students/printpage.h"
#include "students/register.h"
#include "students/studentlist.h"
#include "students/transfers.h"

namespace kc::students {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

constexpr int kRow = 25;  // one line of boxes

// Page 1's boxes that take typing without storing it.
const QStringList& typedNotStored() {
    // Page 1 opens a box of its columns for typing when its field stands here and makes it
    // read-only otherwise: "servis" can be typed into, "ograd" cannot. No handler on the page
    // writes these fields, so typed text lasts until the next fill() of the page.
    static const QStringList f = {"danisman", "servis", "servisplk", "yurtblok", "yurtkat", "yurtoda"};
    return f;
}

// Page 13's boxes, stored by its "Kaydet".
const QStringList& schoolFields() {
    // The order matters: buildSchool() pairs entry i with caption i and loops to 7, so a field
    // added, dropped or moved here needs the same change in the captions and in the loop count.
    static const QStringList f = {"puansbs", "puandip", "gelokul2", "gelokulno", "gelokulsin", "hax1", "hax2"};
    return f;
}

// Marks a box of page 13 as edited but not yet saved; both saving and reloading the page paint it
// white again.
const QColor kChanged(255, 255, 0);

// An invalid colour, which is what {} gives, means back to white.
void paint(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c.isValid() ? c : QColor(Qt::white));
    w->setPalette(p);
}

// The argument of transfer(), naming which of the three row operations to run.
enum { kToNextSeason, kToRegistered, kCopy };

}  // namespace

// The build calls run in tab order, and that order is a contract: fill() compares currentIndex()
// with the page constants and looks pages up with widget(). A page inserted or moved here shifts
// every later index, so the constants must move with it. The two pages made by a bare page() call
// hold their places in that count, though fill() has nothing to load for them.
StudentPages::StudentPages(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("sayfalar"));
    setUsesScrollButtons(true);
    // Fifteen captions on one row of tabs.
    QFont f = tabBar()->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    tabBar()->setFont(f);
    tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 3px 4px; border: 1px solid #a0a0a0; border-bottom: none; background: #e4e4e4; }"
        "QTabBar::tab:selected { background: white; }"));
    // Read before any page is built, because the builders use it to enable their combos, spin
    // boxes, ticks and note. It is not read again, so a right that changes while the widget lives
    // does not change what is enabled.
    editable_ = yetkiVar(RightStudents, LevelSave);
    buildGeneral();
    buildParents();
    page(u8("SMS"));
    addTab(new PrintPage(this), u8("Yazıcı"));
    buildInstalments();
    buildNote();
    buildDocuments();
    buildSessions();
    buildAttendance();
    buildNotes(false);
    buildNotes(true);
    buildHomework();
    buildSchool();
    page(u8("Sınavlar"));
    buildOperations();
    // Connected after the pages exist, since adding the first tab already raises currentChanged.
    // On a tab change the note is committed first, because the refresh asked for by the signal may
    // load another text into the editor.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        commitNote();
        emit rowChangeWanted();
    });
}

// Looks the table up anew on each call, as the register can switch ctx().ogrdosya between calls.
// An alias that is not one of the student tables falls back to "ogrenci", so callers get a student
// table in any case.
kp::Table& StudentPages::table() const {
    const QString& alias = ctx().ogrdosya;
    return kp::ws()[studentTables().contains(alias) ? alias : QStringLiteral("ogrenci")];
}

QWidget* StudentPages::page(const QString& caption) {
    auto* p = new QWidget(this);
    addTab(p, caption);
    return p;
}

// The field name serves as object name and as key in boxes_, which is how fillBoxes() and the save
// handlers find the box. A field can therefore have one box in the whole widget: a second one
// under the same name would take over the entry and the first would no longer be filled. Positions
// count from the parent p, which may be a frame inside a page.
QLineEdit* StudentPages::addBox(QWidget* p, const QString& field, int x, int y, int w, bool readOnly) {
    auto* e = new QLineEdit(p);
    e->setObjectName(field);
    e->setGeometry(x, y, w, 22);
    e->setReadOnly(readOnly);
    boxes_[field] = e;
    return e;
}

QPushButton* StudentPages::addButton(QWidget* p, const QString& caption, int x, int y, int w, int h) {
    auto* b = new QPushButton(caption, p);
    b->setGeometry(x, y, w, h);
    // Without this, Enter pressed in a line edit inside a dialog could click one of these buttons.
    b->setAutoDefault(false);
    return b;
}

// Makes a list with its model and registers both under the alias, for fillGrid() and the note
// buttons to use. The list and its source table share one position: choosing a row moves the
// table, and fillGrid() moves the row after the table.
QTableView* StudentPages::addGrid(QWidget* p, const QString& alias,
                                  const std::vector<std::pair<QString, QString>>& columns, int x, int y, int w, int h) {
    std::vector<TableGridModel::Column> cols;
    for (const auto& [field, caption] : columns) cols.push_back({field, caption});
    auto* model = new TableGridModel(this, cols);
    auto* g = new QTableView(p);
    g->setObjectName(alias);
    g->setGeometry(x, y, w, h);
    g->setModel(model);
    listGridLook(g, 18);
    g->horizontalHeader()->setStretchLastSection(true);
    g->horizontalHeader()->setDefaultSectionSize(92);
    // Aliases starting with "l_" are per-student cursors that do not exist yet at this point;
    // fillGrid() builds and binds them when their page is first shown. The others are ordinary
    // tables and are bound at once.
    if (!alias.startsWith(QLatin1String("l_"))) model->bind(kp::ws().get(alias));
    // A row chosen in the list is the source's current row (the note editor changes that one).
    connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [model](const QModelIndex& i) {
        // A row without a record, as when the selection is cleared, gives no number above 0 and
        // leaves the table where it stands.
        if (kp::Table* t = model->table(); t && model->recordAt(i.row()) > 0) t->go(model->recordAt(i.row()));
    });
    grids_[alias] = g;
    models_[alias] = model;
    return g;
}

// ---------------------------------------------------------------- page 1

void StudentPages::buildGeneral() {
    // Lays out three columns of fields and a fourth block of controls that store in different
    // ways: a club is written as soon as it is picked, while the reference, the registrar and the
    // leaving date wait for their own save buttons.
    QWidget* p = page(u8("Genel Bilgiler"));
    struct Item {
        const char* caption;
        const char* field;
    };
    const std::vector<std::vector<Item>> columns = {
        {{"Adı", "ograd"}, {"Soyadı", "ogrsoy"}, {"Ev Tel", "ogrtel1"}, {"Cep Tel", "ogrtel2"},
         {"T.C. Kimlik", "ogkimno"}, {"E-mail", "ogrmail"}, {"Adres", "ogradr1"}, {"", "ogradr2"}, {"", "ogradr3"}},
        {{"Kayıt tarihi", "kayittar"}, {"Cinsiyeti", "cins"}, {"Kayıt durumu", "kayittur"}, {"Burs %", "bursoran"},
         {"Doğum Yeri", "dogyer"}, {"Doğum Tarihi", "dogtar"}, {"Kan Grubu", "ogrkan"}, {"Uyruğu", "ulke"},
         {"Danışman Öğrtm.", "danisman"}},
        {{"İli", "nufil"}, {"İlçesi", "nufilce"}, {"Mahalle", "nufmah"}, {"Cilt No", "nufcilt"},
         {"Sayfa No", "nufsayfa"}, {"Sıra No", "nufsira"}, {"Verildiği Yer", "veryer"}, {"Veriliş Tar.", "vertar"},
         {"Servis güzergahı", "servis"}, {"Servis Araç No", "servisplk"}},
    };
    int x = 6;
    for (const auto& col : columns) {
        int y = 6;
        for (const Item& it : col) {
            // An empty caption marks a continuation line, such as the second and third address
            // lines; its box still takes its place in the column.
            if (*it.caption) placeLabel(u8(it.caption), p, x, y, 106);
            const QString field = QString::fromLatin1(it.field);
            addBox(p, field, x + 106, y, 122, !typedNotStored().contains(field));
            y += kRow;
        }
        // A label of 106 and a box of 122 take 228, which leaves a gap of 6. After three columns x
        // is 6 + 3 * 234 = 708, where the dormitory block starts.
        x += 234;
    }
    // Dormitory, clubs, reference, registrar.
    int y = 6;
    placeLabel(u8("Yatılı / Yurt"), p, x, y, 100);
    y += kRow;
    placeLabel(u8("Blok No:"), p, x, y, 52);
    addBox(p, "yurtblok", x + 52, y, 40, false);
    placeLabel(u8("Kat No:"), p, x + 96, y, 46);
    addBox(p, "yurtkat", x + 142, y, 40, false);
    placeLabel(u8("Oda No:"), p, x + 186, y, 50);
    addBox(p, "yurtoda", x + 234, y, 40, false);
    y += kRow;
    placeLabel(u8("Eğitici Kulüpler"), p, x, y, 100);
    for (int i = 0; i < 3; ++i) {
        auto* c = new QComboBox(p);
        c->setObjectName(QStringLiteral("kulup%1").arg(i + 1));
        c->setGeometry(x + 100, y, 174, 22);
        for (const QString& name : ctx().kulupler.items) c->addItem(kp::rtrim(name));
        c->setEnabled(editable_);
        connect(c, &QComboBox::activated, this, [this, c, i] {
            // The loop counter is captured by value, so each combo writes its own field: the
            // second one, with i = 1, writes "kulup2".
            if (!filling_) store({{QStringLiteral("kulup%1").arg(i + 1), c->currentText()}});
        });
        clubs_[size_t(i)] = c;
        y += kRow;
    }
    placeLabel(u8("Kayıt Referans"), p, x, y, 100);
    addBox(p, "referans", x + 100, y, 174, false)->setMaxLength(25);
    y += kRow;
    placeLabel(u8("Kaydı Alan"), p, x, y, 100);
    addBox(p, "kulup4", x + 100, y, 174, false)->setMaxLength(25);
    y += kRow;
    QPushButton* save = addButton(p, u8("Kaydet"), x + 194, y, 80);
    save->setObjectName(QStringLiteral("kaydet_genel"));
    connect(save, &QPushButton::clicked, this, [this] {
        if (!yetkiKontrol(RightStudents, LevelSave)) return;
        // kulup4 is a plain text box saved here together with referans in one write; it is not one
        // of the three club combos, which store kulup1 to kulup3 by themselves.
        store({{"referans", boxes_["referans"]->text()}, {"kulup4", boxes_["kulup4"]->text()}});
    });
    y += kRow + 4;
    // The leaving date of a withdrawn student.
    leaving_ = new QFrame(p);
    static_cast<QFrame*>(leaving_)->setFrameShape(QFrame::StyledPanel);
    leaving_->setGeometry(x, y, 274, 32);
    placeLabel(u8("Ayrılış Tarihi"), leaving_, 6, 5, 90);
    // This box is a child of the frame and not of the page, which is why the General case of
    // fill() tests for both parents when it collects its boxes.
    QLineEdit* aytar = addBox(leaving_, "aytar", 96, 5, 90, false);
    aytar->setInputMask(QStringLiteral("99/99/9999"));
    QPushButton* saveDate = addButton(leaving_, u8("Kaydet"), 190, 3, 80);
    saveDate->setObjectName(QStringLiteral("kaydet_aytar"));
    connect(saveDate, &QPushButton::clicked, this, [this, aytar] {
        if (!yetkiKontrol(RightStudents, LevelSave)) return;
        QDate d;
        // readTypedDate() has already told the user what is wrong with the date, so the handler
        // just leaves without writing.
        if (!readTypedDate(aytar->text(), &d)) return;
        store({{"aytar", d}});
    });
    // Decided once, when the page is built, from the register's mode at that moment; fill() does
    // not change it.
    leaving_->setVisible(modeOf(ctx().ogrdosya) == RegisterMode::Withdrawn);
}

// ---------------------------------------------------------------- page 2

void StudentPages::buildParents() {
    // Father and mother boxes are made in pairs by joining a prefix and an ending: "baba" + "tc"
    // gives babatc and "anne" + "tc" gives annetc. The endings array must keep the order of the
    // captions array, as both are read with the same index.
    QWidget* p = page(u8("Veli bilgi"));
    const char* rows[] = {"Adı soyadı", "TC Kimlik", "Telefon (İş)", "Telefon (Cep)", "Meslek",
                          "Eğitim Seviyesi", "Doğum Yeri", "Doğum Tarihi", "Mail adresi"};
    const char* ends[] = {"adi", "tc", "tel1", "tel2", "mes", "egt", "dy", "dt", "mail"};
    placeLabel(u8("BABA"), p, 112, 4, 170)->setAlignment(Qt::AlignCenter);
    placeLabel(u8("ANNE"), p, 288, 4, 170)->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 9; ++i) {
        const int y = 26 + i * 24;
        placeLabel(u8(rows[i]), p, 6, y, 104);
        addBox(p, QStringLiteral("baba") + QLatin1String(ends[i]), 112, y, 170);
        addBox(p, QStringLiteral("anne") + QLatin1String(ends[i]), 288, y, 170);
    }
    struct Tick {
        const char* caption;
        const char* field;
        int x, y;
    };
    const Tick tickList[] = {{"Baba Vefat", "babasag", 6, 248}, {"Baba Üvey", "babaoz", 112, 248},
                             {"Anne Vefat", "annesag", 218, 248}, {"Anne Üvey", "anneoz", 324, 248},
                             {"Anne - Baba ayrı", "evliler", 6, 272}};
    for (const Tick& t : tickList) {
        auto* c = new QCheckBox(u8(t.caption), p);
        c->setObjectName(QString::fromLatin1(t.field));
        c->setGeometry(t.x, t.y, 150, 22);
        // The ticks are for display: they stay disabled whatever the user's rights, and no handler
        // stores them.
        c->setEnabled(false);
        ticks_[QString::fromLatin1(t.field)] = c;
    }
    const int x = 480;
    struct Guardian {
        const char* caption;
        std::vector<const char*> fields;
    };
    const Guardian g[] = {{"Veli Yakınlık", {"veliyakin"}},   {"Veli Adı soyadı", {"veliadi"}},
                          {"Veli TC Kimlik", {"velitc"}},     {"Telefon (İş / Cep)", {"velitel1", "velitel2"}},
                          {"Meslek", {"velimes"}},            {"Eğitim Seviyesi", {"veliegt"}},
                          {"Doğum Yeri/Tarihi", {"velidy", "velidt"}}, {"Mail adresi", {"velimail"}},
                          {"Veli Adresi", {"veliadr1"}},      {"", {"veliadr2"}},
                          {"", {"veliadr3"}}};
    int y = 4;
    for (const Guardian& r : g) {
        if (*r.caption) placeLabel(u8(r.caption), p, x, y, 120);
        // Two boxes of 188 with a gap of 4 come to 380, the width of a single box, so both kinds
        // of row end at the same edge.
        const int w = r.fields.size() == 1 ? 380 : 188;
        int bx = x + 122;
        for (const char* f : r.fields) {
            addBox(p, QString::fromLatin1(f), bx, y, w);
            bx += w + 4;
        }
        y += 24;
    }
}

// ---------------------------------------------------------------- pages 5, 6, 7

void StudentPages::buildInstalments() {
    QWidget* p = page(u8("Taksitler"));
    QTableView* g = addGrid(p, QStringLiteral("l_muh"),
                            {{"taksit", u8("Taksit")}, {"vadetar", u8("Vade Tarihi")}, {"miktar", u8("Miktar")},
                             {"odenen", u8("Ödenen")}, {"kalan", u8("Kalan")}, {"belgeno", u8("Belge No")},
                             {"tmiktar", u8("Toplam")}, {"todenen", u8("Top. Ödenen")}, {"tkalan", u8("Top. Kalan")},
                             {"adisoyadi", u8("Adı Soyadı")}},
                            4, 4, 984, 284);
    // The test is for exactly zero, not for zero or less. 500 due and 500 paid gives 0 and the
    // paid colour; 500 due and 600 paid gives -100 and stays white.
    models_[QStringLiteral("l_muh")]->setRowColour([](const kp::Table& r) {
        return r.n(QStringLiteral("miktar")) - r.n(QStringLiteral("odenen")) == 0
                   ? QColor(kPaidRgb[0], kPaidRgb[1], kPaidRgb[2])
                   : QColor(Qt::white);
    });
    // Rights count from 1 and the array from 0, hence the - 1. Without the accounting right the
    // tab remains, with its list hidden, so the page indices do not shift.
    g->setVisible(ctx().hyetki[size_t(RightAccounting - 1)] > 0);
}

void StudentPages::buildNote() {
    QWidget* p = page(u8("Açıklama"));
    note_ = new QPlainTextEdit(p);
    note_->setObjectName(QStringLiteral("aciklama"));
    note_->setGeometry(4, 4, 984, 284);
    note_->setReadOnly(!editable_);
    // Lets eventFilter() see the editor lose focus, which is one of the moments when the note is
    // saved.
    note_->installEventFilter(this);
}

void StudentPages::buildDocuments() {
    QWidget* p = page(u8("Evrak Takip"));
    for (int i = 0; i < 10; ++i) {
        auto* c = new QCheckBox(p);
        c->setObjectName(QStringLiteral("evrak%1").arg(i + 1));
        // Two columns of five: box i = 7 falls in column 7 / 5 = 1 and row 7 % 5 = 2, at x = 312
        // and y = 68.
        c->setGeometry(12 + (i / 5) * 300, 12 + (i % 5) * 28, 290, 24);
        connect(c, &QCheckBox::clicked, this, [this] {
            if (filling_) return;
            std::array<bool, 10> ticked{};
            // All ten boxes share one text field, so a click on one rewrites the flags of all.
            // Disabled boxes are read as well; leaving them out would lose the flags the row
            // already holds for them.
            for (int n = 0; n < 10; ++n) ticked[size_t(n)] = documents_[size_t(n)]->isChecked();
            store({{"evrak", documentFlags(ticked)}});
        });
        documents_[size_t(i)] = c;
    }
    placeLabel(u8("yapılan değişiklikler otomatik olarak kaydedilir."), p, 12, 160, 400);
    connect(addButton(p, u8("Evrak tanımları"), 640, 12, 160, 30), &QPushButton::clicked, this, [this] {
        ctx().kart_dosya = QStringLiteral("evrak");
        openForm(QStringLiteral("hazir_kart"), this);
        // The definitions may have been edited in the form, so captions and enabled states are
        // read again before the refresh is asked for.
        readDocumentCaptions();
        emit rowChangeWanted();
    });
    // The document reports come with the register's printouts.
    connect(addButton(p, u8("Evrak raporları"), 640, 48, 160, 30), &QPushButton::clicked, this, [] { printDocumentReport(); });
    readDocumentCaptions();
}

// Sets the ten captions and enables a box when the user may save and its definition allows it.
// When `evrak` is not open the boxes are left as they are.
void StudentPages::readDocumentCaptions() {
    kp::Table* evrak = kp::ws().get(QStringLiteral("evrak"));
    if (!evrak) return;
    const auto boxes = documentBoxes(*evrak);
    for (int i = 0; i < 10; ++i) {
        documents_[size_t(i)]->setText(boxes[size_t(i)].caption);
        documents_[size_t(i)]->setEnabled(editable_ && boxes[size_t(i)].enabled);
    }
}

// ---------------------------------------------------------------- page 8

void StudentPages::buildSessions() {
    // Holds four groups with separate ways of saving: the kiosk code, the fees and the card number
    // each have a button, while the two weekly limits are stored on every change. The lesson list
    // on the right is filled from a per-student cursor.
    QWidget* p = page(u8("Birebir"));
    placeLabel(u8(" Dokunmatik Ekran Giriş Şifresi"), p, 6, 6, 220);
    kiosk_ = addBox(p, "ogrpk", 226, 6, 80, false);
    kiosk_->setMaxLength(6);
    // The validator has to let a code be typed digit by digit, so it starts at 0. The real lower
    // bound of 100000 is tested on saving: 12 can be typed here, but setStudentKioskCode() refuses
    // it.
    kiosk_->setValidator(new QIntValidator(0, 999999, kiosk_));
    kiosk_->setEchoMode(QLineEdit::Password);
    showCode_ = new QCheckBox(u8("Şifreyi göster"), p);
    showCode_->setGeometry(312, 6, 110, 22);
    connect(showCode_, &QCheckBox::toggled, this, [this](bool on) {
        kiosk_->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
        kiosk_->setFocus();
    });
    QPushButton* saveCode = addButton(p, u8("Kaydet"), 424, 4, 60);
    saveCode->setObjectName(QStringLiteral("kaydet_sifre"));
    connect(saveCode, &QPushButton::clicked, this, &StudentPages::saveKioskCode);

    placeLabel(u8("Haftalık maksimum birebir sayısı"), p, 6, 40, 330);
    placeLabel(u8("Bir branştan alabileceği haftalık maksimum ders sayısı"), p, 6, 66, 330);
    const std::pair<const char*, int> spins[] = {{"bbmax1", 99}, {"bbmax2", 9}};
    for (int i = 0; i < 2; ++i) {
        auto* s = new QSpinBox(p);
        const QString field = QString::fromLatin1(spins[i].first);
        s->setObjectName(field);
        s->setRange(0, spins[i].second);
        s->setGeometry(340, 40 + i * 26, 60, 22);
        s->setEnabled(editable_);
        connect(s, &QSpinBox::valueChanged, this, [this, field](int v) {
            // valueChanged also fires when the program sets the value. Without the filling_ test,
            // loading a student would write to his row merely because his limits differ from those
            // of the student before.
            if (!filling_) store({{field, v}});
        });
        spins_[field] = s;
    }
    placeLabel(u8("Birebir sınırlamalarında yapılan değişiklikler otomatik olarak kaydedilir."), p, 6, 92, 480);

    const char* fees[] = {"Birebir ders saati ücreti", "Grup ders saati ücreti", "Sınıf ders saati ücreti"};
    for (int i = 0; i < 3; ++i) {
        placeLabel(u8(fees[i]), p, 6, 122 + i * kRow, 200);
        QLineEdit* e = addBox(p, QStringLiteral("bbucret%1").arg(i + 1), 206, 122 + i * kRow, 60, false);
        e->setMaxLength(4);
        e->setValidator(new QIntValidator(0, 9999, e));
        // The register's fee field: its four digits, no sign, no thousands point.
        bindToField(e, table(), QStringLiteral("bbucret%1").arg(i + 1), {false, false});
    }
    QPushButton* saveFees = addButton(p, u8("Kaydet"), 272, 170, 60);
    saveFees->setObjectName(QStringLiteral("kaydet_ucret"));
    connect(saveFees, &QPushButton::clicked, this, [this] {
        if (!yetkiKontrol(RightStudents, LevelSave)) return;
        // The three fees are read as their fields take them before any is written.
        std::vector<std::pair<QString, kp::Value>> v;
        for (int i = 1; i <= 3; ++i) {
            const QString f = QStringLiteral("bbucret%1").arg(i);
            const auto fee = takeBox(boxes_[f]);
            if (!fee) return;
            // The values are gathered first and handed to store() together, so a box that cannot
            // be taken ends the handler with the row untouched instead of saving the fees before
            // it.
            v.emplace_back(f, kp::Value(fee->whole()));
        }
        store(v);
    });
    placeLabel(u8("Kartlı geçiş sistemi Kart Numarası"), p, 6, 210, 226);
    addBox(p, "resimyer", 232, 210, 160, false)->setMaxLength(20);
    bindToField(boxes_["resimyer"], table(), QStringLiteral("resimyer"));
    QPushButton* saveCard = addButton(p, u8("Kaydet"), 398, 208, 60);
    saveCard->setObjectName(QStringLiteral("kaydet_kart"));
    connect(saveCard, &QPushButton::clicked, this, [this] {
        if (!yetkiKontrol(RightStudents, LevelSave)) return;
        const auto card = takeBox(boxes_["resimyer"]);
        // When takeBox() gives nothing, the stored card number stays as it was.
        if (card) store({{"resimyer", card->value}});
    });
    addGrid(p, QStringLiteral("l_birebir"),
            {{"derstar", u8("Tarih")}, {"saat1", u8("Saat")}, {"saat2", u8("Başlama")}, {"ogretmen", u8("Öğretmen")},
             {"ders", u8("Ders")}},
            500, 4, 488, 284);
}

// Goes round store(), because the code must pass the checks of setStudentKioskCode() before it is
// written. A refusal and a failed write come back in the same status and are shown alike, with the
// focus returned to the box for another try.
void StudentPages::saveKioskCode() {
    if (!yetkiKontrol(RightStudents, LevelSave)) return;
    kp::Table& t = table();
    // The check works on the table in use, so the register's table has to be selected before the
    // call.
    kp::ws().select(ctx().ogrdosya);
    if (kp::Status st = setStudentKioskCode(t, kiosk_->text()); !st) {
        kp::dialogs().wait(st.message());
        kiosk_->setFocus();
        return;
    }
}

// ---------------------------------------------------------------- pages 9 to 12

void StudentPages::buildAttendance() {
    QWidget* p = page(u8("Devamsızlık"));
    addGrid(p, QStringLiteral("l_devam"),
            {{"derstar", u8("Tarih")}, {"devtur", u8("Türü")}, {"saat", u8("Saat")}, {"aciklama", u8("Açıklama")},
             {"sinif", u8("Sınıf")}, {"no", u8("No")}, {"adisoyadi", u8("Adı Soyadı")}},
            4, 4, 740, 284);
    (new AttendanceReportPanel(p))->move(752, 4);
}

// One builder serves both note pages; the flag picks the table, v_ogrenci for interviews or
// r_ogrenci for guidance, along with the captions. The alias also goes into the name of the delete
// button, as in "sil_v_ogrenci", so the two can be told apart.
void StudentPages::buildNotes(bool interviews) {
    QWidget* p = page(interviews ? u8("Veli Görüşmeleri") : u8("Rehberlik Notları"));
    const QString alias = interviews ? QStringLiteral("v_ogrenci") : QStringLiteral("r_ogrenci");
    QTableView* g = addGrid(p, alias,
                            {{"aciklama", interviews ? u8("Görüşmeler") : u8("Notlar")},
                             {"bilgi", interviews ? u8("Görüşme bilgisi") : u8("Not Bilgisi")}},
                            4, 4, 830, 284);
    // Taller rows leave room for the wrapped text of a note.
    g->verticalHeader()->setDefaultSectionSize(54);
    g->setColumnWidth(0, 560);
    g->setWordWrap(true);
    connect(addButton(p, interviews ? u8("Yeni Görüşme") : u8("Yeni Not"), 844, 4, 144, 30), &QPushButton::clicked,
            this, [this, interviews] { openNote(interviews, true); });
    connect(addButton(p, u8("Değişiklik"), 844, 40, 144, 30), &QPushButton::clicked, this,
            [this, interviews] { openNote(interviews, false); });
    QPushButton* del = addButton(p, u8("Sil"), 844, 76, 144, 30);
    del->setObjectName(QStringLiteral("sil_") + alias);
    connect(del, &QPushButton::clicked, this, [this, interviews] { deleteNote(interviews); });
}

// The editor gets its orders through the shared context, not through arguments: gelen is "Y" for a
// new note and "D" for a change, gelyer is "V" or "R" for the kind. Both must be set before
// yenigorus() is called. Without a current student nothing is opened.
void StudentPages::openNote(bool interviews, bool newNote) {
    Context& c = ctx();
    if (c.a_ogrenci.isEmpty()) return;
    c.gelen = newNote ? QStringLiteral("Y") : QStringLiteral("D");
    c.gelyer = interviews ? QStringLiteral("V") : QStringLiteral("R");
    yenigorus(this);
    const QString alias = interviews ? QStringLiteral("v_ogrenci") : QStringLiteral("r_ogrenci");
    // Bound again so that the list takes in a row added or changed by the editor; after that the
    // register's table goes back into use, since the editor works on another one.
    models_[alias]->bind(kp::ws().get(alias));
    kp::ws().select(c.ogrdosya);
    emit rowChangeWanted();
    grids_[alias]->setFocus();
}

// Deletes the record the note table stands on, which is the row chosen in the list or the one
// fillGrid() placed. For a student without notes fillGrid() leaves the table past its end, and the
// eof test below stops the delete.
void StudentPages::deleteNote(bool interviews) {
    const QString alias = interviews ? QStringLiteral("v_ogrenci") : QStringLiteral("r_ogrenci");
    kp::Table* t = kp::ws().get(alias);
    // Only a note of the current student, chosen in the list.
    if (!t || t->eof() || ctx().a_ogrenci.isEmpty() || kp::trim(t->c(QStringLiteral("adisoyadi"))) != ctx().a_ogrenci)
        return;
    if (!yetkiKontrol(RightStudents, LevelDelete)) return;
    // No is the preselected answer, so pressing Enter by habit does not delete the note.
    if (kp::dialogs().message(u8("Kayıt silinecek, emin misiniz ?"), kp::Buttons::YesNo, QString(), kp::Icon::Question,
                              kp::Answer::No) != kp::Answer::Yes)
        return;
    if (kp::Status st = t->deleteRecord(); !st) kp::dialogs().wait(st.message());
    models_[alias]->bind(t);
    kp::ws().select(ctx().ogrdosya);
    emit rowChangeWanted();
}

// The date range lives in the context, where the date form changes it; the two boxes just show it.
// They are registered in boxes_ like field boxes, but fill() does not load them, because for this
// page it fills the list alone.
void StudentPages::buildHomework() {
    QWidget* p = page(u8("Ödev Takip"));
    addGrid(p, QStringLiteral("l_odev"),
            {{"odevtar", u8("Tarih")}, {"ogretmen", u8("Öğretmen")}, {"ders", u8("Ders")}, {"konu", u8("Konu")},
             {"soruadet", u8("Soru")}, {"kont_tar", u8("Kontrol")}, {"kont_puan", u8("Puan")},
             {"kont_soru", u8("Çözülen")}, {"kont_acik", u8("Açıklama")}, {"sure_gun", u8("Süre")}},
            4, 4, 760, 284);
    const int x = 772;
    std::array<QCheckBox*, 2> kinds{};
    for (int i = 0; i < 2; ++i) {
        auto* c = new QCheckBox(i == 0 ? u8("Kontrol edilen") : u8("Kontrol edilmeyen"), p);
        c->setGeometry(x, 4 + i * 24, 200, 22);
        c->setChecked(true);
        kinds[size_t(i)] = c;
    }
    placeLabel(u8("Başlama Tarihi"), p, x, 56, 100);
    ilktar_ = addBox(p, "ilktar", x + 100, 56, 110);
    placeLabel(u8("Bitiş Tarihi"), p, x, 82, 100);
    sontar_ = addBox(p, "sontar", x + 100, 82, 110);
    // Copies the range from the context into the boxes, with an invalid date shown as an empty
    // box. It is run after each change of the range, as nothing else keeps the two in step.
    auto showRange = [this] {
        const QDate a = ctx().ilktar, b = ctx().sontar;
        ilktar_->setText(a.isValid() ? kp::dmy(a) : QString());
        sontar_->setText(b.isValid() ? kp::dmy(b) : QString());
    };
    // The register opens with every homework up to a month ahead.
    ctx().ilktar = QDate();
    // The end is counted in days, not by calendar month: opened on 10 March, the range ends on 9
    // April.
    ctx().sontar = kp::clock().today().addDays(30);
    showRange();
    connect(addButton(p, u8("Tarih Değiştir"), x, 110, 210, 28), &QPushButton::clicked, this, [this, showRange] {
        tarihdegistir(this, DateMode::Range);
        showRange();
    });
    // The two ticks choose what is printed and do not filter the list on the page. The pointers
    // are copied into the handler because the local array is gone when the button is pressed.
    connect(addButton(p, u8("Ödevleri Yazdır"), x, 144, 210, 28), &QPushButton::clicked, this,
            [kinds] { printHomework(kinds[0]->isChecked(), kinds[1]->isChecked()); });
}

// ---------------------------------------------------------------- page 13

void StudentPages::buildSchool() {
    QWidget* p = page(u8("Okul Bilgileri"));
    placeLabel(u8("Bu bölüm öğrencinin kurum dışındaki okul bilgilerini kapsamaktadır."), p, 6, 6, 600);
    const char* captions[] = {"SBS / ÖSS Puanı", "Diploma puanı", "Okul Adı", "Okulundaki No",
                              "Okulundaki Sınıfı", "Fakülte", "Bölüm"};
    for (int i = 0; i < 7; ++i) {
        const int y = 34 + i * kRow;
        placeLabel(u8(captions[i]), p, 6, y, 130);
        const QString field = schoolFields()[i];
        if (field == QLatin1String("gelokul2")) {
            auto* c = new QComboBox(p);
            c->setObjectName(field);
            c->setEditable(true);
            c->setGeometry(136, y, 300, 22);
            if (kp::Table* s = kp::ws().get(QStringLiteral("d_okul")))
                for (s->goTop(); !s->eof(); s->skip()) c->addItem(kp::rtrim(s->c(QStringLiteral("d_ad"))));
            c->lineEdit()->setMaxLength(30);
            // The combo's inner line edit is registered in place of a box of its own, so that
            // filling, saving and colouring treat this field like the other six.
            boxes_[field] = c->lineEdit();
        } else {
            QLineEdit* e = addBox(p, field, 136, y, field.startsWith(QLatin1String("hax")) ? 300 : 120, false);
            if (field == QLatin1String("gelokulno")) e->setValidator(new QIntValidator(0, 99999, e));
            if (field == QLatin1String("gelokulsin")) e->setMaxLength(8);
            if (field.startsWith(QLatin1String("hax"))) e->setMaxLength(25);
        }
        QLineEdit* e = boxes_[field];
        // textEdited answers to typing and not to setText(), so loading a student does not turn
        // the boxes yellow.
        connect(e, &QLineEdit::textEdited, this, [e] { paint(e, kChanged); });
    }
    QPushButton* saveSchool = addButton(p, u8("Kaydet"), 356, 34 + 7 * kRow, 80);
    saveSchool->setObjectName(QStringLiteral("kaydet_okul"));
    connect(saveSchool, &QPushButton::clicked, this, [this] {
        if (!yetkiKontrol(RightStudents, LevelSave)) return;
        std::vector<std::pair<QString, kp::Value>> v;
        for (const QString& f : schoolFields()) {
            const QString text = boxes_[f]->text();
            // These three are stored as numbers. A decimal comma is turned into a point first, so
            // 87,5 reaches kp::val() as 87.5.
            if (f == QLatin1String("puansbs") || f == QLatin1String("puandip") || f == QLatin1String("gelokulno"))
                v.emplace_back(f, kp::val(QString(text).replace(u',', u'.')));
            else
                v.emplace_back(f, text);
        }
        store(v);
        for (const QString& f : schoolFields()) paint(boxes_[f], {});
    });
}

// ---------------------------------------------------------------- page 15

void StudentPages::buildOperations() {
    // Collects the operations that act on more than a field of the row: state support for one
    // student or the whole list, invoices, and sending or copying the student. Each of them puts
    // the register's table back in use when it ends.
    QWidget* p = page(u8("İşlemler"));
    placeLabel(u8("Sınıf Seviyesi"), p, 6, 6, 110);
    level_ = addBox(p, "seviye", 116, 6, 50);
    auto* group = new QFrame(p);
    group->setFrameShape(QFrame::StyledPanel);
    group->setGeometry(6, 36, 470, 150);
    placeLabel(u8("Eğitim Desteği"), group, 8, 8, 110);
    supportYes_ = new QRadioButton(u8("Evet"), group);
    supportYes_->setGeometry(120, 8, 60, 22);
    supportNo_ = new QRadioButton(u8("Hayır"), group);
    supportNo_->setGeometry(184, 8, 70, 22);
    auto* buttons = new QButtonGroup(group);
    // The button ids are the values written to goster: 1 for yes and 2 for no. Changing an id
    // changes what is stored.
    buttons->addButton(supportYes_, 1);
    buttons->addButton(supportNo_, 2);
    supportYes_->setEnabled(editable_);
    supportNo_->setEnabled(editable_);
    connect(buttons, &QButtonGroup::idClicked, this, [this](int id) {
        if (filling_) return;
        store({{"goster", id}});
        // The three amounts depend on goster, and store() does not recompute them, so a refresh is
        // asked for.
        emit rowChangeWanted();
    });
    placeLabel(u8("KASIM       ŞUBAT      HAZİRAN"), group, 8, 40, 300);
    for (int i = 0; i < 3; ++i) {
        // These boxes show computed amounts and belong to no field of the row; they are kept in
        // amounts_ and set directly by fill().
        amounts_[size_t(i)] = displayBox(group, "tesvik", 8 + i * 74, 62, 70);
        amounts_[size_t(i)]->setAlignment(Qt::AlignRight);
    }
    connect(addButton(group, u8("Tümünü işaretle"), 8, 100, 160, 30), &QPushButton::clicked, this, &StudentPages::markAll);
    // The invoices come with the accounting forms.
    connect(addButton(p, u8("Öğrenci Genel Fatura"), 500, 36, 220, 30), &QPushButton::clicked, this, [this] {
        openForm(QStringLiteral("fat2"), this);
        kp::ws().select(ctx().ogrdosya);
    });
    connect(addButton(p, u8("Eğitim Desteği Faturası"), 500, 72, 220, 30), &QPushButton::clicked, this, [this] {
        openForm(QStringLiteral("fattesvik"), this);
        kp::ws().select(ctx().ogrdosya);
    });
    connect(addButton(p, u8("Bir Sonraki Sezona gönder"), 740, 36, 240, 30), &QPushButton::clicked, this,
            [this] { transfer(kToNextSeason); });
    QPushButton* back = addButton(p, u8("Kayıtlı Öğrencilere Gönder"), 740, 72, 240, 30);
    // Bringing a student back to the registered ones makes no sense from that list itself, so the
    // button shows in the other modes.
    back->setVisible(modeOf(ctx().ogrdosya) != RegisterMode::Registered);
    connect(back, &QPushButton::clicked, this, [this] { transfer(kToRegistered); });
    connect(addButton(p, u8("Kopya Oluştur"), 740, 108, 240, 30), &QPushButton::clicked, this,
            [this] { transfer(kCopy); });
}

// Writes to many rows at once, hence both the rights check and the question before it. The list is
// refreshed even after a failure, because rows before the failing one may already have been
// marked.
void StudentPages::markAll() {
    if (!yetkiKontrol(RightStudents, LevelSave)) return;
    if (kp::dialogs().message(u8("Tüm kayıtlar eğitim desteği olarak işaretlenecek emin misiniz?"), kp::Buttons::OkCancel,
                              u8("Devlet teşviği"), kp::Icon::Question, kp::Answer::Ok) != kp::Answer::Ok)
        return;
    // The rows of the list: the table in use under its filters.
    kp::Table& t = table();
    if (auto r = markAllSupport(t, {}); !r) kp::dialogs().wait(r.status().message());
    kp::ws().select(ctx().ogrdosya);
    emit listMoved();
}

// Runs one of the three row operations on the current student. Past the end of the table there is
// no row to send, so nothing happens.
void StudentPages::transfer(int which) {
    kp::Table& t = table();
    kp::ws().select(ctx().ogrdosya);
    if (t.eof()) return;
    // Saves a pending note first, so that the row being sent or copied carries the text as typed.
    commitNote();
    switch (which) {
    case kToNextSeason: sendToNextSeason(t); break;
    case kToRegistered: bringToRegistered(t); break;
    case kCopy: copyStudent(t); break;
    }
    kp::ws().select(ctx().ogrdosya);
    emit listMoved();
}

// ---------------------------------------------------------------- filling and storing

QLineEdit* StudentPages::box(const QString& field) const {
    auto it = boxes_.find(field);
    return it == boxes_.end() ? nullptr : it->second;
}

QCheckBox* StudentPages::tick(const QString& field) const {
    auto it = ticks_.find(field);
    return it == ticks_.end() ? nullptr : it->second;
}

// Counted from 1 like the field names kulup1 to kulup3; numbers outside that range give null.
QComboBox* StudentPages::club(int n) const { return n >= 1 && n <= 3 ? clubs_[size_t(n - 1)] : nullptr; }
QCheckBox* StudentPages::documentBox(int n) const { return n >= 1 && n <= 10 ? documents_[size_t(n - 1)] : nullptr; }

QSpinBox* StudentPages::spin(const QString& field) const {
    auto it = spins_.find(field);
    return it == spins_.end() ? nullptr : it->second;
}

QTableView* StudentPages::grid(const QString& alias) const {
    auto it = grids_.find(alias);
    return it == grids_.end() ? nullptr : it->second;
}

// Returns the first button with that caption. "Kaydet" appears on several pages, so those buttons
// have to be found by their object names instead.
QPushButton* StudentPages::button(const QString& caption) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

// The common way for page handlers to write to the current student. The rights check is run again
// just for a user who had no save right when the pages were built. The values go to whatever row
// the table stands on, so a caller must not move the table beforehand.
void StudentPages::store(const std::vector<std::pair<QString, kp::Value>>& values) {
    if (!editable_ && !yetkiKontrol(RightStudents, LevelSave)) return;
    kp::Table& t = table();
    if (kp::Status st = writeInPlace(t, values); !st) kp::dialogs().wait(st.message());
    kp::ws().select(ctx().ogrdosya);
}

bool StudentPages::eventFilter(QObject* watched, QEvent* event) {
    // The event is still passed on below, so the editor handles losing its focus as usual.
    if (watched == note_ && event->type() == QEvent::FocusOut) commitNote();
    return QTabWidget::eventFilter(watched, event);
}

// Saves the note to the record it was loaded from, which need not be the current one. If the text
// came from record 12 and the table has moved on to 15, it goes to 12, writes, and returns to 15.
// The alias must match too, as record 12 of another table is another student. Repeated calls write
// nothing, because the stored text then equals the editor's.
void StudentPages::commitNote() {
    if (noteRecno_ <= 0 || noteAlias_ != ctx().ogrdosya || !editable_) return;
    kp::Table& t = table();
    const int here = t.eof() ? 0 : t.recno();
    if (t.go(noteRecno_) && !t.deleted() && t.memo(QStringLiteral("aciklama")) != note_->toPlainText()) {
        if (kp::Status st = writeInPlace(t, {{"aciklama", note_->toPlainText()}}); !st) kp::dialogs().wait(st.message());
    }
    // A table that stood past its end, or whose old row cannot be reached again, is put past its
    // end by stepping on from the last row.
    if (here == 0 || !t.go(here)) {
        t.goBottom();
        t.skip();
    }
}

// Loads the named boxes from the current row, formatting by field type: dates as day/month/year,
// numbers trimmed on both sides, texts on the right alone so that leading spaces survive. Past the
// end of the table, or for a field an older layout lacks, the box is emptied so that it does not
// keep the previous student's value.
void StudentPages::fillBoxes(const std::vector<QString>& fields) {
    const kp::Table& t = table();
    const bool on = !t.eof();
    for (const QString& f : fields) {
        QLineEdit* e = box(f);
        if (!e) continue;
        QString text;
        if (on && t.hasField(f)) {
            const kp::FieldDef& d = t.field(t.fieldIndex(f));
            if (d.type == 'D') text = t.d(f).isValid() ? kp::dmy(t.d(f)) : QString();
            else if (d.type == 'N') text = kp::trim(t.c(f));
            else text = kp::rtrim(t.c(f));
        }
        e->setText(text);
        // For the school name the line edit sits inside a combo, which has to be told the text as
        // well.
        if (auto* c = qobject_cast<QComboBox*>(e->parentWidget())) c->setCurrentText(text);
    }
}

// Brings a list to the current student. A per-student cursor is built first if it belongs to
// someone else; then the source table is placed on his first row and the list's selection follows
// it.
void StudentPages::fillGrid(const QString& alias) {
    QTableView* g = grid(alias);
    TableGridModel* m = models_[alias];
    if (!g || !m) return;
    const kp::Table& t = table();
    if (alias.startsWith(QLatin1String("l_"))) {
        // A history list holds the current student's rows, read through his name in its source
        // table when its page shows for him; kept while he stays the current student.
        const QString student = t.eof() ? QString() : t.c(QStringLiteral("adisoyadi"));
        // Both tests are needed. Before the first build builtFor_ gives an empty name, which would
        // equal the empty name used past the end of the table, and the cursor would never be made.
        if (!built_.contains(alias) || builtFor_.value(alias) != student) {
            built_.insert(alias);
            builtFor_[alias] = student;
            if (kp::Status st = buildHistoryOf(alias, student); !st) kp::dialogs().wait(st.message());
            // The cursor has just been rebuilt, so the model has to take the new table under the
            // alias before anything below asks for it.
            m->bind(kp::ws().get(alias));
            kp::ws().select(ctx().ogrdosya);
        }
    }
    kp::Table* src = m->table();
    if (!src) return;
    // The source follows the current student: on his first row, past its end when he has none.
    const bool found = !t.eof() && src->seek(t.c(QStringLiteral("adisoyadi")), true);
    if (!found) {
        src->goBottom();
        src->skip();
    }
    const int row = found ? m->rowOf(src->recno()) : -1;
    // The source already stands where it should; with signals on, selecting the row would run the
    // handler from addGrid() and move it a second time.
    QSignalBlocker block(g->selectionModel());
    // Covers a student without rows as well as a found record that the model does not list.
    if (row < 0) {
        g->selectionModel()->clear();
        g->scrollToBottom();
        return;
    }
    const QModelIndex i = m->index(row, 0);
    g->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    g->scrollTo(i, QAbstractItemView::PositionAtTop);
}

// Loads the page that is showing and no other, so each tab change needs another call. There must
// be no early return between setting and clearing filling_: the flag would stay on and the
// handlers that test it would stop storing.
void StudentPages::fill() {
    filling_ = true;
    const kp::Table& t = table();
    const bool on = !t.eof();
    // Gives 0 for a field that an older layout lacks and also past the end of the table, so the
    // callers need no tests of their own.
    auto number = [&](const char* f) { return on && t.hasField(QString::fromLatin1(f)) ? qRound(t.n(QString::fromLatin1(f))) : 0; };
    switch (currentIndex()) {
    case General: {
        std::vector<QString> fields;
        // boxes_ holds the fields of all pages, so the ones for this page are picked by their
        // parent widget.
        for (const auto& [f, e] : boxes_)
            if (e->parentWidget() == widget(General) || e->parentWidget() == leaving_)
                fields.push_back(f);
        fillBoxes(fields);
        for (int i = 0; i < 3; ++i) {
            const QString f = QStringLiteral("kulup%1").arg(i + 1);
            const QString v = on ? kp::rtrim(t.c(f)) : QString();
            const int at = clubs_[size_t(i)]->findText(v);
            // A club name that is not in the list shows the first entry. The row keeps its own
            // value, because the combos store on the user's pick and not on a change made here.
            clubs_[size_t(i)]->setCurrentIndex(at >= 0 ? at : 0);
        }
        break;
    }
    case Parents: {
        std::vector<QString> fields;
        for (const auto& [f, e] : boxes_)
            if (e->parentWidget() == widget(Parents)) fields.push_back(f);
        fillBoxes(fields);
        for (const auto& [f, c] : ticks_) c->setChecked(number(f.toLatin1().constData()) == 1);
        break;
    }
    case Instalments: fillGrid(QStringLiteral("l_muh")); break;
    case Note:
        note_->setPlainText(on ? t.memo(QStringLiteral("aciklama")) : QString());
        // Text, record number and alias must be set together, since commitNote() uses the last two
        // to decide where the text goes. Record 0, used past the end, keeps it from writing at
        // all.
        noteRecno_ = on ? t.recno() : 0;
        noteAlias_ = ctx().ogrdosya;
        break;
    case Documents: {
        const auto ticked = documentTicks(on ? t.c(QStringLiteral("evrak")) : QString());
        for (int i = 0; i < 10; ++i) documents_[size_t(i)]->setChecked(ticked[size_t(i)]);
        break;
    }
    case Sessions:
        fillBoxes({"ogrpk", "bbucret1", "bbucret2", "bbucret3", "resimyer"});
        // A spin box clamps what it is given: a stored 120 in bbmax1, whose range ends at 99,
        // shows as 99. filling_ keeps that clamped value from being written to the row.
        for (const auto& [f, s] : spins_) s->setValue(number(f.toLatin1().constData()));
        fillGrid(QStringLiteral("l_birebir"));
        break;
    case Attendance: fillGrid(QStringLiteral("l_devam")); break;
    case Guidance: fillGrid(QStringLiteral("r_ogrenci")); break;
    case Interviews: fillGrid(QStringLiteral("v_ogrenci")); break;
    case Homework: fillGrid(QStringLiteral("l_odev")); break;
    case School: {
        std::vector<QString> fields(schoolFields().begin(), schoolFields().end());
        fillBoxes(fields);
        for (const QString& f : schoolFields()) paint(boxes_[f], {});
        break;
    }
    case Operations: {
        const int goster = number("goster"), seviye = number("seviye");
        level_->setText(on ? kp::trim(t.c(QStringLiteral("seviye"))) : QString());
        supportYes_->setChecked(goster == 1);
        // Anything other than 1 counts as no, including the 0 of a row that was never marked and
        // the 2 stored by the "Hayır" button.
        supportNo_->setChecked(goster != 1);
        const auto a = supportAmounts(goster, seviye);
        for (int i = 0; i < 3; ++i) amounts_[size_t(i)]->setText(supportText(a[size_t(i)]));
        break;
    }
    default: break;
    }
    filling_ = false;
}

}  // namespace kc::students
