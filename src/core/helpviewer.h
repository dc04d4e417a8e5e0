#pragma once
// The help viewer: one button per help topic handed in through yardim_no, the title and text of
// the chosen topic from the table `yardim` (data folder), shown read-only. The texts are shipped
// with the program (data/help/yardim.txt) and written into `yardim` by shipYardim.
#include <QDialog>
#include <QString>
#include <array>
#include <vector>

#include "platform/result.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kc {

// The topic shown when no topic is handed in.
constexpr int kDefaultHelpTopic = 33;

// The viewer's two web buttons open the program maker's pages in the default browser. Their
// captions and addresses are installation values (kurulum.ini: yardim_web1_baslik,
// yardim_web1_adres, yardim_web2_baslik, yardim_web2_adres); an installation without them reads
// the settings rows that held them before (caption in sabit_a, address in sabit_d). A button
// whose caption is empty or whose address is no http or https address is hidden.
constexpr int kHelpWebRow1 = 201;
constexpr int kHelpWebRow2 = 202;
struct HelpWebLink {
    QString caption, address;
};
HelpWebLink helpWebLink(int i);  // 1..2

struct HelpTopic {
    int number = 0;
    QString title;
    QString text;
};
// The help topics shipped with the program.
kp::Result<std::vector<HelpTopic>> shippedHelpTopics();
// Writes the shipped topics that are missing from `yardim` (a row with neither title nor text;
// rows are added when the table is shorter than a topic number). A topic that holds anything, a
// text the office changed included, is kept as it is. Start-up calls it once; the viewer only
// reads the table.
kp::Status shipYardim();

class HelpViewer : public QDialog {
    Q_OBJECT
public:
    // Reads yardim_no and opens `yardim`; shows the first topic, or topic 33 when none is given.
    explicit HelpViewer(QWidget* parent = nullptr);

    QPushButton* topicButton(int place) const { return topics_.at(place - 1); }  // 1..9
    QPushButton* webButton(int i) const { return web_.at(i - 1); }               // 1..2
    QLineEdit* titleBox() const { return title_; }
    QPlainTextEdit* textBox() const { return text_; }
    QToolButton* closeButton() const { return close_; }
    int shownTopic() const { return shown_; }
    int topicOf(int place) const { return topicNo_.at(place - 1); }

    void showTopic(int n);

private:
    std::array<QPushButton*, 9> topics_{};
    std::array<int, 9> topicNo_{};
    std::array<QPushButton*, 2> web_{};
    std::array<QString, 2> webAddress_;
    QLineEdit* title_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QToolButton* close_ = nullptr;
    int shown_ = 0;
};

// Opens the viewer on up to nine topic numbers (0 = no topic in that place); the selected table
// is selected again when it closes.
void yargit(const std::vector<int>& topics, QWidget* parent = nullptr);

}  // namespace kc
