/*
 * Checks how the quantity window Tstokayarinti is filled from a data-set row by
 * MiktarPenceresiniDoldur and read back by MiktarGirisiniOku, with no server involved. The fixture
 * builds two in-memory ClientDataSets of one row each for stock 7. One is a stock-list row using
 * the list field names, and the other is a basket row using the basket field names and different
 * values. Because the values differ, each expectation shows which set and which fields a mode
 * read. The tests run under the Turkish locale and wait for background tasks to finish before
 * tearing down.
 */
#include "app/miktarpenceresi.h"
#include "catalogue/parakutusu.h"
#include "catalogue/stokayarintiU.h"
#include "platform/core/clientdataset.h"
#include "platform/core/error.h"
#include "platform/widgets/backgroundtask.h"
#include "tests/support/turkishlocale.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One row of a stock list (or of the basket), with the fields the quantity window reads.
class MiktarPenceresiTesti : public TurkishLocaleTest
{
protected:
    void SetUp() override
    {
        TurkishLocaleTest::SetUp();
        // KORVANI_WEB is set for the fixture's lifetime and unset in TearDown, after background
        // tasks have gone idle.
        qputenv("KORVANI_WEB", "http://127.0.0.1:1/");
        m_liste.CreateDataSet({ { u"STOK_STOKNO"_s, FieldType::Integer },
                                { u"BARKOD"_s },
                                { u"ADI"_s },
                                { u"MARKA"_s },
                                { u"FINISHKOD"_s },
                                { u"MODEL"_s },
                                { u"KDV"_s, FieldType::Integer },
                                { u"IND1"_s, FieldType::Float },
                                { u"IND2"_s, FieldType::Float },
                                { u"IND3"_s, FieldType::Float },
                                { u"IND4"_s, FieldType::Float },
                                { u"FIYAT"_s, FieldType::Float },
                                { u"K"_s, FieldType::Integer },
                                { u"INDIRIMYAZI"_s } });
        m_liste.Append();
        // Values that differ from the basket row's: KDV 20 against 10, rates 10, 5, 0, 0 against
        // 2, 0, 0, 3, and price 250.5 against 99.9. A mode that reads the wrong set therefore
        // fails visibly.
        const std::pair<QString, QVariant> degerler[] = {
            { u"STOK_STOKNO"_s, 7 },
            { u"BARKOD"_s, u"BRK-7"_s },
            { u"ADI"_s, u"FREN DİSKİ"_s },
            { u"MARKA"_s, u"MRK"_s },
            { u"FINISHKOD"_s, u"FN7"_s },
            { u"MODEL"_s, u"MDL"_s },
            { u"KDV"_s, 20 },
            { u"IND1"_s, 10.0 },
            { u"IND2"_s, 5.0 },
            { u"IND3"_s, 0.0 },
            { u"IND4"_s, 0.0 },
            { u"FIYAT"_s, 250.5 },
            { u"K"_s, 0 },
            { u"INDIRIMYAZI"_s, u"10+5"_s },
        };
        for (const auto &[alan, deger] : degerler)
            yaz(m_liste, alan, deger);
        m_liste.Post();

        m_sepet.CreateDataSet({ { u"SIRANO"_s, FieldType::Integer },
                                { u"STOKNO"_s, FieldType::Integer },
                                { u"BARKOD"_s },
                                { u"STOKADI"_s },
                                { u"MARKA"_s },
                                { u"FINISHKOD"_s },
                                { u"MODEL"_s },
                                { u"KDV"_s, FieldType::Integer },
                                { u"MIKTAR"_s, FieldType::Integer },
                                { u"BIRIMFIYAT"_s, FieldType::Float },
                                { u"INDIRIMORANI1"_s, FieldType::Float },
                                { u"INDIRIMORANI2"_s, FieldType::Float },
                                { u"INDIRIMORANI3"_s, FieldType::Float },
                                { u"INDIRIMORANI4"_s, FieldType::Float } });
        m_sepet.Append();
        // The basket row leaves MARKA, FINISHKOD and MODEL unset and holds a quantity of 4, which
        // the basket-line mode must take as its starting quantity.
        const std::pair<QString, QVariant> satir[] = {
            { u"SIRANO"_s, 3 },
            { u"STOKNO"_s, 7 },
            { u"BARKOD"_s, u"BRK-7"_s },
            { u"STOKADI"_s, u"FREN DİSKİ (sepet)"_s },
            { u"KDV"_s, 10 },
            { u"MIKTAR"_s, 4 },
            { u"BIRIMFIYAT"_s, 99.9 },
            { u"INDIRIMORANI1"_s, 2.0 },
            { u"INDIRIMORANI2"_s, 0.0 },
            { u"INDIRIMORANI3"_s, 0.0 },
            { u"INDIRIMORANI4"_s, 3.0 },
        };
        for (const auto &[alan, deger] : satir)
            yaz(m_sepet, alan, deger);
        m_sepet.Post();
    }
    void TearDown() override
    {
        EXPECT_TRUE(BackgroundTask::waitForIdle());
        qunsetenv("KORVANI_WEB");
        TurkishLocaleTest::TearDown();
    }

