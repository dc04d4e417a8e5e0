/*
 * Turns the shipped help text into topics, writes the missing ones into the table `yardim`, and
 * shows them in a dialog. Topic n lives in record n of that table, and both the writing and the
 * showing rest on this. yargit stores the wanted numbers with setHelpTopics before it builds the
 * dialog, whose constructor reads them back and opens the table; after that each topic button goes
 * through showTopic. The selected table is put back after the start-up writing and after the
 * dialog closes.
 */
#include "core/helpviewer.h"

#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/formkit.h"
#include "core/catalogue.h"
#include "core/procs.h"
#include "core/procs_globals.h"
#include "core/settings.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper stands outside kc.
static void initHelpResource() { Q_INIT_RESOURCE(kurum_help); }

namespace kc {

namespace {

const QString kTitle = QStringLiteral("yardimadi");
const QString kText = QStringLiteral("yardimlar");
// A value of 0 here marks a row whose topic number is not yet written; the viewer fills it in when
// it reaches such a row.
const QString kNo = QStringLiteral("y_no");

}  // namespace

// The help file: topics introduced by a line "@@ <number> | <title>", the text below it up to the
// next topic line; lines beginning with "#" before the first topic are comments. Trailing empty
// lines of a text are dropped.
kp::Result<std::vector<HelpTopic>> shippedHelpTopics() {
    initHelpResource();
    QFile f(QStringLiteral(":/help/yardim.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return kp::Status::error(QStringLiteral("Yardım metinleri programda bulunamadı."));
    std::vector<HelpTopic> topics;
    QStringList body;
    // Closes the topic read last: the collected lines become its text, without blank lines at
    // either end. It runs at each topic line and once more after the loop, or the last topic would
    // have no text.
    auto finish = [&] {
        if (topics.empty()) return;
        while (!body.isEmpty() && body.last().trimmed().isEmpty()) body.removeLast();
        while (!body.isEmpty() && body.first().trimmed().isEmpty()) body.removeFirst();
        topics.back().text = body.join(u'\n');
        body.clear();
    };
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.startsWith(QLatin1String("@@"))) {
            finish();
            const QString head = line.mid(2);
            const int bar = head.indexOf(u'|');
            HelpTopic t;
            // "@@ 12 | Kayıt" gives number 12 and title "Kayıt". Without a bar, left(-1) returns
            // the whole of `head`, so "@@ 12" still gives 12, with an empty title.
            t.number = head.left(bar).trimmed().toInt();
            t.title = bar >= 0 ? head.mid(bar + 1).trimmed() : QString();
            if (t.number > 0) topics.push_back(t);
            continue;
        }
        if (topics.empty()) continue;  // comments before the first topic
        body << line;
    }
    finish();
    return topics;
}

// A failed write ends the loop but not the clean-up: record pointer and selected table are put
// back before the status is returned.
kp::Status shipYardim() {
    auto topics = shippedHelpTopics();
    if (!topics) return topics.status();
    const QString keep = kp::ws().selectedAlias();
    auto st = dosyaac(QStringLiteral("yardim"), DataFolder);
    if (st) {
        kp::Table& t = kp::ws()[QStringLiteral("yardim")];
        const int rec = t.recno();
        // With 30 rows and topic 33, three rows are appended first; rows 31 and 32 stay blank
        // until their own topics come.
        for (const HelpTopic& h : topics.value()) {
            while (st && t.reccount() < h.number) st = t.append();
            if (!st) break;
            if (!t.go(h.number)) continue;  // a deleted row: left alone
            // Only a missing topic is written: one the office has changed is its own and stays.
            if (!kp::trim(t.c(kTitle)).isEmpty() || !t.memo(kText).trimmed().isEmpty()) continue;
            std::vector<std::pair<QString, kp::Value>> v;
            v.emplace_back(kTitle, kp::Value(h.title));
            v.emplace_back(kText, kp::Value(h.text));
            if (qRound(t.n(kNo)) != h.number) v.emplace_back(kNo, kp::Value(h.number));
            st = t.replace(v);
            if (!st) break;
        }
        // When the old record cannot be reached, the pointer goes past the last row instead.
        if (!t.go(rec)) t.goBottom(), t.skip(1);
    }
    if (!keep.isEmpty()) kp::ws().select(keep);
    return st;
}

HelpWebLink helpWebLink(int i) {
    const QString key = QStringLiteral("yardim_web%1_").arg(i);
    HelpWebLink link{installationValue(key + QStringLiteral("baslik")), installationValue(key + QStringLiteral("adres"))};
    // One filled value is enough to skip the settings rows, so a caption from one place is not
    // paired with an address from the other.
    if (!link.caption.isEmpty() || !link.address.isEmpty()) return link;
    // An installation that kept them in the settings rows before.
    if (auto st = dosyaac(QStringLiteral("sabitler"), DataFolder); st) {
        kp::Table& s = kp::ws()[QStringLiteral("sabitler")];
        const int rec = s.recno();
        if (s.go(i == 1 ? kHelpWebRow1 : kHelpWebRow2))
            link = {kp::trim(s.c(QStringLiteral("sabit_a"))), kp::trim(s.c(QStringLiteral("sabit_d")))};
        if (!s.go(rec)) s.goBottom(), s.skip(1);
    }
    return link;
}

HelpViewer::HelpViewer(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("ayardim"));
    resize(760, 520);
    auto* outer = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        web_[i] = new QPushButton(this);
        web_[i]->setObjectName(QStringLiteral("web%1").arg(i + 1));
        // Keeps Enter in the dialog from pressing this button.
        web_[i]->setAutoDefault(false);
        web_[i]->hide();
        top->addWidget(web_[i]);
        // Only `i` is captured; the address is looked up at the click, because webAddress_ is
        // filled further down.
        connect(web_[i], &QPushButton::clicked, this, [this, i] {
            if (webAddressOk(webAddress_[i])) (void)kp::dialogs().openWebPage(webAddress_[i]);
        });
    }
    top->addStretch();
    close_ = kapatButton(this);
    top->addWidget(close_);
    outer->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* buttons = new QVBoxLayout;
    for (int i = 0; i < 9; ++i) {
        topics_[i] = new QPushButton(this);
        topics_[i]->setObjectName(QStringLiteral("konu%1").arg(i + 1));
        topics_[i]->setAutoDefault(false);
        topics_[i]->setCheckable(true);  // the shown topic's button stays pressed
        topics_[i]->hide();
        buttons->addWidget(topics_[i]);
        connect(topics_[i], &QPushButton::clicked, this, [this, i] { showTopic(topicNo_[i]); });
    }
    buttons->addStretch();
    middle->addLayout(buttons, 1);
    auto* right = new QVBoxLayout;
    title_ = new QLineEdit(this);
    title_->setObjectName(QStringLiteral("baslik"));
    title_->setReadOnly(true);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("metin"));
    text_->setReadOnly(true);
    right->addWidget(title_);
    right->addWidget(text_, 1);
    middle->addLayout(right, 3);
    outer->addLayout(middle, 1);

    // The viewer only reads the texts (start-up writes the shipped ones); the one thing it writes
    // is a row's missing topic number, and a failed write there leaves the topic shown.
    for (int i = 0; i < 2; ++i) {
        const HelpWebLink link = helpWebLink(i + 1);
        if (link.caption.isEmpty() || !webAddressOk(link.address)) continue;
        web_[i]->setText(link.caption);
        webAddress_[i] = link.address;
        web_[i]->show();
    }
    // The dialog still opens after this message, with empty boxes and no topic buttons.
    if (auto st = dosyaac(QStringLiteral("yardim"), DataFolder); !st) {
        kp::dialogs().message(st.message(), kp::Buttons::Ok, QString(), kp::Icon::Warning);
        return;
    }
    kp::Table& t = kp::ws()[QStringLiteral("yardim")];
    const std::array<int, 9> wanted = helpTopics();
    int first = 0;
    for (int i = 0; i < 9; ++i) {
        const int n = wanted[i];
        // A topic beyond the last row of the table has no text: its place stays empty.
        if (n <= 0 || !t.go(n)) continue;
        topicNo_[i] = n;
        topics_[i]->setText(kp::trim(t.c(kTitle)));
        topics_[i]->show();
        if (qRound(t.n(kNo)) == 0) (void)t.replace(kNo, kp::Value(n));  // held elsewhere: shown anyway
        // Remembers the first topic that has a row, which need not be the first one asked for:
        // with 0, 400, 12 and a table of 50 rows it is 12, in place 3.
        if (first == 0) first = n;
    }
    // When no place was filled, the default topic is shown without any button pressed.
    showTopic(first > 0 ? first : kDefaultHelpTopic);
}

