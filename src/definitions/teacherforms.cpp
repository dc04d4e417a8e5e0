/*
 * Ties four menu form names to small lambdas that open the matching form over the parent widget
 * they are given; registering a name does not itself open its form.
 */
#include "definitions/teacherforms.h"

#include "core/menuforms.h"
#include "definitions/subjects.h"
#include "definitions/teachercard.h"
#include "definitions/teacherlist.h"
#include "definitions/topiceditor.h"

namespace kc {

void registerTeacherForms() {
    registerForm(QStringLiteral("ogretmen1"), [](QWidget* parent) { teacherList(parent); });
    registerForm(QStringLiteral("tekogret"), [](QWidget* parent) { tekogret(parent); });
    registerForm(QStringLiteral("dersler"), [](QWidget* parent) { dersler(parent); });
    registerForm(QStringLiteral("dersyenikonu"), [](QWidget* parent) { dersyenikonu(parent); });
}

}  // namespace kc
