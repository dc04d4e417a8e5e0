/*
 * Edits the card of one teacher, either the row on which the table `ogretmen` stands or a new one.
 * The constructor builds the fields and settles the mode from the context, fillFromRow loads an
 * existing row, and save gathers the fields into a TeacherCard that is checked before anything is
 * written. The photo takes its own path: in change mode it is stored as soon as it is picked, for
 * a new teacher it waits in newPhoto_ until save. The caller has to set the mode and position the
 * table before opening the form.
 */
#include "definitions/teachercard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "definitions/formparts.h"
#include "definitions/teacherformkit.h"
#include "definitions/teachers.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {
constexpr int kHelpTopic = 114;
}

kp::Table* TeacherCardForm::table() const { return kp::ws().get(QStringLiteral("ogretmen")); }

TeacherCardForm::TeacherCardForm(QWidget* parent) : QDialog(parent) {
    setObjectName("tekogret");
    setFixedSize(800, 500);
    // Only "D" asks for a change; any other value opens an empty card.
    isNew_ = ctx().gelen != QStringLiteral("D");

    heading_ = defkit::formTitle(this, QString(), 15);
    helpButton(this, 716, 6, kHelpTopic);
    close_ = defkit::closeWithoutSaving(this, 756, 6);

    placeLabel(QStringLiteral("Adı"), this, 16, 50, 70);
    ad_ = defkit::edit(this, "ograd", 15, 90, 48, 180);
    placeLabel(QStringLiteral("Soyadı"), this, 16, 82, 70);
    soyad_ = defkit::edit(this, "ogrsoy", 15, 90, 80, 180);

    auto* taught = new QGroupBox(QStringLiteral("Girdiği Dersler"), this);
    taught->setGeometry(16, 116, 254, 118);
    const char* textNames[3] = {"brans", "ogrtel3", "tutac"};
    for (int i = 0; i < 3; ++i) texts_[i] = defkit::edit(taught, textNames[i], 15, 12, 24 + 30 * i, 230);

    auto* can = new QGroupBox(QStringLiteral("Anlatabileceği ders konuları"), this);
    can->setGeometry(16, 244, 254, 186);
    // The first entry is blank, so list index 0 means no subject and index p is the p-th subject
    // of the context. save() passes these indexes on as they are, so the order of the entries
    // matters.
    QStringList names{QString()};
    for (int p = 1; p <= ctx().ders_adet; ++p) names << kp::rtrim(ctx().adersler(p));
    for (int i = 0; i < 5; ++i) {
        lists_[i] = new QComboBox(can);
        lists_[i]->setObjectName(QStringLiteral("brans%1").arg(i + 1));
        lists_[i]->addItems(names);
        lists_[i]->setMaxVisibleItems(20);
        lists_[i]->setGeometry(12, 24 + 31 * i, 230, 25);
    }

    auto* lv = new QGroupBox(QStringLiteral("Hangi sınıf öğrencileri ders ve  etüt alabilirler"), this);
    lv->setGeometry(290, 48, 300, 240);
    auto* quick = new QButtonGroup(this);
    const char* groupNames[3] = {"Tümü", "İlköğretim", "Lise"};
    for (int g = 0; g < 3; ++g) {
        groups_[g] = new QRadioButton(QString::fromUtf8(groupNames[g]), lv);
        groups_[g]->setObjectName(QStringLiteral("secim%1").arg(g + 1));
        groups_[g]->setGeometry(12 + 95 * g, 24, 95, 22);
        quick->addButton(groups_[g], g);
    }
    // The three options only preset the ticks: save() reads the twelve boxes and not the option.
    // idClicked comes from a user's click alone, so loading a row or ticking a single box does not
    // set the others.
    connect(quick, &QButtonGroup::idClicked, this, [this](int g) {
        const ClassLevels on = levelGroup(g);
        for (int n = 0; n < 12; ++n) levels_[n]->setChecked(on[n]);
    });
    for (int n = 1; n <= 12; ++n) {
        levels_[n - 1] = new QCheckBox(QStringLiteral("%1. Sınıf").arg(n), lv);
        levels_[n - 1]->setObjectName(QStringLiteral("sinif%1").arg(n));
        // Two columns of six: level 6 gives column 0, row 5, and level 7 starts column 1 at row 0.
        const int col = (n - 1) / 6, row = (n - 1) % 6;
        levels_[n - 1]->setGeometry(24 + 140 * col, 58 + 29 * row, 120, 22);
    }

    auto* feeBox = new QGroupBox(this);
    feeBox->setGeometry(290, 298, 300, 132);
    const char* feeCaptions[3] = {"Bireysel ders saati ücreti", "Grup ders saati ücreti",
                                  "Sınıf ders saati ücreti"};
    for (int i = 0; i < 3; ++i) {
        placeLabel(QString::fromUtf8(feeCaptions[i]), feeBox, 12, 16 + 36 * i, 180, 24);
        fees_[i] = new QSpinBox(feeBox);
        fees_[i]->setObjectName(QStringLiteral("ucret%1").arg(i + 1));
        fees_[i]->setRange(0, 9999);  // the field holds four digits
        fees_[i]->setGeometry(196, 16 + 36 * i, 90, 24);
    }

    photo_ = new QLabel(this);
    photo_->setObjectName("resim");
    photo_->setGeometry(610, 48, 174, 210);
    photo_->setFrameShape(QFrame::Box);
    photo_->setAlignment(Qt::AlignCenter);
    // QLabel has no signal for a double click, so the form watches the label's events.
    photo_->installEventFilter(this);
    auto* hint = placeLabel(QStringLiteral("Öğretmen fotoğrafı eklemek / değiştirmek için resim "
                                           "alanına çift tıkla"),
                            this, 610, 262, 174, 52);
    hint->setWordWrap(true);

    save_ = defkit::button(QStringLiteral("Kaydet"), this, "kaydet", 610, 380, 174, 50);
    save_->setStyleSheet("font-weight: bold;");
    connect(save_, &QPushButton::clicked, this, &TeacherCardForm::save);

    // Comes last because loading writes into the fields created above. Without a current row, a
    // requested change turns into a new record, and isNew_ has to follow since choosePhoto and
    // save branch on it.
    kp::Table* t = table();
    if (!isNew_ && t && !t->eof()) {
        fillFromRow(*t);
    } else {
        isNew_ = true;
        heading_->setText(QStringLiteral("Yeni Öğretmen Kaydı"));
    }
    setWindowTitle(heading_->text());
}

