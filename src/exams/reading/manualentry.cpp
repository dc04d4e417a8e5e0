/*
 * Builds a fixed-size dialog over the results table in sele1 and writes what was typed through
 * saveEntry. The constructor chooses between an answer-string layout and a YGS panel of rights,
 * wrongs and scores, and creates the boxes through addBox, which enters them in the maps by field
 * name. Those maps drive the rest: the event filter colours captions of changed boxes, and save
 * collects the boxes of the fields the table has at that moment. The table and the exam values in
 * the context must be ready before the dialog is constructed.
 */
#include "exams/reading/manualentry.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/context.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "exams/reading/examtables.h"
#include "exams/reading/results.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
const QColor kMarked(255, 255, 0);
}  // namespace

ManualEntry::ManualEntry(QWidget* parent) : QDialog(parent) {
    Context& c = ctx();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1000, 720);
    setObjectName("manuald2");
    // Any gelyer other than "D" means a new row, and save passes this choice on to saveEntry.
    newRow_ = c.gelyer != u8("D");
    kp::ws().select(c.sele1);
    kp::Table* t = kp::ws().get(c.sele1);
    // Boxes are filled only when an existing row is edited and the table stands on one; otherwise
    // they start empty.
    const bool fill = t && !newRow_ && !t->eof();
    ygs_ = ygsEntryVariant(c.ak_sinav, c.aktifsinav);

    auto* title = new QLabel(u8("MANUEL BİLGİ GİRİŞİ"), this);
    title->setGeometry(16, 6, 400, 28);
    QFont tf = title->font();
    tf.setPointSize(tf.pointSize() + 4);
    tf.setBold(true);
    title->setFont(tf);
    auto* heading = new QLabel(c.sinsinbaslik, this);
    heading->setGeometry(16, 36, 700, 20);
    auto* exam = new QLabel(kp::dmy(c.aktiftar) + u8("  ") + kp::rtrim(c.aktifsinav) + u8("  ") + kp::rtrim(c.aktifacik), this);
    exam->setGeometry(16, 56, 700, 20);
    auto* help = new QToolButton(this);
    help->setObjectName("yardim");
    help->setText(u8("?"));
    help->setToolTip(u8("Yardım"));
    help->setGeometry(920, 6, 32, 32);
    connect(help, &QToolButton::clicked, this, [this] {
        ctx().yardim_no = {81};
        openForm(u8("yargit"), this);
    });
    closePictureButton(this, 960, 4);

    // The identity block, two columns; only the fields the table has.
    const std::vector<EntryField> fields = t ? identityFields(*t) : std::vector<EntryField>{};
    for (size_t i = 0; i < fields.size(); ++i) {
        const EntryField& f = fields[i];
        // Fields run left, right, then down: index 0 and 1 share the first line, index 2 starts
        // the second.
        const int col = int(i) % 2, row = int(i) / 2;
        QLineEdit* b = addBox(f.field, f.caption, f.width, this, 16 + col * 420, 88 + row * 30, 120, std::max(40, f.width * 11), true);
        if (fill) b->setText(kp::rtrim(t->c(f.field)));
    }
    // Rounds up to whole lines: 5 fields take 3 lines, so the next block starts at 88 + 90 + 8 =
    // 186.
    int y = 88 + int((fields.size() + 1) / 2) * 30 + 8;

    // Type 1: the booklet letter of each test.
    const QStringList booklets = c.ak_sinav == 1 && t ? bookletFields(*t) : QStringList();
    for (int i = 0; i < booklets.size(); ++i) {
        QLineEdit* b = addBox(booklets[i], booklets[i], 3, this, 16 + i * 110, y, 40, 50, false);
        if (fill) b->setText(kp::trim(t->c(booklets[i])));
    }
    if (!booklets.isEmpty()) y += 34;

    // Only one branch runs, so either save_ or ygsSave_ stays null, and ruler_ is null in the YGS
    // layout.
    if (ygs_) {
        auto* panel = new QGroupBox(this);
        panel->setObjectName("ygs");
        panel->setGeometry(16, y, 620, 290);
        placeLabel(u8("Doğru"), panel, 140, 8, 60);
        placeLabel(u8("Yanlış"), panel, 210, 8, 60);
        const char* tests[] = {"Türkçe", "MAtematik", "Sosyal", "Fen"};
        for (int i = 1; i <= 4; ++i) {
            placeLabel(u8(tests[i - 1]), panel, 10, 4 + i * 30, 120);
            // The closing "0" is added after arg() because "%10" inside the pattern would be read
            // as place marker 10. For i = 1 the names are testd10 and testy10, which must match
            // the names in ygsFields for filling and saving.
            addBox(QStringLiteral("testd%1").arg(i) + u'0', QString(), 2, panel, 140, 4 + i * 30, 0, 50, false);
            addBox(QStringLiteral("testy%1").arg(i) + u'0', QString(), 2, panel, 210, 4 + i * 30, 0, 50, false);
        }
        for (int p = 1; p <= 6; ++p)
            addBox(QStringLiteral("puan%1").arg(p) + u'0', QStringLiteral("YGS - %1").arg(p), 7, panel, 300, 4 + p * 30, 80, 100, false);
        // The boxes start with the current row's values in both modes.
        if (t && !t->eof())
            for (const QString& f : ygsFields())
                if (QLineEdit* b = boxes_.value(f)) b->setText(kp::trim(columnText(*t, f)));
        ygsSave_ = formButton(u8("Kaydet"), panel, "ygskaydet", 300, 246, 120, 30);
        connect(ygsSave_, &QPushButton::clicked, this, [this] { save(true); });
    } else {
        const int most = largestTest();
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPointSize(9);
        // The width is measured in the font the boxes use, so a full answer string fits; 820
        // pixels is the limit, and a longer text scrolls inside its box.
        const int boxW = std::min(820, QFontMetrics(mono).horizontalAdvance(QString(std::max(most, 1), u'0')) + 12);
        ruler_ = new QLabel(rulerText(most), this);
        ruler_->setObjectName("cetvel");
        ruler_->setFont(mono);
        // The boxes start at 16 + 136 + 6 = 158. The ruler starts 4 pixels further right because a
        // line edit draws its text inside a frame and margin.
        ruler_->setGeometry(156 + 6, y, boxW, 18);
        y += 20;
        const QStringList answers = t ? answerFields(*t) : QStringList();
        for (int i = 0; i < answers.size(); ++i) {
            // The test number follows the seven letters of "testcev", so "testcev12" gives 12. It
            // picks the test's name for the caption.
            const int test = answers[i].mid(7).toInt();
            QLineEdit* b = addBox(answers[i], kp::trim(c.r_dersler.value(test, 6)), kMaxQuestions, this, 16, y + i * 28,
                                  136, boxW, true);
            b->setFont(mono);
            if (fill) b->setText(kp::rtrim(t->c(answers[i])));
        }
        y += int(answers.size()) * 28 + 10;
        // The button is held at 676 at the lowest, which with its height of 32 still ends inside
        // the 720 pixel dialog.
        save_ = formButton(u8("Değişiklikleri kaydet"), this, "kaydet", 156, std::min(y, 676), 200, 32);
        connect(save_, &QPushButton::clicked, this, [this] { save(false); });
    }
    // Must come after all boxes are filled: these texts are what mark compares with. A new row is
    // compared with empty texts, so anything typed there counts as a change.
    for (QLineEdit* b : marking_) opening_.insert(b, newRow_ ? QString() : kp::rtrim(b->text()));
}

