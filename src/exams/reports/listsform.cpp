/*
 * Builds the result lists dialog by hand and keeps it in step with the cursor sinav1. A change of
 * filter or sort runs suz(), which publishes the choices as globals, has lists::buildList rebuild
 * sinav1 and binds a new model to the grid. Printing and both exports read the sinav1 that the
 * last suz() left, so the constructor ends with one call to it. records_ ties the grid rows to
 * records of the results table, and openRow() uses it to reach the student. Code that moves to
 * another work area selects ctx().sele1 again afterwards.
 */
#include "exams/reports/listsform.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "core/context.h"
#include "core/formkit.h"
#include "core/menu.h"
#include "core/menuforms.h"
#include "core/programenv.h"
#include "core/tablegrid.h"
#include "exams/reading/examforms.h"
#include "exams/reports/netsform.h"
#include "platform/dialogs.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/sheet/sheet.h"
#include "platform/workspace.h"

namespace kc {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
const QString kAll = QStringLiteral("Tümü");

// The list with its sixth column, the first sort column, on yellow.
class ListModel : public TableGridModel {
public:
    using TableGridModel::TableGridModel;

protected:
    QVariant background(int row, int column) const override {
        if (column == 5) return QColor(255, 255, 160);
        return TableGridModel::background(row, column);
    }
};

// A global that does not exist reads as an empty string, so callers need no separate check for it.
QString globalText(const char* name) {
    auto v = getGlobal(QString::fromLatin1(name));
    return v ? kp::trim(v->toText()) : QString();
}

QString captionOr(const QString& caption, const char* fallback) {
    const QString c = kp::trim(caption);
    return c.isEmpty() ? u8(fallback) : c;
}

// The id is both the button's id in the group and the tail of its object name. Ids start at 1
// because lists::numberColumn and lists::listPrint count their options from 1. The number group
// and the layout group both have a "secenek1", so a search by name has to start from the right
// group box.
QRadioButton* radio(const QString& caption, QWidget* parent, QButtonGroup* group, int id, int x, int y, int w) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(QStringLiteral("secenek%1").arg(id));
    b->setGeometry(x, y, w, 22);
    group->addButton(b, id);
    return b;
}

}  // namespace

