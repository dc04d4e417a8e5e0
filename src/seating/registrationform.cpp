/*
 * Shows the four pages of the sts_ogr dialog above one shared hall grid. The constructor reads the
 * page, the event and the candidate from ctx(), counts the halls once, builds all the pages and
 * then fills the grid. A chosen grid cell goes through chooseCell, which hands hall, date and time
 * to the page in front; saving and reporting later use these kept values. The rules and table
 * writes are in the seating functions, while this class checks rights, asks, reports failures and
 * puts the candidate table back after a report. An early return from the constructor leaves
 * opened_ unset, and the dialog must then not be used.
 */
#include "seating/registrationform.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>

#include "core/context.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "platform/dialogs.h"
#include "platform/report/report.h"
#include "platform/sheet/sheet.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "seating/certificates.h"

namespace kc::seating {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
QString dateText(const QDate& d) { return d.isValid() ? kp::dmy(d) : QString(); }
const QColor kExcluded(255, 192, 192);

// Success stays silent, so the result of an action can be passed in directly without a test at the
// call.
void showFailure(const kp::Status& s) {
    if (!s) kp::dialogs().wait(s.message());
}
}  // namespace

RegistrationForm::RegistrationForm(QWidget* parent) : QDialog(parent) {
    setObjectName("sts_ogr");
    setFixedSize(1000, 700);
    Context& c = ctx();
    page_ = pageFor(c.rapor);
    // Only "D" in gelyer means a change, of the record in aktifyer; any other value starts a new
    // candidate with record 0.
    isNew_ = c.gelyer != QLatin1String("D");
    recno_ = isNew_ ? 0 : c.aktifyer;

    openChild = [](const QString& name, QWidget* p) { openForm(name, p); };

    title_ = placeLabel(QString(), this, 12, 6, 700, 28);
    title_->setObjectName("baslik");
    title_->setStyleSheet("font-size: 15pt; font-weight: bold;");
    eventHeading_ = placeLabel(kp::trim(c.aktifsinav) + u' ' + c.aktifacik, this, 12, 36, 900, 22);
    eventHeading_->setObjectName("sinav");
    eventHeading_->setStyleSheet("font-size: 11pt; color: #1f3f8f;");
    closePictureButton(this, 956, 6);

    pages_ = new QStackedWidget(this);
    pages_->setGeometry(8, 62, 984, 330);
    // The four empty pages stand in the order of the Page enum, because int(page_) is later used
    // as the stack index. A new enum value needs a page at the same place.
    for (int i = 0; i < 4; ++i) pages_->addWidget(new QWidget(pages_));

    grid_ = new QTableWidget(this);
    grid_->setObjectName("tarsaat");
    grid_->setGeometry(12, 400, 976, 288);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->verticalHeader()->setVisible(false);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    // Qt reports row and column -1 when no cell is current, and such a change chooses nothing. A
    // click on another cell fires both this signal and cellClicked; chooseCell then runs twice
    // with the same result.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
        if (row >= 0 && column >= 0) chooseCell(row, column);
    });
    // A click on the cell that is already current chooses it again (after a "Tümü", for instance).
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) { chooseCell(row, column); });

    // Both early returns come before the pages are built: box() and combo() find nothing then, and
    // output_ and certificate_ are not set up. runRegistration sees this through opened().
    if (c.aktifdosya.isEmpty()) {
        kp::dialogs().wait(u8("Sınav seçili değil."));
        return;
    }
    // Either table missing is enough to open again, since the counts need the candidates as well
    // as the event's hall exclusions.
    if (!kp::ws().isOpen(c.aktifdosya) || !kp::ws().isOpen(QStringLiteral("stssalon")))
        if (kp::Status s = openCandidates(); !s) {
            kp::dialogs().wait(s.message());
            return;
        }
    // Opening: the counts (a candidate being changed keeps no seat of its own in them), the
    // event's exclusions, the page's lists and the grid.
    kp::Table& t = candidates();
    // Counting walks through the candidate table, so its position is saved and put back. If that
    // record can't be reached, the first one becomes current.
    const int keep = t.recno();
    // A candidate being changed is left out: in a hall of 30 with 30 registered, one of them sees
    // 29 taken and 1 free for the own session.
    halls_ = countHallGrid(page_ == Page::Registration && !isNew_ ? recno_ : 0);
    if (!t.go(keep)) t.goTop();

    buildRegistration(pages_->widget(0));
    buildReport(pages_->widget(1));
    buildHalls(pages_->widget(2));
    buildBulk(pages_->widget(3));
    // The index relies on the page order set up above. The grid is filled after this, from the
    // same page_.
    pages_->setCurrentIndex(int(page_));
    fillGrid();

    // Runs after the page and its lists exist, because it writes into the boxes and looks the
    // stored school up in the combo.
    if (page_ == Page::Registration) loadCandidate();
    const bool changing = page_ == Page::Registration && !isNew_;
    title_->setText(pageTitle(page_, isNew_, changing ? readCandidate(recno_).adisoyadi : QString()));
    setWindowTitle(title_->text());
    opened_ = true;
}

