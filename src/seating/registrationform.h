#pragma once
// The registration form "sts_ogr" of one exam event, opened by the candidate list with `rapor`
// (its page), `gelyer` ("Y" new, "D" change) and the current candidate `aktifyer`: the hall grid
// with every hall's candidates per session, and one of four pages without tabs — registering or
// changing a candidate, the reports with the certificates, the halls of the event, bulk work.
#include <QDialog>
#include <array>
#include <functional>
#include <map>

#include "seating/registration.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace kc::seating {

class RegistrationForm : public QDialog {
    Q_OBJECT
public:
    explicit RegistrationForm(QWidget* parent = nullptr);

    bool opened() const { return opened_; }
    Page page() const { return page_; }
    bool isNew() const { return isNew_; }
    QLabel* title() const { return title_; }
    QLabel* eventHeading() const { return eventHeading_; }
    QStackedWidget* pages() const { return pages_; }
    QTableWidget* grid() const { return grid_; }
    const HallGrid& hallGrid() const { return halls_; }
    // The grid row of hall index `hall` (-1 when the page does not list it).
    int gridRow(int hall) const;
    // Grid column of session k (0-based): the hall name is column 0, the capacity 1.
    static int sessionColumn(int k) { return 2 + k; }

    // Boxes of the pages by name: the candidate's fields on the registration page ("sira",
    // "adisoyadi", "sinif", "no", "tel1", "tel2", "tel3", "veliadi", "email", and the display
    // boxes "sinavtar", "saat", "salon", "kapasite", "dolu", "bos"); on the report page "f_salon",
    // "f_tarih", "f_saat", "altbilgi1" .. "altbilgi3"; "h_salon" on the hall-selection page,
    // "b_okul" on the bulk page.
    QLineEdit* box(const QString& name) const;
    // Drop-downs: "okul", "cins" (registration), "f_okul", "f_sinif" (report).
    QComboBox* combo(const QString& name) const;
    // Buttons by caption ("Değişiklikleri kaydet", "Gönder", "Tümü" is ambiguous: see allButton,
    // "kaydet", "Düzenle", "Önizle ve Yazdır", the hall button, "Tüm Kayıtlara uygula",
    // "Sınav Salonu Sıra No oluştur").
    QPushButton* button(const QString& caption) const;
    // The "Tümü" button of filter 0 hall, 1 date, 2 time, 3 school, 4 class.
    QPushButton* allButton(int filter) const { return all_[size_t(filter)]; }
    QPushButton* hallButton() const { return hallButton_; }
    // Output of "Gönder": 0 "Yazıcı", 1 "Excel", 2 "SMS"; certificate 0 .. 4.
    void chooseOutput(int which);
    void chooseCertificate(int which);
    // The filters as the report page holds them.
    ReportFilter filter() const;

    // Choosing a cell: grid row and column as shown.
    void chooseCell(int row, int column);
    void save();
    void send();
    void printCertificates();

    // Opens another form ("sms4"); tests replace it.
    std::function<void(const QString& name, QWidget* parent)> openChild;

private:
    void buildRegistration(QWidget* page);
    void buildReport(QWidget* page);
    void buildHalls(QWidget* page);
    void buildBulk(QWidget* page);
    void fillGrid();
    void loadCandidate();
    void fillClasses();
    void toggleHall();
    void schoolForAll();
    void seatNumbers();
    bool saveFooterLines();
    void designFooter();
    bool prepareList();

    bool opened_ = false;
    Page page_ = Page::Registration;
    bool isNew_ = true;
    int recno_ = 0;
    HallGrid halls_;
    std::vector<int> rows_;  // hall index of every grid row
    CellChoice choice_;
    // The seat the registration page saves: from the chosen cell, or as stored when changing.
    QDate seatDate_;
    QString seatTime_, seatHall_;
    QDate filterDate_;
    int chosenHall_ = -1;

    QLabel* title_ = nullptr;
    QLabel* eventHeading_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QTableWidget* grid_ = nullptr;
    std::map<QString, QLineEdit*> boxes_;
    std::map<QString, QComboBox*> combos_;
    std::map<QString, QPushButton*> buttons_;
    std::array<QPushButton*, 5> all_{};
    QPushButton* hallButton_ = nullptr;
    QButtonGroup* output_ = nullptr;
    QButtonGroup* certificate_ = nullptr;
};

// "sts_ogr": the user needs the right to look at exams; the page from `rapor`.
void runRegistration(QWidget* parent);

}  // namespace kc::seating
