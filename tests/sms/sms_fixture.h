#pragma once
// A year folder, the stand-in gateway on 127.0.0.1 and an SMS account pointed at it: provider
// list entry n has the address <stand-in>/e<n>, so a request's path tells which entry it went to.
#include <QDir>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include "core/context.h"
#include "core/settings.h"
#include "core/year_fixture.h"
#include "platform/net/localserver.h"
#include "platform/workspace.h"
#include "sms/gateway.h"

namespace kt {

class SmsGatewayTest : public YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        ASSERT_TRUE(server_.listen());
        for (int e = 1; e <= 7; ++e)
            ASSERT_TRUE(kc::setInstallationValue(QStringLiteral("sms_adres_%1").arg(e),
                                                 server_.baseUrl() + QStringLiteral("/e%1").arg(e)));
        ASSERT_TRUE(kc::setInstallationValue(QStringLiteral("sms_zaman_siniri"), QStringLiteral("0.6")));
        kc::Context& c = kc::ctx();
        c.smspanel = 1;
        c.mskullan = QStringLiteral("kurum1");
        c.mssifre = QStringLiteral("abc123");
        c.msbaslik = QStringLiteral("KURUM");
        kc::setQueueViewer([this](kp::Table& q, const QString&) { viewed_.append(q.count()); });
    }
    void TearDown() override {
        kc::setQueueViewer({});
        YearFolderTest::TearDown();
    }
    // A queue row: text, number, DBFYER.
    void queueRow(kp::Table* q, const QString& text, const QString& number, int dbfyer = 0) {
        const kp::Status st = q->append({{QStringLiteral("m_mesaj1"), text},
                               {QStringLiteral("m_telefon"), number},
                               {QStringLiteral("gonderilen"), QStringLiteral("Ali Veli")},
                               {QStringLiteral("mesajtur"), QStringLiteral("ÖDEV BİLGİSİ")},
                               {QStringLiteral("kime"), QStringLiteral("KENDISI")},
                               {QStringLiteral("DBFYER"), dbfyer}});
        ASSERT_TRUE(st) << st.message().toStdString();
    }
    // Every websonuc of the history, in order.
    QStringList historyAnswers() {
        QStringList out;
        kp::Table* h = kp::ws().get(QStringLiteral("mesaj34"));
        if (!h) return out;
        for (h->goTop(); !h->eof(); h->skip()) out << h->s(QStringLiteral("websonuc"));
        return out;
    }

    // Forms: a control by name, a real click on a button, and the picture of a form at 1024x768
    // (kept by kt::saveScreenshot), with what it is looked at for asserted (kt::expectTidyForm).
    template <class T>
    T* child(QWidget& f, const char* name) {
        T* w = f.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(QWidget& f, const char* name) { QTest::mouseClick(child<QPushButton>(f, name), Qt::LeftButton); }
    void picture(QWidget& f, const QString& name) {
        f.show();
        EXPECT_LE(f.width(), 1024);
        EXPECT_LE(f.height(), 740);
        kt::expectTidyForm(f);
        EXPECT_TRUE(kt::saveScreenshot(f.grab(), name));
    }

    kp::net::LocalHttpServer server_;
    QList<int> viewed_;  // rows of each queue shown in the browse window
};

}  // namespace kt
