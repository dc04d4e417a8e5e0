/*
 * Builds the dialog for bulk work on the students in `maden`, with one page per mode; the mode is
 * taken from ctx().rapor when the form is made. The constructor first opens the tables its mode
 * needs, then puts the page on the left and the student list on the right. The handlers share the
 * workspace's tables and their current records, so they go to a row by its record number before
 * they use it, and several select `maden` again when done. Choices pass to and from other forms
 * through the shared context.
 */
#include "students/actionform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "definitions/formparts.h"
#include "definitions/subjects.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/sheet/sheet.h"
#include "platform/workspace.h"
#include "students/actionpages.h"
#include "students/bulk.h"
#include "students/printrun.h"
#include "students/ticklist.h"

namespace kc::students {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The model is set here, so a caller can use the view's selection model as soon as this returns.
TickListView* listView(QWidget* parent, const char* name, CursorListModel* model, int x, int y, int w, int h) {
    auto* v = new TickListView(parent);
    v->setObjectName(name);
    v->setGeometry(x, y, w, h);
    v->setListModel(model);
    return v;
}

struct ModePage {
    const char* mode;
    const char* heading;
};
// modeBuilt and the heading both read this list. A mode added here also needs a branch in the
// constructor, or it gets the last page, ExamPaperPage.
const ModePage kPages[] = {{"EXCEL", "Öğrenci Raporları"},
                           {"SMS", "SMS işlemleri"},
                           {"SINDEGIS", "Toplu Sınıf Değişikliği"},
                           {"ODEV", "Öğrenci Ödevlendirme İşlemleri"},
                           {"STS", "Sınav için Öğrenci Seç"},
                           {"DEVAM", "Devamsızlık Raporları"},
                           {"ETUT", "Etüt Raporları"},
                           {"BELGE", "Belge İşlemleri"},
                           {"YAZILI", "Sınav Kağıdı İsim Yazdır"}};

// Callers test the result for null where the table may not be open.
kp::Table* table(const char* alias) { return kp::ws().get(QString::fromLatin1(alias)); }

}  // namespace

// The comparison is exact, upper case included. arapor asks this before it makes the form, because
// the constructor itself gives an unknown mode the ExamPaperPage.
bool ActionForm::modeBuilt(const QString& rapor) {
    for (const ModePage& p : kPages)
        if (rapor == QLatin1String(p.mode)) return true;
    return false;
}

// mode_ is a copy, so a later change of ctx().rapor does not affect a form that is already open.
ActionForm::ActionForm(QWidget* parent) : QDialog(parent), mode_(ctx().rapor) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1024, 768);
    kp::Status st;
    // Modes without a branch here leave st at its default, which counts as success.
    if (mode_ == u"EXCEL") st = openFieldReport();
    else if (mode_ == u"SMS") st = openDrafts();
    else if (mode_ == u"SINDEGIS") st = dosyaac(QStringLiteral("sinif"), YearFolder);
    else if (mode_ == u"ODEV") st = openHomework();
    // Returns before a single widget is built. opened_ is set only after this point, and arapor
    // runs the form only when it reports itself opened.
    if (!st) {
        kp::dialogs().wait(st.message());
        return;
    }
    opened_ = true;

    QString headingText;
    for (const ModePage& p : kPages)
        if (mode_ == QLatin1String(p.mode)) headingText = u8(p.heading);
    heading_ = new QLabel(headingText, this);
    heading_->setObjectName("baslik");
    heading_->setGeometry(12, 6, 560, 32);
    QFont f = heading_->font();
    f.setPointSize(f.pointSize() + 5);
    f.setBold(true);
    heading_->setFont(f);
    helpButton(this, 940, 4, 100);
    closePictureButton(this, 984, 4);

    pages_ = new QStackedWidget(this);
    pages_->setGeometry(0, 44, 604, 720);
    QWidget* page = nullptr;
    if (mode_ == u"EXCEL") page = buildExcel();
    else if (mode_ == u"SMS") page = buildSms();
    else if (mode_ == u"SINDEGIS") page = buildClassChange();
    else if (mode_ == u"ODEV") page = buildHomework();
    else if (mode_ == u"STS") page = buildCandidates();
    // The lists and documents open their own tables (attendance when its page is shown).
    else if (mode_ == u"DEVAM") page = new AttendanceListPage;
    else if (mode_ == u"ETUT") page = new SessionListPage;
    else if (mode_ == u"BELGE") page = new IdCardPage;
    else page = new ExamPaperPage;
    // The stack takes ownership of the page, which was made without a parent.
    pages_->addWidget(page);

    // Comes last so that `maden` is the selected table when the constructor ends, whatever table
    // the page opened or selected.
    bindPersons();
}

