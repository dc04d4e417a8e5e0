/*
 * Runs the screen of one survey: its questions with their topics, the respondents, and the
 * matching, scoring, printing and export of their answers. The current record of the answers table
 * is the centre: the grid moves it, and the panel, the single card and the respondent actions read
 * it. Topics flow from the question table through buildTopicList() into the boxes, the published
 * list and the scores, so that list is rebuilt before scoring. School and class choices filter the
 * respondents shown. The longer jobs end with rebind(), which selects the answers table again and
 * brings grid and panel back to its record.
 */
#include "surveys/surveyscreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/findnext.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/pool.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "exams/reading/examforms.h"
#include "exams/reading/results.h"
#include "platform/dialogs.h"
#include "platform/report/report.h"
#include "platform/sheet/sheet.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::surveys {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
const QString kPool = QStringLiteral("ogrenci2");
// What istenen holds while the picker has chosen nobody.
const QString kNothingChosen = QStringLiteral("\x01");
const QColor kYellow(255, 255, 0);
constexpr int kAnswerLine = 40;  // marks per line of the answer box

// The topic drop-down of the question grid: the entries of the pool cursor, the empty one last.
class TopicDelegate : public QStyledItemDelegate {
public:
    // The list is held by pointer and read each time an editor opens, so the owner must keep it
    // alive as long as the delegate.
    TopicDelegate(const QStringList* entries, QObject* parent) : QStyledItemDelegate(parent), entries_(entries) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* c = new QComboBox(parent);
        c->setObjectName("bolumsec");
        c->addItems(*entries_);
        // Picking an entry stores it and closes the editor at once. The casts are needed because
        // createEditor is const while the signals are not.
        connect(c, &QComboBox::activated, this, [this, c] {
            emit const_cast<TopicDelegate*>(this)->commitData(c);
            emit const_cast<TopicDelegate*>(this)->closeEditor(c);
        });
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* c = static_cast<QComboBox*>(editor);
        const QString stored = index.data(Qt::EditRole).toString();
        int i = c->findText(stored);
        // A topic renamed or removed in the pool since it was given stays offered, so that
        // leaving the cell does not clear it.
        if (i < 0 && !stored.isEmpty()) {
            c->insertItem(0, stored);
            i = 0;
        }
        // With entries A, B and the empty one, a stored C has been put at index 0 and is chosen;
        // an empty topic that findText() does not find falls on the last entry.
        c->setCurrentIndex(i >= 0 ? i : c->count() - 1);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    const QStringList* entries_;
};

QString percentText(const kp::Table& t, int k) {
    const QString f = QStringLiteral("testp%1").arg(k);
    return t.hasField(f) ? QString::number(int(t.n(f))) : QString();
}

// The answer string in lines of forty marks.
QString answerLines(const QString& answers) {
    QStringList lines;
    // A string of 100 marks gives lines of 40, 40 and 20; an empty one gives no line.
    for (int i = 0; i < answers.size(); i += kAnswerLine) lines << answers.mid(i, kAnswerLine);
    return lines.join(u'\n');
}

}  // namespace

// ---------------------------------------------------------------- models

RespondentModel::RespondentModel(QObject* parent) : EditGridModel(parent, {}) {}

// The mode changes the flags and colours of every cell, so the model is reset. A reset clears the
// view's current index, which is why setEdit() calls showCurrent() afterwards.
void RespondentModel::setEditMode(bool on) {
    if (edit_ == on) return;
    beginResetModel();
    edit_ = on;
    endResetModel();
}

Qt::ItemFlags RespondentModel::flags(const QModelIndex& index) const {
    // Outside edit mode the EditGridModel step is passed over and the plain table flags apply.
    return edit_ ? EditGridModel::flags(index) : TableGridModel::flags(index);
}

bool RespondentModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Writes are refused here as well, so a call that does not go through the view cannot change a
    // record while editing is off.
    return edit_ && EditGridModel::setData(index, value, role);
}

QVariant RespondentModel::background(int row, int column) const {
    return edit_ ? QVariant(kYellow) : EditGridModel::background(row, column);
}

QuestionModel::QuestionModel(QObject* parent)
    : EditGridModel(parent, {{u8("soruno"), u8("Soru")}, {u8("bolum1"), u8("BÖLÜM - 1")}}, {u8("bolum1")}) {}

bool QuestionModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The right is asked for at each write, since the question grid has no edit switch of its own;
    // a refusal returns false and the stored topic stays.
    if (role == Qt::EditRole && !yetkiKontrol(RightExams, LevelSave)) return false;
    return EditGridModel::setData(index, value, role);
}