ListsForm::ListsForm(QWidget* parent) : QDialog(parent) {
    setObjectName("liste123");
    setWindowTitle(u8("SINAV RAPORLARI"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1000, 720);
    const Context& c = ctx();
    kp::Table& results = kp::ws()[c.sele1];
    // Filled before the sort box, which takes its entries from it one for one: the index of the
    // box is later used directly as an index into orders_.
    orders_ = lists::sortOrders();

    screenTitle(u8("SINAV RAPORLARI"), this, 12, 8, 500);
    auto* heading = new QLabel(c.sinsinbaslik, this);
    heading->setObjectName("sinsinbaslik");
    heading->setGeometry(12, 40, 700, 22);
    QFont hf = heading->font();
    hf.setBold(true);
    heading->setFont(hf);
    examLine(this, 12, 62, 700);
    helpPictureButton(this, 930, 8, {78});
    closePictureButton(this, 964, 8);

    // Filters and the sort.
    const QString captions[3] = {u8("Okul :"), captionOr(c.ifadeb, "Alan") + u8(" :"), captionOr(c.ifades, "Sınıf") + u8(" :")};
    const char* fields[3] = {"okul", "bolum", "sinif"};
    const char* chosen[3] = {"hangiokul", "hangibolum", "hangisinif"};
    for (int i = 0; i < 3; ++i) {
        placeLabel(captions[i], this, 12 + i * 190, 92, 180);
        filters_[i] = new QComboBox(this);
        filters_[i]->setObjectName(QStringLiteral("suz%1").arg(i + 1));
        filters_[i]->setGeometry(12 + i * 190, 114, 180, 26);
        filters_[i]->addItems(resultsFilterList(results, u8(fields[i])));
        const int at = filters_[i]->findText(globalText(chosen[i]));
        // findText gives -1 when the global is empty or names a value this exam does not have; the
        // clamp then picks the first entry instead of leaving the box without a choice.
        filters_[i]->setCurrentIndex(std::max(0, at));
        // activated is sent only when the user picks an entry, so setting the index from code, as
        // just above, does not rebuild the list. Code that changes a box has to call suz() itself.
        connect(filters_[i], &QComboBox::activated, this, [this] { suz(); });
    }
    placeLabel(u8("Sıralama"), this, 594, 92, 200);
    sort_ = new QComboBox(this);
    sort_->setObjectName("siracombo");
    sort_->setToolTip(u8("Sıralama"));
    sort_->setGeometry(594, 114, 394, 26);
    for (const lists::SortOrder& o : orders_) sort_->addItem(o.caption);
    connect(sort_, &QComboBox::activated, this, [this] { suz(); });

    // The number column.
    auto* numbers = new QGroupBox(u8("Numara sütunu"), this);
    numbers->setGeometry(12, 148, 480, 56);
    number_ = new QButtonGroup(this);
    const char* numberCaptions[] = {"Öğrenci no", "Kimlik No", "Telefon no", "Okul Kodu"};
    for (int i = 0; i < 4; ++i) radio(u8(numberCaptions[i]), numbers, number_, i + 1, 10 + i * 116, 24, 112);
    number_->button(1)->setChecked(true);
    connect(number_, &QButtonGroup::idClicked, this, &ListsForm::chooseNumber);

    // The layout choices of the exam type.
    QStringList options;
    // Exam types not named in these tests leave options empty; no box is made then, choice_ stays
    // null and print() falls back to option 1.
    if (c.ak_sinav == 2) options = {u8("Liste türü - 1"), u8("Liste türü - 2"), u8("Liste türü - 3"), u8("Liste türü - 4")};
    if (c.ak_sinav == 10) options = {u8("Liste türü - 1"), u8("YGS-1 / YGS-2"), u8("YGS-3 / YGS-4"), u8("YGS-5 / YGS-6")};
    if (c.ak_sinav == 3 || c.ak_sinav == 4)
        options = {u8("Test Doğru yanlış - Puan"), u8("Alt dersler doğru yanlış"), u8("Netler - ortalamalar"),
                   u8("Sıralama ve Puanlar")};
    if (c.ak_sinav == 20) options = {u8("Eğitim Bilimleri"), u8(" Genel kültür - Genel Yetenek")};
    if (!options.isEmpty()) {
        auto* box = new QGroupBox(u8("Liste türü"), this);
        box->setObjectName("listeturu");
        // Two options fit in one line (height 56), more need a second line (78); the number box is
        // stretched to 78 below so that both boxes end level.
        box->setGeometry(504, 148, 484, 56 + (options.size() > 2 ? 22 : 0));
        choice_ = new QButtonGroup(this);
        // Two buttons to a line: i = 3 gives x = 10 + 236 = 246 and y = 24 + 24 = 48, the right
        // place of the second line.
        for (int i = 0; i < options.size(); ++i) radio(options.at(i), box, choice_, i + 1, 10 + (i % 2) * 236, 24 + (i / 2) * 24, 230);
        choice_->button(1)->setChecked(true);
        if (options.size() > 2) numbers->setFixedHeight(78);
    }

    grid_ = new QTableView(this);
    grid_->setObjectName("liste");
    grid_->setGeometry(12, 236, 976, 424);
    listGridLook(grid_, 18);
    grid_->installEventFilter(this);
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { openRow(i.row()); });

    const char* buttons[] = {"Önizleme ve yazıcı", "Akif Yazıcı", "Excel e Gönder (Net ve Puanlar)", "Excel e Gönder (tüm bilgiler)"};
    const std::function<void()> actions[] = {[this] { print(); }, [this] { choosePrinter(this); }, [this] { exportNets(); },
                                             [this] { exportAll(); }};
    for (int i = 0; i < 4; ++i) {
        auto* b = formButton(u8(buttons[i]), this, qPrintable(QStringLiteral("dugme%1").arg(i + 1)), 12 + i * 246, 672, 238, 34);
        connect(b, &QPushButton::clicked, this, actions[i]);
    }
    // setChecked(true) on the first button does not send idClicked, so the globals of the number
    // column are set here by hand. suz() comes last because it reads the filter boxes and the sort
    // box and fills the grid.
    chooseNumber(1);
    suz();
}

ResultsFilter ListsForm::currentFilter() const {
    ResultsFilter f;
    f.okul = kp::trim(filters_[0]->currentText());
    f.bolum = kp::trim(filters_[1]->currentText());
    f.sinif = kp::trim(filters_[2]->currentText());
    return f;
}

