/*
 * Shows the year's surveys in a grid, with a small dialog for one survey's date, name and
 * description. The survey table's current record is the shared state: choosing a grid row moves
 * it, the actions and the editor work on it, and setSurveyContext() copies it into the global
 * context. Child forms are opened by name and read their input from that context, so its fields
 * are set before openChild runs. When a child form has closed, the list is rebuilt from the table.
 */
#include "surveys/surveylist.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/context.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "surveys/surveys.h"

namespace kc::surveys {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
enum Column { ColGo, ColDate, ColName, ColNote, ColCount };
// Surveys are read from the optical reader like exams: the exam right guards their writes.
constexpr int kRight = RightExams;

QLabel* headingLabel(const QString& text, QWidget* parent, int x, int y, int w) {
    QLabel* l = placeLabel(text, parent, x, y, w, 28);
    l->setObjectName("baslik");
    l->setStyleSheet("font-size: 15pt; font-weight: bold;");
    return l;
}
}  // namespace

// ---------------------------------------------------------------- survey list

SurveyListForm::SurveyListForm(QWidget* parent) : QDialog(parent) {
    setObjectName("anket0");
    setWindowTitle(u8("Anket Değerlendirme"));
    setFixedSize(860, 560);
    headingLabel(u8("Anket Değerlendirme"), this, 12, 8, 600);
    closePictureButton(this, 818, 6);

    grid_ = listGrid(this, "anketler", 5, {QString(), u8("Tarih"), u8("Anket adı"), u8("Açıklama"), u8("Katılım")});
    grid_->setGeometry(12, 44, 836, 440);
    grid_->verticalHeader()->setDefaultSectionSize(26);
    const int widths[5] = {60, 100, 280, 280, 80};
    for (int c = 0; c < 5; ++c) grid_->setColumnWidth(c, widths[c]);
    // filling_ keeps the grid's own rebuilding from moving the table; a row of -1 means that no
    // cell is current.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (!filling_ && row >= 0) select(row);
    });

    new_ = formButton(u8("Yeni Anket tanımla"), this, "yeni", 12, 500, 190, 40);
    change_ = formButton(u8("Anket Bilgi Değişiklik"), this, "degistir", 212, 500, 190, 40);
    delete_ = formButton(u8("Anket Sil"), this, "sil", 412, 500, 140, 40);
    pool_ = formButton(u8("Genel konu havuzu"), this, "havuz", 658, 500, 190, 40);
    connect(new_, &QPushButton::clicked, this, [this] { newSurvey(); });
    connect(change_, &QPushButton::clicked, this, [this] { changeSurvey(); });
    connect(delete_, &QPushButton::clicked, this, [this] { removeSurvey(); });
    connect(pool_, &QPushButton::clicked, this, [this] { topicPool(); });

    openChild = [](const QString& name, QWidget* parent) { openForm(name, parent); };
    refresh();
}

QPushButton* SurveyListForm::goButton(int row) const {
    return qobject_cast<QPushButton*>(grid_->cellWidget(row, ColGo));
}

// The list table must be open because setSurveyContext() reads its current record, and nothing is
// done during fillGrid(), when that record is passing through the rows.
void SurveyListForm::changeEvent(QEvent* e) {
    // The screen becoming active again sets the current survey's globals.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !filling_ && kp::ws().isOpen(QStringLiteral("a_n_k_e_t")))
        setSurveyContext();
    QDialog::changeEvent(e);
}

// The list is selected first, since a child form may have left another table selected. The context
// is set after fillGrid() has put the table back on the shown row.
void SurveyListForm::refresh() {
    kp::ws().select(QStringLiteral("a_n_k_e_t"));
    fillGrid();
    setSurveyContext();
    grid_->setFocus();
}

void SurveyListForm::fillGrid() {
    kp::Table& t = surveyList();
    filling_ = true;
    // The callback reads currentSurvey(), so it relies on the table standing on the record of row
    // r while that row is filled. The result is the row to make current, negative when there is
    // none.
    const int currentRow = fillGridFromTable(grid_, t, ColName, [&](int r) {
        auto* button = new QPushButton(u8("Git"));
        button->setObjectName("git");
        button->setFocusPolicy(Qt::NoFocus);
        grid_->setCellWidget(r, ColGo, button);
        connect(button, &QPushButton::clicked, this, [this, r] { go(r); });
        const SurveyHeader h = currentSurvey();
        auto* date = new QTableWidgetItem(h.date.isValid() ? kp::dmy(h.date) : QString());
        // The record number stored here links a grid row to its table record; select() and the end
        // of fillGrid() read it back.
        date->setData(Qt::UserRole, t.recno());
        grid_->setItem(r, ColDate, date);
        grid_->setItem(r, ColName, new QTableWidgetItem(h.name));
        grid_->setItem(r, ColNote, new QTableWidgetItem(h.note));
        // The respondents as the answers table holds them now (the stored count while the table
        // cannot be read).
        const int counted = respondentCount(h.code);
        auto* count = new QTableWidgetItem(QString::number(counted < 0 ? qRound(t.n("katilim")) : counted));
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(r, ColCount, count);
    });
    // Filling walked the table; this returns it to the record of the current grid row while
    // filling_ still blocks the selection handler.
    if (currentRow >= 0) t.go(grid_->item(currentRow, ColDate)->data(Qt::UserRole).toInt());
    filling_ = false;
}

