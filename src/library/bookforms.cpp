/*
 * Builds the library's dialogs for books, lending and returns, and moves data between their boxes
 * and the tables behind books() and loans(). The current records of those tables are shared state:
 * the list screen positions a record and puts the mode in ctx().gelen before it constructs a form,
 * and the form's constructor reads both. Saving reads the boxes, passes the values to the
 * functions of library.h and closes the form only when they succeed. The list screen then refills
 * itself from the tables. The filling_ flags keep a grid refill from being taken for a user's
 * selection.
 */
#include "library/bookforms.h"

#include <optional>
#include <vector>

#include <QApplication>
#include <QIntValidator>
#include <algorithm>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/fieldbox.h"
#include "core/context.h"
#include "core/formkit.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::library {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
// Marks a book row whose aktif field is true; lending sets that field and a return clears it.
const QColor kOnLoan(128, 255, 255);
QString searchTip() {
    return u8("Bulmak istediğiniz değeri en az 3 harf yazarak \"Sonrakini bul\" butonuna tıklayınız.");
}
QString dateText(const QDate& d) { return d.isValid() ? kp::dmy(d) : QString(); }
// Gives no message, unlike takeDates. Both callers check the text with kp::readTypedDate first,
// and takenDate turns an invalid result into today.
QDate boxDate(const QLineEdit* box) { return kp::parseDmy(kp::trim(box->text())); }
// The dates of the boxes, read before anything is written; nothing (after the shared message,
// the focus on the box that holds no date that exists) when one is refused.
std::optional<std::vector<QDate>> takeDates(std::initializer_list<QLineEdit*> boxes) {
    std::vector<QDate> out;
    for (QLineEdit* box : boxes) {
        const std::optional<QDate> d = takeDate(box->text(), box);
        // Stops at the first refused box, so the caller gets either a date for each box, in the
        // order passed, or nothing.
        if (!d) return std::nullopt;
        out.push_back(*d);
    }
    return out;
}
QLineEdit* dateBox(QWidget* parent, const char* name, int x, int y, int w) { return dateEntryBox(parent, name, x, y, w); }
// The four book boxes with a name list: the box, its look-up table and the list header.
struct NameList { int box; const char* table; const char* header; };
// The box numbers are positions in bookFields(): 2 is kitaptur, 4 yazar, 5 yayinevi and 6 raf.
// Reordering that list means changing them here too.
const NameList kNameLists[4] = {{2, "kitaptur", "Kitap Türleri"},
                                {4, "yazar", "Yazarlar"},
                                {5, "yayinevi", "Yayınevleri"},
                                {6, "raf", "Raf İsimleri"}};
// Turns a box number into a position in this table, which is also the position in names_: box 5
// gives 2, box 3 gives -1 because it has no list.
int nameListOf(int box) {
    for (int i = 0; i < 4; ++i)
        if (kNameLists[i].box == box) return i;
    return -1;
}
// Letters typed on a list do nothing (no type-ahead).
class NoTypeAhead : public QObject {
public:
    using QObject::QObject;
    // Swallows only key presses whose text begins with a printable character. Arrow keys and Enter
    // fall through, so the grid can still be moved through by keyboard.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        return !k->text().isEmpty() && k->text().at(0).isPrint();
    }
};
}  // namespace

// ---------------------------------------------------------------- book panel

void BookPanel::build(QWidget* parent, int x, int y) {
    const QStringList& captions = bookCaptions();
    const QStringList& fields = bookFields();
    // Captions, fields and boxes run in parallel, so box i belongs to field i everywhere. Rows are
    // 26 pixels apart, which puts the last one 390 below y.
    for (int i = 0; i < 16; ++i) {
        const int row = y + i * 26;
        captionLabel(captions[i], parent, x, row, 100);
        const QString f = fields[i];
        QLineEdit* box;
        if (f == QLatin1String("altar") || f == QLatin1String("ciktar")) {
            box = dateBox(parent, "tarih", x + 106, row, 100);
        } else if (f == QLatin1String("baski") || f == QLatin1String("fiyat") || f == QLatin1String("sayfa") ||
                   f == QLatin1String("adet")) {
            box = textBox(parent, "sayi", x + 106, row, 60, f == QLatin1String("baski") ? 2 : 4);
            box->setValidator(new QIntValidator(0, f == QLatin1String("baski") ? 99 : 9999, box));
        } else {
            box = textBox(parent, "metin", x + 106, row, 240, 30);
        }
        // The prefix separates these boxes from the loan boxes on the same form: altar and acik
        // exist in both sets, and loanBox() looks its box up by the bare field name.
        box->setObjectName(QStringLiteral("kitap_") + f);
        // The book table's field gives the box its length, digits or mask (the hand-set ones only
        // without the table); numbers take no sign.
        bindToField(box, books(), f, {false, false});
        boxes[i] = box;
    }
}

