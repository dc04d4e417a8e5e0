/*
 * Edits the questions of the prepared competition, one record at a time. showQuestion() is the
 * centre: it stores the boxes of the question shown, goes to the requested one and fills the boxes
 * from it. shown_ holds the record the boxes belong to, with 0 for none, and loading_ silences the
 * handlers while code fills the widgets. The actions for fonts, colours, order and all questions
 * first call store(), then change the table, then show the row again. The context must be set and
 * the question table usable before the form is built.
 */
#include "quiz/editorform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/context.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/table.h"
#include "platform/text.h"

namespace kc::quiz {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
QString letter(int n) { return QString(QChar(u'A' + n - 1)); }
QString rgbOf(int number) {
    const QColor c = colourFromNumber(number);
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}
QFont displayFont(const Display& d) {
    QFont f(d.font, d.size);
    f.setBold(d.bold);
    f.setItalic(d.italic);
    return f;
}
// Index 0 to 4 stands for option 1 to 5, the same numbers that dogrucevap holds.
const char* const kOptionFields[5] = {"ceva", "cevb", "cevc", "cevd", "ceve"};
// These values index a panel's marks, so their order must match the captions in the constructor,
// which creates the boxes in a loop.
enum Mark { MarkFont, MarkSize, MarkBold, MarkItalic, MarkText, MarkBack };
}  // namespace

