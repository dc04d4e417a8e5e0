/*
 * Gathers the texts an entrance certificate shows and runs the report writer over the candidate
 * rows, either to preview or to design. Control goes from previewCertificates or designCertificate
 * into prepareRun, which reads the settings and installation values, has certificateValues turn
 * them into a map from name to text, and lays that map over the program's globals.
 * certificateValues works on its arguments alone, so the choice of texts stays apart from tables
 * and context. The run gets only a raw pointer to the globals, so both entry points keep the
 * owning pointer in a local until the preview or the designer returns.
 */
#include "seating/certificates.h"

#include "core/context.h"
#include "core/programenv.h"
#include "core/settings.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::seating {

namespace {

// The program's globals with this print's certificate values on top.
class CertificateGlobals : public ProgramEnv {
public:
    // Keys are stored in lower case because variable() lowers the name it looks up; a key kept in
    // mixed case would not be found.
    explicit CertificateGlobals(const QMap<QString, QString>& values) {
        for (auto it = values.cbegin(); it != values.cend(); ++it) own_.insert(it.key().toLower(), kp::Value(it.value()));
    }
    // A name in the map wins even when its text is empty; only a name missing from the map reaches
    // ProgramEnv. An empty entry therefore hides a program global, while leaving the entry out
    // lets it show.
    std::optional<kp::Value> variable(const QString& name) const override {
        auto it = own_.constFind(name.toLower());
        if (it != own_.constEnd()) return *it;
        return ProgramEnv::variable(name);
    }

private:
    QHash<QString, kp::Value> own_;
};

// Block 2 with part "tel" gives "sinav_ozel_adres2_tel".
QString customerKey(int block, const char* part) {
    return QStringLiteral("sinav_ozel_adres%1_%2").arg(block).arg(QString::fromLatin1(part));
}

// Ownership of the globals goes out through the last parameter, since the run is used only after
// this function has returned. On a failed settings read it returns early, with globals still null
// and the run not set up.
kp::Status prepareRun(kp::report::ReportRun& run, Certificate kind, const QString& alias, bool single,
                      std::unique_ptr<CertificateGlobals>& globals) {
    kp::Table* t = kp::ws().get(kp::trim(alias).toLower());
    CertificateSettings settings;
    // A single Printed certificate takes nothing from the settings, so the settings table is not
    // opened and cannot make that print or the designer fail.
    if (kind != Certificate::Printed || !single) {
        auto read = readCertificateSettings();
        if (!read) return read.status();
        settings = read.value();
    }
    // The hall matters only for a single certificate. It stays empty without a table, at the
    // table's end, or when the cursor has no salon field.
    const QString hall = t && !t->eof() && t->hasField(QStringLiteral("salon")) ? t->c(QStringLiteral("salon")) : QString();
    globals = std::make_unique<CertificateGlobals>(
        certificateValues(kind, single, settings, isCustomerTitle(ctx().sin_ifade), hall, customerAddresses()));
    // A bulk print starts at the first row; a single one must leave the row pointer alone, because
    // the current row is the candidate to print.
    if (t && !single) t->goTop();
    run.setTable(t).setGlobals(globals.get()).setLongDates(certificateLongDates(kind)).setCurrentRowOnly(single);
    return {};
}

}  // namespace

