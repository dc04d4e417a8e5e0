/*
 * Runs the dialog that turns the ticked exams into topic, student and class reports. The
 * constructor tallies the exams once, derives the student, class and topic tables from the tallies
 * and shows them in grids. Grid rows carry two buttons that lead to report() with a letter and a
 * row number. report() publishes the choices as globals, has a topicreports function build a
 * cursor, puts it in the workspace under an alias and previews a layout over it. Globals and alias
 * must therefore be set before the preview starts.
 */
#include "exams/reports/topicreportsform.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/context.h"
#include "core/formkit.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "exams/reports/multiexam.h"
#include "platform/dialogs.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

namespace tr = topicreports;

QString u8(const char* s) { return QString::fromUtf8(s); }

void setText(const char* name, const QString& v) { setGlobal(QString::fromLatin1(name), kp::Value(v)); }

QTableView* grid(QWidget* parent, const char* name, TableGridModel* model) {
    auto* v = new QTableView(parent);
    v->setObjectName(name);
    // The model goes in before a caller connects to selectionModel(), because setModel() gives the
    // view a new selection model.
    v->setModel(model);
    listGridLook(v, 24);
    return v;
}

}  // namespace

TopicReportsForm::TopicReportsForm(QWidget* parent) : QDialog(parent) {
    setObjectName("vokrapor3");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1020, 740);
    const Context& c = ctx();
    // Starting values until a row is picked. Selecting a row overwrites the topic or class
    // globals; aktifno and aktifisim change only when report() runs.
    for (const char* g : {"aktifno", "aktifisim", "aktifsinif", "aktifders", "aktifkonu", "aktiftest"}) setText(g, u8("*"));
    auto t = tr::tallyTickedExams();
    // A failed tally is shown but does not stop the form: tallies_ stays empty and the tables
    // below are built from that.
    if (!t) kp::dialogs().wait(t.message());
    else tallies_ = t.value();
    names_ = tr::names(tallies_);
    // The class table is drawn from names_, so names_ has to be made first.
    classes_ = tr::classes(*names_);
    topics_ = tr::topics(tallies_);

    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* level = new QLabel(c.r_siniflar.value(c.ak_sinif), this);
    level->setObjectName("seviye");
    QFont f = level->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    level->setFont(f);
    top->addWidget(level, 1);
    top->addWidget(closePictureButton(this, 0, 0));
    main->addLayout(top);

    auto* exams = new TableGridModel(this, {{u8("tarih"), u8("Tarih")}, {u8("sinavadi"), u8("Sınav Adı")},
                                            {u8("aciklama"), u8("Açıklama")}, {u8("katilim"), u8("Katılım")},
                                            {u8("dosya"), u8("Dosya")}});
    // This table comes from the workspace and is not held by the form, so the destructor leaves
    // its binding alone.
    exams->bind(kp::ws().get(multiexam::kExams));
    auto* examView = grid(this, "gsinav", exams);
    examView->setMaximumHeight(110);
    examView->horizontalHeader()->setStretchLastSection(true);
    main->addWidget(examView);

    // The two unnamed columns are room for the row buttons. addRowButtons() takes the last two
    // columns of a model, so no column may be added after them.
    topicModel_ = new TableGridModel(this, {{u8("wtest"), u8("Test Adı")}, {u8("wders"), u8("Alt Ders")}, {u8("konu"), u8("Konu Adı")},
                                            {QString(), QString()}, {QString(), QString()}});
    topicModel_->bind(topics_.get());
    topicView_ = grid(this, "konular", topicModel_);
    main->addWidget(topicView_, 2);
    connect(topicView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        // A grid row is not used as a record number: recordAt() translates it before the cursor
        // moves. If the move fails, the globals keep their former values.
        if (!topics_->go(topicModel_->recordAt(i.row()))) return;
        setText("aktiftest", kp::trim(topics_->c(u8("wtest"))));
        setText("aktifkonu", kp::trim(topics_->c(u8("konu"))));
        setText("aktifders", kp::trim(topics_->c(u8("wders"))));
    });

    auto* people = new QHBoxLayout;
    studentModel_ = new TableGridModel(this, {{u8("sinif"), u8("Sınıf")}, {u8("no"), u8("No")}, {u8("isim"), u8("Adı Soyadı")},
                                              {QString(), QString()}, {QString(), QString()}});
    studentModel_->bind(names_.get());
    studentView_ = grid(this, "ogrenciler", studentModel_);
    people->addWidget(studentView_, 5);
    auto* right = new QVBoxLayout;
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(new QLabel(u8("Sınıfı"), this));
    classList_ = new QComboBox(this);
    classList_->setObjectName("sinifi");
    for (classes_->goTop(); !classes_->eof(); classes_->skip()) classList_->addItem(kp::trim(classes_->c(u8("sinif"))));
    classes_->goTop();
    // Filling an empty box makes its first item current. Clearing the index shows that no class is
    // chosen, which matches the still unfiltered student list.
    classList_->setCurrentIndex(-1);
    // activated is sent for the user's own choice, so the setCurrentIndex(-1) calls do not start a
    // filter.
    connect(classList_, &QComboBox::activated, this, [this](int i) { filterStudents(classList_->itemText(i)); });
    listRow->addWidget(classList_, 1);
    auto* allClasses = formButton(u8("Tüm Sınıflar"), this, "tumsiniflar", 0, 0, 110);
    connect(allClasses, &QPushButton::clicked, this, [this] {
        filterStudents(QString());
        classList_->setCurrentIndex(-1);
    });
    listRow->addWidget(allClasses);
    right->addLayout(listRow);
    classModel_ = new TableGridModel(this, {{u8("sinif"), u8("SINIF ADI")}, {QString(), QString()}, {QString(), QString()}});
    classModel_->bind(classes_.get());
    classView_ = grid(this, "siniflar", classModel_);
    right->addWidget(classView_, 1);
    connect(classView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (classes_->go(classModel_->recordAt(i.row()))) setText("aktifsinif", kp::trim(classes_->c(u8("sinif"))));
    });
    people->addLayout(right, 4);
    main->addLayout(people, 3);

    auto* options = new QHBoxLayout;
    auto* rangeBox = new QGroupBox(u8("Başarı seviye aralığı"), this);
    auto* rl = new QGridLayout(rangeBox);
    lower_ = new QSpinBox(rangeBox);
    lower_->setObjectName("aralik1");
    upper_ = new QSpinBox(rangeBox);
    upper_->setObjectName("aralik2");
    // The range goes first: a QSpinBox stops at 99 by default, so setValue(100) before it would
    // leave the upper bound at 99.
    for (QSpinBox* s : {lower_, upper_}) s->setRange(0, 100);
    upper_->setValue(100);
    rl->addWidget(lower_, 0, 0);
    rl->addWidget(new QLabel(u8("-"), rangeBox), 0, 1);
    rl->addWidget(upper_, 0, 2);
    auto* only = new QRadioButton(u8("Yalnızca Başarı Aralığını Göster"), rangeBox);
    only->setObjectName("yalnizca");
    auto* colour = new QRadioButton(u8("Aralık dışını renklendir"), rangeBox);
    colour->setObjectName("renklendir");
    colour->setChecked(true);
    auto* modes = new QButtonGroup(rangeBox);
    modes->addButton(only);
    modes->addButton(colour);
    rl->addWidget(only, 1, 0, 1, 3);
    rl->addWidget(colour, 2, 0, 1, 3);
    options->addWidget(rangeBox);
    auto* orderBox = new QGroupBox(u8("Konu raporlarının sırası"), this);
    auto* ol = new QVBoxLayout(orderBox);
    // Each pair is a caption and an object name. option() finds the button by that name and its
    // callers use the result at once, so a new name has to be changed there too.
    const char* orders[][2] = {{"Başarı Puanı Sıralı", "basarisira"}, {"İsim Sıralı", "isimsira"}, {"Numara Sıralı", "numarasira"}};
    for (const auto& o : orders) {
        auto* r = new QRadioButton(u8(o[0]), orderBox);
        r->setObjectName(o[1]);
        ol->addWidget(r);
    }
    option("basarisira")->setChecked(true);
    options->addWidget(orderBox);
    options->addStretch();
    main->addLayout(options);

    // One pair of buttons is made per model row, so the models must be bound by now.
    addRowButtons(topicView_, topicModel_, "Öğrenciler", 'A', "Sınıflar", 'B');
    addRowButtons(studentView_, studentModel_, "Ayrıntılı Konu Tablosu", 'C', "Konu Başarı Aralığı", 'D');
    addRowButtons(classView_, classModel_, "Ayrıntılı Konu Tablosu", 'E', "Konu Başarı Aralığı", 'F');
    topicView_->setColumnWidth(0, 130);
    topicView_->setColumnWidth(1, 130);
    topicView_->setColumnWidth(2, 330);
    studentView_->setColumnWidth(0, 60);
    studentView_->setColumnWidth(1, 45);
    studentView_->setColumnWidth(2, 160);
    classView_->setColumnWidth(0, 70);
}

