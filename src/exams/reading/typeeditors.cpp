// The editors of an exam type's tests, score types and captions, and of the sub-test question
// counts and subject links of one class level.
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include "core/context.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "exams/reading/examtypes.h"
#include "exams/reading/model.h"
#include "exams/reading/typedefforms.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {

// Holds four dialogs that edit parts of the table snvtur for the exam type and class level found
// in ctx(), which must be prepared before a dialog is constructed. Each dialog opens the table,
// copies the rows it needs into a working copy (tders), shows the copy in a grid and writes it
// back on save. After a grid edit the copy is compared with the table, and the panel shows the
// changed colour while the two differ. Rows of the type start at record ctx().aktifyer, rows of
// the level at ctx()._sinifyer.
QString u8(const char* s) { return QString::fromUtf8(s); }

// The workspace name under which each dialog here registers its working copy; the dialog also
// keeps its own shared pointer in copy_.
const QString kCopy = QStringLiteral("tders");

// Looks the table up by name at each call, so no dialog holds a pointer to it. openTypeTable() has
// to succeed first.
kp::Table& snvtur() { return kp::ws()[u"snvtur"_qs]; }

// Opens snvtur (left as it is when the definitions screen has it open); false after telling why.
bool openTypeTable() {
    auto t = openSnvtur();
    if (!t) kp::dialogs().wait(t.message());
    return t.ok();
}

// A new copy cursor `tders` with the fields of the groups.
std::shared_ptr<kp::Table> newCopy(const std::vector<FieldPairs>& groups) {
    std::shared_ptr<kp::Table> copy = copyCursor(snvtur(), groups);
    kp::ws().put(kCopy, copy);
    return copy;
}

// Trailing blanks of the type name are cut so that the gap before the bracket has a fixed width
// whatever the stored length.
QString levelCaption(const QString& what) {
    const Context& c = ctx();
    return kp::rtrim(c._sinavturu) + u8("   <   ") + c._sinifadi + u8("   >  ") + what;
}

// The window of an editor of one level: caption and title line "<type>   <   <level>   >  <what>",
// the help icon.
void levelEditorFrame(QDialog* form, const QString& what, int height, int helpTopic) {
    const QString caption = levelCaption(what);
    form->setWindowTitle(caption);
    form->setFixedSize(1000, height);
    formTitle(caption, form, 16, 8, 900);
    helpIcon(form, helpTopic, 952, 8);
}

// On the editors of what the model takes from the program for a built-in type: a note saying so.
void builtinNote(QWidget* form, int x, int y, int w) {
    // The note informs and locks nothing: the grid stays editable and can be saved for a built-in
    // type as well.
    if (!isBuiltinExamType(ctx().ak_sinav)) return;
    QLabel* note = placeLabel(u8("Bu sınav türünün tanımı programda sabittir; burada yapılan değişiklikler "
                                 "sınavlarda kullanılmaz."),
                              form, x, y, w, 20);
    note->setObjectName("sabittur");
    note->setStyleSheet(QStringLiteral("color: rgb(160,0,0);"));
}

// The failure of a write told in a wait window.
bool told(const kp::Status& s) {
    // True means failure, so callers write "if (told(...)) return;" to stop after the message. The
    // loading code ignores the result and goes on with whatever rows were copied.
    if (!s) kp::dialogs().wait(s.message());
    return !s;
}

// The two colours lie on different sides of the limit of 100 in CopyGridModel::data(): dark red
// has lightness 69 and gets white text, grey has 211 and keeps the normal text colour.
const QColor kDarkRed(139, 0, 0);
const QColor kGrey(211, 211, 211);

// The sub-test whose field this is ("dbfss3", "sayi3" -> 3), 0 for none.
int subTestOfField(const QString& field, const QString& prefix) {
    // toInt() gives 0 for a rest that is no number, and "sayi0" gives 0 as well. The colour
    // functions below treat 0 as a column without a sub-test, so name columns and the "sayi0"
    // column keep their default background.
    return field.startsWith(prefix) ? field.mid(prefix.size()).toInt() : 0;
}

}  // namespace

// ---- the test definitions ----

