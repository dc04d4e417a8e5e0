/*
 * Builds a homework list from the user's criteria, lets its cells be edited and marked, prints it
 * and sends messages made from it. The criteria widgets are gathered into one struct for
 * buildReportList, and the grid model is then bound to the workspace table sil2. Printing,
 * searching and the message builders work on that same table, so edits made in the grid reach
 * them. The table's current record is shared state which the model and the search both move. If
 * opening is refused, the constructor stops before creating its widgets, so opened() must be
 * checked first.
 */
#include "followup/homeworkreportform.h"

#include <QComboBox>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "core/editgrid.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/helpviewer.h"
#include "core/menuforms.h"
#include "followup/homeworkparts.h"
#include "platform/dialogs.h"
#include "platform/filecase.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/printrun.h"

namespace kc::followup {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
const QString kHomework = QStringLiteral("odev5");
const QString kList = QStringLiteral("sil2");
const QColor kMarked(211, 211, 211);

// The order here fixes the column numbers used elsewhere: secim is the twelfth entry, index 11,
// and must stay equal to HomeworkListModel::kMarkColumn. Inserting a column before it means
// changing that constant too.
std::vector<TableGridModel::Column> reportColumns() {
    return {{QStringLiteral("odevtar"), u8("Ödev veriliş Tarihi")},
            {QStringLiteral("ogno"), u8("Öğrenci No")},
            {QStringLiteral("sinif"), QStringLiteral("Sinif")},
            {QStringLiteral("ogrenci"), u8("Öğrenci Adı Soyadı")},
            {QStringLiteral("ogretmen"), u8("Ödevi veren Öğretmen")},
            {QStringLiteral("ders"), QStringLiteral("Ders")},
            {QStringLiteral("konu"), QStringLiteral("Konu")},
            {QStringLiteral("kont_tar"), u8("Ödev kontrol Tarihi")},
            {QStringLiteral("kont_puan"), u8("Değerlendirme Puanı")},
            {QStringLiteral("smsid1"), u8("Ödev Bildirim SMS")},
            {QStringLiteral("smsid2"), u8("Ödev Sonuç SMS")},
            {QStringLiteral("secim"), QString()}};
}

QComboBox* listCombo(QWidget* parent, const char* name, int x, int y, int w, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(x, y, w, 24);
    box->addItems(items);
    return box;
}

}  // namespace

// ---------------------------------------------------------------- the list

HomeworkListModel::HomeworkListModel(QObject* parent) : TableGridModel(parent, reportColumns()) {}

// The mark column keeps the base flags without the editable one, so a click there reaches
// toggleMark and never opens an editor.
Qt::ItemFlags HomeworkListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = TableGridModel::flags(index);
    return index.column() == kMarkColumn ? f : f | Qt::ItemIsEditable;
}

// The mark column shows no text, which keeps the raw 0 or 1 of secim out of sight; the state is
// visible through the text colour of the whole row instead.
QVariant HomeworkListModel::data(const QModelIndex& index, int role) const {
    if (index.column() == kMarkColumn && role == Qt::DisplayRole) return QString();
    if (index.column() == kMarkColumn && role == Qt::BackgroundRole) return QColor(228, 228, 228);  // a blank button
    if (index.column() == kMarkColumn && role == Qt::ToolTipRole) return u8("Mesajlara katma / kat");
    if (role == Qt::ForegroundRole && table()) {
        kp::Table& t = *table();
        // Painting has to read secim from the row's own record, which moves the table's current
        // record. The position is remembered and put back so that repainting does not disturb code
        // that relies on it. Zero stands for end of table, where there is no record to return to.
        const int here = t.eof() ? 0 : t.recno();
        bool marked = false;
        if (t.go(recordAt(index.row()))) marked = t.n(QStringLiteral("secim")) == 1;
        if (here > 0) t.go(here);
        return marked ? QVariant(kMarked) : QVariant(QColor(Qt::black));
    }
    // An editor starts with exactly the text the cell displays.
    if (role == Qt::EditRole) return TableGridModel::data(index, Qt::DisplayRole);
    return TableGridModel::data(index, role);
}

