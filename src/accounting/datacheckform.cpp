/*
 * Dialog for checking the accounting rows against the student register and repairing them one at a
 * time. A check button sets the mode, runs the matching check and hands the listed record numbers
 * to showRows, which filters the table to them and binds it to the grid. Moving in the grid calls
 * rowChanged, which reads the row's mark and shows the panel with the fitting repair. The repairs
 * act on the current grid row and then refresh the list. The tables belong to the shared
 * workspace, so filters set here affect them until they are cleared.
 */
#include "accounting/datacheckform.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "core/tablegrid.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::accounting {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
// Orange marks a row whose account mark is empty or any listed payment, blue a row of a doubled
// name.
const QColor kOrange(255, 200, 120);
const QColor kBlue(150, 200, 255);

// Looked up in the workspace at each call, so the constructor has to open the tables before either
// is used.
kp::Table& accounts() { return kp::ws()[QStringLiteral("muhogrenci2")]; }
kp::Table& payments() { return kp::ws()[QStringLiteral("muhodeme2")]; }

QFrame* panel(QWidget* parent, int x, int y, int w, int h) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::StyledPanel);
    f->setGeometry(x, y, w, h);
    return f;
}

QLabel* wrapped(const QString& text, QWidget* parent, int x, int y, int w, int h) {
    QLabel* l = placeLabel(text, parent, x, y, w, h);
    l->setWordWrap(true);
    return l;
}

}  // namespace

DataCheckForm::DataCheckForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("bakim3"));
    setWindowTitle(u8("Öğrenci muhasebe dosya kontrolü"));
    setFixedSize(1010, 680);
    // If a table cannot be opened the constructor stops before building any widget and opened_
    // stays false; the form must not be used then.
    for (const char* name : {"ogrenci", "muhogrenci2", "muhodeme2"})
        if (kp::Status s = dosyaac(QString::fromLatin1(name), YearFolder); !s) {
            kp::dialogs().message(s.message(), kp::Buttons::Ok, windowTitle(), kp::Icon::Warning);
            return;
        }
    accounts().setFilter({});
    payments().setFilter({});
    // Read once for the life of the form. The rows of the student grid follow the same order, so a
    // grid row number is also an index into names_.
    names_ = registeredNames(kp::ws()[QStringLiteral("ogrenci")]);

    QLabel* warning = placeLabel(u8("DOSYA İŞLEMLERİNDEN ÖNCE TÜM KULLANICILARIN PROGRAMDAN ÇIKMIŞ OLMASI GEREKİR."),
                                 this, 10, 8, 900, 24);
    warning->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    closePictureButton(this, 960, 6);
    connect(formButton(u8("Muhasebe Öğrenci kontrol"), this, "kontrol1", 10, 40, 220, 30), &QPushButton::clicked, this,
            &DataCheckForm::checkAccounts);
    connect(formButton(u8("Muhasebe Ödeme kontrol"), this, "kontrol2", 240, 40, 220, 30), &QPushButton::clicked, this,
            &DataCheckForm::checkPayments);

    model_ = new TableGridModel(this);
    results_ = new QTableView(this);
    results_->setObjectName(QStringLiteral("sonuc"));
    results_->setGeometry(10, 80, 990, 330);
    results_->setModel(model_);
    listGridLook(results_);
    // Has to come after setModel, which gives the view the selection model connected here.
    connect(results_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { rowChanged(); });

    students_ = listGrid(this, "ogrenci5", 2, {u8("Adı Soyadı"), QStringLiteral("tutac")});
    students_->setGeometry(10, 420, 380, 250);
    students_->setColumnWidth(0, 260);
    students_->setRowCount(int(names_.size()));
    kp::Table& reg = kp::ws()[QStringLiteral("ogrenci")];
    // Marks are gathered by name because the register is walked in its own order while the grid is
    // in name order; of two students with one name the later row's mark is shown.
    QHash<QString, QString> marks;
    for (reg.goTop(); !reg.eof(); reg.skip()) marks.insert(reg.s(QStringLiteral("adisoyadi")), kp::trim(reg.c(QStringLiteral("tutac"))));
    for (int i = 0; i < names_.size(); ++i) {
        students_->setItem(i, 0, new QTableWidgetItem(names_[i]));
        students_->setItem(i, 1, new QTableWidgetItem(marks.value(names_[i])));
    }
    // newName_ is created further down; this is fine because the handler runs only on a
    // double-click, and a click fills the box without saving anything.
    connect(students_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row >= 0 && row < names_.size()) newName_->setText(names_[row]);
    });

    missing_ = panel(this, 400, 420, 600, 150);
    wrapped(u8("Bu isimde öğrenci Ana listede bulunmamaktadır, Doğrusunu yazın, onaylayın ve tekrar kontrol edin"),
            missing_, 8, 4, 584, 36);
    captionLabel(u8("Muhasebedeki adı"), missing_, 8, 44, 130);
    oldName_ = displayBox(missing_, "muhadi", 144, 44, 300);
    captionLabel(u8("Ana Listedeki adı"), missing_, 8, 74, 130);
    newName_ = textBox(missing_, "anaadi", 144, 74, 300, 25);
    connect(formButton(u8("Değiştir"), missing_, "degistir", 450, 72, 130), &QPushButton::clicked, this,
            &DataCheckForm::rename);
    connect(formButton(u8("ÖĞRENCİ ARA"), missing_, "ara", 144, 108, 140), &QPushButton::clicked, this,
            &DataCheckForm::findLikely);
    connect(formButton(u8("Bu kaydı tamamen sil"), missing_, "sil", 300, 108, 180), &QPushButton::clicked, this,
            &DataCheckForm::deleteRow);

    double_ = panel(this, 400, 580, 600, 90);
    wrapped(u8("Bu isimde öğrenci Muhasebe kayıtlarında birden fazla vardır, kontrol ederek birini silmeniz "
               "gerekmektedir."),
            double_, 8, 4, 584, 36);
    doubleName_ = displayBox(double_, "ciftadi", 8, 50, 300);
    connect(formButton(QStringLiteral("Sil"), double_, "ciftsil", 320, 48, 100), &QPushButton::clicked, this,
            &DataCheckForm::deleteDouble);
    // Both panels stay hidden until rowChanged finds a row that needs one of them.
    missing_->hide();
    double_->hide();
    opened_ = true;
}