// Makes one column for each field of `maden`; without that table the list has no columns.
void ActionForm::bindPersons() {
    kp::Table* m = table("maden");
    QList<ListColumn> cols;
    if (m)
        for (const kp::FieldDef& d : m->fields())
            cols.push_back({d.name.toLower(), d.name, d.type == 'N' ? 50 : qBound(60, d.width * 7, 180)});
    personModel_ = new CursorListModel(cols, QString(), this);
    personModel_->bind(m);
    persons_ = listView(this, "maden", personModel_, 612, 44, 400, 712);
    if (m) kp::ws().select(QStringLiteral("maden"));
}

bool ActionForm::event(QEvent* e) {
    // Runs each time the form becomes the active window, also on return from another dialog.
    // `maden` is selected again and moved to its first row, so no handler may count on its
    // position lasting across a dialog.
    if (e->type() == QEvent::WindowActivate)
        if (kp::Table* m = table("maden")) {
            kp::ws().select(QStringLiteral("maden"));
            m->goTop();
        }
    return QDialog::event(e);
}

// ---- SMS step ----

QWidget* ActionForm::buildSms() {
    auto* p = new QWidget;
    placeLabel(u8("Mesajınızı yazarak SMS 3. Adım a geçiniz"), p, 12, 4, 400);
    message_ = new QPlainTextEdit(p);
    message_->setObjectName("mesaj");
    message_->setGeometry(12, 30, 520, 150);
    length_ = new QLabel(QStringLiteral("0"), p);
    length_->setObjectName("uzunluk");
    length_->setGeometry(540, 30, 56, 24);
    length_->setFrameShape(QFrame::Box);
    length_->setAlignment(Qt::AlignCenter);
    // Counts the trimmed text, so blanks and line breaks at either end do not add to the number: "
    // abc " shows 3.
    connect(message_, &QPlainTextEdit::textChanged, this,
            [this] { length_->setText(QString::number(kp::trim(message_->toPlainText()).size())); });
    addName_ = formButton(u8("Öğrenci Adı ekle"), p, "adekle", 12, 190, 160, 30);
    saveDraft_ = formButton(u8("Taslaklara Kaydet"), p, "taslakkaydet", 180, 190, 160, 30);
    sms_ = formButton(u8("SMS   3. ADIM"), p, "sms3", 372, 190, 160, 40);
    QFont bf = sms_->font();
    bf.setBold(true);
    sms_->setFont(bf);
    draftsTick_ = new QCheckBox(u8("Mesaj Taslakları"), p);
    draftsTick_->setObjectName("taslaklar");
    draftsTick_->setGeometry(12, 240, 200, 24);

    drafts_ = colourPanel(p, "taslakpanel", 12, 270, 580, 440);
    setPanelColour(drafts_, QColor(128, 255, 128));
    draftModel_ = new CursorListModel({{u8("Mesaj Adı"), "mesajadi", 200}, {u8("Sıra"), "mesajno", 50}}, QString(), this);
    draftModel_->setRowColour([](const kp::Table&) { return QColor(Qt::white); });
    draftModel_->bind(table("mesaj"));
    draftList_ = listView(drafts_, "taslaklistesi", draftModel_, 8, 8, 290, 424);
    preview_ = new QPlainTextEdit(drafts_);
    preview_->setObjectName("onizleme");
    preview_->setReadOnly(true);
    preview_->setGeometry(306, 8, 266, 340);
    chooseDraft_ = formButton(u8("Seç"), drafts_, "sec", 306, 360, 128, 30);
    deleteDraft_ = formButton(u8("Sil"), drafts_, "sil", 444, 360, 128, 30);
    // Starts hidden to match the unticked box: toggled is sent only when the tick changes.
    drafts_->hide();

    connect(addName_, &QPushButton::clicked, this, [this] {
        message_->setFocus();
        // Inserts at the cursor and replaces a selection, if there is one.
        message_->insertPlainText(namePlaceholder());
    });
    connect(saveDraft_, &QPushButton::clicked, this, &ActionForm::saveCurrentDraft);
    connect(sms_, &QPushButton::clicked, this, &ActionForm::runSms);
    connect(draftsTick_, &QCheckBox::toggled, drafts_, &QWidget::setVisible);
    // Possible only after listView has set the model, since a Qt view gets its selection model
    // together with its model.
    connect(draftList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showDraft(); });
    connect(chooseDraft_, &QPushButton::clicked, this, &ActionForm::chooseDraft);
    connect(deleteDraft_, &QPushButton::clicked, this, &ActionForm::deleteDraft);
    return p;
}