void HelpViewer::showTopic(int n) {
    kp::Table* t = kp::ws().get(QStringLiteral("yardim"));
    if (!t || !t->go(n)) {
        title_->clear();
        text_->clear();
        shown_ = 0;
        return;
    }
    if (qRound(t->n(kNo)) == 0) (void)t->replace(kNo, kp::Value(n));
    shown_ = n;
    // A click toggles a checkable button, so clicking the topic already shown would release it;
    // setting all nine here presses it again.
    for (int i = 0; i < 9; ++i) topics_[i]->setChecked(topicNo_[i] == n);
    title_->setText(kp::rtrim(t->c(kTitle)));
    text_->setPlainText(t->memo(kText));
}

void yargit(const std::vector<int>& topics, QWidget* parent) {
    std::array<int, 9> places{};
    // Numbers past the ninth are dropped, negative ones become 0, and places not handed in stay 0.
    for (size_t i = 0; i < places.size() && i < topics.size(); ++i) places[i] = std::max(0, topics[i]);
    setHelpTopics(places);
    const QString keep = kp::ws().selectedAlias();
    {
        HelpViewer viewer(parent);
        viewer.exec();
    }
    // The viewer is destroyed by now, so nothing it does can change the selection after this.
    if (!keep.isEmpty()) kp::ws().select(keep);
}

}  // namespace kc
