/*
 * Runs the modal form for subjects and their topics. The subject grid is filled once from the
 * cursor `derxler`, while the topic grid is rebuilt from `konular` after an edit, a deletion, an
 * import or a change of sorting. Moving in a grid writes the choice into the shared context and
 * mirrors it in the boxes below, and "SEÇ" hands that choice back. topicRecnos_ ties grid rows to
 * table records, and filling_ silences the grid signals while code moves the cursor. runSubjects
 * has to build the cursor and open the table before the form is constructed.
 */
#include "definitions/subjects.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "definitions/formparts.h"
#include "definitions/teacherformkit.h"
#include "definitions/topiceditor.h"
#include "definitions/topics.h"
#include "platform/dialogs.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {
constexpr int kHelpTopic = 28;
constexpr int kChooserHelpTopic = 29;
const QString kKonular = QStringLiteral("konular");
const QString kNoSubject = QStringLiteral("Desr seçimi yapılmadı !");
}  // namespace

// Looked up by name on each call instead of being kept in a member, so the methods test the result
// for null before they use it.
kp::Table* SubjectsForm::konular() const { return kp::ws().get(kKonular); }

SubjectsForm::SubjectsForm(QWidget* parent, Mode mode) : QDialog(parent) {
    const bool chooser = mode == Mode::Chooser;
    setObjectName(chooser ? "dersler2" : "dersler");
    if (chooser) setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The chooser ends at height 580 because the row of editing buttons, which runs from y 578 to
    // 618, is hidden there; the editor needs 640 to show it.
    setFixedSize(1000, chooser ? 580 : 640);
    defkit::formTitle(this, QStringLiteral("DERS - KONU TANIMLARI"));
    helpButton(this, 916, 6, chooser ? kChooserHelpTopic : kHelpTopic);
    close_ = defkit::closeWithoutSaving(this, 956, 6);

    subjects_ = listGrid(this, "derslistesi", 2, {QStringLiteral("Derskod"), QStringLiteral("Dersadi")});
    subjects_->setGeometry(10, 44, 250, 420);
    subjects_->setColumnWidth(0, 60);
    subjects_->horizontalHeader()->setStretchLastSection(true);
    // Without the cursor the grid stays empty, and the preselection at the end of the constructor
    // is then skipped.
    if (kp::Table* d = kp::ws().get(QStringLiteral("derxler"))) {
        for (d->goTop(); !d->eof(); d->skip()) {
            const int row = subjects_->rowCount();
            subjects_->insertRow(row);
            subjects_->setItem(row, 0, new QTableWidgetItem(d->c("DERSKOD")));
            subjects_->setItem(row, 1, new QTableWidgetItem(d->c("DERSADI")));
        }
    }
    // The signal also fires when code moves the cursor, hence the filling_ test. The row can be -1
    // when no cell is current; chooseSubject ignores that.
    connect(subjects_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (!filling_) chooseSubject(row);
    });

    topics_ = listGrid(this, "konulistesi", 3,
                       {QStringLiteral("Ders kodu"), QStringLiteral("Konu kodu"), QStringLiteral("Konu Adı")});
    topics_->setGeometry(270, 44, 720, 420);
    topics_->setColumnWidth(0, 70);
    topics_->setColumnWidth(1, 80);
    topics_->horizontalHeader()->setStretchLastSection(true);
    topics_->horizontalHeader()->setSectionsClickable(true);
    topics_->installEventFilter(this);
    // Only the topic code and topic name columns sort; a click on the subject code header changes
    // nothing.
    connect(topics_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        if (col == 1) orderTopicsByName(false);
        if (col == 2) orderTopicsByName(true);
    });
    connect(topics_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (!filling_) topicTouched(row);
    });

    auto* ders = new QGroupBox(QStringLiteral("DERS"), this);
    ders->setGeometry(10, 472, 250, 92);
    dersKod_ = displayBox(ders, "derskod", 10, 24, 50);
    dersAd_ = displayBox(ders, "dersadi", 10, 56, 228);
    auto* konu = new QGroupBox(QStringLiteral("KONU"), this);
    konu->setGeometry(270, 472, 500, 92);
    konuKod_ = displayBox(konu, "konukod", 10, 24, 80);
    konuAd_ = displayBox(konu, "konuadi", 10, 56, 480);

    choose_ = defkit::button(QStringLiteral("     SEÇ"), this, "sec", 790, 478, 200, 40);
    choose_->setStyleSheet("font-weight: bold;");
    print_ = defkit::button(QStringLiteral("   Yazdır"), this, "yazdir", 790, 524, 200, 40);
    new_ = defkit::button(QStringLiteral("Yeni konu"), this, "yenikonu", 10, 578, 130, 40);
    change_ = defkit::button(QStringLiteral("Değiştir"), this, "degistir", 150, 578, 130, 40);
    delete_ = defkit::button(QStringLiteral("Konu sil"), this, "konusil", 290, 578, 130, 40);
    import_ = defkit::button(QStringLiteral(".."), this, "excelal", 430, 578, 560, 40);

    connect(choose_, &QPushButton::clicked, this, [this, chooser] {
        // An empty subject list (a teacher without subjects) has nothing to hand back to the
        // editor's callers; the kiosk takes the blank subject.
        if (!chooser && kp::trim(ctx().a_derskod).isEmpty()) {
            kp::dialogs().wait(kNoSubject);
            return;
        }
        // The choice is read from the context, not from the table position, so it has to be
        // complete before accept() closes the form. chosen_ is set nowhere else, which is how
        // runSubjects tells "SEÇ" from every other way of closing.
        handBackChoice();
        chosen_ = true;
        accept();
    });
    connect(new_, &QPushButton::clicked, this, [this] { editTopic(QStringLiteral("Y")); });
    connect(change_, &QPushButton::clicked, this, [this] { editTopic(QStringLiteral("D")); });
    connect(delete_, &QPushButton::clicked, this, &SubjectsForm::deleteTopic);
    connect(print_, &QPushButton::clicked, this, &SubjectsForm::printTopics);
    connect(import_, &QPushButton::clicked, this, &SubjectsForm::importTopicsFromSheet);
    if (chooser)
        for (QPushButton* b : {print_, new_, change_, delete_, import_}) b->hide();

    // A filter still set on the table would cut rows from the list, so it is cleared before the
    // first reloadTopics.
    if (kp::Table* t = konular()) {
        t->setFilter({});
        t->setOrder(QStringLiteral("konukodx"));
    }
    reloadTopics();
    // The cell is set with the signal silenced and chooseSubject is then called directly, so it
    // runs exactly once whether or not the grid reports a change. It writes to the boxes and to
    // the import button, which is why this comes after they are created.
    if (subjects_->rowCount() > 0) {
        filling_ = true;
        subjects_->setCurrentCell(0, 0);
        filling_ = false;
        chooseSubject(0);
    }
    subjects_->setFocus();
}

