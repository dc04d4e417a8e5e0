/*
 * Shows and edits the question map of the current exam, one table whose rows are reached through a
 * grid or through a form of boxes. QuestionMapModel adds ticks, button cells, blank zeros and a
 * pluggable writer to the table grid; QuestionMapTool opens the table and holds it in map_ for the
 * windows derived from it. PointsForm writes each edited cell to the table at once, while
 * LawGroupsForm keeps typing in its boxes until save. Both build their widgets only after openMap
 * has succeeded. When a window becomes active again, the map is refreshed before becameActive
 * runs.
 */
#include "exams/scoring/topicforms.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>

#include "core/formkit.h"
#include "core/helpviewer.h"
#include "exams/reading/examtables.h"
#include "exams/reading/keys.h"
#include "platform/dialogs.h"
#include "platform/fieldinput.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// ---------------------------------------------------------------- model

QuestionMapModel::QuestionMapModel(QObject* parent, std::vector<Column> columns) : TableGridModel(parent, std::move(columns)) {}

// Names are kept in lower case because flags() looks them up that way. Removing first keeps a
// single entry however often a field is switched on, so one call with `on` false is enough to lock
// it.
void QuestionMapModel::setEditable(const QString& field, bool on) {
    editable_.removeAll(field.toLower());
    if (on) editable_ << field.toLower();
}

Qt::ItemFlags QuestionMapModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = TableGridModel::flags(index);
    const QString name = fieldOf(index.column()).toLower();
    // The tick is for display only: without ItemIsEnabled a view does not let the user toggle it,
    // and setData refuses the check role as well.
    if (name == tick_) return (f | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEnabled;
    if (editable_.contains(name)) f |= Qt::ItemIsEditable;
    return f;
}

QVariant QuestionMapModel::data(const QModelIndex& index, int role) const {
    const QString name = fieldOf(index.column()).toLower();
    if (name == tick_) {
        // Only a stored "1", blanks around it ignored, shows as ticked; the plain text is
        // suppressed below so that it does not appear beside the box.
        if (role == Qt::CheckStateRole)
            return TableGridModel::data(index, Qt::DisplayRole).toString().trimmed() == u8("1") ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole) return QVariant();
    }
    if (name == button_ && !button_.isEmpty()) {
        if (role == Qt::DisplayRole) return u8("...");
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        if (role == Qt::BackgroundRole) return QColor(228, 228, 228);
    }
    // The editor is given the display text, so editing starts from what the cell shows. A zero in
    // a blankZero_ field is therefore empty in the editor too.
    const QVariant v = TableGridModel::data(index, role == Qt::EditRole ? int(Qt::DisplayRole) : role);
    if ((role == Qt::DisplayRole || role == Qt::EditRole) && blankZero_.contains(name) && kp::val(v.toString()) == 0)
        return QString();
    return v;
}

