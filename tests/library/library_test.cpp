// The library: the book search, the loan dates, saving books, lending and returns, and the three
// screens driven offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QFile>
#include <QTest>

#include "core/context.h"
#include "core/year_fixture.h"
#include "library/bookforms.h"
#include "library/library.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

using namespace kc;
using namespace kc::library;

namespace {

// Fixture for the library tests. The helpers work on the shared books() and loans() tables and
// move their current row, so every helper call can change what a later read or save acts on.
// Select the wanted row again after using one.
class Library : public kt::YearFolderTest {
protected:
    // The clock is set to 5 March 2014 before the tables are opened. The expected dates further
    // down, such as 12/03/2014 for a loan due after a week, are counted from that day.
    void SetUp() override {
        YearFolderTest::SetUp();
        setNow(QDate(2014, 3, 5));
        ASSERT_TRUE(openLibrary());
    }
    // A book with this code and title (the blank first row is left as it is).
    static void addBook(const QString& code, const QString& title) {
        // The texts follow the order of bookFields(), so only the two named fields are filled and
        // the others go in empty. The new book is left as the current one, which lets a test call
        // lend() straight afterwards.
        BookEntry e;
        for (const QString& f : bookFields()) e.texts << (f == "kkod" ? code : f == "kitap" ? title : QString());
        ASSERT_TRUE(saveBook(true, e));
    }
    // Walks the table in whatever order is set. A match leaves that book selected; a miss returns
    // false with the table past its end, so callers assert the result before reading fields.
    static bool goTitle(const QString& title) {
        for (books().goTop(); !books().eof(); books().skip())
            if (books().s("kitap") == title) return true;
        return false;
    }
    // Lends whichever book is current, so the caller must have added or selected it first. The
    // loan runs from 5 to 12 March 2014 and has no return date.
    static void lend(const QString& reader) {
        ASSERT_TRUE(lendCurrentBook({{reader, "05321234567", "", "", ""}, QDate(2014, 3, 5), QDate(2014, 3, 12), ""}));
    }
    // Reads the table's file from disk rather than its fields, so comparing two results shows
    // whether anything at all was written in between.
    static QByteArray bookBytes() {
        QFile f(books().path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Gives the record number of the reader's first loan in table order, or 0 if there is none. It
    // moves the loan table while looking, so pass the number to goLoan() to select the row.
    static int loanOf(const QString& reader) {
        for (loans().goTop(); !loans().eof(); loans().skip())
            if (loans().s("adisoyadi") == reader) return loans().recno();
        return 0;
    }
};

// The blank row a new book table is created with is no book: it is not listed, so there is nothing
// to change or lend; the first book is a new one.
TEST_F(Library, FreshBookTableListsNoBook) {
    // reccount() includes the blank row while count() leaves it out, so a fresh table has one
    // record, no books, and stands at its end.
    EXPECT_EQ(books().reccount(), 1);
    EXPECT_EQ(books().count(), 0);
    EXPECT_TRUE(books().eof());
    // With no book selected, the entry still has a slot for each text set here. The same entry is
    // refused as a change and accepted as a new book, so the missing selection is the cause, not
    // the contents.
    BookEntry e = currentBook();
    e.texts[1] = "Yeni Ad";
    EXPECT_FALSE(saveBook(false, e));
    EXPECT_FALSE(lendCurrentBook({{"Ali Veli", "", "", "", ""}, QDate(2014, 3, 5), QDate(2014, 3, 12), ""}));
    EXPECT_EQ(loans().reccount(), 0);
    ASSERT_TRUE(saveBook(true, e));
    EXPECT_EQ(books().count(), 1);
    EXPECT_EQ(books().s("kitap"), "Yeni Ad");
}

TEST_F(Library, SearchFindsCodeAndTitleWithoutMindingCase) {
    addBook("ABC12", "Deniz");
    addBook("X1", "Kabcd");
    addBook("Z9", "Orman");
    ASSERT_TRUE(goTitle("Orman"));  // the last by title: the first search wraps round
    struct Case { const char* text; const char* expect; };
    // The title order is Deniz, Kabcd, Orman. Searching "abc" from Orman wraps to Deniz through
    // its code ABC12, then reaches Kabcd through its title; the third search passes Orman and
    // wraps to Deniz again.
    const Case cases[] = {{"abc", "Deniz"}, {"abc", "Kabcd"}, {"abc", "Deniz"},  // wraps round
                          {"orm", "Orman"}, {"orm", "Orman"},                    // the only match stays
                          {"yok", "Orman"}};                                     // no match: unmoved
    for (const Case& c : cases) {
        findNextBook(QString::fromUtf8(c.text));
        EXPECT_EQ(books().s("kitap"), c.expect) << c.text;
    }
    // Earlier messages are dropped so that the list compared below holds just the one from this
    // call.
    dialogs_.calls.clear();
    // Blanks at the ends do not count: " ab " is four characters but only two letters, so the
    // search is refused with a message and the selected book stays.
    EXPECT_FALSE(findNextBook(" ab "));
    EXPECT_EQ(dialogs_.texts("wait"), QStringList{shortSearchText()});
    EXPECT_EQ(books().s("kitap"), "Orman");
}

TEST_F(Library, SearchAfterOrderingByCodeWalksInCodeOrder) {
    addBook("B2", "Aaa kitap");
    addBook("A1", "Zzz kitap");
    // The two orders are opposite here: by title B2 comes before A1, by code A1 comes first.
    // Finding A1 and then B2 from the bottom therefore shows that the search follows the order in
    // use.
    orderBooksByCode(true);
    books().goBottom();  // the last by code: the first search wraps round
    findNextBook("kitap");
    EXPECT_EQ(books().s("kkod"), "A1");
    findNextBook("kitap");
    EXPECT_EQ(books().s("kkod"), "B2");
}

TEST_F(Library, SearchFromTheLastRowWrapsToTheFirst) {
    addBook("A1", "Aaa kitap");
    addBook("B2", "Zzz kitap");
    ASSERT_TRUE(goTitle("Zzz kitap"));
    findNextBook("aaa");
    EXPECT_EQ(books().s("kitap"), "Aaa kitap");
}

TEST_F(Library, DateTakenAndDueDate) {
    const QDate today(2014, 3, 5);
    struct Case { QDate typed, taken; };
    // An empty date becomes today. A date up to 200 days back is kept, one of 201 days is replaced
    // by today, and a date 30 days ahead is kept.
    const Case cases[] = {{QDate(), today},
                          {today.addDays(-200), today.addDays(-200)},
                          {today.addDays(-201), today},
                          {today.addDays(30), today.addDays(30)}};
    for (const Case& c : cases) {
        EXPECT_EQ(takenDate(c.typed), c.taken) << c.typed.toString().toStdString();
        // The week is counted from the corrected date, not the typed one: for 201 days back the
        // book is due on 12 March 2014, seven days after today.
        EXPECT_EQ(dueDate(takenDate(c.typed)), c.taken.addDays(7));
    }
}

TEST_F(Library, SavingBooksRefusesShortTitlesAndOversizedPrices) {
    BookEntry e;
    // The boxes are addressed by position below: 1 is the title, 6 raf, 9 baski, 10 altar and 12
    // the price. The list needs its full length before any of them can be set.
    e.texts = QStringList(int(bookFields().size()), QString());
    // Six characters, but only two once the blanks are trimmed. Three letters are enough, as "abc"
    // is saved at the end of this test.
    e.texts[1] = "  ab  ";
    EXPECT_EQ(saveBook(true, e).message(), QString::fromUtf8("Kitap Adını eksik girdiniz"));
    EXPECT_EQ(books().count(), 0);
    e.texts[1] = "abc";
    e.texts[12] = "1000";  // the price field holds up to 999.99
    EXPECT_FALSE(saveBook(true, e));
    EXPECT_EQ(books().count(), 0);
    e.texts[12] = "999";
    // What the fields cannot hold is refused, not cut, emptied or read as 0.
    const QByteArray before = bookBytes();
    // Each row spoils one box of an otherwise valid entry, so that box alone explains the refusal.
    // An empty third value means that only the beginning of the number message is compared. A date
    // of all zeros is refused too, not taken as an empty one.
    for (const auto& [box, typed, refusal] : std::vector<std::tuple<int, const char*, const char*>>{
             {6, "RAF123456", "Metin çok uzun: RAF123456 (en çok 5 harf yazılabilir)"},
             {10, "31/02/2013", "Tarih hatalı: 31/02/2013 (gün/ay/yıl olarak giriniz)"},
             {10, "00/00/0000", "Tarih hatalı: 00/00/0000 (gün/ay/yıl olarak giriniz)"},
             {9, "3a", ""},
             {12, "-5", ""}}) {
        BookEntry bad = e;
        bad.texts[box] = QString::fromUtf8(typed);
        const kp::Status s = saveBook(true, bad);
        EXPECT_FALSE(s) << typed;
        if (*refusal) EXPECT_EQ(s.message(), QString::fromUtf8(refusal)) << typed;
        else EXPECT_TRUE(s.message().startsWith(QString::fromUtf8("Sayı hatalı: "))) << s.message().toStdString();
    }
    EXPECT_EQ(bookBytes(), before);
    EXPECT_EQ(books().count(), 0);
    e.texts[6] = "RAF12";
    e.texts[10] = "01/02/2013";
    e.texts[9] = "3";
    ASSERT_TRUE(saveBook(true, e));
    EXPECT_EQ(books().count(), 1);
    EXPECT_EQ(books().s("kitap"), "abc");
    EXPECT_EQ(books().s("raf"), "RAF12");  // cut to the field
    EXPECT_EQ(books().d("altar"), QDate(2013, 2, 1));
    EXPECT_EQ(books().n("fiyat"), 999.0);
    EXPECT_EQ(books().n("baski"), 3.0);
    EXPECT_FALSE(books().l("aktif"));
}

TEST_F(Library, LendingTwiceAndReturningOnceClearsTheFlag) {
    addBook("K1", "Kitap Bir");
    // The reader's name follows the same rule as a title: two letters between blanks are too few,
    // and no loan row is added.
    EXPECT_EQ(lendCurrentBook({{" ab ", "", "", "", ""}, QDate(), QDate(), ""}).message(),
              QString::fromUtf8("Adı Soyadı alanını eksik girdiniz"));
    EXPECT_EQ(loans().count(), 0);
    // Both loans go to the same copy, because neither the refused call nor the first loan moves
    // the selection away from it. A book already out can be lent again.
    lend("Ali Veli");
    lend("Ayşe Can");
    EXPECT_EQ(loans().count(), 2);
    EXPECT_TRUE(books().l("aktif"));
    EXPECT_EQ(loans().s("kitap"), "Kitap Bir");
    EXPECT_EQ(loans().s("kkod"), "K1");
    EXPECT_EQ(loans().s("telefon"), "05321234567");
    EXPECT_TRUE(loans().s("no").isEmpty());
    EXPECT_FALSE(loans().d("vertar2").isValid());

    // A return dated in 2000 is stored but leaves the flag.
    ASSERT_TRUE(goLoan(loanOf("Ali Veli")));
    ASSERT_TRUE(saveReturn({QDate(2014, 3, 5), QDate(2014, 3, 12), QDate(2000, 6, 1), "not"}));
    EXPECT_EQ(loans().d("vertar2"), QDate(2000, 6, 1));
    ASSERT_TRUE(goTitle("Kitap Bir"));
    EXPECT_TRUE(books().l("aktif"));
    // One dated return clears it although the other loan is open.
    ASSERT_TRUE(goLoan(loanOf("Ali Veli")));
    ASSERT_TRUE(saveReturn({QDate(2014, 3, 5), QDate(2014, 3, 12), QDate(2014, 3, 10), "not"}));
    ASSERT_TRUE(goTitle("Kitap Bir"));
    EXPECT_FALSE(books().l("aktif"));
    // Clearing the return date again leaves it false.
    ASSERT_TRUE(goLoan(loanOf("Ali Veli")));
    ASSERT_TRUE(saveReturn({QDate(2014, 3, 5), QDate(2014, 3, 12), QDate(), ""}));
    ASSERT_TRUE(goTitle("Kitap Bir"));
    EXPECT_FALSE(books().l("aktif"));
}

TEST_F(Library, AReturnClearsTheFlagOfTheLoansOwnBookOnly) {
    addBook("K1", "Kitap Bir");
    lend("Ali Veli");
    addBook("K2", "Kitap İki");
    lend("Ayşe Can");
    ASSERT_TRUE(goTitle("Kitap İki"));  // the selected book in the list
    ASSERT_TRUE(goLoan(loanOf("Ali Veli")));
    // The selected book is now a different one from the loan's. If the return acted on the
    // selection, it would clear the flag of "Kitap İki" and leave "Kitap Bir" marked as lent.
    ASSERT_TRUE(saveReturn({QDate(2014, 3, 5), QDate(2014, 3, 12), QDate(2014, 3, 10), ""}));
    ASSERT_TRUE(goTitle("Kitap Bir"));
    EXPECT_FALSE(books().l("aktif"));
    ASSERT_TRUE(goTitle("Kitap İki"));
    EXPECT_TRUE(books().l("aktif"));
}

TEST_F(Library, RenamedBookKeepsItsLoansUnderTheOldTitle) {
    addBook("K1", "Eski Ad");
    lend("Ali Veli");
    BookEntry e = currentBook();
    e.texts[1] = "Yeni Ad";
    ASSERT_TRUE(saveBook(false, e));
    ASSERT_TRUE(goLoan(loanOf("Ali Veli")));
    EXPECT_EQ(loans().s("kitap"), "Eski Ad");
    // The code K1 is the same on both sides, yet the book is not found: the loan's stored title
    // has to match, and renaming does not update it.
    EXPECT_FALSE(goLoanBook());
    // A return then clears no book's flag.
    ASSERT_TRUE(saveReturn({QDate(2014, 3, 5), QDate(2014, 3, 12), QDate(2014, 3, 10), ""}));
    ASSERT_TRUE(goTitle("Yeni Ad"));
    EXPECT_TRUE(books().l("aktif"));
}

TEST_F(Library, ReadersNarrowByTheBeginningOfTheName) {
    const std::vector<Reader> all = {{"Ahmet Kaya"}, {"ayşe Can"}, {"Ali Veli"}, {"İsmail Er"}};
    struct Case { const char* typed; size_t count; };
    // Blanks are trimmed and case is ignored by Turkish rules: " a " gives Ahmet, ayşe and Ali.
    // The dotted "is" and "İs" both find İsmail, while the dotless "ıs" finds nobody.
    const Case cases[] = {{"", 4}, {" a ", 3}, {"AY", 1}, {"is", 1}, {"ıs", 0}, {"İs", 1}, {"x", 0}};
    for (const Case& c : cases) EXPECT_EQ(narrowReaders(all, QString::fromUtf8(c.typed)).size(), c.count) << c.typed;
}

// ---------------------------------------------------------------- screens

class LibraryScreens : public Library {
protected:
    // Puts the focus in the box and then on next, as a user leaving it would. Setting the text
    // moves no focus, so without this the check made on leaving would not run. Events are
    // processed after each step so that both changes take effect.
    static void leaveBox(QLineEdit* box, QWidget* next) {
        box->setFocus();
        QApplication::processEvents();
        next->setFocus();
        QApplication::processEvents();
    }
};

TEST_F(LibraryScreens, BookListPaintsLoanedBooksAndFollowsTheLoans) {
    addBook("ABC12", "Deniz");
    // Lent before the second book is added, since lend() takes the current book and addBook()
    // would have moved on to the new one.
    lend("Ali Veli");
    addBook("X1", "Kabcd");
    BookListForm f;
    f.resize(1000, 720);
    f.show();
    QApplication::processEvents();
    QTableWidget* g = f.bookGrid();
    ASSERT_EQ(g->rowCount(), 2);  // the two books; the blank row of the new table is none
    EXPECT_EQ(g->item(0, 1)->text(), "Deniz");
    EXPECT_EQ(g->item(0, 0)->background().color(), QColor(128, 255, 255));
    EXPECT_EQ(g->item(1, 0)->background().color(), QColor(Qt::white));
    // The second book has no loan, so no loan row is current. Going back to the first book then
    // has to select its loan again.
    g->setCurrentCell(1, 0);
    EXPECT_EQ(f.loanGrid()->currentRow(), -1);
    g->setCurrentCell(0, 0);
    EXPECT_EQ(f.detailBox(0)->text(), "ABC12");
    EXPECT_EQ(f.loanGrid()->currentRow(), 0);
    // Search with Enter in the box, from the last book: it wraps round to the first.
    g->setCurrentCell(1, 0);
    // The current book is the last by title, so the first Enter wraps to Deniz, matched by its
    // code. The second Enter goes on from there to Kabcd.
    QTest::keyClicks(f.searchBox(), "abc");
    QTest::keyClick(f.searchBox(), Qt::Key_Return);
    EXPECT_EQ(f.detailBox(1)->text(), "Deniz");
    QTest::keyClick(f.searchBox(), Qt::Key_Return);
    EXPECT_EQ(f.detailBox(1)->text(), "Kabcd");
    EXPECT_TRUE(kt::saveScreenshot(f.grab(), "library_kitapp"));
    // Letters typed on the list do not move it.
    const int row = g->currentRow();
    // Qt item views by default jump to a matching row when letters are typed. This grid must keep
    // its row instead.
    QTest::keyClicks(g, "d");
    EXPECT_EQ(g->currentRow(), row);
}

TEST_F(LibraryScreens, LendingFromTheListThenReturning) {
    addBook("K1", "Kitap Bir");
    BookListForm list;
    list.show();
    // Takes the place of running the dialog: the list hands over its form, the lambda drives it
    // and returns, so no modal loop blocks the test. The cast to a reference throws if the list
    // opened another kind of form.
    list.runForm = [this](QDialog& d) {
        auto& f = dynamic_cast<BookEditorForm&>(d);
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.heading()->text(), QString::fromUtf8("Kitap Bir Okuyucuya teslim"));
        EXPECT_FALSE(f.saveBookButton()->isVisible());
        EXPECT_EQ(f.loanBox("altar")->text(), "05/03/2014");
        EXPECT_EQ(f.loanBox("vertar1")->text(), "12/03/2014");
        // Two letters are refused and the form stays open with them in the box. The later keys add
        // to them, giving the "Zeynep Ak" that is checked in the loan table.
        QTest::keyClicks(f.loanBox("adisoyadi"), "Ze");
        QTest::mouseClick(f.saveLoanButton(), Qt::LeftButton);
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Adı Soyadı alanını eksik girdiniz"));
        EXPECT_TRUE(f.isVisible());
        QTest::keyClicks(f.loanBox("adisoyadi"), "ynep Ak");
        QLineEdit* taken = f.loanBox("altar");
        taken->setText("01/08/2013");  // 216 days before today
        leaveBox(taken, f.loanBox("acik"));
        EXPECT_EQ(taken->text(), "05/03/2014");
        taken->setText("16/08/2013");  // 201 days
        leaveBox(taken, f.loanBox("acik"));
        EXPECT_EQ(taken->text(), "05/03/2014");
        taken->setText("17/08/2013");  // 200 days: kept
        leaveBox(taken, f.loanBox("acik"));
        EXPECT_EQ(taken->text(), "17/08/2013");
        // The due date follows the accepted date: 17 August plus seven days is 24 August.
        EXPECT_EQ(f.loanBox("vertar1")->text(), "24/08/2013");
        EXPECT_TRUE(kt::saveScreenshot(f.grab(), "library_lend"));
        QTest::mouseClick(f.saveLoanButton(), Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Accepted);
    };
    ASSERT_TRUE(goTitle("Kitap Bir"));
    list.refresh();
    QTest::mouseClick(list.button("okumayaver"), Qt::LeftButton);
    ASSERT_EQ(loans().count(), 1);
    loans().goTop();
    EXPECT_EQ(loans().s("adisoyadi"), "Zeynep Ak");
    EXPECT_EQ(loans().d("altar"), QDate(2013, 8, 17));
    ASSERT_EQ(list.loanGrid()->rowCount(), 1);

    // The same hook now serves the return form. The return date is already filled with today, so
    // pressing save without typing stores 5 March 2014.
    list.runForm = [](QDialog& d) {
        auto& f = dynamic_cast<ReturnForm&>(d);
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.heading()->text(), QString::fromUtf8("Kitap Bir    İade İşlemi"));
        EXPECT_FALSE(f.loanBox("altar")->isEnabled());
        EXPECT_FALSE(f.bookBox(1)->isEnabled());
        EXPECT_EQ(f.bookBox(1)->text(), "Kitap Bir");
        EXPECT_EQ(f.loanBox("vertar2")->text(), "05/03/2014");
        EXPECT_TRUE(kt::saveScreenshot(f.grab(), "library_return"));
        QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    };
    QTest::mouseClick(list.loanButton(0, 0), Qt::LeftButton);
    loans().goTop();
    EXPECT_EQ(loans().d("vertar2"), QDate(2014, 3, 5));
    ASSERT_TRUE(goTitle("Kitap Bir"));
    EXPECT_FALSE(books().l("aktif"));
    EXPECT_EQ(list.loanGrid()->item(0, 3)->text(), "05/03/2014");
}

TEST_F(LibraryScreens, ChangingALoanResetsTheDueDateFromTheDateTaken) {
    addBook("K1", "Kitap Bir");
    lend("Ali Veli");
    loans().goTop();
    // Set before the form is built, as the mode decides which boxes are open. With "D" the date
    // taken can be changed, unlike in the return opened from the list, but the reader's name
    // cannot.
    ctx().gelen = "D";
    ReturnForm f;
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.loanBox("altar")->isEnabled());
    EXPECT_FALSE(f.loanBox("adisoyadi")->isEnabled());
    EXPECT_FALSE(kp::parseDmy(f.loanBox("vertar2")->text()).isValid());
    f.loanBox("altar")->setText("01/03/2014");
    leaveBox(f.loanBox("altar"), f.loanBox("acik"));
    EXPECT_EQ(f.loanBox("vertar1")->text(), "08/03/2014");
}