// QDialog's accept() and reject() both end in done(), so this one override covers "SEÇ" as well as
// closing without a choice.
void SubjectsForm::done(int r) {
    // However the form closes, the catalogue is left in code order without a filter.
    if (kp::Table* t = konular()) {
        t->setFilter({});
        t->setOrder(QStringLiteral("konukodx"));
    }
    QDialog::done(r);
}

// Needed because chooseSubject already puts the grid cursor on the subject's first topic without
// choosing it. Selecting that same row afterwards changes no cell and gives no signal; the focus
// event makes it the choice. The event is passed on, so the grid still handles its focus as usual.
bool SubjectsForm::eventFilter(QObject* watched, QEvent* event) {
    // Entering the topic list makes the row under its cursor the current topic.
    if (watched == topics_ && event->type() == QEvent::FocusIn && !filling_)
        topicTouched(topics_->currentRow());
    return QDialog::eventFilter(watched, event);
}

// Makes a row of the subject grid the current subject and drops the topic chosen before, as it may
// belong to another subject. Until a topic is touched, the choice is therefore a subject alone.
void SubjectsForm::chooseSubject(int row) {
    if (row < 0 || row >= subjects_->rowCount()) return;
    Context& c = ctx();
    c.a_derskod = subjects_->item(row, 0)->text();
    // The context holds the name padded to 20 characters: a name of 5 letters gets 15 blanks
    // behind it. Whatever shows it strips them again.
    c.a_ders = kp::padRight(subjects_->item(row, 1)->text(), 20);
    c.a_konukod.clear();
    c.a_konu.clear();
    dersKod_->setText(c.a_derskod);
    dersAd_->setText(kp::rtrim(c.a_ders));
    konuKod_->clear();
    konuAd_->clear();
    import_->setText(kp::rtrim(c.a_ders) + QStringLiteral("  konularını Excel dosyasından al"));
    // The topic list goes to the subject's first topic in code order (nowhere when it has none).
    int first = 0;
    // The search needs code order, so the order in force is saved and put back. When the subject
    // has no topic, `first` stays 0, which stands for "no record" in this form.
    if (kp::Table* t = konular()) {
        const QString keep = t->order();
        t->setOrder(QStringLiteral("konukodx"));
        const int was = t->recno();
        if (t->seek(c.a_derskod)) first = t->recno();
        else if (!t->go(was)) t->goBottom();
        t->setOrder(keep);
    }
    // showTopicRow moves the list without filling in a topic; topicTouched here would turn the
    // first topic into a choice the user never made.
    showTopicRow(first);
}

