/*
 * Shows the candidates of the selected exam in a grid with a details panel, and starts the work
 * done on them: editing, renumbering, deleting, printing, counting and opening other forms. The
 * table's current record is the shared state: moving in the grid moves the table, and fillDetails
 * copies that record into the panel and its number into ctx().aktifyer for the forms opened from
 * here. After a child form or a change to the table, refresh binds the table again and brings grid
 * and panel back in step. runCandidateList opens the tables before the form is built, since the
 * constructor already lists them.
 */
#include "seating/candidatelist.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/context.h"
#include "core/editgrid.h"
#include "core/findnext.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::seating {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The candidate columns; typed into only while "değişiklik" is ticked.
class CandidateModel : public EditGridModel {
public:
    explicit CandidateModel(QObject* parent)
        : EditGridModel(parent, {{"sira", u8("Sıra")},
                                 {"adisoyadi", u8("Adı Soyadı")},
                                 {"okul", u8("Okulu")},
                                 {"sinif", u8("Sınıfı")},
                                 {"sinavtar", u8("Sınav Tarihi")},
                                 {"saat", u8("Saati")},
                                 {"salon", u8("Sınav Salonu")}}) {}
    // The base flags stay as they are while editing is on; otherwise the editable bit is masked
    // out, so no edit trigger of the grid can open a cell.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        const Qt::ItemFlags f = EditGridModel::flags(index);
        return editing ? f : f & ~Qt::ItemIsEditable;
    }
    // Switched by CandidateListForm::setEditing, after the rights check.
    bool editing = false;
};

// Position of adisoyadi in the column list above; it has to follow if the columns are reordered.
constexpr int kNameColumn = 1;

}  // namespace

// Builds the widgets first and calls refresh last, because refresh needs the model, the grid and
// the filled details_ map. The heading is read from the context once, here, so it keeps its text
// while the form is open.
CandidateListForm::CandidateListForm(QWidget* parent) : QDialog(parent) {
    setObjectName("sts_1");
    setWindowTitle(u8("Sınav Kayıt İşlemleri"));
    setFixedSize(1010, 680);
    heading_ = placeLabel(ctx().aktifsinav + u' ' + ctx().aktifacik, this, 12, 8, 900, 26);
    heading_->setObjectName("baslik");
    heading_->setStyleSheet("font-size: 14pt; font-weight: bold;");
    closePictureButton(this, 966, 6);

    auto* model = new CandidateModel(this);
    model_ = model;
    connect(model_, &EditGridModel::refused, this, [](const QString& m) { kp::dialogs().wait(m); });
    // An edit typed into a cell does not change the current row, so the panel would keep the old
    // text without this.
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { fillDetails(); });
    grid_ = new QTableView(this);
    grid_->setObjectName("adaylar");
    grid_->setGeometry(12, 40, 640, 480);
    grid_->setModel(model_);
    useFieldEditors(grid_);
    listGridLook(grid_, 20);
    // These triggers stay set all the time; whether a cell really opens is decided by
    // CandidateModel::flags.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Connected after setModel, because setting a model gives the view a new selection model and a
    // connection to the earlier one would be lost.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { rowChanged(); });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int section) {
        // Section 0 is the sira column, the one that renumbering rewrites.
        if (section == 0) askRenumber();
    });

    editTick_ = new QCheckBox(u8("değişiklik"), this);
    editTick_->setObjectName("degisiklik");
    editTick_->setGeometry(12, 530, 110, 24);
    connect(editTick_, &QCheckBox::toggled, this, [this](bool on) { setEditing(on); });

    buildDetails();

    // Search.
    search_ = textBox(this, "ara", 130, 530, 220, 25);
    search_->setToolTip(u8("Bulmak istediğiniz değeri en az 3 harf yazarak \"Sonrakini bul\" butonuna tıklayınız."));
    QPushButton* find = formButton(u8("Sonrakini bul"), this, "sonrakini", 356, 528, 120);
    connect(find, &QPushButton::clicked, this, [this] { findNext(); });
    connect(search_, &QLineEdit::returnPressed, this, [this] { findNext(); });

    // Counts.
    countBy_ = new QButtonGroup(this);
    const char* const choices[3] = {"Okul", "Sınıf", "Okul + Sınıf"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(u8(choices[i]), this);
        r->setObjectName(QStringLiteral("sayi%1").arg(i + 1));
        r->setGeometry(12 + i * 70, 564, i == 2 ? 110 : 66, 24);
        // The button ids 0 to 2 are what showCounts and chooseCount work with.
        countBy_->addButton(r, i);
    }
    countBy_->button(0)->setChecked(true);
    QPushButton* counts = formButton(u8("Öğrenci Sayıları"), this, "sayilar", 270, 562, 150);
    connect(counts, &QPushButton::clicked, this, [this] { showCounts(); });

    // The way to the registration form's pages and the distribution screen.
    QPushButton* fresh = formButton(u8("Yeni Öğrenci Kaydı"), this, "yeni", 12, 598, 150, 36);
    connect(fresh, &QPushButton::clicked, this, [this] {
        // aktifyer still holds the last candidate shown, so it is cleared before a new
        // registration; the refresh after the form sets it again.
        ctx().aktifyer = 0;
        openRegistration(QStringLiteral("KAYIT"), QStringLiteral("Y"));
    });
    QPushButton* pick = formButton(u8("Kayıtlı Öğrenci Listesinden al"), this, "kayitlidan", 168, 598, 230, 36);
    connect(pick, &QPushButton::clicked, this, [this] { takeFromRegister(); });
    QPushButton* reports = formButton(u8("Sınav Raporları"), this, "raporlar", 12, 640, 150, 36);
    // Passing ctx().gelyer hands the present value back to itself, so these page buttons change
    // rapor alone.
    connect(reports, &QPushButton::clicked, this, [this] { openRegistration(QStringLiteral("RAPOR"), ctx().gelyer); });
    QPushButton* halls = formButton(u8("Bu sınavda kullanılacak salonları düzenle"), this, "salonlar", 168, 640, 290, 36);
    connect(halls, &QPushButton::clicked, this, [this] { openRegistration(QStringLiteral("SALON"), ctx().gelyer); });
    QPushButton* bulk = formButton(u8("Özel İşlemler"), this, "ozel", 464, 640, 188, 36);
    connect(bulk, &QPushButton::clicked, this, [this] { openRegistration(QStringLiteral("OZEL"), ctx().gelyer); });
    QPushButton* spread = formButton(u8("Salon - Seans dağıtımı yap"), this, "dagit", 404, 598, 248, 36);
    connect(spread, &QPushButton::clicked, this, [this] {
        openChild(QStringLiteral("sts_dagit"), this);
        refresh();
    });

    // Both hooks are set before the form can be used, and a caller may replace them afterwards.
    openChild = [](const QString& name, QWidget* parent) { openForm(name, parent); };
    showResult = [this](kp::Table& result, const QString& title) { browse(result, title); };
    refresh();
}