QuestionEditorForm::QuestionEditorForm(QWidget* parent) : QDialog(parent) {
    setObjectName("bilgisetup");
    const Context& x = ctx();
    setWindowTitle((x.y_tarih.isValid() ? kp::dmy(x.y_tarih) : QString()) + QStringLiteral("  -  ") + x.y_adi);
    setFixedSize(1024, 740);
    kp::loadProgramFonts();

    // The tables of the competition (only shown; nothing typed here is stored).
    for (int k = 1; k <= kTables; ++k) {
        QLineEdit* b = textBox(this, "masa", 10 + (k - 1) * 126, 10, 120, 15);
        b->setText(x.masa[size_t(k - 1)]);
        // A table without a group name is greyed out.
        b->setEnabled(!x.masa[size_t(k - 1)].isEmpty());
        tables_[size_t(k - 1)] = b;
    }
    QLabel* file = placeLabel(x.bilgidosya, this, 10, 38, 600, 22);
    file->setObjectName("bilgidosya");
    file->setStyleSheet("color: rgb(31, 58, 104); font-weight: bold;");

    list_ = listGrid(this, "sorular", 4, {u8("NO"), u8("KATEGORİ"), u8("PUAN"), u8("SÜRE")});
    list_->setGeometry(10, 66, 300, 626);
    const int widths[4] = {36, 150, 46, 46};
    for (int c = 0; c < 4; ++c) list_->setColumnWidth(c, widths[c]);
    connect(list_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        // fillList() and showQuestion() set the current cell themselves. Without the flag that
        // would enter showQuestion() again halfway through, and a row of -1 has no item to read.
        if (loading_ || row < 0) return;
        showQuestion(list_->item(row, 0)->data(Qt::UserRole).toInt());
    });

    const int ex = 324;
    captionLabel(u8("SORU NO"), this, ex, 66, 70);
    number_ = new QSpinBox(this);
    number_->setObjectName("soruno");
    number_->setRange(1, 70);
    number_->setKeyboardTracking(false);  // a typed number counts once it is complete
    number_->setGeometry(ex + 76, 66, 60, 24);
    connect(number_, &QSpinBox::valueChanged, this, [this](int n) {
        if (!loading_) showQuestion(n);
    });
    captionLabel(u8("KATEGORİ"), this, ex + 146, 66, 80);
    category_ = textBox(this, "kategori", ex + 232, 66, 200, 20);
    bindToField(category_, questions(), QStringLiteral("kategori"));
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    up_->setToolTip(u8("Yukarı taşı"));
    up_->setGeometry(ex + 460, 64, 30, 28);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    down_->setToolTip(u8("Aşağı taşı"));
    down_->setGeometry(ex + 494, 64, 30, 28);
    connect(up_, &QToolButton::clicked, this, [this] { moveCurrent(true); });
    connect(down_, &QToolButton::clicked, this, [this] { moveCurrent(false); });

    text_ = new QPlainTextEdit(this);
    text_->setObjectName("soru");
    text_->setGeometry(ex, 100, 690, 150);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Two filters are needed: focus events reach the edit itself, but mouse events go to its
    // viewport.
    text_->installEventFilter(this);
    text_->viewport()->installEventFilter(this);
    text_->setToolTip(u8("Çift tıklayarak geniş pencerede düzenleyebilirsiniz."));

    for (int n = 1; n <= 5; ++n) {
        const int y = 258 + (n - 1) * 34;
        letters_[size_t(n - 1)] = placeLabel(letter(n), this, ex, y, 24, 30);
        letters_[size_t(n - 1)]->setStyleSheet("font-weight: bold;");
        QLineEdit* o = textBox(this, kOptionFields[n - 1], ex + 28, y, 662, 120);
        bindToField(o, questions(), QString::fromLatin1(kOptionFields[n - 1]));
        o->setFixedHeight(30);
        options_[size_t(n - 1)] = o;
        connect(o, &QLineEdit::editingFinished, this, [this] { store(); });
        const bool shown = n <= std::clamp(x._cevapadet, 1, 5);
        // Hidden options are still loaded and stored with the others, so their texts survive when
        // a competition uses fewer options.
        o->setVisible(shown);
        letters_[size_t(n - 1)]->setVisible(shown);
    }
    connect(category_, &QLineEdit::editingFinished, this, [this] { store(); });

    const int cy = 432;
    correctTick_ = new QCheckBox(u8("Doğru cevap"), this);
    correctTick_->setObjectName("dogrucevap");
    correctTick_->setGeometry(ex, cy, 110, 24);
    auto* correct = new QButtonGroup(this);
    for (int n = 1; n <= 5; ++n) {
        auto* r = new QRadioButton(letter(n), this);
        r->setGeometry(ex + 116 + (n - 1) * 44, cy, 42, 24);
        r->hide();
        correct->addButton(r, n);
        correct_[size_t(n - 1)] = r;
    }
    // The buttons start hidden and follow the tick, so the correct answer is on screen only when
    // asked for. The tick itself is not stored.
    connect(correctTick_, &QCheckBox::toggled, this, [this](bool on) {
        for (QRadioButton* r : correct_) r->setVisible(on);
    });
    // idClicked comes from user clicks only, so checking a button in showQuestion() writes nothing
    // back.
    connect(correct, &QButtonGroup::idClicked, this, [this] { storeCorrect(); });

    captionLabel(u8("PUAN"), this, ex + 350, cy, 50);
    points_ = new QSpinBox(this);
    points_->setObjectName("sorupuan");
    points_->setRange(0, 999);
    points_->setGeometry(ex + 406, cy, 64, 24);
    pointsAll_ = formButton(u8("Tüm sorulara uygula"), this, "puantum", ex + 476, cy, 160, 24);
    captionLabel(u8("SANİYE"), this, ex + 350, cy + 30, 50);
    seconds_ = new QSpinBox(this);
    seconds_->setObjectName("sorusure");
    seconds_->setRange(0, 999);
    seconds_->setGeometry(ex + 406, cy + 30, 64, 24);
    secondsAll_ = formButton(u8("Tüm sorulara uygula"), this, "suretum", ex + 476, cy + 30, 160, 24);
    connect(points_, &QSpinBox::editingFinished, this, [this] { store(); });
    connect(seconds_, &QSpinBox::editingFinished, this, [this] { store(); });
    connect(pointsAll_, &QPushButton::clicked, this, [this] { toAll("sorupuan", points_, "puan"); });
    connect(secondsAll_, &QPushButton::clicked, this, [this] { toAll("sorusure", seconds_, "saniye"); });

    // The two attribute panels.
    const char* const headings[2] = {"S O R U L A R", "C E V A P L A R"};
    for (int i = 0; i < 2; ++i) {
        Panel& p = panels_[size_t(i)];
        // The prefix chooses the set of display fields: with "_ry" for the text colour, the
        // question panel writes s_ry and the answer panel c_ry.
        p.prefix = i == 0 ? QStringLiteral("s") : QStringLiteral("c");
        p.box = new QGroupBox(u8(headings[i]), this);
        p.box->setGeometry(ex + i * 348, 494, 342, 196);
        p.font = formButton(u8("Yazı tipi"), p.box, "yazitipi", 10, 24, 100, 28);
        p.textColour = formButton(u8("yazı rengi"), p.box, "yazirengi", 118, 24, 100, 28);
        p.backColour = formButton(u8("zemin rengi"), p.box, "zeminrengi", 226, 24, 106, 28);
        // The first two captions are empty because showQuestion() puts the font name and size
        // there. The boxes fill two columns row by row: m = 3 lands at x 176, y 92.
        const char* const captions[6] = {"", "", "Kalın", "İtalik", "yazı rengi", "zemin rengi"};
        for (int m = 0; m < 6; ++m) {
            auto* c = new QCheckBox(u8(captions[m]), p.box);
            c->setGeometry(10 + (m % 2) * 166, 62 + (m / 2) * 30, 160, 26);
            p.marks[size_t(m)] = c;
        }
        p.applyAll = formButton(u8("Tüm sorulara uygula"), p.box, "uygula", 10, 156, 322, 30);
        connect(p.font, &QPushButton::clicked, this, [this, i] { chooseFont(panels_[size_t(i)]); });
        connect(p.textColour, &QPushButton::clicked, this, [this, i] { chooseColour(panels_[size_t(i)], false); });
        connect(p.backColour, &QPushButton::clicked, this, [this, i] { chooseColour(panels_[size_t(i)], true); });
        connect(p.applyAll, &QPushButton::clicked, this, [this, i] { applyAll(panels_[size_t(i)]); });
    }

    QPushButton* close = formButton(u8("Kapat"), this, "kapat", 894, 700, 120, 32);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Comes last because it fills the widgets made above. The list is still empty, so its row
    // count differs from the table's and showQuestion() builds it.
    showQuestion(1);
}