// The lists let go of the form's cursors before they go.
TopicReportsForm::~TopicReportsForm() {
    // Members are destroyed before the QDialog base deletes its child objects. Without this step
    // the models could still point at tables that are already gone.
    for (TableGridModel* m : {topicModel_, studentModel_, classModel_})
        if (m) m->bind(nullptr);
}

QRadioButton* TopicReportsForm::option(const char* name) const { return findChild<QRadioButton*>(QString::fromLatin1(name)); }

// Fills the last two columns with buttons for the rows the model has at this moment. It must run
// again when the rows change, as filterStudents() does.
void TopicReportsForm::addRowButtons(QTableView* view, TableGridModel* model, const char* first, char a, const char* second, char b) {
    // The five columns of the topic grid give 3, so its buttons sit in columns 3 and 4; the three
    // columns of the class grid give 1, so there they sit in 1 and 2.
    const int col = model->columnCount() - 2;
    view->setColumnWidth(col, view == topicView_ ? 120 : 150);
    view->setColumnWidth(col + 1, view == topicView_ ? 120 : 135);
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int k = 0; k < 2; ++k) {
            auto* button = new QPushButton(u8(k == 0 ? first : second));
            // Letter and row make the name: the first button of topic row 0 is A0.
            button->setObjectName(QStringLiteral("%1%2").arg(QChar(k == 0 ? a : b)).arg(r));
            // Push buttons in a dialog are auto-default, so otherwise Enter could press one and
            // start a report.
            button->setAutoDefault(false);
            view->setIndexWidget(model->index(r, col + k), button);
            const char which = k == 0 ? a : b;
            // Letter and row are captured by value because the loop variables are gone when the
            // click comes.
            connect(button, &QPushButton::clicked, this, [this, which, r] { report(which, r); });
        }
    }
}