// ---------------------------------------------------------------- pages

void RegistrationForm::buildRegistration(QWidget* p) {
    // The name is both the object name and the key in boxes_, and loadCandidate and save fetch the
    // box by that same text. With the usual caption width the box starts at 0 + 110 + 6 = 116, in
    // line with the combos below.
    auto field = [&](const char* caption, const char* name, int x, int y, int w, int len, int captionWidth = 110) {
        captionLabel(u8(caption), p, x, y, captionWidth);
        QLineEdit* b = textBox(p, name, x + captionWidth + 6, y, w, len);
        boxes_[QString::fromLatin1(name)] = b;
        return b;
    };
    QLineEdit* sira = field("Kayıt No", "sira", 0, 6, 80, 5);
    sira->setValidator(new QIntValidator(0, 99999, sira));
    // The candidate's number field: five digits, no sign, no thousands separator.
    bindToField(sira, candidates(), QStringLiteral("sira"), {false, false});
    field("Adı Soyadı", "adisoyadi", 0, 36, 260, 25);
    captionLabel(u8("Okulu"), p, 0, 66, 110);
    auto* okul = new QComboBox(p);
    okul->setObjectName("okul");
    okul->setGeometry(116, 66, 300, 24);
    // The blank first entry lets a new candidate start without a school, and loadCandidate falls
    // back on it through index 0.
    okul->addItem(QString());
    okul->addItems(schoolNames());
    combos_["okul"] = okul;
    field("Sınıfı / TC kimlik", "sinif", 0, 96, 110, 12);
    boxes_["no"] = textBox(p, "no", 236, 96, 130, 11);
    field("Ev Tel", "tel2", 0, 126, 140, 15);
    field("Cep Tel", "tel1", 0, 156, 140, 15);
    field("Veli Adı", "veliadi", 0, 186, 220, 20);
    field("Veli Tel", "tel3", 0, 216, 140, 15);
    captionLabel(u8("Cinsiyet"), p, 0, 246, 110);
    auto* cins = new QComboBox(p);
    cins->setObjectName("cins");
    cins->setGeometry(116, 246, 100, 24);
    cins->addItems({QString(), QStringLiteral("ERKEK"), QStringLiteral("KIZ")});
    combos_["cins"] = cins;
    field("E-Mail", "email", 0, 276, 300, 40);

    QLabel* hint = placeLabel(u8("Salon, tarih ve saati aşağıdaki pencereden seçiniz"), p, 480, 6, 420, 22);
    hint->setStyleSheet("font-weight: bold; color: #a02020;");
    // Display only: what gets saved is kept in seatHall_, seatDate_ and seatTime_, not read back
    // from these boxes. The keys have to match those used in chooseCell.
    const char* const shown[6][2] = {{"Sınav Tarihi", "sinavtar"}, {"Sınav Saati", "saat"}, {"Sınav Salonu", "salon"},
                                     {"Kapasite", "kapasite"},     {"Dolu", "dolu"},        {"Boş", "bos"}};
    for (int i = 0; i < 6; ++i) {
        captionLabel(u8(shown[i][0]), p, 480, 36 + i * 30, 110);
        boxes_[QString::fromLatin1(shown[i][1])] = displayBox(p, shown[i][1], 596, 36 + i * 30, i == 2 ? 200 : 110);
    }
    QPushButton* save = formButton(u8("Değişiklikleri kaydet"), p, "kaydet", 700, 270, 220, 36);
    buttons_[save->text()] = save;
    // `this->` is needed because the local button `save` hides the method of the same name; send
    // in buildReport is the same case.
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
}

