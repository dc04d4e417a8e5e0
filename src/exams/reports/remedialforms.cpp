/*
 * Lists the remedial programmes of the current level and edits one of them. Both windows share one
 * open table and its row pointer: the list moves the pointer to the row that is meant, and the
 * editor reads and writes there. Whether a programme is new or changed travels through gelen in
 * the context, set just before yeniprog. After the hub, the editor or a deletion, refresh builds
 * the grid again from the table.
 */
#include "exams/reports/remedialforms.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "core/tablegrid.h"
#include "exams/reports/multiexamforms.h"
#include "exams/reports/remedial.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Used by both windows. The size is raised from the label's own font, so it follows the font the
// application uses.
QLabel* title(QWidget* parent) {
    auto* l = new QLabel(u8("ÖĞRENCİ TAKVİYE DERS PROGRAMI"), parent);
    l->setObjectName("baslik");
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    l->setFont(f);
    return l;
}

}  // namespace

// ---------------------------------------------------------------- programme list

RemedialListForm::RemedialListForm(QWidget* parent) : QDialog(parent) {
    setObjectName("ekders0");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(760, 520);
    const Context& c = ctx();
    // The table of the current level: one left open for a level shown before is let go first.
    kp::ws().close(remedial::kPrograms);
    // On failure opened_ stays false and the grid and model stay null, which is why ekders0 asks
    // opened() before running the dialog.
    if (kp::Status s = dosyaac(remedial::kPrograms, 2); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    opened_ = true;
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(title(this), 1);
    top->addWidget(closePictureButton(this, 0, 0));
    main->addLayout(top);
    auto* info = new QHBoxLayout;
    auto* level = new QLabel(c.r_siniflar.value(c.ak_sinif), this);
    level->setObjectName("seviye");
    auto* type = new QLabel(QString::number(c.ak_sinav), this);
    type->setObjectName("sinavturu");
    info->addWidget(level, 1);
    info->addWidget(type);
    main->addLayout(info);

    // The first column has no field behind it; refresh lays a button over each of its cells.
    model_ = new TableGridModel(this, {{QString(), u8("  Git")}, {u8("tarih"), u8("Tarih")}, {u8("progadi"), u8("Program Adı")},
                                       {u8("aciklama"), u8("Açıklama")}});
    grid_ = new QTableView(this);
    grid_->setObjectName("programlar");
    grid_->setModel(model_);
    listGridLook(grid_, 24);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // Moving in the grid moves the table's row pointer too. The connection has to follow setModel,
    // because that call gives the view a new selection model.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (const int rec = model_->recordAt(i.row()); rec > 0) table().go(rec);
    });
    main->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    auto* add = formButton(u8("Yeni Program tanımla"), this, "yeni", 0, 0, 180, 32);
    auto* change = formButton(u8("Program Bilgi Değişiklik"), this, "degistir", 0, 0, 180, 32);
    auto* del = formButton(u8("Program Sil"), this, "sil", 0, 0, 130, 32);
    buttons->addWidget(add);
    buttons->addWidget(change);
    buttons->addWidget(del);
    buttons->addStretch();
    main->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, [this] { edit(false); });
    connect(change, &QPushButton::clicked, this, [this] { edit(true); });
    connect(del, &QPushButton::clicked, this, &RemedialListForm::remove);
    refresh();
}

// The table is looked up by its alias at each call, so the form keeps no pointer to it.
kp::Table& RemedialListForm::table() const { return kp::ws()[remedial::kPrograms]; }
QPushButton* RemedialListForm::button(const char* name) const { return findChild<QPushButton*>(QString::fromLatin1(name)); }

void RemedialListForm::refresh() {
    kp::Table& t = table();
    // The loop below moves the row pointer, so the current record is kept first; 0 stands for no
    // current row.
    const int here = t.eof() ? 0 : t.recno();
    model_->bind(&t);
    grid_->setColumnWidth(0, 60);
    grid_->setColumnWidth(1, 100);
    grid_->setColumnWidth(2, 220);
    for (int r = 0; r < model_->rowCount(); ++r) {
        auto* b = new QPushButton(u8("  Git"));
        b->setObjectName(QStringLiteral("git%1").arg(r));
        b->setAutoDefault(false);
        // A programme can be opened only when its dosya holds more than three characters; go()
        // makes the same test.
        if (t.go(model_->recordAt(r))) b->setEnabled(kp::trim(t.c(u8("dosya"))).size() > 3);
        // The view takes ownership of the button and deletes the one it replaces, so repeated
        // refreshes do not pile up buttons.
        grid_->setIndexWidget(model_->index(r, 0), b);
        // The button remembers its grid row, not its record, so it is right only until the rows
        // change; that is why the actions here end in refresh.
        connect(b, &QPushButton::clicked, this, [this, r] { go(r); });
    }
    // If there was no row before, or the record can no longer be reached, the table goes to its
    // first row.
    if (here == 0 || !t.go(here)) t.goTop();
    showCurrentRecord(grid_, *model_, 1);
    grid_->setFocus();
}

// Being public, this can be called without the button, so the row and its code are tested again.
// The table is left on the chosen record before the hub opens.
void RemedialListForm::go(int row) {
    kp::Table& t = table();
    if (!t.go(model_->recordAt(row)) || kp::trim(t.c(u8("dosya"))).size() <= 3) return;
    ekders(this);
    refresh();
}

