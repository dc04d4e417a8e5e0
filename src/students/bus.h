#pragma once
// Rules of the school-bus forms (no widgets): the vehicles of the year (`araba`), the student list
// `sils` with each student's vehicle and route point, the lists printed from it, the vehicle
// card's save, and the picker's hand-over.
#include <QString>
#include <QStringList>
#include <map>

#include "platform/result.h"
#include "students/printrun.h"

namespace kc::students {

// Opens ogrenci, guzergah and araba (order arabax) and builds `sils`: adsoyad, sinifi, aracno,
// guzergah, secimm (0), then every student field; in vehicle-number order.
kp::Status openBus();
// The route point texts (guzsemt + guzmah, 40 characters) in guzergahx order; one empty text
// when none is defined (GUZER).
QStringList busRoutes();
// The vehicle number a student's SERVISPLK holds (0 for none).
int busNumber(const QString& servisplk);

// The vehicle card's fields by name (aracno as text); "Kaydet" with a number below 1 saves
// nothing and gives false. A new vehicle is appended, otherwise the current row is written.
bool saveVehicle(bool isNew, const std::map<QString, QString>& fields);
// "    3 Nolu 34 ABC 12   plakalı araç tamamen silinecek, emin misiniz?"
QString deleteVehicleQuestion(int number, const QString& plate);
// Asks and deletes the current vehicle (number above 0); the students keep their vehicle.
bool deleteVehicle();

enum class BusList { Registered, Selected, Unregistered };
// SIL2 from sils (vehicle above 0 / equal to the current vehicle / 0), in name order.
kp::Status buildBusList(BusList which);
// The report globals of the current vehicle (AKSERNO, AKPLAKA, ...), or of the students without
// a vehicle.
PrintGlobals busGlobals(BusList which);
kp::Status printBusList(BusList which);   // yazici\servis2 over SIL2
kp::Status printVehicles();                // yazici\servis1 over araba

// Ticks a row of sils (1) or unticks it (0).
void tickBusStudent(int recno, bool on);
// maden of the ticked students (sira, no, adisoyadi, grup = SERVISPLK, sinif), rapor "SMS",
// degisken1 "ogrenci".
kp::Status buildBusSms();

// The picker's choices: the vehicle and one of its route points, or no vehicle (0, "").
void pickBus(int number, const QString& route);

}  // namespace kc::students
