#include "entry/templateform.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "core/context.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "entry/templates.h"
#include "platform/dialogs.h"

namespace kc::entry {

TemplateForm::TemplateForm(QWidget* parent) : QDialog(parent) {
    setObjectName("pi_mesaj");
    setWindowTitle(QStringLiteral("Giriş - Çıkış SMS Metni"));
    setFixedSize(640, 400);
    row_ = ctx().islem.trimmed() == u"2" ? kExitTemplateRow : kEntryTemplateRow;

    title1_ = placeLabel(QString(), this, 16, 10, 560, 30);
    title1_->setObjectName("baslik1");
    title1_->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    closePictureButton(this, 600, 8);
    title2_ = placeLabel(QString(), this, 16, 48, 400, 22);
    title2_->setObjectName("baslik2");
    title2_->setStyleSheet(QStringLiteral("font-weight: bold;"));

    text_ = new QPlainTextEdit(this);
    text_->setObjectName("metin");
    text_->setGeometry(16, 74, 608, 120);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = text_->toPlainText();
        if (t.size() <= kTemplateWidth) return;
        text_->setPlainText(t.left(kTemplateWidth));
        text_->moveCursor(QTextCursor::End);
    });

    captionLabel(QStringLiteral("Durumu"), this, 16, 206, 90);
    flag_ = new QComboBox(this);
    flag_->setObjectName("durum");
    flag_->setGeometry(114, 206, 180, 24);
    flag_->addItems({QStringLiteral("KULLANILMIYOR"), QStringLiteral("AKTİF")});

    const QString hints[] = {
        QStringLiteral("Mesaj metni içerisinde kullanacağınız *** (birleşik halde üç adet yıldız) ifadesi yerine "
                       "otomatik olarak Öğrenci adı gelecektir."),
        QStringLiteral("Mesaj metni içerisinde kullanacağınız +++ (birleşik halde üç adet artı) ifadesi yerine "
                       "otomatik olarak Saat gelecektir.")};
    for (int i = 0; i < 2; ++i) {
        QLabel* h = placeLabel(hints[i], this, 16, 244 + i * 44, 608, 40);
        h->setWordWrap(true);
        h->setStyleSheet(QStringLiteral("color: rgb(0, 0, 160);"));
    }
    connect(formButton(QStringLiteral("Kaydet"), this, "kaydet", 504, 352, 120, 32), &QPushButton::clicked, this,
            &TemplateForm::save);

    kp::Result<EntryTemplate> t = readTemplate(row_);
    if (!t) {
        kp::dialogs().wait(t.message(), 0);
        return;
    }
    title1_->setText(t->title);
    title2_->setText(t->title);
    text_->setPlainText(t->text);
    flag_->setCurrentIndex(t->active ? 1 : 0);
}

void TemplateForm::save() {
    if (!yetkiKontrol(RightStudents, LevelSave)) return;
    if (kp::Status st = saveTemplate(row_, text_->toPlainText(), flag_->currentIndex() == 1); !st) {
        kp::dialogs().wait(st.message(), 0);
        return;
    }
    accept();
}

}  // namespace kc::entry
