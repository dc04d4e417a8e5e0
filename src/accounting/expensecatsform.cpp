/*
 * Shows the headings of one kind as a tree and turns button clicks into Categories calls. A button
 * goes through startMode(), which sets mode_ and shows the panel; confirm() then acts according to
 * mode_, on the heading that select() last put into main_, sub_ and node_. After a successful
 * change the tree is edited in place instead of being read again, so these three members have to
 * follow each change. gider() opens the tables before either screen is created.
 */
#include "accounting/expensecatsform.h"
#include "accounting/movementsform.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "core/context.h"
#include "core/fieldbox.h"
#include "core/controls.h"
#include "core/helpviewer.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "platform/dialogs.h"
#include "platform/filecase.h"
#include "platform/table.h"
#include "platform/workspace.h"

namespace kc::accounting {

namespace {
const char* kPickMain = "İLK OLARAK ANA BAŞLIK SEÇİMİ YAPINIZ";
QIcon picture(const char* path) {
    const QString p = kp::existingCase(QString::fromLatin1(path));
    // A missing picture gives an empty icon, so the tree works without the image files.
    return QFileInfo::exists(p) ? QIcon(p) : QIcon();
}
}  // namespace

CategoryEditor::CategoryEditor(QWidget* parent) : QDialog(parent), cats_(ctx().gislem) {
    // The title of the kind ends in a blank, which gives "Gider Tanımları" or "Diğer gelir
    // Tanımları".
    setWindowTitle(movementKind(ctx().gislem).title + QString::fromUtf8("Tanımları"));
    resize(760, 560);
    auto* top = new QHBoxLayout(this);
    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    tree_->setMinimumWidth(360);
    top->addWidget(tree_, 1);
    auto* column = new QWidget(this);
    column->setFixedWidth(300);
    auto* side = new QVBoxLayout(column);
    side->setContentsMargins(0, 0, 0, 0);
    top->addWidget(column);
    auto* bar = new QHBoxLayout;
    auto* help = new QPushButton(QStringLiteral("?"), this);
    help->setToolTip(QStringLiteral("Yardım"));
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [this] { yargit({45}, this); });
    bar->addStretch();
    bar->addWidget(help);
    bar->addWidget(new vok::kapat(this));
    side->addLayout(bar);
    // The numbers passed as mode are the values of mode_: 1 new main heading, 2 new sub-heading, 3
    // rename, 4 delete. The click handler copies mode, because the parameter is gone by the time a
    // button is clicked.
    auto button = [&](const char* text, int mode) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setAutoDefault(false);
        b->setMinimumHeight(32);
        connect(b, &QPushButton::clicked, this, [this, mode] { startMode(mode); });
        side->addWidget(b);
        return b;
    };
    newMain_ = button("Yeni ANA BAŞLIK tanımla", 1);
    newSub_ = button("Yeni ALT BAŞLIK tanımla", 2);
    rename_ = button("İsim Değişikliği", 3);
    delete_ = button("Sil", 4);
    panel_ = new QFrame(this);
    panel_->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QVBoxLayout(panel_);
    title_ = new QLabel(panel_);
    title_->setWordWrap(true);
    title_->setStyleSheet(QStringLiteral("font-weight: bold"));
    input_ = new QLineEdit(panel_);
    // A heading is a name of the category table (and of the movement rows that carry it).
    if (const kp::Table* cats = kp::ws().get(QStringLiteral("gidergelir")); !cats || !bindToField(input_, *cats, QStringLiteral("gidgel1")))
        input_->setMaxLength(50);
    confirm_ = new QPushButton(QStringLiteral("Onayla"), panel_);
    // Push buttons in a QDialog are auto-default, so Enter in input_ would also click one of them,
    // besides the returnPressed signal that already runs confirm().
    confirm_->setAutoDefault(false);
    connect(confirm_, &QPushButton::clicked, this, &CategoryEditor::confirm);
    connect(input_, &QLineEdit::returnPressed, this, &CategoryEditor::confirm);
    pl->addWidget(title_);
    pl->addWidget(input_);
    pl->addWidget(confirm_);
    side->addWidget(panel_);
    side->addStretch();
    panel_->hide();
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { select(i); });
    rebuild();
}

