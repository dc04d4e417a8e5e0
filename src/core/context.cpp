/*
 * Holds the one program-wide context object and makes its fields readable by name to report
 * layouts and evaluated texts. While the file's static objects are set up, the context is
 * constructed with its fixed Turkish lists, and then a table of calls registers the fields under
 * text names. Each registration stores small functions that fetch the context anew through ctx()
 * on every use, so nothing is copied at registration and a later reset needs no second
 * registration. Single values are registered with a reader and a writer, arrays and lists with a
 * reader that checks the index.
 */
#include "core/context.h"

#include <QtMath>

#include "core/programenv.h"

namespace kc {
namespace {

// Works on the context it is handed and must not call ctx(): it runs inside the constructor, when
// the global object is either still being built or, during a reset, still the old one.
void fillFixedLists(Context& c) {
    // The position is the subject's number, and the text doesn't identify it: "MATEMATİK" stands
    // at 3 and 9, "İNGİLİZCE" at 6 and 20. Inserting a name in the middle would renumber all that
    // follow.
    const char* const subjects[21] = {
        "HAYAT BİLG.", "TÜRKÇE",   "MATEMATİK", "FEN BİLGİSİ", "TC.INK.TAR", "İNGİLİZCE", "EDEBİYAT",
        "DİL ANLATIM", "MATEMATİK", "GEOMETRİ", "FİZİK",       "KİMYA",      "BİYOLOJİ",  "TARİH",
        "COĞRAFYA",    "FELSEFE",  "MANTIK",    "SOSYOLOJİ",   "PSİKOLOJİ",  "İNGİLİZCE", "ALMANCA"};
    // The lists count from 1 and the C arrays from 0, hence the i - 1 here and in the loops below.
    // The bound repeats the array's size, so both must change together.
    for (int i = 1; i <= 21; ++i) c.adersler(i) = QString::fromUtf8(subjects[i - 1]);
    // The remaining positions get numbered placeholders: 22 becomes "DİĞER-1" and 41 becomes
    // "DİĞER-20".
    for (int i = 22; i <= 41; ++i) c.adersler(i) = QString::fromUtf8("DİĞER-") + QString::number(i - 21);

    // Every name is padded with spaces to seven characters, so the names line up in fixed-width
    // output. Code comparing against a plain month name has to trim first.
    const char* const months[12] = {" OCAK  ", " ŞUBAT ", " MART  ", " NİSAN ", " MAYIS ", "HAZİRAN",
                                    "TEMMUZ ", "AĞUSTOS", " EYLÜL ", " EKİM  ", " KASIM ", "ARALIK "};
    for (int i = 1; i <= 12; ++i) c.aylar(i) = QString::fromUtf8(months[i - 1]);

    // The order is the numbering, as with the subjects. "KPSS (Lisans)" occurs at 6 and again at
    // 20, so looking an exam type up by its text can't tell those two apart.
    const char* const types[30] = {
        "TEOG",
        "SBS (Eski sistem)",
        "YGS",
        "YGS (Yeni Sistem)",
        "TARAMA SINAVLARI(Max 100 Soru)",
        "KPSS (Lisans)",
        "Dikey Geçiş Sınavları",
        "Yabancı Öğrenciler Sınavı (YÖS)",
        "KPSS (Ön Lisans)",
        "YGS - 12 Ders formatı",
        "Ders Tanımlı Sınavlar (Max 12 Ders)",
        "Ders Tanımlı Sınavlar (Max 8 ders)",
        "ÜNİVERSİTE-HUKUK FAKÜLTESİ",
        "LYS - 1",
        "LYS - 2",
        "LYS - 3",
        "LYS - 4",
        "LYS - 5",
        "ZET 9-10",
        "KPSS (Lisans)",
        "ÜNİVERSİTE-TIP FAKÜLTESİ",
        "KPSS-Lisans",
        "KPSS 2015",
        "KPSS A GRUBU",
        "Alan Sınavları - Matematik",
        "Alan Sınavları - Türkçe-EA",
        "Alan Sınavları - Türkçe-SAY",
        "Alan Sınavları - Fen",
        "Alan Sınavları - Sosyal",
        "ZET-11"};
    for (int i = 1; i <= 30; ++i) c.r_sinavlar(i) = QString::fromUtf8(types[i - 1]);

    // Position 1 is a filler, which lets positions 2 to 8 carry their own number as the grade.
    c.r_siniflar(1) = QStringLiteral(" ... ");
    for (int i = 2; i <= 8; ++i)
        c.r_siniflar(i) = QString::fromUtf8("İlköğretim %1. Sınıflar").arg(i);
    // The count restarts for the upper school: position 9 reads "Lise 1. Sınıflar" and position 12
    // "Lise 4. Sınıflar".
    for (int i = 9; i <= 12; ++i)
        c.r_siniflar(i) = QString::fromUtf8("Lise %1. Sınıflar").arg(i - 8);

    // Only position 6 gets a text here; the other positions keep what the member's own
    // construction gave them.
    c.odevderece(6) = QStringLiteral("Gelmedi");
    c._mazeret.fill(1);

    // The pick lists hold one entry until the re-initialisation fills them.
    for (TextList* l : {&c.okul_a, &c.okul_b, &c.sinif_a, &c.sinif_b, &c.bolum_a, &c.bolum_b})
        l->append(QString());
    // With this entry in place, reading index 1 by name gives an empty text, where an empty list
    // would give no value at all.
    c._siniflar.append(QString());
}

// Has to be defined before gPublished, because objects in one file are constructed in the order of
// their definition. Being in the unnamed namespace, it can be reached from other files only
// through ctx() and resetContext().
Context gContext;

// ---- publishing fields by name, for report layouts and evaluated texts ----

void pub(const char* name, QString Context::*f) {
    // The functions keep the member pointer, not the address of a field, and go through ctx() on
    // each call. The type of the member pointer selects the overload and with it the conversion
    // used when a value is written.
    publishGlobal(QString::fromLatin1(name), [f] { return kp::Value(ctx().*f); },
                  [f](const kp::Value& v) { ctx().*f = v.toText(); });
}
// A member pointer doesn't convert to one of another type, so a field whose type has no overload
// here fails to compile instead of being converted silently.
void pub(const char* name, int Context::*f) {
    publishGlobal(QString::fromLatin1(name), [f] { return kp::Value(ctx().*f); },
                  [f](const kp::Value& v) { ctx().*f = qRound(v.toNumber()); });
}
void pub(const char* name, double Context::*f) {
    publishGlobal(QString::fromLatin1(name), [f] { return kp::Value(ctx().*f); },
                  [f](const kp::Value& v) { ctx().*f = v.toNumber(); });
}
void pub(const char* name, bool Context::*f) {
    publishGlobal(QString::fromLatin1(name), [f] { return kp::Value(ctx().*f); },
                  [f](const kp::Value& v) { ctx().*f = v.toBool(); });
}
void pub(const char* name, QDate Context::*f) {
    publishGlobal(QString::fromLatin1(name), [f] { return kp::Value(ctx().*f); },
                  [f](const kp::Value& v) { ctx().*f = v.toDate(); });
}
// No conversion in either direction: the field takes on whatever type of value is written to it.
void pub(const char* name, kp::Value Context::*f) {
    publishGlobal(QString::fromLatin1(name), [f] { return ctx().*f; },
                  [f](const kp::Value& v) { ctx().*f = v; });
}
// Decimals pass through double both when read and when written, so a value going through its
// published name keeps no more than double precision.
void pub(const char* name, kp::Decimal Context::*f) {
    publishGlobal(QString::fromLatin1(name), [f] { return kp::Value((ctx().*f).toDouble()); },
                  [f](const kp::Value& v) { ctx().*f = kp::Decimal::fromDouble(v.toNumber()); });
}
// Arrays are registered with a reader only, so this registration gives no way to assign an element
// by name. The second index is ignored for one-dimensional arrays.
template <class T, int N>
void pubArray(const char* name, Array1<T, N> Context::*f) {
    publishArray(QString::fromLatin1(name), [f](int i, int) -> std::optional<kp::Value> {
        // Indexes run from 1 to N. Anything else, 0 included, yields no value, and the element
        // access below is never reached with a bad index.
        if (i < 1 || i > N) return std::nullopt;
        return kp::Value((ctx().*f)(i));
    });
}
template <class T, int R, int C>
void pubArray(const char* name, Array2<T, R, C> Context::*f) {
    publishArray(QString::fromLatin1(name), [f](int i, int j) -> std::optional<kp::Value> {
        // Both indexes are tested separately. With 3 rows and 5 columns, (2, 6) yields no value
        // instead of running on into the next row.
        if (i < 1 || i > R || j < 1 || j > C) return std::nullopt;
        return kp::Value((ctx().*f)(i, j));
    });
}
template <class T>
void pubArray(const char* name, List1<T> Context::*f) {
    publishArray(QString::fromLatin1(name), [f](int i, int) -> std::optional<kp::Value> {
        // The list is fetched and measured on each call, so entries appended after registration
        // can be read at once.
        const List1<T>& l = ctx().*f;
        if (i < 1 || i > l.size()) return std::nullopt;
        return kp::Value(l(i));
    });
}

// The text name and the member are written separately, and the compiler doesn't check that they
// agree. Renaming a member must leave the text as it is, since layouts and evaluated texts find
// the field by that text.
void publishContextGlobals() {
    using C = Context;
    // active context, institution, user
    pub("ak_yil", &C::ak_yil);
    pub("ak_sinif", &C::ak_sinif);
    pub("ak_sinav", &C::ak_sinav);
    pub("ak_kurum", &C::ak_kurum);
    pub("ak_okul", &C::ak_okul);
    pub("kurumturu", &C::kurumturu);
    pub("ak_adres", &C::ak_adres);
    pub("mf_adsoy", &C::mf_adsoy);
    pub("mf_kullan", &C::mf_kullan);
    pub("mf_yetki", &C::mf_yetki);
    pub("mf_yer", &C::mf_yer);
    pub("superyetki", &C::superyetki);
    publishArray(QStringLiteral("hyetki"), [](int i, int) -> std::optional<kp::Value> {
        // This member counts from 0, unlike the arrays passed to pubArray, so it gets its own
        // reader: published index 1 reads element 0, and 10 reads element 9.
        if (i < 1 || i > 10) return std::nullopt;
        return kp::Value(ctx().hyetki[size_t(i - 1)]);
    });
    pub("gelyer", &C::gelyer);
    pub("logdosya", &C::logdosya);
    pub("baslik", &C::baslik);
    pub("baslik1", &C::baslik1);
    pub("baslik2", &C::baslik2);
    pub("ogrdosya", &C::ogrdosya);
    pub("muhasebevar", &C::muhasebevar);
    pub("rapor", &C::rapor);
    pub("sinifdegisti", &C::sinifdegisti);
    pub("kart_dosya", &C::kart_dosya);
    pub("gelen", &C::gelen);
    pub("islem", &C::islem);
    pub("kartparmak", &C::kartparmak);
    pub("ilkders", &C::ilkders);
    pub("ilkkonu", &C::ilkkonu);
    pub("ders_suz", &C::ders_suz);
    pub("sec_ders1", &C::sec_ders1);
    pub("sec_ders2", &C::sec_ders2);
    pub("sec_ders3", &C::sec_ders3);
    pub("sec_ders4", &C::sec_ders4);
    pub("sec_ders5", &C::sec_ders5);
    pub("kesinyer", &C::kesinyer);
    pub("aktifogr_yer", &C::aktifogr_yer);
    pub("ilktar", &C::ilktar);
    pub("sontar", &C::sontar);
    pub("akprinter", &C::akprinter);
    pub("sirane", &C::sirane);
    pub("matbufis", &C::matbufis);
    pub("kosulacikla", &C::kosulacikla);
    pub("_tar1", &C::_tar1);
    pub("_tar2", &C::_tar2);
    pub("xsira", &C::xsira);
    pub("fattar", &C::fattar);
    pub("fatadet", &C::fatadet);
    pub("fatno", &C::fatno);
    pub("kosuls", &C::kosuls);
    pub("fatyer1", &C::fatyer1);
    pub("fatyer2", &C::fatyer2);
    pub("aktif_id", &C::aktif_id);
    pub("degisken1", &C::degisken1);
    pub("degisken2", &C::degisken2);
    pub("degisken3", &C::degisken3);
    pub("degisken4", &C::degisken4);
    pub("degisken5", &C::degisken5);
    pub("degisken6", &C::degisken6);
    pub("degisken7", &C::degisken7);
    pub("mudur", &C::mudur);
    pub("kosul1", &C::kosul1);
    pub("kosul2", &C::kosul2);
    pub("kosul3", &C::kosul3);
    pub("kosul4", &C::kosul4);
    pub("kosul5", &C::kosul5);
    pub("kosul_seviye", &C::kosul_seviye);
    pub("ara", &C::ara);
    pub("_resimno", &C::_resimno);
    pub("a_resimyer", &C::a_resimyer);
    pub("aklogoyer", &C::aklogoyer);
    pub("logoyer", &C::logoyer);
    pub("website", &C::website);
    // lists and colours
    pub("ders_adet", &C::ders_adet);
    // The fixed lists read by name with the same numbers as in the code: index 22 of adersler
    // gives "DİĞER-1".
    pubArray("adersler", &C::adersler);
    pubArray("aylar", &C::aylar);
    pubArray("r_sinavlar", &C::r_sinavlar);
    pubArray("r_siniflar", &C::r_siniflar);
    // These lists vary in length. While one holds just the entry appended at construction, index 1
    // gives an empty text and index 2 gives no value.
    pubArray("okul_a", &C::okul_a);
    pubArray("okul_b", &C::okul_b);
    pubArray("sinif_a", &C::sinif_a);
    pubArray("sinif_b", &C::sinif_b);
    pubArray("bolum_a", &C::bolum_a);
    pubArray("bolum_b", &C::bolum_b);
    pubArray("_siniflar", &C::_siniflar);
    pub("renkmavi", &C::renkmavi);
    pub("renkgri", &C::renkgri);
    pub("renkkirmizi", &C::renkkirmizi);
    pub("renksari", &C::renksari);
    pub("renkacmavi", &C::renkacmavi);
    pub("renkbeyaz", &C::renkbeyaz);
    pub("renksiyah", &C::renksiyah);
    pub("renkpembe", &C::renkpembe);
    pub("renkportakal", &C::renkportakal);
    pub("renkmor", &C::renkmor);
    pub("renkyesil", &C::renkyesil);
    // students, exams
    pub("aktifokul", &C::aktifokul);
    pub("aktifbolum", &C::aktifbolum);
    pub("aktifsinif", &C::aktifsinif);
    pub("maxtest", &C::maxtest);
    pub("maxders", &C::maxders);
    pub("maxpuan", &C::maxpuan);
    pub("curuk", &C::curuk);
    pub("aktifyer", &C::aktifyer);
    pub("sinifyer", &C::sinifyer);
    pub("oranvar", &C::oranvar);
    pub("secsinif", &C::secsinif);
    pub("_sinifyer", &C::_sinifyer);
    pub("_sinavturu", &C::_sinavturu);
    pub("_sinifadi", &C::_sinifadi);
    pub("_testadet", &C::_testadet);
    pub("_puanadet", &C::_puanadet);
    // The member's declared type decides whether one or two indexes apply. Changing a member from
    // one dimension to two still compiles here, but a text that passes a single index may then get
    // no value.
    pubArray("r_dersler", &C::r_dersler);
    pubArray("r_konuno", &C::r_konuno);
    pubArray("r_ssdbf", &C::r_ssdbf);
    pubArray("r_ssgercek", &C::r_ssgercek);
    pubArray("r_puanlar", &C::r_puanlar);
    pub("_sinav", &C::_sinav);
    pub("aktifdosya", &C::aktifdosya);
    pub("aktifsinav", &C::aktifsinav);
    pub("aktiftar", &C::aktiftar);
    pub("aktifacik", &C::aktifacik);
    pub("aktifsinyer", &C::aktifsinyer);
    pub("sinsinbaslik", &C::sinsinbaslik);
    pub("dosya1", &C::dosya1);
    pub("dosya2", &C::dosya2);
    pub("dosya1i", &C::dosya1i);
    pub("sele1", &C::sele1);
    pub("sele2", &C::sele2);
    pub("sele3", &C::sele3);
    pub("tumcevapa", &C::tumcevapa);
    pub("tumcevapb", &C::tumcevapb);
    pub("tumcevapc", &C::tumcevapc);
    pub("tumcevapd", &C::tumcevapd);
    pubArray("dizina1", &C::dizina1);
    pubArray("dizina2", &C::dizina2);
    pubArray("formul", &C::formul);
    pub("aktiftest", &C::aktiftest);
    pub("secimvar", &C::secimvar);
    pub("_dogyan", &C::_dogyan);
    pub("_dogyandbf", &C::_dogyandbf);
    pub("ifadeo", &C::ifadeo);
    pub("ifadeb", &C::ifadeb);
    pub("ifades", &C::ifades);
    pub("varyoko", &C::varyoko);
    pub("varyokb", &C::varyokb);
    pub("varyoks", &C::varyoks);
    pub("havuz", &C::havuz);
    pub("cevapanahtar", &C::cevapanahtar);
    pub("form_yeri", &C::form_yeri);
    // SMS (the password globals are not published: no layout or text may read them)
    pub("smspanel", &C::smspanel);
    pub("mskullan", &C::mskullan);
    pub("msbaslik", &C::msbaslik);
    pub("mesajkim", &C::mesajkim);
    pub("sms_b1", &C::sms_b1);
    pub("sms_b2", &C::sms_b2);
    // bell, sessions, homework, entry
    pubArray("_derssaat", &C::_derssaat);
    pub("_maxsaat", &C::_maxsaat);
    pub("aktifogt", &C::aktifogt);
    pub("aktifogr", &C::aktifogr);
    pub("aktifogr_id", &C::aktifogr_id);
    pub("aktifno", &C::aktifno);
    pub("aktifders", &C::aktifders);
    pubArray("kutu", &C::kutu);
    pub("kutucuk", &C::kutucuk);
    pub("aktif_sev", &C::aktif_sev);
    pub("aktifptesi", &C::aktifptesi);
    pub("aktifgun", &C::aktifgun);
    pub("sec_gun", &C::sec_gun);
    pub("sec_saat", &C::sec_saat);
    pub("sinifvar", &C::sinifvar);
    pub("kimgirdi", &C::kimgirdi);
    pub("konuara", &C::konuara);
    pub("secogr", &C::secogr);
    pub("max_hafta", &C::max_hafta);
    pub("cezabasla", &C::cezabasla);
    pub("cezabitis", &C::cezabitis);
    pub("ogretmenmax", &C::ogretmenmax);
    pub("cezagun", &C::cezagun);
    pub("ensongun", &C::ensongun);
    pub("aygit", &C::aygit);
    pub("secogno", &C::secogno);
    pub("_resimyer", &C::_resimyer);
    pub("_HAFTALIK", &C::_HAFTALIK);
    pub("_bbmax1", &C::_bbmax1);
    pub("_bbmax2", &C::_bbmax2);
    pub("_bbucret1", &C::_bbucret1);
    pub("_bbucret2", &C::_bbucret2);
    pub("_ilktar", &C::_ilktar);
    pub("_sontar", &C::_sontar);
    pubArray("odevderece", &C::odevderece);
    // Every element reads as 1 until the program stores something else, because construction fills
    // the whole array with 1.
    pubArray("_mazeret", &C::_mazeret);
    pub("_devtur", &C::_devtur);
    pub("pdosyas", &C::pdosyas);
    // student register and card
    pub("akseviye", &C::akseviye);
    pub("kosul2s", &C::kosul2s);
    pub("a_kulup", &C::a_kulup);
    pub("aserno", &C::aserno);
    pub("aguzergah", &C::aguzergah);
    pub("a_ogrenci", &C::a_ogrenci);
    pub("a_okul", &C::a_okul);
    pub("a_sinif", &C::a_sinif);
    pub("a_no", &C::a_no);
    pub("a_tutac", &C::a_tutac);
    pub("a_evtel", &C::a_evtel);
    pub("a_ogrcep", &C::a_ogrcep);
    pub("a_gelokul", &C::a_gelokul);
    pub("a_kimlik", &C::a_kimlik);
    pub("a_mail", &C::a_mail);
    pub("a_adres1", &C::a_adres1);
    pub("a_adres2", &C::a_adres2);
    pub("a_kayittar", &C::a_kayittar);
    pub("a_dt", &C::a_dt);
    pub("a_dy", &C::a_dy);
    pub("a_baba", &C::a_baba);
    pub("a_btc", &C::a_btc);
    pub("a_bcep", &C::a_bcep);
    pub("a_bposta", &C::a_bposta);
    pub("a_bmes", &C::a_bmes);
    pub("a_anne", &C::a_anne);
    pub("a_atc", &C::a_atc);
    pub("a_acep", &C::a_acep);
    pub("a_aposta", &C::a_aposta);
    pub("a_ames", &C::a_ames);
    pub("a_yakin", &C::a_yakin);
    pub("a_vistel", &C::a_vistel);
    pub("a_vadr", &C::a_vadr);
    pub("a_veli", &C::a_veli);
    pub("a_velicep", &C::a_velicep);
    pub("a_saat", &C::a_saat);
    pub("a_bastar", &C::a_bastar);
    pubArray("kulupler", &C::kulupler);
    // student accounting
    pubArray("odeme", &C::odeme);
    pub("ogrenci_yer", &C::ogrenci_yer);
    pub("a_toplam", &C::a_toplam);
    pub("a_odenen", &C::a_odenen);
    pub("etaksit", &C::etaksit);
    pub("degisiklik", &C::degisiklik);
    pub("degisiklikode", &C::degisiklikode);
    pub("FATURA_OG", &C::FATURA_OG);
    pub("a_taksit", &C::a_taksit);
    pub("a_belgeno", &C::a_belgeno);
    pub("a_banka", &C::a_banka);
    pub("a_miktar", &C::a_miktar);
    pub("a_vade", &C::a_vade);
    pub("borclu", &C::borclu);
    pub("vkimlik", &C::vkimlik);
    pub("vadr1", &C::vadr1);
    pub("vadr2", &C::vadr2);
    pub("vadr3", &C::vadr3);
    pub("evtel", &C::evtel);
    pub("ceptel", &C::ceptel);
    pub("istel", &C::istel);
    // exam seating
    pub("sin_ifade", &C::sin_ifade);
    pubArray("x_dersler", &C::x_dersler);
}

// The comma expression exists to run the registration once during static initialisation; the value
// true means nothing. Registration itself reads no field, since the stored functions touch the
// context only when called.
const bool gPublished = (publishContextGlobals(), true);

}  // namespace

// Runs for the global object and for the temporary in resetContext(), so both start from the same
// lists.
Context::Context() { fillFixedLists(*this); }

// Must not be called from another file's static initialiser, which may run before gContext is
// constructed.
Context& ctx() {
    (void)gPublished;
    // The reference stays valid across resetContext(), because the object is overwritten in place
    // and never replaced.
    return gContext;
}
// A complete new context is built first and then assigned over the old one, so every field returns
// to its starting value, including those written through published names. References to the
// context survive, but pointers or references to entries inside its lists should not be kept
// across this call.
void resetContext() { gContext = Context(); }

}  // namespace kc