void TeacherCardForm::fillFromRow(kp::Table& t) {
    // A row with both name parts blank gets them by splitting its full name. The boxes show the
    // split even when the user may not save or the write fails; loading goes on either way.
    if (kp::trim(t.c("ograd")).isEmpty() && kp::trim(t.c("ogrsoy")).isEmpty()) {
        const NameSplit n = splitFullName(t.c("adisoyadi"));
        // The split is kept in the row at once (for a user who may save teachers).
        if (n.split && yetkiVar(RightTeachers, LevelSave)) {
            if (kp::Status st = t.replace({{"ograd", n.ograd}, {"ogrsoy", n.ogrsoy}}); !st)
                kp::dialogs().wait(st.message());
        }
        ad_->setText(kp::rtrim(n.ograd));
        soyad_->setText(n.ogrsoy);
    } else {
        ad_->setText(kp::rtrim(t.c("ograd")));
        soyad_->setText(kp::rtrim(t.c("ogrsoy")));
    }
    texts_[0]->setText(kp::rtrim(t.c("brans")));
    texts_[1]->setText(kp::rtrim(t.c("ogrtel3")));
    texts_[2]->setText(kp::rtrim(t.c("tutac")));
    // The cast cuts off a fraction and the spin box forces the value into 0 to 9999, so 120.5
    // appears as 120. Saving the card then writes the value shown.
    for (int i = 0; i < 3; ++i) fees_[i]->setValue(int(t.n(QStringLiteral("ucret%1").arg(i + 1))));
    for (int i = 0; i < 5; ++i) lists_[i]->setCurrentIndex(subjectPosition(t.n(QStringLiteral("brans%1").arg(i + 1))));
    const ClassLevels on = levelsOf(t.c("girsinif"));
    for (int n = 0; n < 12; ++n) levels_[n]->setChecked(on[n]);
    heading_->setText(kp::rtrim(ad_->text()) + u' ' + kp::rtrim(soyad_->text()) +
                      QStringLiteral(" Bilgi Değişikliği"));
    const QString photo = kp::trim(t.c("resimyer"));
    if (t.reccount() > 1 && photo.size() > 3) showPhoto(photo);
}

