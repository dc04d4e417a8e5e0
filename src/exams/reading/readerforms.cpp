/*
 * Brings the text file of an optical reader into the exam tables and lets answer keys be typed,
 * stored and printed. The import window turns a layout record of txt_dosya into columns and builds
 * preview_ from the file. Depending on ctx().cevapanahtar at construction, it then appends ticked
 * rows to the results table or copies a row's answers into boxes stored under a booklet letter.
 * The layout list hands it a record number, and the key editor opens it to import keys. Tables are
 * looked up by name when needed and their cursors are shared, so layout code goes to its record
 * before using it.
 */
#include "exams/reading/readerforms.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "core/helpviewer.h"
#include "core/menuforms.h"
#include "core/procs.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "exams/reading/examforms.h"
#include "exams/reading/examtables.h"
#include "platform/dialogs.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);

// A fixed-pitch font gives every character the same width, so an answer's position in a key can be
// read off by column and box widths can be computed as a count of letters.
QFont fixedFont(int size = 9) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setFamily(QStringLiteral("DejaVu Sans Mono"));
    f.setPointSize(size);
    return f;
}

QPushButton* button(const QString& text, QWidget* parent, const char* name, int x, int y, int w, int h = 30) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, h);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // would then press one of them.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// The exam's header line: date, two blanks, name, two blanks, note.
QString examHeader() {
    const Context& c = ctx();
    // An invalid date becomes empty text while the separators stay, so the header then begins with
    // two blanks.
    return (c.aktiftar.isValid() ? kp::dmy(c.aktiftar) : QString()) + QStringLiteral("  ") + kp::trim(c.aktifsinav) +
           QStringLiteral("  ") + kp::trim(c.aktifacik);
}

void headerBoxes(QDialog* form, const QString& title) {
    displayBox(form, "baslik1", 10, 8, 640)->setText(examHeader());
    displayBox(form, "baslik2", 10, 36, 640)->setText(kp::trim(ctx().sinsinbaslik));
    auto* t = placeLabel(title, form, 660, 8, 300, 24);
    t->setObjectName("title");
    QFont f = t->font();
    f.setBold(true);
    f.setPointSize(12);
    t->setFont(f);
}

QToolButton* helpIcon(QDialog* form, int x, int y, int topic) {
    auto* b = new QToolButton(form);
    b->setObjectName("yardim");
    b->setGeometry(x, y, 30, 30);
    b->setText(QStringLiteral("?"));
    b->setToolTip(QStringLiteral("Yardım"));
    QObject::connect(b, &QToolButton::clicked, form, [form, topic] { yargit({topic}, form); });
    return b;
}

// Sets both palette roles because a label draws its background from Window and a spin box its text
// area from Base. A label fills its background only with autoFillBackground on.
void paint(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setAutoFillBackground(true);
    w->setPalette(p);
}

// Null when the table is not open. The lookup is repeated at each use rather than kept, so callers
// have to test the result every time.
kp::Table* layoutTable() { return kp::ws().get(QStringLiteral("txt_dosya")); }
// The exam list has no fixed name: ctx()._sinav holds it, and it is put in lower case for the
// lookup. Callers read and write the record the cursor stands on.
kp::Table* examList() { return kp::ws().get(ctx()._sinav.toLower()); }

}  // namespace

// ---------------------------------------------------------------- preview grid

class ReaderPreviewModel : public QAbstractTableModel {
public:
    // The model keeps no copy: it reads and writes the form's preview through this pointer. The
    // preview must therefore outlive the model, and whoever replaces its rows or columns has to
    // call reset.
    ReaderPreviewModel(ReaderPreview* p, bool editable) : p_(p), editable_(editable) {}
    void reset() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(p_->rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override {
        // Column 0 is the tick box, then come the layout's entries and, with joinName, one last
        // column for the joined name. Four entries with a joined name make 6 columns: 0 the tick,
        // 1 to 4 the entries, 5 the name.
        return parent.isValid() ? 0 : 1 + int(p_->cols.entries.size()) + (p_->cols.joinName ? 1 : 0);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
        if (section == 0) return QStringLiteral("seç");
        if (section <= int(p_->cols.entries.size())) return p_->cols.entries[size_t(section - 1)].heading;
        return QStringLiteral("Adı Soyadı");
    }
    QVariant data(const QModelIndex& i, int role) const override {
        const ReaderRow& r = p_->rows[size_t(i.row())];
        // The tick is given only for the check-state role; for other roles the cell is empty, so
        // no text appears beside the box.
        if (i.column() == 0) return role == Qt::CheckStateRole ? QVariant(r.secim ? Qt::Checked : Qt::Unchecked) : QVariant();
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        // Values are counted from 0 and grid columns from 1, so column 3 shows values[2]. The
        // column past the last value is the joined name.
        if (i.column() <= int(r.values.size())) return r.values[i.column() - 1];
        return r.isim;
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // In key mode the grid only serves to pick a row, so neither ticks nor cells can be
        // changed.
        if (!editable_) return f;
        if (i.column() == 0) return f | Qt::ItemIsUserCheckable;
        return f | Qt::ItemIsEditable;
    }
    // Writes an edit straight into the preview row, which is what transfer later appends.
    // Returning false for any other role or column tells the view that nothing was changed.
    bool setData(const QModelIndex& i, const QVariant& v, int role) override {
        ReaderRow& r = p_->rows[size_t(i.row())];
        if (i.column() == 0 && role == Qt::CheckStateRole) {
            r.secim = v.toInt() == Qt::Checked;
        } else if (role == Qt::EditRole && i.column() > 0) {
            if (i.column() <= int(r.values.size())) {
                const int w = p_->cols.entries[size_t(i.column() - 1)].width;
                // The text is padded to the width the layout gives this column, so an edited value
                // has the blanks of a fixed-width field. The joined name below is only cut, to
                // kJoinedNameWidth.
                r.values[i.column() - 1] = kp::padRight(v.toString(), w);
            } else {
                r.isim = v.toString().left(kJoinedNameWidth);
            }
        } else {
            return false;
        }
        emit dataChanged(i, i);
        return true;
    }

private:
    ReaderPreview* p_;
    bool editable_;
};

// ---------------------------------------------------------------- import

ReaderImportForm::ReaderImportForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("txtdosya0");
    setWindowTitle(QStringLiteral("TXT-DAT DOSYADAN VERİ AL "));
    setFixedSize(1020, 760);
    // The mode is read once, here, so the caller must set ctx().cevapanahtar before constructing
    // the form. It decides whether the grid can be edited, how tall it is and which lower panel is
    // built.
    keyMode_ = ctx().cevapanahtar;
    headerBoxes(this, QStringLiteral("TXT-DAT DOSYADAN VERİ AL "));
    helpIcon(this, 940, 6, 118);
    closePictureButton(this, 978, 6);

