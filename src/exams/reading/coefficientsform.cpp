// The score coefficients editor of one exam type and class level, with its trial calculation.
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include "core/context.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "exams/reading/examtypes.h"
#include "exams/reading/model.h"
#include "exams/reading/typedefforms.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

kp::Table& snvtur() { return kp::ws()[u"snvtur"_qs]; }

// Shows the message of a failed status and returns true for it, so a caller can stop with `if
// (told(...)) return;`.
bool told(const kp::Status& s) {
    if (!s) kp::dialogs().wait(s.message());
    return !s;
}

}  // namespace

// Builds the grid and the trial area from the model that r_atama puts into the context, then fills
// a copy of the level's rows for the grid to edit. Edits stay in that copy until save or
// copyToAllLevels writes it back. The trial calculation uses formul_, which is rebuilt here and
// after a successful write, not at each edit.
CoefficientsEditor::CoefficientsEditor(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1000, 700);
    Context& c = ctx();
    // The model of the type and level the definitions screen chose.
    if (told(r_atama())) return;
    // Set only once the model is loaded; after a failure the constructor ends with none of the
    // controls below built.
    opened_ = true;
    tests_ = std::clamp(c.maxtest, 0, 12);
    scores_n_ = std::clamp(c.maxpuan, 0, 12);
    // One element more than there are tests: index 0 stays unused, so the net of test f is
    // nets_[f].
    nets_.assign(size_t(tests_) + 1, 0.0);
    // The flag is read again from the level's first row, so the context agrees with the table; a
    // row that cannot be reached counts as 0.
    c.oranvar = snvtur().go(c._sinifyer) && snvtur().n(u8("puanoran")) == 1 ? 1 : 0;

    const QString caption = kp::rtrim(c._sinavturu) + u8("   <   ") + c._sinifadi + u8("   >  Puan hesaplama ve katsayılar");
    setWindowTitle(caption);
    formTitle(caption, this, 16, 8, 900);
    closePictureButton(this, 960, 4);

    panel_ = new ChangePanel(QString(), this, "katsayilar");
    panel_->setGeometry(16, 46, 968, 290);
    // Column 0 is the score type's name and is not editable, column 1 is the base score, and test
    // f sits in column f + 1. The width loop at the end relies on that order.
    std::vector<TableGridModel::Column> columns = {{u8("puanturu"), u8("PUAN TÜRÜ")}, {u8("taban1"), u8("Taban Puanı")}};
    QSet<QString> editable{u8("taban1")};
    for (int f = 1; f <= tests_; ++f) {
        const QString field = u8("katsayi") + QString::number(f);
        columns.push_back({field, kp::trim(c.r_dersler.value(f, 6))});
        editable << field;
    }
    model_ = new CopyGridModel(this, columns, editable);
    grid_ = copyGrid(panel_, "grid", model_);
    grid_->setGeometry(12, 12, 944, 224);
    save_ = formButton(u8("Değişiklikleri kaydet"), panel_, "kaydet", 12, 246, 200, 34);
    panel_->setSaveButton(save_);
    copyAll_ = formButton(u8("Katsayıları tüm sınıflara uygula"), panel_, "tumsiniflar", 224, 246, 260, 34);
    proportional_ = new QCheckBox(u8("Orantılı Soru Sayısı"), panel_);
    proportional_->setObjectName("oranli");
    proportional_->setGeometry(740, 250, 216, 26);
    proportional_->setChecked(c.oranvar == 1);
    if (tests_ < 1 || scores_n_ < 1) {
        auto* none = placeLabel(u8("Bu sınav türünde tanımlı test veya puan türü yok."), panel_, 500, 250, 230, 26);
        none->setObjectName("tanimsiz");
    }

    // The trial area: one column per test, one box per score type beside it.
    auto* trialTitle = placeLabel(u8("Deneme hesaplaması (4 yanlış 1 doğruyu götürür)"), this, 16, 346, 500, 22);
    QFont bold = trialTitle->font();
    bold.setBold(true);
    trialTitle->setFont(bold);
    // The narrower columns keep the tests clear of the score boxes: 10 tests of 60 and 12 of 50
    // both end at 166 + 600 = 766.
    const int labelW = 150, colW = tests_ <= 10 ? 60 : 50, x0 = 16 + labelW;
    // The empty first caption lets row r use rowCaptions[r]. Rows start at y 400 and are 30 apart,
    // which the y values of the boxes below follow.
    const char* rowCaptions[] = {"", "Varsayılan Soru Sayısı", "Deneme Soru Sayısı", "DOĞRU sayısı", "YANLIŞ sayısı", "NET"};
    for (int r = 1; r < 6; ++r) {
        QLabel* l = placeLabel(u8(rowCaptions[r]), this, 16, 400 + (r - 1) * 30, labelW - 8, 24);
        l->setObjectName(QStringLiteral("satir%1").arg(r));
        // proportionalChanged finds this label by its name "satir2" to show or hide it with the
        // count boxes.
        if (r == 2) l->setVisible(c.oranvar == 1);
    }
    for (int f = 1; f <= tests_; ++f) {
        const int x = x0 + (f - 1) * colW;
        QLabel* name = placeLabel(kp::trim(c.r_dersler.value(f, 6)), this, x - 2, 366, colW, 34);
        name->setObjectName(QStringLiteral("test%1").arg(f));
        name->setAlignment(Qt::AlignCenter);
        name->setWordWrap(true);
        QFont small = name->font();
        small.setPointSize(std::max(6, small.pointSize() - 2));
        name->setFont(small);
        name->setToolTip(name->text());
        QLineEdit* def = displayBox(this, "varsayilan", x, 401, colW - 4);
        def->setObjectName(QStringLiteral("varsayilan%1").arg(f));
        def->setText(QString::number(c.r_ssdbf.value(f, 6)));
        def->setAlignment(Qt::AlignRight);
        TrialBoxes b;
        auto spinner = [&](const char* name, int y, int max) {
            auto* s = new QSpinBox(this);
            s->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(f));
            s->setRange(0, max);
            s->setGeometry(x, y, colW - 4, 24);
            // Each spinner carries its own test number, so a change recalculates that test's net
            // and then all the scores.
            connect(s, &QSpinBox::valueChanged, this, [this, f] { netler(f); });
            return s;
        };
        b.count = spinner("soru", 430, kMaxQuestions);
        // Signals are held back because valueChanged would run netler(f) now, while the boxes of
        // test f are not yet in trial_.
        b.count->blockSignals(true);
        b.count->setValue(std::min(c.r_ssdbf.value(f, 6), kMaxQuestions));
        b.count->blockSignals(false);
        b.count->setVisible(c.oranvar == 1);
        b.rights = spinner("dogru", 460, 100);
        b.wrongs = spinner("yanlis", 490, 100);
        b.net = displayBox(this, "net", x, 521, colW - 4);
        b.net->setObjectName(QStringLiteral("net%1").arg(f));
        b.net->setAlignment(Qt::AlignRight);
        // Matches the 0.0 that nets_ starts with, so box and stored value agree before the first
        // calculation.
        b.net->setText(QStringLiteral("0.00"));
        trial_.push_back(b);
    }
    // The score boxes start at 776 or further right: 12 tests give 166 + 600 + 16 = 782, 9 tests
    // give 722 and so 776.
    const int sx = std::max(x0 + tests_ * colW + 16, 776);
    for (int p = 1; p <= scores_n_; ++p) {
        const int y = 372 + (p - 1) * 26;
        QLabel* l = placeLabel(kp::trim(c.r_puanlar.value(p)), this, sx, y, 96, 24);
        l->setObjectName(QStringLiteral("puanadi%1").arg(p));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLineEdit* box = displayBox(this, "puan", sx + 102, y + 1, 984 - sx - 102);
        box->setObjectName(QStringLiteral("puan%1").arg(p));
        box->setAlignment(Qt::AlignRight);
        scoreLabels_.push_back(l);
        scores_.push_back(box);
    }

    connect(save_, &QPushButton::clicked, this, &CoefficientsEditor::save);
    connect(copyAll_, &QPushButton::clicked, this, &CoefficientsEditor::copyToAllLevels);
    connect(proportional_, &QCheckBox::toggled, this, &CoefficientsEditor::proportionalChanged);
    connect(model_, &CopyGridModel::edited, this, [this] {
        // The mark comes from comparing copy and table, not from the edit itself, so typing the
        // old value back clears it.
        panel_->setChanged(rowsDiffer(tders(), snvtur(), ctx()._sinifyer, coefficientFields(tests_)));
    });

    // The copy: the level's rows of every score type, named as the model names them.
    copy_ = copyCursor(snvtur(), {sameNames({u8("puanturu")}), coefficientFields(tests_)});
    kp::ws().put(u8("tders"), copy_);
    kp::Table& copy = *copy_;
    told(copyRowsIn(copy, snvtur(), c._sinifyer, scores_n_, coefficientFields(tests_)));
    // Row p of the copy is score type p. Its name is taken from the model, whatever the table row
    // held, and the loop ends early if the copy has fewer rows.
    for (int p = 1; p <= scores_n_ && copy.go(p); ++p) copy.replace(u8("puanturu"), kp::Value(kp::trim(c.r_puanlar.value(p))));
    copy.goTop();
    model_->bind(&copy);
    auto* h = grid_->horizontalHeader();
    h->resizeSection(0, 100);
    h->resizeSection(1, 80);
    // Every test's column in sight, as wide as 110 points.
    for (int f = 1; f <= tests_; ++f) h->resizeSection(f + 1, std::min(110, (grid_->width() - 184) / std::max(tests_, 1)));
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, 1));
    // Has to follow the filling of the copy, since the formulas are made from its rows.
    formulyap();
}

