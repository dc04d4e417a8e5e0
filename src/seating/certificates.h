#pragma once
// Entrance certificates of an exam event: the six layouts, the values each one is given from the
// settings table (institution address, phones, web, social lines, certificate footers) and the
// preview over one candidate (the candidate list) or over a prepared cursor (the bulk print).
//
//     kc::seating::previewCertificates(Certificate::Type1, ctx().aktifdosya, true, this);
//
// The layout reads the candidate fields of its rows, the title `sin_ifade` and the values below,
// which shadow the program's globals of the same name for this print only (the callers' `gelen`,
// `gelyer` and `degisken*` stay as they are).
#include <QMap>
#include <QString>
#include <array>

#include "platform/result.h"

class QWidget;

namespace kc::seating {

enum class Certificate { Type1, Type2, Type3, Type4A5, Printed, Thermal };  // sts3, sts2, sts5, sts4, sts_0, sts_termal

// "sts3", "sts2", "sts5", "sts4", "sts_0", "sts_termal".
QString certificateLayout(Certificate kind);
// Type1 and Thermal print dates in the long form ("4 Haziran 2016 Cumartesi"), the others as
// day/month/year.
bool certificateLongDates(Certificate kind);

// The settings rows the certificates read, as stored.
struct CertificateSettings {
    QString address1;  // row 90 sabit_d
    QString address2;  // row 91 sabit_d
    QString web;       // row 92 sabit_d
    QString phones;    // row 93 sabit_d: phone, second phone and fax, fifteen characters each
    QString facebook;  // row 98 sabit_d
    QString twitter;   // row 99 sabit_d
    std::array<QString, 3> footers;  // rows 111..113 sabit_a ("Belge Altbilgi")
};
// Reads them from sabitler (opened through the catalogue).
kp::Result<CertificateSettings> readCertificateSettings();

// One of the installation's two customer address blocks, used by the single A5 certificate under
// the customer title. Installation values "sinav_ozel_adres<b>_1", "_2", "_tel", "_web", "_sube"
// (b = 1, 2) and "sinav_ozel_salon1" (the hall initial that chooses the first block); all empty
// unless the installation sets them, and an empty block never replaces the settings.
struct CustomerBlock {
    QString address1, address2, phones, web, branch;
    bool empty() const;
};
struct CustomerAddresses {
    std::array<CustomerBlock, 2> blocks;
    QString firstHallInitial;
};
CustomerAddresses customerAddresses();

// The certificate title is the installation's customer title (the "*" description).
bool isCustomerTitle(const QString& sinIfade);

// The values `kind` is given, by global name (degisken1 .. degisken6, gelen, gelyer, baslik1,
// ak__okul). `single`: one candidate from the list; `hall` is that candidate's hall, which with
// the customer title chooses the address block of the single A5 certificate.
QMap<QString, QString> certificateValues(Certificate kind, bool single, const CertificateSettings& settings,
                                         bool customerTitle, const QString& hall, const CustomerAddresses& customer);

// Sets the values from sabitler (rows 90-93, 98, 99, 111-113, baslik1, ak__okul) for `kind` and
// previews the layout over `alias` (single: only its current row, nothing at its end; otherwise
// every row from the first). Long date format where the table says.
kp::Status previewCertificates(Certificate kind, const QString& alias, bool single, QWidget* parent);
// "Düzenle": the layout sts_0 in the report writer's designer over `alias`'s current row.
kp::Status designCertificate(const QString& alias, QWidget* parent);

}  // namespace kc::seating