// Returns false, leaving the cell as it was, when the row's record cannot be reached or the column
// has no field in the table. Text that writeTypedCell refuses is also reported to the user. The
// record is refreshed before dataChanged is emitted, because views read the cell again on that
// signal.
bool HomeworkListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !table() || index.column() == kMarkColumn) return false;
    kp::Table& t = *table();
    const int record = recordAt(index.row());
    if (!t.go(record)) return false;
    const QString field = fieldOf(index.column());
    const int i = t.fieldIndex(field);
    if (i < 0) return false;
    if (kp::Status s = writeTypedCell(t, field, value.toString()); !s) {
        kp::dialogs().wait(s.message());
        return false;
    }
    refreshRecord(record);
    emit dataChanged(index, index);
    return true;
}

void HomeworkListModel::toggleMark(int row) {
    if (!table()) return;
    kp::Table& t = *table();
    const int record = recordAt(row);
    if (!t.go(record)) return;
    // Anything other than 1 counts as unmarked, so a click turns 0 into 1 and 1 into 0.
    t.replace(QStringLiteral("secim"), kp::Value(t.n(QStringLiteral("secim")) == 1 ? 0 : 1));
    refreshRecord(record);
    // The signal covers the whole row, not just the mark column, since the foreground colour of
    // every cell depends on secim.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// ---------------------------------------------------------------- the form

HomeworkReportForm::HomeworkReportForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("odev3"));
    setWindowTitle(u8("Ödev Rapor İşlemleri"));
    // Leaving here keeps opened_ false and the widget pointers null. Methods such as criteria()
    // dereference those pointers without a check, so they may only be called on an opened form.
    if (!openHomeworkForm(this, windowTitle())) return;
    opened_ = true;
    kp::Table& h = homework();
    // The filter is removed first so that the loop reaches rows an earlier filter would hide;
    // marks left in secim are then set back to 0. Only rows with a nonzero mark are written. The
    // first failed write is reported and ends the loop, but the form is still built.
    h.setFilter({});
    for (h.goTop(); !h.eof(); h.skip())
        if (h.n(QStringLiteral("secim")) != 0)
            if (const kp::Status st = h.replace(QStringLiteral("secim"), kp::Value(0)); !st) {
                kp::dialogs().wait(st.message());
                break;
            }

    helpPictureButton(this, 946, 4, {100});

    // Criteria: dates.
    dateKind_ = listCombo(this, "tarihturu", 10, 44, 170,
                          {u8("Ödev Veriliş Tarihi"), u8("Ödev Bitirme Tarihi"), u8("Ödev Kontrol Tarihi")});
    from_ = new DateBox(this, "tarih1", 188, 42);
    placeLabel(u8("arası"), this, 458, 44, 40);
    to_ = new DateBox(this, "tarih2", 500, 42);

    // Teachers, subject, class and grade, each with its "x".
    auto clearer = [this](const char* name, int x, int y, QComboBox* box, int emptyIndex) {
        auto* b = formButton(QStringLiteral("x"), this, name, x, y - 2, 26, 28);
        // The box and its empty index are captured by value, because the click comes long after
        // the local lambda and its arguments are gone.
        connect(b, &QPushButton::clicked, this, [box, emptyIndex] { box->setCurrentIndex(emptyIndex); });
    };
    constexpr int r1 = 80, r2 = 112, r3 = 144;
    captionLabel(u8("Ödevi veren Öğretmen"), this, 8, r1, 164);
    teacher_ = teacherCombo(this, "ogretmen", 176, r1, 280, false);
    clearer("ogretmensil", 460, r1, teacher_, 0);
    captionLabel(QStringLiteral("Ders"), this, 500, r1, 100);
    // The blank entry put in front makes index 0 mean no chosen subject, which is the index its
    // "x" button returns to.
    subject_ = listCombo(this, "ders", 604, r1, 200, QStringList{QString()} + distinctValues(homework(), QStringLiteral("ders")));
    clearer("derssil", 808, r1, subject_, 0);
    captionLabel(u8("Kontrol eden öğretmen"), this, 8, r2, 164);
    checker_ = teacherCombo(this, "kont_hoca", 176, r2, 280, false);
    clearer("hocasil", 460, r2, checker_, 0);
    captionLabel(u8("Sınıf"), this, 500, r2, 100);
    const QStringList classes = classList(homework());
    classes_ = listCombo(this, "sinif", 604, r2, 200, classes);
    // In the class box the last entry serves as the empty choice, unlike the other boxes, where it
    // is index 0. With 12 entries, both the initial state and the "x" button select index 11.
    classes_->setCurrentIndex(int(classes.size()) - 1);
    clearer("sinifsil", 808, r2, classes_, int(classes.size()) - 1);
    captionLabel(u8("Değerlendirme Puanı"), this, 8, r3, 164);
    grade_ = gradeCombo(this, "kont_puan", 176, r3, 160);
    clearer("puansil", 340, r3, grade_, 0);
    // Buttons 1 to 5 select the grade box entry with the same index. Button 6 selects no entry and
    // shows its text as the placeholder, where criteria() picks it up. The buttons stand 40 pixels
    // apart, so button 3 is at x = 376 + 2 * 40 = 456.
    for (int g = 1; g <= 6; ++g) {
        QPushButton* b = gradeButton(this, g, 376 + (g - 1) * 40, r3 - 6);
        connect(b, &QPushButton::clicked, this, [this, g] {
            if (g <= 5) grade_->setCurrentIndex(g);
            else {
                grade_->setCurrentIndex(-1);
                grade_->setPlaceholderText(kp::trim(ctx().odevderece(6)));
            }
        });
    }

    // Buttons and the search.
    constexpr int rb = 184;
    auto* show = formButton(u8("Listeyi göster"), this, "listele", 10, rb, 140, 32);
    connect(show, &QPushButton::clicked, this, &HomeworkReportForm::showList);
    auto* preview = formButton(u8("Önizle ve Yazdır"), this, "yazdir", 156, rb, 140, 32);
    connect(preview, &QPushButton::clicked, this, &HomeworkReportForm::print);
    auto* detailed = formButton(u8("Ödev bildiri SMS (Ayrıntılı)"), this, "smsayrinti", 302, rb, 200, 32);
    connect(detailed, &QPushButton::clicked, this, &HomeworkReportForm::sendDetailed);
    auto* grouped = formButton(u8("Ödev bildiri SMS (Genel)"), this, "smsgenel", 508, rb, 180, 32);
    connect(grouped, &QPushButton::clicked, this, &HomeworkReportForm::sendGrouped);
    auto* grades = formButton(u8("ÖdevSonuç SMS"), this, "smssonuc", 694, rb, 130, 32);
    connect(grades, &QPushButton::clicked, this, &HomeworkReportForm::sendGrades);
    search_ = textBox(this, "ara", 10, 708, 220, 25);
    search_->setToolTip(u8("En az 3 harf yazıp \"Sonrakini bul\" butonuna tıklayınız."));
    connect(search_, &QLineEdit::returnPressed, this, &HomeworkReportForm::findNext);
    auto* next = formButton(QStringLiteral("Sonrakini bul"), this, "sonrakinibul", 236, 706, 120, 28);
    connect(next, &QPushButton::clicked, this, &HomeworkReportForm::findNext);

    model_ = new HomeworkListModel(this);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("liste"));
    list_->setGeometry(8, 224, 1008, 476);
    list_->setModel(model_);
    useFieldEditors(list_);
    listGridLook(list_);
    list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    connect(list_, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == HomeworkListModel::kMarkColumn) model_->toggleMark(i.row());
    });
    // The first list is built with the initial criteria, so the model is bound before the column
    // widths are set. The mark column's own width comes last, so the general widths cannot replace
    // it.
    showList();
    homeworkColumnWidths(list_);
    list_->setColumnWidth(HomeworkListModel::kMarkColumn, 28);
}