kp::Table& CoefficientsEditor::tders() const { return *copy_; }

void CoefficientsEditor::formulyap() { formul_ = copyFormulas(tders(), tests_); }

// Tests count from 1 but trial_ from 0. The trial question count is read from its box even while
// that box is hidden; trialNet is told separately whether the proportional rule applies.
TrialTest CoefficientsEditor::trialOf(int f) const {
    const TrialBoxes& b = trial_.at(size_t(f - 1));
    return {ctx().r_ssdbf.value(f, 6), b.count->value(), b.rights->value(), b.wrongs->value()};
}

// Stores and shows the net of one test without touching the scores, so a caller that changes
// several tests can finish with a single puanhesapla. A net that cannot be calculated leaves its
// box blank. warned_ limits the message to one until puanhesapla finds every net present again;
// otherwise each further step of a spinner would repeat it.
void CoefficientsEditor::showNet(int f) {
    const auto net = trialNet(trialOf(f), ctx().oranvar == 1);
    nets_[size_t(f)] = net;
    netBox(f)->setText(net ? QString::number(*net, 'f', 2) : QString());
    if (!net && !warned_) {
        warned_ = true;
        kp::dialogs().wait(u8("%1: deneme soru sayısı 0 iken net ve puan hesaplanamaz.").arg(kp::trim(ctx().r_dersler.value(f, 6))), 3);
    }
}