void QuestionEditorForm::fail(const kp::Status& s) {
    // Does nothing on success, so callers can pass on the status of a write without testing it
    // first.
    if (!s) kp::dialogs().wait(s.message());
}

void QuestionEditorForm::fillList() {
    kp::Table& q = questions();
    // The walk below moves the table's current row, which the callers still need, so it is
    // remembered here and restored after the loop.
    const int current = q.recno();
    loading_ = true;
    list_->setRowCount(0);
    int currentRow = -1;
    for (q.goTop(); !q.eof(); q.skip()) {
        const int r = list_->rowCount();
        list_->insertRow(r);
        const QString cells[4] = {QString::number(int(q.n("soruno"))), kp::trim(q.c("kategori")),
                                  QString::number(int(q.n("sorupuan"))), QString::number(int(q.n("sorusure")))};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c != 1) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The handler and store() find a question by this record number, not by the number
            // displayed.
            if (c == 0) item->setData(Qt::UserRole, q.recno());
            list_->setItem(r, c, item);
        }
        if (q.recno() == current) currentRow = r;
    }
    q.go(current);
    // Done while loading_ is still set, so the selection does not start another showQuestion().
    if (currentRow >= 0) list_->setCurrentCell(currentRow, 0);
    loading_ = false;
}

void QuestionEditorForm::store() {
    // While boxes are being filled they hold a mix of two questions, and with shown_ at 0 they
    // belong to none; neither may be written.
    if (loading_ || shown_ == 0) return;
    kp::Table& q = questions();
    // The boxes belong to shown_. If the table has moved elsewhere it is brought back first,
    // otherwise one question's text would land in another's record.
    if (q.recno() != shown_ && !q.go(shown_)) return;
    // The category and the options are read as their fields take them before the row is written.
    const auto category = takeBox(category_);
    if (!category) return;
    // The values are collected first and written by a single replace below, so a refused option
    // leaves the whole record as it was.
    std::vector<std::pair<QString, kp::Value>> v = {{"kategori", category->value},
                                                    {"soru", text_->toPlainText()},
                                                    {"sorupuan", points_->value()},
                                                    {"sorusure", seconds_->value()}};
    for (int n = 1; n <= 5; ++n) {
        const auto option = takeBox(options_[size_t(n - 1)]);
        if (!option) return;
        v.emplace_back(QString::fromLatin1(kOptionFields[n - 1]), option->value);
    }
    fail(q.replace(v));
    // The list shows the row's category, points and seconds.
    for (int r = 0; r < list_->rowCount(); ++r)
        if (list_->item(r, 0)->data(Qt::UserRole).toInt() == q.recno()) {
            list_->item(r, 1)->setText(kp::trim(category_->text()));
            list_->item(r, 2)->setText(QString::number(points_->value()));
            list_->item(r, 3)->setText(QString::number(seconds_->value()));
        }
}

