/*
 * Lets the user edit the five homework grade names, which live in consecutive settings rows and,
 * as a working copy, in the shared context. The form loads its boxes from the settings; saving
 * writes each name and then refreshes the context from the stored value, so the rest of the
 * program sees the new names at once.
 */
#include "followup/homeworkgradesform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/context.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "core/settings.h"
#include "followup/homeworkparts.h"
#include "platform/dialogs.h"
#include "platform/text.h"

namespace kc::followup {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
constexpr int kFirstRow = 141;
}  // namespace

// Grade g goes to row 141 + g - 1 and array index g - 1, so grade 3 is row 143, index 2. The first
// failure ends the loop: names before it stay saved, those after it are untouched.
kp::Status saveGradeNames(const std::array<QString, 5>& names) {
    auto s = SettingsTable::open();
    if (!s) return s.status();
    for (int g = 1; g <= 5; ++g) {
        const int row = kFirstRow + g - 1;
        if (kp::Status st = s.value().setA(row, names.at(size_t(g - 1))); !st) return st;
        // Reads the value back, so the context holds the text as the field returned it.
        ctx().odevderece(g) = s.value().a(row);
    }
    return {};
}

HomeworkGradesForm::HomeworkGradesForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("odev4"));
    setWindowTitle(u8("Ödev Tanimlamalari"));
    setFixedSize(440, 330);
    auto s = SettingsTable::open();
    if (!s) {
        kp::dialogs().wait(s.status().message());
        // Leaves opened_ false and the boxes null; openHomeworkGrades() then skips exec().
        return;
    }
    opened_ = true;
    homeworkTitleLook(placeLabel(windowTitle(), this, 12, 8, 360, 28));
    closePictureButton(this, 400, 4);
    placeLabel(u8("Değerlendirme Puanı"), this, 60, 48, 300);
    for (int g = 1; g <= 5; ++g) {
        const int y = 76 + (g - 1) * 40;
        QPushButton* number = gradeButton(this, g, 20, y - 4);
        number->setFocusPolicy(Qt::NoFocus);  // shows the number only
        QLineEdit* box = textBox(this, QStringLiteral("puan%1ad").arg(g).toLatin1().constData(), 64, y, 340, 50);
        box->setText(kp::rtrim(s.value().a(kFirstRow + g - 1)));
        boxes_.at(size_t(g - 1)) = box;
    }
    save_ = formButton(QStringLiteral("Kaydet"), this, "kaydet", 304, 284, 100, 32);
    connect(save_, &QPushButton::clicked, this, &HomeworkGradesForm::save);
}

void HomeworkGradesForm::save() {
    if (!yetkiKontrol(RightStudents, LevelSave)) return;
    std::array<QString, 5> names;
    for (int g = 1; g <= 5; ++g) names.at(size_t(g - 1)) = boxes_.at(size_t(g - 1))->text();
    if (kp::Status st = saveGradeNames(names); !st) kp::dialogs().wait(st.message());
}

void openHomeworkGrades(QWidget* parent) {
    HomeworkGradesForm form(parent);
    if (form.opened()) form.exec();
}

}  // namespace kc::followup