// Puts the grid and the table on the same record. A record number that is not listed, such as 0,
// leaves the grid without a current cell and the table past its last row. filling_ is cleared at
// the end, not restored, so a caller that still needs the signals silenced must set it again.
void SubjectsForm::showTopicRow(int recno) {
    filling_ = true;
    const int row = int(topicRecnos_.indexOf(recno));
    if (row >= 0) {
        topics_->setCurrentCell(row, 0);
        topics_->scrollToItem(topics_->item(row, 0));
    } else {
        topics_->setCurrentCell(-1, -1);
        topics_->clearSelection();
    }
    if (kp::Table* t = konular()) {
        if (row >= 0) t->go(recno);
        else {
            t->goBottom();
            t->skip();  // past the last row
        }
    }
    filling_ = false;
}

// Returns 0 when no row is current, which editTopic and deleteTopic treat as nothing to work on.
int SubjectsForm::currentTopicRecno() const {
    const int row = topics_->currentRow();
    return row >= 0 && row < topicRecnos_.size() ? topicRecnos_.at(row) : 0;
}

// Moves the table to the record behind the grid row and makes it the chosen topic. A row out of
// range, or a record the table cannot reach, leaves the earlier choice standing. The context gets
// the fields as read and only the boxes are trimmed; deleteTopic relies on this when it compares
// them.
void SubjectsForm::topicTouched(int row) {
    kp::Table* t = konular();
    if (!t || row < 0 || row >= topicRecnos_.size() || !t->go(topicRecnos_.at(row))) return;
    Context& c = ctx();
    c.a_konukod = t->c("konukod");
    c.a_konu = t->c("konuadi");
    konuKod_->setText(kp::rtrim(c.a_konukod));
    konuAd_->setText(kp::rtrim(c.a_konu));
}