void RegistrationForm::buildReport(QWidget* p) {
    const char* const captions[5] = {"Sınav Salonu", "Sınav Tarihi", "Sınav Saati", "Okul Adı", "Sınıfı"};
    const char* const names[5] = {"f_salon", "f_tarih", "f_saat", "f_okul", "f_sinif"};
    for (int i = 0; i < 5; ++i) {
        const int y = 6 + i * 30;
        captionLabel(u8(captions[i]), p, 0, y, 100);
        // Hall, date and time are filled from the grid and can't be typed; school and class are
        // picked from lists.
        if (i < 3) {
            boxes_[QString::fromLatin1(names[i])] = displayBox(p, names[i], 106, y, i == 0 ? 200 : 110);
        } else {
            auto* box = new QComboBox(p);
            box->setObjectName(names[i]);
            box->setGeometry(106, y, 300, 24);
            combos_[QString::fromLatin1(names[i])] = box;
        }
        QPushButton* all = formButton(u8("Tümü"), p, "tumu", 412, y - 2, 60, 26);
        // The five buttons share caption and object name, so they are told apart by their place in
        // all_ and stay out of buttons_, which is keyed by caption.
        all_[size_t(i)] = all;
        // i is captured by value, because the loop variable is gone when the button is clicked.
        // The boxes are looked up at the click, when the whole page exists.
        connect(all, &QPushButton::clicked, this, [this, i] {
            if (i == 0) boxes_["f_salon"]->clear();
            if (i == 1) {
                // The filter uses filterDate_, so clearing the box alone would leave the date in
                // force. The time goes too, as it was chosen together with the date; button 2
                // clears the time alone.
                filterDate_ = QDate();
                boxes_["f_tarih"]->clear();
            }
            if (i == 1 || i == 2) boxes_["f_saat"]->clear();
            if (i == 3) {
                // Going to index 0 sends no signal when the blank entry is already current, hence
                // the direct call after it.
                combos_["f_okul"]->setCurrentIndex(0);  // and every class again
                fillClasses();
            }
            if (i == 4) combos_["f_sinif"]->setCurrentIndex(0);
        });
    }
    QComboBox* school = combos_["f_okul"];
    school->addItem(QString());
    school->addItems(candidateSchools());
    // Connected after the list is filled, so that the first entry becoming current does not set
    // off a refill; the call below fills the classes once.
    connect(school, &QComboBox::currentIndexChanged, this, [this] { fillClasses(); });
    fillClasses();

    output_ = new QButtonGroup(p);
    const char* const outputs[3] = {"Yazıcı", "Excel", "SMS"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(u8(outputs[i]), p);
        r->setGeometry(106 + i * 90, 158, 86, 24);
        // The ids 0, 1 and 2 are what send() switches on, so the captions and its cases have to
        // stay in step.
        output_->addButton(r, i);
    }
    output_->button(0)->setChecked(true);
    QPushButton* send = formButton(u8("Gönder"), p, "gonder", 106, 190, 160, 34);
    buttons_[send->text()] = send;
    connect(send, &QPushButton::clicked, this, [this] { this->send(); });

    auto* group = new QGroupBox(u8("SINAV GİRİŞ BELGELERİ"), p);
    group->setGeometry(500, 0, 480, 326);
    certificate_ = new QButtonGroup(group);
    const char* const kinds[5] = {"Belge türü - 1", "Belge türü - 2 (A4)", "Belge türü - 3", "Belge türü - 4 (A5)",
                                  "Matbu Belge"};
    for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(u8(kinds[i]), group);
        // Two columns, filled row by row: button 3 stands at x = 12 + 200 = 212 and y = 24 + 26 =
        // 50.
        r->setGeometry(12 + (i % 2) * 200, 24 + (i / 2) * 26, 196, 24);
        // The id is the index into the `kinds` array of printCertificates, which therefore has to
        // list the certificates in this order.
        certificate_->addButton(r, i);
    }
    certificate_->button(0)->setChecked(true);
    placeLabel(u8("Belge Altbilgi"), group, 12, 106, 200, 20)->setStyleSheet("font-weight: bold;");
    std::array<QString, 3> footers;
    // If the settings can't be read, the three lines start empty and no message appears.
    if (auto read = readFooters()) footers = read.value();
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("altbilgi%1").arg(i + 1);
        QLineEdit* line = textBox(group, name.toLatin1().constData(), 12, 130 + i * 30, 456, 50);
        line->setText(footers[size_t(i)]);
        boxes_[name] = line;
    }
    QPushButton* keep = formButton(u8("kaydet"), group, "altkaydet", 12, 222, 100, 30);
    QPushButton* design = formButton(u8("Düzenle"), group, "duzenle", 118, 222, 100, 30);
    QPushButton* print = formButton(u8("Önizle ve Yazdır"), group, "onizle", 12, 262, 206, 40);
    // Captions are the keys here, so they have to differ across all pages; "kaydet" does not
    // collide with "Değişiklikleri kaydet".
    for (QPushButton* b : {keep, design, print}) buttons_[b->text()] = b;
    connect(keep, &QPushButton::clicked, this, [this] { saveFooterLines(); });
    connect(design, &QPushButton::clicked, this, [this] { designFooter(); });
    connect(print, &QPushButton::clicked, this, [this] { printCertificates(); });
}