// Searches the panels inside the form as well. The whole caption must be equal, so "Sil" does not
// find "Bu kaydı tamamen sil"; an unknown caption gives null.
QPushButton* DataCheckForm::button(const QString& caption) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text().trimmed() == caption) return b;
    return nullptr;
}

// Before the first check this gives the accounts table, so callers that depend on the mode must
// test it themselves.
kp::Table& DataCheckForm::checked() const { return mode_ == CheckMode::Payments ? payments() : accounts(); }

// Callers take 0 as no current row.
int DataCheckForm::currentRecord() const { return model_->recordAt(results_->currentIndex().row()); }

// Renaming a row asks for the same delete level as the two deletions.
bool DataCheckForm::allowed() const { return yetkiKontrol(RightAccounting, LevelDelete); }

// Rows are chosen by membership, so the order of the numbers passed in does not matter. Both
// filters are cleared first, so that changing from one check to the other leaves no old filter
// behind.
void DataCheckForm::showRows(const std::vector<int>& rows) {
    listed_ = QSet<int>(rows.begin(), rows.end());
    accounts().setFilter({});
    payments().setFilter({});
    kp::Table& t = checked();
    // The filter holds its own copy of the set: removing a record from listed_ takes effect only
    // when showRows runs again.
    const QSet<int> keep = listed_;
    t.setFilter([keep](const kp::Table& r) { return keep.contains(r.recno()); });
    const bool accountCheck = mode_ == CheckMode::Accounts;
    model_->setRowColour([accountCheck](const kp::Table& r) {
        if (!accountCheck) return kOrange;
        return accountMark(r) == 0 ? kOrange : kBlue;
    });
    t.goTop();
    model_->bind(&t);
    if (model_->rowCount() > 0) results_->setCurrentIndex(model_->index(0, 0));
    // Called directly because an empty list may bring no change of the current row, and the name
    // boxes and panels would keep showing the previous one.
    rowChanged();
}

// Also moves the checked table to the selected record. Without a row the mark is -1, which hides
// both panels; mark 0 shows the one for a missing name and an account mark above 1 the one for
// doubles.
void DataCheckForm::rowChanged() {
    const int record = currentRecord();
    kp::Table& t = checked();
    const bool there = mode_ != CheckMode::None && record > 0 && t.go(record);
    const QString name = there ? kp::trim(t.c(QStringLiteral("ogrenci"))) : QString();
    oldName_->setText(name);
    doubleName_->setText(name);
    newName_->clear();
    const int mark = !there ? -1 : mode_ == CheckMode::Accounts ? accountMark(t) : paymentMark(t);
    missing_->setVisible(there && mark == 0);
    double_->setVisible(there && mode_ == CheckMode::Accounts && mark > 1);
}