TestDefinitionsEditor::TestDefinitionsEditor(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kp::rtrim(ctx()._sinavturu));
    setFixedSize(900, 560);
    formTitle(kp::rtrim(ctx()._sinavturu), this, 16, 8, 700);
    helpIcon(this, 102, 852, 8);
    builtinNote(this, 452, 70, 430);

    countPanel_ = new ChangePanel(u8("Test Adedi"), this, "testadedi");
    countPanel_->setGeometry(16, 48, 420, 64);
    count_ = new QSpinBox(countPanel_);
    count_->setObjectName("adet");
    count_->setRange(0, 12);
    count_->setGeometry(12, 28, 80, 26);
    countSave_ = formButton(u8("kaydet"), countPanel_, "adetkaydet", 110, 27, 100);
    countCancel_ = formButton(u8("iptal"), countPanel_, "adetiptal", 220, 27, 100);
    // Attaching the button also disables it, as the panel starts unchanged.
    countPanel_->setSaveButton(countSave_);

    gridPanel_ = new ChangePanel(u8("Testler"), this, "testler");
    gridPanel_->setGeometry(16, 124, 868, 420);
    // The second list holds the fields that can be typed in. Here it repeats all seven columns;
    // the level editors leave the name columns out of it.
    model_ = new CopyGridModel(this,
                               {{u8("anatest"), u8("TEST ADI")},
                                {u8("soruadet"), u8("Sorusayı")},
                                {u8("alttest1"), u8("ALTDERS-1")},
                                {u8("alttest2"), u8("ALTDERS-2")},
                                {u8("alttest3"), u8("ALTDERS-3")},
                                {u8("alttest4"), u8("ALTDERS-4")},
                                {u8("alttest5"), u8("ALTDERS-5")}},
                               {u8("anatest"), u8("soruadet"), u8("alttest1"), u8("alttest2"), u8("alttest3"),
                                u8("alttest4"), u8("alttest5")});
    model_->setRange(u8("soruadet"), 0, 999);
    grid_ = copyGrid(gridPanel_, "grid", model_);
    grid_->setGeometry(12, 28, 844, 340);
    gridSave_ = formButton(u8("kaydet"), gridPanel_, "kaydet", 12, 378, 120, 32);
    gridPanel_->setSaveButton(gridSave_);
    QPushButton* close = formButton(u8("Kapat"), gridPanel_, "kapat", 736, 378, 120, 32);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    connect(count_, &QSpinBox::valueChanged, this, [this] { evaluateCount(); });
    connect(countSave_, &QPushButton::clicked, this, &TestDefinitionsEditor::saveCount);
    // Putting the old number back fires valueChanged, so evaluateCount() runs and turns the panel
    // and both buttons off without further code here.
    connect(countCancel_, &QPushButton::clicked, this, [this] { count_->setValue(ctx()._testadet); });
    connect(gridSave_, &QPushButton::clicked, this, &TestDefinitionsEditor::saveGrid);
    // Compares the values instead of noting that something was typed, so typing the old value back
    // into a cell clears the changed state.
    connect(model_, &CopyGridModel::edited, this, [this] {
        gridPanel_->setChanged(rowsDiffer(tders(), snvtur(), ctx().aktifyer, testFields()));
    });

    if (!openTypeTable()) return;
    // Signals are held back because load() calls evaluateCount() itself, after it has read the
    // stored number into ctx()._testadet.
    count_->blockSignals(true);
    count_->setValue(std::clamp(ctx()._testadet, 0, 12));
    count_->blockSignals(false);
    load();
}

kp::Table& TestDefinitionsEditor::tders() const { return *copy_; }

// Rebuilds the working copy from the table. The stored count is read first because it sets how
// many rows are copied. The copy is a new one each time, so cell edits that were not saved are
// gone after a call.
void TestDefinitionsEditor::load() {
    Context& c = ctx();
    c._testadet = storedTestCount(snvtur(), c.aktifyer);
    copy_ = newCopy({testFields()});
    kp::Table& copy = *copy_;
    told(copyRowsIn(copy, snvtur(), c.aktifyer, c._testadet, testFields()));
    model_->bind(&copy);
    grid_->horizontalHeader()->resizeSection(0, 160);
    grid_->horizontalHeader()->resizeSection(1, 70);
    for (int a = 2; a <= 6; ++a) grid_->horizontalHeader()->resizeSection(a, 120);
    // With a stored count of 0 there is no row to select.
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, 0));
    evaluateCount();
    gridPanel_->setChanged(false);
}

// The count has its own panel and is compared with the number in ctx(), not through the copy. With
// 4 stored, choosing 5 enables save and cancel, and going back to 4 disables both.
void TestDefinitionsEditor::evaluateCount() {
    const bool differs = count_->value() != ctx()._testadet;
    countPanel_->setChanged(differs);
    countCancel_->setEnabled(differs);
}