// Puts the table on the cell's record and leaves checking and storing to writer_. Without a
// writer, a table or a record (recordAt gives 0) nothing is changed and the edit is refused.
bool QuestionMapModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    kp::Table* t = table();
    const int record = recordAt(index.row());
    if (role != Qt::EditRole || !writer_ || !t || record == 0 || !t->go(record)) return false;
    const kp::Status s = writer_(*t, fieldOf(index.column()), value);
    // The record is sought again because the writer is free to move the table. The row is
    // refreshed even when the writer refuses, so the grid shows what the table holds and not what
    // was typed.
    if (t->go(record)) refreshRecord(record);
    if (!s) {
        kp::dialogs().wait(s.message());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- the frame

QuestionMapTool::QuestionMapTool(QWidget* parent, const char* name, const QString& title) : QDialog(parent) {
    setObjectName(QLatin1String(name));
    setWindowFlags(Qt::Window);
    setWindowTitle(title);
}

// Runs the opening steps in order and stops at the first failure, after showing its message. map_
// is assigned only when all of them have succeeded, so a window that could not open has no map,
// and changeEvent relies on that.
bool QuestionMapTool::openMap(bool unpackKeys) {
    Context& c = ctx();
    auto fail = [](const kp::Status& s) {
        kp::dialogs().wait(s.message());
        return false;
    };
    if (kp::Status s = dosyalariac(); !s) return fail(s);
    if (unpackKeys)
        if (kp::Status s = sorusayiBUL(); !s) return fail(s);
    stem_ = c.aktifdosya.trimmed().toLower();
    // The window holds its own handle in map_, opened shared, and its row moves go through that
    // handle.
    auto own = kp::Table::open(c.dosya2, kp::OpenMode::Shared);
    if (!own) return fail(own.status());
    map_ = own.value();
    map_->goTop();
    return true;
}

void QuestionMapTool::headerLines(int x, int y, int w) {
    const Context& c = ctx();
    const QString date = kp::dmy(c.aktiftar);
    const QString lines[] = {date + u8("  ") + kp::rtrim(c.aktifsinav) + u8("     Dosya :") + c.dosya2,
                             date + u8("  ") + kp::rtrim(c.aktifsinav) + u8("  ") + kp::rtrim(c.aktifacik), c.sinsinbaslik};
    for (int i = 0; i < 3; ++i) {
        auto* l = new QLabel(lines[i], this);
        l->setObjectName(QStringLiteral("baslik%1").arg(i + 1));
        l->setGeometry(x, y + i * 20, w, 20);
        if (i == 2) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
    }
}

QToolButton* QuestionMapTool::helpImage(int x, int y) {
    auto* b = new QToolButton(this);
    b->setObjectName("yardim");
    b->setText(u8("?"));
    b->setToolTip(u8("Yardım"));
    b->setGeometry(x, y, 32, 32);
    QFont f = b->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    b->setFont(f);
    connect(b, &QToolButton::clicked, this, [this] { yargit({65}, this); });
    return b;
}

void QuestionMapTool::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // The event comes both when activation is gained and when it is lost; isActiveWindow() keeps
    // only the gain. The test of map_ skips windows whose opening failed.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && map_) {
        // What the caller changed meanwhile (a scoring run writes the law groups' defaults).
        map_->refresh();
        becameActive();
    }
}

// ---------------------------------------------------------------- per-question points

PointsForm::PointsForm(QWidget* parent) : QuestionMapTool(parent, "vok_konu2", u8("SORU SAYILARI VE KONULAR")) {
    // Without a map no grid or model is built and opened_ is not set, which is why the destructor
    // has to allow for a missing grid.
    if (!openMap(false)) return;
    opened_ = true;
    setFixedSize(560, 720);
    headerLines(12, 8, 460);
    helpImage(480, 8);
    closePictureButton(this, 518, 8);

    model_ = new QuestionMapModel(this, {{u8("a_kit"), u8("Soru No")}, {u8("lazim1"), u8("A Kit puanı")}, {u8("lazim2"), u8("B Kit puanı")}});
    for (const char* f : {"a_kit", "lazim1", "lazim2"}) model_->setEditable(u8(f), true);
    model_->setWriter([](kp::Table& t, const QString& field, const QVariant& value) -> kp::Status {
        const QString typed = value.toString();
        if (field.compare(u8("a_kit"), Qt::CaseInsensitive) == 0) {
            // The question number is checked against the table's own definition of the field, so
            // its width there sets the limit. A map without the field accepts the edit and stores
            // nothing.
            const int i = t.fieldIndex(field);
            if (i < 0) return {};
            const kp::Result<kp::TypedValue> number = kp::readTyped(t.field(i), typed, {false, false});
            if (!number) return number.status();
            return t.replace(field, number.value().value);
        }
        // A question's points: a number without a sign and of at most two decimals, kept as text.
        const kp::Result<kp::TypedValue> points = kp::readTyped(kp::FieldDef{field, 'N', 10, 2}, typed, {false, false});
        if (!points) return points.status();
        return t.replace(field, kp::Value(pointsText(typed)));
    });
    grid_ = new QTableView(this);
    grid_->setObjectName("grid");
    grid_->setGeometry(12, 74, 536, 634);
    grid_->setModel(model_);
    listGridLook(grid_, 20);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    model_->bind(map_.get());
    grid_->setColumnWidth(0, 100);
    grid_->setColumnWidth(1, 190);
    grid_->setColumnWidth(2, 190);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // setModel gives the view a new selection model, so this connection has to come after it.
    // Moving from one cell to another reports the old one to cellLeft; the first setCurrentIndex
    // below has no valid previous cell and rewrites nothing.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex&, const QModelIndex& previous) {
                if (previous.isValid()) cellLeft(previous.row(), previous.column());
            });
    grid_->setCurrentIndex(model_->index(0, 0));
}

