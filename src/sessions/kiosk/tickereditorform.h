#pragma once
// The ticker editor "altyazi" (menu 030804): the 100 ticker lines with their text, active flag
// and colours, a scrolling preview, and the video file of the second corridor screen.
#include <QDialog>
#include <QPixmap>

#include "sessions/kiosk/tickereditor.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace kp {
class Timer;
}

namespace kc {

class TickerEditorForm : public QDialog {
    Q_OBJECT
public:
    explicit TickerEditorForm(QWidget* parent = nullptr);

    bool opened() const { return opened_; }
    display::TickerEditor& editor() { return editor_; }
    QTableWidget* list() const { return list_; }
    QPlainTextEdit* textBox() const { return text_; }
    QLabel* charsLeftLabel() const { return left_; }
    QCheckBox* activeBox() const { return active_; }
    QPushButton* textColourButton() const { return fgButton_; }
    QPushButton* backColourButton() const { return bgButton_; }
    QLabel* previewBox() const { return preview_; }
    QLineEdit* videoBox() const { return video_; }
    QPushButton* videoButton() const { return videoButton_; }
    kp::Timer* previewTimer() const { return timer_; }

    void chooseTextColour();
    void chooseBackColour();
    void chooseVideo();

    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void fillRow(int r);
    void rowChange(int r);
    void showColours();
    void storeText();
    void textEdited();
    void report(const kp::Status& s);

    display::TickerEditor editor_;
    display::Preview previewModel_;
    bool opened_ = false;
    bool editable_ = false;
    bool filling_ = false;
    QTableWidget* list_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QLabel* left_ = nullptr;
    QCheckBox* active_ = nullptr;
    QPushButton* fgButton_ = nullptr;
    QPushButton* bgButton_ = nullptr;
    QLabel* preview_ = nullptr;
    QLineEdit* video_ = nullptr;
    QPushButton* videoButton_ = nullptr;
    kp::Timer* timer_ = nullptr;
    QPixmap background_;
};

void openTickerEditor(QWidget* parent);

}  // namespace kc
