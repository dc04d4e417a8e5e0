#pragma once
// The candidate list "sts_1" of one exam event: the candidates with the details of the current
// one, in-place editing, renumbering, single certificates, the pick from the student register,
// the find-next search, the counts by school and class, and the way to the registration form
// "sts_ogr" (its four pages) and the distribution screen "sts_dagit".
#include <QDialog>
#include <functional>
#include <map>

#include "seating/candidates.h"
#include "seating/certificates.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kc {
class EditGridModel;
}

namespace kc::seating {

class CandidateListForm : public QDialog {
    Q_OBJECT
public:
    explicit CandidateListForm(QWidget* parent = nullptr);
    ~CandidateListForm() override;

    QTableView* grid() const { return grid_; }
    QCheckBox* editTick() const { return editTick_; }
    QLineEdit* searchBox() const { return search_; }
    QLabel* heading() const { return heading_; }
    // By caption: "Yeni Öğrenci Kaydı", "Değişiklik", "Sil", "Belge türü - 1", "Düzenle",
    // "Sonrakini bul", "Öğrenci Sayıları" ...
    QPushButton* button(const QString& caption) const;
    // Details panel boxes by field name (adisoyadi, okul, sinif, no, tel2, tel1, veliadi, tel3,
    // cins, email, sinavtar, saat, salon).
    QLineEdit* detail(const QString& field) const;
    // "Öğrenci Sayıları" choice: 0 "Okul", 1 "Sınıf", 2 "Okul + Sınıf".
    void chooseCount(int which);

    // Whenever the list becomes active again: selects the candidate table, lists it, shows the
    // current candidate and puts the focus on the list.
    void refresh();
    void findNext();
    void askRenumber();

    // Opens another form ("sts_ogr", "sts_dagit", "birebirrapor"); tests replace it.
    std::function<void(const QString& name, QWidget* parent)> openChild;
    // Shows a result cursor (the counts) in a browse window; tests replace it.
    std::function<void(kp::Table& result, const QString& title)> showResult;

private:
    void buildDetails();
    void rowChanged();
    void fillDetails();
    void setEditing(bool on);
    void openRegistration(const QString& rapor, const QString& gelyer);
    void changeCandidate();
    void removeCandidate();
    void takeFromRegister();
    void printCertificate(Certificate kind);
    void showCounts();
    void browse(kp::Table& result, const QString& title);

    QLabel* heading_ = nullptr;
    QTableView* grid_ = nullptr;
    EditGridModel* model_ = nullptr;
    QCheckBox* editTick_ = nullptr;
    QLineEdit* search_ = nullptr;
    QButtonGroup* countBy_ = nullptr;
    std::map<QString, QLineEdit*> details_;
};

// "sts_1": opens the event's candidate tables, the session list and the hall grid, then the list.
void runCandidateList(QWidget* parent);

}  // namespace kc::seating
