// The history's report kinds and the absentee list's ticks.
#include <gtest/gtest.h>

#include "core/catalogue.h"
#include "core/catalogue_entries.h"
#include "core/year_fixture.h"
#include "platform/workspace.h"
#include "sms/absentees.h"
#include "sms/smshistory.h"

namespace {

class HistoryKinds : public kt::YearFolderTest {};

TEST_F(HistoryKinds, EachKindShowsItsLabelsAndTheFirstShowsAll) {
    ASSERT_TRUE(kc::dosyaac("mesaj34", kc::YearFolder));
    kp::Table& h = kp::ws()["mesaj34"];
    // The labels the senders store.
    const char* labels[] = {"SINAV SONUCU", "DEVAMSIZLIK", "ÖDEV BİLGİSİ", "GECİKMİŞ ÖDEME", "BİREBİR-ÖĞRENCİ",
                            "BİREBİR-ÖĞRETMEN", "ÖZEL MESAJ", "Özel Mesaj", "DOGUMGUNU", "Serbest Mesaj",
                            "SINAVA GİRMEYEN", ""};
    for (const char* l : labels) ASSERT_TRUE(h.append({{"mesajtur", QString::fromUtf8(l)}}));
    const QStringList kinds = kc::historyKinds();
    ASSERT_EQ(kinds.size(), 9);
    EXPECT_EQ(kinds.first(), "Tüm Liste");
    const std::vector<std::pair<QString, QStringList>> expected = {
        {"Tüm Liste", {}},
        {"Deneme Sınav Sonuçları", {"SINAV SONUCU"}},
        {"Devamsızlıklar", {"DEVAMSIZLIK"}},
        {"Ödevlendirme", {"ÖDEV BİLGİSİ"}},
        {"Gecikmiş Ödemeler", {"GECİKMİŞ ÖDEME"}},
        {"Birebirler", {"BİREBİR-ÖĞRENCİ", "BİREBİR-ÖĞRETMEN"}},
        {"Özel Mesajlar", {"ÖZEL MESAJ", "Özel Mesaj", "DOGUMGUNU"}},
        {"Serbest Mesajlar", {"Serbest Mesaj"}},
        {"Sınava girmeyen Öğrenciler", {"SINAVA GİRMEYEN"}},
    };
    for (const auto& [kind, want] : expected) {
        EXPECT_TRUE(kinds.contains(kind)) << kind.toStdString();
        h.setFilter(kc::historyFilter(kind));
        QStringList got;
        for (h.goTop(); !h.eof(); h.skip()) got << h.s("mesajtur");
        if (want.isEmpty()) EXPECT_EQ(got.size(), 12) << kind.toStdString();
        else EXPECT_EQ(got, want) << kind.toStdString();
    }
    EXPECT_FALSE(kc::historyFilter("Başka"));
    EXPECT_EQ(kc::historyHeader("M_TARIH"), "M_tarih");
    EXPECT_EQ(kc::historyHeader("GONDERILEN"), "Gonderilen");
}

class Absentees : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        list_ = kp::ws().put("sill", kp::Table::cursor(kc::catalogue::parseFields(
                                         "secim N1; adisoyadi C25; no C10; sinif C12; okul C3")));
        const char* rows[][3] = {{"Ali Can", "1", "9-A   "}, {"Eda Su", "2", "10-B"}, {"Can Er", "3", " 9-A"},
                                 {"Nur Ak", "4", "9-AB"}};
        for (auto& r : rows)
            ASSERT_TRUE(list_->append({{"secim", 1}, {"adisoyadi", r[0]}, {"no", r[1]}, {"sinif", r[2]}, {"okul", "001"}}));
    }
    QStringList tickedNames() {
        QStringList out;
        for (list_->goTop(); !list_->eof(); list_->skip())
            if (list_->n("secim") == 1) out << list_->s("adisoyadi");
        return out;
    }
    kp::Table* list_ = nullptr;
};

TEST_F(Absentees, ClassChoiceTicksThatClassOnlyAndAllTicksEveryRowAgain) {
    EXPECT_EQ(kc::absenteeClasses(*list_), (QStringList{"10-B", "9-A", "9-AB"}));  // as the class texts sort
    ASSERT_TRUE(kc::tickClass(*list_, "9-A"));
    EXPECT_EQ(tickedNames(), (QStringList{"Ali Can", "Can Er"}));
    ASSERT_TRUE(kc::tickAll(*list_, false));
    EXPECT_TRUE(tickedNames().isEmpty());
    ASSERT_TRUE(kc::tickClass(*list_, "10-B"));
    ASSERT_TRUE(kc::tickAll(*list_, true));
    EXPECT_EQ(tickedNames().size(), 4);

    ASSERT_TRUE(kc::tickClass(*list_, "9-AB"));
    kp::Table& copy = **kc::tickedRows(*list_, "girmeyen");
    ASSERT_EQ(copy.count(), 1);
    copy.goTop();
    EXPECT_EQ(copy.s("adisoyadi"), "Nur Ak");
    EXPECT_EQ(copy.s("okul"), "001");
    EXPECT_EQ(copy.fieldCount(), 5);
}

}  // namespace