void CoefficientsEditor::netler(int f) {
    showNet(f);
    puanhesapla();
}

void CoefficientsEditor::puanhesapla() {
    bool complete = true;
    // Starts at 1 because element 0 belongs to no test.
    for (size_t t = 1; t < nets_.size(); ++t) complete = complete && nets_[t].has_value();
    if (complete) warned_ = false;
    const auto scores = trialScores(formul_, nets_);
    for (int p = 1; p <= scores_n_; ++p) {
        // A score with no value, or beyond the end of the result, is shown blank, not as 0.
        const auto& s = size_t(p - 1) < scores.size() ? scores[size_t(p - 1)] : std::optional<double>();
        scoreBox(p)->setText(s ? QString::number(*s, 'f', 3) : QString());
    }
}

// Takes effect at once, without the save button: the flag goes into the level's first row. The box
// has already changed when this runs, so a refusal or a failed write must put it back.
void CoefficientsEditor::proportionalChanged(bool on) {
    Context& c = ctx();
    if (!yetkiKontrol(RightExams, LevelSave)) {
        // With signals on, setChecked would raise toggled and run this method again with the
        // opposite value.
        proportional_->blockSignals(true);
        proportional_->setChecked(!on);
        proportional_->blockSignals(false);
        return;
    }
    // The table comes first: the context and the visible rows change only after the row was
    // reached and the write succeeded, so they cannot run ahead of the stored flag.
    if (!snvtur().go(c._sinifyer) ||
        told(snvtur().replace(u8("puanoran"), kp::Value(on ? 1.0 : 0.0)))) {
        proportional_->blockSignals(true);
        proportional_->setChecked(!on);
        proportional_->blockSignals(false);
        return;
    }
    c.oranvar = on ? 1 : 0;
    if (auto* l = findChild<QLabel*>(QStringLiteral("satir2"))) l->setVisible(on);
    for (int f = 1; f <= tests_; ++f) {
        trialCount(f)->setVisible(on);
        // Each net depends on the flag, so all are renewed before the scores are calculated once.
        showNet(f);
    }
    puanhesapla();
}

void CoefficientsEditor::save() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    // After a failed write the formulas and the change mark stay as they were, and the edits
    // remain in the copy.
    if (told(writeRowsBack(tders(), snvtur(), ctx()._sinifyer, coefficientFields(tests_)))) return;
    formulyap();
    panel_->setChanged(rowsDiffer(tders(), snvtur(), ctx()._sinifyer, coefficientFields(tests_)));
}

void CoefficientsEditor::copyToAllLevels() {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    // Writes the same copy into each block in turn. The first failure ends the loop, and blocks
    // written before it keep their new values.
    for (int block : otherLevelBlocks(ctx().aktifyer))
        if (told(writeRowsBack(tders(), snvtur(), block, coefficientFields(tests_)))) return;
    formulyap();
    // Compared with the rows at _sinifyer, not with the blocks just written, so the mark still
    // tells whether this level's own rows differ from the copy.
    panel_->setChanged(rowsDiffer(tders(), snvtur(), ctx()._sinifyer, coefficientFields(tests_)));
}

}  // namespace kc
