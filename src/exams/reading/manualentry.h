#pragma once
// The manual entry manuald2: one row of the exam's results table typed by hand, a new row
// (gelyer "Y") or the current row (gelyer "D"). Answer strings under a ruler of question
// numbers; for YGS-2014/2016 exams the real rights, wrongs and scores instead. Only the fields
// the results table has are offered.
#include <QDialog>
#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kc {

class ManualEntry : public QDialog {
    Q_OBJECT
public:
    explicit ManualEntry(QWidget* parent = nullptr);

    bool ygsVariant() const { return ygs_; }
    QLineEdit* box(const QString& field) const { return boxes_.value(field); }
    QLabel* caption(const QString& field) const { return captions_.value(field); }
    // Whether a box's caption is marked as changed.
    bool marked(const QString& field) const;
    QLabel* ruler() const { return ruler_; }
    QPushButton* saveButton() const { return save_; }      // "Değişiklikleri kaydet"
    QPushButton* ygsSaveButton() const { return ygsSave_; }  // "Kaydet" of the YGS panel

    void save(bool ygs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* addBox(const QString& field, const QString& caption, int width, QWidget* parent, int x, int y,
                      int captionW, int boxW, bool marks);
    void mark(QLineEdit* box);

    bool newRow_ = true;
    bool ygs_ = false;
    QHash<QString, QLineEdit*> boxes_;
    QHash<QString, QLabel*> captions_;
    QHash<QLineEdit*, QString> opening_;
    QHash<QLineEdit*, QString> fieldOf_;
    QList<QLineEdit*> marking_;
    QLabel* ruler_ = nullptr;
    QPushButton *save_ = nullptr, *ygsSave_ = nullptr;
};

void manuald2(QWidget* parent);

}  // namespace kc