// tarsaat is the hall cursor that buildHallGrid puts into the workspace; it lives as long as this
// form.
CandidateListForm::~CandidateListForm() { kp::ws().close(QStringLiteral("tarsaat")); }

// Lays the panel out from a table of captions and field names, and enters each box in details_
// under its field name. fillDetails walks that map, so a new field needs just another entry in the
// table.
void CandidateListForm::buildDetails() {
    auto* panel = new QWidget(this);
    panel->setObjectName("ayrinti");
    panel->setGeometry(660, 40, 340, 636);
    panel->setStyleSheet("#ayrinti { background-color: rgb(236, 240, 246); border: 1px solid rgb(190, 198, 210); }");
    struct Line {
        const char* caption;
        const char* first;
        const char* second;  // nullptr: one box
    };
    const Line lines[] = {{"Adı Soyadı", "adisoyadi", nullptr},
                          {"Okulu", "okul", nullptr},
                          {"Sınıfı / TC kimlik", "sinif", "no"},
                          {"Ev - Cep tel", "tel2", "tel1"},
                          {"Veli Adı / Tel", "veliadi", "tel3"},
                          {"Cinsiyet", "cins", nullptr},
                          {"E-Mail", "email", nullptr},
                          {"Sınav Tarihi", "sinavtar", nullptr},
                          {"Sınav Saati", "saat", nullptr},
                          {"Sınav Salonu", "salon", nullptr}};
    // Each line takes 44 pixels, a caption with its box 18 below: the first box is at y 28, the
    // second at 72. After ten lines y is 450, where the two buttons go.
    int y = 10;
    for (const Line& l : lines) {
        placeLabel(u8(l.caption), panel, 8, y, 320, 18);
        if (l.second) {
            details_[QString::fromLatin1(l.first)] = displayBox(panel, l.first, 8, y + 18, 156);
            details_[QString::fromLatin1(l.second)] = displayBox(panel, l.second, 170, y + 18, 160);
        } else {
            details_[QString::fromLatin1(l.first)] = displayBox(panel, l.first, 8, y + 18, 322);
        }
        y += 44;
    }
    QPushButton* change = formButton(u8("Değişiklik"), panel, "degistir", 8, y, 156, 30);
    connect(change, &QPushButton::clicked, this, [this] { changeCandidate(); });
    QPushButton* remove = formButton(u8("Sil"), panel, "sil", 170, y, 160, 30);
    connect(remove, &QPushButton::clicked, this, [this] { removeCandidate(); });
    y += 38;
    const std::pair<const char*, Certificate> prints[] = {{"Belge türü - 1", Certificate::Type1},
                                                          {"Belge türü - 2", Certificate::Type2},
                                                          {"Belge türü - 3", Certificate::Type3},
                                                          {"Belge türü - 4 (A5)", Certificate::Type4A5},
                                                          {"Matbu Belge", Certificate::Printed},
                                                          {"Termal Yazıcı", Certificate::Thermal}};
    for (int i = 0; i < 6; ++i) {
        const Certificate kind = prints[i].second;
        // Two buttons per row: i = 3 lands in the right column (x 170) of the second row (y + 30).
        // All six share one object name, so they are told apart by caption.
        QPushButton* b = formButton(u8(prints[i].first), panel, "belge", 8 + (i % 2) * 162, y + (i / 2) * 30, 156, 26);
        // kind is captured by value, because the prints array is gone when the button is clicked.
        connect(b, &QPushButton::clicked, this, [this, kind] { printCertificate(kind); });
    }
    QPushButton* design = formButton(u8("Düzenle"), panel, "duzenle", 250, y + 92, 80, 24);
    connect(design, &QPushButton::clicked, this, [this] {
        if (kp::Status s = designCertificate(ctx().aktifdosya, this); !s) kp::dialogs().wait(s.message());
        refresh();
    });
}

