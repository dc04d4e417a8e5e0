#include "sessions/kiosk/tickereditor.h"

#include "core/catalogue.h"
#include "core/settings.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::display {

namespace {
const QString kAlias = QStringLiteral("altyazi2");
}

QString videoPathRefusal(const QString& path) {
    if (path.size() <= kVideoPathWidth) return {};
    return QString::fromUtf8("Video dosyasının yolu %1 karakter; en fazla %2 karakter saklanabilir. "
                             "Dosyayı daha kısa bir yola (örneğin C:\\video) taşıyıp yeniden seçiniz.")
        .arg(path.size())
        .arg(kVideoPathWidth);
}

int charsLeft(const QString& text) { return kMaxTickerText - int(kp::rtrim(text).size()); }

void Preview::restart(const QString& text) {
    text_ = text;
    again_ = true;
}

void Preview::tick() {
    if (again_) {
        position_ = 0;
        prepared_ = QString(55, u' ') + text_;
        length_ = 55 + int(prepared_.size());
        again_ = false;
    }
    if (++position_ == length_) position_ = 1;
}

QString Preview::shown() const { return prepared_.mid(position_ - 1, 55); }

kp::Table* TickerEditor::table() const { return kp::ws().isOpen(kAlias) ? &kp::ws()[kAlias] : nullptr; }

kp::Status TickerEditor::open() {
    if (kp::Status s = dosyaac(kAlias, DataFolder); !s) return s;
    if (auto settings = SettingsTable::open(); !settings) return settings.status();
    dbfdegis_ = false;
    current_ = 1;
    return {};
}

int TickerEditor::rowCount() const { return table() ? table()->reccount() : 0; }

TickerRow TickerEditor::row(int r) const {
    kp::Table* t = table();
    if (!t || !t->go(r)) return {};
    return {int(t->n(QStringLiteral("ay_aktif"))) == 1, t->s(QStringLiteral("altyazi")),
            int(t->n(QStringLiteral("renky"))), int(t->n(QStringLiteral("renkz")))};
}

kp::Status TickerEditor::write(const QString& field, int value) {
    kp::Table* t = table();
    if (!t || !t->go(current_)) return kp::Status::error(QString::fromUtf8("Altyazı tablosu açılamadı."));
    return t->replace(field, kp::Value(value));
}

kp::Status TickerEditor::makeCurrent(int r) {
    if (r < 1 || r > rowCount()) return {};
    current_ = r;
    const TickerRow now = row(r);
    if (now.backColour == 0)
        if (kp::Status s = write(QStringLiteral("renkz"), kDefaultBackColour); !s) return s;
    if (now.textColour == 0)
        if (kp::Status s = write(QStringLiteral("renky"), kDefaultTextColour); !s) return s;
    return {};
}

kp::Status TickerEditor::setText(const QString& text) {
    const QString cut = text.left(kMaxTickerText);
    kp::Table* t = table();
    if (!t || !t->go(current_)) return kp::Status::error(QString::fromUtf8("Altyazı tablosu açılamadı."));
    if (t->s(QStringLiteral("altyazi")) == kp::rtrim(cut)) return {};
    if (kp::Status s = t->replace(QStringLiteral("altyazi"), kp::Value(cut)); !s) return s;
    dbfdegis_ = true;
    return {};
}

kp::Status TickerEditor::setActive(bool active) {
    if (kp::Status s = write(QStringLiteral("ay_aktif"), active ? 1 : 0); !s) return s;
    dbfdegis_ = true;
    return {};
}

kp::Status TickerEditor::setTextColour(const QColor& c) {
    if (!c.isValid() || kc::colourNumber(c) == 0) return {};
    if (kp::Status s = write(QStringLiteral("renky"), kc::colourNumber(c)); !s) return s;
    dbfdegis_ = true;
    return {};
}

kp::Status TickerEditor::setBackColour(const QColor& c) {
    if (!c.isValid() || kc::colourNumber(c) == 0) return {};
    if (kp::Status s = write(QStringLiteral("renkz"), kc::colourNumber(c)); !s) return s;
    dbfdegis_ = true;
    return {};
}

QString TickerEditor::video() const {
    auto settings = SettingsTable::open();
    return settings ? settings->text(kVideoRow) : QString();
}

kp::Status TickerEditor::setVideo(const QString& path) {
    if (const QString refusal = videoPathRefusal(path); !refusal.isEmpty()) return kp::Status::error(refusal);
    auto settings = SettingsTable::open();
    if (!settings) return settings.status();
    return settings->setD(kVideoRow, path);
}

kp::Status TickerEditor::close() {
    if (!dbfdegis_) return {};
    kp::Table* t = table();
    if (!t || !t->go(1)) return kp::Status::error(QString::fromUtf8("Altyazı tablosu açılamadı."));
    return t->replace(QStringLiteral("aydegisti"), kp::Value(1));
}

}  // namespace kc::display