// Rebuilds the topic grid and returns to the record the table stood on, so a caller can decide
// which row is shown by moving the table first. It does not update the chosen topic.
void SubjectsForm::reloadTopics() {
    kp::Table* t = konular();
    const int keep = t ? t->recno() : 0;
    struct Row {
        int recno;
        QString derskod, konukod, konuadi;
    };
    // The rows are copied out before sorting, so sorting by name happens in memory and the table
    // itself stays in code order.
    std::vector<Row> rows;
    if (t) {
        t->setOrder(QStringLiteral("konukodx"));
        for (t->goTop(); !t->eof(); t->skip())
            rows.push_back({t->recno(), t->c("derskod"), t->c("konukod"), kp::rtrim(t->c("konuadi"))});
    }
    // The rows arrive in code order and the sort is stable, so topics with equal names remain in
    // code order among themselves.
    if (byName_)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return kp::trLess(a.konuadi, b.konuadi); });
    // Grid rows and topicRecnos_ are emptied and refilled in step: the record number at index 4
    // must belong to grid row 4, or an edit or deletion would hit another topic.
    filling_ = true;
    topics_->setRowCount(0);
    topicRecnos_.clear();
    for (const Row& r : rows) {
        const int row = topics_->rowCount();
        topics_->insertRow(row);
        topics_->setItem(row, 0, new QTableWidgetItem(r.derskod));
        topics_->setItem(row, 1, new QTableWidgetItem(r.konukod));
        topics_->setItem(row, 2, new QTableWidgetItem(r.konuadi));
        topicRecnos_.append(r.recno);
    }
    filling_ = false;
    showTopicRow(keep);
}

void SubjectsForm::orderTopicsByName(bool byName) {
    byName_ = byName;
    reloadTopics();
}

// "Y" enters a new topic and "D" changes the current one. Changing needs a listed row with a name
// that is not blank; otherwise the call does nothing.
void SubjectsForm::editTopic(const QString& mode) {
    kp::Table* t = konular();
    if (!t) return;
    if (mode == QStringLiteral("D")) {
        const int recno = currentTopicRecno();
        if (!recno || !t->go(recno) || kp::trim(t->c("konuadi")).isEmpty()) return;
    }
    // dersyenikonu receives only the parent, so the mode travels in the context; for "D" the table
    // has been moved to the topic's record beforehand.
    ctx().islem = mode;
    dersyenikonu(this);
    // The list shows the catalogue again, on the row written (or the one it was on).
    reloadTopics();
    topics_->setFocus();
    // reloadTopics leaves the choice alone, so the context and the boxes take over the texts of
    // the current row here. This does not depend on the focus event, which is not sent when the
    // list already has the focus.
    topicTouched(topics_->currentRow());
}

void SubjectsForm::deleteTopic() {
    kp::Table* t = konular();
    const int recno = currentTopicRecno();
    // The table is moved to the highlighted record first, so the question and the deletion are
    // about the same topic.
    if (!t || !recno || !t->go(recno) || kp::trim(t->c("konuadi")).isEmpty()) return;
    const kp::Answer a = kp::dialogs().message(kp::rtrim(t->c("konuadi")) + QStringLiteral(" silinsin mi?"),
                                               kp::Buttons::OkCancel, QString(), kp::Icon::Question,
                                               kp::Answer::Cancel);
    if (a != kp::Answer::Ok) return;
    // Copied before the deletion, so that the comparison below does not depend on what the record
    // gives afterwards.
    const QString code = t->c("konukod"), name = t->c("konuadi");
    if (kp::Status st = t->deleteRecord(); !st) {
        kp::dialogs().wait(st.message());
        return;
    }
    // A deleted topic cannot stay the choice that "SEÇ" hands back.
    Context& c = ctx();
    if (c.a_konukod == code && c.a_konu == name) {
        c.a_konukod.clear();
        c.a_konu.clear();
        konuKod_->clear();
        konuAd_->clear();
    }
    // Steps off the deleted record, so reloadTopics shows the one that follows it in code order,
    // even while the list is sorted by name.
    t->skip();
    reloadTopics();
}