// The count is kept in the type's first record, so the table is moved to aktifyer before
// replace(). load() then reads the number back and fits the grid to it: going from 4 to 6 asks for
// six rows.
void TestDefinitionsEditor::saveCount() {
    if (!yoneticiKontrol()) return;
    if (!snvtur().go(ctx().aktifyer)) return;
    if (told(snvtur().replace(u8("testadet"), kp::Value(double(count_->value()))))) return;
    load();
}

void TestDefinitionsEditor::saveGrid() {
    if (!yoneticiKontrol()) return;
    // The rows are checked before anything is written, so a grid with a problem leaves the stored
    // table as it was and the typed cells in place for correction.
    if (const QString problem = testRowsProblem(tders()); !problem.isEmpty()) {
        kp::dialogs().wait(problem);
        return;
    }
    if (told(writeRowsBack(tders(), snvtur(), ctx().aktifyer, testFields()))) return;
    // Compares again instead of simply clearing the state, so the panel reflects what the table
    // holds after the write.
    gridPanel_->setChanged(rowsDiffer(tders(), snvtur(), ctx().aktifyer, testFields()));
}

// ---- score types and result captions ----

ScoreTypesEditor::ScoreTypesEditor(QWidget* parent) : QDialog(parent) {
    Context& c = ctx();
    setWindowTitle(kp::rtrim(c._sinavturu));
    setFixedSize(900, 600);
    formTitle(kp::rtrim(c._sinavturu), this, 16, 8, 700);
    helpIcon(this, 105, 852, 8);

    // A type defined in the table gets its number of score types here; a built-in type's number
    // is the program's and is only shown.
    builtin_ = isBuiltinExamType(c.ak_sinav);
    countPanel_ = new ChangePanel(u8("Puan Adedi"), this, "puanadedi");
    countPanel_->setGeometry(16, 48, 300, 64);
    count_ = new QSpinBox(countPanel_);
    count_->setObjectName("adet");
    // The range is set before the value because a QSpinBox forces its value into the current
    // range. The value is set before valueChanged is connected, so evaluateCount() does not run on
    // half-built panels.
    count_->setRange(0, builtin_ ? 12 : kMaxScoreTypes);
    count_->setValue(c._puanadet);
    count_->setReadOnly(builtin_);
    if (builtin_) count_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    count_->setGeometry(12, 28, 80, 26);
    QPushButton* countSave = formButton(u8("kaydet"), countPanel_, "adetkaydet", 110, 27, 100);
    countPanel_->setSaveButton(countSave);

    namesPanel_ = new ChangePanel(u8("Puanlar"), this, "puanlar");
    namesPanel_->setGeometry(16, 124, 300, 420);
    model_ = new CopyGridModel(this, {{u8("puanturu"), u8("PUAN ADI")}}, {u8("puanturu")});
    grid_ = copyGrid(namesPanel_, "grid", model_);
    grid_->setGeometry(12, 28, 276, 336);
    grid_->horizontalHeader()->setStretchLastSection(true);
    QPushButton* namesSave = formButton(u8("kaydet"), namesPanel_, "kaydet", 12, 376, 120, 32);
    namesPanel_->setSaveButton(namesSave);

    wrongsPanel_ = new ChangePanel(u8("Yanlış / Doğru"), this, "yanlisdogru");
    wrongsPanel_->setGeometry(332, 48, 552, 110);
    wrongsTick_ = new QCheckBox(wrongsPanel_);
    wrongsTick_->setObjectName("yanlisvar");
    wrongsTick_->setGeometry(12, 36, 24, 24);
    wrongs_ = new QSpinBox(wrongsPanel_);
    wrongs_->setObjectName("yanlis");
    wrongs_->setRange(0, 9);
    wrongs_->setGeometry(44, 35, 60, 26);
    wrongsText1_ = placeLabel(u8("YANLIŞ"), wrongsPanel_, 112, 36, 70, 24);
    wrongsText2_ = placeLabel(u8("1 DOĞRUYU GÖTÜRÜR"), wrongsPanel_, 184, 36, 200, 24);
    for (QLabel* l : {wrongsText1_, wrongsText2_}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    QPushButton* wrongsSave = formButton(u8("kaydet"), wrongsPanel_, "kaydet", 12, 70, 120, 30);
    wrongsPanel_->setSaveButton(wrongsSave);

    captionsPanel_ = new ChangePanel(u8("Sınav İfadleri"), this, "ifadeler");
    captionsPanel_->setGeometry(332, 170, 552, 210);
    placeLabel(u8("Varsayılan"), captionsPanel_, 12, 30, 100);
    placeLabel(u8("Kullanılan"), captionsPanel_, 120, 30, 200);
    auto* showHeading = new QLabel(u8("Sınav sonuç belgelerinde ortalama ve sıralama göster"), captionsPanel_);
    showHeading->setWordWrap(true);
    showHeading->setGeometry(330, 24, 210, 36);
    // g counts the three captions from 1, as defaultCaption() and the object names do, while the
    // arrays count from 0. The same g also picks the record in saveCaptions().
    for (int g = 1; g <= 3; ++g) {
        const int y = 62 + (g - 1) * 30;
        placeLabel(defaultCaption(g), captionsPanel_, 12, y, 100, 24);
        captions_[size_t(g - 1)] = textBox(captionsPanel_, "ifade", 120, y, 200, 20);
        captions_[size_t(g - 1)]->setObjectName(QStringLiteral("ifade%1").arg(g));
        auto* tick = new QCheckBox(captionsPanel_);
        tick->setObjectName(QStringLiteral("goster%1").arg(g));
        tick->setGeometry(420, y, 24, 24);
        shows_[size_t(g - 1)] = tick;
        connect(captions_[size_t(g - 1)], &QLineEdit::textChanged, this, [this] { evaluateCaptions(); });
        connect(tick, &QCheckBox::toggled, this, [this] { evaluateCaptions(); });
    }
    QPushButton* captionsSave = formButton(u8("kaydet"), captionsPanel_, "kaydet", 12, 166, 120, 32);
    captionsPanel_->setSaveButton(captionsSave);

    QPushButton* close = formButton(u8("Kapat"), this, "kapat", 764, 552, 120, 32);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(count_, &QSpinBox::valueChanged, this, [this] { evaluateCount(); });
    connect(countSave, &QPushButton::clicked, this, &ScoreTypesEditor::saveCount);
    connect(namesSave, &QPushButton::clicked, this, &ScoreTypesEditor::saveNames);
    connect(wrongsSave, &QPushButton::clicked, this, &ScoreTypesEditor::saveWrongs);
    connect(captionsSave, &QPushButton::clicked, this, &ScoreTypesEditor::saveCaptions);
    connect(model_, &CopyGridModel::edited, this, [this] { evaluateNames(); });
    connect(wrongsTick_, &QCheckBox::toggled, this, [this] { evaluateWrongs(); });
    connect(wrongs_, &QSpinBox::valueChanged, this, [this] { evaluateWrongs(); });

    if (!openTypeTable()) return;
    // Ties the boxes to the field they are stored in; saveCaptions() later fetches their values
    // with takeBox(). The table has to be open by now.
    for (QLineEdit* box : captions_) bindToField(box, snvtur(), u8("ifadeler"));
    loadNames();
    // Wrongs rule.
    wrongsTick_->blockSignals(true);
    wrongs_->blockSignals(true);
    // A type whose record can't be reached counts as having no rule. The stored number goes into
    // ctx()._dogyan unclamped and into the box clamped to 0 to 9: a stored 4 shows as 4 with the
    // tick on, while a stored 12 shows as 9 and the panel starts as changed, because 9 is compared
    // with 12.
    const int stored = snvtur().go(c.aktifyer) ? int(snvtur().n(u8("dogyan"))) : 0;
    c._dogyan = stored;
    wrongs_->setValue(std::clamp(stored, 0, 9));
    wrongsTick_->setChecked(stored > 0);
    wrongsTick_->blockSignals(false);
    wrongs_->blockSignals(false);
    evaluateWrongs();
    // Captions: empty ones get their defaults stored at once.
    told(loadCaptions(snvtur(), c.aktifyer));
    // Runs after loadCaptions(), since it fills the boxes from ctx() and not from the table.
    showCaptions();
}

kp::Table& ScoreTypesEditor::tders() const { return *copy_; }

void ScoreTypesEditor::loadNames() {
    Context& c = ctx();
    // Score names: as many as the table stores.
    c._puanadet = std::clamp(int(snvtur().go(c.aktifyer) ? snvtur().n(u8("puanadet")) : 0), 0, 12);
    // The name has the same field name in the copy and in the table, so one list serves for
    // copying in, comparing and writing back.
    const FieldPairs names = sameNames({u8("puanturu")});
    copy_ = newCopy({names});
    kp::Table& copy = *copy_;
    told(copyRowsIn(copy, snvtur(), c.aktifyer, c._puanadet, names));
    model_->bind(&copy);
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, 0));
    // For a built-in type the box keeps the number set in the constructor, although
    // ctx()._puanadet now holds the table's number. evaluateCount() leaves built-in types out of
    // the comparison for that reason.
    if (!builtin_) {
        count_->blockSignals(true);
        count_->setValue(std::min(c._puanadet, kMaxScoreTypes));
        count_->blockSignals(false);
    }
    evaluateCount();
    namesPanel_->setChanged(false);
}

