#pragma once
// The subject and topic form `dersler` ("DERS - KONU TANIMLARI"): the editor of the topic
// catalogue `konular` and the shared subject and topic picker.
//
// Picking, for any caller:
//     ctx().ders_suz = false;            // or true with sec_ders1..5 (e.g. a teacher's BRANS1..5)
//     ctx().ilkders = ctx().ilkkonu = ".";
//     if (kc::dersler(this)) { ... }     // true after "SEÇ"
//     subject code ilkders.left(2), name ilkders.mid(2); topic code ilkkonu.left(6), name
//     ilkkonu.mid(6) (ilkkonu "" when no topic was touched)
// Closing without "SEÇ" leaves ilkders and ilkkonu as the caller set them. Either way `konular`
// stays open, ordered by `konukodx`, without filter.
//
// The kiosk's chooser `dersler2` is the same form without the editing, printing and import
// buttons (it only reads the catalogue): kc::dersler2(this).
#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace kp {
class Table;
}

namespace kc {

class SubjectsForm : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Editor, Chooser };
    // Expects the subject cursor `derxler` and `konular` open (dersler() prepares both).
    explicit SubjectsForm(QWidget* parent = nullptr, Mode mode = Mode::Editor);

    QTableWidget* subjectGrid() const { return subjects_; }
    QTableWidget* topicGrid() const { return topics_; }
    QLineEdit* subjectCodeBox() const { return dersKod_; }
    QLineEdit* subjectNameBox() const { return dersAd_; }
    QLineEdit* topicCodeBox() const { return konuKod_; }
    QLineEdit* topicNameBox() const { return konuAd_; }
    QPushButton* chooseButton() const { return choose_; }
    QPushButton* newButton() const { return new_; }
    QPushButton* changeButton() const { return change_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* importButton() const { return import_; }
    QToolButton* closeButton() const { return close_; }
    bool chosen() const { return chosen_; }

    void chooseSubject(int row);
    void reloadTopics();
    void orderTopicsByName(bool byName);
    void editTopic(const QString& mode);  // "Y" / "D"
    void deleteTopic();
    void printTopics();
    void importTopicsFromSheet();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int r) override;

private:
    kp::Table* konular() const;
    void topicTouched(int row);
    void showTopicRow(int recno);  // the topic list on that row, without touching the choice
    int currentTopicRecno() const;

    QList<int> topicRecnos_;  // topic grid row -> record number
    bool byName_ = false;
    bool filling_ = false;
    bool chosen_ = false;
    QTableWidget* subjects_ = nullptr;
    QTableWidget* topics_ = nullptr;
    QLineEdit* dersKod_ = nullptr;
    QLineEdit* dersAd_ = nullptr;
    QLineEdit* konuKod_ = nullptr;
    QLineEdit* konuAd_ = nullptr;
    QPushButton* choose_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* change_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* import_ = nullptr;
    QToolButton* close_ = nullptr;
};

// Builds the subject list from ders_suz / sec_ders1..5, opens `konular` of the data folder and
// runs the form modally. True when the user pressed "SEÇ" (ilkders and ilkkonu then hold the
// choice). A catalogue that cannot be opened gives its message and no form.
bool dersler(QWidget* parent = nullptr);
// The same as the read-only chooser "dersler2" of the kiosk. "SEÇ" hands back whatever is chosen,
// a blank subject too when the teacher has none to offer.
bool dersler2(QWidget* parent = nullptr);

}  // namespace kc