    auto* forms = button(QStringLiteral("Optik Form"), this, "optikform", 10, 66, 110);
    connect(forms, &QPushButton::clicked, this, [this] {
        ReaderLayoutList list(layout_, this);
        list.exec();
        // Browsing the list moves the cursor of the layout table. When nothing was chosen, the
        // cursor is put back on the layout still in use.
        if (list.chosen()) takeLayout(list.chosen());
        else if (kp::Table* t = layoutTable()) t->go(layout_);
    });
    layoutName_ = displayBox(this, "formadi", 126, 69, 180);
    auto* file = button(QStringLiteral("TXT,DAT dosya"), this, "dosyasec", 316, 66, 120);
    connect(file, &QPushButton::clicked, this, &ReaderImportForm::chooseFile);
    path_ = textBox(this, "dosyaadi", 442, 69, 568, 254);
    showEditor_ = new QCheckBox(QStringLiteral("TXT dosya ayarlarını değiştir"), this);
    showEditor_->setObjectName("ayarlar");
    showEditor_->setGeometry(10, 102, 300, 22);
    connect(showEditor_, &QCheckBox::toggled, this, [this](bool on) {
        editor_->setVisible(on);
        // Opening the panel selects slot 1, which also refills captions and widths from the layout
        // record. The grid is placed again after that because its top edge depends on whether the
        // panel is visible.
        if (on) selectSlot(1);
        placeGrid();
    });

    buildEditorPanel();
    grid_ = new QTableView(this);
    grid_->setObjectName("txtvok");
    grid_->setFont(fixedFont());
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    model_ = std::make_unique<ReaderPreviewModel>(&preview_, !keyMode_);
    grid_->setModel(model_.get());
    if (keyMode_) grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // setModel gives the view a new selection model, so this connection has to come after it.
    // Outside key mode showKeyRow returns at once.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { showKeyRow(i.row()); });
    summary_ = placeLabel(QString(), this, 10, 0, 1000, 20);
    summary_->setObjectName("ozet");

    if (keyMode_) buildKeyPanel();
    else buildTransferPanel();

    // Opening: the layout table, the layout in use, the columns and the empty preview.
    auto rec = readerLayoutInUse();
    // On failure layout_ stays 0: the form still opens, with default columns and an empty preview,
    // and a layout can be chosen with the form button.
    if (!rec) {
        showWarning(windowTitle(), rec.message());
    } else {
        ctx().form_yeri = rec.value();
        layout_ = rec.value();
    }
    editor_->hide();
    // Runs only after all panels exist, because it fills the editor, the grid, the summary line
    // and, in key mode, the answer boxes.
    takeLayout(layout_);
    placeGrid();
}

// Defined here because model_ is a unique_ptr, and deleting its object needs the full definition
// of ReaderPreviewModel, which only this source file has.
ReaderImportForm::~ReaderImportForm() = default;

// Fits the grid between what lies above and below it, keeping 24 pixels for the summary line. In
// transfer mode with the editor hidden the height is 676 - 130 - 24 = 522; with the editor shown
// it is 676 - 254 - 24 = 398.
void ReaderImportForm::placeGrid() {
    const int top = editor_->isVisible() ? 254 : 130;
    const int bottom = keyMode_ ? 520 : 676;
    grid_->setGeometry(10, top, 1000, bottom - top - 24);
    summary_->move(10, bottom - 22);
}

void ReaderImportForm::buildEditorPanel() {
    editor_ = new QFrame(this);
    editor_->setObjectName("ayarpanel");
    editor_->setFrameShape(QFrame::StyledPanel);
    editor_->setGeometry(10, 128, 1000, 120);
    for (int n = 1; n <= kReaderSlots; ++n) {
        // Eleven slots go in a row. Slot 12 gives column 0 and row 1, so its caption stands at x
        // 6, y 60 and its width box 24 pixels lower.
        const int col = (n - 1) % 11, row = (n - 1) / 11;
        auto* cap = new QLabel(editor_);
        cap->setObjectName(QStringLiteral("slot%1").arg(n));
        cap->setGeometry(6 + col * 82, 6 + row * 54, 80, 22);
        cap->setAlignment(Qt::AlignCenter);
        cap->setFrameShape(QFrame::Box);
        cap->setCursor(Qt::PointingHandCursor);
        cap->installEventFilter(this);
        captions_[size_t(n - 1)] = cap;
        auto* w = new QSpinBox(editor_);
        w->setObjectName(QStringLiteral("uz%1").arg(n));
        w->setRange(0, kReaderColumnMax);
        w->setGeometry(6 + col * 82, 30 + row * 54, 80, 22);
        widths_[size_t(n - 1)] = w;
        connect(w, &QSpinBox::valueChanged, this, [this, n](int v) {
            // A width changed by the user is written to the layout record at once, while the grid
            // waits for the preview button. filling_ keeps out the changes made by fillEditorPanel
            // itself, which would otherwise write each value back while loading it.
            if (filling_ || !layout_) return;
            if (kp::Table* t = layoutTable()) {
                if (auto st = setReaderSlotWidth(*t, layout_, n, v); !st) showWarning(windowTitle(), st.message());
            }
        });
    }
    auto* left = button(QStringLiteral("◀"), editor_, "sola", 912, 6, 40, 22);
    auto* right = button(QStringLiteral("▶"), editor_, "saga", 954, 6, 40, 22);
    connect(left, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(right, &QPushButton::clicked, this, [this] { moveSelected(+1); });
    auto* again = button(QStringLiteral("ÖNİZLEME"), editor_, "onizleme", 912, 60, 82, 50);
    connect(again, &QPushButton::clicked, this, &ReaderImportForm::rebuildPreview);
}

// A QLabel has no clicked signal, so presses on the slot captions are caught here and turned into
// a selection. Returning true ends the event; everything else goes to the base class.
bool ReaderImportForm::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        for (int n = 1; n <= kReaderSlots; ++n)
            if (o == captions_[size_t(n - 1)]) {
                selectSlot(n);
                return true;
            }
    }
    return QDialog::eventFilter(o, e);
}