void RegistrationForm::buildHalls(QWidget* p) {
    captionLabel(u8("Sınav Salonu"), p, 0, 20, 110);
    boxes_["h_salon"] = displayBox(p, "h_salon", 116, 20, 220);
    hallButton_ = formButton(u8("SİL"), p, "salonsil", 350, 16, 140, 32);
    // Stays disabled until chooseCell has set chosenHall_, as there is no hall to act on before.
    hallButton_->setEnabled(false);
    connect(hallButton_, &QPushButton::clicked, this, [this] { toggleHall(); });
}

void RegistrationForm::buildBulk(QWidget* p) {
    captionLabel(u8("Okul Adı"), p, 0, 20, 110);
    boxes_["b_okul"] = textBox(p, "b_okul", 116, 20, 320, 40);
    QPushButton* all = formButton(u8("Tüm Kayıtlara uygula"), p, "tumkayit", 446, 16, 200, 32);
    QPushButton* seats = formButton(u8("Sınav Salonu Sıra No oluştur"), p, "sirano", 116, 70, 280, 36);
    for (QPushButton* b : {all, seats}) buttons_[b->text()] = b;
    connect(all, &QPushButton::clicked, this, [this] { schoolForAll(); });
    connect(seats, &QPushButton::clicked, this, [this] { seatNumbers(); });
}

// Gives null for an unknown name. The form's own calls use the result unchecked, so a renamed box
// has to be renamed in them too.
QLineEdit* RegistrationForm::box(const QString& name) const {
    const auto it = boxes_.find(name);
    return it == boxes_.end() ? nullptr : it->second;
}