// ---------------------------------------------------------------- screen

SurveyScreen::SurveyScreen(QWidget* parent) : QDialog(parent) {
    Context& c = ctx();
    // The aliases are copied from the context because other forms may change sele1 and sele2 while
    // this screen is open.
    answersAlias_ = kp::trim(c.sele1).toLower();
    questionsAlias_ = kp::trim(c.sele2).toLower();
    // Without both tables no widget is built and opened_ stays false; runSurveyScreen() must check
    // it before exec().
    if (!kp::ws().get(answersAlias_) || !kp::ws().get(questionsAlias_)) return;
    opened_ = true;
    setObjectName("anket2");
    setWindowTitle(u8("Anket Değerlendirme"));
    setFixedSize(1020, 760);

    // The topic pool cursor, then the empty topic list and choices.
    if (auto pool = topicPool()) topicEntries_ = pool.value();
    else {
        topicEntries_ = QStringList{QString()};
        showWarning(windowTitle(), pool.message());
    }
    publishTopicList({});
    // Must come before buildTopicList(), rebuildChoices() and rebind(), which write to the widgets
    // made here.
    build();

    kp::Table& t = answers();
    // A filter left on the table from earlier use is dropped, so the screen starts with every
    // respondent.
    t.setFilter({});
    t.goTop();
    date_->setText(c.aktiftar.isValid() ? kp::dmy(c.aktiftar) : QString());
    survey_->setText(kp::rtrim(c.aktifsinav));
    note_->setText(kp::rtrim(c.aktifacik));
    buildTopicList();
    questions().goTop();
    questionModel_->bind(&questions());
    questions().goTop();
    showCurrentRecord(questionGrid_, *questionModel_, 1, true);
    rebuildChoices();
    kp::ws().select(answersAlias_);
    // Comes last because it loads the grid with the filter that rebuildChoices() has set.
    rebind();
}

kp::Table& SurveyScreen::answers() const { return kp::ws()[answersAlias_]; }
kp::Table& SurveyScreen::questions() const { return kp::ws()[questionsAlias_]; }

QPushButton* SurveyScreen::button(const QString& caption) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption || b->toolTip() == caption) return b;
    return nullptr;
}