kp::Table& HomeworkReportForm::homework() const { return kp::ws()[kHomework]; }

// Gives null when no push button has that object name; the names are those passed to formButton,
// such as "listele".
QPushButton* HomeworkReportForm::button(const char* name) const {
    return findChild<QPushButton*>(QString::fromLatin1(name));
}

ReportCriteria HomeworkReportForm::criteria() const {
    ReportCriteria c;
    // The box index is cast straight to DateKind, so the order of the box's entries must match the
    // enum's values. An index of -1, no selection, is raised to 0.
    c.dateKind = DateKind(std::max(0, dateKind_->currentIndex()));
    c.from = from_->date();
    c.to = to_->date();
    c.teacher = chosenTeacher(teacher_);
    c.subject = subject_->currentText();
    c.checker = chosenTeacher(checker_);
    // With no entry selected the grade comes from the placeholder, which is how the choice made by
    // grade button 6 gets into the criteria.
    c.grade = grade_->currentIndex() >= 0 ? grade_->currentText() : grade_->placeholderText();
    c.sinif = classes_->currentText();
    return c;
}

// When building fails, the method returns before touching the model or listChecker_, so the
// checking teacher kept for printing still belongs to the last list that was built.
void HomeworkReportForm::showList() {
    const ReportCriteria c = criteria();
    if (const kp::Status st = buildReportList(homework(), c); !st) {
        kp::dialogs().wait(st.message());
        return;
    }
    listChecker_ = c.checker;
    // An empty checking teacher is passed on as "." in the shared context, here and again in
    // print().
    ctx().degisken1 = kp::Value(c.checker.isEmpty() ? QStringLiteral(".") : c.checker);
    model_->bind(kp::ws().get(kList));
    if (model_->rowCount() > 0) list_->selectRow(0);
    list_->setFocus();
}

