/*
 * Shows the merged table of work area sele1 in a frameless modal dialog, and starts the merge run,
 * the lists, the report cards and the SMS from it. The constructor builds the widgets, fills the
 * filters and binds the grid only if the tables could be opened; opened() tells the caller whether
 * exec() may follow. From then on the table's record pointer is the state shared by all parts:
 * grid clicks, type-ahead, filters and actions move it, rebind() or showCurrent() brings the grid
 * to it, and rowChange() repaints the panels from it.
 */
#include "exams/scoring/mergedresults.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include "core/context.h"
#include "core/formkit.h"
#include "core/helpviewer.h"
#include "core/menuforms.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "core/typeahead.h"
#include "exams/reading/examforms.h"
#include "exams/reading/examtables.h"
#include "exams/scoring/mergedrun.h"
#include "platform/dialogs.h"
#include "platform/report/report.h"
#include "platform/sheet/sheet.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"

namespace kc {

namespace {

// Decodes a literal as UTF-8, which the Turkish captions and messages need: read as Latin-1,
// letters such as İ and ğ would come out garbled.
QString u8(const char* s) { return QString::fromUtf8(s); }
// Background of a slot's counter while its source is being merged; kTaken replaces it once the
// rows are in.
const QColor kTaking(255, 255, 128);
const QColor kTaken(234, 234, 234);

// Works on its own copy of the font, so the widget changes only when the result is given back with
// setFont(); larger is added to the point size.
QFont bold(QFont f, int larger = 0) {
    f.setBold(true);
    f.setPointSize(f.pointSize() + larger);
    return f;
}

// Makes a read-only table without scroll bars, so its size has to fit the content exactly. With
// widths 96, 34, 34, 34, 42 it is 2 + 240 = 242 pixels wide, and five rows make it 22 + 5 * 16 =
// 102 high. A row added later would be cut off.
QTableWidget* panel(QWidget* parent, const char* name, const QStringList& headers, const QStringList& rows, int x, int y,
                    const std::vector<int>& widths) {
    auto* p = new QTableWidget(int(rows.size()), int(headers.size()), parent);
    p->setObjectName(name);
    int w = 2;
    for (int c : widths) w += c;
    p->setGeometry(x, y, w, 22 + int(rows.size()) * 16);
    p->setHorizontalHeaderLabels(headers);
    p->verticalHeader()->hide();
    // The minimum goes down first, because Qt bounds the default section size by it and a style's
    // own minimum may be above 16 pixels.
    p->verticalHeader()->setMinimumSectionSize(16);
    p->verticalHeader()->setDefaultSectionSize(16);
    p->horizontalHeader()->setFixedHeight(20);
    p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    p->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    p->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p->setSelectionMode(QAbstractItemView::NoSelection);
    p->setFocusPolicy(Qt::NoFocus);
    for (int c = 0; c < int(widths.size()); ++c) p->setColumnWidth(c, widths[size_t(c)]);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < headers.size(); ++c) {
            // Blank cells get an item as well: rowChange() writes through item(r, c) without
            // testing for null.
            auto* item = new QTableWidgetItem(c == 0 ? rows.at(r) : QString());
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            p->setItem(r, c, item);
        }
    return p;
}

// Base is the role a line edit fills its background with. The palette is copied, changed and set
// back, so the other roles keep their colours.
void paint(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// The net panels: caption, then per row the test name and the rights / wrongs prefix.
struct NetPanel {
    // Object name given to the panel's table widget.
    const char* name;
    const char* caption;
    // Caption and field prefix of each test. rowChange() appends "d" for the rights and "y" for
    // the wrongs, so "s0t" reads the fields s0td and s0ty.
    std::vector<std::pair<const char*, const char*>> tests;
    // Adds a TOPLAM row below the tests; LYS-5 has a single test and goes without one.
    bool total;
};
// The index is the source number used by nets_: 0 for YGS, 1 to 5 for LYS-n. Panels and tests must
// stay in the order of the soru_sayi array, since rowChange() counts its way through the 4 + 2 + 3
// + 2 + 3 + 1 = 15 tests and takes the element at that position.
const NetPanel kNetPanels[6] = {
    {"ygsnet", "YGS", {{"TÜRKÇE", "s0t"}, {"MATEMATİK", "s0m"}, {"SOSYAL", "s0s"}, {"FEN", "s0f"}}, true},
    {"lys1net", "LYS-1", {{"MATEMATİK", "s1m"}, {"GEOMETRİ", "s1g"}}, true},
    {"lys2net", "LYS-2", {{"FİZİK", "s2f"}, {"KİMYA", "s2k"}, {"BİYOLOJİ", "s2b"}}, true},
    {"lys3net", "LYS-3", {{"EDEBİYAT", "s3e"}, {"COĞRAFYA1", "s3c"}}, true},
    {"lys4net", "LYS-4", {{"TARİH", "s4t"}, {"COĞRAFYA2", "s4c"}, {"FELSEFE", "s4f"}}, true},
    {"lys5net", "LYS-5", {{"YABANCIDİL", "s5d"}}, false}};

// One score table: its object name and, per row, the caption with the field of the merged table
// behind it.
struct ScorePanel {
    const char* name;
    std::vector<std::pair<const char*, const char*>> rows;  // caption, field
};
// The position fixes both the index in scores_ and the place on the screen, so a new panel also
// needs a larger scores_ array and the loops that run to 4 changed.
const ScorePanel kScorePanels[4] = {
    {"ygspuan",
     {{"YGS-1 PUANI", "s0p1"}, {"YGS-2 PUANI", "s0p2"}, {"YGS-3 PUANI", "s0p3"}, {"YGS-4 PUANI", "s0p4"},
      {"YGS-5 PUANI", "s0p5"}, {"YGS-6 PUANI", "s0p6"}}},
    {"mfpuan", {{"MF-1 PUANI", "mf1"}, {"MF-2 PUANI", "mf2"}, {"MF-3 PUANI", "mf3"}, {"MF-4 PUANI", "mf4"}}},
    {"tmpuan", {{"TM-1 PUANI", "tm1"}, {"TM-2 PUANI", "tm2"}, {"TM-3 PUANI", "tm3"}}},
    {"tsdilpuan",
     {{"TS-1 PUANI", "ts1"}, {"TS-2 PUANI", "ts2"}, {"DIL-1 PUANI", "dil1"}, {"DIL-2 PUANI", "dil2"}, {"DIL-3 PUANI", "dil3"}}}};

// Rounds before formatting, so ties are decided by kp::roundHalfAway() and not by the number
// formatter. The digits are fixed as well: 5 at two decimals reads 5.00.
QString shown(double v, int decimals) { return QString::number(kp::roundHalfAway(v, decimals), 'f', decimals); }

}  // namespace

// ---------------------------------------------------------------- opening

MergedResults::MergedResults(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1024, 768);
    setObjectName("birlesiksonuc");
    setGlobal(u8("sirano"), kp::Value(0));
    // On failure the constructor ends here with opened_ still false and the widget pointers still
    // null, so the caller may ask for opened() and nothing else.
    if (kp::Status s = dosyalariaclys(); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    kp::Table& t = table();
    // Starting state without a filter and in isimx order; run() brings the table back to the same
    // state after a merge.
    t.setFilter({});
    t.setOrder(u8("isimx"));
    t.goTop();
    opened_ = true;
    // These steps depend on each other: build() creates the combo boxes and the model,
    // okulsinifadet() fills and binds them, and activated() then shows the current row.
    build();
    okulsinifadet();
    activated();
}

// Looks the table up on each call instead of keeping a reference, so ctx().sele1 has to name the
// merged table as long as the screen lives.
kp::Table& MergedResults::table() const { return kp::ws()[ctx().sele1]; }

// The ids 1 and 2 are given in build(); for another number the group has no button and the result
// is null.
QRadioButton* MergedResults::smsChoice(int n) const { return qobject_cast<QRadioButton*>(smsChoice_->button(n)); }

// Searches the group boxes too, as findChildren() is recursive. The caption must match exactly,
// the first hit wins, and null means no such button. The help button is a QToolButton and is not
// found here.
QPushButton* MergedResults::button(const QString& caption) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

// Places the widgets at fixed coordinates for the 1024 x 768 dialog. It runs once, after the
// tables are open, since the headings come from the context; the Qt parents own and delete what is
// made here.
void MergedResults::build() {
    const Context& c = ctx();
    auto* heading = new QLabel(c.sinsinbaslik, this);
    heading->setObjectName("baslik");
    heading->setGeometry(12, 4, 800, 26);
    heading->setFont(bold(heading->font(), 4));
    auto* exam = new QLabel(kp::dmy(c.aktiftar) + u8("  ") + kp::rtrim(c.aktifsinav) + u8("  ") + kp::rtrim(c.aktifacik), this);
    exam->setObjectName("sinav");
    exam->setGeometry(12, 30, 800, 20);
    auto* file = new QLabel(u8("Dosya : ") + c.dosya1, this);
    file->setObjectName("dosya");
    file->setGeometry(12, 50, 800, 18);
    auto* help = new QToolButton(this);
    help->setObjectName("yardim");
    help->setGeometry(948, 4, 30, 30);
    help->setText(u8("?"));
    help->setToolTip(u8("Yardım"));
    connect(help, &QToolButton::clicked, this, [this] { yargit({19}, this); });
    closePictureButton(this, 984, 4);

    model_ = new TableGridModel(this);
    grid_ = new QTableView(this);
    grid_->setObjectName("grid");
    grid_->setGeometry(12, 74, 500, 302);
    grid_->setModel(model_);
    listGridLook(grid_, 18);
    // The filter lets eventFilter() see key presses before the view uses them for its own search.
    grid_->installEventFilter(this);
    // setModel() above creates the selection model, so the connection has to come after it. Giving
    // the view another model later would leave the handler on the old selection model.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        // Moves made by showCurrent() already follow the table's record and must not be written
        // back to it.
        if (moving_) return;
        // The table is moved to the clicked record first, because rowChange() reads the current
        // record and not the grid.
        if (const int rec = model_->recordAt(i.row()); rec > 0) table().go(rec);
        rowChange();
    });

    // Nets of the current row: two columns of panels.
    netsCaption_ = new QLabel(this);
    netsCaption_->setObjectName("netbaslik");
    netsCaption_->setGeometry(522, 74, 490, 20);
    netsCaption_->setFont(bold(netsCaption_->font()));
    const QStringList header = {u8("Test Adı"), u8("Soru"), u8("Dog"), u8("Yan"), u8("Net")};
    const std::vector<int> widths = {96, 34, 34, 34, 42};
    // Column one: YGS, LYS-1, LYS-3; column two: LYS-2, LYS-4, LYS-5. Each under its source's name.
    const int column[6] = {0, 0, 1, 0, 1, 1};
    // Next free y of each column. A panel uses 16 for its caption, its own height and 4 of gap:
    // YGS, 102 high, moves column one from 96 to 96 + 16 + 102 + 4 = 218.
    int y[2] = {96, 96};
    // The sequence decides which panel lies below which within a column: 0, 1, 3 on the left and
    // 2, 4, 5 on the right.
    for (int p : {0, 1, 3, 2, 4, 5}) {
        const NetPanel& n = kNetPanels[p];
        QStringList rows;
        for (const auto& [caption, prefix] : n.tests) rows << u8(caption);
        if (n.total) rows << u8("TOPLAM");
        const int x = 522 + column[p] * 248;
        auto* cap = placeLabel(u8(n.caption), this, x, y[column[p]], 240, 16);
        cap->setFont(bold(cap->font()));
        // Stored under the source number, not in the order of placing, because rowChange() and
        // netPanel() index by source.
        nets_[size_t(p)] = panel(this, n.name, header, rows, x, y[column[p]] + 16, widths);
        y[column[p]] += 16 + nets_[size_t(p)]->height() + 4;
    }

    // Scores of the current row.
    scoresCaption_ = new QLabel(this);
    scoresCaption_->setObjectName("puanbaslik");
    scoresCaption_->setGeometry(12, 388, 500, 20);
    scoresCaption_->setFont(bold(scoresCaption_->font()));
    // A panel is 98 + 70 + 2 = 170 pixels wide, so a step of 176 leaves a gap of 6: the four start
    // at 12, 188, 364 and 540.
    for (int p = 0; p < 4; ++p) {
        QStringList rows;
        for (const auto& [caption, field] : kScorePanels[p].rows) rows << u8(caption);
        scores_[size_t(p)] = panel(this, kScorePanels[p].name, {u8("Puan"), u8("Değer")}, rows, 12 + p * 176, 410, {98, 70});
    }
    placeLabel(u8("DİPLOMA PUANI"), this, 716, 410, 110);
    diploma_ = displayBox(this, "diploma", 830, 408, 80);

    // Filters and type-ahead.
    const char* captions[] = {"Kurum kodu", "Alan/bölüm", "Sınıfı"};
    // Two boxes to a row: i = 0 and 1 stand at x 716 and 866, i = 2 starts the second row at 716.
    // The free place beside it, at 866, takes the type-ahead box.
    for (int i = 0; i < 3; ++i) {
        placeLabel(u8(captions[i]), this, 716 + (i % 2) * 150, 436 + (i / 2) * 48, 140);
        filters_[size_t(i)] = new QComboBox(this);
        filters_[size_t(i)]->setObjectName(QStringLiteral("filtre%1").arg(i + 1));
        filters_[size_t(i)]->setGeometry(716 + (i % 2) * 150, 456 + (i / 2) * 48, 140, 24);
        // activated is emitted for a choice by the user only, so refilling the lists in
        // okulsinifadet() does not call chooseFilter(). i is captured by value, as the loop
        // variable is gone when the signal comes.
        connect(filters_[size_t(i)], &QComboBox::activated, this, [this, i](int index) { chooseFilter(i, index); });
    }
    placeLabel(u8("Hızlı arama"), this, 866, 484, 140);
    ara_ = displayBox(this, "ara", 866, 504, 140);

    // The run.
    auto* calc = new QGroupBox(u8("PUANLAMA"), this);
    calc->setObjectName("hesap");
    calc->setGeometry(12, 540, 330, 222);
    // k is the place on the screen and slot the number the run uses: k = 0 gives slot 6, k = 1 to
    // 5 keep their number. Element 0 of ticks_ and counters_ stays null.
    for (int k = 0; k < 6; ++k) {
        const int slot = k == 0 ? 6 : k;  // YGS first on the screen
        ticks_[size_t(slot)] = new QCheckBox(merged::slot(slot).tick, calc);
        ticks_[size_t(slot)]->setObjectName(QStringLiteral("sec%1").arg(slot));
        ticks_[size_t(slot)]->setChecked(true);
        ticks_[size_t(slot)]->setGeometry(10 + (k % 3) * 106, 22 + (k / 3) * 30, 62, 24);
        counters_[size_t(slot)] = displayBox(calc, "sayac", 70 + (k % 3) * 106, 22 + (k / 3) * 30, 38);
        counters_[size_t(slot)]->setText(u8("0"));
    }
    runButton_ = formButton(u8("Öğrencileri bul ve puanları hesapla"), calc, "hesapla", 10, 90, 310, 36);
    runButton_->setToolTip(u8("Tüm puanlama ve değerlendirmeler"));
    connect(runButton_, &QPushButton::clicked, this, &MergedResults::run);
    wait_ = new QLabel(u8("LÜTFEN BEKLEYİNİZ..."), calc);
    wait_->setObjectName("bekle");
    // Same rectangle as the run button; run() hides the one while it shows the other.
    wait_->setGeometry(10, 90, 310, 36);
    wait_->setAlignment(Qt::AlignCenter);
    wait_->setFont(bold(wait_->font(), 2));
    wait_->hide();
    auto* cards = formButton(u8("Karneler"), calc, "karneler", 10, 134, 150, 32);
    cards->setToolTip(u8("Öğrenci karneleri"));
    connect(cards, &QPushButton::clicked, this, &MergedResults::reportCards);
    auto* add = formButton(u8("Yeni kayıt ekle"), calc, "yenikayit", 10, 176, 150, 32);
    add->setToolTip(u8("Boş satır ekle"));
    connect(add, &QPushButton::clicked, this, &MergedResults::newRow);
    auto* del = formButton(u8("Öğrenci Sil"), calc, "ogrencisil", 170, 176, 150, 32);
    connect(del, &QPushButton::clicked, this, &MergedResults::deleteRow);

    // The lists.
    auto* reports = new QGroupBox(u8("RAPORLAR"), this);
    reports->setObjectName("raporlar");
    reports->setGeometry(350, 540, 356, 222);
    order_ = new QComboBox(reports);
    order_->setObjectName("siralama");
    order_->setGeometry(10, 24, 220, 26);
    // lists() uses the chosen index directly on listChoices(), so the items have to stay in that
    // order and must not be sorted.
    for (const merged::ListChoice& ch : merged::listChoices()) order_->addItem(ch.caption);
    excel_ = new QCheckBox(u8("Excel"), reports);
    excel_->setObjectName("excel");
    excel_->setGeometry(244, 24, 100, 26);
    const char* listCaptions[] = {"Puan Raporları", "Sıralama Raporları", "Genel Raporlar"};
    for (int k = 1; k <= 3; ++k) {
        auto* b = formButton(u8(listCaptions[k - 1]), reports, "liste", 10, 60 + (k - 1) * 40, 334, 34);
        b->setToolTip(u8("Sınav raporları"));
        // k is passed on as the kind that lists() expects, 1 to 3, in the order of the captions.
        connect(b, &QPushButton::clicked, this, [this, k] { lists(k); });
    }

    // The result SMS.
    auto* sms = new QGroupBox(u8("SMS"), this);
    sms->setObjectName("sms");
    sms->setGeometry(714, 540, 298, 222);
    auto* all = formButton(u8("SMS Gönder"), sms, "smsgonder", 10, 24, 278, 34);
    auto* one = formButton(u8("Öğrenci sonuçlarını SMS gönder"), sms, "smsogrenci", 10, 64, 278, 34);
    connect(all, &QPushButton::clicked, this, [this] { smsgonder(1); });
    connect(one, &QPushButton::clicked, this, [this] { smsgonder(2); });
    // smsChoice() and smsgonder() find the buttons by the ids 1 and 2 given below. With button 1
    // checked at the start there is a valid choice from the beginning.
    smsChoice_ = new QButtonGroup(this);
    const char* choices[] = {"Oluşan tüm puanları", "Yalnızca Bölüm puanlarını"};
    for (int k = 1; k <= 2; ++k) {
        auto* r = new QRadioButton(u8(choices[k - 1]), sms);
        r->setGeometry(14, 110 + (k - 1) * 28, 270, 24);
        smsChoice_->addButton(r, k);
    }
    smsChoice_->button(1)->setChecked(true);
}