void RemedialListForm::edit(bool change) {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    kp::Table& t = table();
    // A change needs a row shown in the grid and a code that is not blank; a new programme skips
    // both tests and can start from an empty list.
    if (change && (!goToShownRecord(grid_, *model_) || kp::trim(t.c(u8("dosya"))).isEmpty())) return;
    // The editor reads gelen in its constructor, so it has to be set before yeniprog.
    ctx().gelen = change ? u8("D") : u8("Y");
    yeniprog(this);
    refresh();
}

void RemedialListForm::remove() {
    if (!yetkiKontrol(RightExams, LevelDelete)) return;
    kp::Table& t = table();
    if (!goToShownRecord(grid_, *model_)) return;
    // The name and date are read after the pointer has moved to the shown record, so the question
    // names the very row that deleteRecord removes.
    const QString q = remedial::deleteQuestion(t.c(u8("progadi")), t.d(u8("tarih")));
    if (kp::dialogs().message(q, kp::Buttons::OkCancel, QString(), kp::Icon::Question, kp::Answer::Ok) == kp::Answer::Ok)
        if (kp::Status s = t.deleteRecord(); !s) kp::dialogs().wait(s.message());
    // Runs after Cancel as well, so the list comes back on its first row whatever the answer was.
    t.goTop();
    refresh();
}

// ---------------------------------------------------------------- programme editor

RemedialEditor::RemedialEditor(QWidget* parent) : QDialog(parent) {
    setObjectName("yeniprog");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(560, 260);
    // Anything other than "D" counts as new, so an unexpected value leads to an added row and not
    // to an overwritten one.
    isNew_ = ctx().gelen != u8("D");
    // The editor does not open the table; it relies on the list having done so and, for a change,
    // on the row the list left current.
    kp::Table& t = kp::ws()[remedial::kPrograms];
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(title(this), 1);
    top->addWidget(closePictureButton(this, 0, 0));
    main->addLayout(top);
    auto* mode = new QLabel(isNew_ ? u8("Yeni Kayıt") : u8("Bilgi değişikliği"), this);
    mode->setObjectName("islem");
    main->addWidget(mode);
    auto* form = new QWidget(this);
    form->setMinimumHeight(110);
    captionLabel(u8("Program Adı"), form, 0, 4, 150);
    name_ = textBox(form, "progadi", 160, 4, isNew_ ? 120 : 260, isNew_ ? 10 : 25);
    captionLabel(u8("Düzenlenme Tarihi"), form, 0, 38, 150);
    date_ = dateEntryBox(form, "tarih", 160, 38, 110);
    captionLabel(u8("Açıklama "), form, 0, 72, 150);
    note_ = textBox(form, "aciklama", 160, 72, 340, 40);
    // The boxes take what the programme's fields hold; a new programme's name box keeps its ten.
    bindToField(name_, t, QStringLiteral("progadi"));
    // Set after bindToField so that the ten has the last word, while a smaller limit still holds:
    // 25 becomes 10, 8 stays 8.
    if (isNew_) name_->setMaxLength(std::min(name_->maxLength(), 10));
    bindToField(note_, t, QStringLiteral("aciklama"));
    main->addWidget(form);
    if (isNew_) {
        date_->setText(kp::dmy(kp::clock().today()));
    } else {
        // Trailing blanks are cut, or they would use up the box's length limit and leave no room
        // for typing.
        name_->setText(kp::rtrim(t.c(u8("progadi"))));
        date_->setText(kp::dmy(t.d(u8("tarih"))));
        note_->setText(kp::rtrim(t.c(u8("aciklama"))));
    }
    auto* save = formButton(u8("kaydet"), this, "kaydet", 0, 0, 120, 32);
    connect(save, &QPushButton::clicked, this, &RemedialEditor::save);
    main->addWidget(save, 0, Qt::AlignRight);
}

// Checks the date, then the name, then the note, and stops at the first one refused, before
// anything is written.
void RemedialEditor::save() {
    kp::Table& t = kp::ws()[remedial::kPrograms];
    // An unreadable date keeps the editor open with what was typed.
    const auto date = remedial::programDate(date_->text());
    if (!date) {
        kp::dialogs().wait(date.message());
        date_->setFocus();
        return;
    }
    const auto name = takeBox(name_);
    if (!name) return;
    const auto note = takeBox(note_);
    if (!note) return;
    const remedial::Program p{name->value.toText(), date.value(), note->value.toText()};
    if (kp::Status s = remedial::saveProgram(t, isNew_, p, kp::clock().now()); !s) {
        kp::dialogs().wait(s.message());
        // Only an empty name closes the editor; any other refusal keeps what was typed.
        if (s.message() != remedial::emptyNameText()) return;
    }
    // Reached after a successful save and after a blank name alike, so an accepted dialog does not
    // prove that a row was written.
    accept();
}

// The right is checked before the form is built, since its constructor already closes and opens
// the table.
void ekders0(QWidget* parent) {
    if (!yetkiKontrol(RightExams, LevelLook)) return;
    RemedialListForm form(parent);
    if (form.opened()) form.exec();
}

// The result of exec is not passed on; the list refreshes itself however the editor was closed.
void yeniprog(QWidget* parent) {
    RemedialEditor form(parent);
    form.exec();
}

}  // namespace kc
