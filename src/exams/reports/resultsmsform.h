#pragma once
// The result-SMS screen sms2 ("SMS işlemleri"): which pieces go into the messages of the open
// exam, the letters and words of the captions, the sample and its length estimate, and "SMS",
// which hands the messages to the composer sms4 with the kind "sinav".
#include <QDialog>
#include <vector>

#include "exams/reports/resultsms.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace kc {

class ResultSmsForm : public QDialog {
    Q_OBJECT
public:
    explicit ResultSmsForm(QWidget* parent = nullptr);
    resultsms::Choices choices() const;
    QCheckBox* infoTick(int i) const { return infoTicks_[i]; }  // 0 name, 1 date, 2 exam
    QCheckBox* testTick(int t) const { return testTicks_.at(size_t(t - 1)); }
    QCheckBox* scoreTick(int p) const { return scoreTicks_.at(size_t(p - 1)); }
    QSpinBox* testEstimate(int t) const { return testEst_.at(size_t(t - 1)); }
    QSpinBox* testLetters() const { return testLetters_; }
    QLineEdit* netWord() const { return netWord_; }
    QLabel* estimateLabel() const { return estimate_; }
    QPlainTextEdit* sampleBox() const { return sample_; }
    void send();

private:
    void captions(bool scores);  // netharfbul / puanharfbul
    void mesajyap();             // the sample and the estimate

    resultsms::Choices c_;
    QCheckBox* infoTicks_[3] = {};
    QSpinBox* infoEst_[3] = {};
    QLineEdit *dateBox_ = nullptr, *examBox_ = nullptr;
    std::vector<QCheckBox*> testTicks_, scoreTicks_;
    std::vector<QSpinBox*> testEst_, scoreEst_;
    QSpinBox *testLetters_ = nullptr, *scoreLetters_ = nullptr;
    QLineEdit *netWord_ = nullptr, *scoreWord_ = nullptr;
    QLabel* estimate_ = nullptr;
    QPlainTextEdit* sample_ = nullptr;
    bool building_ = false;
};

void sms2(QWidget* parent);

}  // namespace kc