// ---------------------------------------------------------------- state

bool MergedResults::empty() const { return table().eof() || model_->rowCount() == 0; }

// Carries the table's record to the grid, the opposite way to the click handler, which moving_
// silences meanwhile. The current column is kept; without a current cell column() is -1 and
// becomes 0.
void MergedResults::showCurrent() {
    moving_ = true;
    showCurrentRecord(grid_, *model_, std::max(0, grid_->currentIndex().column()));
    moving_ = false;
}

// To be called when the rows or their order have changed. A record of 0 means the top, and so does
// a number that go() refuses. Because showCurrent() silences the grid's handler, rowChange() has
// to be called here explicitly.
void MergedResults::rebind(int record) {
    kp::ws().select(ctx().sele1);
    kp::Table& t = table();
    model_->bind(&t);
    if (record == 0 || !t.go(record)) t.goTop();
    showCurrent();
    rowChange();
}

// Repaints the captions, nets, scores and diploma points from the current record. At end of file
// the two lambdas give 0 and empty text and the row's values are blanked, while the "Soru" column
// stays filled, as it belongs to the exam and not to a row.
void MergedResults::rowChange() {
    kp::Table& t = table();
    const bool row = !t.eof();
    auto n = [&t, row](const QString& f) { return row ? columnNumber(t, f) : 0.0; };
    auto s = [&t, row](const char* f) { return row ? kp::trim(columnText(t, u8(f))) : QString(); };
    netsCaption_->setText(row ? kp::rtrim(t.c(u8("isim"))) + u8(" Netler") : QString());
    scoresCaption_->setText(row ? s("sinif") + u8("  ") + s("ogno") + u8("  ") + kp::rtrim(t.c(u8("isim"))) + u8(" Puanlar")
                                : QString());
    // "Soru": the valid questions of each source test (soru_sayi, in the panels' order).
    int position = 0;
    for (int p = 0; p < 6; ++p) {
        const NetPanel& np = kNetPanels[p];
        double dr = 0, dw = 0;
        int r = 0;
        for (const auto& [caption, prefix] : np.tests) {
            // position runs on over all six panels, because soru_sayi is one flat array counted
            // from 1: YGS takes elements 1 to 4, LYS-1 takes 5 and 6, LYS-2 takes 7 to 9. A
            // missing element counts as 0, and 0 leaves the cell blank.
            const int q = int(kp::vars().element(u8("soru_sayi"), ++position).value_or(kp::Value(0.0)).toNumber());
            nets_[size_t(p)]->item(r, 1)->setText(q > 0 ? QString::number(q) : QString());
            const double rights = n(QLatin1String(prefix) + u'd'), wrongs = n(QLatin1String(prefix) + u'y');
            dr += rights;
            dw += wrongs;
            nets_[size_t(p)]->item(r, 2)->setText(row ? QString::number(int(rights)) : QString());
            nets_[size_t(p)]->item(r, 3)->setText(row ? QString::number(int(wrongs)) : QString());
            nets_[size_t(p)]->item(r, 4)->setText(row ? shown(merged::plainNet(rights, wrongs), 2) : QString());
            ++r;
        }
        // After the loop r stands on the row below the last test, which is the TOPLAM row build()
        // added for such panels.
        if (np.total) {
            nets_[size_t(p)]->item(r, 2)->setText(row ? QString::number(int(dr)) : QString());
            nets_[size_t(p)]->item(r, 3)->setText(row ? QString::number(int(dw)) : QString());
            // Four wrongs cancel one right: 20 rights and 6 wrongs give 20 - 1.5 = 18.50. The
            // total is worked out from the sums, not from the rounded nets of the rows above.
            nets_[size_t(p)]->item(r, 4)->setText(row ? shown(dr - dw / 4.0, 2) : QString());
        }
    }
    for (int p = 0; p < 4; ++p) {
        int r = 0;
        for (const auto& [caption, field] : kScorePanels[p].rows)
            scores_[size_t(p)]->item(r++, 1)->setText(row ? shown(n(QLatin1String(field)), 3) : QString());
    }
    // Tables of an earlier layout have no diploma points: 30 counts for every row.
    const double dp = row && t.hasField(u8("diploma")) ? n(u8("diploma")) : (row ? 30.0 : 0.0);
    diploma_->setText(row ? shown(dp, 2) : QString());
}