    // Chooses the setter by value and field kind. Any QString value goes through SetAsString;
    // otherwise a Float field takes the value as a double and every other field takes it as an
    // int.
    static void yaz(ClientDataSet &ds, const QString &alan, const QVariant &deger)
    {
        Field *f = ds.FieldByName(alan);
        if (deger.typeId() == QMetaType::QString)
            f->SetAsString(deger.toString());
        else if (f->DataType() == FieldType::Float)
            f->SetAsFloat(deger.toDouble());
        else
            f->SetAsInteger(deger.toInt());
    }

    // The four discount boxes' values, in order 1 to 4, gathered into one array so a whole set of
    // rates can be compared at once.
    static std::array<double, 4> oranlar(const Tstokayarinti &p)
    {
        return { p.edindirim1()->value(), p.edindirim2()->value(), p.edindirim3()->value(),
                 p.edindirim4()->value() };
    }

    ClientDataSet m_liste;
    ClientDataSet m_sepet;
};

TEST_F(MiktarPenceresiTesti, EachModeFillsTheWindowFromItsOwnFields)
{
    // Captions of a freshly built, unfilled window; modes that must leave these labels alone are
    // compared against them.
    const QString tasarimEtiketi = Tstokayarinti(nullptr, 1).indirimoran()->text();
    const QString tasarimLabel2 = Tstokayarinti(nullptr, 1).Label2()->text();
    struct Durum
    {
        const char *ad;
        MiktarModu mod;
        int k;
        QString indirimoran;
        QString label2; // empty: the design caption stays
    };
    // The stock-list mode writes "İndirim: %" directly before the rates, while the new-stock mode
    // writes two spaces and then a space after %. A K of 1 or 2 in either mode, and the campaign
    // mode always, gives the campaign caption and the Label2 text instead.
    const Durum durumlar[] = {
        { "stock list", MiktarModu::StokListesi, 0, u"İndirim: %10+5"_s, {} },
        { "stock list, campaign", MiktarModu::StokListesi, 1, u"Kampanyalı 10+5"_s,
          u"Kampanyalı Fiyat:"_s },
        { "new stocks", MiktarModu::YeniStoklar, 0, u"İndirim:  % 10+5"_s, {} },
        { "new stocks, campaign", MiktarModu::YeniStoklar, 2, u"Kampanyalı 10+5"_s,
          u"Kampanyalı Fiyat:"_s },
        { "campaign stocks", MiktarModu::KampanyaliStoklar, 0, u"Kampanyalı 10+5"_s,
          u"Kampanyalı Fiyat:"_s },
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        m_liste.Edit();
        m_liste.FieldByName(u"K"_s)->SetAsInteger(d.k);
        m_liste.Post();
        Tstokayarinti p(nullptr, 7);
        // The last argument is the customer kind. In every list mode the quantity starts at 1,
        // whatever the row holds.
        MiktarPenceresiniDoldur(p, m_liste, d.mod, 3);
        EXPECT_EQ(p.barkod()->text(), u"BRK-7"_s);
        EXPECT_EQ(p.adi()->text(), u"FREN DİSKİ"_s);
        EXPECT_EQ(p.finishkod()->text(), u"FN7"_s);
        EXPECT_EQ(p.kdvoran(), 20);
        EXPECT_EQ(oranlar(p), (std::array<double, 4> { 10, 5, 0, 0 }));
        EXPECT_DOUBLE_EQ(p.birimfiyat()->value(), 250.5);
        EXPECT_EQ(p.adet()->value(), 1);
        EXPECT_EQ(p.indirimoran()->text(), d.indirimoran);
        EXPECT_EQ(p.Label2()->text(), d.label2.isEmpty() ? tasarimLabel2 : d.label2);
    }

    // The basket-line mode reads the basket names STOKADI, its own KDV, INDIRIMORANI1 to 4,
    // BIRIMFIYAT and MIKTAR, which gives 4 as the starting quantity. It leaves both captions at
    // their design text.
    Tstokayarinti p(nullptr, 7);
    MiktarPenceresiniDoldur(p, m_sepet, MiktarModu::SepetSatiri, 3);
    EXPECT_EQ(p.adi()->text(), u"FREN DİSKİ (sepet)"_s);
    EXPECT_EQ(p.kdvoran(), 10);
    EXPECT_EQ(oranlar(p), (std::array<double, 4> { 2, 0, 0, 3 }));
    EXPECT_DOUBLE_EQ(p.birimfiyat()->value(), 99.9);
    EXPECT_EQ(p.adet()->value(), 4);
    EXPECT_EQ(p.indirimoran()->text(), tasarimEtiketi);
    EXPECT_EQ(p.Label2()->text(), tasarimLabel2);
}