// For a built-in type this is false whatever the numbers are, so its save button stays disabled.
void ScoreTypesEditor::evaluateCount() { countPanel_->setChanged(!builtin_ && count_->value() != ctx()._puanadet); }

void ScoreTypesEditor::saveCount() {
    // Tests the built-in case first, so such a type is left alone without a rights check.
    if (builtin_ || !yoneticiKontrol()) return;
    if (!snvtur().go(ctx().aktifyer)) return;
    // The new number sets how many name rows there are, so loadNames() builds a fresh copy and
    // name edits that were not saved are dropped.
    if (told(snvtur().replace(u8("puanadet"), kp::Value(double(count_->value()))))) return;
    loadNames();
}

void ScoreTypesEditor::evaluateNames() {
    namesPanel_->setChanged(rowsDiffer(tders(), snvtur(), ctx().aktifyer, sameNames({u8("puanturu")})));
}

void ScoreTypesEditor::saveNames() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    if (told(writeRowsBack(tders(), snvtur(), ctx().aktifyer, sameNames({u8("puanturu")})))) return;
    evaluateNames();
}

// Keeps the tick and the number in step. Clearing the tick sets the number to 0: with 4 stored,
// that makes the panel changed. Setting the tick again enables the box but leaves it at 0 until a
// number is chosen.
void ScoreTypesEditor::evaluateWrongs() {
    const bool on = wrongsTick_->isChecked();
    if (!on && wrongs_->value() != 0) {
        // Without the block, setValue() would fire valueChanged and call this method again from
        // inside itself.
        wrongs_->blockSignals(true);
        wrongs_->setValue(0);
        wrongs_->blockSignals(false);
    }
    wrongs_->setEnabled(on);
    for (QLabel* l : {wrongsText1_, wrongsText2_}) l->setEnabled(on);
    wrongsPanel_->setChanged(wrongs_->value() != int(ctx()._dogyan));
}

