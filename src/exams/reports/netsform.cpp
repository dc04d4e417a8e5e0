/*
 * Builds the window with one student's nets on the left and scores on the right, and saves typed
 * scores for the exams that allow them. puansira checks rights and the open table before
 * constructing the form, which relies on both. The constructor remembers the record it shows, and
 * save returns to that record, reads all six boxes and hands them to the nets functions.
 */
#include "exams/reports/netsform.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/context.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "exams/reading/examtables.h"
#include "exams/reports/nets.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Each step of grow adds one point to the font and two pixels to the height: grow 1 gives 24
// pixels.
QLabel* boldLabel(const QString& text, QWidget* parent, const char* name, int x, int y, int w, int grow) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(x, y, w, 22 + grow * 2);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + grow);
    l->setFont(f);
    return l;
}

QString scoreText(double v) { return kp::trim(kp::str(v, 10, 3)); }

}  // namespace

NetsForm::NetsForm(QWidget* parent) : QDialog(parent) {
    setObjectName("puansira");
    setWindowTitle(u8("NETLER VE PUANLAR"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(760, 560);
    const Context& c = ctx();
    // Uses the table without a check of its own; resultScreenMayOpen has made sure it is there.
    kp::Table& t = kp::ws()[c.sele1];
    // Record numbers start at 1, so 0 can mean that there was no row; save then writes nothing.
    record_ = t.eof() ? 0 : t.recno();

    screenTitle(u8("NETLER VE PUANLAR"), this, 12, 8, 400);
    boldLabel(c.sinsinbaslik, this, "sinsinbaslik", 12, 40, 640, 1);
    examLine(this, 12, 66, 640);
    boldLabel(nets::studentLine(t), this, "xisim", 12, 90, 640, 1)->setStyleSheet(u8("color: #1f3c88;"));
    helpPictureButton(this, 690, 8, {98});
    closePictureButton(this, 724, 8);

    const std::vector<nets::NetRow> rows = nets::netRows(t);
    list_ = new QTableWidget(int(rows.size()), 5, this);
    list_->setObjectName("gpuan");
    list_->setGeometry(12, 124, 400, 420);
    list_->setHorizontalHeaderLabels({u8("Test"), u8("Soru"), u8("Doğru"), u8("Yanlış"), u8("Net")});
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(20);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setColumnWidth(0, 170);
    for (int col = 1; col < 5; ++col) list_->setColumnWidth(col, 54);
    for (int r = 0; r < int(rows.size()); ++r) {
        const nets::NetRow& n = rows[size_t(r)];
        // Sub-tests are indented by three blanks under their test.
        const QStringList cells = {n.test ? n.ders : u8("   ") + n.ders, QString::number(n.soru), QString::number(n.dogru),
                                   QString::number(n.yanlis), kp::trim(kp::str(n.net, 8, 2))};
        for (int col = 0; col < 5; ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            if (col > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setBackground(n.test ? QColor(255, 255, 160) : QColor(Qt::white));
            if (n.test) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            list_->setItem(r, col, item);
        }
    }

    // One pair of boxes per score type; the first six take typed scores where they are kept.
    const bool typed = nets::typedScoresOffered(c.aktifsinav);
    // Ten boxes are made whatever maxpuan is, and the surplus ones are hidden, so scores_ always
    // has the first six entries that save indexes.
    for (int p = 1; p <= 10; ++p) {
        const int y = 124 + (p - 1) * 30;
        auto* name = displayBox(this, qPrintable(QStringLiteral("puanadi%1").arg(p)), 426, y, 200);
        name->setText(kp::trim(c.r_puanlar.value(p)));
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("puan%1").arg(p));
        box->setGeometry(632, y, 116, 24);
        box->setAlignment(Qt::AlignRight);
        // A typed score takes what its field holds (no sign).
        if (typed && p <= 6) bindToField(box, t, u"puan"_qs + QString::number(p) + u'0', {false, false});
        // The column name is the score number followed by 0: puan10 for the first, puan100 for the
        // tenth.
        box->setText(scoreText(columnNumber(t, (u"puan"_qs + QString::number(p) + u'0'))));
        box->setReadOnly(!(typed && p <= 6));
        if (box->isReadOnly()) box->setStyleSheet(u8("background: #f0f0f0;"));
        const bool shown = p <= c.maxpuan;
        name->setVisible(shown);
        box->setVisible(shown);
        scores_.push_back(box);
    }
    save_ = formButton(u8("YGS puanlarını kaydet"), this, "kaydet", 426, 430, 322, 32);
    save_->setVisible(typed);
    connect(save_, &QPushButton::clicked, this, &NetsForm::save);
}

void NetsForm::save() {
    // Boxes 1 to 6 are bound to fields just for these exams, and takeBox below reads those same
    // boxes.
    if (!nets::typedScoresOffered(ctx().aktifsinav)) return;
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    if (record_ == 0) return;
    kp::Table& t = kp::ws()[ctx().sele1];
    // The six scores are read as their fields take them before any is written.
    std::vector<double> values;
    for (int p = 1; p <= 6; ++p) {
        const auto score = takeBox(scores_[size_t(p - 1)]);
        // One box that yields no value ends the save with nothing written.
        if (!score) return;
        values.push_back(score->number.toDouble());
    }
    // The table is shared through the workspace and may stand elsewhere by now; without this the
    // scores could land on another student's row.
    if (!t.go(record_)) return;
    if (kp::Status s = nets::saveTypedScores(t, values); !s) kp::dialogs().wait(s.message());
}

// Runs modally, so the form on the stack lives until the window is closed.
void puansira(QWidget* parent) {
    if (!resultScreenMayOpen()) return;
    NetsForm f(parent);
    f.exec();
}

QLabel* screenTitle(const QString& text, QWidget* parent, int x, int y, int w) {
    // Size step 5 would make the label 32 pixels high; the next line sets it to 30.
    auto* l = boldLabel(text, parent, "baslik", x, y, w, 5);
    l->setFixedHeight(30);
    return l;
}

QLabel* examLine(QWidget* parent, int x, int y, int w) {
    const Context& c = ctx();
    auto* l = new QLabel(kp::dmy(c.aktiftar) + u8("  ") + kp::rtrim(c.aktifsinav) + u8("  ") + kp::rtrim(c.aktifacik), parent);
    l->setObjectName("sinav");
    l->setGeometry(x, y, w, 20);
    return l;
}

// The rights are checked first, and the table is looked up just when they are granted.
bool resultScreenMayOpen() { return yetkiKontrol(RightExams, LevelLook) && kp::ws().get(ctx().sele1); }

}  // namespace kc
