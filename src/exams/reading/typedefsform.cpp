// The exam-type definitions screen and the pieces its editors share.
#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include "core/context.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "core/settings.h"
#include "exams/reading/examtypes.h"
#include "exams/reading/typedefforms.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {

// Lets the user pick an exam type and a class level and opens one of five editors for that pair;
// it also provides the panel, grid and small widgets the editors are built from. giderken() leaves
// the choice in ctx() and then opens the editor by its registered name. In an editor,
// CopyGridModel writes a typed cell into a working copy and emits edited(), and the editor tells
// its ChangePanel whether the copy still differs from the stored table. The two option groups skip
// that path and are stored when clicked.
QString u8(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// ---- ChangePanel ----

ChangePanel::ChangePanel(const QString& title, QWidget* parent, const char* name) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    if (!title.isEmpty()) {
        auto* l = new QLabel(title, this);
        l->setObjectName("baslik");
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setGeometry(8, 4, 400, 20);
    }
    setChanged(false);
}

// Runs the current state through setChanged() again, so a button attached to an unchanged panel
// starts disabled.
void ChangePanel::setSaveButton(QPushButton* b) {
    save_ = b;
    setChanged(changed_);
}

QString ChangePanel::colour() const { return changed_ ? ctx().renkkirmizi : ctx().renkgri; }

void ChangePanel::setChanged(bool on) {
    changed_ = on;
    // The selector names this one frame. QLabel is itself a QFrame, so a plain QFrame rule would
    // also colour the labels inside the panel.
    setStyleSheet(QStringLiteral("QFrame#%1 { background-color: %2; }").arg(objectName(), colour()));
    if (save_) save_->setEnabled(on);
}

QLabel* formTitle(const QString& text, QWidget* form, int x, int y, int w) {
    auto* title = new QLabel(text, form);
    title->setObjectName("baslik");
    title->setGeometry(x, y, w, 30);
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    title->setFont(f);
    return title;
}

QToolButton* helpIcon(QWidget* form, int topic, int x, int y) {
    auto* help = new QToolButton(form);
    help->setObjectName("yardim");
    help->setText(u8("?"));
    help->setToolTip(u8("Yardım"));
    help->setGeometry(x, y, 32, 32);
    QObject::connect(help, &QToolButton::clicked, form, [form, topic] {
        // openForm() is given just a name and a parent, so the topic has to be in yardim_no before
        // the help form opens.
        ctx().yardim_no = {topic};
        openForm(u8("yargit"), form);
    });
    return help;
}

QTableView* copyGrid(QWidget* parent, const char* name, CopyGridModel* model) {
    auto* g = new QTableView(parent);
    g->setObjectName(name);
    g->setModel(model);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    g->verticalHeader()->setDefaultSectionSize(22);
    g->verticalHeader()->hide();
    return g;
}

// ---- CopyGridModel ----

CopyGridModel::CopyGridModel(QObject* parent, std::vector<Column> columns, QSet<QString> editable)
    : TableGridModel(parent, std::move(columns)), editable_(std::move(editable)) {}

Qt::ItemFlags CopyGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = TableGridModel::flags(index);
    if (index.isValid() && editable_.contains(fieldOf(index.column()))) f |= Qt::ItemIsEditable;
    return f;
}

QVariant CopyGridModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::EditRole) return kp::trim(TableGridModel::data(index, Qt::DisplayRole).toString());
    // Takes the cell's colour from background() and uses white text below lightness 100 on the 0
    // to 255 scale. Dark red (139,0,0) has lightness 69 and gets white; light grey (211,211,211)
    // has 211 and keeps the ordinary text colour.
    if (role == Qt::ForegroundRole) {
        // Readable on a dark cell.
        const QVariant b = background(index.row(), index.column());
        if (b.canConvert<QColor>() && b.value<QColor>().isValid() && b.value<QColor>().lightness() < 100) return QColor(Qt::white);
    }
    return TableGridModel::data(index, role);
}

QVariant CopyGridModel::headerData(int section, Qt::Orientation o, int role) const {
    return TableGridModel::headerData(section, o, role == Qt::ToolTipRole ? int(Qt::DisplayRole) : role);
}