void BookPanel::show(const BookEntry& e) {
    // An entry with fewer than sixteen texts clears the remaining boxes instead of reading past
    // its end.
    for (int i = 0; i < 16; ++i) boxes[i]->setText(i < e.texts.size() ? e.texts[i] : QString());
}

// Returns the texts exactly as typed, in field order; trimming, reading by field type and refusing
// are left to saveBook.
BookEntry BookPanel::entry() const {
    BookEntry e;
    for (QLineEdit* b : boxes) e.texts << b->text();
    return e;
}

void BookPanel::setEnabled(bool on) {
    for (QLineEdit* b : boxes) b->setEnabled(on);
}

// ---------------------------------------------------------------- book list

BookListForm::BookListForm(QWidget* parent) : QDialog(parent) {
    setObjectName("kitapp");
    setWindowTitle(u8("KİTAP TANIMLARI"));
    setFixedSize(1000, 720);
    QLabel* heading = placeLabel(u8("KİTAP TANIMLARI"), this, 12, 8, 600, 26);
    heading->setStyleSheet("font-size: 15pt; font-weight: bold;");
    closePictureButton(this, 956, 6);

    books_ = listGrid(this, "kitaplar", 6,
                      {u8("Kodu"), u8("Kitap Adı"), u8("Kitap Türü"), u8("Raftaki Yeri"), u8("Yayınevi"), u8("Yazarı")});
    books_->setGeometry(12, 40, 580, 330);
    books_->horizontalHeader()->setSectionsClickable(true);
    // Without the filter, typing a letter would start the table's keyboard search, and the row it
    // jumps to would become the current book.
    books_->installEventFilter(new NoTypeAhead(books_));
    const int widths[6] = {50, 160, 95, 90, 85, 85};
    for (int c = 0; c < 6; ++c) books_->setColumnWidth(c, widths[c]);
    connect(books_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        // Only the first two columns have an order behind them: 0 sorts by code, 1 by title.
        // Clicks on the other headers are ignored.
        if (c > 1) return;
        orderBooksByCode(c == 0);
        refresh();
    });
    connect(books_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        // During a refill the table is being walked, so moving its record pointer from here would
        // upset the walk. Row -1 means that no cell is current, which is no choice of a book.
        if (filling_ || row < 0) return;
        books().go(books_->item(row, 0)->data(Qt::UserRole).toInt());
        bookChanged();
    });

    for (int i = 0; i < 16; ++i) {
        const int y = 40 + i * 26;
        captionLabel(bookCaptions()[i], this, 600, y, 110);
        detail_[i] = displayBox(this, "detay", 716, y, 272);
        detail_[i]->setObjectName(bookFields()[i]);
    }

    search_ = textBox(this, "ara", 12, 378, 240, 30);
    search_->setToolTip(searchTip());
    QPushButton* find = formButton(u8("Sonrakini bul  "), this, "sonrakini", 258, 376, 120);
    connect(find, &QPushButton::clicked, this, [this] { search(); });
    connect(search_, &QLineEdit::returnPressed, this, [this] { search(); });

    const int by = 420;
    QPushButton* nb = formButton(u8("Yeni Kitap"), this, "yenikitap", 12, by, 140, 32);
    QPushButton* cb = formButton(u8("Değişiklik"), this, "degisiklik", 160, by, 140, 32);
    QPushButton* lb = formButton(u8("Okumaya ver"), this, "okumayaver", 308, by, 140, 32);
    QPushButton* db = formButton(u8("Kitap Sil"), this, "kitapsil", 456, by, 136, 32);
    // The letter decides what the shared editor form does: Y adds a book, D changes the current
    // one, V lends it.
    connect(nb, &QPushButton::clicked, this, [this] { openEditor(QStringLiteral("Y")); });
    connect(cb, &QPushButton::clicked, this, [this] { openEditor(QStringLiteral("D")); });
    connect(lb, &QPushButton::clicked, this, [this] { openEditor(QStringLiteral("V")); });
    connect(db, &QPushButton::clicked, this, [this] { deleteBook(); });

    loans_ = listGrid(this, "hareketler", 9,
                      {u8("Adı Soyadı"), u8("Alış Tarihi"), u8("Getireceği Tarih"), u8("Getirdiği Tarih"),
                       u8("Cep Telefonu"), u8("Açıklama"), u8("Kitabı Geri Al"), u8("Düzenle"), u8("Sil")});
    loans_->setGeometry(12, 464, 976, 244);
    const int lw[9] = {170, 80, 110, 100, 100, 150, 100, 70, 50};
    for (int c = 0; c < 9; ++c) loans_->setColumnWidth(c, lw[c]);
    loans_->verticalHeader()->setDefaultSectionSize(24);

    // Comes last because it writes into the grids and detail boxes created above.
    refresh();
}