// Shows the layout record in the slot boxes and marks the selected slot yellow. With no table, no
// layout or a record that cannot be reached, it returns and the panel keeps what it showed.
void ReaderImportForm::fillEditorPanel() {
    kp::Table* t = layoutTable();
    if (!t || !layout_ || !t->go(layout_)) return;
    const ReaderLayout l = readReaderLayout(*t);
    filling_ = true;
    for (int n = 1; n <= kReaderSlots; ++n) {
        captions_[size_t(n - 1)]->setText(kp::trim(l.entries[size_t(n - 1)].caption));
        widths_[size_t(n - 1)]->setValue(l.entries[size_t(n - 1)].width);
        const QColor c = n == selected_ ? kYellow : kWhite;
        paint(captions_[size_t(n - 1)], c);
        paint(widths_[size_t(n - 1)], c);
    }
    filling_ = false;
    layoutName_->setText(kp::trim(l.name));
}

void ReaderImportForm::selectSlot(int slot) {
    selected_ = std::clamp(slot, 1, kReaderSlots);
    fillEditorPanel();
}

// Moves the selected slot one place left (-1) or right (+1) in the layout record. The selection
// follows to the position moveReaderSlot returns, so repeated presses carry the same slot along,
// and the refill shows the new order.
void ReaderImportForm::moveSelected(int step) {
    kp::Table* t = layoutTable();
    if (!t || !layout_) return;
    auto moved = moveReaderSlot(*t, layout_, selected_, step);
    if (!moved) {
        showWarning(windowTitle(), moved.message());
        return;
    }
    selectSlot(moved.value());
}

// A record number of 0 keeps the layout in use but still refills the panel and the preview. A real
// one is also noted in ctx().form_yeri, outside this form.
void ReaderImportForm::takeLayout(int recno) {
    if (recno) {
        layout_ = recno;
        ctx().form_yeri = recno;
    }
    fillEditorPanel();
    rebuildPreview();
}

// Rebuilds everything from scratch: layout record to columns, file to rows, then grid, summary and
// key boxes. Edits and ticks made in the old preview are lost, since preview_ is replaced as a
// whole. An empty path gives the columns without rows.
void ReaderImportForm::rebuildPreview() {
    kp::Table* t = layoutTable();
    ReaderLayout l;
    if (t && layout_ && t->go(layout_)) l = readReaderLayout(*t);
    const ReaderColumns cols = readerColumns(l, ctx().ak_sinav);
    const QString file = kp::trim(path_->text());
    model_->reset();
    preview_ = buildReaderPreview(cols, file.isEmpty() ? ReaderFile() : readReaderFile(file));
    // Assigning preview_ changes rows and columns without the view hearing of it. This reset makes
    // the view drop its old indexes and ask for the counts again.
    model_->reset();
    summary_->setText(file.isEmpty() ? QString() : readerPreviewSummary(preview_));
    grid_->setColumnWidth(0, 34);
    const QFontMetrics fm(grid_->font());
    for (size_t i = 0; i < cols.entries.size(); ++i) {
        // The width is that of the larger of the heading and as many M's as the layout allows
        // characters, plus 12 pixels. The column index is i + 1 because column 0 holds the ticks.
        const int w = std::max(fm.horizontalAdvance(QString(cols.entries[i].width, QLatin1Char('M'))),
                               fm.horizontalAdvance(cols.entries[i].heading)) + 12;
        grid_->setColumnWidth(int(i) + 1, w);
    }
    if (cols.joinName) grid_->setColumnWidth(int(cols.entries.size()) + 1, fm.horizontalAdvance(QString(25, 'M')) + 12);
    if (!preview_.rows.empty()) grid_->setCurrentIndex(model_->index(0, 0));
    // With no rows there is no change of current row to signal, so this call with -1 is what
    // empties the key boxes.
    showKeyRow(preview_.rows.empty() ? -1 : 0);
    // The warning comes last, when the grid already agrees with the new preview, so nothing
    // half-built stands behind the message box.
    if (!preview_.error.isEmpty()) showWarning(windowTitle(), preview_.error);
}

void ReaderImportForm::chooseFile() {
    const QString f = kp::dialogs().openFile(QStringLiteral("TXT dosya adı"), QString(),
                                             QStringLiteral("Optik okuyucu dosyası (*.txt *.dat *.TXT *.DAT)"));
    if (f.isEmpty()) return;
    path_->setText(f);
    rebuildPreview();
}

void ReaderImportForm::buildTransferPanel() {
    transferPanel_ = new QFrame(this);
    transferPanel_->setObjectName("aktarpanel");
    transferPanel_->setGeometry(10, 680, 1000, 74);
    auto* all = button(QStringLiteral("Tümü İşaretli"), transferPanel_, "tumu", 0, 4, 120);
    auto* none = button(QStringLiteral("Tümü İşaretsiz"), transferPanel_, "hicbiri", 0, 40, 120);
    // Both buttons share one handler. The init capture on = on copies the value into each lambda,
    // because it is read long after the loop has ended.
    for (auto [b, on] : {std::pair{all, true}, std::pair{none, false}}) {
        connect(b, &QPushButton::clicked, this, [this, on = on] {
            tickAllReaderRows(preview_, on);
            model_->reset();
            // The reset also clears the current index, so the first row is made current again.
            if (!preview_.rows.empty()) grid_->setCurrentIndex(model_->index(0, 0));
        });
    }
    captionLabel(QStringLiteral("Alan"), transferPanel_, 130, 6, 50);
    field_ = new QComboBox(transferPanel_);
    field_->setObjectName("alansec");
    field_->setGeometry(184, 6, 130, 24);
    field_->addItems({QString(), QStringLiteral("Okul"), QStringLiteral("BOLUM"), QStringLiteral("SINIF"), QStringLiteral("Kitapçık")});
    connect(field_, &QComboBox::activated, this, &ReaderImportForm::fieldChoiceChanged);
    captionLabel(QStringLiteral("Değer"), transferPanel_, 320, 6, 50);
    value_ = new QComboBox(transferPanel_);
    value_->setObjectName("deger");
    value_->setEditable(true);
    value_->setGeometry(374, 6, 260, 24);
    auto* apply = button(QStringLiteral("tüm kayıtlara uygula"), transferPanel_, "uygula", 640, 4, 170);
    connect(apply, &QPushButton::clicked, this, &ReaderImportForm::applyValue);
    auto* automatic = new QCheckBox(QStringLiteral("Otomatik değer ata"), transferPanel_);
    automatic->setObjectName("otomatik");
    automatic->setGeometry(184, 42, 200, 22);
    auto* go = button(QStringLiteral("Seçili Kayıtları aktar"), transferPanel_, "aktar", 820, 4, 180, 64);
    connect(go, &QPushButton::clicked, this, &ReaderImportForm::transfer);
}