void QuestionEditorForm::storeCorrect() {
    if (loading_ || shown_ == 0) return;
    // store() leaves the correct option out, so it is written here, to the current row, which
    // showQuestion() leaves at the question shown. With no button checked nothing is written.
    for (int n = 1; n <= 5; ++n)
        if (correct_[size_t(n - 1)]->isChecked()) fail(questions().replace("dogrucevap", n));
}

void QuestionEditorForm::showQuestion(int n) {
    // Must run before the move, while the boxes and shown_ still describe the old question.
    store();
    // On failure the method returns before shown_ and the boxes change, so they still belong
    // together.
    if (kp::Status s = goToQuestion(n); !s) {
        fail(s);
        return;
    }
    kp::Table& q = questions();
    shown_ = q.recno();
    // Going to a question can leave the table with more records than the list has rows; then the
    // list is rebuilt instead of just moving its selection.
    const bool added = list_->rowCount() != q.reccount();
    loading_ = true;
    // setValue() sends valueChanged, whose handler would call this method again if loading_ were
    // not set.
    number_->setValue(q.recno());
    loading_ = false;
    if (added) {
        fillList();
    } else {
        loading_ = true;
        // Relies on the list following the record numbers without gaps: record 5 is list row 4.
        list_->setCurrentCell(q.recno() - 1, 0);
        loading_ = false;
    }
    // Set again here because fillList() leaves the flag cleared.
    loading_ = true;
    category_->setText(kp::trim(q.c("kategori")));
    text_->setPlainText(q.memo(QStringLiteral("soru")));
    for (int i = 1; i <= 5; ++i) options_[size_t(i - 1)]->setText(kp::trim(q.c(QString::fromLatin1(kOptionFields[i - 1]))));
    points_->setValue(int(q.n("sorupuan")));
    seconds_->setValue(int(q.n("sorusure")));
    const int right = int(q.n("dogrucevap"));
    // An exclusive group refuses to uncheck its checked button. Without this switch a question
    // with no correct option would keep showing the previous question's letter.
    correct_[0]->group()->setExclusive(false);
    for (int i = 1; i <= 5; ++i) correct_[size_t(i - 1)]->setChecked(i == right);
    correct_[0]->group()->setExclusive(true);

    const Display ds = questionDisplay(q, QStringLiteral("s"));
    const Display dc = questionDisplay(q, QStringLiteral("c"));
    text_->setFont(displayFont(ds));
    text_->setStyleSheet(QStringLiteral("QPlainTextEdit { color: %1; background-color: %2; }").arg(rgbOf(ds.text), rgbOf(ds.back)));
    for (QLineEdit* o : options_) {
        o->setFont(displayFont(dc));
        o->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background-color: %2; }").arg(rgbOf(dc.text), rgbOf(dc.back)));
    }
    for (int i = 0; i < 2; ++i) {
        Panel& p = panels_[size_t(i)];
        const Display& d = i == 0 ? ds : dc;
        p.marks[MarkFont]->setText(d.font);
        p.marks[MarkSize]->setText(QString::number(d.size));
        // These two ticks follow the question's own values, while the other four keep their state
        // from question to question. applyAll() reads all six.
        p.marks[MarkBold]->setChecked(d.bold);
        p.marks[MarkItalic]->setChecked(d.italic);
        // Both colour ticks get the same sample, so text and background are seen together.
        const QString sample = QStringLiteral("QCheckBox { color: %1; background-color: %2; }").arg(rgbOf(d.text), rgbOf(d.back));
        p.marks[MarkText]->setStyleSheet(sample);
        p.marks[MarkBack]->setStyleSheet(sample);
    }
    loading_ = false;
    // The arrow keys then walk through the questions. An edit box that loses the focus here may
    // call store(), which is why loading_ is cleared and the boxes are complete by now.
    list_->setFocus();
}

