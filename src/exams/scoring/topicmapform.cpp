/*
 * Runs the screen that ties each question of an exam to a sub-test, a topic and a booklet-B
 * number. The constructor opens the catalogue, the map and the exam list before it builds any
 * widget; testec then filters the map to one test, which the grid, the tiles and the two number
 * boxes show. Grid edits reach the map through write, tile drops through dragdrop1. They share one
 * map handle, so methods go to the wanted record before they touch it. Settings live in the copy
 * m_, and new counts or subjects reach the shared context only while it still holds the same exam.
 */
#include "exams/scoring/topicmapform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFrame>
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

#include "core/catalogue.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "exams/scoring/procedures.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
// A type of the program's own, so that dragged text or files are not taken for a tile.
const char* kTileMime = "application/x-kurum-tile";
const QColor kWhite(255, 255, 255), kTurquoise(10, 240, 210), kRed(250, 80, 80);
const QColor kYellow(255, 255, 0), kLeft(240, 240, 240), kResting(225, 232, 242);

// Returns 0 for a foreign drag or data that is not a number; the drag handlers go on only with a
// number above 0.
int tileOf(const QMimeData* m) {
    if (!m || !m->hasFormat(QLatin1String(kTileMime))) return 0;
    return m->data(QLatin1String(kTileMime)).toInt();
}

// Sets both roles because a frame is filled with Window and a line edit with Base. Without
// auto-fill a plain frame would not show its colour.
void paint(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The "Ders Adı" cell: a drop-down of the active test's sub-tests.
class SubTestDelegate : public QStyledItemDelegate {
public:
    // Takes a function instead of a list, so the entries are asked for each time an editor opens
    // and follow a change of the active test.
    SubTestDelegate(std::function<QStringList()> entries, QObject* parent)
        : QStyledItemDelegate(parent), entries_(std::move(entries)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* c = new QComboBox(parent);
        c->addItems(entries_());
        // A choice is stored and the editor closed at once, without waiting for the focus to
        // leave. The casts are needed because createEditor is const and the delegate's signals are
        // not.
        connect(c, &QComboBox::activated, this, [this, c] {
            emit const_cast<SubTestDelegate*>(this)->commitData(c);
            emit const_cast<SubTestDelegate*>(this)->closeEditor(c);
        });
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* c = static_cast<QComboBox*>(editor);
        // findText gives -1 for a name that is not in the list; the first entry is shown then.
        const int i = c->findText(index.data(Qt::DisplayRole).toString().trimmed());
        c->setCurrentIndex(std::max(0, i));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // Passes the position, not the name, because the position carries the sub-test number:
        // entry 0 is sub-test 1. TopicMapForm::write adds the one.
        model->setData(index, static_cast<QComboBox*>(editor)->currentIndex(), Qt::EditRole);
    }

private:
    std::function<QStringList()> entries_;
};

}  // namespace

// ---------------------------------------------------------------- tiles and the B box

NumberTile::NumberTile(int number, QWidget* parent) : QLabel(QString::number(number), parent), number_(number) {
    setObjectName(QStringLiteral("sayi%1").arg(number));
    setAlignment(Qt::AlignCenter);
    QFont f = font();
    f.setPointSize(7);
    f.setBold(true);
    setFont(f);
}

