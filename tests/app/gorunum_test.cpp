#include "app/form1.h"
#include "app/sepetsekmesi.h"
#include "app/stoklistesi.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/elidedlabel.h"
#include "platform/widgets/gridview.h"
#include "promotion/acilisreklam.h"
#include "tests/app/anapencere.h"
#include "ui/style.h"

#include <QApplication>
#include <QDialog>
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

// A company name and a representative line longer than the header has room for are cut with
// "…", and the window still fits the smaller screen: a label that took its whole text's width
// pushed the grid's last columns and scroll bar off the screen.
TEST_F(GorunumTesti, ALongCompanyOrRepresentativeLineIsCutAndTheWindowStillFits)
{
    ASSERT_TRUE(applyStyle(*qApp, u"Ostrel"_s));
    const QString uzunAd
        = u"Çağlayan Otomotiv Yedek Parça İnşaat Turizm Nakliyat Sanayi ve Ticaret "
          u"Limited Şirketi Kadıköy Şubesi"_s;
    {
        const Storage::Database db = veritabani();
        db.prepare(u"UPDATE CARILER SET CARIADI = ?").bind(1, uzunAd).execute();
        db.prepare(u"UPDATE TEMSILCILER SET ADI = ?, MAIL = ?")
            .bind(1, u"Ayşegül Karaosmanoğlu Büyükçekmeceli"_s)
            .bind(2, u"aysegul.karaosmanoglu.buyukcekmeceli@bolge-satis.example.com"_s)
            .execute();
    }
    TForm1 &form = girisYap(u"DEMO-BAYI-1"_s);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The start-up task fills the header (and the banners beside it); the adverts are declined.
    dialoglar.every<Tacilisreklam>([](Tacilisreklam &) { return int(QDialog::Rejected); });
    form.BaslangicGoreviniBaslat();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    QApplication::processEvents();

    EXPECT_LE(form.minimumSizeHint().width(), 1366);
    form.resize(1366, 768);
    QApplication::processEvents();
    EXPECT_EQ(form.width(), 1366);
    for (const QString &ad : { u"cariadilbl"_s, u"saticilbl"_s }) {
        SCOPED_TRACE(ad.toStdString());
        const auto *etiket = form.findChild<ElidedLabel *>(ad);
        ASSERT_NE(etiket, nullptr);
        EXPECT_TRUE(etiket->shownText().endsWith(u'…')) << etiket->shownText().toStdString();
        EXPECT_LE(etiket->mapTo(&form, QPoint(etiket->width(), 0)).x(), 1366);
    }
    EXPECT_EQ(form.findChild<ElidedLabel *>(u"cariadilbl"_s)->text(), uzunAd);
}

} // namespace
