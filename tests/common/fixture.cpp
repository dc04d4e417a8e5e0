/*
 * Gives tests a temporary program folder, a fixed clock and scripted dialogs, plus helpers that
 * check a form's layout, keep pictures, run Python and cap file sizes. SetUp() changes state
 * shared by the whole process, and TearDown() checks the printed reports and then puts back the
 * working folder, clock and dialogs. The report check draws on two records, the report engine's
 * problem list and the texts the scripted dialogs kept. The picture helpers go through
 * keptFilePath(), which depends on the working folder SetUp() has set.
 */
#include "common/fixture.h"

#include <csignal>
#include <sys/resource.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "common/modal_steps.h"
#include "platform/report/report.h"

namespace kt {

void ProgramFolderTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    oldCwd_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    kp::setClock(&clock_);
    kp::setDialogs(&dialogs_);
    kp::Timer::setManual(true);
    // The report records outlive a test. Without emptying them here, a problem from an earlier
    // test would fail this one in TearDown().
    kp::report::testOutputs().clear();
    kp::report::testProblems().clear();
}

void ProgramFolderTest::TearDown() {
    // A watch over modal forms that did not finish refers to this test's steps: it ends here, before
    // a later test's forms could meet it.
    for (QTimer* watch : qApp->findChildren<QTimer*>(QString::fromLatin1(kModalWatch), Qt::FindDirectChildrenOnly))
        delete watch;
    if (!reportProblemsAllowed_) expectReportsClean();
    // dir_ removes its folder when the fixture is destroyed, after this method, so the tables are
    // closed and the working folder moved out of it first.
    kp::ws().closeAll();
    // The dialogs and the clock are members of the fixture: the shared pointers to them are
    // cleared before they are destroyed.
    kp::setDialogs(nullptr);
    kp::setClock(nullptr);
    QDir::setCurrent(oldCwd_);
}

void ProgramFolderTest::expectReportsClean() const {
    QStringList problems = reportProblems();
    for (const QString& t : dialogs_.texts(QStringLiteral("message")))
        if (t.startsWith(QStringLiteral("Raporda sorunlar var"))) problems << t;
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

QStringList reportProblems() { return kp::report::testProblems(); }

namespace {

// The controls a person reads or uses, not the parts inside them (a table's scroll bars, a
// combo box's line edit, ...).
bool isControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QProgressBar*>(w) || qobject_cast<const QAbstractSlider*>(w);
}

// Starts at the parent, so w itself is not tested, and stops at the form. A label in a group box
// still counts as a control of its own, while the line edit of a combo box does not.
bool insideAControl(const QWidget* w, const QWidget* form) {
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (isControl(p)) return true;
    return false;
}

// What a control covers: a check box, radio button or plain label only as far as its text goes.
QRect usedRect(const QWidget* w) {
    QRect r = w->geometry();
    const auto* label = qobject_cast<const QLabel*>(w);
    const bool textOnly = qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w) ||
                          (label && !label->wordWrap() && label->pixmap().isNull());
    if (textOnly) {
        // A check box 200 wide whose size hint is 80 counts as 80, so a neighbour starting 100
        // further right does not overlap it. A right-aligned or centred label keeps its full
        // width, as its text does not start at the left edge.
        const QSize hint = w->sizeHint();
        if (!label || !(label->alignment() & (Qt::AlignRight | Qt::AlignHCenter)))
            r.setWidth(std::min(r.width(), hint.width()));
    }
    return r;
}

QString nameOf(const QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(), text.left(30))
        .arg(QStringLiteral("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height()));
}

}  // namespace

void expectTidyForm(QWidget& form) {
    // Shown and its events processed first, so that layouts have placed the controls before their
    // geometry is read. The checks are EXPECTs: one run reports all the faults it meets.
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
    QList<QWidget*> controls;
    for (QWidget* w : form.findChildren<QWidget*>())
        if (isControl(w) && w->isVisibleTo(&form) && !w->isWindow() && !insideAControl(w, &form)) controls << w;
    EXPECT_FALSE(controls.isEmpty()) << "no control shown";
    for (QWidget* w : controls) {
        SCOPED_TRACE(nameOf(w).toStdString());
        const QWidget* parent = w->parentWidget();
        EXPECT_TRUE(parent->rect().contains(w->geometry())) << "outside its parent";
        // Texts are shown whole: a button's caption, a one-line label.
        const QFontMetrics fm(w->font());
        // The shortcut mark & is not measured, and 4 pixels are kept free: in a button 80 wide a
        // caption of 76 passes and one of 77 fails.
        if (auto* b = qobject_cast<QPushButton*>(w); b && !b->text().isEmpty()) {
            EXPECT_LE(fm.horizontalAdvance(QString(b->text()).remove(u'&')), b->width() - 4) << "caption cut";
        }
        if (auto* l = qobject_cast<QLabel*>(w);
            l && !l->wordWrap() && l->textFormat() != Qt::RichText && !Qt::mightBeRichText(l->text()) && !l->text().contains(u'\n')) {
            EXPECT_LE(fm.horizontalAdvance(l->text()), l->width() + 1) << "text cut";
        }
    }
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            // A widget's geometry is relative to its parent, so only rectangles of the same parent
            // can be compared.
            if (a->parentWidget() != b->parentWidget()) continue;
            EXPECT_FALSE(usedRect(a).intersects(usedRect(b))) << nameOf(a).toStdString() << " overlaps " << nameOf(b).toStdString();
        }
}