// A return dated a day that does not exist is refused before anything is written: the form stays
// open with the typed date, the loan stays open and both tables are byte for byte as they were.
TEST_F(LibraryScreens, ImpossibleDatesAreRefusedAndTheLoanStaysOpen) {
    addBook("K1", "Kitap Bir");
    ASSERT_TRUE(goTitle("Kitap Bir"));
    lend("Ali Veli");
    const auto bytes = [](kp::Table& t) {
        QFile f(t.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Taken after the loan is made, so the expected state is one open loan and a book marked as
    // lent.
    const QByteArray loansBefore = bytes(loans()), booksBefore = bytes(books());
    loans().goTop();
    ctx().gelen = "D";
    {
        ReturnForm f;
        f.show();
        QApplication::processEvents();
        // A month that does not exist, 29 February in a year that is not a leap year, and all
        // zeros. The last must not pass for an empty return date.
        for (const char* typed : {"31/13/2026", "29/02/2026", "00/00/0000"}) {
            f.loanBox("vertar2")->setText(QString::fromLatin1(typed));
            QTest::mouseClick(f.saveButton(), Qt::LeftButton);
            EXPECT_TRUE(f.isVisible()) << typed;
            EXPECT_NE(f.result(), QDialog::Accepted);
            EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Tarih hatalı: %1 (gün/ay/yıl olarak giriniz)").arg(typed));
            EXPECT_EQ(f.loanBox("vertar2")->text(), QString::fromLatin1(typed));
        }
        // The return date is emptied so that the date taken is the only wrong box left, and the
        // message can only be about it.
        f.loanBox("vertar2")->clear();
        f.loanBox("altar")->setText("31/04/2014");
        // Leaving the box replaces a real date that is too far back with today, but an impossible
        // date has to stay so that saving can refuse it.
        leaveBox(f.loanBox("altar"), f.loanBox("acik"));
        EXPECT_EQ(f.loanBox("altar")->text(), "31/04/2014");  // left as typed, not today
        QTest::mouseClick(f.saveButton(), Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Tarih hatalı: 31/04/2014 (gün/ay/yıl olarak giriniz)"));
    }
    // Compared once the form is destroyed, so anything written while it closes would show up as
    // well.
    EXPECT_EQ(bytes(loans()), loansBefore);
    EXPECT_EQ(bytes(books()), booksBefore);
    ASSERT_TRUE(goTitle("Kitap Bir"));
    EXPECT_TRUE(books().l("aktif"));
}

TEST_F(LibraryScreens, EditorNameListsNarrowAndPick) {
    kp::Table& types = kp::ws()["kitaptur"];
    // Added out of alphabetical order on purpose for the check below, where the list must start
    // with Hikaye.
    for (const char* n : {"Roman", "Rehber", "Hikaye"}) ASSERT_TRUE(types.append({{"kutup", QString::fromLatin1(n)}}));
    ctx().gelen = "Y";
    BookEditorForm f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.heading()->text(), QString::fromUtf8("Yeni Kitap Tanımlama"));
    EXPECT_EQ(f.bookBox(12)->text(), "0");
    QLineEdit* type = f.bookBox(2);
    type->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(f.pickList()->isVisible());
    EXPECT_EQ(f.pickList()->horizontalHeaderItem(0)->text(), QString::fromUtf8("Kitap Türleri"));
    EXPECT_EQ(f.pickList()->rowCount(), 3);
    EXPECT_EQ(f.pickList()->item(0, 0)->text(), "Hikaye");
    // "Re" keeps Rehber and drops Roman, which shares only the first letter. Making the remaining
    // row current is enough to copy its name into the box.
    QTest::keyClicks(type, "Re");
    ASSERT_EQ(f.pickList()->rowCount(), 1);
    EXPECT_TRUE(kt::saveScreenshot(f.grab(), "library_editor"));
    f.pickList()->setCurrentCell(0, 0);
    EXPECT_EQ(type->text(), "Rehber");
    f.bookBox(3)->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(f.pickList()->isVisible());
    QTest::keyClicks(f.bookBox(1), "Ab");
    QTest::mouseClick(f.saveBookButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Kitap Adını eksik girdiniz"));
    QTest::keyClicks(f.bookBox(1), "c");
    QTest::mouseClick(f.saveBookButton(), Qt::LeftButton);
    EXPECT_EQ(books().s("kitap"), "Abc");
    EXPECT_EQ(books().s("kitaptur"), "Rehber");
}

// The editor's boxes take what the book's fields hold, and a box the rule refuses gets the focus
// back with what was typed in it; the book table stays byte for byte.
TEST_F(LibraryScreens, EditorRefusalPutsTheFocusOnItsBox) {
    ctx().gelen = "Y";
    BookEditorForm f;
    f.show();
    f.activateWindow();
    // A widget has the keyboard focus only while its window is active, so the focus checks below
    // depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.bookBox(0)->maxLength(), 5);   // kkod C5
    EXPECT_EQ(f.bookBox(6)->maxLength(), 5);   // raf C5
    EXPECT_EQ(f.bookBox(7)->maxLength(), 15);  // isbn C15
    QTest::keyClicks(f.bookBox(1), "Deniz Feneri");
    const QByteArray before = bookBytes();
    struct Case { int box; const char* typed; const char* refusal; };
    // The dates are typed as bare digits and the box puts in the slashes, so 31042014 is refused
    // as 31/04/2014. For the price, 999,50 is already above the limit of 999.
    for (const Case& c : {Case{1, "Ab", "Kitap Adını eksik girdiniz"},
                          Case{10, "31042014", "Tarih hatalı: 31/04/2014 (gün/ay/yıl olarak giriniz)"},
                          Case{11, "29022014", "Tarih hatalı: 29/02/2014 (gün/ay/yıl olarak giriniz)"},
                          Case{12, "999,50", "Fiyat en fazla 999 olabilir."}}) {
        SCOPED_TRACE(c.typed);
        QLineEdit* box = f.bookBox(c.box);
        const QString kept = box->text();
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, QString::fromUtf8(c.typed));
        // Read back from the box because it may differ from the keys sent. The refusal must leave
        // exactly this text.
        const QString typed = box->text();
        // The focus is moved elsewhere first, so finding it on the wrong box afterwards shows that
        // the refusal put it there.
        f.bookBox(15)->setFocus();
        QTest::mouseClick(f.saveBookButton(), Qt::LeftButton);
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8(c.refusal));
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->text(), typed);
        EXPECT_EQ(bookBytes(), before);
        // The earlier text is put back so that the next case again has a single wrong box.
        box->setText(kept);
    }
    // A price with kuruş is typed with its comma and stored as typed.
    f.bookBox(12)->clear();
    QTest::keyClicks(f.bookBox(12), "12,50");
    EXPECT_EQ(f.bookBox(12)->text(), "12,50");
    QTest::mouseClick(f.saveBookButton(), Qt::LeftButton);
    ASSERT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(books().dec("fiyat"), kp::Decimal::parse("12.50"));
}

// A book opened for a change shows its price as stored, kuruş included, so that saving it again
// without touching the box keeps the price (it was shown rounded to whole lira, and stored so).
TEST_F(LibraryScreens, ChangingABookKeepsItsKurus) {
    addBook("K1", "Kitap Bir");
    ASSERT_TRUE(goTitle("Kitap Bir"));
    // Written straight to the field, so the stored price is 12.50 whatever the editor does with
    // typed prices.
    ASSERT_TRUE(books().replace("fiyat", kp::Value(12.5)));
    ctx().gelen = "D";
    BookEditorForm f;
    f.show();
    // The stored price appears with a point, whereas the test above types a comma. Saving must
    // read both forms as the same amount.
    EXPECT_EQ(f.bookBox(12)->text(), "12.50");
    QTest::mouseClick(f.saveBookButton(), Qt::LeftButton);
    ASSERT_EQ(f.result(), QDialog::Accepted);
    ASSERT_TRUE(goTitle("Kitap Bir"));
    EXPECT_EQ(books().dec("fiyat"), kp::Decimal::parse("12.50"));
}

}  // namespace