void SurveyScreen::build() {
    // Header: the survey's date, name and description.
    date_ = displayBox(this, "tarih", 10, 8, 90);
    survey_ = displayBox(this, "anketadi", 106, 8, 260);
    note_ = displayBox(this, "aciklama", 372, 8, 300);
    QFont bold = survey_->font();
    bold.setBold(true);
    survey_->setFont(bold);
    closePictureButton(this, 984, 4);

    // Questions and their topics.
    questionModel_ = new QuestionModel(this);
    questionGrid_ = new QTableView(this);
    questionGrid_->setObjectName("sorular");
    questionGrid_->setGeometry(10, 40, 230, 390);
    questionGrid_->setModel(questionModel_);
    questionGrid_->setItemDelegateForColumn(1, new TopicDelegate(&topicEntries_, questionGrid_));
    questionGrid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                   QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    questionGrid_->verticalHeader()->hide();
    questionGrid_->verticalHeader()->setDefaultSectionSize(20);
    questionGrid_->horizontalHeader()->setFixedHeight(22);
    questionGrid_->setColumnWidth(0, 44);
    questionGrid_->horizontalHeader()->setStretchLastSection(true);
    // The connection follows setModel(), which gives the view a new selection model. Moving
    // through the questions keeps the question table on the shown record.
    connect(questionGrid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (const int rec = questionModel_->recordAt(i.row()); rec > 0) questions().go(rec);
    });

    // Topic boxes with the current respondent's percentage beside each.
    for (int k = 1; k <= kTopics; ++k) {
        // Boxes are numbered from 1 and the arrays from 0: topic 2 lies at y = 66 and uses index
        // 1.
        const int y = 40 + (k - 1) * 26;
        placeLabel(QString::number(k), this, 250, y, 20, 24)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        topicBoxes_[size_t(k - 1)] = displayBox(this, QStringLiteral("konu%1").arg(k).toLatin1().constData(), 274, y, 196);
        percentBoxes_[size_t(k - 1)] = displayBox(this, QStringLiteral("yuzde%1").arg(k).toLatin1().constData(), 474, y, 40);
        percentBoxes_[size_t(k - 1)]->setAlignment(Qt::AlignRight);
    }

    // The respondent panel.
    name_ = displayBox(this, "isim", 524, 40, 300);
    name_->setFont(bold);
    origin_ = displayBox(this, "okul2", 524, 68, 300);
    answers_ = new QPlainTextEdit(this);
    answers_->setObjectName("cevaplar");
    answers_->setReadOnly(true);
    answers_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(8);
    answers_->setFont(fixed);
    answers_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    answers_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    answers_->setGeometry(524, 96, 300, 76);
    auto* pool = formButton(u8("Havuzdan değiştir"), this, "havuzdan", 524, 178, 120);
    auto* del = formButton(u8("Sil"), this, "sil", 648, 178, 84);
    auto* card = formButton(u8("Karne"), this, "karne", 736, 178, 88);
    connect(pool, &QPushButton::clicked, this, &SurveyScreen::changeFromPool);
    connect(del, &QPushButton::clicked, this, &SurveyScreen::removeRespondent);
    connect(card, &QPushButton::clicked, this, &SurveyScreen::oneCard);

    // The screen's work.
    auto* import = formButton(u8("TXT - DAT Dosyadan Öğrenci Bilgilerini Al"), this, "txtal", 524, 224, 300, 30);
    auto* compute = formButton(u8("Hesaplamaları Yap"), this, "hesapla", 524, 258, 300, 30);
    auto* cards = formButton(u8("Öğrenci Karneleri (Tümü)"), this, "karneler", 524, 292, 300, 30);
    auto* general = formButton(u8("Genel Raporlar"), this, "genel", 524, 326, 148, 30);
    auto* excel = formButton(u8("Excel e Gönder"), this, "excel", 676, 326, 148, 30);
    connect(import, &QPushButton::clicked, this, &SurveyScreen::importSheets);
    connect(compute, &QPushButton::clicked, this, &SurveyScreen::compute);
    connect(cards, &QPushButton::clicked, this, &SurveyScreen::allCards);
    connect(general, &QPushButton::clicked, this, &SurveyScreen::generalReports);
    connect(excel, &QPushButton::clicked, this, &SurveyScreen::exportExcel);

    // School and class choices.
    placeLabel(u8("Okul"), this, 834, 40, 176, 18);
    school_ = new QComboBox(this);
    school_->setObjectName("okulsec");
    school_->setGeometry(834, 58, 176, 24);
    school_->setToolTip(u8("Sınıf"));
    placeLabel(u8("Sınıf"), this, 834, 86, 176, 18);
    class_ = new QComboBox(this);
    class_->setObjectName("sinifsec");
    class_->setGeometry(834, 104, 176, 24);
    class_->setToolTip(u8("Sınıf"));
    // activated is sent only for a choice by the user, so the setCurrentIndex() calls elsewhere do
    // not start a new filter.
    connect(school_, &QComboBox::activated, this, &SurveyScreen::chooseSchool);
    connect(class_, &QComboBox::activated, this, &SurveyScreen::chooseClass);
    auto* allClasses = formButton(u8("Tüm sınıf"), this, "tumsinif", 834, 134, 86);
    auto* allRows = formButton(u8("Tüm Liste"), this, "tumliste", 924, 134, 86);
    connect(allClasses, &QPushButton::clicked, this, &SurveyScreen::allClasses);
    connect(allRows, &QPushButton::clicked, this, &SurveyScreen::allRespondents);

    // The name search.
    search_ = textBox(this, "arama", 834, 190, 176, 25);
    search_->setToolTip(u8("Bulmak istediğiniz değeri en az 3 harf yazarak \"Sonrakini bul\" butonuna tıklayınız."));
    auto* next = formButton(u8("Sonrakini bul"), this, "sonraki", 834, 218, 176);
    next->setToolTip(u8("Sonrakini bul"));
    connect(next, &QPushButton::clicked, this, &SurveyScreen::findNext);
    connect(search_, &QLineEdit::returnPressed, this, &SurveyScreen::findNext);

    // The respondents.
    edit_ = new QCheckBox(u8("Düzenle"), this);
    edit_->setObjectName("duzenle");
    edit_->setGeometry(10, 436, 100, 22);
    // clicked is not sent by setChecked(), so setEdit() can put the box back without being called
    // again.
    connect(edit_, &QCheckBox::clicked, this, &SurveyScreen::setEdit);
    model_ = new RespondentModel(this);
    connect(model_, &EditGridModel::refused, this, [](const QString& m) { kp::dialogs().wait(m); });
    grid_ = new QTableView(this);
    grid_->setObjectName("cevaplayanlar");
    grid_->setGeometry(10, 460, 1000, 290);
    grid_->setModel(model_);
    useFieldEditors(grid_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(18);
    grid_->horizontalHeader()->setFixedHeight(22);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        // moving_ is set while showCurrent() places the cursor; without the check that would move
        // the table and redraw the panel in the middle of it.
        if (moving_ || !i.isValid()) return;
        if (const int rec = model_->recordAt(i.row()); rec > 0) answers().go(rec);
        showRespondent();
    });
}