void ScoreTypesEditor::saveWrongs() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    const int value = wrongsToStore(wrongsTick_->isChecked(), wrongs_->value());
    if (!snvtur().go(ctx().aktifyer)) return;
    if (told(snvtur().replace(u8("dogyan"), kp::Value(double(value))))) return;
    // Updated after the table has accepted the value, because evaluateWrongs() compares the box
    // with it. After a failed write the panel therefore stays changed.
    ctx()._dogyan = value;
    evaluateWrongs();
}

// Fills the three captions and ticks from ctx(). Signals are blocked so that the comparison, which
// looks at all six widgets, runs once at the end and not on a partly filled form. The order o, b,
// s must match the rows g = 1 to 3.
void ScoreTypesEditor::showCaptions() {
    const Context& c = ctx();
    const QString captions[3] = {c.ifadeo, c.ifadeb, c.ifades};
    const bool shows[3] = {c.varyoko, c.varyokb, c.varyoks};
    for (int g = 0; g < 3; ++g) {
        captions_[size_t(g)]->blockSignals(true);
        shows_[size_t(g)]->blockSignals(true);
        // A blank caption is shown as its default text. evaluateCaptions() compares with the blank
        // one in ctx(), so such a row counts as changed.
        captions_[size_t(g)]->setText(kp::trim(captions[g]).isEmpty() ? defaultCaption(g + 1) : captions[g]);
        shows_[size_t(g)]->setChecked(shows[g]);
        captions_[size_t(g)]->blockSignals(false);
        shows_[size_t(g)]->blockSignals(false);
    }
    evaluateCaptions();
}