// Fills the value list to suit the chosen field. The blank first entry changes nothing, so an
// earlier list stays. A table that cannot be opened leaves the list empty, and a value can still
// be typed because the box is editable.
void ReaderImportForm::fieldChoiceChanged(int index) {
    if (index <= 0) return;
    value_->clear();
    QStringList items;
    // Opens a table and collects one text per record in its current order. The walk leaves that
    // table's cursor at the end.
    auto fromTable = [&items](const QString& name, int mode, const std::function<QString(const kp::Table&)>& item) {
        if (!dosyaac(name, mode)) return;
        kp::Table* t = kp::ws().get(name);
        if (!t) return;
        // A row without a name (the blank row of a new class table) is no value to hand out.
        for (t->goTop(); !t->eof(); t->skip())
            if (const QString text = item(*t); !kp::trim(text).isEmpty()) items << text;
    };
    switch (index) {
    case 1:
        fromTable(QStringLiteral("dershane"), DataFolder,
                  [](const kp::Table& t) { return t.c(QStringLiteral("d_kod")) + u' ' + kp::trim(t.c(QStringLiteral("d_ad"))); });
        break;
    case 2:
        fromTable(QStringLiteral("bolum"), YearFolder, [](const kp::Table& t) { return kp::trim(t.c(QStringLiteral("BOLUMADI"))); });
        break;
    case 3:
        fromTable(QStringLiteral("sinif"), YearFolder, [](const kp::Table& t) { return kp::trim(t.c(QStringLiteral("sinifadi"))); });
        break;
    default:
        items = {QStringLiteral(" "), QStringLiteral("A"), QStringLiteral("B")};
    }
    value_->addItems(items);
    // Adding items to an empty combo box makes the first one current. Clearing the text means a
    // value has to be picked or typed before it is applied to all rows.
    value_->setCurrentText(QString());
    // The table named by ctx().sele1, the one transfer appends to, is made the selected one again
    // after other tables were opened.
    if (!ctx().sele1.isEmpty()) kp::ws().select(ctx().sele1);
}

void ReaderImportForm::applyValue() {
    // The order matches the entries of field_: 1 okul, 2 bolum, 3 sinif, 4 ca. A new entry in the
    // combo box needs its column here and a wider limit in the check below.
    static const char* columns[] = {"", "okul", "bolum", "sinif", "ca"};
    const int i = field_->currentIndex();
    if (i <= 0 || i > 4) return;
    if (applyReaderValue(preview_, QString::fromLatin1(columns[i]), value_->currentText())) model_->reset();
}

// Checks come before the question and the question before the write: right to save, target table,
// room in the target's fields. Each failure returns with the form open and the preview intact, so
// the user can correct it and try again. Only a finished transfer closes the form.
void ReaderImportForm::transfer() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    kp::Table* target = kp::ws().get(ctx().sele1.toLower());
    if (!target) {
        showWarning(windowTitle(), QStringLiteral("Sonuç tablosu açık değil; aktarılacak yer yok."));
        return;
    }
    const int n = preview_.ticked();
    if (const QString full = readerCapacityError(preview_, *target); !full.isEmpty()) {
        showWarning(windowTitle(), full);
        return;
    }
    // With nothing ticked there is nothing to confirm, so the question is skipped and the closing
    // message reports the result. Cancel is the preset answer, so a stray Enter adds no rows.
    if (n > 0 && kp::dialogs().message(QStringLiteral("%1 satır sonuç tablosuna eklenecek. Emin misiniz ?").arg(n),
                                       kp::Buttons::OkCancel, windowTitle(), kp::Icon::Question,
                                       kp::Answer::Cancel) != kp::Answer::Ok)
        return;
    auto t = appendReaderRows(preview_, *target);
    if (!t) {
        showWarning(windowTitle(), t.message());
        return;
    }
    kp::dialogs().message(readerTransferMessage(preview_, t.value()), kp::Buttons::Ok, windowTitle(), kp::Icon::Info);
    accept();
}

void ReaderImportForm::buildKeyPanel() {
    keyPanel_ = new QScrollArea(this);
    keyPanel_->setObjectName("anahtarpanel");
    keyPanel_->setGeometry(10, 524, 860, 230);
    auto* inner = new QWidget;
    // At most 12 tests get a box, the number showKeyRow walks through. Places of keyBoxes_ beyond
    // the exam's tests stay null, so each user of the array has to test for that.
    const int tests = std::clamp(ctx().maxtest, 0, 12);
    // The inner widget is sized by hand, since a QScrollArea does not resize its widget by
    // default. Twelve tests need 12 * 28 + 4 = 340 pixels, more than the panel's 230, and scroll.
    inner->resize(836, std::max(1, tests) * 28 + 4);
    for (int t = 1; t <= tests; ++t) {
        auto* name = placeLabel(kp::trim(ctx().r_dersler(t, 6)), inner, 4, 4 + (t - 1) * 28, 170, 24);
        name->setObjectName(QStringLiteral("ders%1").arg(t));
        auto* box = new QLineEdit(inner);
        box->setObjectName(QStringLiteral("cevap%1").arg(t));
        box->setFont(fixedFont());
        box->setGeometry(180, 4 + (t - 1) * 28, 650, 24);
        keyBoxes_[size_t(t - 1)] = box;
    }
    // The scroll area takes ownership of inner, which was created without a parent.
    keyPanel_->setWidget(inner);
    const QString letters = QStringLiteral("ABCD");
    for (int b = 0; b < 4; ++b) {
        const QChar x = letters[b];
        // The byte array behind constData() is a temporary that lives until the end of this
        // statement, which is long enough because button turns the name into the object name
        // before it returns.
        auto* btn = button(QStringLiteral("%1 kitapçığı").arg(x), this, QStringLiteral("kitapcik%1").arg(x).toLatin1().constData(),
                           880, 524 + b * 58, 130, 50);
        connect(btn, &QPushButton::clicked, this, [this, x] { storeBooklet(x); });
    }
}