// Runs once, from the constructor. clear() destroys the items, so a later call would have to reset
// node_ first, as mark() still writes to it.
void CategoryEditor::rebuild() {
    tree_->clear();
    const QIcon icon = picture("ozl/acik.gif");
    for (const Heading& h : cats_.headings()) {
        auto* n = new QTreeWidgetItem(tree_, {h.name});
        n->setIcon(0, icon);
        for (const QString& s : h.subs) (new QTreeWidgetItem(n, {s}))->setIcon(0, icon);
    }
    tree_->expandAll();
}

QTreeWidgetItem* CategoryEditor::mainNode(const QString& name) const {
    for (int i = 0; i < tree_->topLevelItemCount(); ++i)
        if (tree_->topLevelItem(i)->text(0) == name) return tree_->topLevelItem(i);
    return nullptr;
}

// Makes item the current node: the previous one gets its normal picture back and item the marked
// one. node_ must be null or point to a living item. setCurrentItem() does not emit itemClicked,
// so select() is not entered again.
void CategoryEditor::mark(QTreeWidgetItem* item, const QColor& colour) {
    if (!item) return;
    if (item->foreground(0).color() != colour) item->setForeground(0, colour);
    if (node_ && node_ != item) node_->setIcon(0, picture("ozl/acik.gif"));
    node_ = item;
    item->setIcon(0, picture("ozl/kapali.gif"));
    tree_->setCurrentItem(item);
}

// Splits a click into main_ and sub_: a child sets both, a top-level item leaves sub_ empty, and
// an empty sub_ means "the main heading" everywhere in this class.
void CategoryEditor::select(QTreeWidgetItem* item) {
    if (!item) return;
    if (QTreeWidgetItem* p = item->parent()) {
        main_ = p->text(0);
        sub_ = item->text(0);
    } else {
        main_ = item->text(0);
        sub_.clear();
    }
    // Passing the item's own colour keeps the blue of a new heading and the red of a renamed
    // sub-heading.
    mark(item, item->foreground(0).color());
    showTitle();
    // In modes 1 and 2 the text being typed is a new name, so a click in the tree must not
    // overwrite it.
    if (mode_ == 3 || mode_ == 4) input_->setText(sub_.isEmpty() ? main_ : sub_);
}

void CategoryEditor::showTitle() {
    const QString both = main_ + QStringLiteral(" - ") + sub_;
    switch (mode_) {
    case 1: title_->setText(QString::fromUtf8("Yeni Ana Başlık Tanımla")); break;
    case 2: title_->setText(main_ + QString::fromUtf8(" Alt Başlıkları")); break;
    case 3: title_->setText((sub_.isEmpty() ? main_ : both) + QString::fromUtf8(" İsim Değişikliği")); break;
    default:
        title_->setText(sub_.isEmpty() ? main_ + QString::fromUtf8(" Silme işlemi")
                                       : both + QString::fromUtf8(" Silme İşlemi"));
    }
}

// Returns true when the caller has to stop; the user has then been told to pick a main heading.
bool CategoryEditor::refuseWithoutMain() {
    if (!main_.isEmpty()) return false;
    kp::dialogs().wait(QString::fromUtf8(kPickMain));
    return true;
}

void CategoryEditor::startMode(int mode) {
    // Only deleting is checked against a right here; without it the panel stays as it was.
    if (mode == 4 && !yetkiKontrol(RightAccounting, LevelDelete)) return;  // deleting a heading
    if (mode == 3) mode_ = 3;
    if (mode != 1 && refuseWithoutMain()) return;
    mode_ = mode;
    showTitle();
    if (mode == 4 && sub_.isEmpty()) title_->setText(main_ + QString::fromUtf8("Ana başlık Silme İşlemi"));
    // Deleting fills the input too, although the removal uses main_ and sub_: confirm() returns
    // early on an empty input, whatever the mode.
    if (mode <= 2)
        input_->clear();
    else
        input_->setText(sub_.isEmpty() ? main_ : sub_);
    panel_->show();
    if (mode != 4) input_->setFocus();
}