// The selection signal is cut before anything is deleted, so no change of the current cell during
// the teardown can call cellLeft on a half-removed window. After a failed opening there is no grid
// to disconnect.
PointsForm::~PointsForm() {
    // The list goes before the map handle it reads.
    if (grid_) grid_->selectionModel()->disconnect(this);
    delete grid_;
    delete model_;
}

// Rewrites a points cell in the form pointsText gives, whether or not it was edited, so texts
// stored by other means are also brought into that form once the user passes over them. The
// question number column is left alone. map_ ends up on the row that was left.
void PointsForm::cellLeft(int row, int column) {
    const QString field = model_->field(column).toLower();
    if (field != u8("lazim1") && field != u8("lazim2")) return;
    const int record = model_->recordAt(row);
    if (record == 0 || !map_->go(record)) return;
    if (kp::Status s = map_->replace(field, kp::Value(pointsText(map_->c(field)))); !s) kp::dialogs().wait(s.message());
    model_->refreshRecord(record);
}

void PointsForm::becameActive() {
    // The position is read before bind() and turned into a new index afterwards, because an index
    // taken earlier must not be relied on once the model is bound again. It goes by row and
    // column, not by record, so rows inserted above would put the cursor on another question.
    const QModelIndex here = grid_->currentIndex();
    model_->bind(map_.get());
    if (here.isValid()) grid_->setCurrentIndex(model_->index(here.row(), here.column()));
}

// ---------------------------------------------------------------- law-faculty groups

LawGroupsForm::LawGroupsForm(QWidget* parent) : QuestionMapTool(parent, "vok_konu13", u8("SORU SAYILARI VE GURUPLAR")) {
    if (!openMap(false)) return;
    opened_ = true;
    setFixedSize(780, 470);
    headerLines(12, 8, 660);
    helpImage(690, 8);
    // The close image leaves without storing the boxes.
    auto* close = closePictureButton(this, 736, 8);
    // This drops every connection from the button to this window, including what
    // closePictureButton may have made, so the reject connection must be made after it.
    disconnect(close, nullptr, this, nullptr);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);

    const char* headings[] = {"Gurup Adı", "Başlama No", "Bitiş No", "Soru Puanı", "Kaç Yanlış 1 doğruyu götürür"};
    const int x[] = {50, 230, 330, 430, 530}, w[] = {170, 90, 90, 90, 200};
    for (int i = 0; i < 5; ++i) {
        auto* h = placeLabel(u8(headings[i]), this, x[i], 76, w[i]);
        QFont f = h->font();
        f.setBold(true);
        h->setFont(f);
    }
    // One pattern for each column, in the order of the headings. Each also matches an empty text,
    // so a box can be cleared. The points box takes "12,75" or "12.75" but not "123", as it allows
    // two digits before the separator and two after it.
    const QRegularExpression patterns[] = {QRegularExpression(u8(".{0,12}")), QRegularExpression(u8("-?\\d{0,4}")),
                                           QRegularExpression(u8("-?\\d{0,4}")),
                                           QRegularExpression(u8("-?\\d{0,2}([.,]\\d{0,2})?")), QRegularExpression(u8("\\d?"))};
    // Groups count from 1 in captions and object names but from 0 in boxes_, while the box number
    // counts from 0 in both: g3_2, the last question number of the third group, is boxes_[2][2]
    // and stands at y = 160.
    for (int g = 1; g <= 10; ++g) {
        const int y = 100 + (g - 1) * 30;
        auto* n = placeLabel(QStringLiteral("%1.").arg(g), this, 12, y, 32);
        n->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (int b = 0; b < 5; ++b) {
            auto* box = new QLineEdit(this);
            box->setObjectName(QStringLiteral("g%1_%2").arg(g).arg(b));
            box->setGeometry(x[b], y, b == 4 ? 60 : w[b], 24);
            box->setValidator(new QRegularExpressionValidator(patterns[b], box));
            if (b > 0) box->setAlignment(Qt::AlignRight);
            boxes_[size_t(g - 1)][size_t(b)] = box;
        }
    }
    reset_ = formButton(u8("Sıfırla"), this, "sifirla", 430, 410, 150, 36);
    save_ = formButton(u8("Kaydet"), this, "kaydet", 600, 410, 150, 36);
    connect(reset_, &QPushButton::clicked, this, &LawGroupsForm::reset);
    // The result can be dropped because save() shows its own messages and closes the window
    // itself.
    connect(save_, &QPushButton::clicked, this, [this] { (void)save(); });

    // A map whose first group has no name gets the two default groups.
    map_->goTop();
    // An empty map has no first group to look at and is left as it is. The defaults go into the
    // table right here, so closing the window without saving does not take them back.
    if (!map_->eof() && kp::trim(map_->c(u8("ders_ad"))).isEmpty())
        if (kp::Status s = resetLawGroups(*map_); !s) kp::dialogs().wait(s.message());
    // Loading comes last so that the boxes also show defaults written just above.
    load();
}

