/*
 * Builds the dialog that places an event's candidates into sessions and halls and shows the state
 * before and after a run. Data reaches the screen through refresh(): it reads sessions, halls and
 * entrants, derives the four figures and rebuilds both grids, walking the candidate table itself
 * for the first one. The scope choice affects the figures, so toggling it refreshes, while the
 * grouping choice is read when a run starts. start() checks the right, confirms a full
 * redistribution, calls distribute() and refreshes on success and failure alike. runDistribution()
 * opens the data first, because the constructor already ends in refresh().
 */
#include "seating/distributionform.h"

#include <QButtonGroup>
#include <QColor>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <tuple>

#include "core/context.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::seating {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }

// The item has no owner here; setItem() hands it to the table, which deletes it when the row goes.
// Numbers are right-aligned so that their digits line up.
QTableWidgetItem* cell(const QString& text, bool number = false) {
    auto* item = new QTableWidgetItem(text);
    if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// A framed pair of choices, the first one chosen.
std::pair<QRadioButton*, QRadioButton*> choice(QWidget* parent, const char* name, const QString& first,
                                               const QString& second, int x, int y, int w) {
    auto* box = new QGroupBox(parent);
    box->setObjectName(name);
    box->setGeometry(x, y, w, 62);
    auto* a = new QRadioButton(first, box);
    auto* b = new QRadioButton(second, box);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->addWidget(a);
    layout->addWidget(b);
    // The group and both buttons belong to the box, so the pair lives as long as its frame and is
    // exclusive only within it. The two pairs on the form can therefore be set independently.
    auto* group = new QButtonGroup(box);
    group->addButton(a);
    group->addButton(b);
    a->setChecked(true);
    return {a, b};
}
}  // namespace

DistributionForm::DistributionForm(QWidget* parent) : QDialog(parent) {
    setObjectName("sts_dagit");
    setWindowTitle(u8("Sınav Öğrenci Dağıtım İşlemleri"));
    setFixedSize(1000, 660);
    QLabel* heading = placeLabel(u8("Sınav Öğrenci Dağıtım İşlemleri"), this, 12, 8, 600, 26);
    heading->setStyleSheet("font-size: 15pt; font-weight: bold;");
    QLabel* event = placeLabel(ctx().aktifsinav + u' ' + ctx().aktifacik, this, 12, 38, 760, 22);
    event->setObjectName("sinav");
    event->setStyleSheet("font-size: 11pt; font-weight: bold; color: #1f4e8c;");
    closePictureButton(this, 956, 6);

    std::tie(undistributed_, all_) = choice(this, "kapsam", u8("Yalnızca dağıtım yapılmayanları dağıt"),
                                           u8("Tüm Öğrencileri tekrar dağıt"), 12, 68, 320);
    std::tie(byLevel_, byClass_) = choice(this, "gruplama", u8("Sınıf seviyelerine göre dağıt"),
                                         u8("Sınıflara göre dağıt"), 344, 68, 280);
    // Listening to one button is enough: the pair is exclusive, so choosing the other toggles this
    // one off. choice() has made its initial selection before this connection exists, so refresh()
    // does not run while the boxes and grids below are still null.
    connect(all_, &QRadioButton::toggled, this, [this] { refresh(); });
    start_ = formButton(u8("Dağıtımı Başlat"), this, "baslat", 646, 80, 180, 40);
    start_->setStyleSheet("font-weight: bold;");
    connect(start_, &QPushButton::clicked, this, [this] { start(); });

    captionLabel(u8("Sınava Girecek Toplam Öğrenci Sayısı"), this, 12, 142, 270);
    total_ = displayBox(this, "toplam", 288, 143, 70);
    captionLabel(u8("Sınav Salonları Toplam Oturum Kapasitesi"), this, 380, 142, 300);
    capacity_ = displayBox(this, "kapasite", 686, 143, 70);
    captionLabel(u8("Dağıtımı Yapılmış"), this, 12, 172, 270);
    distributed_ = displayBox(this, "yapilmis", 288, 173, 70);
    captionLabel(u8("Dağıtımı Yapılacak"), this, 380, 172, 300);
    toDistribute_ = displayBox(this, "yapilacak", 686, 173, 70);
    for (QLineEdit* box : {total_, capacity_, distributed_, toDistribute_}) box->setAlignment(Qt::AlignRight);

    candidates_ = listGrid(this, "adaylar", 7,
                           {u8("No"), u8("Adı Soyadı"), u8("Sınıfı"), u8("Seviyesi"), u8("Sınav Tarihi"), u8("Saati"),
                            u8("Sınav Salonu")});
    candidates_->setGeometry(12, 210, 586, 438);
    const int cw[7] = {48, 170, 70, 56, 80, 46, 96};
    for (int c = 0; c < 7; ++c) candidates_->setColumnWidth(c, cw[c]);
    candidates_->horizontalHeader()->setStretchLastSection(true);
    sessions_ = listGrid(this, "seanslar", 6, {u8("Tarih"), u8("Saat"), u8("Salon"), u8("Kapasite"), u8("Dolu"), u8("Boş")});
    sessions_->setGeometry(610, 210, 378, 438);
    const int sw[6] = {80, 46, 100, 56, 40, 40};
    for (int c = 0; c < 6; ++c) sessions_->setColumnWidth(c, sw[c]);
    sessions_->horizontalHeader()->setStretchLastSection(true);
    refresh();
}