// Moves `mesaj` to the list's current record and shows that draft's text. With no table, no
// current row or a failed move the preview is emptied, so it does not keep the text of another
// draft.
void ActionForm::showDraft() {
    kp::Table* t = table("mesaj");
    const int rec = draftList_->currentRecord();
    preview_->setPlainText(t && rec && t->go(rec) ? kp::rtrim(t->c(QStringLiteral("mesajne"))) : QString());
}

void ActionForm::saveCurrentDraft() {
    if (kp::Status st = saveDraft(message_->toPlainText()); !st) {
        kp::dialogs().wait(st.message());
        return;
    }
    // Relies on saveDraft leaving `mesaj` on the draft to show. The record number is kept because
    // the row numbers of the list may change when it is bound again; rowOf then finds the new row.
    const int rec = table("mesaj")->recno();
    draftModel_->bind(table("mesaj"));
    draftList_->setCurrentIndex(draftModel_->index(draftModel_->rowOf(rec), 0));
    // Called directly because currentRowChanged is not sent when the current row stays the same.
    showDraft();
}

// Takes the text from the preview and replaces what was typed. A blank preview leaves the message
// as it is.
void ActionForm::chooseDraft() {
    const QString text = preview_->toPlainText();
    if (!kp::trim(text).isEmpty()) message_->setPlainText(text);
}

void ActionForm::deleteDraft() {
    kp::Table* t = table("mesaj");
    const int rec = draftList_->currentRecord();
    if (!t || !rec) return;
    if (kp::dialogs().message(u8("Mesaj taslağı silinsin mi"), kp::Buttons::OkCancel, u8("Silme onayı"),
                              kp::Icon::Question) != kp::Answer::Ok)
        return;
    // Goes to the record only after the question, so the row deleted is the one that was current
    // in the list when the button was pressed, wherever `mesaj` stood meanwhile.
    if (!t->go(rec)) return;
    if (kp::Status st = t->deleteRecord(); !st) {
        kp::dialogs().wait(st.message());
        return;
    }
    draftModel_->bind(t);
    // Selects the first remaining draft; when none is left, showDraft empties the preview.
    if (draftModel_->rowCount() > 0) draftList_->setCurrentIndex(draftModel_->index(0, 0));
    showDraft();
}

