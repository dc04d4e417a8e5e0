#include "sessions/kiosk/tickereditorform.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "bell/hourseditor.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "sessions/kiosk/kioskparts.h"
#include "sessions/kiosk/screenkit.h"

namespace kc {

namespace {

const QString kTitle = QString::fromUtf8("Altyazı girişleri");

QString listText(const QString& stored) {
    QString t = kp::rtrim(stored);
    for (QChar& c : t)
        if (c.unicode() < 32) c = u' ';
    return t;
}

}  // namespace

TickerEditorForm::TickerEditorForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("altyazi"));
    setWindowTitle(kTitle);
    setModal(true);
    setFixedSize(1024, 740);
    background_ = display::picture(QStringLiteral("ozl/a7.png"));

    boldLabel(kTitle, this, 20, 10, 700, 34, 18);

    list_ = listGrid(this, "liste", 3, {QStringLiteral("SIRA"), QString::fromUtf8("AKTİF"), QStringLiteral("ALTYAZI")});
    list_->setGeometry(20, 52, 984, 330);
    list_->setColumnWidth(0, 56);
    list_->setColumnWidth(1, 56);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("altyazi"));
    text_->setGeometry(20, 396, 730, 96);
    QFont tf = text_->font();
    tf.setPointSize(12);
    tf.setBold(true);
    text_->setFont(tf);
    text_->installEventFilter(this);

    placeLabel(QString::fromUtf8("Kalan harf sayısı :"), this, 770, 398, 150, 24);
    left_ = boldLabel(QString(), this, 920, 398, 84, 24, 12);
    left_->setObjectName(QStringLiteral("kalan"));
    active_ = new QCheckBox(QString::fromUtf8("AKTİF / PASİF"), this);
    active_->setObjectName(QStringLiteral("aktif"));
    active_->setGeometry(770, 430, 234, 24);
    fgButton_ = formButton(QString::fromUtf8("yazı rengi"), this, "yazirengi", 770, 462, 112, 30);
    bgButton_ = formButton(QStringLiteral("zemin rengi"), this, "zeminrengi", 892, 462, 112, 30);

    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("onizleme"));
    preview_->setGeometry(20, 506, 984, 44);
    preview_->setFont(display::tickerFont(26));
    preview_->setAutoFillBackground(true);
    preview_->setTextFormat(Qt::PlainText);

    auto* videoPanel = new QFrame(this);
    videoPanel->setObjectName(QStringLiteral("videopanel"));
    videoPanel->setFrameShape(QFrame::StyledPanel);
    videoPanel->setGeometry(20, 566, 984, 104);
    videoPanel->setStyleSheet(QStringLiteral("QFrame#videopanel { background: rgba(255,255,255,170); }"));
    boldLabel(QStringLiteral("LCD ekran film dosya yeri"), videoPanel, 12, 8, 400, 24, 11);
    placeLabel(QString::fromUtf8("Monitör Görüntüsü - 2 ekranında oynatılan video dosyası (en fazla 60 karakterlik yol)"),
               videoPanel, 12, 32, 700, 22);
    video_ = displayBox(videoPanel, "filmdosya", 12, 62, 700);
    videoButton_ = formButton(QString::fromUtf8("Video dosyası değiştir"), videoPanel, "videodegistir", 724, 60, 248, 30);

    helpPictureButton(this, 930, 690, {11});
    closePictureButton(this, 972, 690);

    timer_ = new kp::Timer(this, 200);
    connect(timer_, &kp::Timer::timeout, this, [this] {
        previewModel_.tick();
        preview_->setText(previewModel_.shown());
    });

    if (kp::Status s = editor_.open(); !s) {
        kp::dialogs().message(s.message(), kp::Buttons::Ok, kTitle, kp::Icon::Error);
        return;
    }
    opened_ = true;
    editable_ = yetkiVar(RightSessions, LevelSave);
    text_->setReadOnly(!editable_);
    for (QWidget* w : std::initializer_list<QWidget*>{active_, fgButton_, bgButton_, videoButton_}) w->setEnabled(editable_);

    filling_ = true;
    list_->setRowCount(editor_.rowCount());
    for (int r = 1; r <= editor_.rowCount(); ++r) fillRow(r);
    filling_ = false;
    video_->setText(editor_.video());

    connect(list_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (filling_ || row < 0) return;
        // What was typed belongs to the row that was current.
        storeText();
        rowChange(row + 1);
    });
    connect(text_, &QPlainTextEdit::textChanged, this, &TickerEditorForm::textEdited);
    connect(active_, &QCheckBox::clicked, this, [this](bool on) {
        report(editor_.setActive(on));
        fillRow(editor_.current());
    });
    connect(fgButton_, &QPushButton::clicked, this, &TickerEditorForm::chooseTextColour);
    connect(bgButton_, &QPushButton::clicked, this, &TickerEditorForm::chooseBackColour);
    connect(videoButton_, &QPushButton::clicked, this, &TickerEditorForm::chooseVideo);

    filling_ = true;
    list_->setCurrentCell(0, 2);
    filling_ = false;
    list_->setFocus();
    rowChange(1);
    timer_->start();
}