// Stores a typed cell in the bound table: refuse cells that can't be edited, turn the text into a
// value of the field's type, check the range, then write. On a false return edited() is not
// emitted, so the panel keeps its state.
bool CopyGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    kp::Table* t = table();
    const int record = recordAt(index.row());
    const QString field = fieldOf(index.column());
    if (role != Qt::EditRole || !t || record == 0 || !editable_.contains(field)) return false;
    const int i = t->fieldIndex(field);
    if (i < 0) return false;
    const QString text = kp::trim(value.toString());
    kp::Value v(text);
    if (t->field(i).type == 'N') {
        // Empty text in a numeric field counts as 0. A comma is accepted as the decimal sign, so
        // 3,5 becomes 3.5.
        bool ok = text.isEmpty();
        const double d = ok ? 0.0 : QString(text).replace(u',', u'.').toDouble(&ok);
        if (!ok) {
            kp::dialogs().wait(u8("Bu alana bir sayı giriniz."), 3);
            return false;
        }
        // A field with an entry in ranges_ takes whole numbers, both ends included: with 0 to 999,
        // 999 passes while 1000 and 12,5 are refused. A numeric field without an entry also takes
        // decimals.
        if (auto r = ranges_.find(field); r != ranges_.end() && (d != double(qint64(d)) || d < r->first || d > r->second)) {
            kp::dialogs().wait(u8("Bu alana %1 ile %2 arasında bir tam sayı giriniz.").arg(r->first).arg(r->second), 3);
            return false;
        }
        v = kp::Value(d);
    }
    // replace() works on the current record, and painting moves that position through
    // background(), so the record is sought again right before the write.
    if (!t->go(record)) return false;
    if (kp::Status s = t->replace(field, v); !s) {
        kp::dialogs().wait(s.message(), 3);
        return false;
    }
    // The copy is written before edited() goes out, because the listeners compare it with the
    // stored table right away.
    refreshRecord(record);
    emit edited();
    return true;
}

// Moves the table to the painted row, because cellColour_ reads the current record. Code that
// writes to the same table must therefore position it first. Without a colour function, a table or
// a reachable record, or when the function returns an invalid QColor, the base class decides.
QVariant CopyGridModel::background(int row, int column) const {
    kp::Table* t = table();
    if (!cellColour_ || !t || !t->go(recordAt(row))) return TableGridModel::background(row, column);
    const QColor c = cellColour_(*t, fieldOf(column));
    return c.isValid() ? QVariant(c) : TableGridModel::background(row, column);
}

// ---- the definitions screen ----