// Fills all fifty boxes from the table and so replaces anything typed but not saved.
void LawGroupsForm::load() {
    const LawGroups groups = loadLawGroups(*map_);
    for (int g = 0; g < 10; ++g) {
        const LawGroup& l = groups[size_t(g)];
        const QString values[] = {l.name, l.first, l.last, l.points, l.wrongs};
        for (int b = 0; b < 5; ++b) boxes_[size_t(g)][size_t(b)]->setText(values[b]);
    }
}

// Collects the boxes as texts without checking them; lawGroupsRefusal does that in save(). Only
// the points are changed, a decimal comma becoming a point: "1,25" is handed on as "1.25".
LawGroups LawGroupsForm::typed() const {
    LawGroups groups;
    for (int g = 0; g < 10; ++g) {
        LawGroup& l = groups[size_t(g)];
        l.name = boxes_[size_t(g)][0]->text();
        l.first = boxes_[size_t(g)][1]->text();
        l.last = boxes_[size_t(g)][2]->text();
        l.points = boxes_[size_t(g)][3]->text().replace(u',', u'.');
        l.wrongs = boxes_[size_t(g)][4]->text();
    }
    return groups;
}

// The groups are checked as a whole before the first write, so a refusal leaves the table
// untouched. After a refusal or a failed write the window stays open with the typed texts; only a
// completed store closes it.
bool LawGroupsForm::save() {
    const LawGroups groups = typed();
    if (const QString refusal = lawGroupsRefusal(groups); !refusal.isEmpty()) {
        kp::dialogs().wait(refusal);
        return false;
    }
    if (kp::Status s = storeLawGroups(*map_, groups); !s) {
        kp::dialogs().wait(s.message());
        return false;
    }
    accept();
    return true;
}

// Unlike typing in the boxes, this writes to the table as soon as the question is answered with
// OK, without waiting for save(). Cancel is the preset answer.
void LawGroupsForm::reset() {
    if (kp::dialogs().message(u8("Tüm eğerler sıfırlanacak, Emin misiniz ?"), kp::Buttons::OkCancel, windowTitle(),
                              kp::Icon::Question, kp::Answer::Cancel) != kp::Answer::Ok)
        return;
    if (kp::Status s = resetLawGroups(*map_); !s) kp::dialogs().wait(s.message());
    // The boxes are read back even after a failed reset, so they show what the table really holds.
    load();
}

// ---------------------------------------------------------------- openers

void vok_konu2(QWidget* parent) { openBeside<PointsForm>(parent); }
void vok_konu13(QWidget* parent) { openBeside<LawGroupsForm>(parent); }

}  // namespace kc
