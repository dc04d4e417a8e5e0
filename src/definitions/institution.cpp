/*
 * Turns settings rows into institution values and back, and keeps the running program in step with
 * what was saved. Each save function works on a settings table its caller has opened and hands
 * back the first failed write as its status. The shared context and the main window caption change
 * only after the writes they depend on have succeeded. The switches are plain EVET or HAYIR texts
 * read through switchOn, and the dormitory certificate is one of them.
 */
#include "definitions/institution.h"

#include "core/context.h"
#include "core/mainwindow.h"
#include "core/settings.h"
#include "core/startup.h"
#include "platform/fieldinput.h"
#include "platform/text.h"

namespace kc {

QStringList institutionTypes() {
    return {QStringLiteral("DERSHANE"), QStringLiteral("OKUL"), QString::fromUtf8("ÜNİVERSİTE"),
            QStringLiteral("KURS")};
}

QString phoneSlots(const QString& phone1, const QString& phone2, const QString& fax) {
    QString row;
    // Padding comes before the cut, so each slot is exactly 15 characters and the row 45. An
    // 8-character phone gets 7 blanks, and an empty one keeps its place as 15 blanks, which holds
    // the later slots in position.
    for (const QString& v : {phone1, phone2, fax}) row += kp::padRight(kp::trim(v), kPhoneSlot).left(kPhoneSlot);
    return row;
}

std::array<QString, 3> splitPhoneSlots(const QString& row93) {
    // The slots start at 0, 15 and 30. A row that ends early gives empty texts for the slots it
    // does not reach.
    return {kp::rtrim(row93.mid(0, kPhoneSlot)), kp::rtrim(row93.mid(kPhoneSlot, kPhoneSlot)),
            kp::rtrim(row93.mid(2 * kPhoneSlot, kPhoneSlot))};
}

bool automaticNumbering(const QString& row25) { return kp::trim(row25).startsWith(QStringLiteral("AUTO")); }

InstitutionValues readInstitution(const SettingsTable& s) {
    InstitutionValues v;
    v.name = kp::rtrim(s.d(1));
    v.type = s.text(24).isEmpty() ? QStringLiteral("DERSHANE") : s.text(24);
    v.address1 = kp::rtrim(s.d(90));
    v.address2 = kp::rtrim(s.d(91));
    v.web = kp::rtrim(s.d(92));
    const auto phones = splitPhoneSlots(s.d(93));
    v.phone1 = phones[0];
    v.phone2 = phones[1];
    v.fax = phones[2];
    v.facebook = kp::rtrim(s.d(98));
    v.twitter = kp::rtrim(s.d(99));
    return v;
}

kp::Status saveInstitution(SettingsTable& s, const InstitutionValues& v) {
    // A number the row keeps no room for is refused before anything is written, not cut.
    for (const QString& phone : {v.phone1, v.phone2, v.fax})
        if (kp::trim(phone).size() > kPhoneSlot) return kp::Status::error(kp::textRefusal(kp::trim(phone), kPhoneSlot));
    const std::pair<int, QString> rows[] = {
        {1, v.name},      {24, v.type},     {90, v.address1},
        {91, v.address2}, {92, v.web},      {93, phoneSlots(v.phone1, v.phone2, v.fax)},
        {98, v.facebook}, {99, v.twitter},
    };
    // The first failed write ends the save, before the context and the caption are touched.
    for (const auto& [row, text] : rows)
        if (kp::Status st = s.setD(row, text); !st) return st;
    Context& c = ctx();
    c.kurumturu = kp::trim(v.type);
    // The name is read back from the settings table, so the context and caption carry the stored
    // text, here padded to 60 characters.
    c.ak_kurum = kp::padRight(s.d(1), 60);
    setMainCaption(mainCaption(c.ak_kurum, c.ak_yil));
    return {};
}

kp::Status saveNumbering(SettingsTable& s, bool automatic, int nextNumber) {
    // Returning here leaves the numeric part of row 25 as it was, so nextNumber is ignored for
    // manual numbering.
    if (!automatic) return s.setD(25, QStringLiteral("MANUEL"));
    if (kp::Status st = s.setD(25, QStringLiteral("AUTO")); !st) return st;
    return s.setN(25, nextNumber);
}

kp::Status savePhotoNaming(SettingsTable& s, int choice) {
    if (kp::Status st = s.setN(10, choice); !st) return st;
    // The context follows only after a successful write; the form takes its initial choice from
    // _resimno, not from row 10.
    ctx()._resimno = choice;
    return {};
}

}  // namespace kc

namespace kc {

// hasRow is tested first, so text is not asked for a row the table lacks.
bool switchOn(const SettingsTable& s, int row) { return s.hasRow(row) && s.text(row) == QStringLiteral("EVET"); }

bool switchOn(int row) {
    auto s = SettingsTable::open();
    return s && switchOn(s.value(), row);
}

kp::Status saveSwitch(SettingsTable& s, int row, bool on) {
    return s.setD(row, on ? QStringLiteral("EVET") : QStringLiteral("HAYIR"));
}

bool dormitoryCertificateShown(const SettingsTable& s) { return switchOn(s, kDormitoryCertificateRow); }

kp::Status saveDormitoryCertificate(SettingsTable& s, bool shown) {
    return saveSwitch(s, kDormitoryCertificateRow, shown);
}

}  // namespace kc