// ---------------------------------------------------------------- state

bool SurveyScreen::hasRespondent() const { return !answers().eof() && model_->rowCount() > 0; }

// Runs the chain from question table to boxes. compute() and allCards() call it before scoring,
// because scoreRespondents() is given the questionTopics_ and topics_ filled here.
void SurveyScreen::buildTopicList() {
    questionTopics_ = readQuestionTopics(questions());
    // The surveys:: prefix reaches the free function, which this method's own name hides.
    topics_ = surveys::buildTopicList(questionTopics_);
    publishTopicList(topics_);
    for (int k = 1; k <= kTopics; ++k) topicBoxes_[size_t(k - 1)]->setText(topicBoxText(topics_, k));
}

void SurveyScreen::rebuildChoices() {
    kp::Table& t = answers();
    const int here = t.eof() ? 0 : t.recno();
    // The filter is dropped so that the lists offer the schools and classes of all respondents,
    // not just of those shown.
    t.setFilter({});
    const QStringList schools = distinctValues(t, u8("okul2"));
    const QStringList classes = distinctValues(t, u8("sinif"));
    const bool any = t.count() > 0;
    // The school choice survives; the class choice is cleared further down, so the filter is set
    // without a class.
    t.setFilter(respondentFilter(chosenSchool_, QString()));
    if (any) {
        school_->clear();
        school_->addItems(schools);
        class_->clear();
        class_->addItems(classes);
    }
    school_->setCurrentIndex(school_->findText(chosenSchool_));
    chosenClass_.clear();
    class_->setCurrentIndex(-1);
    // Goes back to the earlier record, or to the first one when there was none or go() fails.
    if (here == 0 || !t.go(here)) t.goTop();
}

void SurveyScreen::applyChoice() {
    kp::Table& t = answers();
    t.setFilter(respondentFilter(chosenSchool_, chosenClass_));
    // rebind() keeps the record it finds, so a new choice starts at its first respondent.
    t.goTop();
    rebind();
    grid_->setFocus();
}

void SurveyScreen::rebind() {
    kp::Table& t = answers();
    kp::ws().select(answersAlias_);
    // The record is noted before binding, as loading the model may move the table. A record that
    // has no row in the model, for example one hidden by the filter, is given up for the first.
    const int here = t.eof() ? 0 : t.recno();
    model_->bind(&t);
    if (here == 0 || model_->rowOf(here) < 0) t.goTop();
    else t.go(here);
    // An emptied list leaves edit mode. setChecked() does not call setEdit(), so the model is told
    // separately.
    if (model_->rowCount() == 0 && edit_->isChecked()) {
        edit_->setChecked(false);
        model_->setEditMode(false);
    }
    showCurrent();
    showRespondent();
}

void SurveyScreen::showCurrent() {
    moving_ = true;
    showCurrentRecord(grid_, *model_, std::max(0, grid_->currentIndex().column()), model_->editMode());
    moving_ = false;
}

void SurveyScreen::showRespondent() {
    kp::Table& t = answers();
    // Without a respondent all fields are emptied, so nothing of the previous person stays on the
    // screen.
    const bool row = hasRespondent();
    name_->setText(row ? kp::rtrim(t.c(u8("isim"))) : QString());
    origin_->setText(row ? kp::rtrim(t.c(u8("okul2"))) : QString());
    for (int k = 1; k <= kTopics; ++k) percentBoxes_[size_t(k - 1)]->setText(row ? percentText(t, k) : QString());
    answers_->setPlainText(row ? answerLines(t.c(u8("testcev1"))) : QString());
}