// When buildSmsCursor returns false the composer is not opened and the context stays unchanged.
// Otherwise the kind and the title are set first, because the form "sms4" is opened with them in
// the shared context.
void ActionForm::runSms() {
    if (!buildSmsCursor(message_->toPlainText())) return;
    ctx().mesajkim = QStringLiteral("genel");
    ctx().baslik = u8("GENEL SMS İŞLEMLERİ");
    openForm(QStringLiteral("sms4"), this);
}

// ---- Excel field report ----

QWidget* ActionForm::buildExcel() {
    auto* p = new QWidget;
    fieldModel_ = new CursorListModel({{QStringLiteral("Secim"), "secim", 50}, {QStringLiteral("Alanbaslik"), "alanbaslik", 200}},
                                      QStringLiteral("secim"), this);
    fieldModel_->bind(table("yaztumu"));
    fields_ = listView(p, "alanlar", fieldModel_, 12, 4, 320, 706);
    excel_ = formButton(u8("Excel e Gönder"), p, "excel", 344, 4, 200, 40);
    // The signal carries a record number, not a list row. A `secim` of 1 becomes 0 and any other
    // value becomes 1; the list is then refreshed, also after a failed write, so that it shows
    // what the table holds.
    connect(fields_, &TickListView::toggled, this, [this](int rec) {
        kp::Table* t = table("yaztumu");
        if (!t || !t->go(rec)) return;
        // The ticks stay in the catalogue for the next export.
        if (kp::Status st = t->replace(QStringLiteral("secim"), kp::Value(t->n(QStringLiteral("secim")) == 1 ? 0 : 1)); !st)
            kp::dialogs().wait(st.message());
        fieldModel_->refresh();
    });
    connect(excel_, &QPushButton::clicked, this, &ActionForm::exportFields);
    return p;
}

void ActionForm::exportFields() {
    const QString path = kp::askXlsxFile(u8("Excel dosya adı"), u8("Öğrenciler.xls"));
    // An empty path means that no file was chosen; nothing is written then.
    if (path.isEmpty()) return;
    if (kp::Status st = kp::tellXlsxWritten(writeFieldReport(path), path); !st) kp::dialogs().wait(st.message());
    // Done after a failed export too, so that the student table is the selected one again.
    kp::ws().select(QStringLiteral("maden"));
}

// ---- class change ----

QWidget* ActionForm::buildClassChange() {
    auto* p = new QWidget;
    classModel_ = new CursorListModel({{u8("Şube Kodu"), "d_kod", 80}, {u8("Sınıf "), "seviye", 60},
                                       {u8("Sınıf "), "sinifadi", 140}, {u8("Alan Bölüm"), "bolum", 90}},
                                      QString(), this);
    kp::Table* s = table("sinif");
    if (s) s->setOrder(QString());
    // Only named classes are offered: the blank row a new class table starts with is no class.
    classModel_->bind(s, [](const kp::Table& r) { return !kp::trim(r.c(QStringLiteral("sinifadi"))).isEmpty(); });
    classes_ = listView(p, "siniflar", classModel_, 12, 4, 420, 706);
    // Gives the list a current row from the start, so that the button has a class to work with.
    if (classModel_->rowCount() > 0) classes_->setCurrentIndex(classModel_->index(0, 0));
    change_ = formButton(u8("Değiştir"), p, "degistir", 444, 4, 150, 40);
    connect(change_, &QPushButton::clicked, this, &ActionForm::changeClass);
    return p;
}

void ActionForm::changeClass() {
    kp::Table* s = table("sinif");
    // Falls back on the first listed class when the list has no current row. With an empty list
    // the record is 0 and the next line returns.
    const int rec = classes_->currentRecord() ? classes_->currentRecord() : classModel_->recordAt(0);
    if (!s || !rec || !s->go(rec)) return;
    if (kp::dialogs().message(classChangeQuestion(s->c(QStringLiteral("sinifadi"))), kp::Buttons::OkCancel,
                              QString(), kp::Icon::Question) != kp::Answer::Ok)
        return;
    // The right is checked only after the user has agreed, and before anything is changed.
    if (!yetkiKontrol(RightStudents, LevelSave)) return;
    // Goes to the class again, because the question and the rights check lie between the first
    // move and this use, and changeClasses is handed the table rather than a record number.
    s->go(rec);
    if (kp::Status st = changeClasses(*s); !st) kp::dialogs().wait(st.message());
    ctx().sinifdegisti = true;
    accept();
}