TEST_F(MiktarPenceresiTesti, OnlyStaffMayEditPriceAndRates)
{
    struct Durum
    {
        int musteriTipi;
        MiktarModu mod;
        bool duzenlenir;
        bool panel;
    };
    // Kinds 1 and 2 may edit the price and the fourth rate, and see GridPanel2 except in campaign
    // mode. Kinds 3 and 4 get read-only boxes and no panel.
    const Durum durumlar[] = {
        { 1, MiktarModu::StokListesi, true, true },
        { 2, MiktarModu::SepetSatiri, true, true },
        { 2, MiktarModu::KampanyaliStoklar, true, false },
        { 3, MiktarModu::StokListesi, false, false },
        { 4, MiktarModu::YeniStoklar, false, false },
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(testing::Message() << "kind " << d.musteriTipi << " mode " << int(d.mod));
        Tstokayarinti p(nullptr, 7);
        MiktarPenceresiniDoldur(p, d.mod == MiktarModu::SepetSatiri ? m_sepet : m_liste, d.mod,
                                d.musteriTipi);
        EXPECT_EQ(!p.birimfiyat()->isReadOnly(), d.duzenlenir);
        EXPECT_EQ(!p.edindirim4()->isReadOnly(), d.duzenlenir);
        EXPECT_EQ(!p.GridPanel2()->isHidden(), d.panel);
    }
}

TEST_F(MiktarPenceresiTesti, ReadingTakesTheShownValuesAndRefusesAnUnreadableQuantity)
{
    Tstokayarinti p(nullptr, 7);
    MiktarPenceresiniDoldur(p, m_liste, MiktarModu::StokListesi, 1);
    // Values set after filling are what the read returns. The untouched rates keep the row's 10
    // and 5, and 7.5 lands in the third place.
    p.adet()->setValue(12);
    p.birimfiyat()->setValue(199.99);
    p.edindirim3()->setValue(7.5);
    const MiktarGirisi giris = MiktarGirisiniOku(p);
    EXPECT_EQ(giris.miktar, 12);
    EXPECT_DOUBLE_EQ(giris.fiyat, 199.99);
    EXPECT_EQ(giris.indirim, (std::array<double, 4> { 10, 5, 7.5, 0 }));

    // The box holds only what its validator lets through; an emptied box is the case left.
    p.adet()->findChild<QLineEdit *>()->clear();
    // An emptied quantity box makes the read throw Error instead of returning some default
    // quantity.
    EXPECT_THROW(MiktarGirisiniOku(p), Error);
}

TEST_F(MiktarPenceresiTesti, RendersForStaffAndForDealers)
{
    // When KORVANI_GRID_SCREENSHOTS names a folder, each rendering is saved there as
    // miktar-<kind>.png. Either way, the grabbed picture must be exactly the window's declared
    // client size.
    const QString klasor = qEnvironmentVariable("KORVANI_GRID_SCREENSHOTS");
    for (const int musteriTipi : { 1, 3 }) {
        Tstokayarinti p(nullptr, 7);
        MiktarPenceresiniDoldur(p, m_liste, MiktarModu::StokListesi, musteriTipi);
        p.show();
        const QImage resim = p.grab().toImage();
        EXPECT_EQ(resim.size(), QSize(Tstokayarinti::clientWidth, Tstokayarinti::clientHeight));
        if (!klasor.isEmpty())
            resim.save(QDir(klasor).filePath(u"miktar-%1.png"_s.arg(musteriTipi)));
    }
}

} // namespace