QPushButton* BookListForm::button(const char* name) const { return findChild<QPushButton*>(name); }

// The button columns start at 6, so which = 2 reads grid column 8. A cell without a button gives
// null.
QPushButton* BookListForm::loanButton(int row, int which) const {
    return qobject_cast<QPushButton*>(loans_->cellWidget(row, 6 + which));
}

// The books go first: fillLoans ends in bookChanged, which matches loans against whichever book
// record is current after fillBooks.
void BookListForm::refresh() {
    kp::ws().select(QStringLiteral("kitap"));
    fillBooks();
    fillLoans();
    fillDetail();
    books_->setFocus();
}

void BookListForm::fillBooks() {
    kp::Table& t = books();
    filling_ = true;
    const QStringList fields = {"kkod", "kitap", "kitaptur", "raf", "yayinevi", "yazar"};
    // The callback runs with the table standing on the record for grid row r, so every t call
    // inside it reads that book.
    fillGridFromTable(books_, t, 0, [&](int r) {
        const bool onLoan = t.l(QStringLiteral("aktif"));
        for (int c = 0; c < fields.size(); ++c) {
            auto* item = new QTableWidgetItem(kp::trim(t.c(fields[c])));
            // The grid row changes with the sort order, but the record number does not, so the
            // selection handler goes back to the book by this value.
            if (c == 0) item->setData(Qt::UserRole, t.recno());
            item->setBackground(onLoan ? kOnLoan : QColor(Qt::white));
            books_->setItem(r, c, item);
        }
    });
    filling_ = false;
}

void BookListForm::fillLoans() {
    kp::Table& t = loans();
    loans_->setRowCount(0);
    const QStringList fields = {"adisoyadi", "altar", "vertar1", "vertar2", "telefon", "acik"};
    // Lists loans of every book, not just the current one. The walk leaves the loan table at its
    // end, so a later action has to position it again through goLoan.
    for (t.goTop(); !t.eof(); t.skip()) {
        const int r = loans_->rowCount();
        const int recno = t.recno();
        loans_->insertRow(r);
        for (int c = 0; c < fields.size(); ++c) {
            const QString f = fields[c];
            const QString text = t.field(t.fieldIndex(f)).type == 'D' ? dateText(t.d(f)) : kp::trim(t.c(f));
            auto* item = new QTableWidgetItem(text);
            if (c == 0) {
                item->setData(Qt::UserRole, recno);
                // The key that bookChanged compares with the current book. A loan is tied to its
                // book by trimmed, upper-cased title, so both sides must be normalised the same
                // way.
                item->setData(Qt::UserRole + 1, kp::trUpper(kp::trim(t.c("kitap"))));
            }
            loans_->setItem(r, c, item);
        }
        const QString captions[3] = {u8("Kitabı Geri Al"), u8("Düzenle"), u8("Sil")};
        for (int b = 0; b < 3; ++b) {
            auto* pb = new QPushButton(captions[b]);
            // Push buttons inside a dialog are auto-default, so Enter pressed in another widget
            // could otherwise trigger a row's button.
            pb->setAutoDefault(false);
            loans_->setCellWidget(r, 6 + b, pb);
            // The record number and button index are captured by value, because the loop has moved
            // on by the time a button is clicked.
            connect(pb, &QPushButton::clicked, this, [this, recno, b] {
                if (b == 0) openReturn(recno, QStringLiteral("I"));
                else if (b == 1) openReturn(recno, QStringLiteral("D"));
                else deleteLoan(recno);
            });
        }
    }
    bookChanged();
}

