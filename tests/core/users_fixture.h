#pragma once
// A program folder with its settings table and log folder, and helpers that give accounts
// 61..70 a name, a user name, a password and levels.
#include <QCryptographicHash>
#include <QDir>
#include <QPasswordDigestor>

#include "common/fixture.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/settings.h"
#include "core/users.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kt {

class AccountsTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        kc::resetContext();
        kc::ctx().ak_yil = 2014;
        for (const char* d : {"varlodata", "logs", "2014"}) ASSERT_TRUE(QDir().mkpath(path(d)));
        for (int n = 1; n <= 14; ++n) ASSERT_TRUE(QDir().mkpath(path(QString("2014/sin%1").arg(n))));
        ASSERT_TRUE(kc::dosyaac("sabitler", kc::DataFolder));
    }

    // Gives account row `row` its parts, as the account editor writes them.
    void setAccount(int row, const QString& fullName, const QString& user, const QString& password,
                    const QString& levels = "0000000000") {
        ASSERT_TRUE(kc::writeFullNameAndUser(row, fullName, user));
        ASSERT_TRUE(kc::writePassword(row, fullName, password));
        ASSERT_TRUE(kc::writeLevels(row, fullName, levels));
    }
    // Gives account row `row` a password in the older stored form, as rows written before the
    // move to Argon2id hold it: "H", a 9-byte salt and a 24-byte PBKDF2-SHA256 digest (20000
    // rounds), both base64url.
    void setOldPassword(int row, const QString& password) {
        const QByteArray salt = QByteArray::fromHex("0123456789abcdef42");
        const QByteArray digest = QPasswordDigestor::deriveKeyPbkdf2(
            QCryptographicHash::Sha256, password.toUtf8(), salt, 20000, 24);
        constexpr auto b64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
        const QString field = "H" + QString::fromLatin1(salt.toBase64(b64)) + QString::fromLatin1(digest.toBase64(b64));
        kp::Table& t = kp::ws()["sabitler"];
        ASSERT_TRUE(t.go(row));
        QString d = kp::padRight(t.c("sabit_d"), 60);
        d.replace(0, 47, kp::padRight(field, 47));
        ASSERT_TRUE(t.replace("sabit_d", kp::Value(d)));
    }
    kc::Account account(int row) {
        auto a = kc::MATFEN(row);
        EXPECT_TRUE(a) << a.message().toStdString();
        return a ? a.value() : kc::Account();
    }
    // The raw fields of a settings row.
    QString rawA(int row) {
        kp::Table& t = kp::ws()["sabitler"];
        t.go(row);
        return t.c("sabit_a");
    }
    QString rawD(int row) {
        kp::Table& t = kp::ws()["sabitler"];
        t.go(row);
        return t.c("sabit_d");
    }
};

}  // namespace kt
