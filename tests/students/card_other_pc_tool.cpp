// Another PC renaming a student through the student card: in program folder argv[1] (school year
// 2014) it opens the register, the card of the student named argv[2], types the first name argv[3]
// and the surname argv[4], and into each box named by a further argument box=value its value, and
// saves. Prints "ok" or "refused: <message>".
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "core/activitylog.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/card.h"
#include "students/register.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 5) return 2;
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));
    kc::Context& c = kc::ctx();
    c.ak_yil = 2014;
    c.ogrdosya = QStringLiteral("ogrenci");
    c.mf_adsoy = QStringLiteral("Sekreter");
    c.logdosya = kc::todayLogName();
    c.hyetki.fill(2);
    if (!kc::students::openRegister()) return 3;
    kp::Table& t = kp::ws()[QStringLiteral("ogrenci")];
    const QString name = QString::fromUtf8(argv[2]);
    t.setOrder(QString());
    for (t.goTop(); !t.eof() && kp::trim(t.c(QStringLiteral("adisoyadi"))) != name; t.skip()) {
    }
    if (t.eof()) return 4;
    const kc::students::CardValues opened = kc::students::loadCard(t);
    kc::students::CardValues v = opened;
    v.insert(QStringLiteral("ograd"), kp::Value(QString::fromUtf8(argv[3])));
    v.insert(QStringLiteral("ogrsoy"), kp::Value(QString::fromUtf8(argv[4])));
    for (int i = 5; i < argc; ++i) {
        const QString box = QString::fromUtf8(argv[i]);
        const qsizetype is = box.indexOf(u'=');
        if (is <= 0) return 2;
        v.insert(box.left(is), kp::Value(box.mid(is + 1)));
    }
    const kc::students::SaveResult r = kc::students::saveStudent(t, false, v, &opened);
    if (r.outcome == kc::students::SaveOutcome::Saved) std::puts("ok");
    else std::printf("refused: %s\n", r.message.toUtf8().constData());
    return 0;
}