void SurveyScreen::setEdit(bool on) {
    // A refused right and an empty list both end with the box unchecked, whatever the user
    // clicked.
    if (on && !yetkiKontrol(RightExams, LevelSave)) on = false;
    const bool edit = on && model_->rowCount() > 0;
    edit_->setChecked(edit);
    model_->setEditMode(edit);
    // Editing needs single cells to be selectable; otherwise a click selects the whole row.
    grid_->setSelectionBehavior(edit ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    grid_->setEditTriggers(edit ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed
                                : QAbstractItemView::NoEditTriggers);
    showCurrent();
    grid_->setFocus();
}

// ---------------------------------------------------------------- choices

void SurveyScreen::chooseSchool(int index) {
    if (index < 0 || index >= school_->count()) return;
    chosenSchool_ = school_->itemText(index);
    // A new school starts with all its classes.
    chosenClass_.clear();
    class_->setCurrentIndex(-1);
    applyChoice();
}

void SurveyScreen::chooseClass(int index) {
    if (index < 0 || index >= class_->count()) return;
    chosenClass_ = class_->itemText(index);
    applyChoice();
}

void SurveyScreen::allClasses() {
    chosenClass_.clear();
    class_->setCurrentIndex(-1);
    applyChoice();
}

void SurveyScreen::allRespondents() {
    chosenSchool_.clear();
    chosenClass_.clear();
    school_->setCurrentIndex(-1);
    class_->setCurrentIndex(-1);
    applyChoice();
}

// ---------------------------------------------------------------- work

void SurveyScreen::importSheets() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    // Puts this survey's answers table back into the context before the import form opens,
    // whatever sele1 holds by then.
    ctx().sele1 = answersAlias_;
    setImportGlobals();
    kp::ws().select(answersAlias_);
    openForm(QStringLiteral("txtdosya0"), this);
    kp::ws().select(answersAlias_);
    answers().goTop();
    rebind();
}

void SurveyScreen::compute() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    ctx().havuz = 3;
    rebuildChoices();
    kp::Table* pool = kp::ws().get(kPool);
    kp::Status built;
    // The student pool is built only when it is not open yet. If that fails, the matching is
    // skipped and the filter is cleared here; topics and scores are still worked out.
    if (!pool) {
        built = OGRENCI2(0);
        pool = kp::ws().get(kPool);
    }
    kp::ws().select(answersAlias_);
    kp::Table& t = answers();
    if (!pool) {
        showWarning(windowTitle(), built.message());
        t.setFilter({});
    } else if (auto m = matchRespondents(t, *pool); !m) {
        showWarning(windowTitle(), m.message());
    }
    // The matching shows every respondent again.
    chosenSchool_.clear();
    chosenClass_.clear();
    school_->setCurrentIndex(-1);
    class_->setCurrentIndex(-1);
    buildTopicList();
    if (auto st = scoreRespondents(t, questionTopics_, topics_); !st) showWarning(windowTitle(), st.message());
    questions().goTop();
    showCurrentRecord(questionGrid_, *questionModel_, 1, true);
    rebind();
}

void SurveyScreen::preview(const QString& layout, bool currentOnly) {
    // The report runs over the table selected by the caller, so the select() before the call
    // decides what is printed. The layout name is given without its folder: anket4 becomes
    // yazici\anket4.
    const QString alias = kp::ws().selectedAlias();
    kp::report::ReportRun run(u8("yazici\\") + layout);
    // Given by address, so it has to live until preview() returns.
    const ProgramEnv globals;
    run.setTable(alias).setGlobals(&globals).setCurrentRowOnly(currentOnly);
    run.preview(this);  // a missing layout has said so itself
    kp::ws().select(answersAlias_);
}

void SurveyScreen::allCards() {
    ctx().havuz = 3;
    buildTopicList();
    kp::Table& t = answers();
    // Cards for the whole list are scored afresh, so a topic changed since the last computation is
    // taken into account.
    if (auto st = scoreRespondents(t, questionTopics_, topics_); !st) showWarning(windowTitle(), st.message());
    // Set again after the scoring, so that the cards cover the chosen school and class, from the
    // first respondent on.
    t.setFilter(respondentFilter(chosenSchool_, chosenClass_));
    t.goTop();
    createCardArray();
    kp::ws().select(answersAlias_);
    preview(u8("anket4"), false);
    rebind();
}

void SurveyScreen::oneCard() {
    ctx().havuz = 3;
    // Only the topic list is renewed; the respondent is not scored again as in allCards().
    buildTopicList();
    if (!hasRespondent()) return;
    kp::ws().select(answersAlias_);
    preview(u8("anket4"), true);
    rebind();
}

