#!/usr/bin/python3
# Makes the spreadsheet fixtures of the sheet tests. Run by hand, not by the build; the files it
# makes are committed beside it.
#
#   /usr/bin/python3 make_fixtures.py            -> ogrenciler.xlsx (openpyxl)
#   soffice --headless --convert-to 'xls:MS Excel 97' ogrenciler.xlsx
#                                                 -> ogrenciler.xls, renamed ogrenciler_97.xls (BIFF8)
#   LOCPATH=<tr_TR.UTF-8 made by localedef> LC_ALL=tr_TR.UTF-8 \
#     ssconvert -T Gnumeric_Excel:excel_biff7 ogrenciler.xlsx ogrenciler_95.xls
#                                                 -> Excel 5.0/95 (BIFF5), code page 1254
#   soffice --headless --convert-to 'xlsx:Calc MS Excel 2007 XML' ogrenciler_97.xls
#                                                 -> ogrenciler_libreoffice.xlsx
#   ssconvert -T Gnumeric_Excel:xlsx2 ogrenciler.xlsx ogrenciler_gnumeric.xlsx
#   sifreli_97.xls: ogrenciler.xlsx stored by LibreOffice as "MS Excel 97" with the password
#   "gizli" (a Basic macro calling storeAsURL with FilterName and Password).
import datetime

import openpyxl

wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Öğrenciler"
ws.append(["no", "adisoyadi", "sinif", "kayittar", "borc", "aktif"])
ws.append([101, "Şükrü Çağlayan", "10-A", datetime.date(2013, 9, 16), 1250.5, True])
ws.append([102, "İlknur Öztürk", "11-B", datetime.date(2014, 1, 3), 0, False])
ws.append([103, "ığüşöç ĞÜŞİÖÇ", None, datetime.date(2000, 2, 29), -7.25, True])
for r in range(2, 5):
    ws.cell(r, 4).number_format = "DD/MM/YYYY"
ws2 = wb.create_sheet("Konular")
ws2.append(["0001", "Sayılar"])
ws2.append([2, "Kümeler ve İşlemler"])
wb.save("ogrenciler.xlsx")

# arsiv.xlsx: a zip archive that holds no workbook.
import zipfile

with zipfile.ZipFile("arsiv.xlsx", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("okubeni.txt", "Bu bir Excel dosyası değil.\n")

# formuller.xlsx -> formuller_97.xls (LibreOffice) and formuller_95.xls (ssconvert from the
# .xlsx, as above; Gnumeric computes the results itself):
# formula cells, whose stored results are what an import reads.
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Hesap"
ws.append([1, 2.5, "=A1+B1", '="Öğ"&"renci"', "=1=1", "=DATE(2013,12,21)", "=1/0"])
ws["F1"].number_format = "DD/MM/YYYY"
wb.save("formuller.xlsx")

# uzun.xlsx -> uzun_97.xls (LibreOffice): a shared-string table that runs over several CONTINUE
# records, one text of 10001 characters among them.
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "Liste"
for i in range(1, 401):
    ws.append([i, f"Öğrenci ŞİĞÜÇ şiğüçı {i}", i * 1.25,
               datetime.date(2013, 1, 1) + datetime.timedelta(days=i)])
    ws.cell(i, 4).number_format = "DD/MM/YYYY"
ws.cell(1, 5).value = "ğ" * 5000 + "Z" + "a" * 5000
wb.save("uzun.xlsx")