// ---- homework ----

QWidget* ActionForm::buildHomework() {
    auto* p = new QWidget;
    const int lx = 12, bx = 190;
    placeLabel(u8("Ödev Veriliş Tarihi"), p, lx, 6, 170);
    date_ = new QDateEdit(kp::clock().today(), p);
    date_->setObjectName("odevtar");
    date_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    turkishCalendar(date_);
    date_->setGeometry(bx, 4, 110, 26);
    minus_ = formButton(QStringLiteral("-"), p, "eksi", bx + 114, 4, 28, 26);
    plus_ = formButton(QStringLiteral("+"), p, "arti", bx + 146, 4, 28, 26);

    placeLabel(u8("Ödevi veren Öğretmen"), p, lx, 40, 170);
    teacher_ = new QComboBox(p);
    teacher_->setObjectName("ogretmen");
    teacher_->setGeometry(bx, 38, 260, 26);
    auto* tm = new QStandardItemModel(0, 4, teacher_);
    if (kp::Table* silo = table("silo"))
        for (silo->goTop(); !silo->eof(); silo->skip()) {
            QList<QStandardItem*> row;
            // The order of these fields matters: chooseTeacher reads columns 1, 2 and 3 by
            // position, and column 0 is the name the closed box shows.
            for (const char* f : {"adisoyadi", "brans", "ogrtel3", "tutac"})
                row << new QStandardItem(kp::rtrim(silo->c(QString::fromLatin1(f))));
            tm->appendRow(row);
        }
    auto* tv = new QTableView(teacher_);
    tv->horizontalHeader()->hide();
    tv->verticalHeader()->hide();
    tv->setSelectionBehavior(QAbstractItemView::SelectRows);
    teacher_->setModel(tm);
    teacher_->setView(tv);
    // Set after the view has the model, since its columns come from there. The minimum width below
    // adds up to 125 + 225 + 20 = 370 pixels, enough for all four columns.
    for (int c = 0; c < 4; ++c) tv->setColumnWidth(c, c == 0 ? 125 : 75);
    tv->setMinimumWidth(125 + 3 * 75 + 20);
    teacher_->setModelColumn(0);
    teacher_->setMaxVisibleItems(33);
    // Qt makes the first item current when a filled model is set; -1 undoes this, so that no
    // teacher counts as chosen until the user picks one.
    teacher_->setCurrentIndex(-1);

    placeLabel(u8("Ders"), p, lx, 74, 170);
    subject_ = new QComboBox(p);
    subject_->setObjectName("ders");
    subject_->setEditable(true);
    subject_->setGeometry(bx, 72, 200, 26);
    placeLabel(u8("Konu"), p, lx, 108, 170);
    topic_ = new QLineEdit(p);
    topic_->setObjectName("konu");
    topic_->setGeometry(bx, 106, 330, 26);
    topicPick_ = formButton(u8("Konu"), p, "konusec", bx + 336, 104, 60, 30);
    placeLabel(u8("Bitirme Süresi (gün)"), p, lx, 142, 170);
    days_ = new QSpinBox(p);
    days_->setObjectName("sure");
    days_->setRange(0, 99);
    days_->setGeometry(bx, 140, 70, 26);
    placeLabel(u8("Bitirileceği Tarih"), p, bx + 90, 142, 120);
    due_ = displayBox(p, "bitis", bx + 214, 140, 110);
    placeLabel(u8("Açıklama"), p, lx, 176, 170);
    note_ = new QLineEdit(p);
    note_->setObjectName("aciklama");
    note_->setMaxLength(75);
    note_->setGeometry(bx, 174, 396, 26);
    placeLabel(u8("Çözülecek Soru Sayısı"), p, lx, 210, 170);
    questions_ = new QSpinBox(p);
    questions_->setObjectName("soru");
    questions_->setRange(0, 9999);
    questions_->setGeometry(bx, 208, 90, 26);
    saveHomework_ = formButton(u8("Kaydet"), p, "kaydet", bx, 246, 130, 36);
    printHomework_ = formButton(u8("Yazdır"), p, "yazdir", bx + 140, 246, 130, 36);

    homeworkModel_ = new CursorListModel({{u8("Veriliş Tar."), "odevtar", 80}, {u8("ÖĞRENCİ"), "ogrenci", 140},
                                          {u8("ÖĞRETMEN"), "ogretmen", 120}, {u8("DERS"), "ders", 90},
                                          {u8("KONU"), "konu", 120}},
                                         QString(), this);
    homeworkModel_->setRowColour([](const kp::Table&) { return QColor(Qt::white); });
    homeworkModel_->bind(table("odev5"));
    homework_ = listView(p, "odevler", homeworkModel_, 12, 292, 584, 418);

    // The two buttons only change the date; dateChanged then updates the due date through showDue.
    connect(plus_, &QPushButton::clicked, this, [this] { date_->setDate(date_->date().addDays(1)); });
    connect(minus_, &QPushButton::clicked, this, [this] { date_->setDate(date_->date().addDays(-1)); });
    connect(date_, &QDateEdit::dateChanged, this, [this] { showDue(); });
    connect(days_, &QSpinBox::valueChanged, this, [this] { showDue(); });
    // activated is sent for a choice by the user only, so the reset to -1 after saving does not
    // run chooseTeacher.
    connect(teacher_, &QComboBox::activated, this, &ActionForm::chooseTeacher);
    connect(topicPick_, &QPushButton::clicked, this, &ActionForm::pickTopic);
    connect(saveHomework_, &QPushButton::clicked, this, &ActionForm::saveHomeworkRows);
    connect(printHomework_, &QPushButton::clicked, this, &ActionForm::printHomework);
    // The signals report changes only, so the first due date has to be filled in by hand.
    showDue();
    return p;
}