// Trailing blanks of the caption in ctx() are cut before comparing, so they alone do not mark the
// panel as changed. One differing text or tick is enough.
void ScoreTypesEditor::evaluateCaptions() {
    const Context& c = ctx();
    const QString captions[3] = {c.ifadeo, c.ifadeb, c.ifades};
    const bool shows[3] = {c.varyoko, c.varyokb, c.varyoks};
    bool differ = false;
    for (int g = 0; g < 3; ++g)
        differ = differ || captions_[size_t(g)]->text() != kp::rtrim(captions[g]) || shows_[size_t(g)]->isChecked() != shows[g];
    captionsPanel_->setChanged(differ);
}

void ScoreTypesEditor::saveCaptions() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    const int top = ctx().aktifyer;
    // All three read by the caption field before the first row is written.
    std::array<kp::Value, 3> typed;
    for (size_t g = 0; g < typed.size(); ++g) {
        const std::optional<kp::TypedValue> v = takeBox(captions_[g]);
        // A box that yields no value ends the save here, while no row has been written yet.
        if (!v) return;
        typed[g] = v->value;
    }
    for (int g = 1; g <= 3; ++g) {
        // The three captions lie in consecutive records from the first one of the type: with top
        // at 25 they go to 25, 26 and 27. A record that can't be reached ends the save.
        if (!snvtur().go(top + g - 1)) return;
        if (told(snvtur().replace({{u8("ifadeler"), typed[size_t(g - 1)]},
                                   {u8("varyok"), kp::Value(shows_[size_t(g - 1)]->isChecked() ? 1.0 : 0.0)}})))
            return;
    }
    // Reads the stored captions back into ctx() before the boxes are filled and compared. Without
    // this the comparison would use the old texts and the panel would stay changed after a good
    // save.
    told(loadCaptions(snvtur(), top));
    showCaptions();
}

// ---- sub-test question counts ----

namespace {

FieldPairs shownTestNames() {
    return sameNames({u8("anatest"), u8("soruadet"), u8("alttest1"), u8("alttest2"), u8("alttest3"), u8("alttest4"),
                      u8("alttest5")});
}

// Pairs a copy field with a stored field for each number from the given start to 5. Starting at 1
// gives the five counts sayi1/dbfss1 to sayi5/dbfss5; starting at 0 with dbfkn gives six pairs,
// because sayi0 holds the link used when a test has no sub-test.
FieldPairs levelPairs(const QString& copyPrefix, const QString& storedPrefix, int from) {
    FieldPairs out;
    for (int a = from; a <= 5; ++a) out.push_back({copyPrefix + QString::number(a), storedPrefix + QString::number(a)});
    return out;
}

}  // namespace

SubTestCountsEditor::SubTestCountsEditor(QWidget* parent) : QDialog(parent) {
    const Context& c = ctx();
    levelEditorFrame(this, u8("Altders Soru Sayıları"), 520, 106);

    panel_ = new ChangePanel(QString(), this, "sayilar");
    panel_->setGeometry(16, 48, 968, 456);
    std::vector<TableGridModel::Column> columns = {{u8("anatest"), u8("TEST ADI")}, {u8("soruadet"), u8("Sorusayı")}};
    for (int a = 1; a <= 5; ++a) columns.push_back({u8("alttest") + QString::number(a), QStringLiteral("ALTDERS-%1").arg(a)});
    // Just the count fields go into this set, so the test and sub-test names are shown but can't
    // be typed over.
    QSet<QString> editable;
    for (int a = 1; a <= 5; ++a) {
        columns.push_back({u8("sayi") + QString::number(a), QStringLiteral("AD-%1").arg(a)});
        editable << u8("sayi") + QString::number(a);
    }
    model_ = new CopyGridModel(this, columns, editable);
    for (int a = 1; a <= 5; ++a) model_->setRange(u8("sayi") + QString::number(a), 0, kMaxQuestions);
    // A count whose sub-test has no name is dark red.
    model_->setCellColour([](const kp::Table& t, const QString& field) {
        // background() has already moved the table to the painted row, so the sub-test name read
        // here belongs to the same row. Returning an invalid colour for the other columns leaves
        // them to the base class.
        const int a = subTestOfField(field, u8("sayi"));
        if (a == 0) return QColor();
        return kp::trim(t.c(u8("alttest") + QString::number(a))).isEmpty() ? kDarkRed : QColor(Qt::white);
    });
    grid_ = copyGrid(panel_, "grid", model_);
    grid_->setGeometry(12, 12, 944, 380);
    save_ = formButton(u8("Kaydet"), panel_, "kaydet", 12, 408, 140, 34);
    panel_->setSaveButton(save_);
    builtinNote(panel_, 170, 415, 780);
    connect(save_, &QPushButton::clicked, this, &SubTestCountsEditor::save);
    connect(model_, &CopyGridModel::edited, this, [this] {
        // Compares the counts alone, against the rows of the level; the names come from the type's
        // rows and are not part of the comparison.
        panel_->setChanged(rowsDiffer(tders(), snvtur(), ctx()._sinifyer, levelPairs(u8("sayi"), u8("dbfss"), 1)));
    });

    if (!openTypeTable()) return;
    const FieldPairs counts = levelPairs(u8("sayi"), u8("dbfss"), 1);
    // One copy takes fields from two places: the names from the rows at aktifyer and the counts
    // from the rows at _sinifyer. Both calls use the same number of rows, so row 3 of the grid
    // shows the third test of the type beside the third row of counts of the level.
    copy_ = newCopy({shownTestNames(), counts});
    kp::Table& copy = *copy_;
    told(copyRowsIn(copy, snvtur(), c.aktifyer, c._testadet, shownTestNames()));
    told(copyRowsIn(copy, snvtur(), c._sinifyer, c._testadet, counts));
    model_->bind(&copy);
    auto* h = grid_->horizontalHeader();
    h->resizeSection(0, 120);
    h->resizeSection(1, 62);
    for (int a = 2; a <= 6; ++a) h->resizeSection(a, 96);
    for (int a = 7; a <= 11; ++a) h->resizeSection(a, 56);
    // Column 7 is the first count: two columns for the test and five for the sub-test names come
    // before it, so typing can start at once.
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, 7));
}