DistributionScope DistributionForm::scope() const {
    return all_->isChecked() ? DistributionScope::All : DistributionScope::Undistributed;
}

// Read when a run starts; the figures in refresh() depend on the scope alone.
DistributionGroup DistributionForm::group() const {
    return byClass_->isChecked() ? DistributionGroup::ByClass : DistributionGroup::ByLevel;
}

// The session list comes first because halls and entrants are both derived from it. Session
// numbers used below are positions in this very list, so all three must come from the same pass.
void DistributionForm::refresh() {
    const std::vector<Session> sessionList = sessions(events());
    const std::vector<Hall> halls = countedHalls(sessionList);
    const std::vector<Entrant> entrants = readEntrants(sessionList, halls);
    const DistributionFigures f = distributionFigures(entrants, sessionList, halls, scope());
    total_->setText(QString::number(f.total));
    distributed_->setText(QString::number(f.distributed));
    toDistribute_->setText(QString::number(f.toDistribute));
    capacity_->setText(QString::number(f.capacity));

    // The candidates in record order; the ones not distributed on a pale background.
    kp::Table& t = candidates();
    // The walk below moves the table's own record pointer, so the position is kept here and put
    // back afterwards.
    const int keep = t.recno();
    candidates_->setRowCount(0);
    // Counts records in step with the walk: entrants[i] is taken to be the i-th record from the
    // top. Skipping a record here without advancing i would colour the wrong rows.
    size_t i = 0;
    for (t.goTop(); !t.eof(); t.skip(), ++i) {
        const int r = candidates_->rowCount();
        candidates_->insertRow(r);
        const QDate d = t.d("sinavtar");
        candidates_->setItem(r, 0, cell(QString::number(int(t.n("sira"))), true));
        candidates_->setItem(r, 1, cell(kp::trim(t.c("adisoyadi"))));
        candidates_->setItem(r, 2, cell(kp::trim(t.c("sinif"))));
        const int level = classLevel(t.c("sinif"));
        // A class that yields no level above 0 leaves the cell blank instead of showing 0.
        candidates_->setItem(r, 3, cell(level > 0 ? QString::number(level) : QString(), true));
        candidates_->setItem(r, 4, cell(d.isValid() ? kp::dmy(d) : QString()));
        candidates_->setItem(r, 5, cell(kp::trim(t.c("saat"))));
        candidates_->setItem(r, 6, cell(kp::trim(t.c("salon"))));
        if (i < entrants.size() && !entrants[i].placed())
            for (int c = 0; c < 7; ++c) candidates_->item(r, c)->setBackground(QColor(255, 244, 214));
    }
    // If the kept record cannot be reached again, the table is left on its first record, not at
    // the end where the walk stopped.
    if (!t.go(keep)) t.goTop();

    // Every session with every hall the distribution may use.
    sessions_->setRowCount(0);
    // These are positions in halls, not hall numbers, hence the lookup below.
    const std::vector<int> usable = usableHalls(halls);
    for (int s : realSessions(sessionList))
        for (int h : usable) {
            const Hall& hall = halls[size_t(h)];
            // A hall whose count list is shorter than the session list has nobody counted for the
            // later sessions, so it shows 0 full.
            const int full = size_t(s) < hall.counts.size() ? hall.counts[size_t(s)] : 0;
            const int r = sessions_->rowCount();
            sessions_->insertRow(r);
            sessions_->setItem(r, 0, cell(kp::dmy(sessionList[size_t(s)].date)));
            sessions_->setItem(r, 1, cell(kp::trim(sessionList[size_t(s)].time)));
            sessions_->setItem(r, 2, cell(kp::trim(hall.name)));
            sessions_->setItem(r, 3, cell(QString::number(hall.capacity), true));
            sessions_->setItem(r, 4, cell(QString::number(full), true));
            // Free seats are a plain difference: capacity 30 with 12 full gives 18, and more
            // candidates than seats gives a negative number.
            sessions_->setItem(r, 5, cell(QString::number(hall.capacity - full), true));
        }
}

// The right is checked before the question, so a user without it is not asked to confirm. Placing
// only the undistributed candidates needs no confirmation.
void DistributionForm::start() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    if (scope() == DistributionScope::All &&
        kp::dialogs().message(redistributeQuestion(), kp::Buttons::OkCancel) != kp::Answer::Ok)
        return;
    // An error and a partial success are told apart: an error shows its own message as a warning,
    // while a finished run that left, say, 3 candidates unplaced shows the normal result text with
    // a warning icon.
    const kp::Result<DistributionResult> r = distribute(scope(), group());
    if (r) kp::dialogs().message(distributionMessage(r.value()), kp::Buttons::Ok, windowTitle(),
                                 r.value().unplaced > 0 ? kp::Icon::Warning : kp::Icon::Info);
    else showWarning(windowTitle(), r.message());
    refresh();
}

void runDistribution(QWidget* parent) {
    if (kp::Status s = openDistribution(); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    DistributionForm f(parent);
    f.exec();
}

}  // namespace kc::seating