// Copies the answers of one preview row into the key boxes. column gives the place of testcev1,
// testcev2 and so on among the values; a test the layout does not have, or row -1, empties its
// box. Whatever was typed in the boxes is overwritten.
void ReaderImportForm::showKeyRow(int row) {
    if (!keyMode_) return;
    for (int t = 1; t <= 12; ++t) {
        QLineEdit* box = keyBoxes_[size_t(t - 1)];
        if (!box) continue;
        const int col = preview_.cols.column(QStringLiteral("testcev%1").arg(t));
        box->setText(row >= 0 && col >= 0 ? preview_.rows[size_t(row)].values[col] : QString());
    }
}

void ReaderImportForm::storeBooklet(QChar letter) {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    if (kp::dialogs().message(QStringLiteral("Cevap anahtarı değişecek, Emin misiniz ?"), kp::Buttons::OkCancel,
                              QStringLiteral("%1 kitapçığı").arg(letter), kp::Icon::Question) != kp::Answer::Ok)
        return;
    kp::Table* list = examList();
    if (!list) {
        showWarning(windowTitle(), QStringLiteral("Sınav listesi açık değil."));
        return;
    }
    // The keys come from the boxes rather than the preview row, so corrections typed there count.
    // A missing box adds an empty text, which keeps the answers of test t at position t - 1. The
    // window stays open, so another row can be stored for the next booklet.
    QStringList texts;
    for (QLineEdit* box : keyBoxes_) texts << (box ? box->text() : QString());
    if (auto st = storeBookletKeys(*list, ctx().maxtest, letter, texts); !st) showWarning(windowTitle(), st.message());
}

// ---------------------------------------------------------------- layout list

ReaderLayoutList::ReaderLayoutList(int inUse, QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("optikformlar");
    setWindowTitle(QStringLiteral("OPTİK FORMLAR"));
    setFixedSize(420, 420);
    auto* title = placeLabel(QStringLiteral("OPTİK FORMLAR"), this, 10, 8, 300, 24);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    helpIcon(this, 346, 6, 115);
    closePictureButton(this, 380, 6);
    grid_ = listGrid(this, "formlar", 2, {QStringLiteral("seçim"), QStringLiteral("FORM ADI")});
    grid_->setGeometry(10, 40, 400, 250);
    grid_->setColumnWidth(0, 60);
    grid_->horizontalHeader()->setStretchLastSection(true);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { makeDefault(); });
    // Browsing moves the layout table's cursor along with the grid, so the name box shows the
    // layout of the current row.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] {
        kp::Table* t = layoutTable();
        const int r = currentRecno();
        if (t && r && t->go(r)) name_->setText(kp::trim(t->c(QStringLiteral("formadi"))));
    });
    name_ = textBox(this, "adi", 10, 298, 250, 15);
    if (kp::Table* t = layoutTable()) bindToField(name_, *t, QStringLiteral("formadi"));
    name_->setReadOnly(true);
    rename_ = new QCheckBox(QStringLiteral("Değiştir"), this);
    rename_->setObjectName("degistir");
    rename_->setGeometry(270, 298, 100, 24);
    connect(rename_, &QCheckBox::toggled, name_, [this](bool on) {
        // A rename writes the layout at each key: it needs the right to save.
        if (on && !yetkiKontrol(RightExams, LevelSave)) {
            // Unticking fires toggled again with on false, and that inner call sets the box
            // read-only; the outer call must therefore return without touching it.
            rename_->setChecked(false);
            return;
        }
        name_->setReadOnly(!on);
    });
    // textEdited comes only from typing. The setText done on a row change does not trigger it, so
    // browsing writes nothing back.
    connect(name_, &QLineEdit::textEdited, this, [this] {
        kp::Table* t = layoutTable();
        const int r = currentRecno();
        if (!t || !r || !t->go(r)) return;
        // Read by the layout's name field: a name it cannot hold is refused and kept in the box.
        const std::optional<kp::TypedValue> typed = takeBox(name_);
        if (!typed) return;
        if (auto st = t->replace(QStringLiteral("formadi"), typed->value); !st) return showWarning(windowTitle(), st.message());
        // The grid shows the value as read for the field, which may differ from the raw text in
        // the box.
        if (QTableWidgetItem* it = grid_->item(grid_->currentRow(), 1)) it->setText(typed->value.toText());
    });
    auto* def = button(QStringLiteral("Varsayılan olarak ata"), this, "varsayilan", 10, 334, 170);
    connect(def, &QPushButton::clicked, this, &ReaderLayoutList::makeDefault);
    auto* add = new QToolButton(this);
    add->setObjectName("yeniform");
    add->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    add->setToolTip(QStringLiteral("Yeni optik form"));
    add->setGeometry(186, 334, 40, 30);
    connect(add, &QToolButton::clicked, this, &ReaderLayoutList::newLayout);
    auto* pick = button(QStringLiteral("SEÇ"), this, "sec", 300, 334, 110);
    connect(pick, &QPushButton::clicked, this, &ReaderLayoutList::choose);
    // Comes last because fill makes a row current, and the handler for that writes to name_, which
    // has to exist by then.
    fill(inUse);
}