// For "a/b.png" in test S.T this gives a_b.png in the test's own folder, or S.T_a_b.png in a
// shared one. Slashes are replaced in the test's name too, since parameterised tests have them
// there. Outside a test "kurum" takes the place of the name.
QString keptFilePath(const QString& file) {
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString test = t ? QString::fromLatin1(t->test_suite_name()) + u'.' + QString::fromLatin1(t->name())
                           : QStringLiteral("kurum");
    QString plain = file;
    plain.replace(u'/', u'_');
    const QString perTest = QString(test + u'_' + plain).replace(u'/', u'_');
    const QString keep = qEnvironmentVariable("KURUM_SCREENSHOTS");
    if (!keep.isEmpty()) {
        QDir().mkpath(keep);
        return QDir(keep).filePath(perTest);
    }
    const QString cwd = QDir::currentPath(), tmp = QDir::tempPath();
    // The added slash keeps a folder such as /tmpx from passing as one inside /tmp.
    if (cwd != tmp && cwd.startsWith(tmp + u'/')) return QDir(cwd).filePath(plain);
    return QDir(tmp).filePath(perTest);
}

QString screenshotPath(const QString& name) { return keptFilePath(name + QStringLiteral(".png")); }

bool saveScreenshot(const QPixmap& picture, const QString& name) {
    return !picture.isNull() && picture.save(screenshotPath(name));
}

bool saveScreenshot(const QImage& picture, const QString& name) {
    return !picture.isNull() && picture.save(screenshotPath(name));
}

QString sourcePath(const QString& relative) {
    return QDir(QStringLiteral(KURUM_SOURCE_DIR)).filePath(relative);
}

QString toolPath(const QString& name) {
    QByteArray dir = qgetenv("KURUM_TEST_TOOLS");
    if (dir.isEmpty()) dir = QByteArray(KURUM_BINARY_DIR) + "/tests";
    return QDir(QString::fromLocal8Bit(dir)).filePath(name);
}

QStringList runPython(const QString& script, const QStringList& args, const QString& modules) {
    // A separate interpreter tries the imports first, so a missing module is reported as such and
    // not as a failure of the script.
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), "import " + modules}) != 0) {
        ADD_FAILURE() << "python3 " << modules.toStdString() << " yok: bash scripts/setup.sh kurar";
        return {};
    }
    QProcess p;
    // With -c the arguments follow the script, so args[0] is sys.argv[1].
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), "import " + modules + ",sys\n" + script} + args);
    p.waitForFinished(60000);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    // Blank lines are dropped, so an index in the result need not be the line's position in the
    // output. A script that failed still gives the lines it printed.
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

FileSizeLimit::FileSizeLimit(long long bytes) {
    struct rlimit lim;
    if (::getrlimit(RLIMIT_FSIZE, &lim) != 0) {
        ADD_FAILURE() << "getrlimit";
        return;
    }
    old_ = lim.rlim_cur;
    // Ignored before the limit is lowered, so no write can meet the limit while the signal still
    // ends the process. Only the soft limit changes: the hard one stays, which lets the destructor
    // raise the soft limit again.
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    lim.rlim_cur = rlim_t(bytes);
    set_ = ::setrlimit(RLIMIT_FSIZE, &lim) == 0;
    if (!set_) ADD_FAILURE() << "setrlimit";
}

FileSizeLimit::~FileSizeLimit() {
    struct rlimit lim;
    if (!set_ || ::getrlimit(RLIMIT_FSIZE, &lim) != 0) return;
    // The limit goes back before the signal handler, the reverse of the constructor's order and
    // for the same reason.
    lim.rlim_cur = rlim_t(old_);
    ::setrlimit(RLIMIT_FSIZE, &lim);
    ::signal(SIGXFSZ, oldHandler_);
}

}  // namespace kt