// The due date is the given date plus the number of days: 28 February 2023 and 3 days give 3 March
// 2023, and 0 days give the same day.
void ActionForm::showDue() { due_->setText(kp::dmy(date_->date().addDays(days_->value()))); }

void ActionForm::chooseTeacher(int index) {
    // The cast holds because buildHomework sets a QStandardItemModel on this box.
    auto* m = static_cast<QStandardItemModel*>(teacher_->model());
    if (index < 0 || index >= m->rowCount()) return;
    const QString brans = m->item(index, 1)->text();
    subject_->clear();
    subject_->addItems(teacherSubjects(brans, m->item(index, 2)->text(), m->item(index, 3)->text()));
    // Comes after addItems, which would otherwise leave the first subject current. The box is
    // editable, so the teacher's `brans` is shown even if it is not among the subjects.
    subject_->setCurrentText(kp::trim(brans));
}

void ActionForm::pickTopic() {
    Context& c = ctx();
    c.ders_suz = false;
    // The dot marks "nothing chosen". It is set before dersler runs, so that an earlier choice
    // left in the context is not taken for a new one.
    c.ilkders = c.ilkkonu = QStringLiteral(".");
    dersler(this);
    if (c.ilkders != u"." || c.ilkkonu != u".") {
        // Skips the first 2 characters of the subject and the first 6 of the topic, then takes up
        // to 15 and 30. If only one of them was chosen, the other is still "." and comes out
        // empty, which clears its box.
        subject_->setCurrentText(kp::trim(c.ilkders.mid(2, 15)));
        topic_->setText(kp::trim(c.ilkkonu.mid(6, 30)));
    }
    kp::ws().select(QStringLiteral("maden"));
}