QComboBox* RegistrationForm::combo(const QString& name) const {
    const auto it = combos_.find(name);
    return it == combos_.end() ? nullptr : it->second;
}

QPushButton* RegistrationForm::button(const QString& caption) const {
    // The hall button changes its caption between SİL and GERİ AL, so it is compared by its
    // present text and not kept in buttons_.
    if (hallButton_ && caption == hallButton_->text()) return hallButton_;
    const auto it = buttons_.find(caption);
    return it == buttons_.end() ? nullptr : it->second;
}

// `which` has to be an id given in buildReport, 0 to 2 here and 0 to 4 for the certificates; for
// another one button() returns null.
void RegistrationForm::chooseOutput(int which) { output_->button(which)->setChecked(true); }
void RegistrationForm::chooseCertificate(int which) { certificate_->button(which)->setChecked(true); }

// ---------------------------------------------------------------- the grid

int RegistrationForm::gridRow(int hall) const {
    // The reverse of rows_: with rows_ = {0, 2, 5}, hall 2 is in row 1 and hall 1, which is not
    // listed, gives -1.
    for (size_t r = 0; r < rows_.size(); ++r)
        if (rows_[r] == hall) return int(r);
    return -1;
}

void RegistrationForm::fillGrid() {
    // Clearing and rebuilding change the current cell. With signals on, that could reach
    // chooseCell in the middle and overwrite the chosen seat.
    const QSignalBlocker block(grid_);
    QStringList headers{u8("Sınav Salonu"), u8("Kapasite")};
    for (const Session& s : halls_.sessions) headers << s.label;
    // clear() removes the headers together with the cells, so the labels are set after it.
    grid_->clear();
    grid_->setColumnCount(int(headers.size()));
    grid_->setHorizontalHeaderLabels(headers);
    // rows_ has to be renewed with the rows, since chooseCell and gridRow translate between row
    // and hall through it.
    rows_ = halls_.shown(page_);
    grid_->setRowCount(int(rows_.size()));
    for (size_t r = 0; r < rows_.size(); ++r) {
        const Hall& h = halls_.halls[size_t(rows_[r])];
        // The table widget takes ownership of the item. The colour for excluded halls can show
        // only on the hall-selection page, as the other pages leave these halls out.
        auto put = [&](int column, const QString& text, bool right) {
            auto* item = new QTableWidgetItem(text);
            if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (h.excluded) item->setBackground(kExcluded);
            grid_->setItem(int(r), column, item);
        };
        put(0, kp::rtrim(h.name), false);
        put(1, QString::number(h.capacity), true);
        // A hall with fewer counters than there are sessions shows 0 in the remaining columns.
        for (size_t k = 0; k < halls_.sessions.size(); ++k)
            put(sessionColumn(int(k)), QString::number(k < h.counts.size() ? h.counts[k] : 0), true);
    }
    grid_->setColumnWidth(0, 170);
    grid_->setColumnWidth(1, 70);
    for (int k = 0; k < int(halls_.sessions.size()); ++k) grid_->setColumnWidth(sessionColumn(k), 130);
    // No cell stays current, so nothing is preselected and the first cell the user picks counts as
    // a change.
    grid_->setCurrentCell(-1, -1);
}