kp::Table& SubTestCountsEditor::tders() const { return *copy_; }

void SubTestCountsEditor::save() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    const FieldPairs counts = levelPairs(u8("sayi"), u8("dbfss"), 1);
    // Writing back with the counts alone keeps the names shown in the copy out of the level's
    // rows.
    if (told(writeRowsBack(tders(), snvtur(), ctx()._sinifyer, counts))) return;
    panel_->setChanged(rowsDiffer(tders(), snvtur(), ctx()._sinifyer, counts));
}

// ---- subject links ----

SubjectLinksEditor::SubjectLinksEditor(QWidget* parent) : QDialog(parent) {
    const Context& c = ctx();
    levelEditorFrame(this, u8("Ders - Konu ilişkilendirmesi"), 640, 103);

    panel_ = new ChangePanel(QString(), this, "baglar");
    panel_->setGeometry(16, 48, 968, 576);
    std::vector<TableGridModel::Column> columns = {{u8("anatest"), u8("TEST ADI")}};
    for (int a = 1; a <= 5; ++a) columns.push_back({u8("alttest") + QString::number(a), QStringLiteral("ALTDERS-%1").arg(a)});
    // The links have the same titles as the sub-tests they belong to. sayi0 is added last although
    // its number is the lowest, so the column order differs from the field numbers.
    for (int a = 1; a <= 5; ++a) columns.push_back({u8("sayi") + QString::number(a), QStringLiteral("ALTDERS-%1").arg(a)});
    columns.push_back({u8("sayi0"), u8("Alt Ders yok ise")});
    // No field is editable in place; a link changes through the buttons below the grid and
    // chooseSubject().
    model_ = new CopyGridModel(this, columns, {});
    // A link whose sub-test has no name is grey.
    model_->setCellColour([](const kp::Table& t, const QString& field) {
        const int a = subTestOfField(field, u8("sayi"));
        if (a == 0) return QColor();
        return kp::trim(t.c(u8("alttest") + QString::number(a))).isEmpty() ? kGrey : QColor();
    });
    grid_ = copyGrid(panel_, "grid", model_);
    // Replaces the settings made by copyGrid(): the grid is used to pick a row, and the boxes and
    // buttons below show that row's details.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setGeometry(12, 12, 944, 300);

    const char* boxNames[] = {"test", "altders1", "altders2", "altders3", "altders4", "altders5"};
    // Row 1 stands for the test itself and rows 2 to 6 for its sub-tests, so button n works on
    // field sayi(n-1).
    for (int n = 1; n <= 6; ++n) {
        const int y = 324 + (n - 1) * 34;
        names_[size_t(n - 1)] = displayBox(panel_, boxNames[n - 1], 12, y + 3, 240);
        QPushButton* b = formButton(QString(), panel_, "bag", 262, y, 240, 30);
        b->setObjectName(QStringLiteral("bag%1").arg(n));
        links_[size_t(n - 1)] = b;
        connect(b, &QPushButton::clicked, this, [this, n] { chooseSubject(n); });
    }
    auto* note = placeLabel(u8("Alt Ders Seçilmemiş ise kulanılacak"), panel_, 512, 327, 300, 24);
    note->setObjectName("not");
    save_ = formButton(u8("Kaydet"), panel_, "kaydet", 816, 528, 140, 34);
    panel_->setSaveButton(save_);
    builtinNote(panel_, 12, 535, 790);
    connect(save_, &QPushButton::clicked, this, &SubjectLinksEditor::save);

    if (!openTypeTable()) return;
    const FieldPairs links = levelPairs(u8("sayi"), u8("dbfkn"), 0);
    copy_ = newCopy({shownTestNames(), links});
    kp::Table& copy = *copy_;
    told(copyRowsIn(copy, snvtur(), c.aktifyer, c._testadet, shownTestNames()));
    told(copyRowsIn(copy, snvtur(), c._sinifyer, c._testadet, links));
    model_->bind(&copy);
    auto* h = grid_->horizontalHeader();
    h->resizeSection(0, 90);
    for (int a = 1; a <= 10; ++a) h->resizeSection(a, 74);
    h->setStretchLastSection(true);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showRow(); });
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, 0));
    // Needed for an empty grid, where no row change occurs: it clears the boxes and disables the
    // six buttons.
    showRow();
}