void TickerEditorForm::fillRow(int r) {
    const display::TickerRow row = editor_.row(r);
    auto* number = new QTableWidgetItem(QString::number(r));
    number->setTextAlignment(Qt::AlignCenter);
    auto* on = new QTableWidgetItem;
    on->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    on->setCheckState(row.active ? Qt::Checked : Qt::Unchecked);
    list_->setItem(r - 1, 0, number);
    list_->setItem(r - 1, 1, on);
    list_->setItem(r - 1, 2, new QTableWidgetItem(listText(row.text)));
}

void TickerEditorForm::rowChange(int r) {
    // Rows whose colours were never set get the defaults; that is not a change of the lines.
    if (editable_) report(editor_.makeCurrent(r));
    else (void)editor_.makeCurrent(r);
    const display::TickerRow row = editor_.currentRow();
    const QSignalBlocker quiet(text_);
    text_->setPlainText(row.text);
    previewModel_.restart(row.text);
    active_->setChecked(row.active);
    left_->setText(QString::number(display::charsLeft(row.text)));
    showColours();
}

void TickerEditorForm::showColours() {
    const display::TickerRow row = editor_.currentRow();
    const QColor fg = colourFromNumber(display::lineTextColour(row.textColour));
    const QColor bg = colourFromNumber(display::lineBackColour(row.backColour));
    for (QWidget* w : std::initializer_list<QWidget*>{text_, preview_}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, bg);
        p.setColor(QPalette::Window, bg);
        p.setColor(QPalette::Text, fg);
        p.setColor(QPalette::WindowText, fg);
        w->setPalette(p);
    }
}

void TickerEditorForm::textEdited() {
    QString t = text_->toPlainText();
    if (t.size() > display::kMaxTickerText) {
        // The box takes no more than a line holds.
        t = t.left(display::kMaxTickerText);
        const QSignalBlocker quiet(text_);
        text_->setPlainText(t);
        text_->moveCursor(QTextCursor::End);
    }
    left_->setText(QString::number(display::charsLeft(t)));
    previewModel_.restart(t);
}

void TickerEditorForm::storeText() {
    if (!editable_ || !opened_) return;
    report(editor_.setText(text_->toPlainText()));
    fillRow(editor_.current());
}

void TickerEditorForm::chooseTextColour() {
    const QColor c = kp::dialogs().colour(QString::fromUtf8("yazı rengi"), text_->palette().color(QPalette::Text));
    report(editor_.setTextColour(c));
    showColours();
}

void TickerEditorForm::chooseBackColour() {
    const QColor c = kp::dialogs().colour(QStringLiteral("zemin rengi"), text_->palette().color(QPalette::Base));
    report(editor_.setBackColour(c));
    showColours();
}

void TickerEditorForm::chooseVideo() {
    if (!yetkiKontrol(RightSessions, LevelSave)) return;
    const QString path = kp::dialogs().openFile(QString::fromUtf8("Video dosyası"), QString(),
                                                QString::fromUtf8("Video dosyaları (*.mpg *.avi *.dat *.mpeg)"));
    if (path.isEmpty()) return;
    if (kp::Status s = editor_.setVideo(path); !s) {
        kp::dialogs().message(s.message(), kp::Buttons::Ok, QStringLiteral("LCD ekran film dosya yeri"), kp::Icon::Warning);
        return;
    }
    video_->setText(path);
}

void TickerEditorForm::report(const kp::Status& s) {
    if (!s) kp::dialogs().message(s.message(), kp::Buttons::Ok, kTitle, kp::Icon::Error);
}

bool TickerEditorForm::eventFilter(QObject* watched, QEvent* e) {
    if (watched == text_) {
        if (e->type() == QEvent::FocusIn) left_->setText(QString::number(display::charsLeft(text_->toPlainText())));
        if (e->type() == QEvent::FocusOut) storeText();
    }
    return QDialog::eventFilter(watched, e);
}

void TickerEditorForm::done(int r) {
    if (opened_) {
        timer_->stop();
        // The text typed last is kept, and the board screens are told of any change.
        storeText();
        report(editor_.close());
        opened_ = false;
    }
    QDialog::done(r);
}

void TickerEditorForm::paintEvent(QPaintEvent*) { kiosk::paintStage(this, background_.isNull() ? nullptr : &background_); }

void openTickerEditor(QWidget* parent) {
    TickerEditorForm f(parent);
    if (!f.opened()) return;
    f.exec();
}

}  // namespace kc
