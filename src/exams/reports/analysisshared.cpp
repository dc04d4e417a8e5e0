/*
 * Supplies the common parts of the analysis screens: widgets for their top, filter values and the
 * step that shows a printed layout. Filter values come from global variables other code has
 * published, and missing ones fall back to a neutral value. Nothing is kept between calls. Results
 * for print travel through a named cursor, which the caller must have registered before it asks
 * for the preview.
 */
#include "exams/reports/analysisshared.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/context.h"
#include "core/formkit.h"
#include "core/programenv.h"
#include "platform/dialogs.h"
#include "platform/report/report.h"
#include "platform/text.h"
#include "platform/variables.h"

namespace kc::analysis {

// The labels belong to `form`, but the returned layout has no parent yet; the caller must add it
// to a layout, which then owns it.
QBoxLayout* headerRow(QDialog* form, const QString& title) {
    const Context& c = ctx();
    auto* row = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    auto* t = new QLabel(title, form);
    t->setObjectName("baslik");
    QFont f = t->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 4);
    t->setFont(f);
    t->setAlignment(Qt::AlignCenter);
    auto* exam = new QLabel(kp::dmy(c.aktiftar) + u8("  ") + kp::rtrim(c.aktifsinav) + u8("  ") + kp::rtrim(c.aktifacik), form);
    exam->setObjectName("sinav");
    exam->setAlignment(Qt::AlignCenter);
    auto* heading = new QLabel(kp::trim(c.sinsinbaslik), form);
    heading->setObjectName("sinsinbaslik");
    QFont h = heading->font();
    h.setBold(true);
    heading->setFont(h);
    heading->setAlignment(Qt::AlignCenter);
    texts->addWidget(t);
    texts->addWidget(exam);
    texts->addWidget(heading);
    row->addLayout(texts, 1);
    row->addWidget(kapatButton(form), 0, Qt::AlignTop);
    return row;
}

QStringList globalList(const char* name) {
    const kp::Variables& v = kp::vars();
    const QString n = QLatin1String(name);
    QStringList out;
    for (int i = 1; i <= v.rows(n); ++i) {
        // Array elements count from 1. One that can't be read is left out, so a position in the
        // result may be lower than its array index.
        auto e = v.element(n, i);
        if (e) out << e->toText();
    }
    // Never returns an empty list, so a combo box filled from it has an entry 0.
    if (out.isEmpty()) out << u8("Tümü");
    return out;
}

ResultsFilter gridFilter() {
    ResultsFilter f;
    QString* fields[] = {&f.okul, &f.bolum, &f.sinif};
    const char* names[] = {"hangiokul", "hangibolum", "hangisinif"};
    // A missing or blank global leaves the field at its default.
    for (int i = 0; i < 3; ++i)
        if (auto v = getGlobal(QLatin1String(names[i])); v && !kp::trim(v->toText()).isEmpty()) *fields[i] = kp::trim(v->toText());
    return f;
}

// Drawn back to front on 28 x 28 pixels: the upper sheet spans y 3 to 12 and the body starts at
// 10, so the body hides the sheet's lower edge. The lower sheet comes last and lies over the body.
QIcon printerIcon() {
    QPixmap p(28, 28);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 60, 60), 1.2));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(8, 3, 12, 9));  // paper in
    g.setBrush(QColor(120, 130, 145));
    g.drawRoundedRect(QRectF(3, 10, 22, 10), 2, 2);
    g.setBrush(Qt::white);
    g.drawRect(QRectF(8, 16, 12, 9));  // paper out
    g.setPen(QPen(QColor(90, 90, 90), 1));
    g.drawLine(QPointF(10, 19.5), QPointF(18, 19.5));
    g.drawLine(QPointF(10, 22), QPointF(16, 22));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(80, 200, 90));
    g.drawEllipse(QPointF(21.5, 13), 1.3, 1.3);
    return QIcon(p);
}

void preview(const QString& layout, const QString& alias, QWidget* parent) {
    kp::report::ReportRun run(layout);
    const ProgramEnv globals;
    // The run is given only the address of `globals`, which must therefore live until the preview
    // returns.
    run.setTable(alias).setGlobals(&globals);
    (void)run.preview(parent);  // a missing layout or a bad element is reported by the run
}

}  // namespace kc::analysis