QString certificateLayout(Certificate kind) {
    switch (kind) {
    case Certificate::Type1: return QStringLiteral("sts3");
    case Certificate::Type2: return QStringLiteral("sts2");
    case Certificate::Type3: return QStringLiteral("sts5");
    case Certificate::Type4A5: return QStringLiteral("sts4");
    case Certificate::Printed: return QStringLiteral("sts_0");
    case Certificate::Thermal: return QStringLiteral("sts_termal");
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return QStringLiteral("sts_0");
}

bool certificateLongDates(Certificate kind) { return kind == Certificate::Type1 || kind == Certificate::Thermal; }

kp::Result<CertificateSettings> readCertificateSettings() {
    auto opened = SettingsTable::open();
    if (!opened) return opened.status();
    const SettingsTable& s = opened.value();
    CertificateSettings c;
    c.address1 = s.d(90);
    c.address2 = s.d(91);
    c.web = s.d(92);
    c.phones = s.d(93);
    c.facebook = s.d(98);
    c.twitter = s.d(99);
    // Rows 111, 112 and 113 become footers 0, 1 and 2.
    for (int i = 0; i < 3; ++i) c.footers[size_t(i)] = s.a(111 + i);
    return c;
}

// Blanks count as empty, so a block holding only spaces does not replace the settings' address.
bool CustomerBlock::empty() const {
    for (const QString* v : {&address1, &address2, &phones, &web, &branch})
        if (!kp::trim(*v).isEmpty()) return false;
    return true;
}

CustomerAddresses customerAddresses() {
    CustomerAddresses c;
    for (int b = 1; b <= 2; ++b) {
        // Installation keys count blocks from 1, the array from 0.
        CustomerBlock& k = c.blocks[size_t(b - 1)];
        k.address1 = installationValue(customerKey(b, "1"));
        k.address2 = installationValue(customerKey(b, "2"));
        k.phones = installationValue(customerKey(b, "tel"));
        k.web = installationValue(customerKey(b, "web"));
        k.branch = installationValue(customerKey(b, "sube"));
    }
    c.firstHallInitial = installationValue(QStringLiteral("sinav_ozel_salon1"));
    return c;
}

// Without a configured customer title the answer is false, even for an empty certificate title;
// otherwise two empty texts would match.
bool isCustomerTitle(const QString& sinIfade) {
    const QString customer = kp::trim(installationValue(QStringLiteral("sinav_ozel_baslik")));
    return !customer.isEmpty() && kp::trim(sinIfade) == customer;
}

// Only the names a kind uses are put in the map; a name left out resolves to the program's global
// through CertificateGlobals::variable.
QMap<QString, QString> certificateValues(Certificate kind, bool single, const CertificateSettings& s,
                                         bool customerTitle, const QString& hall, const CustomerAddresses& customer) {
    QMap<QString, QString> v;
    const QString dots = QStringLiteral("......... ");
    auto addresses = [&] {
        v[QStringLiteral("degisken5")] = s.address1;
        v[QStringLiteral("degisken6")] = s.address2;
        v[QStringLiteral("degisken4")] = s.phones;
    };
    switch (kind) {
    case Certificate::Type1:
    case Certificate::Type3:
    case Certificate::Thermal:
        v[QStringLiteral("baslik1")] = dots;
        addresses();
        v[QStringLiteral("degisken1")] = s.footers[0];
        v[QStringLiteral("degisken2")] = s.footers[1];
        v[QStringLiteral("degisken3")] = s.footers[2];
        break;
    case Certificate::Type2:
    case Certificate::Type4A5:
        addresses();
        v[QStringLiteral("degisken3")] = s.web;
        v[QStringLiteral("gelen")] = s.facebook;
        v[QStringLiteral("gelyer")] = s.twitter;
        // Set to empty on purpose: the entry hides the global of that name, and the customer block
        // below may fill it.
        v[QStringLiteral("ak__okul")] = QString();
        break;
    case Certificate::Printed:
        if (single) break;  // the pre-printed paper carries the institution's lines
        addresses();
        v[QStringLiteral("degisken3")] = s.web;
        v[QStringLiteral("gelen")] = s.facebook;
        v[QStringLiteral("gelyer")] = s.twitter;
        v[QStringLiteral("baslik1")] = dots;
        break;
    }
    if (kind == Certificate::Type4A5 && single && customerTitle) {
        // Both sides are trimmed and upper-cased with Turkish rules. With the initial "b", the
        // hall " B-101" takes block 0 and "C-2" takes block 1; without an initial it is block 1
        // for every hall.
        const QString initial = kp::trUpper(kp::trim(customer.firstHallInitial));
        const bool first = !initial.isEmpty() && kp::trUpper(kp::trim(hall)).startsWith(initial);
        const CustomerBlock& b = customer.blocks[first ? 0 : 1];
        // A block with any text replaces all five values together, so a field left blank in it
        // prints blank instead of falling back to the settings.
        if (!b.empty()) {
            v[QStringLiteral("degisken5")] = b.address1;
            v[QStringLiteral("degisken6")] = b.address2;
            v[QStringLiteral("degisken4")] = b.phones;
            v[QStringLiteral("degisken3")] = b.web;
            v[QStringLiteral("ak__okul")] = b.branch;
        }
    }
    return v;
}

kp::Status previewCertificates(Certificate kind, const QString& alias, bool single, QWidget* parent) {
    kp::Table* t = kp::ws().get(kp::trim(alias).toLower());
    // Returns success, so the caller sees no error when there is no row to print.
    if (single && (!t || t->eof())) return {};  // no current candidate: nothing to print
    kp::report::ReportRun run(QStringLiteral("yazici\\") + certificateLayout(kind));
    std::unique_ptr<CertificateGlobals> globals;
    if (kp::Status s = prepareRun(run, kind, alias, single, globals); !s) return s;
    return run.preview(parent);
}

kp::Status designCertificate(const QString& alias, QWidget* parent) {
    kp::report::ReportRun run(QStringLiteral("yazici\\sts_0"));
    std::unique_ptr<CertificateGlobals> globals;
    // Asking for a single Printed certificate gives an empty value map, so the designer sees the
    // program's own globals on the current row.
    if (kp::Status s = prepareRun(run, Certificate::Printed, alias, true, globals); !s) return s;
    return run.design(parent);
}

}  // namespace kc::seating