// Rebuilds the list so that grid row i always belongs to record rows_[i]. The loop drags the table
// cursor through all layouts; making a cell current at the end fires the row handler, which puts
// the cursor and the name box on the selected layout. If current is not listed, the first row is
// taken.
void ReaderLayoutList::fill(int current) {
    kp::Table* t = layoutTable();
    grid_->setRowCount(0);
    rows_.clear();
    if (!t) return;
    rows_ = readerLayoutsOf(*t, ctx().ak_sinav);
    grid_->setRowCount(int(rows_.size()));
    int select = 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        t->go(rows_[i]);
        auto* mark = new QTableWidgetItem;
        // The flags leave out user checking: the tick shows which layout is the default, and a
        // click on it changes nothing.
        mark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        mark->setCheckState(t->l(QStringLiteral("seciliform")) ? Qt::Checked : Qt::Unchecked);
        grid_->setItem(int(i), 0, mark);
        grid_->setItem(int(i), 1, new QTableWidgetItem(kp::trim(t->c(QStringLiteral("formadi")))));
        if (rows_[i] == current) select = int(i);
    }
    if (!rows_.empty()) grid_->setCurrentCell(select, 1);
}

// Returns 0 when no row is current or the row has no entry in rows_. Callers treat 0 as no layout.
int ReaderLayoutList::currentRecno() const {
    const int r = grid_->currentRow();
    return r >= 0 && r < int(rows_.size()) ? rows_[size_t(r)] : 0;
}

void ReaderLayoutList::makeDefault() {
    kp::Table* t = layoutTable();
    const int r = currentRecno();
    if (!t || !r) return;
    if (auto st = setDefaultReaderLayout(*t, r, ctx().ak_sinav); !st) return showWarning(windowTitle(), st.message());
    // Refilling redraws the ticks of all rows, since setting one default can change another row's
    // mark, and keeps the same layout current.
    fill(r);
}

void ReaderLayoutList::newLayout() {
    if (auto st = yenioptikform(ctx().ak_sinav); !st) return showWarning(windowTitle(), st.message());
    kp::Table* t = layoutTable();
    // The record the table stands on after yenioptikform is the one made current in the refilled
    // list.
    fill(t ? t->recno() : 0);
}

void ReaderLayoutList::choose() {
    // With an empty list this is 0, which the import window takes as no choice.
    chosen_ = currentRecno();
    accept();
}

// ---------------------------------------------------------------- answer-key editor

namespace {

// Numbers the answer positions by their last digit: 12 positions give 123456789012.
QString ruler(int positions) {
    QString s;
    for (int p = 1; p <= positions; ++p) s += QChar(u'0' + p % 10);
    return s;
}

}  // namespace

KeyEditorForm::KeyEditorForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("anahtar");
    setWindowTitle(QStringLiteral("CEVAP ANAHTARLARI"));
    setFixedSize(1020, 760);
    headerBoxes(this, QStringLiteral("CEVAP ANAHTARLARI"));
    closePictureButton(this, 978, 6);
    placeLabel(QStringLiteral("Cevap Anahtarında yapılan değişiklikler otomatik olarak kaydedilir."), this, 10, 64, 600, 22)
        ->setObjectName("not");
    maxtest_ = std::clamp(ctx().maxtest, 0, 12);
    int longest = 1;
    // The longest test sets the width of all boxes, so one ruler at the top of each block serves
    // every test below it.
    for (int t = 1; t <= maxtest_; ++t) longest = std::max(longest, ctx().r_ssdbf(t, 6));
    const QFont mono = fixedFont(10);
    const int charW = QFontMetrics(mono).horizontalAdvance(QLatin1Char('M'));
    const int boxW = longest * charW + 12;
    const bool canSave = yetkiVar(RightExams, LevelSave);
    for (int b = 0; b < 2; ++b) {
        auto* area = new QScrollArea(this);
        area->setObjectName(b == 0 ? "ustblok" : "altblok");
        area->setGeometry(10, 92 + b * 298, 1000, 290);
        auto* inner = new QWidget;
        inner->resize(186 + boxW, 34 + maxtest_ * 26);
        blockCaptions_[size_t(b)] = placeLabel(QString(), inner, 4, 4, 170, 22);
        QFont bf = blockCaptions_[size_t(b)]->font();
        bf.setBold(true);
        blockCaptions_[size_t(b)]->setFont(bf);
        // The ruler uses the boxes' font and starts 3 pixels to the right of them, so that its
        // digits stand over the letters inside the box frame.
        auto* r = placeLabel(ruler(longest), inner, 183, 4, boxW, 22);
        r->setFont(mono);
        r->setObjectName("cetvel");
        for (int t = 1; t <= maxtest_; ++t) {
            placeLabel(kp::trim(ctx().r_dersler(t, 6)), inner, 4, 30 + (t - 1) * 26, 170, 24);
            auto* box = new QLineEdit(inner);
            box->setObjectName(QStringLiteral("k%1_%2").arg(b + 1).arg(t));
            box->setFont(mono);
            box->setGeometry(180, 30 + (t - 1) * 26, boxW, 24);
            box->setMaxLength(std::max(1, ctx().r_ssdbf(t, 6)));
            box->setReadOnly(!canSave);
            // editingFinished comes on Enter and when the box loses focus, which is how changes
            // get saved without a save button. b and t are captured by value, one pair per box.
            connect(box, &QLineEdit::editingFinished, this, [this, b, t] { store(b, t); });
            boxes_[size_t(b)][size_t(t - 1)] = box;
        }
        area->setWidget(inner);
    }
    auto* ab = new QRadioButton(QStringLiteral("A - B kitapçıkları"), this);
    ab->setObjectName("ab");
    ab->setGeometry(10, 692, 170, 24);
    ab->setChecked(true);
    auto* cd = new QRadioButton(QStringLiteral("C - D kitapçıkları"), this);
    cd->setObjectName("cd");
    cd->setGeometry(10, 720, 170, 24);
    // Listening to one radio button is enough: the two exclude each other, so choosing A - B
    // switches this one off and fires toggled with false.
    connect(cd, &QRadioButton::toggled, this, [this](bool on) { showBooklets(on); });
    auto* imp = button(QStringLiteral("TXT dosyadan cevap anahtarı"), this, "txtanahtar", 200, 700, 230, 40);
    connect(imp, &QPushButton::clicked, this, &KeyEditorForm::importKeys);
    auto* prt = button(QStringLiteral("Cevap Anahtarı Yazdır"), this, "yazdir", 440, 700, 200, 40);
    connect(prt, &QPushButton::clicked, this, &KeyEditorForm::print);
    if (hasFieldKeys(ctx().ak_sinav) && ctx().ak_sinav != 24) {
        auto* oabt = button(QStringLiteral("ÖABT cevap anahtar"), this, "oabt", 650, 700, 180, 40);
        connect(oabt, &QPushButton::clicked, this, &KeyEditorForm::toggleFieldKeys);
    }
    showBooklets(false);
}

