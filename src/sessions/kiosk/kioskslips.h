#pragma once
// The kiosk's slip form "izin" without widgets: the lesson range of a leave slip, the reasons and
// passes printed through yazici/bb_izin, and the late-arrival slip yazici/bb_gec, which also
// appends the day's attendance row to devam7 and texts the parent.
//
// The slips print over the student table limited to the identified student's row (the kiosk's
// hand-over), straight to the current printer, with dates in the long form; the layouts read the
// values `sebep`, `izinbasla` and `izinbitis` of the visit.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/result.h"

namespace kc::kiosk {

// The eight lessons a leave can span.
constexpr int kSlipLessons = 8;
// A lesson-range slip closes the form at the tick that takes the count above this.
constexpr int kSlipCloseAfter = 10;

// The reason buttons, as captioned ("DİĞER" prints with an empty reason).
QStringList slipReasons();
QString otherReason();       // "DİĞER"
QString outsidePass();       // "DIŞARIYA ÇIKIŞ İZNİ"
QString diningPass();        // "YEMEKHANE GİRİŞ İZNİ"
QString noRangeText();       // "İzin başlama ve bitiş saatlerini girmelisiniz."
QString lateSmsKind();       // "Devamsızlık-Kiosk"
QString printFailedText();   // what the student is told when a slip did not print

// A parent number the late slip texts: the value of the leading digits after leading blanks lies
// strictly between 5000000000 and 5999999999 (ten digits beginning with 5, with or without a
// leading zero). Blanks between digit groups or a country code in front are not accepted.
bool textableNumber(const QString& stored);
// The late-arrival text for the student's full name.
QString lateMessage(const QString& fullName);

class SlipVisit {
public:
    // What a press asks of the form.
    enum class Reply {
        Nothing,   // refused silently (or the pass/late slip was not allowed)
        NeedRange, // the message noRangeText(); nothing printed
        Printed,   // a lesson-range slip printed; the form stays and counts down
        Close,     // printed; the form closes at once
        NotPrinted, // the slip did not print (printError()); nothing counts, the form stays
    };

    // The values a visit starts with (`sebep` is kept from the last visit, as the layouts see it).
    SlipVisit();

    // An arrow: `start` the start number (else the end), `step` -1 back, +1 forward. Both numbers
    // are kept within 1..8 and the end never below the start.
    void arrow(bool start, int step);
    int izinbasla() const { return izinbasla_; }
    int izinbitis() const { return izinbitis_; }
    bool inRange(int lesson) const { return izinbasla_ > 0 && lesson >= izinbasla_ && lesson <= izinbitis_; }

    QString sebep() const { return sebep_; }
    bool serbest() const { return serbest_; }
    int saniye() const { return saniye_; }
    bool countingDown() const { return !serbest_; }

    // A reason button (the caption; "DİĞER" for the empty reason).
    Reply reason(const QString& caption);
    // "DIŞARIYA ÇIKIŞ İZNİ" (`outside`) or "YEMEKHANE GİRİŞ İZNİ".
    Reply pass(bool outside);
    // "GEÇ": the row, the slip, then the SMS (see lateArrival below). Nothing once a lesson-range
    // slip has printed.
    Reply late();
    // One tick of the closing timer: true when the form closes now.
    bool tick();

    // The last print's failure ("" when it printed; the report writer shows nothing at the kiosk).
    QString printError() const { return printError_; }
    // Why the late slip's attendance row or message could not be stored ("" when they were).
    QString lateError() const { return lateError_; }

private:
    bool print(const QString& layout);

    QString sebep_;
    int izinbasla_ = 0;
    int izinbitis_ = 0;
    bool serbest_ = true;
    int saniye_ = 0;
    QString printError_;
    QString lateError_;
};

// The late arrival of the student row that is current in `ogrenci` (the kiosk context gives
// aktifogr, secogno and secsinif): appends the devam7 row of today with the current time, prints
// `printSlip` (the bb_gec slip), and only then, for a textable parent number, sends the one
// message of kind "kiosk" within the SMS time limit. The gateway's answer lands in the row's
// smsid1; a failure's text too, so the office sees why no message went. The row is written even
// when printing fails. Returns the devam7 record written.
kp::Result<int> lateArrival(const std::function<void()>& printSlip);

}  // namespace kc::kiosk
