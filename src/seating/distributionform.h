#pragma once
// The distribution screen "sts_dagit" of the candidate list: the figures of the event, its
// candidates with their sessions and the free seats of every session and hall, and
// "Dağıtımı Başlat", which places the candidates automatically (seating/distribution.h).
#include <QDialog>

#include "seating/distribution.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kc::seating {

class DistributionForm : public QDialog {
    Q_OBJECT
public:
    explicit DistributionForm(QWidget* parent = nullptr);
    QRadioButton* undistributedChoice() const { return undistributed_; }  // "Yalnızca dağıtım yapılmayanları dağıt"
    QRadioButton* allChoice() const { return all_; }                      // "Tüm Öğrencileri tekrar dağıt"
    QRadioButton* byLevelChoice() const { return byLevel_; }              // "Sınıf seviyelerine göre dağıt"
    QRadioButton* byClassChoice() const { return byClass_; }              // "Sınıflara göre dağıt"
    QLineEdit* totalBox() const { return total_; }
    QLineEdit* distributedBox() const { return distributed_; }
    QLineEdit* toDistributeBox() const { return toDistribute_; }
    QLineEdit* capacityBox() const { return capacity_; }
    QTableWidget* candidateGrid() const { return candidates_; }
    QTableWidget* sessionGrid() const { return sessions_; }
    QPushButton* startButton() const { return start_; }
    // Reads the candidates and halls again and fills the boxes and both grids.
    void refresh();

private:
    DistributionScope scope() const;
    DistributionGroup group() const;
    void start();

    QRadioButton* undistributed_ = nullptr;
    QRadioButton* all_ = nullptr;
    QRadioButton* byLevel_ = nullptr;
    QRadioButton* byClass_ = nullptr;
    QLineEdit* total_ = nullptr;
    QLineEdit* distributed_ = nullptr;
    QLineEdit* toDistribute_ = nullptr;
    QLineEdit* capacity_ = nullptr;
    QTableWidget* candidates_ = nullptr;
    QTableWidget* sessions_ = nullptr;
    QPushButton* start_ = nullptr;
};

// Opens what the screen needs (see openDistribution) and shows it modally.
void runDistribution(QWidget* parent);

}  // namespace kc::seating