TypeDefinitionsForm::TypeDefinitionsForm(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1000, 700);
    Context& c = ctx();
    auto settings = SettingsTable::open();
    // The settings, the type table and the list of types are needed before anything can be shown.
    // If one fails, its message is shown and the constructor returns before opened_ is set, and
    // the registered function then skips exec().
    if (!settings) {
        kp::dialogs().wait(settings.message());
        return;
    }
    // The result is used below as a button id, so it must be one the group has: button() returns
    // null for an unknown id.
    const int matching = shownOption(settings.value().n(kMatchingRow), 3);
    const int method = shownOption(settings.value().n(kScoreMethodRow), 2);
    auto table = openSnvtur();
    if (!table) {
        kp::dialogs().wait(table.message());
        return;
    }
    auto rows = prepareTypeList(*table.value());
    if (!rows) {
        kp::dialogs().wait(rows.message());
        return;
    }
    rows_ = rows.value();
    opened_ = true;

    auto* title = new QLabel(u8("GENEL SINAV TANIMLAMALARI"), this);
    title->setObjectName("baslik");
    title->setGeometry(16, 8, 640, 32);
    QFont tf = title->font();
    tf.setPointSize(tf.pointSize() + 6);
    tf.setBold(true);
    title->setFont(tf);
    closePictureButton(this, 960, 4);

    list_ = listGrid(this, "sinavlar", 1, {u8("SINAV TÜRÜ")});
    list_->setGeometry(16, 84, 330, 600);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setRowCount(int(rows_.size()));
    for (int r = 0; r < int(rows_.size()); ++r) list_->setItem(r, 0, new QTableWidgetItem(rows_[size_t(r)].name));
    name_ = displayBox(this, "sinavturu", 16, 52, 330);
    QFont nf = name_->font();
    nf.setBold(true);
    name_->setFont(nf);
    // Connected before the first row is selected at the end of the constructor, so that selection
    // fills the name box too. Qt passes row -1 when no cell is current, which empties the box.
    connect(list_, &QTableWidget::currentCellChanged, this, [this](int row) {
        name_->setText(row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)].name : QString());
    });

    auto* levelBox = new QGroupBox(u8("Sınıf Seviyesi"), this);
    levelBox->setObjectName("seviyeler");
    levelBox->setGeometry(364, 52, 250, 12 * 26 + 36);
    levels_ = new QButtonGroup(this);
    for (int l = 1; l <= 12; ++l) {
        auto* r = new QRadioButton(c.r_siniflar.value(l), levelBox);
        r->setObjectName(QStringLiteral("seviye%1").arg(l));
        r->setGeometry(12, 24 + (l - 1) * 26, 226, 24);
        levels_->addButton(r, l);
    }
    levels_->button(1)->setChecked(true);

    auto* matchBox = new QGroupBox(u8("Havuzdan al kriteri"), this);
    matchBox->setObjectName("havuz");
    matchBox->setGeometry(632, 52, 350, 114);
    matching_ = new QButtonGroup(this);
    const char* matchCaptions[] = {"Öğrenci adı soyadı", "Öğrenci  TC Kimlik No", "Öğrenci Kurum No"};
    for (int i = 1; i <= 3; ++i) {
        auto* r = new QRadioButton(u8(matchCaptions[i - 1]), matchBox);
        r->setObjectName(QStringLiteral("kriter%1").arg(i));
        r->setGeometry(12, 24 + (i - 1) * 28, 320, 24);
        matching_->addButton(r, i);
    }
    matching_->button(matching)->setChecked(true);

    auto* methodBox = new QGroupBox(u8("Puan Hesaplama Şekli"), this);
    methodBox->setObjectName("hesaplama");
    methodBox->setGeometry(632, 178, 350, 86);
    method_ = new QButtonGroup(this);
    const char* methodCaptions[] = {"Program varsayılanları", "Kullanıcının girmiş olduğu katsayılar"};
    for (int i = 1; i <= 2; ++i) {
        auto* r = new QRadioButton(u8(methodCaptions[i - 1]), methodBox);
        r->setObjectName(QStringLiteral("sekil%1").arg(i));
        r->setGeometry(12, 24 + (i - 1) * 28, 320, 24);
        method_->addButton(r, i);
    }
    method_->button(method)->setChecked(true);
    // idClicked comes from a click and not from setChecked(), so neither the initial selection
    // above nor the restoring in storeSetting() writes to the settings.
    connect(matching_, &QButtonGroup::idClicked, this, [this](int id) { storeSetting(kMatchingRow, matching_, id); });
    connect(method_, &QButtonGroup::idClicked, this, [this](int id) { storeSetting(kScoreMethodRow, method_, id); });

    auto* editors = new QGroupBox(u8("Seçilen sınav türü ve sınıf seviyesi için"), this);
    editors->setObjectName("duzenleyiciler");
    editors->setGeometry(632, 280, 350, 250);
    const std::pair<int, const char*> targets[] = {{1, "Test - Altders "},
                                                   {7, "Puan türleri ve ifadeler"},
                                                   {2, "Alt ders soru sayıları"},
                                                   {3, "Ders - Konu ilişkilendir"},
                                                   {4, "    Puan hesaplaması ve katsayılar"}};
    int y = 28;
    for (const auto& [target, caption] : targets) {
        QPushButton* b = formButton(u8(caption), editors, "duzenle", 16, y, 318, 36);
        b->setObjectName(QStringLiteral("hedef%1").arg(target));
        connect(b, &QPushButton::clicked, this, [this, target = target] { giderken(target); });
        buttons_.push_back({target, b});
        y += 42;
    }
    auto* note = new QLabel(u8("Test ve alt ders tanımları yalnızca tabloda tanımlı sınav türlerinde "
                               "(YÖS, Ders Tanımlı Sınavlar, LYS - 5, ZET) kullanılır; katsayılar "
                               "kullanıcı formülüyle hesaplanan her sınavda kullanılır."),
                            this);
    note->setObjectName("not");
    note->setWordWrap(true);
    note->setGeometry(632, 540, 350, 80);

    list_->setCurrentCell(0, 0);
    list_->setFocus();
}