void SubjectsForm::printTopics() {
    kp::Table* t = konular();
    const QString code = ctx().a_derskod;
    if (!t || kp::trim(code).isEmpty()) {
        kp::dialogs().wait(kNoSubject);
        return;
    }
    // sil0: the subject's topics in code order.
    kp::TablePtr sil0 = kp::Table::cursorLike(*t);
    // Position and order are saved because the loop below changes both; they are put back before
    // the preview opens.
    const int keep = t->recno();
    const QString order = t->order();
    t->setOrder(QStringLiteral("konukodx"));
    // Code order keeps a subject's topics together, so the loop starts at the first match and
    // stops at the first row with another subject code. A subject without topics gives an empty
    // `sil0`.
    for (bool found = t->seek(code); found && !t->eof() && t->c("derskod") == code; t->skip()) {
        sil0->append();
        sil0->gatherFrom(*t);
    }
    t->setOrder(order);
    // A position that cannot be reached again becomes the place past the last row, the same state
    // showTopicRow uses for no topic.
    if (!t->go(keep)) {
        t->goBottom();
        t->skip();
    }
    sil0->goTop();
    // The report is given its data by name, so the cursor has to be in the workspace before the
    // preview starts.
    kp::ws().put(QStringLiteral("sil0"), sil0);
    kp::report::previewReport(QStringLiteral("yazici\\konulist"), QStringLiteral("sil0"));
    kp::ws().select(kKonular);
}

void SubjectsForm::importTopicsFromSheet() {
    // The button's caption is ".." until chooseSubject writes the subject's name into it, so a
    // leading dot means that no subject has been chosen.
    if (import_->text().startsWith(u'.')) return;
    kp::Table* t = konular();
    const Context& c = ctx();
    if (!t) return;
    const QString subject = kp::rtrim(c.a_ders);
    kp::Answer a = kp::dialogs().message(
        QStringLiteral("Bu işlem öncesinde Excel dosyasını, A sütünunda ") + subject +
            QStringLiteral(" KONU KODLARI ve B sütununda KONU ADLARI olacak şekilde düzenleyiniz ve\n"
                           "kaydederken kayıt türünü  <Microsoft Excel 5.0/95 Çalışma kitabı> olarak "
                           "seçiniz. Excel dosyanız bu şekilde hazır mı?"),
        kp::Buttons::YesNoCancel, QStringLiteral("Excel Dosyası"), kp::Icon::Question, kp::Answer::Yes);
    if (a != kp::Answer::Yes) return;
    // Three ways on: Yes replaces the subject's topics, No adds to them and Cancel stops. No is
    // the preset answer, so confirming without reading deletes nothing.
    a = kp::dialogs().message(QStringLiteral("Mevcut ") + subject + QStringLiteral(" konuları silinsin mi ?"),
                              kp::Buttons::YesNoCancel, QStringLiteral("Konu tercihi"), kp::Icon::Question,
                              kp::Answer::No);
    if (a == kp::Answer::Cancel) return;
    const bool replace = a == kp::Answer::Yes;
    const QString prompt =
        replace ? QStringLiteral("Programda mevcut ") + subject + QStringLiteral(" konuları silinerek Excelden veri alınacak!")
                : QStringLiteral("Aktaracağınız veriler Programda mevcut ") + subject +
                      QStringLiteral(" konularına eklenecek.");
    const QString file = kp::dialogs().openFile(prompt, QString(), QStringLiteral("Excel (*.xls *.xlsx)"));
    if (file.isEmpty()) return;
    kp::Result<int> added = importTopics(*t, file, c.a_derskod, c.a_ders, replace);
    // After a failure the list is rebuilt as well, so it shows what the table holds at that point.
    if (!added) kp::dialogs().wait(added.message());
    reloadTopics();
    topics_->setFocus();
}

namespace {
// Shared by both entry points. The cursor and the table have to be ready before the form exists,
// since its constructor reads them. If the table cannot be opened, the caller gets false, the same
// as for closing without "SEÇ".
bool runSubjects(QWidget* parent, SubjectsForm::Mode mode) {
    clearChoice();
    buildDerxler(subjectRows());
    if (kp::Status st = dosyaac(kKonular, DataFolder); !st) {
        kp::dialogs().wait(st.message());
        return false;
    }
    SubjectsForm f(parent, mode);
    f.exec();
    kp::ws().select(kKonular);
    return f.chosen();
}
}  // namespace

bool dersler(QWidget* parent) { return runSubjects(parent, SubjectsForm::Mode::Editor); }
bool dersler2(QWidget* parent) { return runSubjects(parent, SubjectsForm::Mode::Chooser); }

}  // namespace kc