void SurveyScreen::generalReports() {
    auto list = generalList(answers(), chosenSchool_, chosenClass_);
    if (!list) {
        showWarning(windowTitle(), list.message());
        return;
    }
    // preview() prints the selected table, here sil2 and not the answers; on return it has
    // selected the answers again.
    kp::ws().select(u8("sil2"));
    preview(u8("anket_l1"), false);
    rebind();
}

void SurveyScreen::exportExcel() {
    const QString name = kp::askXlsxFile(u8("Excel Dosya Adı"), QString());
    if (name.isEmpty()) return;
    const kp::Status st = kp::tellXlsxWritten(kp::writeTableXlsx(name, answers()), name);
    if (!st || !st.message().isEmpty()) showWarning(windowTitle(), st.message());
    rebind();
}

void SurveyScreen::findNext() {
    kp::Table& t = answers();
    const int current = t.eof() ? -1 : model_->rowOf(t.recno());
    const int row = findNextRow(*model_, current, search_->text(), kSearchMinimum, nameContains);
    if (row < 0) return;
    showCurrent();
    // showCurrent() holds off the selection handler, so the panel has to be refreshed by hand.
    showRespondent();
}

void SurveyScreen::changeFromPool() {
    if (!hasRespondent()) return;
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    kp::Table& t = answers();
    // Kept because the picker may move the table; the name must go to the respondent chosen before
    // it opened.
    const int record = t.recno();
    if (!kp::ws().get(kPool)) {
        if (kp::Status st = OGRENCI2(0); !st) {
            kp::ws().select(answersAlias_);
            showWarning(windowTitle(), st.message());
            return;
        }
    }
    const QString current = t.c(u8("isim"));
    setGlobal(u8("degisen"), kp::Value(current));
    setGlobal(u8("degisenno"), kp::Value(t.c(u8("ogno"))));
    // Set before the picker opens: if the value is unchanged afterwards, nobody was chosen and the
    // name stays as it is.
    setGlobal(u8("istenen"), kp::Value(kNothingChosen));
    openForm(examforms::kPoolPicker, this);
    kp::ws().select(answersAlias_);
    t.go(record);
    const QString chosen = getGlobal(u8("istenen")).value_or(kp::Value()).toText();
    if (chosen != kNothingChosen &&
        kp::dialogs().message(poolChangeQuestion(current, chosen), kp::Buttons::OkCancel, poolChangeTitle(),
                              kp::Icon::Question, kp::Answer::Ok) == kp::Answer::Ok) {
        if (kp::Status st = changeRespondentName(t, record, chosen); !st) showWarning(windowTitle(), st.message());
    }
    t.go(record);
    rebind();
}

void SurveyScreen::removeRespondent() {
    if (!hasRespondent()) return;
    if (!yetkiKontrol(RightExams, LevelDelete)) return;
    kp::Table& t = answers();
    const int record = t.recno();
    if (kp::dialogs().message(rowDeleteQuestion(t.c(u8("isim"))), kp::Buttons::OkCancel, rowDeleteTitle(),
                              kp::Icon::Question, kp::Answer::Ok) != kp::Answer::Ok)
        return;
    if (kp::Status st = deleteRespondent(t, record); !st) {
        showWarning(windowTitle(), st.message());
        return;
    }
    // Moves to the next respondent; deleting the last of three shows the second. When none is
    // left, rebind() empties the panel and ends edit mode.
    t.skip();
    if (t.eof()) t.goBottom();
    rebind();
    grid_->setFocus();
}

void runSurveyScreen(QWidget* parent) {
    const Context& c = ctx();
    const QStringList aliases{kp::trim(c.sele1), kp::trim(c.sele2)};
    for (const QString& alias : aliases) {
        if (alias.isEmpty()) {
            kp::dialogs().wait(u8("Anket tabloları açık değil."));
            return;
        }
        // Tables already open are kept as they are; one that is not is opened here, and the first
        // failure ends the call before a screen is built.
        if (kp::ws().get(alias.toLower())) continue;
        if (kp::Status st = dosyaac(alias, YearFolder); !st) {
            kp::dialogs().wait(st.message());
            return;
        }
    }
    SurveyScreen s(parent);
    // A screen whose tables were not found has no widgets and is not shown.
    if (s.opened()) s.exec();
    // sil2 holds the list printed by generalReports(); it and tumkonu are closed once the screen
    // has ended.
    kp::ws().close(QStringLiteral("tumkonu"));
    kp::ws().close(QStringLiteral("sil2"));
}

}  // namespace kc::surveys
