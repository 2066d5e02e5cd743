#include "app/form1.h"
#include "app/stoklistesi.h"
#include "platform/backgroundtask.h"
#include "platform/gifanimator.h"
#include "platform/gridview.h"
#include "server/proxim.h"
#include "tests/app/anapencere.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The stock list of a logged-in main window.
class StokListesiTesti : public AnaPencereTesti
{
protected:
    bool ara(const QString &metin)
    {
        m_form->araedit()->setText(metin);
        QTest::keyClick(m_form->araedit(), Qt::Key_Return);
        return BackgroundTask::waitForIdle();
    }

    GridView *grid() const { return m_form->findChild<GridView *>(u"cxGrid1DBTableView1"_s); }
};

TEST_F(StokListesiTesti, SearchFillsTheGridAndWritesTheBadge)
{
    TForm1 &form = girisYap(u"DEMO-BAYI-1"_s);
    ASSERT_TRUE(ara(u"FREN"_s));
    EXPECT_TRUE(mesajlar.texts().isEmpty());
    ASSERT_GT(form.stok.RecordCount(), 0);
    EXPECT_EQ(grid()->rowCount(), form.stok.RecordCount());
    EXPECT_EQ(sekmeBasligi(form.sstoklistesi),
              QString::number(form.stok.RecordCount()) + u"=Stok Listesi"_s);
    EXPECT_EQ(grid()->footerText(u"BARKOD"_s), QString::number(form.stok.RecordCount()));
    EXPECT_TRUE(form.araedit()->isEnabled());
    EXPECT_FALSE(form.gifstokara()->isVisibleTo(&form));
    EXPECT_EQ(grid()->dataSource() != nullptr, true);
    // Money columns read in the money format.
    form.stok.First();
    const double kdvDahil = form.stok.FieldByName(u"KDVDAHIL"_s)->AsFloat();
    EXPECT_EQ(form.stok.FieldByName(u"KDVDAHIL"_s)->DisplayText(),
              QLocale().toString(kdvDahil, 'f', 2));

    // A search without a match is a success with an empty list; the header filter goes.
    grid()->setColumnFilter(u"MARKA"_s, form.stok.FieldByName(u"MARKA"_s)->AsString());
    ASSERT_TRUE(ara(u"QXZQXZQXZ"_s));
    EXPECT_FALSE(grid()->isFiltered());
    EXPECT_EQ(form.stok.RecordCount(), 0);
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(sekmeBasligi(form.sstoklistesi), u"0=Stok Listesi"_s);
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

TEST_F(StokListesiTesti, TooShortATextWarnsAndSearchesNothing)
{
    TForm1 &form = girisYap(u"DEMO-BAYI-1"_s);
    form.SekmeyiAc(form.ssepet);
    for (const QString &metin : { u""_s, u"  FR  "_s, u"ab"_s }) {
        SCOPED_TRACE(metin.toStdString());
        ASSERT_TRUE(ara(metin));
    }
    EXPECT_EQ(mesajlar.texts(), QStringList(3, u"Lütfen en az 3 harf giriniz !"_s));
    EXPECT_EQ(mesajlar.shown().front().type, mtWarning);
    EXPECT_FALSE(form.stok.Active());
    EXPECT_EQ(sekmeBasligi(form.sstoklistesi), u"Stok Listesi"_s);
    EXPECT_EQ(form.findChild<QTabWidget *>(u"sPageControl1"_s)->currentWidget(), form.sstoklistesi);

    // Three letters and a blank are enough, and the "Ara" button does the same as Enter.
    form.araedit()->setText(u"FRE "_s);
    form.SpeedButton2()->click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(mesajlar.count(), 3);
    EXPECT_TRUE(sekmeBasligi(form.sstoklistesi).endsWith(u"=Stok Listesi"_s));
}

TEST_F(StokListesiTesti, AnUnreachableServerEmptiesTheListAndSaysSo)
{
    TForm1 &form = girisYap(u"DEMO-BAYI-1"_s);
    ASSERT_TRUE(ara(u"FREN"_s));
    ASSERT_GT(form.stok.RecordCount(), 0);

    m_sunucu->stop();
    ASSERT_TRUE(ara(u"FREN"_s));
    EXPECT_EQ(mesajlar.texts(),
              QStringList { u"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s });
    EXPECT_EQ(mesajlar.shown().front().type, mtError);
    EXPECT_EQ(beklemeler, 11);
    EXPECT_EQ(form.stok.RecordCount(), 0);
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(sekmeBasligi(form.sstoklistesi), u"Stok Listesi"_s);
    EXPECT_TRUE(form.araedit()->isEnabled());
}

TEST_F(StokListesiTesti, ClearEmptiesTheListAndTheSearchBox)
{
    TForm1 &form = girisYap(u"DEMO-BAYI-1"_s);
    ASSERT_TRUE(ara(u"FREN"_s));
    form.SpeedButton1()->click();
    EXPECT_EQ(form.stok.RecordCount(), 0);
    EXPECT_TRUE(form.araedit()->text().isEmpty());
    EXPECT_EQ(sekmeBasligi(form.sstoklistesi), u"Stok Listesi"_s);
}

TEST_F(StokListesiTesti, TurkishLettersBecomePlainLettersInTheSearchBox)
{
    TForm1 &form = girisYap(u"DEMO-BAYI-1"_s);
    for (const QChar harf : u"şğüıa"_s) {
        QKeyEvent basis(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(harf));
        QApplication::sendEvent(form.araedit(), &basis);
    }
    EXPECT_EQ(form.araedit()->text(), u"SGUIA"_s);
}

TEST_F(StokListesiTesti, AddingFromTheListStoresTheLineAndAStockInTheBasketOpensItsLine)
{
    TForm1 &form = girisYap(u"DEMO-BAYI-1"_s);
    ASSERT_TRUE(ara(u"FREN"_s));
    auto b = baglanti();
    TServerMethods1Client proxy(b->DBXConnection());
    DataPacket oncePaket = proxy.SepetVer2(1);
    ClientDataSet &once = *oncePaket.data;
    const int onceSatir = once.RecordCount();
    int satir = 0;
    for (form.stok.First(); !form.stok.Eof(); form.stok.Next(), ++satir) {
        if (!once.Locate(u"STOKNO"_s, form.stok.FieldByName(u"STOK_STOKNO"_s)->AsInteger()))
            break;
    }
    ASSERT_FALSE(form.stok.Eof());
    const int stokno = form.stok.FieldByName(u"STOK_STOKNO"_s)->AsInteger();

    QList<std::pair<int, MiktarModu>> acilanlar;
    std::optional<MiktarGirisi> cevap;
    form.setMiktarPenceresi(
        [&](QWidget *, const ClientDataSet &kaynak, int no, MiktarModu mod) {
            const QString alan =
                mod == MiktarModu::SepetSatiri ? u"STOKNO"_s : u"STOK_STOKNO"_s;
            EXPECT_EQ(kaynak.FieldByName(alan)->AsInteger(), no);
            acilanlar.append({ no, mod });
            return cevap;
        });

    // Cancelled: nothing is sent.
    grid()->setCurrentRow(satir);
    Q_EMIT grid()->rowDoubleClicked(satir);
    EXPECT_EQ(proxy.SepetVer2(1).data->RecordCount(), onceSatir);

    cevap = MiktarGirisi { .miktar = 3, .fiyat = 1, .indirim = { 0, 0, 0, 0 } };
    form.findChild<QAction *>(u"S2"_s)->trigger();
    const std::pair yeniSatir { stokno, MiktarModu::StokListesi };
    EXPECT_EQ(acilanlar, QList({ yeniSatir, yeniSatir }));
    DataPacket sonraPaket = proxy.SepetVer2(1);
    ClientDataSet &sonra = *sonraPaket.data;
    EXPECT_EQ(sonra.RecordCount(), onceSatir + 1);
    ASSERT_TRUE(sonra.Locate(u"STOKNO"_s, stokno));
    EXPECT_EQ(sonra.FieldByName(u"MIKTAR"_s)->AsInteger(), 3);
    EXPECT_EQ(sekmeBasligi(form.ssepet), QString::number(onceSatir + 1) + u"=Sepet"_s);

    // The stock is in the basket now: the same double click changes its line.
    cevap = MiktarGirisi { .miktar = 5, .fiyat = 1 };
    grid()->setCurrentRow(satir);
    Q_EMIT grid()->rowDoubleClicked(satir);
    ASSERT_EQ(acilanlar.size(), 3);
    EXPECT_EQ(acilanlar.back(), std::pair(stokno, MiktarModu::SepetSatiri));
    DataPacket degisenPaket = proxy.SepetVer2(1);
    ClientDataSet &degisen = *degisenPaket.data;
    EXPECT_EQ(degisen.RecordCount(), onceSatir + 1);
    ASSERT_TRUE(degisen.Locate(u"STOKNO"_s, stokno));
    EXPECT_EQ(degisen.FieldByName(u"MIKTAR"_s)->AsInteger(), 5);
    EXPECT_FALSE(form.bagc().Connected());
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

TEST_F(StokListesiTesti, AddingWithoutAConnectionShowsTheConnectMessageOnly)
{
    TForm1 &form = girisYap(u"DEMO-BAYI-1"_s);
    ASSERT_TRUE(ara(u"FREN"_s));
    form.setMiktarPenceresi(
        [](QWidget *, const ClientDataSet &, int, MiktarModu) {
            return std::optional(MiktarGirisi { .miktar = 1 });
        });
    m_sunucu->stop();
    grid()->setCurrentRow(0);
    form.findChild<QAction *>(u"S2"_s)->trigger();
    // Once for the basket that could not be read, once for the line that could not be sent.
    const QString baglantiYok = u"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s;
    EXPECT_EQ(mesajlar.texts(), QStringList({ baglantiYok, baglantiYok }));
    EXPECT_EQ(sekmeBasligi(form.ssepet), u"Sepet"_s);
}

TEST_F(StokListesiTesti, MenuItemsOfLaterWindowsStayDisabled)
{
    TForm1 &form = girisYap(u"DEMO-BAYI-1"_s);
    for (const QString &ad : { u"S3"_s, u"B1"_s }) {
        SCOPED_TRACE(ad.toStdString());
        EXPECT_FALSE(form.findChild<QAction *>(ad)->isEnabled());
    }
}

TEST_F(StokListesiTesti, UserKindsShowStaffColumnsAndHideCampaignPrices)
{
    {
        TForm1 &form = girisYap(u"DEMO-TEMSILCI-1"_s);
        for (const QString &alan : { u"KALAN"_s, u"DEPOBIRADET"_s, u"DEPOIKIADET"_s,
                                     u"ALINANSIPARIS"_s, u"VERILENSIPARIS"_s }) {
            SCOPED_TRACE(alan.toStdString());
            EXPECT_TRUE(grid()->isColumnShown(alan));
            EXPECT_TRUE(grid()->isColumnCustomizable(alan));
        }
        EXPECT_EQ(grid()->columnCaption(u"DEPOIKIADET"_s), u"ANTALYAADET"_s);
        EXPECT_TRUE(grid()->isColumnShown(u"K"_s));
        (void)form;
    }
    {
        TForm1 &form = girisYap(u"DEMO-BAYI-4"_s);
        EXPECT_FALSE(grid()->isColumnShown(u"K"_s));
        EXPECT_FALSE(grid()->isColumnShown(u"KALAN"_s));
        // The wide layout shows the price columns but leaves the campaign price hidden.
        form.resize(1366, 768);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.stokListesi()->StokGridiniDuzenle();
        EXPECT_TRUE(grid()->isColumnShown(u"LISTEFIYAT1"_s));
        EXPECT_FALSE(grid()->isColumnShown(u"KAMPFIYAT"_s));
    }
}

TEST_F(StokListesiTesti, LayoutSwapsPriceColumnsAtTheWindowWidth)
{
    struct Durum
    {
        int genislik;
        bool genis;
    };
    TForm1 &form = girisYap(u"DEMO-BAYI-1"_s);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const Durum d : { Durum { 1152, false }, Durum { 1153, true }, Durum { 1024, false } }) {
        SCOPED_TRACE(d.genislik);
        form.resize(d.genislik, 768);
        form.stokListesi()->StokGridiniDuzenle();
        EXPECT_EQ(grid()->isColumnShown(u"KDVDAHIL"_s), d.genis);
        EXPECT_EQ(grid()->isColumnShown(u"KAMPFIYAT"_s), d.genis);
        EXPECT_EQ(grid()->isColumnShown(u"FiyatBilgisi"_s), !d.genis);
        EXPECT_EQ(grid()->rowHeight(), d.genis ? 60 : 100);
        if (!d.genis) {
            EXPECT_EQ(grid()->columnWidth(u"FiyatBilgisi"_s), 150);
        }
    }
}

// Saves the stock list with demo rows at two screen sizes when KORVANI_GRID_SCREENSHOTS names a
// folder.
TEST_F(StokListesiTesti, RendersWithDemoRows)
{
    TForm1 &form = girisYap(u"DEMO-BAYI-1"_s);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(ara(u"FREN"_s));
    const QString klasor = qEnvironmentVariable("KORVANI_GRID_SCREENSHOTS");
    for (const QSize boyut : { QSize(1100, 700), QSize(1366, 768), QSize(1920, 1080) }) {
        form.resize(boyut);
        QApplication::processEvents();
        const QImage resim = form.grab().toImage();
        EXPECT_EQ(resim.size(), boyut);
        if (!klasor.isEmpty())
            resim.save(QDir(klasor).filePath(u"stoklistesi-%1.png"_s.arg(boyut.width())));
    }
}

} // namespace
