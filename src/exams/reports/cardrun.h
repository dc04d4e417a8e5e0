#pragma once
// The report-card print run (no widgets): which layout a card kind prints on an exam type, the
// globals and fallbacks the layouts read, the range of sinav1 printed and the topic rows built
// before the layout runs; and the same for the topic chart.
#include <QString>
#include <QStringList>
#include <vector>

#include "core/programenv.h"
#include "exams/reports/topics.h"
#include "platform/result.h"

class QWidget;

namespace kc::cards {

// The layout of card kind 1..9 on exam type `type`; name "" when the pair prints nothing.
struct CardLayout {
    QString name;
    bool dilso = false;     // dilso is the real question count of test 5
    bool designer = false;  // may open in the designer instead of the preview
};
CardLayout cardLayout(int kind, int type);

// The layout environment of a report card: the row's fields, the program's globals, and 0 for the
// report-card fallbacks the row lacks.
class CardEnv : public ProgramEnv {
public:
    explicit CardEnv(kp::Table* t = nullptr) : ProgramEnv(t) {}
    std::optional<kp::Value> variable(const QString& name) const override;
};

// What the report-card screen hands to a run.
struct CardChoice {
    int kind = 1;
    bool netsOnly = false;
    QStringList footers;       // the four footer boxes
    bool currentOnly = false;  // "Geçerli kayıt": the row whose sira is `current`
    int first = 0, last = 0, current = 0;
    bool design = false;       // the unlabelled box holds 1
};

// The range condition on sinav1 (sira from first to last, or sira = current).
void filterCards(const CardChoice& choice);
// Sets the globals, stores the footers in settings rows 30-33, filters sinav1 and builds the
// topic rows of the kind. Gives the layout to print ("" when the kind prints nothing on the type).
kp::Result<CardLayout> prepareCards(const CardChoice& choice);

enum class CardOutput { Preview, Pdf };
// prepareCards, then the layout over sinav1: previewed (or opened in the designer when asked and
// the layout allows it), or written to `pdf`. Nothing is shown when the kind prints nothing.
kp::Status printCards(const CardChoice& choice, CardOutput out, QWidget* parent = nullptr, const QString& pdf = QString());

// ---- topic chart ----
// One row of the selection list: a test (subtest "") or a named sub-test of it.
struct ChartItem {
    QString ders;
    int soru = 0;
    int test = 0;
    int sub = 0;  // 0 for the test row
    bool ticked = false;
};
std::vector<ChartItem> chartItems();
// The conditions of the ticked rows, in list order.
std::vector<topics::Condition> chartConditions(const std::vector<ChartItem>& items);
// Builds the restricted topic lines of the first sinav1 row, the headings BASLIKLAR / SORULAR of
// the first 20 lines, and previews konuanaliz1 over every sinav1 row. Nothing without a tick.
kp::Status printChart(const std::vector<ChartItem>& items, CardOutput out, QWidget* parent = nullptr,
                      const QString& pdf = QString());

}  // namespace kc::cards
