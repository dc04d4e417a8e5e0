#pragma once
// The lesson-hours editor "zil4": the three bell programmes side by side and the programme of
// every weekday; "Kaydet" normalises, stores, checks the order and reloads the lesson start times.
// Modeless: it stays open beside its caller.
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kc {

class LessonHoursEditor : public QDialog {
    Q_OBJECT
public:
    explicit LessonHoursEditor(QWidget* parent = nullptr);

    // gunsec: weekday d (1..7) uses programme k (1..3); nothing is stored before "Kaydet".
    void gunsec(int k, int d);
    void save();

    QLineEdit* box(int k, int b) const { return boxes_[k - 1][b]; }
    QPushButton* dayButton(int k, int d) const { return days_[k - 1][d - 1]; }
    QPushButton* saveButton() const { return save_; }
    bool hata() const { return hata_; }
    bool chosen(int k, int d) const { return chosen_[d - 1] == k; }

private:
    void load();
    std::array<std::array<QLineEdit*, 61>, 3> boxes_{};
    std::array<std::array<QPushButton*, 7>, 3> days_{};
    std::array<int, 7> chosen_{};
    QPushButton* save_ = nullptr;
    bool hata_ = false;
};

// A centred bold label of the bell forms (titles, the day, the countdown).
QLabel* boldLabel(const QString& text, QWidget* parent, int x, int y, int w, int h, int pointSize);

// Opens the editor modeless beside `parent`.
void openLessonHoursEditor(QWidget* parent);

}  // namespace kc