// The filter of the previous list must go first, since the check only sees visible rows and would
// otherwise recount just those.
void DataCheckForm::checkAccounts() {
    mode_ = CheckMode::Accounts;
    ctx().degisken1 = kp::Value(1);
    accounts().setFilter({});
    // The namespace is spelled out because the member function of the same name hides the free
    // one.
    auto rows = accounting::checkAccounts(accounts(), names_);
    if (!rows) return showWarning(windowTitle(), rows.message());
    showRows(rows.value());
}

void DataCheckForm::checkPayments() {
    mode_ = CheckMode::Payments;
    ctx().degisken1 = kp::Value(2);
    payments().setFilter({});
    auto rows = accounting::checkPayments(payments(), names_);
    if (!rows) return showWarning(windowTitle(), rows.message());
    showRows(rows.value());
}

// The length test is the one renameRow makes, so a name of one character ends here without a
// message. The remaining rows keep the marks of the last check.
void DataCheckForm::rename() {
    const int record = currentRecord();
    if (!allowed() || record == 0 || kp::trim(newName_->text()).size() <= 1) return;
    auto done = renameRow(mode_, accounts(), payments(), record, newName_->text());
    if (!done) return showWarning(windowTitle(), done.message());
    // With mark 1 the row no longer belongs to the list.
    listed_.remove(record);
    showRows(std::vector<int>(listed_.begin(), listed_.end()));
}

// Only moves the selection in the student grid; the name is taken over by a double-click there.
// When no name is alike the first student is selected. The empty list is ruled out beforehand, as
// index 0 would have no row.
void DataCheckForm::findLikely() {
    const int record = currentRecord();
    if (record == 0 || names_.isEmpty() || !checked().go(record)) return;
    const int i = likelyStudent(names_, checked().c(QStringLiteral("ogrenci")));
    students_->setCurrentCell(i, 0);
    students_->setFocus();
}

// The table is placed on the record because deleteQuestion reads its current row. Cancel is the
// default answer.
void DataCheckForm::deleteRow() {
    const int record = currentRecord();
    if (!allowed() || record == 0 || kp::trim(oldName_->text()).size() <= 1 || !checked().go(record)) return;
    if (kp::dialogs().message(deleteQuestion(mode_, checked()), kp::Buttons::OkCancel, windowTitle(),
                              kp::Icon::Question, kp::Answer::Cancel) != kp::Answer::Ok)
        return;
    if (kp::Status s = accounting::deleteRow(mode_, accounts(), payments(), record); !s)
        return showWarning(windowTitle(), s.message());
    listed_.remove(record);
    showRows(std::vector<int>(listed_.begin(), listed_.end()));
}

// The record number is taken at the start, since counting the doubles moves the accounts table
// through the listed rows.
void DataCheckForm::deleteDouble() {
    const int record = currentRecord();
    if (mode_ != CheckMode::Accounts || !allowed() || record == 0 || !accounts().go(record)) return;
    const QString name = kp::trim(accounts().c(QStringLiteral("ogrenci")));
    int doubles = 0;
    for (int r : listed_)
        if (accounts().go(r) && kp::trim(accounts().c(QStringLiteral("ogrenci"))) == name) ++doubles;
    const QString question = u8("Bu kayıt silinecek !") + u'\n' +
                             u8("%1 adına %2 hesap kaydı var; seçili olan silinir, öğrencinin ödemeleri kalır.")
                                 .arg(name)
                                 .arg(doubles);
    if (kp::dialogs().message(question, kp::Buttons::OkCancel, windowTitle(), kp::Icon::Question, kp::Answer::Cancel) ==
        kp::Answer::Ok)
        if (kp::Status s = accounting::deleteRow(mode_, accounts(), payments(), record); !s)
            showWarning(windowTitle(), s.message());
    // The whole check runs again because one deletion changes the marks of other rows: of two rows
    // marked 2 the remaining one becomes 1 and leaves the list. It also runs after a cancelled
    // question.
    checkAccounts();
}

// Clears both filters once the dialog closes, so that other users of the workspace tables see all
// their rows again.
void bakim3(QWidget* parent) {
    DataCheckForm f(parent);
    if (!f.opened()) return;
    f.exec();
    accounts().setFilter({});
    payments().setFilter({});
}

}  // namespace kc::accounting