// Builds the field name from test number and booklet letter. Test 3 in the lower block gives
// test3b, or test3d while the C - D pair is shown. The answer depends on cd_ at the moment of the
// call, so a pending edit has to be stored before cd_ changes.
QString KeyEditorForm::fieldOf(int block, int test) const {
    const QChar letter = QChar(u'a' + (cd_ ? 2 : 0) + block);
    return QStringLiteral("test%1%2").arg(test).arg(letter);
}

void KeyEditorForm::showBooklets(bool cd) {
    cd_ = cd;
    blockCaptions_[0]->setText(cd ? QStringLiteral("C kitapçığı") : QStringLiteral("A kitapçığı"));
    blockCaptions_[1]->setText(cd ? QStringLiteral("D kitapçığı") : QStringLiteral("B kitapçığı"));
    load();
}

// Fills the boxes from the exam list's current record. A box whose field the table lacks is
// disabled. Trailing blanks are cut because a box filled to its maximum length would accept no
// further typing.
void KeyEditorForm::load() {
    kp::Table* list = examList();
    for (int b = 0; b < 2; ++b)
        for (int t = 1; t <= maxtest_; ++t) {
            QLineEdit* box = boxes_[size_t(b)][size_t(t - 1)];
            const QString f = fieldOf(b, t);
            box->setEnabled(list && list->hasField(f));
            box->setText(list && !list->eof() ? kp::rtrim(columnText(*list, f)) : QString());
            box->setModified(false);
        }
}

void KeyEditorForm::store(int block, int test) {
    QLineEdit* box = boxes_[size_t(block)][size_t(test - 1)];
    if (!box->isModified()) return;
    // Cleared before the write, because Enter followed by loss of focus, or a warning box taking
    // the focus, signals the same edit again. A second call then finds nothing to store.
    box->setModified(false);
    kp::Table* list = examList();
    const QString f = fieldOf(block, test);
    if (!list || list->eof() || !list->hasField(f) || !yetkiVar(RightExams, LevelSave)) return;
    if (auto st = list->replace(f, box->text()); !st) showWarning(windowTitle(), st.message());
}

// Stores pending edits first by raising editingFinished by hand, since load at the end replaces
// every box with the table's value. Boxes beyond the exam's tests are null.
void KeyEditorForm::importKeys() {
    for (auto& block : boxes_)
        for (QLineEdit* box : block)
            if (box && box->isModified()) emit box->editingFinished();
    // Has to be set before the form is constructed, because its constructor reads the flag to
    // choose key mode.
    ctx().cevapanahtar = true;
    ReaderImportForm form(this);
    form.exec();
    kp::ws().select(ctx()._sinav);
    load();
}

// Prints booklets A and B from the table, whichever pair is on screen. Without a current exam
// record the keys are empty texts, so names and keys stay equal in number.
void KeyEditorForm::print() {
    kp::Table* list = examList();
    QStringList names;
    std::array<QStringList, 2> keys;
    for (int t = 1; t <= maxtest_; ++t) {
        names << ctx().r_dersler(t, 6);
        for (int b = 0; b < 2; ++b)
            keys[size_t(b)] << (list && !list->eof() ? columnText(*list, QStringLiteral("test%1%2").arg(t).arg(QChar(u'a' + b))) : QString());
    }
    // The lines have to be laid down before the report runs; a failure here ends the method before
    // a preview opens.
    if (auto st = keyPrintCursor(keyPrintLines(names, keys)); !st) return showWarning(windowTitle(), st.message());
    kp::report::ReportRun run(QStringLiteral("yazici\\anahtar"));
    const ProgramEnv globals;
    // The globals are handed over by address, so the object must live until the preview returns.
    run.setTable(QStringLiteral("sill")).setGlobals(&globals);
    (void)run.preview(this);
    if (!ctx()._sinav.isEmpty()) kp::ws().select(ctx()._sinav);
}

// The first click builds the grid over the two key blocks; later clicks only show or hide it. The
// table is therefore read once, and the grid's rows keep their link to the records through recs.
void KeyEditorForm::toggleFieldKeys() {
    if (fieldKeys_) {
        fieldKeys_->setVisible(!fieldKeys_->isVisible());
        return;
    }
    kp::Table* keys = kp::ws().get(ctx().sele3.toLower());
    if (!keys) return showWarning(windowTitle(), QStringLiteral("Alan cevap anahtarı tablosu açık değil."));
    auto* grid = new QTableWidget(this);
    grid->setObjectName("kpss");
    grid->setColumnCount(2);
    grid->setHorizontalHeaderLabels({QStringLiteral("alanno"), QStringLiteral("kpsscev")});
    grid->setFont(fixedFont());
    grid->verticalHeader()->hide();
    grid->setGeometry(10, 92, 1000, 590);
    std::vector<int> recs;
    for (keys->goTop(); !keys->eof(); keys->skip()) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        grid->setItem(r, 0, new QTableWidgetItem(kp::trim(keys->c(QStringLiteral("alanno")))));
        grid->setItem(r, 1, new QTableWidgetItem(kp::rtrim(keys->c(QStringLiteral("kpsscev")))));
        recs.push_back(keys->recno());
    }
    grid->setColumnWidth(0, 80);
    grid->horizontalHeader()->setStretchLastSection(true);
    // Connected only after the grid is filled, because setting the items would otherwise fire this
    // handler for each cell. The lambda holds its own copy of recs, so grid row 4 still leads to
    // recs[4] after this method has returned.
    connect(grid, &QTableWidget::itemChanged, this, [this, grid, recs](QTableWidgetItem* it) {
        kp::Table* t = kp::ws().get(ctx().sele3.toLower());
        if (!t || it->row() >= int(recs.size()) || !t->go(recs[size_t(it->row())]) || !yetkiVar(RightExams, LevelSave)) return;
        const QString field = it->column() == 0 ? QStringLiteral("alanno") : QStringLiteral("kpsscev");
        const int fi = t->fieldIndex(field);
        if (fi < 0) return;
        // The cell is read as its field takes it: a number that is none or too wide, a key longer
        // than the field, is refused; the cell shows the stored value and opens again with the text.
        const kp::Result<kp::TypedValue> typed = kp::readTyped(t->field(fi), it->text(), {false, false});
        if (!typed) {
            const QString text = it->text();
            {
                // Putting the stored value back is itself a change of the item. Without the
                // blocker it would call this handler again.
                const QSignalBlocker block(grid);
                it->setText(it->column() == 0 ? kp::trim(t->c(field)) : kp::rtrim(t->c(field)));
            }
            refuseInput(grid, typed.message());
            const QPersistentModelIndex at = grid->model()->index(it->row(), it->column());
            // The handler still runs inside the closing of the cell's editor, so reopening waits
            // for the next turn of the event loop. The persistent index shows whether the cell
            // still exists by then.
            QTimer::singleShot(0, grid, [grid, at, text] {
                if (!at.isValid()) return;
                grid->setCurrentIndex(at);
                grid->edit(at);
                // The visible line edit in the viewport is the editor just opened. It starts with
                // the stored value, and the refused text is put in so that the user can correct
                // it.
                for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
                    if (e->isVisible()) e->setText(text);
            });
            return;
        }
        if (kp::Status st = t->replace(field, typed.value().value); !st) showWarning(windowTitle(), st.message());
    });
    // The walk ended past the last record; this puts the cursor back on the first one.
    keys->goTop();
    // A child created after its window is already on screen stays hidden until it is shown
    // explicitly.
    grid->show();
    fieldKeys_ = grid;
}