// Derives the three filter lists anew from the table and puts each box back to its first entry.
// run() needs this because a merge can bring in rows with values the old lists lack.
void MergedResults::okulsinifadet() {
    kp::Table& t = table();
    filter_.reset(t);
    for (int i = 0; i < 3; ++i) {
        filters_[size_t(i)]->clear();
        filters_[size_t(i)]->addItems(filter_.list(i));
        filters_[size_t(i)]->setCurrentIndex(0);
    }
    model_->bind(&t);
    if (t.eof()) t.goTop();
}

// A failure is reported and the grid is still bound again, since the filter may have changed by
// then. A result of false ends the call with the grid left as it is; otherwise the view starts at
// the first row of the new selection.
void MergedResults::chooseFilter(int which, int index) {
    // The list numbers are written into the table: a user who may only look filters without them.
    const kp::Result<bool> chosen = filter_.choose(table(), which, index, yetkiVar(RightExams, LevelSave));
    if (!chosen) kp::dialogs().wait(chosen.message());
    else if (!chosen.value()) return;
    rebind();
    grid_->setFocus();
}

// Runs on opening and after a form or a preview has closed. It drops the typed search text,
// selects sele1 again in case another work area was left selected, and keeps the current record if
// there is one.
void MergedResults::activated() {
    ctx().ara.clear();
    ara_->clear();
    kp::ws().select(ctx().sele1);
    kp::Table& t = table();
    rebind(t.eof() ? 0 : t.recno());
    grid_->setFocus();
}