bool QuestionEditorForm::eventFilter(QObject* o, QEvent* e) {
    // A plain text edit has no editingFinished signal, so losing the focus takes its place.
    if (o == text_ && e->type() == QEvent::FocusOut) store();
    if (o == text_->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        editLongText();
        // Reporting the event as handled keeps the double click from also selecting a word in the
        // small box.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void QuestionEditorForm::done(int r) {
    // Accepting, Escape and the window's close button all end in done(), so the last edits are
    // stored whichever way the form is left.
    store();
    QDialog::done(r);
}

void QuestionEditorForm::editLongText() {
    QDialog d(this);
    d.setObjectName("genismetin");
    d.setWindowTitle(u8("Soru metni"));
    d.resize(760, 520);
    auto* layout = new QVBoxLayout(&d);
    auto* edit = new QPlainTextEdit(&d);
    edit->setObjectName("metin");
    // The dialog works on a copy, so leaving it without "Tamam" changes nothing.
    edit->setPlainText(text_->toPlainText());
    edit->setFont(text_->font());
    layout->addWidget(edit);
    QPushButton* ok = formButton(u8("Tamam"), &d, "tamam", 0, 0, 120);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    if (runDialog(d) != QDialog::Accepted) return;
    text_->setPlainText(edit->toPlainText());
    // Setting the text from code moves no focus, so the event filter would not store it at this
    // point.
    store();
}

void QuestionEditorForm::chooseFont(Panel& p) {
    store();
    // The widgets carry the font that showQuestion() read from the row, so the font dialog starts
    // from the current one.
    const QFont f = p.prefix == QLatin1String("s") ? text_->font() : options_[0]->font();
    const QString answer = kp::dialogs().chooseFont(f.family(), f.pointSize(), fontStyle(f.bold(), f.italic()));
    if (answer.isEmpty()) return;
    fail(storeFontAnswer(p.prefix, answer));
    // Showing the same record again redraws the boxes and panels with the new attributes.
    showQuestion(questions().recno());
}

void QuestionEditorForm::chooseColour(Panel& p, bool back) {
    store();
    const Display d = questionDisplay(questions(), p.prefix);
    const QColor chosen = kp::dialogs().colour(back ? u8("zemin rengi") : u8("yazı rengi"),
                                               colourFromNumber(back ? d.back : d.text));
    // An invalid colour means no choice was made, and the row keeps its colours.
    if (!chosen.isValid()) return;
    fail(questions().replace(p.prefix + (back ? "_rz" : "_ry"), colourNumber(chosen)));
    showQuestion(questions().recno());
}

void QuestionEditorForm::applyAll(Panel& p) {
    store();
    AttributeMask m;
    // The ticks are copied before showQuestion() below sets bold and italic back to the row's
    // values.
    m.font = p.marks[MarkFont]->isChecked();
    m.size = p.marks[MarkSize]->isChecked();
    m.bold = p.marks[MarkBold]->isChecked();
    m.italic = p.marks[MarkItalic]->isChecked();
    m.text = p.marks[MarkText]->isChecked();
    m.back = p.marks[MarkBack]->isChecked();
    fail(applyToAllQuestions(p.prefix, m));
    showQuestion(questions().recno());
}

void QuestionEditorForm::toAll(const char* field, QSpinBox* box, const char* unit) {
    store();
    const int n = box->value();
    const QString ask = u8("Tüm sorular %1 %2 olarak değiştirilsin mi?").arg(n).arg(QString::fromLatin1(unit));
    // Only the change to all questions is given up here; the value in the box was already stored
    // for the question shown.
    if (kp::dialogs().message(ask, kp::Buttons::OkCancel) != kp::Answer::Ok) return;
    fail(setForAllQuestions(QString::fromLatin1(field), n));
    // showQuestion() rebuilds the list only when the number of records differs. A change to all
    // rows keeps that number, so the new values need a rebuild here.
    fillList();
    showQuestion(questions().recno());
}

void QuestionEditorForm::moveCurrent(bool up) {
    store();
    kp::Result<bool> moved = moveQuestion(up);
    if (!moved) {
        fail(moved.status());
        return;
    }
    // A call can succeed and still report false. Nothing moved then, so the boxes and the list
    // stay as they are.
    if (!*moved) return;
    // Zero makes the store() at the start of showQuestion() return at once. Otherwise it would go
    // back to the record shown before the move and write these boxes over what is there now.
    shown_ = 0;  // the boxes are already in the row they came from
    fillList();
    showQuestion(questions().recno());
}

void runQuestionEditor(QWidget* parent) {
    QuestionEditorForm f(parent);
    // Returns only when the editor is closed, so the caller can close the question table
    // afterwards.
    f.exec();
}

}  // namespace kc::quiz