void BookListForm::bookChanged() {
    // The loan list follows the book: its first loan of the title, no row when it has none.
    const QString title = books().eof() ? QString() : kp::trUpper(kp::trim(books().c("kitap")));
    // Cleared before the search, so that a book without loans does not keep the former book's loan
    // row selected.
    loans_->setCurrentCell(-1, -1);
    loans_->clearSelection();
    for (int r = 0; r < loans_->rowCount(); ++r) {
        if (loans_->item(r, 0)->data(Qt::UserRole + 1).toString() == title) {
            loans_->setCurrentCell(r, 0);
            loans_->scrollToItem(loans_->item(r, 0));
            break;
        }
    }
    fillDetail();
}

void BookListForm::fillDetail() {
    // Even with no current book this holds sixteen texts, all empty, so the loop below stays in
    // range and blanks the boxes.
    const BookEntry e = currentBook();
    for (int i = 0; i < 16; ++i) detail_[i]->setText(e.texts[i]);
}

void BookListForm::openEditor(const QString& mode) {
    // Changing and lending need a current book; adding one also works on an empty table.
    if (mode != QLatin1String("Y") && books().eof()) return;
    // Has to be set before the form is constructed, since the constructor copies it into mode_.
    ctx().gelen = mode;
    BookEditorForm f(this);
    runForm(f);
    // Runs after a cancelled form as well as a saved one; the form's result is not consulted, the
    // tables are simply read again.
    refresh();
}

void BookListForm::openReturn(int recno, const QString& mode) {
    if (!goLoan(recno)) return;
    // The result can be ignored: ReturnForm repeats the lookup and shows empty book boxes when no
    // book has the loan's title.
    goLoanBook();
    ctx().gelen = mode;
    ReturnForm f(this);
    runForm(f);
    refresh();
}

void BookListForm::search() {
    // Leaves the book table on the hit, or back on the former book when there is none, and the
    // refill takes its position from there.
    findNextBook(search_->text());
    fillBooks();
    // Called directly because filling_ was set during the refill, so the grid's own selection
    // signal was ignored.
    bookChanged();
    books_->setFocus();
}

// Loans carry their own copy of code and title, so they stay listed after the book is gone. If no
// other book has that title, goLoanBook finds nothing for them.
void BookListForm::deleteBook() {
    if (books().eof()) return;
    const QString title = kp::trim(books().c("kitap"));
    if (kp::dialogs().message(u8("\"%1\" kitabı silinsin mi? Kitabın hareketleri silinmez.").arg(title),
                              kp::Buttons::YesNo, u8("Kitap Sil"), kp::Icon::Question, kp::Answer::No) !=
        kp::Answer::Yes)
        return;
    // A failed deletion is reported, and the refresh still follows so that the lists show what the
    // table holds.
    if (kp::Status s = deleteCurrentBook(); !s) showWarning(u8("Kitap Sil"), s.message());
    refresh();
}

void BookListForm::deleteLoan(int recno) {
    // The record number comes from the clicked row's button. Without this step the loan table
    // would still stand where the last refill left it, at the end.
    if (!goLoan(recno)) return;
    if (kp::dialogs().message(u8("Bu kitap hareketi silinsin mi?"), kp::Buttons::YesNo, u8("Sil"),
                              kp::Icon::Question, kp::Answer::No) != kp::Answer::Yes)
        return;
    if (kp::Status s = deleteCurrentLoan(); !s) showWarning(u8("Sil"), s.message());
    refresh();
}

void runBookList(QWidget* parent) {
    // The form's constructor already reads the tables, so they must be open, ordered and filtered
    // before it is built. On failure the message is shown and no form opens.
    if (kp::Status s = openLibrary(); !s) {
        showWarning(u8("Kütüphane"), s.message());
        return;
    }
    BookListForm f(parent);
    f.exec();
}

// ---------------------------------------------------------------- book editor and lending