QLineEdit* ManualEntry::addBox(const QString& field, const QString& caption, int width, QWidget* parent, int x, int y,
                               int captionW, int boxW, bool marks) {
    // A caption width of 0 creates no label and no entry in captions_; such a box starts right at
    // x and can never be marked.
    if (captionW > 0) {
        QLabel* l = captionLabel(caption, parent, x, y, captionW);
        captions_.insert(field, l);
    }
    auto* b = new QLineEdit(parent);
    b->setObjectName(field);
    b->setMaxLength(width);
    b->setGeometry(x + captionW + (captionW > 0 ? 6 : 0), y, boxW, 24);
    // Both directions are kept: save and box() look up a box by its field, mark finds the caption
    // from the box.
    boxes_.insert(field, b);
    fieldOf_.insert(b, field);
    if (marks) {
        marking_ << b;
        b->installEventFilter(this);
    }
    return b;
}

bool ManualEntry::marked(const QString& field) const {
    QLabel* l = captions_.value(field);
    // The label's background flag is the only record of the mark, so code that switches it for
    // another purpose would change this answer.
    return l && l->autoFillBackground();
}

void ManualEntry::mark(QLineEdit* box) {
    QLabel* l = captions_.value(fieldOf_.value(box));
    if (!l) return;
    // Trailing blanks are ignored on both sides, as opening_ was trimmed the same way. Typing the
    // old text again clears the mark.
    const bool changed = kp::rtrim(box->text()) != opening_.value(box);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, kMarked);
    l->setPalette(p);
    l->setAutoFillBackground(changed);
    l->update();
}

bool ManualEntry::eventFilter(QObject* watched, QEvent* event) {
    // The comparison runs when a box loses focus, not at each key. The event is still passed on,
    // since the line edit needs it for its own focus handling.
    if (event->type() == QEvent::FocusOut)
        if (auto* b = qobject_cast<QLineEdit*>(watched); b && marking_.contains(b)) mark(b);
    return QDialog::eventFilter(watched, event);
}

void ManualEntry::save(bool ygs) {
    // The right is checked before anything is read, so a refused user keeps the dialog open with
    // the typed texts.
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    Context& c = ctx();
    kp::Table* t = kp::ws().get(c.sele1);
    if (!t) return;
    std::vector<std::pair<QString, QString>> values;
    // The field lists are taken from the table again, and a field without a box is left out, so
    // saveEntry receives only what the user could see.
    for (const EntryField& f : identityFields(*t))
        if (QLineEdit* b = boxes_.value(f.field)) values.emplace_back(f.field, b->text());
    if (ygs) {
        for (const QString& f : ygsFields())
            if (QLineEdit* b = boxes_.value(f)) values.emplace_back(f, b->text());
    } else {
        for (const QString& f : answerFields(*t))
            if (QLineEdit* b = boxes_.value(f)) values.emplace_back(f, b->text());
        if (c.ak_sinav == 1)
            for (const QString& f : bookletFields(*t))
                if (QLineEdit* b = boxes_.value(f)) values.emplace_back(f, b->text());
    }
    // On failure the message is shown and the dialog stays open for correction; only a successful
    // save closes it as accepted.
    if (kp::Status s = saveEntry(*t, newRow_, values); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    accept();
}

void manuald2(QWidget* parent) {
    ManualEntry e(parent);
    e.exec();
}

}  // namespace kc