// Moves the table first, then the grid, then the context. A row outside the grid is ignored, for
// instance -1, or row 3 of a three-row grid.
void SurveyListForm::select(int row) {
    if (row < 0 || row >= grid_->rowCount()) return;
    surveyList().go(grid_->item(row, ColDate)->data(Qt::UserRole).toInt());
    // Reached when a Git button is pressed on a row that is not current: the handler is held off
    // so that it does not call select() again.
    if (grid_->currentRow() != row) {
        filling_ = true;
        grid_->setCurrentCell(row, ColName);
        filling_ = false;
    }
    setSurveyContext();
}

void SurveyListForm::go(int row) {
    select(row);
    const SurveyHeader h = currentSurvey();
    if (h.code.size() < kMinimumCode) return;
    // The record number is kept because the survey screen may move the list or close it; the count
    // is written back only if the table is still open and the record can be reached.
    const int recno = surveyList().recno();
    if (kp::Status s = openSurveyTables(h.code); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    openChild(QStringLiteral("anket2"), this);
    if (kp::Table* list = kp::ws().get(QStringLiteral("a_n_k_e_t")); list && list->go(recno)) {
        if (kp::Status s = storeParticipation(); !s) kp::dialogs().wait(s.message());
    }
    refresh();
}

void SurveyListForm::newSurvey() {
    ctx().gelen = QStringLiteral("Y");
    openChild(QStringLiteral("yenianket"), this);
    refresh();
}

void SurveyListForm::changeSurvey() {
    if (!hasCode(currentSurvey())) return;
    ctx().gelen = QStringLiteral("D");
    openChild(QStringLiteral("yenianket"), this);
    refresh();
}

void SurveyListForm::removeSurvey() {
    const SurveyHeader h = currentSurvey();
    if (!hasCode(h)) return;
    if (!yetkiKontrol(kRight, LevelDelete)) return;
    if (kp::dialogs().message(deleteQuestion(h), kp::Buttons::OkCancel) != kp::Answer::Ok) return;
    if (kp::Status s = deleteCurrentSurvey(); !s) kp::dialogs().wait(s.message());
    refresh();
}

void SurveyListForm::topicPool() {
    ctx().kart_dosya = QStringLiteral("anket");
    openChild(QStringLiteral("hazir_kart"), this);
    refresh();
}

// ---------------------------------------------------------------- survey header editor

SurveyEditorForm::SurveyEditorForm(QWidget* parent) : QDialog(parent) {
    setObjectName("yenianket");
    // Every mode other than "D" counts as new, including an empty one.
    isNew_ = ctx().gelen != QLatin1String("D");
    // A new survey starts with today's date and empty texts; its code box stays empty, because
    // saveSurvey() makes the code when the row is appended.
    const SurveyHeader h = isNew_ ? SurveyHeader{kp::clock().today(), {}, {}, {}} : currentSurvey();
    const QString title = isNew_ ? u8("Yeni Anket Taımlama") : kp::trim(h.name) + u8(" İşlemler");
    setWindowTitle(title);
    setFixedSize(560, 250);
    heading_ = headingLabel(title, this, 12, 8, 490);
    closePictureButton(this, 518, 6);

    captionLabel(u8("Anket Tarihi"), this, 12, 56, 110);
    date_ = dateEntryBox(this, "tarih", 128, 56, 110);
    captionLabel(u8("Anket Türü"), this, 12, 90, 110);
    name_ = textBox(this, "ankettur1", 128, 90, 300, 30);
    captionLabel(u8("Açıklama"), this, 12, 124, 110);
    note_ = textBox(this, "ankettur2", 128, 124, 300, 30);
    captionLabel(u8("İlgili Dosya"), this, 12, 158, 110);
    code_ = displayBox(this, "anketdosya", 128, 158, 200);

    date_->setText(h.date.isValid() ? kp::dmy(h.date) : QString());
    name_->setText(h.name);
    note_->setText(h.note);
    code_->setText(h.code);
    bindToField(date_, surveyList(), QStringLiteral("tarih"));
    bindToField(name_, surveyList(), QStringLiteral("ankettur1"));
    bindToField(note_, surveyList(), QStringLiteral("ankettur2"));

    save_ = formButton(u8("Kaydet"), this, "kaydet", 428, 200, 120, 36);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
}

void SurveyEditorForm::save() {
    if (!yetkiKontrol(kRight, LevelSave)) return;
    // Every box is read before anything is written; a refused one keeps its text and the focus.
    const auto values = gatherBoxes({date_, name_, note_});
    if (!values) return;
    SurveyHeader e;
    // The indexes follow the order of the boxes passed to gatherBoxes(). The code is left out, as
    // saveSurvey() never reads it from the entry.
    e.date = (*values)[0].second.toDate();
    e.name = (*values)[1].second.toText();
    e.note = (*values)[2].second.toText();
    if (kp::Status s = saveSurvey(isNew_, e); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    accept();
}

void runSurveyList(QWidget* parent) {
    if (kp::Status s = openSurveyList(); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    SurveyListForm f(parent);
    f.exec();
}

void runSurveyEditor(QWidget* parent) {
    // openSurveyList() goes to the first row, so it is skipped for a list that is already open;
    // otherwise the editor would lose the row chosen by the user.
    if (!kp::ws().isOpen(QStringLiteral("a_n_k_e_t"))) {
        if (kp::Status s = openSurveyList(); !s) {
            kp::dialogs().wait(s.message());
            return;
        }
    }
    SurveyEditorForm f(parent);
    f.exec();
}

}  // namespace kc::surveys