BookEditorForm::BookEditorForm(QWidget* parent) : QDialog(parent), mode_(ctx().gelen) {
    // The initialiser has copied gelen into mode_, so a later change of the shared value does not
    // affect a form that is already open.
    setObjectName("kitapyeni");
    setFixedSize(1000, 560);
    const bool lending = mode_ == QLatin1String("V");
    // Mode Y can open on an empty book table, so the title is read only when there is a current
    // record.
    const QString title = kp::trim(books().eof() ? QString() : books().c("kitap"));
    QString headingText = u8("Yeni Kitap Tanımlama");
    if (mode_ == QLatin1String("D")) headingText = title + u8(" Bilgi Değişikliği");
    if (lending) headingText = title + u8(" Okuyucuya teslim");
    setWindowTitle(headingText);
    heading_ = placeLabel(headingText, this, 12, 8, 700, 26);
    heading_->setStyleSheet("font-size: 14pt; font-weight: bold;");
    closePictureButton(this, 956, 6);  // nothing typed is stored
    auto* help = new QToolButton(this);
    help->setObjectName("yardim");
    help->setText("?");
    help->setGeometry(918, 6, 32, 32);

    panel_.build(this, 12, 48);
    if (mode_ != QLatin1String("Y")) panel_.show(currentBook());
    else {
        BookEntry blank;
        for (const QString& f : bookFields()) {
            const bool number = f == QLatin1String("baski") || f == QLatin1String("fiyat") ||
                                f == QLatin1String("sayfa") || f == QLatin1String("adet");
            blank.texts << (number ? QStringLiteral("0") : QString());
        }
        panel_.show(blank);
    }
    for (int i = 0; i < 16; ++i) {
        panel_.boxes[i]->installEventFilter(this);
        if (lending) {
            // Lending shows the book for reference only, and saveTheLoan does not read these
            // boxes.
            panel_.boxes[i]->setReadOnly(true);
            panel_.boxes[i]->setFrame(false);
        }
        // textEdited fires for typing but not for setText, so a name put in the box by pick does
        // not narrow the list again.
        if (nameListOf(i) >= 0)
            connect(panel_.boxes[i], &QLineEdit::textEdited, this, [this](const QString& t) { narrowNames(t); });
    }
    saveBook_ = formButton(u8("Kaydet"), this, "kitapkaydet", 118, 470, 120, 32);
    // Watched so that moving the focus to the save button closes the name list.
    saveBook_->installEventFilter(this);
    connect(saveBook_, &QPushButton::clicked, this, [this] { saveTheBook(); });

    // Lending panel.
    const struct { const char* caption; const char* name; int width; } loanBoxes[8] = {
        {"Adı Soyadı", "adisoyadi", 25}, {"Cep Tel No", "telefon", 15},
        {"Okul Kodu", "okul", 3},        {"Sınıfı", "sinif", 12},
        {"No", "no", 10},                {"Kitabı alış tarihi", "altar", 10},
        {"Kitabı getireceği tarih", "vertar1", 10}, {"Açıklama", "acik", 30}};
    // Runs parallel to loanBoxes, so both must change together. Entries 5 and 6 are the taken and
    // due dates, which the loop gives date boxes.
    QLineEdit** targets[8] = {&name_, &phone_, &branch_, &class_, &number_, &taken_, &due_, &note_};
    for (int i = 0; i < 8; ++i) {
        const int y = 48 + i * 30;
        QLabel* cap = captionLabel(u8(loanBoxes[i].caption), this, 372, y, 150);
        QLineEdit* box = i == 5 || i == 6 ? dateBox(this, loanBoxes[i].name, 528, y, 100)
                                          : textBox(this, loanBoxes[i].name, 528, y, 220, loanBoxes[i].width);
        bindToField(box, loans(), QString::fromLatin1(loanBoxes[i].name));
        *targets[i] = box;
        // The loan boxes are created in every mode and merely hidden outside lending, so the
        // member pointers are set in all three.
        cap->setVisible(lending);
        box->setVisible(lending);
    }
    taken_->installEventFilter(this);
    // Must stay textEdited: takeReader writes the name box while holding a reference into shown_,
    // and a refill triggered by that write would replace shown_ under it.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& t) { showReaders(t); });
    saveLoan_ = formButton(u8("Kaydet"), this, "hareketkaydet", 528, 292, 120, 32);
    saveLoan_->setVisible(lending);
    connect(saveLoan_, &QPushButton::clicked, this, [this] { saveTheLoan(); });

    search_ = textBox(this, "ara", 764, 470, 116, 30);
    search_->setToolTip(searchTip());
    QPushButton* find = formButton(u8("Sonrakini bul  "), this, "sonrakini", 884, 469, 104, 26);
    connect(find, &QPushButton::clicked, this, [this] { search(); });
    connect(search_, &QLineEdit::returnPressed, this, [this] { search(); });

    list_ = listGrid(this, "secim", 2, {QString(), u8("  Cep Telefonu")});
    list_->setGeometry(764, 48, 224, 410);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(list_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (!filling_ && row >= 0) pick(row);
    });

    for (int i = 0; i < 4; ++i) {
        kp::Table& t = kp::ws()[QString::fromLatin1(kNameLists[i].table)];
        // A look-up table that is not open leaves its name list empty; the box can still be typed
        // in.
        if (!t.isOpen()) continue;
        for (t.goTop(); !t.eof(); t.skip()) names_[i] << kp::trim(t.c("kutup"));
        std::sort(names_[i].begin(), names_[i].end(),
                  [](const QString& a, const QString& b) { return kp::trUpper(a) < kp::trUpper(b); });
    }
    kp::ws().select(QStringLiteral("kitap"));

    if (lending) {
        saveBook_->hide();
        taken_->setText(kp::dmy(kp::clock().today()));
        due_->setText(kp::dmy(dueDate(kp::clock().today())));
        // Read once per form. Each keystroke then narrows this copy into shown_ without walking
        // the student table again. When the list is empty, the reader can still be typed by hand.
        readers_ = studentReaders();
        list_->horizontalHeaderItem(0)->setText(u8("Adı Soyadı"));
        list_->setColumnWidth(0, 112);
        showReaders(QString());
        name_->setFocus();
    } else {
        // Outside lending the list appears only when a box with names gains the focus. The second
        // column holds phone numbers, which only readers have.
        list_->hide();
        list_->setColumnHidden(1, true);
        panel_.boxes[0]->setFocus();
    }
}

