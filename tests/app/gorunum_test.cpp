#include "app/form1.h"
#include "app/sepetsekmesi.h"
#include "app/stoklistesi.h"
#include "platform/backgroundtask.h"
#include "platform/gridview.h"
#include "platform/style.h"
#include "tests/app/anapencere.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// What a dealer sees on the two screen sizes most of them have, in the program's own look.
class GorunumTesti : public AnaPencereTesti
{
};

std::string kesikler(const GridView &grid)
{
    std::string metin;
    for (const GridView::CutCell &h : grid.cutCells())
        metin += QStringLiteral("%1/%2 \"%3\"; ").arg(h.row).arg(h.field, h.text).toStdString();
    return metin;
}

// Every money, quantity and date cell of the stock list and the basket shows its whole text at
// 1366 × 768 and at 1920 × 1080, with the demo data. Saves the screens when
// KORVANI_GRID_SCREENSHOTS names a folder.
TEST_F(GorunumTesti, AmountsQuantitiesAndDatesShowWholeAtCommonScreenSizes)
{
    ASSERT_TRUE(applyStyle(*qApp, u"Ostrel"_s));
    TForm1 &form = girisYap(u"DEMO-BAYI-1"_s);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto *araedit = form.findChild<QLineEdit *>(u"araedit"_s);
    araedit->setText(u"FREN"_s);
    QTest::keyClick(araedit, Qt::Key_Return);
    ASSERT_TRUE(BackgroundTask::waitForIdle());

    auto *sekmeler = form.findChild<QTabWidget *>(u"sPageControl1"_s);
    GridView &stoklar = *form.findChild<StokListesi *>()->grid();
    SepetSekmesi &sepet = *form.findChild<SepetSekmesi *>();
    ASSERT_GT(stoklar.rowCount(), 0);
    const QString klasor = qEnvironmentVariable("KORVANI_GRID_SCREENSHOTS");
    for (const QSize ekran : { QSize(1366, 768), QSize(1920, 1080) }) {
        SCOPED_TRACE(ekran.width());
        form.resize(ekran);
        sekmeler->setCurrentWidget(form.findChild<QWidget *>(u"sstoklistesi"_s));
        QApplication::processEvents();
        EXPECT_TRUE(stoklar.cutCells().empty()) << kesikler(stoklar);
        const QImage liste = form.grab().toImage();
        EXPECT_EQ(liste.size(), ekran);

        sekmeler->setCurrentWidget(form.findChild<QWidget *>(u"ssepet"_s));
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        QApplication::processEvents();
        // The rule of a maximised window on a screen of that width.
        sepet.KolonlariDuzenle(ekran.width());
        ASSERT_GT(sepet.grid()->rowCount(), 0);
        EXPECT_TRUE(sepet.grid()->cutCells().empty()) << kesikler(*sepet.grid());
        if (!klasor.isEmpty()) {
            liste.save(QDir(klasor).filePath(u"stoklistesi-%1.png"_s.arg(ekran.width())));
            form.grab().toImage().save(QDir(klasor).filePath(u"sepet-%1.png"_s.arg(ekran.width())));
        }
    }
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

} // namespace