// ---------------------------------------------------------------- actions

void MergedResults::run() {
    // Without the save right nothing is read or written.
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    Context& c = ctx();
    kp::Table* list = kp::ws().get(c._sinav);
    if (!list) return;
    kp::Variables& v = kp::vars();
    merged::RunInput in;
    // Names and stems come from the aktiflys array that merged::publishMergedExam() fills, with
    // YGS in row 6 to match the slot numbers. A missing element becomes empty text, and runMerge()
    // passes over a source with an empty stem.
    for (int s = 1; s <= 6; ++s) {
        in.ticked[size_t(s)] = ticks_[size_t(s)]->isChecked();
        in.names[size_t(s)] = v.element(u8("aktiflys"), s == 6 ? 6 : s, 1).value_or(kp::Value()).toText();
        in.stems[size_t(s)] = v.element(u8("aktiflys"), s == 6 ? 6 : s, 2).value_or(kp::Value()).toText();
    }
    auto num = [&v](const char* name) { return v.get(u8(name)).value_or(kp::Value(0.0)).toNumber(); };
    // Same order as in merged::defaultNetsOf(); a variable that is not set counts as 0.
    in.nets = {num("tnetv"), num("mnetv"), num("snetv"), num("fnetv")};
    runButton_->hide();
    wait_->show();
    kp::Table& t = table();
    // The merge has to see all rows, so the screen's filter goes; okulsinifadet() below sets the
    // filter boxes back to match.
    t.setFilter({});
    const kp::Status s = merged::runMerge(t, *list, in, [this](int slot, int taken, bool done) {
        paint(counters_[size_t(slot)], done ? kTaken : kTaking);
        counters_[size_t(slot)]->setText(QString::number(taken));
        // Lets the counters repaint during the run while clicks and keys are held back; handled
        // here, they could start another action on the table in the middle of the merge.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    setGlobal(u8("sirano"), kp::Value(17));
    // The screen is refreshed after a failure as well, because some rows may have been written
    // before the error came up.
    if (!s) kp::dialogs().wait(s.message());
    t.setOrder(u8("isimx"));
    t.goTop();
    okulsinifadet();
    wait_->hide();
    runButton_->show();
    rebind();
    grid_->setFocus();
}

// Selects the merged table and sets gelyer before the form opens. hadRow is noted beforehand: if
// the grid was empty, the second rebind() goes to the first row; otherwise activated() keeps the
// record the form left current.
void MergedResults::newRow() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    const bool hadRow = !empty();
    ctx().gelyer = u8("Y");
    kp::ws().select(ctx().sele1);
    openForm(examforms::kManualEntry, this);
    activated();
    if (!hadRow) rebind();
}

void MergedResults::deleteRow() {
    kp::Table& t = table();
    if (!yetkiKontrol(RightExams, LevelDelete)) return;
    // At end of file 25 blanks stand in for the name. The question still appears, but the t.eof()
    // test after it ends the call whatever the answer.
    const QString name = t.eof() ? QString(25, u' ') : t.c(u8("isim"));
    if (kp::dialogs().message(rowDeleteQuestion(name), kp::Buttons::OkCancel, rowDeleteTitle(), kp::Icon::Question,
                              kp::Answer::Ok) != kp::Answer::Ok || t.eof())
        return;
    if (kp::Status s = t.deleteRecord(); !s) kp::dialogs().wait(s.message());
    // Leaves the deleted record for the next one, or for the last one if there is none behind it.
    // If the table is empty now, rebind() gets 0.
    t.skip();
    if (t.eof()) t.goBottom();
    rebind(t.eof() ? 0 : t.recno());
    grid_->setFocus();
}

// kind picks the title and the layout, while the entry chosen in order_ picks the rows and the
// sort field.
void MergedResults::lists(int kind) {
    if (empty()) return;
    // With nothing selected currentIndex() is -1, which becomes entry 0.
    const int index = std::clamp(order_->currentIndex(), 0, 11);
    const merged::ListChoice& ch = merged::listChoices().at(size_t(index));
    kp::Table& t = table();
    const int here = t.recno();
    const kp::Status built = merged::buildListCursor(t, ch, filter_.filter());
    // Building the cursor moves the pointer and adds a table to the workspace, so the work area
    // and the row are put back before an error can end the call.
    kp::ws().select(ctx().sele1);
    t.go(here);
    if (!built) {
        kp::dialogs().wait(built.message());
        return;
    }
    ctx().baslik = merged::listTitle(kind == 1 ? ch.scoreTitle : kind == 2 ? ch.rankTitle : ch.generalTitle);
    // Needed by the ranking list only, and set before the preview, which gets the globals through
    // ProgramEnv.
    if (kind == 2) setGlobal(u8("puanturu"), kp::Value(ch.puanturu));
    kp::Table& sinav1 = kp::ws()[u8("sinav1")];
    // The general list takes no notice of the Excel tick and goes to the preview. An empty file
    // name ends the export without a message.
    if (kind != 3 && excel_->isChecked()) {
        const QString chosen = kp::askXlsxFile(u8("Excel Dosya Adı"), u8("liste.xls"));
        if (chosen.isEmpty()) return;
        if (kp::Status s = kp::tellXlsxWritten(kp::writeTableXlsx(chosen, sinav1), chosen); !s) kp::dialogs().wait(s.message());
        return;
    }
    const char* layouts[] = {"yazici\\List_ygs_lys", "yazici\\List_ygs_lys_sira", "yazici\\karne_birlesik2"};
    kp::report::ReportRun report{QLatin1String(layouts[kind - 1])};
    // The report receives only a pointer to this object, so it has to live until preview()
    // returns.
    const ProgramEnv globals;
    report.setTable(u8("sinav1")).setGlobals(&globals);
    (void)report.preview(this);
    activated();
}

void MergedResults::reportCards() {
    if (empty()) return;
    kp::Table& t = table();
    const int here = t.recno();
    const kp::Status built = merged::buildCardCursor(t, filter_.filter());
    kp::ws().select(ctx().sele1);
    t.go(here);
    if (!built) {
        kp::dialogs().wait(built.message());
        return;
    }
    // The report cards stay open beside this screen and print from the sinav1 of the moment.
    openForm(examforms::kReportCards, this);
    // The form may have left another work area selected or the pointer elsewhere; here brings back
    // the row the user came from.
    kp::ws().select(ctx().sele1);
    t.go(here);
    activated();
}

void MergedResults::smsgonder(int which) {
    if (empty()) return;
    const Context& c = ctx();
    const merged::SmsChoice choice = smsChoice_->checkedId() == 2 ? merged::SmsChoice::StreamOnly : merged::SmsChoice::All;
    const kp::Status built = merged::buildSmsCursor(table(), which == 2, c.aktiftar, c.aktifsinav, choice);
    // buildSmsCursor() lifts the filter and goes to the top record even when it fails later, so
    // the grid is bound again before the status is looked at.
    rebind();
    if (!built) {
        kp::dialogs().wait(built.message());
        return;
    }
    ctx().mesajkim = u8("sinav");
    // The SMS form is opened with the new cursor as the selected work area; activated() goes back
    // to sele1 afterwards.
    kp::ws().select(u8("sill"));
    openForm(u8("sms4"), this);
    activated();
}

// ---------------------------------------------------------------- keys

bool MergedResults::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        // NotMine leaves the key to the view, and Ignored swallows it. Otherwise the search text
        // and the table's record may have changed, so the box, the grid and the panels are brought
        // up to date by hand, showCurrent() having silenced the grid's handler.
        const TypeAhead r = typeAheadPress(static_cast<QKeyEvent*>(event), ctx().ara, table());
        if (r == TypeAhead::NotMine) return false;
        if (r == TypeAhead::Ignored) return true;
        ara_->setText(ctx().ara);
        showCurrent();
        rowChange();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void MergedResults::keyPressEvent(QKeyEvent* e) {
    // Closes with accept() where QDialog itself would reject; mergedResults() does not look at the
    // result, so both end the screen alike.
    if (e->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void mergedResults(QWidget* parent) {
    {
        // The inner block destroys the screen, and with it the model bound to the merged table,
        // before that table is closed. Closing and going back to the exam list also happen when
        // the screen could not be opened.
        MergedResults screen(parent);
        if (screen.opened()) screen.exec();
    }
    kp::ws().close(ctx().sele1);
    kp::ws().select(ctx()._sinav);
}

}  // namespace kc