// A loan box's object name is its field name in the loan table; a name that no box carries gives
// null.
QLineEdit* BookEditorForm::loanBox(const char* name) const { return findChild<QLineEdit*>(name); }

bool BookEditorForm::eventFilter(QObject* o, QEvent* e) {
    // In lending mode the same grid holds the readers and must stay visible, so focus changes do
    // not touch it there.
    if (mode_ != QLatin1String("V") && e->type() == QEvent::FocusIn) {
        int box = -1;
        for (int i = 0; i < 16; ++i)
            if (o == panel_.boxes[i]) box = i;
        // Focus moving to the list itself matches neither branch, because only the boxes and the
        // save button are watched. That keeps the list open while a name is picked.
        if (box >= 0 && nameListOf(box) >= 0) showNames(box);
        else if (box >= 0 || o == saveBook_) list_->hide();
    }
    if (o == taken_ && e->type() == QEvent::FocusOut) leaveTaken();
    return QDialog::eventFilter(o, e);
}

void BookEditorForm::showNames(int box) {
    // Set before narrowNames runs, which uses it to choose the names and returns at once while it
    // is negative.
    listFor_ = box;
    const NameList& nl = kNameLists[nameListOf(box)];
    list_->horizontalHeaderItem(0)->setText(u8(nl.header));
    list_->setColumnWidth(0, 200);
    // The empty text lists every name, whatever the box already contains; only further typing
    // narrows it.
    narrowNames(QString());
    list_->show();
}

void BookEditorForm::narrowNames(const QString& typed) {
    if (listFor_ < 0) return;
    const QString text = kp::trUpper(kp::trim(typed));
    // Without the flag, a row becoming current during the refill would run pick and overwrite the
    // text being typed.
    filling_ = true;
    list_->setRowCount(0);
    for (const QString& n : names_[nameListOf(listFor_)]) {
        // Matches from the start of the name, ignoring case: typing "ka" keeps "Kaya" and drops
        // "Akarsu".
        if (!kp::trUpper(n).startsWith(text)) continue;
        const int r = list_->rowCount();
        list_->insertRow(r);
        list_->setItem(r, 0, new QTableWidgetItem(n));
    }
    // Leaves no row current, so a click on any row counts as a change and reaches pick, the first
    // row included.
    list_->setCurrentCell(-1, -1);
    filling_ = false;
}