void RegistrationForm::chooseCell(int row, int column) {
    if (row < 0 || size_t(row) >= rows_.size()) return;
    const int hall = rows_[size_t(row)];
    // The first two columns are name and capacity: column 1 gives session -1, column 2 session 0,
    // column 4 session 2. sessionColumn, used to fill the grid, has to be the exact reverse.
    const int session = column >= 2 ? column - 2 : -1;
    // The namespace is spelled out because the method of the same name would hide the free
    // function.
    const CellChoice c = seating::chooseCell(halls_, hall, session);
    switch (page_) {
    case Page::Registration:
        choice_ = c;
        // These three are what save() stores. A click on the name or capacity column sets the hall
        // but empties date and time, and the boxes then show 0 taken and 0 free.
        seatHall_ = kp::rtrim(c.hall);
        seatDate_ = c.date;
        seatTime_ = c.time;
        box("salon")->setText(seatHall_);
        box("kapasite")->setText(QString::number(c.capacity));
        box("dolu")->setText(QString::number(c.taken));
        box("bos")->setText(QString::number(c.free));
        box("sinavtar")->setText(dateText(c.date));
        box("saat")->setText(c.time);
        break;
    case Page::Report:
        box("f_salon")->setText(kp::rtrim(c.hall));
        // A click on the name column leaves date and time empty, which makes the report cover the
        // hall in all its sessions.
        filterDate_ = c.date;
        box("f_tarih")->setText(dateText(c.date));
        box("f_saat")->setText(c.time);
        break;
    case Page::Halls:
        // Kept as an index into halls_.halls and not as a row, so toggleHall can reach the hall
        // directly.
        chosenHall_ = hall;
        box("h_salon")->setText(kp::rtrim(c.hall));
        hallButton_->setText(halls_.halls[size_t(hall)].excluded ? u8("GERİ AL") : u8("SİL"));
        hallButton_->setEnabled(true);
        break;
    case Page::Bulk: break;
    }
}

// ---------------------------------------------------------------- registration

void RegistrationForm::loadCandidate() {
    if (isNew_) {
        // Only a proposal: the box stays editable for a new candidate, and save() takes what it
        // holds then.
        box("sira")->setText(QString::number(proposedNumber(customerTitleInForce())));
        return;
    }
    const CandidateEntry e = readCandidate(recno_);
    box("sira")->setText(QString::number(e.sira));
    box("sira")->setReadOnly(true);  // a change keeps the number
    const std::pair<const char*, QString> texts[] = {{"adisoyadi", e.adisoyadi}, {"sinif", e.sinif}, {"no", e.no},
                                                     {"tel2", e.tel2},           {"tel1", e.tel1},   {"veliadi", e.veliadi},
                                                     {"tel3", e.tel3},           {"email", e.email}};
    for (const auto& [name, value] : texts) box(QString::fromLatin1(name))->setText(value);
    QComboBox* okul = combo("okul");
    if (!kp::trim(e.okul).isEmpty() && okul->findText(e.okul) < 0) okul->addItem(e.okul);  // kept as stored
    // findText gives -1 for a text that is not there, and max turns this into 0, the blank entry.
    okul->setCurrentIndex(std::max(0, okul->findText(e.okul)));
    QComboBox* cins = combo("cins");
    // A stored value outside the list is added, so that saving an untouched candidate does not
    // change it.
    if (cins->findText(e.cins) < 0) cins->addItem(e.cins);
    cins->setCurrentIndex(std::max(0, cins->findText(e.cins)));
    // The stored seat is taken over, so a save without a click in the grid keeps it and needs no
    // free place. Capacity, taken and free are not set here; they are filled when a cell is
    // chosen.
    seatDate_ = e.sinavtar;
    seatTime_ = e.saat;
    seatHall_ = e.salon;
    box("sinavtar")->setText(dateText(e.sinavtar));
    box("saat")->setText(kp::rtrim(e.saat));
    box("salon")->setText(e.salon);
}