// Searches all push buttons below the form, the panel's included, and gives the first with exactly
// this caption, or nullptr.
QPushButton* CandidateListForm::button(const QString& caption) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

// Gives nullptr for a field that has no box in the panel.
QLineEdit* CandidateListForm::detail(const QString& field) const {
    auto it = details_.find(field);
    return it == details_.end() ? nullptr : it->second;
}

void CandidateListForm::chooseCount(int which) {
    // A number without a button is ignored and the present choice stays.
    if (QAbstractButton* b = countBy_->button(which)) b->setChecked(true);
}

// Brings table, grid and panel into step again. The table is selected anew because a child form
// may have selected another one, and the column widths are set again after each bind.
void CandidateListForm::refresh() {
    kp::ws().select(ctx().aktifdosya);
    kp::Table* t = kp::ws().get(ctx().aktifdosya);
    // A table left past its last row has no current candidate to show, so it starts again at the
    // first.
    if (t && t->eof()) t->goTop();
    model_->bind(t);
    const int widths[7] = {46, 170, 130, 60, 80, 48, 90};
    for (int c = 0; c < 7; ++c) grid_->setColumnWidth(c, widths[c]);
    showCurrentRecord(grid_, *model_, kNameColumn);
    fillDetails();
    grid_->setFocus();
}

// Carries the grid's current row over to the table, then fills the panel from there. A row outside
// the model, such as the -1 of an empty grid, leaves the table where it is.
void CandidateListForm::rowChanged() {
    const int row = grid_->currentIndex().row();
    kp::Table& t = candidates();
    if (row >= 0 && row < model_->rowCount()) t.go(model_->recordAt(row));
    fillDetails();
}

// Reads the table's current record, not the grid, so the table must be positioned before the call.
// Without a record the boxes are emptied and aktifyer keeps its last value.
void CandidateListForm::fillDetails() {
    const kp::Table& t = candidates();
    const bool here = t.isOpen() && !t.eof();
    if (here) ctx().aktifyer = t.recno();
    for (auto& [field, box] : details_) {
        QString text;
        // The exam date goes through the date accessor and dmy, and an invalid date shows as
        // blank; the other fields are shown as trimmed text.
        if (here) text = field == u"sinavtar" ? (t.d(field).isValid() ? kp::dmy(t.d(field)) : QString()) : kp::trim(t.c(field));
        box->setText(text);
        box->setCursorPosition(0);
    }
}

// Switching editing on needs the save right, switching it off does not. The green background shows
// that typing now changes the table.
void CandidateListForm::setEditing(bool on) {
    if (on && !yetkiKontrol(RightExams, LevelSave)) {
        // Unticking would emit toggled and call this method again; the blocker holds the signal
        // back until the function returns.
        const QSignalBlocker block(editTick_);
        editTick_->setChecked(false);
        return;
    }
    // The cast holds because the constructor always creates model_ as a CandidateModel.
    static_cast<CandidateModel*>(model_)->editing = on;
    grid_->setStyleSheet(on ? "QTableView { background-color: rgb(204, 255, 204); }" : QString());
    grid_->setFocus();
}