void BookEditorForm::showReaders(const QString& typed) {
    // Grid row i is shown_[i]. Both pick and search rely on this, so the rows below must be added
    // in the same order, without skipping any.
    shown_ = narrowReaders(readers_, typed);
    filling_ = true;
    list_->setRowCount(0);
    for (const Reader& r : shown_) {
        const int row = list_->rowCount();
        list_->insertRow(row);
        list_->setItem(row, 0, new QTableWidgetItem(r.name));
        list_->setItem(row, 1, new QTableWidgetItem(r.phone));
    }
    list_->setCurrentCell(-1, -1);
    filling_ = false;
}

void BookEditorForm::pick(int row) {
    if (mode_ == QLatin1String("V")) {
        if (row < int(shown_.size())) takeReader(shown_[size_t(row)]);
    } else if (listFor_ >= 0 && list_->item(row, 0)) {
        // Replaces the whole text of the box that last opened the list, not just the part typed so
        // far.
        panel_.boxes[listFor_]->setText(list_->item(row, 0)->text());
    }
}

// Writes all five reader boxes, so nothing of a previously picked reader remains when another is
// chosen.
void BookEditorForm::takeReader(const Reader& r) {
    name_->setText(r.name);
    phone_->setText(r.phone);
    branch_->setText(r.branch);
    class_->setText(r.className);
    number_->setText(r.number);
}

void BookEditorForm::leaveTaken() {
    if (!kp::readTypedDate(taken_->text())) return;  // stays as typed, for saving to refuse
    const QDate taken = takenDate(boxDate(taken_));
    taken_->setText(kp::dmy(taken));
    // Replaces a due date typed by hand each time the taken box is left with an acceptable date,
    // even if that date did not change.
    due_->setText(kp::dmy(dueDate(taken)));
}

void BookEditorForm::saveTheBook() {
    // Stays -1 when the failure belongs to no single box, such as a failed append; the message is
    // then shown as a general warning.
    int refused = -1;
    if (kp::Status s = saveBook(mode_ == QLatin1String("Y"), panel_.entry(), &refused); !s) {
        // A refusal of one box puts the focus back on it, with what was typed.
        if (refused >= 0 && refused < 16) refuseInput(panel_.boxes[refused], s.message());
        else showWarning(windowTitle(), s.message());
        return;
    }
    accept();
}

void BookEditorForm::saveTheLoan() {
    // Every box is read by its field of the loan table before the loan is written.
    for (QLineEdit* box : {name_, phone_, branch_, class_, number_})
        if (!takeBox(box)) return;
    // The order of reading decides which box is reported first: the reader's boxes, then the two
    // dates, then the note.
    const std::optional<std::vector<QDate>> dates = takeDates({taken_, due_});
    if (!dates) return;
    const auto note = takeBox(note_);
    if (!note) return;
    // Initialised by position: the number comes before branch and class here, although it is last
    // among the boxes. Swapping two of these strings would still compile.
    LoanEntry loan{{name_->text(), phone_->text(), number_->text(), branch_->text(), class_->text()},
                   (*dates)[0], (*dates)[1], note->value.toText()};
    if (kp::Status s = lendCurrentBook(loan); !s) {
        showWarning(windowTitle(), s.message());
        return;
    }
    accept();
}

void BookEditorForm::search() {
    if (mode_ != QLatin1String("V")) return;
    const int found = findNextLine(int(shown_.size()), list_->currentRow(),
                                   [this](int i) { return kp::trUpper(kp::trim(shown_[size_t(i)].name)); },
                                   search_->text());
    // -2 means fewer than three characters were typed; -1 means no hit and leaves the selection
    // alone.
    if (found == -2) kp::dialogs().wait(shortSearchText(), 3);
    if (found >= 0) {
        list_->setCurrentCell(found, 0);  // copies the student as a pick does
        // Needed for a hit on the row that is already current, as with a single match, because
        // setCurrentCell raises no signal then.
        pick(found);
    }
    list_->setFocus();
}

// ---------------------------------------------------------------- returns