void ActionForm::saveHomeworkRows() {
    Homework h;
    h.date = date_->date();
    // An empty name stands for no teacher chosen, which is the case at index -1.
    h.teacher = teacher_->currentIndex() >= 0 ? teacher_->currentText() : QString();
    h.subject = subject_->currentText();
    h.topic = topic_->text();
    h.note = note_->text();
    h.days = days_->value();
    h.questions = questions_->value();
    // A non-empty text is the reason for refusing. It is shown and the entries stay in place for
    // correction.
    if (const QString r = homeworkRefusal(h); !r.isEmpty()) {
        kp::dialogs().wait(r);
        return;
    }
    // Either right is enough: yetkiKontrol is asked only when yetkiVar has said no for the student
    // reports.
    if (!yetkiVar(RightStudentReports, LevelSave) && !yetkiKontrol(RightStudents, LevelSave)) return;
    if (kp::Status st = saveHomework(h); !st) kp::dialogs().wait(st.message());
    // The date and the number of days are kept for the next entry; the other fields are emptied.
    teacher_->setCurrentIndex(-1);
    subject_->clear();
    topic_->clear();
    note_->clear();
    questions_->setValue(0);
    // Binds the list again so that it shows the rows just saved.
    homeworkModel_->bind(table("odev5"));
}

void ActionForm::printHomework() {
    if (kp::Status st = previewLayout(QStringLiteral("yazici\\odevrapor1"), QStringLiteral("odev5")); !st)
        kp::dialogs().wait(st.message());
    // Selects the student table again, whether or not the preview succeeded.
    kp::ws().select(QStringLiteral("maden"));
}

// ---- exam candidates ----

QWidget* ActionForm::buildCandidates() {
    auto* p = new QWidget;
    placeLabel(u8("Seçilen Öğrenci Sayısı"), p, 12, 10, 300);
    handed_ = displayBox(p, "secilen", 320, 8, 80);
    placeLabel(u8("Zaten var olan öğrenci sayısı"), p, 12, 44, 300);
    listed_ = displayBox(p, "varolan", 320, 42, 80);
    placeLabel(u8("Sınav Listesine aktarılacak öğrenci sayısı"), p, 12, 78, 300);
    transfer_ = displayBox(p, "aktarilacak", 320, 76, 80);
    confirm_ = formButton(u8("Onayla"), p, "onayla", 320, 116, 150, 40);
    const int handed = table("maden") ? table("maden")->count() : 0;
    handed_->setText(QString::number(handed));
    kp::Table* target = candidateTable();
    // Without an open candidate list both this number and the transfer number are 0. With 30
    // students handed over, 4 of them already listed, the boxes show 30, 4 and 30.
    listed_->setText(QString::number(target ? alreadyCandidates(*target) : 0));
    // Every handed-over student is appended, one already listed included.
    transfer_->setText(QString::number(target ? handed : 0));
    connect(confirm_, &QPushButton::clicked, this, &ActionForm::confirmCandidates);
    return p;
}

void ActionForm::confirmCandidates() {
    // Asks for the table again at the click instead of keeping the pointer from when the page was
    // built.
    kp::Table* target = candidateTable();
    if (!target) kp::dialogs().wait(u8("Sınav aday listesi açık değil."));
    else if (kp::Status st = addCandidates(*target); !st) kp::dialogs().wait(st.message());
    accept();
}

// Opens the form for the mode in ctx().rapor and waits until it is closed. A mode missing from
// kPages gets the notice of showNotReady; a form whose tables did not open has already shown its
// message and is not run.
void arapor(QWidget* parent) {
    if (!ActionForm::modeBuilt(ctx().rapor)) {
        showNotReady();
        return;
    }
    ActionForm f(parent);
    if (f.opened()) f.exec();
}

}  // namespace kc::students