void CandidateListForm::askRenumber() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    if (kp::dialogs().message(u8("SIRA NUMARALARI 1 DEN BAŞLAYARAK TEKRAR DÜZENLENSİN Mİ?"), kp::Buttons::OkCancel) !=
        kp::Answer::Ok)
        return;
    if (kp::Status s = renumber(); !s) kp::dialogs().wait(s.message());
    // Done after a failure as well, so the list starts from the first record either way.
    candidates().goTop();
    refresh();
}

// The child form reads its page and mode from the context, so both are stored before it opens. The
// refresh afterwards picks up whatever it changed.
void CandidateListForm::openRegistration(const QString& rapor, const QString& gelyer) {
    ctx().rapor = rapor;
    ctx().gelyer = gelyer;
    openChild(QStringLiteral("sts_ogr"), this);
    refresh();
}

void CandidateListForm::changeCandidate() {
    // aktifyer is 0 until a candidate has been shown, so both checks are needed before a record is
    // handed on.
    if (candidates().eof() || ctx().aktifyer <= 0) return;
    openRegistration(QStringLiteral("KAYIT"), QStringLiteral("D"));
}

void CandidateListForm::removeCandidate() {
    if (!yetkiKontrol(RightExams, LevelDelete)) return;
    // Has to come before the question, because deleteQuestion and the deletion both use the
    // table's current record.
    if (!goToShownRecord(grid_, *model_)) return;
    if (kp::dialogs().message(deleteQuestion(), kp::Buttons::OkCancel) != kp::Answer::Ok) return;
    if (kp::Status s = deleteCurrentCandidate(); !s) kp::dialogs().wait(s.message());
    refresh();
}

// The context values are set before the child form opens, as in openRegistration.
void CandidateListForm::takeFromRegister() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    ctx().rapor = QStringLiteral("STS");
    ctx().sinifdegisti = true;
    openChild(QStringLiteral("birebirrapor"), this);
    refresh();
}

void CandidateListForm::printCertificate(Certificate kind) {
    if (candidates().eof()) return;
    if (kp::Status s = previewCertificates(kind, ctx().aktifdosya, true, this); !s) kp::dialogs().wait(s.message());
    refresh();
}

void CandidateListForm::findNext() {
    // The 3 is the shortest search text, as the tooltip says. The name is trimmed and upper-cased,
    // then searched for the text at any position, so a surname is found too.
    const int row = findNextRow(*model_, grid_->currentIndex().row(), search_->text(), 3,
                                [](const kp::Table& t, const QString& text) {
                                    return kp::trUpper(kp::trim(t.c(QStringLiteral("adisoyadi")))).contains(text);
                                });
    if (row >= 0) showCurrentRecord(grid_, *model_, kNameColumn);
    grid_->setFocus();
    fillDetails();
}

void CandidateListForm::showCounts() {
    // checkedId gives -1 when no button is ticked; that is raised to 0, the count by school.
    const int which = std::max(0, countBy_->checkedId());
    const CountBy by = which == 1 ? CountBy::Class : which == 2 ? CountBy::SchoolAndClass : CountBy::School;
    auto r = candidateCounts(by);
    if (!r) {
        kp::dialogs().wait(r.message());
        return;
    }
    // The reference points into the table held by r, which stays alive until showResult has
    // returned.
    kp::Table& result = *r.value();
    result.goTop();
    showResult(result, u8("Öğrenci Sayıları"));
    refresh();
}

// Shows the result in a modal window. exec returns when the window is closed, so result has to
// stay valid just for the length of this call.
void CandidateListForm::browse(kp::Table& result, const QString& title) {
    QDialog d(this);
    d.setObjectName("sayilar");
    d.setWindowTitle(title);
    d.resize(620, 420);
    auto* view = new QTableView(&d);
    auto* m = new TableGridModel(&d);
    m->bind(&result);
    view->setModel(m);
    listGridLook(view, 20);
    view->horizontalHeader()->setStretchLastSection(true);
    // Stops before the last column, which the header stretches over the remaining width: with
    // three columns, the first two get 240.
    for (int c = 0; c + 1 < m->columnCount(); ++c) view->setColumnWidth(c, 240);
    auto* lay = new QVBoxLayout(&d);
    lay->addWidget(view);
    d.exec();
}

// A table that fails to open gives its message and the form is not built.
void runCandidateList(QWidget* parent) {
    if (kp::Status s = openCandidateList(); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    CandidateListForm f(parent);
    f.exec();
}

}  // namespace kc::seating
