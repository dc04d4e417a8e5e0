/*
 * Lets the user choose a label content and a paper stock, tick rows and print, working over the
 * workspace cursor `etiket`. buildLabels fills that cursor, fillList puts a new model over it, and
 * the buttons act on it and then refill the list. content_ remembers which headers were last
 * shown, so a refill keeps them. The constructor builds the first cursor itself, and etiket() runs
 * the dialog only when that worked.
 */
#include "students/labelsform.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/context.h"
#include "core/formkit.h"
#include "core/helpviewer.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/labels.h"
#include "students/printrun.h"
#include "students/register.h"
#include "students/ticklist.h"

namespace kc::students {

LabelsForm::LabelsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("etiket"));
    setWindowTitle(QStringLiteral("Öğrenci Etiket "));
    setFixedSize(960, 640);
    const Context& c = ctx();
    setGlobal(QStringLiteral("et_ifade"), kp::Value(QStringLiteral("Öğrenci")));
    setGlobal(QStringLiteral("et_degisken"), kp::Value(QStringLiteral("ogr")));

    captionLabel(QStringLiteral("Okul"), this, 10, 14, 50);
    displayBox(this, "okul", 66, 14, 120)->setText(kp::trim(c.aktifokul));
    captionLabel(QStringLiteral("Sınıf"), this, 196, 14, 50);
    displayBox(this, "sinif", 252, 14, 140)->setText(kp::trim(c.aktifsinif));

    auto* contentBox = new QGroupBox(QStringLiteral("Etiket içeriği"), this);
    contentBox->setGeometry(10, 50, 230, 190);
    auto* contentGroup = new QButtonGroup(this);
    const char* names[5] = {"ÖĞRENCİ", "VELİ", "Sayın + Öğrenci", "Sayın + Veli", "Öğrenci+Sınıf"};
    for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(names[i]), contentBox);
        r->setObjectName(QStringLiteral("icerik%1").arg(i + 1));
        r->setGeometry(12, 28 + i * 30, 210, 24);
        // The button id is the LabelContent value, so idClicked can go straight to choose():
        // "VELİ" has i = 1 and id 2, which is ParentLabel. The array index is one lower than the
        // id.
        contentGroup->addButton(r, i + 1);
        contents_[size_t(i)] = r;
    }
    // idClicked answers clicks, not setChecked, so this does not run choose(); the cursor for this
    // content is built near the end of the constructor.
    contents_[0]->setChecked(true);
    connect(contentGroup, &QButtonGroup::idClicked, this, &LabelsForm::choose);

    auto* stockBox = new QGroupBox(QStringLiteral("Etiket kağıdı"), this);
    stockBox->setGeometry(10, 252, 230, 96);
    auto* stockGroup = new QButtonGroup(this);
    stocks_[0] = new QRadioButton(QStringLiteral("FORM 1  (TW-2121  70x38 mm)"), stockBox);
    stocks_[1] = new QRadioButton(QStringLiteral("FORM 2"), stockBox);
    for (int i = 0; i < 2; ++i) {
        stocks_[size_t(i)]->setObjectName(QStringLiteral("form%1").arg(i + 1));
        stocks_[size_t(i)]->setGeometry(10, 28 + i * 30, 214, 24);
        stockGroup->addButton(stocks_[size_t(i)], i + 1);
    }
    stocks_[0]->setChecked(true);

    all_ = new QPushButton(QStringLiteral("    Tümü işaretli"), this);
    all_->setGeometry(10, 362, 230, 30);
    none_ = new QPushButton(QStringLiteral("    Tümü işaretsiz"), this);
    none_->setGeometry(10, 398, 230, 30);
    // `on = on` copies the flag into the lambda, which outlives the loop and its temporary pairs.
    for (auto [button, on] : {std::pair{all_, true}, std::pair{none_, false}})
        connect(button, &QPushButton::clicked, this, [this, on = on] {
            tickAllLabels(on);
            fillList(content_);
        });
    print_ = new QPushButton(QStringLiteral("Yazdır"), this);
    print_->setGeometry(10, 500, 230, 40);
    QFont pf = print_->font();
    pf.setBold(true);
    print_->setFont(pf);
    connect(print_, &QPushButton::clicked, this, [this] {
        (void)printLabels(stock());
        // printLabels narrows the visible rows and widens them again, so the list is bound afresh
        // afterwards.
        fillList(content_);
    });
    design_ = new QPushButton(QStringLiteral("Etiket düzeni"), this);
    design_->setGeometry(10, 548, 230, 30);
    design_->setToolTip(QStringLiteral("Seçili etiket kağıdının düzenini düzenleyicide açar"));
    connect(design_, &QPushButton::clicked, this, [this] {
        (void)designLayout(labelLayout(stock()), QStringLiteral("etiket"));
        fillList(content_);
    });

    list_ = new TickListView(this);
    list_->setObjectName(QStringLiteral("etiketler"));
    list_->setGeometry(250, 50, 700, 580);
    connect(list_, &TickListView::toggled, this, [this](int rec) {
        // Looked up by alias at click time, because choose() rebuilds the cursor while the form is
        // open. Without the cursor or the record nothing changes; otherwise a secim of 1 becomes 0
        // and another value becomes 1.
        kp::Table* t = kp::ws().get(QStringLiteral("etiket"));
        if (!t || !t->go(rec)) return;
        (void)t->replace(QStringLiteral("secim"), kp::Value(t->n(QStringLiteral("secim")) == 1 ? 0 : 1));
        model_->refresh();
    });

    help_ = new QToolButton(this);
    help_->setObjectName(QStringLiteral("yardim"));
    help_->setText(QStringLiteral("?"));
    help_->setToolTip(QStringLiteral("Yardım"));
    help_->setGeometry(874, 10, 32, 32);
    connect(help_, &QToolButton::clicked, this, [this] { yargit({37}, this); });
    close_ = kapatButton(this);
    close_->setGeometry(914, 10, 32, 32);

    kp::Status st = buildLabels(StudentLabel, registerFilter().classPred);
    // A constructor cannot return a failure, so etiket() reads it from opened_.
    opened_ = bool(st);
    if (!st) {
        kp::dialogs().wait(st.message());
        return;
    }
    // The globals keep their opening values until a content is chosen.
    setGlobal(QStringLiteral("et_ifade"), kp::Value(QStringLiteral("Öğrenci")));
    // The rows are those of StudentLabel, but content 0 asks for the opening headers, and the
    // buttons go on refilling with 0 until a content is clicked.
    fillList(0);
}