// An empty name leaves the panel open for another try; every other way through hides it, including
// a refused or failed change. The name is normalised first, so the tree shows exactly what the
// table stores.
void CategoryEditor::confirm() {
    const QString name = categoryName(input_->text());
    if (name.isEmpty()) return;
    const QString exists = name + QStringLiteral(" Bu kayıt zaten var");
    // True for anything but Done, yet it shows a message only for Failed; where Exists can occur,
    // the callers deal with it first.
    auto failed = [this](Change c) {
        if (c == Change::Failed)
            kp::dialogs().message(cats_.lastError(), kp::Buttons::Ok, windowTitle(), kp::Icon::Warning);
        return c != Change::Done;
    };
    if (mode_ == 1) {
        const Change c = cats_.addMain(name);
        if (c == Change::Exists)
            kp::dialogs().wait(exists, 9);
        else if (!failed(c)) {
            auto* n = new QTreeWidgetItem(tree_, {name});
            // The new heading becomes the selected one, so a sub-heading can be added to it at
            // once.
            main_ = name;
            sub_.clear();
            mark(n, QColor(0, 0, 255));
        }
    } else if (mode_ == 2) {
        // addSub() is not called without a main heading. The Failed used in its place never
        // reaches failed(), because the empty main_ is tested first.
        const Change c = main_.isEmpty() ? Change::Failed : cats_.addSub(main_, name);
        if (main_.isEmpty())
            kp::dialogs().wait(QString::fromUtf8(kPickMain));
        else if (c == Change::Exists)
            kp::dialogs().wait(exists, 9);
        else if (!failed(c)) {
            QTreeWidgetItem* p = mainNode(main_);
            auto* n = new QTreeWidgetItem(p, {name});
            if (p) p->setExpanded(true);
            sub_ = name;
            mark(n, QColor(0, 0, 255));
        }
    } else if (refuseWithoutMain()) {
    } else if (mode_ == 3) {
        // renameMain() and renameSub() change the movements of the current year as well as the
        // category rows.
        const Change c = sub_.isEmpty() ? cats_.renameMain(main_, name) : cats_.renameSub(main_, sub_, name);
        if (c == Change::Exists)
            kp::dialogs().wait(QStringLiteral("BU KAYIT ZATEN VAR"), 9);
        else if (!failed(c) && node_) {
            // main_ or sub_ has to take the new name along with the node, or the next change would
            // look for the old one.
            node_->setText(0, name);
            if (sub_.isEmpty())
                main_ = name;
            else {
                sub_ = name;
                node_->setForeground(0, QColor(255, 0, 0));
            }
        }
    } else {
        const QString q = main_ + QStringLiteral("  ") + sub_ +
                          QString::fromUtf8(" kaydını silmek istediğinizden emin misiniz?");
        if (kp::dialogs().message(q, kp::Buttons::OkCancel, windowTitle(), kp::Icon::Question) == kp::Answer::Ok &&
            !failed(cats_.remove(main_, sub_))) {
            // Deleting a tree item removes it from the tree together with its children, which
            // matches remove() with an empty sub_. node_ is cleared because mark() would otherwise
            // write to a deleted item, and the empty main_ makes the next change ask for a
            // selection.
            delete node_;
            node_ = nullptr;
            main_.clear();
            sub_.clear();
        }
    }
    panel_->hide();
}

void gider(QWidget* parent) {
    Context& c = ctx();
    // Both screens expect the tables to be open already, so a failure ends here with a message. A
    // value of islem other than the two below opens no screen.
    if (kp::Status s = openMovementKind(c.gislem); !s) {
        kp::dialogs().message(s.message(), kp::Buttons::Ok, movementKind(c.gislem).title.trimmed(),
                              kp::Icon::Warning);
        return;
    }
    if (c.islem == QStringLiteral("tanim")) {
        CategoryEditor e(parent);
        e.exec();
    } else if (c.islem == QStringLiteral("hareket")) {
        ggidh2(parent);
    }
}

}  // namespace kc::accounting