// Narrows the student grid to a class; an empty or blank name brings back the full list. The
// filter comes first, then the binding, then the buttons, because the buttons are placed by the
// rows that remain.
void TopicReportsForm::filterStudents(const QString& cls) {
    const QString k = kp::trim(cls);
    setText("suzisim", k);
    if (k.isEmpty()) names_->setFilter({});
    else names_->setFilter([k](const kp::Table& r) { return kp::trim(r.c(u8("sinif"))).startsWith(k); });
    names_->goTop();
    studentModel_->bind(names_.get());
    addRowButtons(studentView_, studentModel_, "Ayrıntılı Konu Tablosu", 'C', "Konu Başarı Aralığı", 'D');
}

// Untouched controls give 0, 100 and mode 2, the colouring of rows outside the range; mode 1 shows
// only the rows inside it.
tr::Range TopicReportsForm::range() const {
    return {double(lower_->value()), double(upper_->value()), option("yalnizca")->isChecked() ? 1 : 2};
}

// A row without a record or a failed query ends the call before the preview, but globals set up to
// then stay set. Letters other than A to D take the class branch.
void TopicReportsForm::report(char which, int row) {
    const tr::Range r = range();
    setGlobal(u8("aralik1"), kp::Value(r.lower));
    setGlobal(u8("aralik2"), kp::Value(r.upper));
    setGlobal(u8("ARALIKRENK"), kp::Value(r.mode));
    // Success order is the fallback. Only the topic reports A and B receive the order.
    const tr::Order order = option("isimsira")->isChecked()     ? tr::Order::Name
                            : option("numarasira")->isChecked() ? tr::Order::Number
                                                                : tr::Order::Success;
    kp::Result<kp::TablePtr> cursor = kp::TablePtr();
    QString layout, alias = u8("sil4");
    if (which == 'A' || which == 'B') {
        // The cursor is moved and the globals are set again here, so the report follows the row of
        // the pressed button even if another row is selected.
        if (!topics_->go(topicModel_->recordAt(row))) return;
        // Test and topic go to the tally functions as read from the table; only the globals get
        // the trimmed texts.
        const QString test = topics_->c(u8("wtest")), konu = topics_->c(u8("konu"));
        setText("aktiftest", kp::trim(test));
        setText("aktifkonu", kp::trim(konu));
        setText("aktifders", kp::trim(topics_->c(u8("wders"))));
        if (which == 'A') {
            cursor = tr::topicStudents(tallies_, test, konu, r, order);
            layout = u8("rapor_konuogrenci");
        } else {
            cursor = tr::topicClasses(tallies_, test, konu, r, order);
            layout = u8("rapor_konusinif");
            alias = u8("sil5");
        }
    } else if (which == 'C' || which == 'D') {
        if (!names_->go(studentModel_->recordAt(row))) return;
        const QString name = kp::trim(names_->c(u8("isim")));
        setText("aktifisim", name);
        setText("aktifsinif", kp::trim(names_->c(u8("sinif"))));
        setText("aktifno", kp::trim(names_->c(u8("no"))));
        // The tallies are searched by name alone; class and number serve only the globals.
        cursor = which == 'C' ? tr::studentDetail(tallies_, name, r) : tr::studentSummary(tallies_, name, r);
        layout = which == 'C' ? u8("rapor2a") : u8("rapor2c");
    } else {
        if (!classes_->go(classModel_->recordAt(row))) return;
        const QString cls = kp::trim(classes_->c(u8("sinif")));
        // Blanked so that a class report does not carry the name and number of a student reported
        // before it.
        setText("aktifisim", QString());
        setText("aktifsinif", cls);
        setText("aktifno", QString());
        cursor = which == 'E' ? tr::classDetail(tallies_, cls, r) : tr::classSummary(tallies_, cls, r);
        // Students and classes share layouts: C and E use rapor2a, D and F use rapor2c.
        layout = which == 'E' ? u8("rapor2a") : u8("rapor2c");
    }
    if (!cursor) return kp::dialogs().wait(cursor.message());
    kp::ws().put(alias, cursor.value());
    kp::report::ReportRun run(u8("yazici\\") + layout);
    // The run gets the address of env, so env has to stay alive until preview() returns.
    const ProgramEnv env;
    run.setTable(alias).setGlobals(&env);
    if (kp::Status s = run.preview(this); !s) kp::dialogs().wait(s.message());
}

// Without the right to look at exam reports it returns before the form is built, so no exam is
// tallied. exec() blocks until the form closes, and the form's tables go with it.
void vokrapor3(QWidget* parent) {
    if (!yetkiKontrol(RightExamReports, LevelLook)) return;
    TopicReportsForm form(parent);
    form.exec();
}

}  // namespace kc