// The globals are written before the list is built, so they hold the new choices even when
// buildList fails. In that case records_ and the model are left as they were.
void ListsForm::suz() {
    const Context& c = ctx();
    const ResultsFilter f = currentFilter();
    setGlobal(u8("suzokul"), kp::Value(f.okul));
    setGlobal(u8("suzbolum"), kp::Value(f.bolum));
    setGlobal(u8("suzsinif"), kp::Value(f.sinif));
    // An empty box has index -1, which the clamp turns into 0; orders_ must still hold at least
    // one order, since at() throws on an empty vector.
    const lists::SortOrder& order = orders_.at(size_t(std::max(0, sort_->currentIndex())));
    setGlobal(u8("hangiliste"), kp::Value(order.caption));
    auto built = lists::buildList(kp::ws()[c.sele1], f, order);
    if (!built) {
        kp::dialogs().wait(built.message());
        return;
    }
    records_ = built.value();
    // The dialog is the parent of the models, so without this each rebuild would leave the former
    // one alive until the dialog closes. The view drops a destroyed model by itself.
    delete model_;
    model_ = new ListModel(this, {{u8("ogno"), u8("No")},
                                  {u8("isim"), u8("Adı Soyadı")},
                                  {u8("okul"), captionOr(c.ifadeo, "Şube")},
                                  {u8("bolum"), captionOr(c.ifadeb, "Alan")},
                                  {u8("sinif"), captionOr(c.ifades, "Sınıf")},
                                  {order.fields.value(0), order.caption}});
    model_->bind(kp::ws().get(u8("sinav1")));
    grid_->setModel(model_);
    const int widths[] = {90, 260, 100, 100, 110, 250};
    // Widths belong to the sections the model brings, so they are set after setModel, at every
    // rebuild.
    for (int i = 0; i < 6; ++i) grid_->setColumnWidth(i, widths[i]);
    kp::ws().select(c.sele1);
}

void ListsForm::chooseNumber(int option) {
    const lists::NumberColumn n = lists::numberColumn(option);
    setGlobal(u8("_numara"), kp::Value(n.field));
    setGlobal(u8("_numarabaslik"), kp::Value(n.heading));
}

// The values go out as globals before the report runs. An empty layout name means there is nothing
// to print for this choice, and the method leaves before it touches a global or the work area.
void ListsForm::print() {
    const int option = choice_ ? choice_->checkedId() : 1;
    const lists::ListPrint p = lists::listPrint(ctx().ak_sinav, option, sort_->currentIndex() + 1);
    if (p.layout.isEmpty()) return;
    for (const auto& [name, value] : p.values) setGlobal(name, value);
    kp::ws().select(u8("sinav1"));
    kp::report::ReportRun run(u8("yazici\\") + p.layout);
    const lists::ListEnv globals(nullptr, p.zeros);
    run.setTable(u8("sinav1")).setGlobals(&globals);
    if (kp::Status s = run.preview(this); !s) kp::dialogs().wait(s.message());
    // Reached after a failed preview too, so the results table is the current area again in both
    // cases.
    kp::ws().select(ctx().sele1);
}

void ListsForm::exportNets() {
    const QString file = kp::askXlsxFile(u8("Excel Dosya Adı"), QString());
    // An empty name means the user gave up the file dialog; nothing is written and no message
    // appears.
    if (file.isEmpty()) return;
    if (kp::Status s = kp::tellXlsxWritten(lists::exportList(file, lists::netsExportColumns()), file); !s) kp::dialogs().wait(s.message());
}

void ListsForm::exportAll() {
    const QString file = kp::askXlsxFile(u8("Excel Dosya Adı"), QString());
    if (file.isEmpty()) return;
    kp::Table* list = kp::ws().get(u8("sinav1"));
    if (!list) return;
    if (kp::Status s = kp::tellXlsxWritten(lists::exportList(file, lists::fullExportColumns(*list, ctx().ak_sinav)), file);
        !s)
        kp::dialogs().wait(s.message());
}

// Turns a grid row into a results record: with records_ {12, 5, 40}, row 1 goes to record 5. A row
// outside the list, such as the -1 of a grid without a current cell, is ignored.
void ListsForm::openRow(int row) {
    if (row < 0 || row >= int(records_.size())) return;
    kp::Table& results = kp::ws()[ctx().sele1];
    // 0 marks that the table stood past its last row, where there is no record to return to; after
    // the window it then goes to the top, as it does when the old record can't be reached.
    const int here = results.eof() ? 0 : results.recno();
    if (!results.go(records_[size_t(row)])) return;
    openForm(examforms::kNetsAndScores, this);
    kp::ws().select(ctx().sele1);
    if (here == 0 || !results.go(here)) results.goTop();
}

bool ListsForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openRow(grid_->currentIndex().row());
            // The key stops here. Passed on, Enter could reach the dialog, which answers it by
            // pressing its default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void liste123(QWidget* parent) {
    // Asked before the form exists, because the constructor already reads the results table.
    if (!resultScreenMayOpen()) return;
    ListsForm f(parent);
    f.exec();
}

}  // namespace kc