kp::Table& SubjectLinksEditor::tders() const { return *copy_; }

// Shows the current row's names beside its links. For n = 3 that is alttest2 and sayi2; for n = 1
// it is anatest and sayi0. With no current record the texts are blanked and the buttons disabled,
// and an empty link shows the prompt to choose a subject.
void SubjectLinksEditor::showRow() {
    kp::Table& t = tders();
    const int record = model_->recordAt(grid_->currentIndex().row());
    const bool there = record > 0 && t.go(record);
    for (int n = 1; n <= 6; ++n) {
        const QString name = n == 1 ? u8("anatest") : u8("alttest") + QString::number(n - 1);
        const QString link = u8("sayi") + QString::number(n - 1);
        names_[size_t(n - 1)]->setText(there ? kp::rtrim(t.c(name)) : QString());
        const QString text = there ? kp::rtrim(t.c(link)) : QString();
        links_[size_t(n - 1)]->setText(text.isEmpty() ? u8("Ders seçiniz") : text);
        links_[size_t(n - 1)]->setEnabled(there);
    }
}

void SubjectLinksEditor::chooseSubject(int n) {
    Context& c = ctx();
    // The record is noted before the picker opens, so the choice goes to the row for which the
    // button was pressed.
    const int record = model_->recordAt(grid_->currentIndex().row());
    if (record == 0) return;
    // ilkders is the channel to the picker and back: it is reset here and read after openForm()
    // returns, so a choice left from an earlier call can't be taken for a new one.
    c.ilkders = u8(".");
    c.ilkkonu = u8(".");
    c.ders_suz = false;
    openForm(u8("dersler"), this);
    const auto link = linkFromPicker(c.ilkders);
    // No value means there is nothing to store, and the existing link stays as it is.
    if (!link) return;
    kp::Table& t = tders();
    // Repainting the grid moves the copy's position through background(), so the noted record is
    // sought again before the write.
    if (!t.go(record)) return;
    if (told(t.replace(u8("sayi") + QString::number(n - 1), kp::Value(*link)))) return;
    // This write bypasses CopyGridModel::setData(), so edited() is not emitted; the grid row, the
    // buttons and the panel state are updated by hand here.
    model_->refreshRecord(record);
    showRow();
    panel_->setChanged(rowsDiffer(t, snvtur(), c._sinifyer, levelPairs(u8("sayi"), u8("dbfkn"), 0)));
}

void SubjectLinksEditor::save() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    const FieldPairs links = levelPairs(u8("sayi"), u8("dbfkn"), 0);
    // Writes the six link fields to the level's rows. After a failure the message is shown and the
    // panel stays changed, so the save can be tried again.
    if (told(writeRowsBack(tders(), snvtur(), ctx()._sinifyer, links))) return;
    panel_->setChanged(rowsDiffer(tders(), snvtur(), ctx()._sinifyer, links));
}

}  // namespace kc