void RegistrationForm::save() {
    // Looking is allowed with a lower right, which runRegistration checks; the right to save is
    // checked again at each action that writes.
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    CandidateEntry e;
    const auto sira = takeBox(box("sira"));
    // Without a usable number nothing is written and the dialog stays open. This applies to a
    // change too, although saveCandidate does not store the number then.
    if (!sira) return;
    e.sira = sira->whole();
    e.adisoyadi = box("adisoyadi")->text();
    e.okul = combo("okul")->currentText();
    e.sinif = box("sinif")->text();
    e.no = box("no")->text();
    e.tel2 = box("tel2")->text();
    e.tel1 = box("tel1")->text();
    e.veliadi = box("veliadi")->text();
    e.tel3 = box("tel3")->text();
    e.cins = combo("cins")->currentText();
    e.email = box("email")->text();
    e.sinavtar = seatDate_;
    e.saat = seatTime_;
    e.salon = seatHall_;
    // The counts in the grid may be old by now, so the decision on the free seat is left to
    // saveCandidate.
    const SaveResult r = saveCandidate(isNew_, recno_, e);
    switch (r.kind) {
    // After a refusal the form stays open with its contents, so the user can pick another cell or
    // add the name; only a saved candidate closes it.
    case SaveResult::NoRoom: kp::dialogs().wait(noRoomMessage()); return;
    case SaveResult::NoName: kp::dialogs().wait(noNameMessage(), 5); return;
    case SaveResult::Failed: kp::dialogs().wait(r.status.message()); return;
    case SaveResult::Saved: break;
    }
    accept();
}

// ---------------------------------------------------------------- reports

void RegistrationForm::fillClasses() {
    QComboBox* classes = combo("f_sinif");
    // The list is emptied and refilled as one step, without signals for the states in between.
    // Afterwards the blank entry is current, so a change of school also drops the class filter.
    const QSignalBlocker block(classes);
    classes->clear();
    classes->addItem(QString());
    classes->addItems(candidateClasses(combo("f_okul")->currentText()));
}

ReportFilter RegistrationForm::filter() const {
    ReportFilter f;
    f.hall = box("f_salon")->text();
    // The date comes from the member, not from the text of the box, so no text has to be parsed
    // back into a date.
    f.date = filterDate_;
    f.time = box("f_saat")->text();
    f.school = combo("f_okul")->currentText();
    f.sinif = combo("f_sinif")->currentText();
    return f;
}

bool RegistrationForm::prepareList() {
    const ReportFilter f = filter();
    // Shared by send() and printCertificates(). sill and the condition texts come from the same
    // filter, so a report's heading fits its rows; the texts are left alone when the list fails.
    auto sill = buildReportList(f);
    if (!sill) {
        kp::dialogs().wait(sill.status().message());
        return false;
    }
    setReportConditions(f);
    return true;
}

void RegistrationForm::send() {
    kp::Table& t = candidates();
    // Saved before the list is built, because selecting goes through the candidate table and moves
    // its current record.
    const int keep = t.recno();
    if (!prepareList()) return;
    switch (output_->checkedId()) {
    case 1: {
        const QString name = kp::askXlsxFile(u8("Excel Dosya Adı"), QString());
        // An empty name means no file was chosen, and nothing is written.
        if (!name.isEmpty()) showFailure(kp::tellXlsxWritten(kp::writeTableXlsx(name, kp::ws()[QStringLiteral("sill")]), name));
        break;
    }
    case 2:
        // mesajkim and the selected cursor are set before sms4 opens, so the form finds both in
        // place when it starts.
        ctx().mesajkim = QStringLiteral("sts");
        kp::ws().select(QStringLiteral("sill"));
        openChild(QStringLiteral("sms4"), this);
        break;
    default: {
        // The run is given the address of env, so env is declared first and destroyed last.
        ProgramEnv env;
        kp::report::ReportRun run(QStringLiteral("yazici\\sts"));
        run.setTable(QStringLiteral("sill")).setGlobals(&env);
        showFailure(run.preview(this));
        break;
    }
    }
    // Whichever output ran, the candidate table gets its record back and becomes the selected
    // table again, since sill or another table may have been selected meanwhile.
    if (!t.go(keep)) t.goTop();
    kp::ws().select(ctx().aktifdosya);
}

bool RegistrationForm::saveFooterLines() {
    if (!yetkiKontrol(RightExams, LevelSave)) return false;
    // The result tells designFooter whether it may go on; a missing right and a failed write both
    // give false.
    const kp::Status s = saveFooters({box("altbilgi1")->text(), box("altbilgi2")->text(), box("altbilgi3")->text()});
    showFailure(s);
    return s.ok();
}