int LabelsForm::stock() const { return stocks_[1]->isChecked() ? 2 : 1; }

// Rebuilds the cursor before touching the list: when that fails, content_ and the model stay as
// they were.
void LabelsForm::choose(int content) {
    if (kp::Status st = buildLabels(content, registerFilter().classPred); !st) {
        showWarning(windowTitle(), st.message());
        return;
    }
    fillList(content);
}

// The list under the headers of `content` (0: as the form opens).
void LabelsForm::fillList(int content) {
    content_ = content;
    const QStringList h = labelHeaders(content);
    QList<ListColumn> cols = {{QStringLiteral("Seç"), QStringLiteral("secim"), 40}};
    const char* fields[4] = {"adisoyadi", "adres1", "adres2", "adres3"};
    // value(i) gives an empty header when labelHeaders returns fewer than four. The widths add up
    // to 40 + 180 + 3 x 155 = 685, inside the list's 700 pixels.
    for (int i = 0; i < 4; ++i) cols.push_back({h.value(i), QString::fromLatin1(fields[i]), i == 0 ? 180 : 155});
    // The old model is deleted only after the list has been given the new one, so the view is not
    // left on a deleted model. On the first call it is null and the delete does nothing.
    auto* old = model_;
    model_ = new CursorListModel(cols, QStringLiteral("secim"), this);
    kp::Table* t = kp::ws().get(QStringLiteral("etiket"));
    model_->bind(t);
    list_->setListModel(model_);
    delete old;
    if (t) t->goTop();
}

// The right is checked before the form exists, since constructing it already builds the cursor. A
// failed build has shown its message by the time opened() is asked, so nothing more is said here.
void etiket(QWidget* parent) {
    if (!yetkiKontrol(RightStudents, LevelLook)) return;
    LabelsForm f(parent);
    if (f.opened()) f.exec();
}

}  // namespace kc::students