void NumberTile::setState(TileState s, const QColor& colour) {
    // mousePressEvent reads this flag, so a used tile stays visible but cannot be dragged.
    available_ = s == TileState::Available;
    setVisible(s != TileState::Hidden);
    // An available tile is opaque; a used one transparent, its number faint.
    setStyleSheet(available_ ? QStringLiteral("background:%1; color:white; border:1px solid white;").arg(colour.name())
                             : QStringLiteral("background:transparent; color:%1; border:1px solid #e0e0e0;")
                                   .arg(colour.lighter(170).name()));
    setCursor(available_ ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void NumberTile::mousePressEvent(QMouseEvent* e) {
    if (!available_) return QLabel::mousePressEvent(e);
    auto* mime = new QMimeData;
    // tileOf reads the number back from this entry; the plain text below is for other drop
    // targets.
    mime->setData(QLatin1String(kTileMime), QByteArray::number(number_));
    mime->setText(QString::number(number_));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(grab());
    // Runs its own event loop until the drag ends, so dragdrop1 may already have marked this very
    // tile as used when the call returns.
    drag->exec(Qt::CopyAction);
}

BookletBBox::BookletBBox(TopicMapForm* form, QWidget* parent) : QLineEdit(parent), form_(form) {
    setObjectName("bkit");
    // No typing: b_kit is set by a drop and cleared by a double click, and build does not make
    // that column editable in the grid either. The drag handlers below take tiles in spite of the
    // read-only state.
    setReadOnly(true);
    setAcceptDrops(true);
    setMaxLength(3);
    setAlignment(Qt::AlignCenter);
}

void BookletBBox::dragEnterEvent(QDragEnterEvent* e) {
    // A drag that carries no tile is not accepted here, so it does not turn the box's colour.
    if (const int n = tileOf(e->mimeData()); n > 0) {
        e->acceptProposedAction();
        form_->dragover1(n, TopicMapForm::DragState::Enter);
    }
}

void BookletBBox::dragMoveEvent(QDragMoveEvent* e) {
    // Comes again and again while the pointer moves; dragover1 ignores the repeats once the box is
    // coloured.
    if (const int n = tileOf(e->mimeData()); n > 0) {
        e->acceptProposedAction();
        form_->dragover1(n, TopicMapForm::DragState::Over);
    }
}

// A leave event has no data to read, hence the 0 in place of a tile number.
void BookletBBox::dragLeaveEvent(QDragLeaveEvent*) { form_->dragover1(0, TopicMapForm::DragState::Leave); }

void BookletBBox::dropEvent(QDropEvent* e) {
    if (const int n = tileOf(e->mimeData()); n > 0) {
        e->acceptProposedAction();
        form_->dragdrop1(n);
    }
}

void BookletBBox::mouseDoubleClickEvent(QMouseEvent*) { form_->undoMapping(); }

// ---------------------------------------------------------------- opening

TopicMapForm::TopicMapForm(QWidget* parent) : QuestionMapTool(parent, "vok_konu", u8("SORU SAYILARI VE KONULAR")) {
    Context& c = ctx();
    // Choices left by an earlier screen are zeroed; pickTopic sets sec_ders1 again before it opens
    // the picker.
    c.sec_ders1 = c.sec_ders2 = c.sec_ders3 = c.sec_ders4 = c.sec_ders5 = 0;
    c.ders_suz = true;
    // From here on a failure returns before build and before opened_ is set below. openBeside
    // deletes a form that reports itself as not opened, so the destructor has to cope with a grid
    // that was never made.
    if (kp::Status s = dosyaac(u8("konular"), DataFolder); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    kp::ws()[u8("konular")].setOrder(u8("konukodx"));
    if (!openMap(true)) return;
    // The exam's row of the exam list, on a handle of this screen's own.
    kp::Table* shared = kp::ws().get(c._sinav);
    if (!shared) return;
    // The record number is kept for examRow; 0 means the list stood on no row, and examRow then
    // searches.
    listRecord_ = shared->eof() ? 0 : shared->recno();
    auto own = kp::Table::open(shared->path(), kp::OpenMode::Shared);
    if (!own) {
        kp::dialogs().wait(own.message());
        return;
    }
    list_ = own.value();
    // Has to come before build, which takes the number of panels, their names and their counts
    // from this copy.
    m_ = TopicModel::fromContext();
    opened_ = true;
    setFixedSize(1024, 768);
    build();
    // Needs the finished widgets: it paints a panel, binds the model and sets the tiles.
    testec(1);
    // One width per entry of kColumns, in the same order; the header stretches the last column by
    // itself.
    const int widths[] = {30, 44, 44, 92, 64, 34, 196, 112};
    for (int i = 0; i < 8; ++i) grid_->setColumnWidth(i, widths[i]);
}

TopicMapForm::~TopicMapForm() {
    // Taking the grid down could still report a change of row and run showBoxes on a form that is
    // being destroyed. The grid goes before the model it shows, and both go here because the base
    // class releases map_ before Qt deletes the remaining child widgets.
    if (grid_) grid_->selectionModel()->disconnect(this);
    delete grid_;
    delete model_;
}

int TopicMapForm::panelCount() const {
    // Slots beyond the number of tests keep a null frame, which is how the other methods recognise
    // a test without a panel.
    return int(std::count_if(panels_.begin(), panels_.end(), [](const Panel& p) { return p.frame != nullptr; }));
}

namespace {
// The grid's columns, left to right.
const char* const kColumns[] = {"secim", "a_kit", "b_kit", "ders_ad", "konu_kod", "tusyer", "konu_ana", "konu_alt"};
}  // namespace

// Case is ignored because build names a field "konu_ANA" where the list has "konu_ana". The list
// has to keep the order of the model's columns in build, since the index found here is used as the
// model's column.
int TopicMapForm::column(const QString& field) const {
    for (int i = 0; i < 8; ++i)
        if (field.compare(QLatin1String(kColumns[i]), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void TopicMapForm::build() {
    headerLines(12, 6, 600);
    auto* title = new QLabel(windowTitle(), this);
    title->setObjectName("baslik");
    title->setGeometry(620, 8, 300, 30);
    QFont tf = title->font();
    tf.setPointSize(tf.pointSize() + 4);
    tf.setBold(true);
    title->setFont(tf);
    helpImage(940, 6);
    closePictureButton(this, 980, 6);

    // One panel per test, nine at most.
    QFont small = font();
    small.setPointSize(8);
    for (int t = 1; t <= std::min(m_.maxtest, 9); ++t) {
        Panel& p = panels_[size_t(t - 1)];
        p.frame = new QFrame(this);
        p.frame->setObjectName(QStringLiteral("test%1").arg(t));
        p.frame->setFrameShape(QFrame::StyledPanel);
        // Panels stand 112 apart and are 108 wide: panel 3 starts at 8 + 2 * 112 = 232.
        p.frame->setGeometry(8 + (t - 1) * 112, 68, 108, 128);
        paint(p.frame, kResting);
        p.button = new QPushButton(kp::trim(m_.dersler.value(t, 6)), p.frame);
        p.button->setGeometry(2, 2, 74, 24);
        p.button->setFont(small);
        p.button->setAutoDefault(false);
        p.button->setToolTip(kp::trim(m_.dersler.value(t, 6)));
        connect(p.button, &QPushButton::clicked, this, [this, t] { testec(t); });
        p.total = displayBox(p.frame, "toplam", 78, 2, 28);
        p.total->setFont(small);
        p.total->setAlignment(Qt::AlignRight);
        p.total->setText(QString::number(m_.ssgercek.value(t, 6)));
        // Rows are 19 apart below the button, so sub-test 2 sits at y 49. Boxes past the exam's
        // number of sub-tests are not created, and sorusayiyaz tests for that.
        for (int i = 1; i <= std::min(m_.maxders, 5); ++i) {
            QLineEdit* name = displayBox(p.frame, "altders", 2, 30 + (i - 1) * 19, 74);
            name->setFixedHeight(18);
            name->setFont(small);
            name->setText(kp::trim(m_.dersler.value(t, i)));
            name->setCursorPosition(0);
            QLineEdit* count = displayBox(p.frame, "altsayi", 78, 30 + (i - 1) * 19, 28);
            count->setFixedHeight(18);
            count->setFont(small);
            count->setAlignment(Qt::AlignRight);
            p.names[size_t(i - 1)] = name;
            p.counts[size_t(i - 1)] = count;
        }
        // Must follow the loop, as it writes into the count boxes just stored in the panel.
        sorusayiyaz(t);
    }

    // The questions of the active test.
    model_ = new QuestionMapModel(this, {{u8("secim"), u8("Seç")},
                                         {u8("a_kit"), u8("A kit")},
                                         {u8("b_kit"), u8("B kit")},
                                         {u8("ders_ad"), u8("Ders Adı")},
                                         {u8("konu_kod"), u8("Konu kod")},
                                         {u8("tusyer"), u8(".....")},
                                         {u8("konu_ANA"), u8("KONU ADI")},
                                         {u8("konu_alt"), u8("Konu Havuzu")}});
    model_->setTick(u8("secim"));
    model_->setButton(u8("tusyer"));
    model_->setBlankZero(u8("b_kit"));
    // ders_ad is left out on purpose of this list: the switch further down turns its editing on
    // and off.
    for (const char* f : {"a_kit", "konu_kod", "konu_ANA", "konu_alt"}) model_->setEditable(u8(f), true);
    // The model calls this for a typed value with the table on the cell's record; a status that is
    // not ok means that the value was refused.
    model_->setWriter([this](kp::Table& t, const QString& field, const QVariant& value) { return write(t, field, value); });
    grid_ = new QTableView(this);
    grid_->setObjectName("grid");
    grid_->setGeometry(8, 202, 640, 558);
    grid_->setModel(model_);
    listGridLook(grid_, 20);
    // Single cells are selected because the current column counts: setRow keeps it, and the step
    // after Enter depends on it.
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid_->setItemDelegateForColumn(column(u8("ders_ad")), new SubTestDelegate([this] { return subTestList(m_, active_); }, grid_));
    grid_->horizontalHeader()->setStretchLastSection(true);
    // Connected after setModel, which gives the view a new selection model; a connection to an
    // earlier one would be lost.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showBoxes(); });
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == column(u8("tusyer"))) pickTopic(i.row());
    });
    // A code confirmed with Enter leaves the cursor on the next question's code.
    connect(grid_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                const QModelIndex here = grid_->currentIndex();
                // SubmitModelCache is the hint the standard delegate sends for Enter; Tab and Esc
                // send others and are left to the view. The sub-test column has its own delegate
                // and does not pass here.
                if (hint != QAbstractItemDelegate::SubmitModelCache || here.column() != column(u8("konu_kod"))) return;
                // On the last question the cursor stays where it is.
                if (here.row() + 1 < model_->rowCount()) grid_->setCurrentIndex(model_->index(here.row() + 1, here.column()));
            });

    // Sub-test switch and the type-5 subject choice.
    subTestSwitch_ = new QCheckBox(u8("Ders adı değiştir"), this);
    subTestSwitch_->setObjectName("dersdegistir");
    subTestSwitch_->setGeometry(656, 204, 170, 24);
    connect(subTestSwitch_, &QCheckBox::toggled, this, [this](bool on) {
        model_->setEditable(u8("ders_ad"), on);
        grid_->setFocus();
    });
    // Other exam types get no button, so chooseSubject cannot be reached from the screen there.
    if (m_.type == 5) {
        subject_ = formButton(u8("Konu Ders Secimi"), this, "konuders", 836, 202, 180, 28);
        connect(subject_, &QPushButton::clicked, this, &TopicMapForm::chooseSubject);
    }

    // The booklet-B half.
    const char* lines[] = {"Kitapçık çaprazlaması için yukarıdaki mavi sayıları sürükleyerek B kitapçığı karşılığına (solda) bırakınız",
                           "Hata durumunda veya işlemi iptal etmek istediğinizde B kitapçık karşılığına çift tıklayabilirsiniz"};
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(u8(lines[i]), this);
        l->setObjectName(QStringLiteral("bilgi%1").arg(i + 1));
        l->setWordWrap(true);
        l->setFont(small);
        l->setGeometry(656, 234 + i * 32, 360, 32);
    }
    auto* tiles = new QWidget(this);
    tiles->setObjectName("sayilar");
    tiles->setGeometry(656, 302, 360, 252);
    for (int n = 1; n <= kTiles; ++n) {
        auto* tile = new NumberTile(n, tiles);
        // Fifteen tiles to a row: tile 17 has column 1 and row 1, so it lands at 24, 18. The 200
        // tiles fill 14 rows of 18, which is the 252 height of the container.
        tile->setGeometry(((n - 1) % 15) * 24, ((n - 1) / 15) * 18, 24, 18);
        tiles_[size_t(n - 1)] = tile;
    }
    captionLabel(u8("A kit. Soru No"), this, 656, 564, 130);
    aBox_ = displayBox(this, "akit", 792, 564, 60);
    aBox_->setAlignment(Qt::AlignCenter);
    captionLabel(u8("B kit. karşılığı"), this, 656, 596, 130);
    bBox_ = new BookletBBox(this, this);
    bBox_->setGeometry(792, 596, 60, 24);
    // White is the resting colour that dragover1 compares with, so it has to be set before the
    // first drag.
    setBColour(kWhite);
    derive_ = formButton(u8("B kit ce Anahtarı"), this, "banahtar", 656, 640, 200, 32);
    connect(derive_, &QPushButton::clicked, this, &TopicMapForm::deriveKey);
}

// ---------------------------------------------------------------- tests and rows

void TopicMapForm::testec(int t) {
    if (t < 1 || t > m_.maxtest) return;
    // The test being left gets its own grey, different from the colour of panels that were not
    // opened yet. The bounds are tested because there are panels for nine tests at most, while a
    // test number may go up to 12.
    if (active_ >= 1 && active_ <= 9 && panels_[size_t(active_ - 1)].frame) paint(panels_[size_t(active_ - 1)].frame, kLeft);
    active_ = t;
    if (t <= 9 && panels_[size_t(t - 1)].frame) paint(panels_[size_t(t - 1)].frame, kYellow);
    // The filter keeps its own copy of t, so it does not depend on active_ later.
    map_->setFilter([t](const kp::Table& row) { return qRound(row.n(u8("testno"))) == t; });
    map_->goTop();
    // Bound after the filter is set, so that the grid takes in the rows of this test; setRow(0) in
    // turn needs the rows of the model.
    model_->bind(map_.get());
    yesiller();
    setRow(0);
    grid_->setFocus();
}

void TopicMapForm::setRow(int row) {
    // Also the case of a test without questions: no cell is made current, but the two boxes are
    // still brought up to date.
    if (row < 0 || row >= model_->rowCount()) {
        showBoxes();
        return;
    }
    // The tick column cannot be current: a row starts on its topic code.
    const int here = grid_->currentIndex().column();
    // The column is -1 when nothing is current and 0 on the tick; both lead to the topic code,
    // while any other column is kept.
    grid_->setCurrentIndex(model_->index(row, here > 0 ? here : column(u8("konu_kod"))));
    // Called directly as well, because currentRowChanged stays silent when the row is the same as
    // before.
    showBoxes();
}

int TopicMapForm::currentRecord() const {
    const QModelIndex i = grid_->currentIndex();
    // Gives the record behind the grid's cursor, not the row the map handle happens to stand on; 0
    // means there is none.
    return i.isValid() ? model_->recordAt(i.row()) : 0;
}

void TopicMapForm::showBoxes() {
    const int record = currentRecord();
    // Moves the shared handle to the current question as a side effect, also when it is called by
    // a change of row.
    if (record == 0 || !map_->go(record)) {
        aBox_->clear();
        bBox_->clear();
        return;
    }
    aBox_->setText(QString::number(qRound(map_->n(u8("a_kit")))));
    const int b = qRound(map_->n(u8("b_kit")));
    // An unmapped question shows an empty box, which dragover1 reads as 0.
    bBox_->setText(b > 0 ? QString::number(b) : QString());
}

kp::Status TopicMapForm::write(kp::Table& t, const QString& name, const QVariant& value) {
    const QString field = name.toLower();
    // Taken from the row as stored, thus from its present sub-test; without one the group of the
    // test applies.
    const int group = topicGroup(m_, qRound(t.n(u8("testno"))), qRound(t.n(u8("dersno"))));
    if (field == u8("a_kit")) return t.replace(u8("a_kit"), kp::Value(int(kp::val(value.toString()))));
    if (field == u8("ders_ad")) {
        const QStringList entries = subTestList(m_, active_);
        // The delegate sends a list position here, not a name. Position 2 stores dersno 3; the
        // blank last entry has an empty name, which makes storeSubTest clear the sub-test.
        const int i = value.toInt();
        // A position outside the list is dropped without a message, and the status is still ok.
        if (i < 0 || i >= entries.size()) return {};
        // The recount walks the whole test with this same handle, so the record is noted and gone
        // back to: the model reads the row again after the write.
        const int record = t.recno();
        if (kp::Status s = storeSubTest(t, m_, i + 1, entries.at(i)); !s) return s;
        testsorusayi();
        t.go(record);
        return {};
    }
    if (field == u8("konu_kod")) {
        // Handled only when the cell leaves with another code than it had.
        if (kp::trim(value.toString()) == kp::trim(t.c(u8("konu_kod")))) return {};
        kp::Table* konular = topics();
        if (!konular) return kp::Status::error(u8("Konu tablosu açılamadı; konu kodu kaydedilmedi."));
        return storeTopicCode(t, *konular, group, value.toString());
    }
    // What is left, such as the topic name and the pool text, is stored as typed and not checked
    // against the catalogue.
    return t.replace(name, kp::Value(value.toString()));
}

kp::Table* TopicMapForm::topics() {
    // The caller may have closed the catalogue meanwhile: opened again, its selection kept.
    if (kp::Table* k = kp::ws().get(u8("konular"))) return k;
    const QString selected = kp::ws().selectedAlias();
    const kp::Status s = dosyaac(u8("konular"), DataFolder);
    if (!selected.isEmpty()) kp::ws().select(selected);
    // Null when the catalogue could not be opened; write turns that into its error message.
    return s ? kp::ws().get(u8("konular")) : nullptr;
}

void TopicMapForm::sorusayiyaz(int t) {
    // Tests above nine are counted like the others but have no panel to show it.
    if (t < 1 || t > 9 || !panels_[size_t(t - 1)].frame) return;
    for (int i = 1; i <= 5; ++i)
        if (QLineEdit* box = panels_[size_t(t - 1)].counts[size_t(i - 1)]) box->setText(QString::number(m_.ssgercek.value(t, i)));
}

void TopicMapForm::testsorusayi() {
    // Keyed positions are counted from the map itself, so the panel follows a change of sub-test
    // at once.
    const auto counts = recountSubTests(*map_, active_);
    // The exam's own counts in the context only while it is still the current exam there.
    const bool current = ctx().aktifdosya.trimmed().toLower() == stem_;
    for (int i = 1; i <= 5; ++i) {
        // The copy is updated in either case, since sorusayiyaz reads the numbers from it.
        m_.ssgercek(active_, i) = counts[size_t(i - 1)];
        if (current) ctx().r_ssgercek(active_, i) = counts[size_t(i - 1)];
    }
    sorusayiyaz(active_);
}

void TopicMapForm::pickFromCatalogue() {
    // The picker leaves the catalogue selected: the caller's selection is put back.
    const QString selected = kp::ws().selectedAlias();
    // Both callers read the choice from the context right after this, so they rely on the call
    // coming back only when the picker has been closed.
    openForm(u8("dersler"), this);
    if (!selected.isEmpty()) kp::ws().select(selected);
}

void TopicMapForm::pickTopic(int row) {
    // The clicked row decides, not the cursor, and its record number is kept to find the question
    // again after the picker.
    const int record = model_->recordAt(row);
    if (record == 0 || !map_->go(record)) return;
    Context& c = ctx();
    c.ders_suz = true;
    const int group = topicGroup(m_, qRound(map_->n(u8("testno"))), qRound(map_->n(u8("dersno"))));
    // Same range as in storeTopicCode: outside 1..25 there is no topic to pick, and the click does
    // nothing.
    if (group < 1 || group > 25) return;
    c.sec_ders1 = group;
    c.sec_ders2 = c.sec_ders3 = c.sec_ders4 = c.sec_ders5 = 0;
    c.ilkders = u8(".");
    // Group 7 with code "123" presets "07000123". The value is kept to compare with afterwards: if
    // the context still holds it, nothing was picked and the row is not written.
    const QString preset = soldasifir(QString::number(group), 2) + soldasifir(map_->c(u8("konu_kod")), 6);
    c.ilkkonu = preset;
    pickFromCatalogue();
    // Goes to the record again because the handle may have moved while the picker was open, for
    // instance through showBoxes.
    if (ctx().ilkkonu != preset && map_->go(record)) {
        if (kp::Status s = storePickedTopic(*map_, group, ctx().ilkkonu); !s) kp::dialogs().wait(s.message());
        model_->refreshRecord(record);
    }
    grid_->setFocus();
}

void TopicMapForm::chooseSubject() {
    Context& c = ctx();
    c.ders_suz = false;
    // The dot marks "no choice yet"; if it is still there after the picker, the method ends
    // without writing.
    c.ilkders = u8(".");
    pickFromCatalogue();
    if (ctx().ilkders == u8(".")) return;
    const int subject = int(kp::val(ctx().ilkders.left(2)));
    m_.konuno(1, 6) = subject;
    if (ctx().aktifdosya.trimmed().toLower() == stem_) ctx().r_konuno(1, 6) = subject;
    if (kp::Status s = storeTestSubject(*map_, active_, ctx().ilkders); !s) kp::dialogs().wait(s.message());
    // The write touched the rows of the whole test, so the grid is bound anew instead of
    // refreshing one record.
    model_->bind(map_.get());
    setRow(0);
    grid_->setFocus();
}

void TopicMapForm::becameActive() {
    // The cell is noted before the model is bound again and put back afterwards, provided the test
    // still has that many rows.
    const QModelIndex here = grid_->currentIndex();
    model_->bind(map_.get());
    if (here.isValid() && here.row() < model_->rowCount()) grid_->setCurrentIndex(model_->index(here.row(), here.column()));
    showBoxes();
}

// ---------------------------------------------------------------- booklet B

void TopicMapForm::yesiller() {
    // States and colours have 201 entries, so tile n reads index n. The colours are kept in
    // colours_, because dragdrop1 checks a drop against them and undoMapping repaints with them.
    const auto states = tileStates(*map_, active_, m_.questions(active_));
    colours_ = tileColours(*map_, active_);
    for (int n = 1; n <= kTiles; ++n) tiles_[size_t(n - 1)]->setState(states[size_t(n)], colours_[size_t(n)]);
}

void TopicMapForm::setBColour(const QColor& c) {
    bColour_ = c;
    paint(bBox_, c);
}

void TopicMapForm::dragover1(int, DragState state) {
    if (state == DragState::Leave) return setBColour(kWhite);
    // Once coloured, the box keeps its colour until the drag leaves or ends.
    if (bColour_ != kWhite) return;
    // Turquoise tells that the question has no B number yet, red that it has one. A tile of
    // another sub-test is not shown here; it is refused on the drop.
    setBColour(kp::val(bBox_->text()) < 1 ? kTurquoise : kRed);
}

void TopicMapForm::dragdrop1(int tile) {
    const int record = currentRecord();
    // Qt sends no leave event after a drop, so the box is turned back to white here, before any
    // early return.
    setBColour(kWhite);
    if (record == 0 || !map_->go(record)) return;
    auto r = dropTile(*map_, tile, colours_);
    // An error status means that the write failed; the refusals arrive as ordinary values.
    // AlreadyMapped passes without a message, as the red box has announced it.
    if (!r) {
        kp::dialogs().wait(r.message());
    } else if (r.value() == Drop::OtherSubTest) {
        kp::dialogs().wait(u8("farklı ders seçimi yapamazsınız"));
    } else if (r.value() == Drop::Stored) {
        // Just this tile and this row changed, so they are updated alone. The index is in range
        // because Stored is returned only for tiles 1 to 200.
        tiles_[size_t(tile - 1)]->setState(TileState::Used, colours_[size_t(tile)]);
        model_->refreshRecord(record);
    }
    showBoxes();
    grid_->setFocus();
}

void TopicMapForm::undoMapping() {
    const int record = currentRecord();
    if (record != 0 && map_->go(record)) {
        // Read before the field is cleared, as it tells which tile has to become available again.
        // If the write fails, the tile keeps its state.
        const int b = qRound(map_->n(u8("b_kit")));
        if (kp::Status s = map_->replace(u8("b_kit"), kp::Value(0)); !s) kp::dialogs().wait(s.message());
        else if (b >= 1 && b <= kTiles) tiles_[size_t(b - 1)]->setState(TileState::Available, colours_[size_t(b)]);
        model_->refreshRecord(record);
    }
    bBox_->clear();
    grid_->setFocus();
}

kp::Table* TopicMapForm::examRow() {
    kp::Table& l = *list_;
    // Trimmed and lower-cased, because stem_ is compared in that form and the field may be padded
    // with blanks.
    auto ours = [this](const kp::Table& t) { return kp::trim(t.c(u8("dosya"))).toLower() == stem_; };
    // The number alone is not enough: after packing it may belong to another exam, whose key would
    // then be overwritten.
    if (listRecord_ > 0 && l.go(listRecord_) && !l.deleted() && ours(l)) return &l;
    // The row moved (the list was packed meanwhile): found again by the exam's file stem.
    l.setFilter({});
    for (l.goTop(); !l.eof(); l.skip())
        if (ours(l)) {
            // Remembered, so that the next call finds the row without a search.
            listRecord_ = l.recno();
            return &l;
        }
    kp::dialogs().wait(u8("Sınavın satırı sınav listesinde bulunamadı; anahtar kaydedilmedi."));
    return nullptr;
}

void TopicMapForm::deriveKey() {
    // Looked up before the key is worked out, so without a row there is no key shown either;
    // examRow has given its message by then.
    kp::Table* list = examRow();
    if (!list) return;
    // Test 3 writes to the field "test3b".
    const QString field = QStringLiteral("test%1b").arg(active_);
    const int i = list->fieldIndex(field);
    if (i < 0) return;  // a test without questions has no key
    // Over the whole test: the key field is as wide as the test has questions.
    const QString key = deriveBookletKey(*map_, active_, list->field(i).width);
    // The key is shown before it is stored; blanks in it are B numbers that no question has been
    // given.
    kp::dialogs().wait(key);
    if (kp::Status s = list->replace(field, kp::Value(key)); !s) kp::dialogs().wait(s.message());
    grid_->setFocus();
}

// Nothing stays open when the right is missing or the constructor gave up; openBeside returns null
// then, and the result is not used here.
void vok_konu(QWidget* parent) { openBeside<TopicMapForm>(parent); }

}  // namespace kc