// A picture that cannot be loaded is replaced by its file name as text, so the user still sees
// which file the record points to.
void TeacherCardForm::showPhoto(const QString& path) {
    const QPixmap p(path);
    if (p.isNull()) {
        photo_->setPixmap(QPixmap());
        photo_->setText(QFileInfo(path).fileName());
        return;
    }
    // The target is 170 by 206, the label less 4 pixels each way, and the proportions are kept: a
    // picture of 400 by 600 becomes about 137 by 206.
    photo_->setPixmap(p.scaled(photo_->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool TeacherCardForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == photo_ && event->type() == QEvent::MouseButtonDblClick) {
        choosePhoto();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// A cancelled selection ends at the length test, which treats a path of three characters or fewer
// as none, as fillFromRow does.
void TeacherCardForm::choosePhoto() {
    const QString file = kp::dialogs().openFile(QStringLiteral("Öğretmen resmi"), QString(),
                                                QStringLiteral("Resim (*.jpg *.jpeg *.gif)"));
    if (kp::trim(file).size() <= 3) return;
    // A new teacher has no row to write to and no settled name yet, so only the path is remembered
    // and the source file must still be there when the card is saved.
    if (isNew_) {
        newPhoto_ = file;
        showPhoto(file);
        return;
    }
    // Change mode: the photo is the teacher's at once, also when the card is closed unsaved.
    if (!yetkiKontrol(RightTeachers, LevelSave)) return;
    kp::Table* t = table();
    if (!t || t->eof()) return;
    // The name comes from the stored row, so a name typed into the boxes but not yet saved has no
    // effect on the photo.
    kp::Result<QString> stored = storeTeacherPhoto(file, t->c("adisoyadi"));
    if (!stored) {
        kp::dialogs().wait(stored.message());
        return;
    }
    // The row gets the path only once the file has been stored, and the new picture is shown only
    // after both steps have succeeded.
    if (kp::Status st = t->replace("resimyer", *stored); !st) {
        kp::dialogs().wait(st.message());
        return;
    }
    showPhoto(*stored);
}

// Checks run from the cheapest to the lasting ones: the input, the user's right, the table, then
// the photo and the row. Each failure returns without closing, so what was typed stays on the
// card.
void TeacherCardForm::save() {
    TeacherCard card;
    card.ograd = ad_->text();
    card.ogrsoy = soyad_->text();
    card.brans = texts_[0]->text();
    card.ogrtel3 = texts_[1]->text();
    card.tutac = texts_[2]->text();
    for (int i = 0; i < 5; ++i) card.subjects[i] = lists_[i]->currentIndex();
    for (int n = 0; n < 12; ++n) card.levels[n] = levels_[n]->isChecked();
    for (int i = 0; i < 3; ++i) card.fees[i] = fees_[i]->value();
    // An empty text means the card is accepted; otherwise it is the reason shown to the user.
    if (const QString why = teacherCardRefusal(card); !why.isEmpty()) {
        kp::dialogs().wait(why);
        return;
    }
    if (!yetkiKontrol(RightTeachers, LevelSave)) return;
    kp::Table* t = table();
    if (!t) return;
    // Stays empty in change mode, where choosePhoto has already written the path. For a new
    // teacher the file is stored first, because its path is saved together with the row.
    QString photo;
    if (isNew_ && !newPhoto_.isEmpty()) {
        kp::Result<QString> stored = storeTeacherPhoto(newPhoto_, teacherFullName(card.ograd, card.ogrsoy));
        if (!stored) {
            kp::dialogs().wait(stored.message());
            return;
        }
        photo = *stored;
    }
    // Two results are kept apart: `st` tells whether the teacher was saved and decides if the card
    // stays open, while `logged` covers the log entry and only leads to a message.
    kp::Status logged;
    if (kp::Status st = saveTeacher(*t, card, isNew_, photo, &logged); !st) {
        kp::dialogs().wait(st.message());
        return;
    }
    if (!logged) kp::dialogs().wait(logged.message());  // saved; only the log row is missing
    accept();
}

// Changing a teacher works on the row where the caller left the table. A table opened here is not
// closed again afterwards and is left selected, just like one the caller had open.
void tekogret(QWidget* parent) {
    // Callers leave the teacher table open; one that has not gets it opened here.
    if (!kp::ws().get(QStringLiteral("ogretmen"))) {
        if (kp::Status st = dosyaac(QStringLiteral("ogretmen"), YearFolder); !st) {
            kp::dialogs().wait(st.message());
            return;
        }
    }
    TeacherCardForm f(parent);
    f.exec();
    kp::ws().select(QStringLiteral("ogretmen"));
}

}  // namespace kc
