#pragma once
// The rules of the registration form "sts_ogr" of one exam event: its page from `rapor`, the hall
// grid counted when it opens, the choice of a grid cell, registering or changing a candidate
// within the hall's capacity, the report filters with the hand-over cursor `sill` and kosul1..5,
// the certificate footers, the hall exclusions' questions and the bulk work.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "platform/result.h"
#include "seating/candidates.h"
#include "seating/seating.h"

namespace kp { class Table; }

namespace kc::seating {

// ---- pages ----

enum class Page { Registration, Report, Halls, Bulk };
// "RAPOR", "SALON", "OZEL"; anything else ("KAYIT") the registration page.
Page pageFor(const QString& rapor);
// "Yeni Öğrenci Kaydı" / the name without trailing blanks + " Bilgi Değişikliği",
// "Öğrenci Raporları", "SINAV SALONU SEÇİMİ", "Toplu Bilgi Atama İşlemleri".
QString pageTitle(Page page, bool isNew, const QString& candidateName);

// The certificate title (sin_ifade, or the open event's when it is not set) is the installation's
// customer title: registration numbers start at 1001.
bool customerTitleInForce();

// ---- the hall grid ----

// The sessions of the open event: the event row ctx().aktifsinyer of sts_sinav (opened when it
// is not), or its current row when that is the event of ctx().aktifdosya.
std::vector<Session> eventSessions();

struct HallGrid {
    std::vector<Session> sessions;
    std::vector<Hall> halls;
    // The halls a page lists, as indices into `halls`: every hall on the hall-selection page, the
    // halls not excluded from the event on the others.
    std::vector<int> shown(Page page) const;
};
// Every hall of s_salon with its candidates per session (`skipRecno` left out, 0: none) and its
// exclusion from the event. When the candidate list's hall grid `tarsaat` is open, its count
// fields and YOK are written too.
HallGrid countHallGrid(int skipRecno = 0);

// A cell of the grid: a hall and a session (-1: the hall-name or capacity column, no session).
struct CellChoice {
    bool chosen = false;
    QString hall;      // as held in the grid
    int capacity = 0;
    int taken = 0;     // "Dolu": the hall's count in the session, 0 without one
    int free = 0;      // "Boş": capacity - taken, 0 without a session
    QDate date;        // the session's date (none for the placeholder or without a session)
    QString time;      // the session's time ("" without a session)
};
CellChoice chooseCell(const HallGrid& grid, int hall, int session);

// ---- registration ----

struct CandidateEntry {
    int sira = 0;
    QString adisoyadi, okul, sinif, no, tel2, tel1, veliadi, tel3, cins, email;
    QDate sinavtar;
    QString saat, salon;
};
// The candidate of record `recno` of the candidate table (an empty entry when there is none).
CandidateEntry readCandidate(int recno);
// The school names d_ad of okuls (deleted rows left out), in table order, without trailing blanks.
QStringList schoolNames();

QString noRoomMessage();  // "Bu saatte bu derslikte boş yer bulunmamaktadır, kayıt yapılamaz"
QString noNameMessage();  // "Adı - Soyadı hanesini boş geçemezsiniz"

// Whether `hall` has a free seat in the session of `date` and `time` now: the hall table and the
// candidate table are counted again (another PC may have registered meanwhile), candidate
// `skipRecno` left out. A hall that is not in the hall table (no cell chosen) has none; a date and
// time of no session take no seat (the hall-name column), so the capacity alone decides.
bool roomNow(const QString& hall, const QDate& date, const QString& time, int skipRecno = 0);

struct SaveResult {
    enum Kind { Saved, NoRoom, NoName, Failed } kind = Saved;
    kp::Status status;
    int recno = 0;  // the candidate written
};
// "Değişiklikleri kaydet". New (`recno` 0): refused without a free seat in the chosen hall and
// session, then without a name; appends the candidate with `e.sira`. Change of record `recno`:
// moving to another hall or session needs a free seat there (the candidate's own seat not
// counted); keeping the seat needs none; sira is not changed. Writes every field of the form.
SaveResult saveCandidate(bool isNew, int recno, const CandidateEntry& e);

// ---- reports ----

struct ReportFilter {
    QString hall, time, school, sinif;
    QDate date;
};
// A candidate matches when its hall, date, time, school and class equal every filter that is not
// empty (texts compared without surrounding blanks).
bool matchesFilter(const kp::Table& candidate, const ReportFilter& f);
// Cursor `sill`: every field of the matching candidates (deleted rows left out), ordered by name.
kp::Result<kp::Table*> buildReportList(const ReportFilter& f);
// kosul1 .. kosul5 = hall, date, time, school, class ("Tümü" for an empty filter), baslik1 "......... ".
void setReportConditions(const ReportFilter& f);
// The distinct schools of the candidates, and their distinct classes (of one school's candidates
// when `school` is not empty), in Turkish order; empty values left out.
QStringList candidateSchools();
QStringList candidateClasses(const QString& school = QString());

// "Belge Altbilgi": sabit_a of settings rows 111, 112 and 113.
kp::Result<std::array<QString, 3>> readFooters();
kp::Status saveFooters(const std::array<QString, 3>& lines);

// ---- halls and bulk work ----

// "SİL": the hall as held in the grid, padded to 20, + "Sınav salonunu bu sınavdan kaldırmak ...".
QString excludeQuestion(const QString& hall);
// "GERİ AL": the trimmed hall + " Sınav salonu bu sınava dahil edilecek".
QString includeQuestion(const QString& hall);
QString schoolForAllQuestion(const QString& school);
QString seatNumbersQuestion();
// "Tüm Kayıtlara uygula": `school` (an empty one too) into okul of every candidate.
kp::Status setSchoolForAll(const QString& school);

}  // namespace kc::seating