void RegistrationForm::designFooter() {
    // Saving comes first, so the stored lines match the boxes when the design opens. Without the
    // right to save, the design does not open either.
    if (!saveFooterLines()) return;
    showFailure(designCertificate(ctx().aktifdosya, this));
}

void RegistrationForm::printCertificates() {
    kp::Table& t = candidates();
    const int keep = t.recno();
    if (!prepareList()) return;
    const Certificate kinds[5] = {Certificate::Type1, Certificate::Type2, Certificate::Type3, Certificate::Type4A5,
                                  Certificate::Printed};
    // checkedId() is -1 when no button is checked, and the clamp turns this into 0, the first
    // certificate, so the index stays inside kinds.
    const int which = std::clamp(certificate_->checkedId(), 0, 4);
    showFailure(previewCertificates(kinds[which], QStringLiteral("sill"), false, this));
    if (!t.go(keep)) t.goTop();
    kp::ws().select(ctx().aktifdosya);
}

// ---------------------------------------------------------------- halls and bulk work

void RegistrationForm::toggleHall() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    if (chosenHall_ < 0 || size_t(chosenHall_) >= halls_.halls.size()) return;
    // A reference into halls_, so the new state set below is what the next chooseCell and the next
    // fillGrid see.
    Hall& h = halls_.halls[size_t(chosenHall_)];
    if (!h.excluded) {
        // Cancel is the preset answer, and anything but Ok leaves the hall as it is.
        if (kp::dialogs().message(excludeQuestion(h.name), kp::Buttons::OkCancel, u8("Salon Silme İşlemi"),
                                  kp::Icon::Question, kp::Answer::Cancel) != kp::Answer::Ok)
            return;
        // The table is written first and the flag set after it, so after a failure the grid still
        // shows the stored state.
        if (kp::Status s = excludeHall(h.name); !s) return showFailure(s);
        h.excluded = true;
    } else {
        if (kp::dialogs().message(includeQuestion(h.name), kp::Buttons::OkCancel, u8("Salon Ekleme İşlemi"),
                                  kp::Icon::Question, kp::Answer::Cancel) != kp::Answer::Ok)
            return;
        if (kp::Status s = includeHall(h.name); !s) return showFailure(s);
        h.excluded = false;
    }
    const int row = gridRow(chosenHall_);
    // Recolours the one row instead of refilling the grid, which would lose the current cell. A
    // null brush brings the normal background back.
    for (int c = 0; c < grid_->columnCount(); ++c)
        if (QTableWidgetItem* item = grid_->item(row, c)) item->setBackground(h.excluded ? QBrush(kExcluded) : QBrush());
    hallButton_->setText(h.excluded ? u8("GERİ AL") : u8("SİL"));
}

void RegistrationForm::schoolForAll() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    // An empty text is accepted and would clear the school of every candidate; the question shows
    // the text before anything is written.
    const QString school = box("b_okul")->text();
    if (kp::dialogs().message(schoolForAllQuestion(school), kp::Buttons::OkCancel, windowTitle(), kp::Icon::Question,
                              kp::Answer::Cancel) != kp::Answer::Ok)
        return;
    showFailure(setSchoolForAll(school));
}

void RegistrationForm::seatNumbers() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    // Numbering concerns all candidates of the event and not the grid's choice, so it is confirmed
    // first, with Cancel as the preset answer.
    if (kp::dialogs().message(seatNumbersQuestion(), kp::Buttons::OkCancel, windowTitle(), kp::Icon::Question,
                              kp::Answer::Cancel) != kp::Answer::Ok)
        return;
    showFailure(numberSeats());
}

void runRegistration(QWidget* parent) {
    if (!yetkiKontrol(RightExams, LevelLook)) return;
    RegistrationForm f(parent);
    // The constructor has already told the user why the form could not open, so it ends here
    // without another message.
    if (!f.opened()) return;
    f.exec();
}

}  // namespace kc::seating