// ---------------------------------------------------------------- 200-question editor

LongKeyEditorForm::LongKeyEditorForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("anahtar_u");
    setWindowTitle(QStringLiteral("CEVAP ANAHTARLARI"));
    setFixedSize(1020, 420);
    headerBoxes(this, QStringLiteral("CEVAP ANAHTARLARI"));
    helpIcon(this, 940, 6, 12);
    closePictureButton(this, 978, 6);
    const QFont mono = fixedFont(10);
    const int boxW = QFontMetrics(mono).horizontalAdvance(QString(100, 'M')) + 12;
    kp::Table* list = examList();
    for (int b = 0; b < 2; ++b) {
        const int y = 72 + b * 150;
        auto* cap = placeLabel(b == 0 ? QStringLiteral("A kitapçığı") : QStringLiteral("B kitapçığı"), this, 10, y, 120, 22);
        QFont bf = cap->font();
        bf.setBold(true);
        cap->setFont(bf);
        auto* r = placeLabel(ruler(100), this, 143, y, boxW, 22);
        r->setFont(mono);
        // One field holds the whole key of a booklet, and the form splits it into two boxes.
        // Without a current exam record the key is empty and the boxes start blank.
        const QString key = list && !list->eof() ? columnText(*list, b == 0 ? QStringLiteral("test1a") : QStringLiteral("test1b")) : QString();
        for (int h = 0; h < 2; ++h) {
            placeLabel(h == 0 ? QStringLiteral("1 - 100") : QStringLiteral("101 - 200"), this, 10, y + 28 + h * 30, 120, 24);
            auto* box = new QLineEdit(this);
            box->setObjectName(QStringLiteral("k%1_%2").arg(b + 1).arg(h + 1));
            box->setFont(mono);
            box->setMaxLength(kLawHalf);
            box->setGeometry(140, y + 28 + h * 30, boxW, 24);
            // The second half starts at kLawHalf, counted from 0. Trailing blanks are cut so that
            // the box has room for typing.
            box->setText(kp::rtrim(key.mid(h * kLawHalf, kLawHalf)));
            // The order is A first half, A second half, B first half, B second half; save relies
            // on the same b * 2 + h.
            boxes_[size_t(b * 2 + h)] = box;
        }
    }
    auto* save = button(QStringLiteral("Kaydet"), this, "kaydet", 860, 372, 150, 40);
    connect(save, &QPushButton::clicked, this, &LongKeyEditorForm::save);
}

// Nothing is written until this button is pressed, and closing the window any other way drops the
// edits. Both booklets go into one replace call; if it fails, the window stays open with the typed
// text.
void LongKeyEditorForm::save() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    kp::Table* list = examList();
    if (!list || list->eof()) return showWarning(windowTitle(), QStringLiteral("Sınav seçili değil."));
    std::vector<std::pair<QString, kp::Value>> v;
    for (int b = 0; b < 2; ++b) {
        const QString f = b == 0 ? QStringLiteral("test1a") : QStringLiteral("test1b");
        if (list->hasField(f)) v.emplace_back(f, joinLongKey(boxes_[size_t(b * 2)]->text(), boxes_[size_t(b * 2 + 1)]->text()));
    }
    if (auto st = list->replace(v); !st) return showWarning(windowTitle(), st.message());
    accept();
}

// ---------------------------------------------------------------- registration

void registerReaderForms() {
    auto import = [](QWidget* parent) {
        // Looking is enough to open the window; the actions that write to the exam tables ask for
        // LevelSave themselves. The check comes before construction, so a refused user causes no
        // table work.
        if (!yetkiKontrol(RightExams, LevelLook)) return;
        ReaderImportForm f(parent);
        f.exec();
    };
    // The surveys open the import as txtdosya0, the results grid under its own constant.
    registerForm(QStringLiteral("txtdosya0"), import);
    // Skipped when the constant is the same name, which would otherwise be registered twice.
    if (examforms::kImport != QLatin1String("txtdosya0")) registerForm(examforms::kImport, import);
    registerForm(examforms::kKeys, [](QWidget* parent) {
        if (!yetkiKontrol(RightExams, LevelLook)) return;
        KeyEditorForm f(parent);
        f.exec();
    });
    registerForm(examforms::kKeys21, [](QWidget* parent) {
        if (!yetkiKontrol(RightExams, LevelLook)) return;
        LongKeyEditorForm f(parent);
        f.exec();
    });
}

}  // namespace kc