void HomeworkReportForm::print() {
    // Set again from listChecker_ and not from the combo box: the user may have picked another
    // checking teacher since the list was built, and degisken1 is shared with other code. The
    // printout thus names the teacher the rows were chosen by.
    ctx().degisken1 = kp::Value(listChecker_.isEmpty() ? QStringLiteral(".") : listChecker_);
    if (const kp::Status st = students::previewLayout(QStringLiteral("yazici\\odevrapor1"), kList); !st)
        kp::dialogs().wait(st.message());
}

// Shared path of the three message buttons. The builder turns the list into a batch, the composer
// form sends it, and the answers are then spread in the given field. If the builder fails, its
// message is shown and the composer does not open.
void HomeworkReportForm::send(const QString& kind, const QString& field, kp::Result<Batch> (*build)(kp::Table&)) {
    kp::Table* sil2 = kp::ws().get(kList);
    if (!sil2) return;
    auto batch = build(*sil2);
    if (!batch) {
        kp::dialogs().wait(batch.status().message());
        return;
    }
    // The answers must be read before the composer opens, since spreadAnswers needs the values
    // that stood in the field beforehand.
    const QStringList before = answersOf(homework(), field, batch.value());
    // The kind has to be in the context before the composer form is opened, as openForm is given
    // only the form's name and parent.
    ctx().mesajkim = kind;
    openForm(QStringLiteral("sms4"), this);
    // The gateway's answer reaches each message's own row; the others it covers get it too.
    if (kp::Table* h = kp::ws().get(kHomework))
        if (const kp::Status st = spreadAnswers(*h, field, batch.value(), before); !st) kp::dialogs().wait(st.message());
}

// Both homework notices share kind odev1 and answer field smsid1 and differ only in the builder.
// The grade messages use odev2 and smsid2, so their answers stay apart from those of the notices.
void HomeworkReportForm::sendDetailed() { send(QStringLiteral("odev1"), QStringLiteral("smsid1"), &buildDetailedNotice); }
void HomeworkReportForm::sendGrouped() { send(QStringLiteral("odev1"), QStringLiteral("smsid1"), &buildGroupedNotice); }
void HomeworkReportForm::sendGrades() { send(QStringLiteral("odev2"), QStringLiteral("smsid2"), &buildGradeMessages); }

void HomeworkReportForm::findNext() {
    kp::Table* sil2 = kp::ws().get(kList);
    if (!sil2) return;
    const int row = list_->currentIndex().row();
    // The search continues from the table's current record, so that is first moved to the row
    // selected in the grid. With no selection there is no positive record number and the table
    // stays where it is.
    if (const int rec = model_->recordAt(row); rec > 0) sil2->go(rec);
    if (findNextStudent(*sil2, search_->text()) == FindResult::TooShort) {
        kp::dialogs().wait(shortSearchMessage(), 3);
        return;
    }
    showCurrentRecord(list_, *model_, 3);
    list_->setFocus();
}

// The form lives on the stack and is destroyed when the dialog closes. One that did not open has
// no widgets and is dropped without being shown.
void openHomeworkReport(QWidget* parent) {
    HomeworkReportForm form(parent);
    if (form.opened()) form.exec();
}

}  // namespace kc::followup