ReturnForm::ReturnForm(QWidget* parent) : QDialog(parent) {
    setObjectName("kitapiade");
    setFixedSize(820, 520);
    const bool changing = ctx().gelen == QLatin1String("D");
    // The loan to work on must already be the current record, as openReturn arranges; save writes
    // back to that same record.
    kp::Table& l = loans();
    const QString headingText =
        kp::trim(l.c("kitap")) + QStringLiteral("    ") + (changing ? u8("Bilgi Değişikliği") : u8("İade İşlemi"));
    setWindowTitle(headingText);
    heading_ = placeLabel(headingText, this, 12, 8, 700, 26);
    heading_->setStyleSheet("font-size: 14pt; font-weight: bold;");
    closePictureButton(this, 776, 6);
    auto* help = new QToolButton(this);
    help->setObjectName("yardim");
    help->setText("?");
    help->setGeometry(738, 6, 32, 32);

    panel_.build(this, 12, 48);
    // Moves the book table to the first book with the loan's title. Without such a book, sixteen
    // empty texts blank the panel.
    if (goLoanBook()) panel_.show(currentBook());
    else panel_.show(BookEntry{QStringList(16, QString())});
    panel_.setEnabled(false);

    const struct { const char* caption; const char* name; int width; } boxes[9] = {
        {"Adı Soyadı", "adisoyadi", 25}, {"Cep Tel No", "telefon", 15}, {"Okul Kodu", "okul", 3},
        {"Sınıfı", "sinif", 12}, {"No", "no", 10}, {"Kitabı alış tarihi", "altar", 10},
        {"Kitabı getireceği tarih", "vertar1", 10}, {"Açıklama", "acik", 30},
        {"Kitabı getirdiği tarih", "vertar2", 10}};
    for (int i = 0; i < 9; ++i) {
        const int y = 48 + i * 30;
        captionLabel(u8(boxes[i].caption), this, 372, y, 160);
        const QString f = QString::fromLatin1(boxes[i].name);
        const bool date = f == QLatin1String("altar") || f == QLatin1String("vertar1") || f == QLatin1String("vertar2");
        QLineEdit* box = date ? dateBox(this, boxes[i].name, 538, y, 100)
                              : textBox(this, boxes[i].name, 538, y, 260, boxes[i].width);
        bindToField(box, l, f);
        if (date) box->setText(dateText(l.d(f)));
        else box->setText(kp::trim(l.c(f)));
        // A plain return opens only the note and the returned date for typing; mode D opens the
        // taken and due dates as well.
        const bool editable = f == QLatin1String("acik") || f == QLatin1String("vertar2") ||
                              (changing && (f == QLatin1String("altar") || f == QLatin1String("vertar1")));
        box->setEnabled(editable);
    }
    taken_ = loanBox("altar");
    due_ = loanBox("vertar1");
    note_ = loanBox("acik");
    returned_ = loanBox("vertar2");
    // A return proposes today, while mode D keeps the stored date, which may be empty for a book
    // still out.
    if (!changing) returned_->setText(kp::dmy(kp::clock().today()));
    taken_->installEventFilter(this);
    save_ = formButton(u8("Kaydet"), this, "kaydet", 538, 330, 120, 32);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    note_->setFocus();
}

QLineEdit* ReturnForm::loanBox(const char* name) const { return findChild<QLineEdit*>(name); }

bool ReturnForm::eventFilter(QObject* o, QEvent* e) {
    // A day that does not exist stays as typed, for saving to refuse.
    if (o == taken_ && e->type() == QEvent::FocusOut && taken_->isEnabled() && kp::readTypedDate(taken_->text()).ok()) {
        // Reached only in mode D, where the taken box is enabled; in a plain return the stored due
        // date is not recalculated.
        const QDate taken = takenDate(boxDate(taken_));
        taken_->setText(kp::dmy(taken));
        due_->setText(kp::dmy(dueDate(taken)));
    }
    return QDialog::eventFilter(o, e);
}

void ReturnForm::save() {
    // Disabled boxes are read too, so a plain return writes the taken and due dates back together
    // with the returned date.
    const std::optional<std::vector<QDate>> dates = takeDates({taken_, due_, returned_});
    if (!dates) return;
    const auto note = takeBox(note_);
    if (!note) return;
    // The three dates go by position: taken, due, returned. Besides the loan, saveReturn may also
    // clear the book's aktif field.
    if (kp::Status s = saveReturn({(*dates)[0], (*dates)[1], (*dates)[2], note->value.toText()}); !s) {
        showWarning(windowTitle(), s.message());
        return;
    }
    accept();
}

}  // namespace kc::library