QRadioButton* TypeDefinitionsForm::levelOption(int level) const { return qobject_cast<QRadioButton*>(levels_->button(level)); }
QRadioButton* TypeDefinitionsForm::matchingOption(int n) const { return qobject_cast<QRadioButton*>(matching_->button(n)); }
QRadioButton* TypeDefinitionsForm::methodOption(int n) const { return qobject_cast<QRadioButton*>(method_->button(n)); }

// Searches by the code giderken() switches on, not by position: 7 gives the second button, 5 gives
// null.
QPushButton* TypeDefinitionsForm::editorButton(int target) const {
    for (const auto& [t, b] : buttons_)
        if (t == target) return b;
    return nullptr;
}

// Stores one clicked option. The radio button has already moved when this runs, so after a refused
// right or a failed write the stored option is read back and checked again.
void TypeDefinitionsForm::storeSetting(int row, QButtonGroup* group, int id) {
    auto s = SettingsTable::open();
    const int options = row == kMatchingRow ? 3 : 2;
    if (!s) {
        kp::dialogs().wait(s.message());
        return;
    }
    if (!yetkiKontrol(RightExams, LevelSave)) {
        group->button(shownOption(s.value().n(row), options))->setChecked(true);
        return;
    }
    if (kp::Status st = s.value().setN(row, id); !st) {
        kp::dialogs().wait(st.message());
        group->button(shownOption(s.value().n(row), options))->setChecked(true);
        return;
    }
    // The criterion in force for the next scoring run, as start-up reads it.
    if (row == kMatchingRow) ctx().havuz = repairPoolMatching(id).value;
}

// The editors are constructed with nothing but a parent and read the type, the level and the
// record positions from ctx(), so prepareEditorContext() has to succeed before openForm().
void TypeDefinitionsForm::giderken(int target) {
    // From here row counts from 1 while rows_ counts from 0. With no selection currentRow() is -1,
    // row becomes 0 and the click does nothing.
    const int row = list_->currentRow() + 1;
    if (row < 1 || row > int(rows_.size())) return;
    const int level = std::max(1, levels_->checkedId());
    if (kp::Status s = prepareEditorContext(row, rows_[size_t(row - 1)].name, level); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    QString form;
    switch (target) {
    case 1: form = typeforms::kTests; break;
    case 7: form = typeforms::kScoreTypes; break;
    case 2: form = typeforms::kSubTestCounts; break;
    case 3: form = typeforms::kSubjectLinks; break;
    case 4: form = typeforms::kCoefficients; break;
    default: return;
    }
    openForm(form, this);
    list_->setFocus();
}

// Ties each form name to a function that builds the dialog on the stack and runs it modally, so
// the dialog is destroyed when exec() returns. The names must be registered before openForm() is
// asked for them.
void registerTypeDefinitionForms() {
    registerForm(typeforms::kDefinitions, [](QWidget* parent) {
        TypeDefinitionsForm f(parent);
        // After an early return the constructor has built no list and no option groups, so the
        // dialog is not run.
        if (f.opened()) f.exec();
    });
    registerForm(typeforms::kTests, [](QWidget* parent) { TestDefinitionsEditor f(parent); f.exec(); });
    registerForm(typeforms::kScoreTypes, [](QWidget* parent) { ScoreTypesEditor f(parent); f.exec(); });
    registerForm(typeforms::kSubTestCounts, [](QWidget* parent) { SubTestCountsEditor f(parent); f.exec(); });
    registerForm(typeforms::kSubjectLinks, [](QWidget* parent) { SubjectLinksEditor f(parent); f.exec(); });
    registerForm(typeforms::kCoefficients, [](QWidget* parent) {
        CoefficientsEditor f(parent);
        if (f.opened()) f.exec();
    });
}

}  // namespace kc
