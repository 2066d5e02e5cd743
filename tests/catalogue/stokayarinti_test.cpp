/*
 * Tests the stock detail window Tstokayarinti: the amounts of a basket line with four cascaded
 * discount rates, which fields each user kind may type in, filtering of the amount boxes, the F4
 * key that takes VAT off the price, how Enter and the two buttons close the window, rounding the
 * quantity up to whole packages, and the captions and control names. The fixture sets the Turkish
 * locale, so amounts appear as 1.500,00, and a picture address where nothing answers. pencere
 * builds a window with package size 1 and sets every field before the test shows it, so the first
 * amounts read are those of the given values.
 */
#include "catalogue/asyncresimu.h"
#include "catalogue/parakutusu.h"
#include "catalogue/stokayarintiU.h"
#include "common/mesaj.h"
#include "platform/widgets/backgroundtask.h"
#include "tests/support/turkishlocale.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The picture address points nowhere that answers, so these windows show the logo only.
class StokAyrinti : public TurkishLocaleTest
{
protected:
    void SetUp() override
    {
        TurkishLocaleTest::SetUp();
        // Set before any window is built; TearDown unsets it after the background picture requests
        // have ended.
        qputenv("KORVANI_WEB", "http://127.0.0.1:1/");
    }
    void TearDown() override
    {
        // The picture requests of windows already gone end too.
        EXPECT_TRUE(BackgroundTask::waitForIdle());
        qunsetenv("KORVANI_WEB");
        TurkishLocaleTest::TearDown();
    }

    // A window filled the way the stock list fills it.
    static std::unique_ptr<Tstokayarinti> pencere(double fiyat, int adet, double kdv,
                                                  std::array<double, 4> oranlar = {})
    {
        // Package size 1 makes the quantity's step and minimum 1, so any quantity given is kept as
        // it is.
        auto f = std::make_unique<Tstokayarinti>(nullptr, 1001);
        f->Setkoliadet(1);
        f->Setkdvoran(kdv);
        f->birimfiyat()->setValue(fiyat);
        f->edindirim1()->setValue(oranlar[0]);
        f->edindirim2()->setValue(oranlar[1]);
        f->edindirim3()->setValue(oranlar[2]);
        f->edindirim4()->setValue(oranlar[3]);
        f->adet()->setValue(adet);
        return f;
    }
};

} // namespace

TEST_F(StokAyrinti, AmountsAreThoseOfTheBasketLineWithTheCascadedDiscounts)
{
    struct Case
    {
        const char *name;
        double fiyat;
        int adet;
        double kdv;
        std::array<double, 4> oranlar;
        QString indtutar;
        QString kdvdahil;
        QString genel;
        bool indirimGorunur;
    };
    // No rates: 10 plus 20 % VAT is 12,00 a piece and 36,00 for 3.
    const Case cases[] = {
        { "no rates", 10, 3, 20, {}, u"0,00"_s, u"12,00"_s, u"36,00"_s, false },
        { "10 and 5 make 14.5 %",
          100,
          2,
          20,
          { 10, 5 },
          u"29,00"_s,
          u"102,60"_s,
          u"205,20"_s,
          true },
        // 2.43 net and 0.49 VAT, as the basket line stores it; the rounded unit price with VAT
        // (0.97) times 3 would be 2.91.
        { "total of the line, not of the rounded unit price",
          1,
          3,
          20,
          { 10, 10 },
          u"0,57"_s,
          u"0,97"_s,
          u"2,92"_s,
          true },
        { "rates summing to exactly 1 hide the row but apply",
          100,
          1,
          20,
          { 0.5, 0.5 },
          u"1,00"_s,
          u"118,80"_s,
          u"118,80"_s,
          false },
        { "negative rate is ignored",
          100,
          1,
          20,
          { -10 },
          u"0,00"_s,
          u"120,00"_s,
          u"120,00"_s,
          false },
        { "rates 3 and 4 count too",
          100,
          1,
          0,
          { 0, 0, 50, 50 },
          u"75,00"_s,
          u"25,00"_s,
          u"25,00"_s,
          true },
        { "thousands grouped", 1250, 2, 20, {}, u"0,00"_s, u"1.500,00"_s, u"3.000,00"_s, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto f = pencere(c.fiyat, c.adet, c.kdv, c.oranlar);
        f->show();
        EXPECT_EQ(f->indtutar()->text(), c.indtutar);
        EXPECT_EQ(f->kdvdahiltutar()->text(), c.kdvdahil);
        EXPECT_EQ(f->geneltutar()->text(), c.genel);
        EXPECT_EQ(f->indirimoran()->isVisible(), c.indirimGorunur);
        EXPECT_EQ(f->indtutar()->isVisible(), c.indirimGorunur);
    }
}

TEST_F(StokAyrinti, TypingRecomputesAndOnlyStaffMayTypePriceAndRates)
{
    struct Case
    {
        const char *name;
        int musteriTipi;
        bool panel;
        bool duzenlenir;
        bool panelGorunur;
    };
    // Kinds 1 and 2 may edit price and rates; GridPanel2 is shown only to them and only when the
    // panel flag is true.
    const Case cases[] = {
        { "dealer (0)", 0, true, false, false },
        { "staff (1)", 1, true, true, true },
        { "staff (2)", 2, true, true, true },
        { "staff in the campaign list", 2, false, true, false },
        { "kind 3", 3, true, false, false },
        { "kind 4", 4, true, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto f = pencere(10, 1, 20);
        f->KullaniciTipiniUygula(c.musteriTipi, c.panel);
        f->show();
        EXPECT_EQ(f->birimfiyat()->isReadOnly(), !c.duzenlenir);
        for (ParaKutusu *oran :
             { f->edindirim1(), f->edindirim2(), f->edindirim3(), f->edindirim4() })
            EXPECT_EQ(oran->isReadOnly(), !c.duzenlenir);
        EXPECT_EQ(f->GridPanel2()->isVisible(), c.panelGorunur);

        // The quantity can always be typed; its text is replaced because it starts selected.
        QTest::keyClicks(f->adet(), u"4"_s);
        EXPECT_EQ(f->adet()->text(), u"4"_s);
        // 10 with 20 % VAT is 12, times 4 is 48,00.
        EXPECT_EQ(f->geneltutar()->text(), u"48,00"_s);

        f->birimfiyat()->selectAll();
        QTest::keyClicks(f->birimfiyat(), u"25,5"_s);
        f->edindirim1()->selectAll();
        QTest::keyClicks(f->edindirim1(), u"10"_s);
        if (c.duzenlenir) {
            EXPECT_DOUBLE_EQ(f->birimfiyat()->value(), 25.5);
            EXPECT_DOUBLE_EQ(f->edindirim1()->value(), 10);
            EXPECT_EQ(f->kdvdahiltutar()->text(), u"27,54"_s); // 25.5 less 10 % is 22.95
            // 27,54 times the quantity 4 typed earlier.
            EXPECT_EQ(f->geneltutar()->text(), u"110,16"_s);
        } else {
            // In read-only boxes the keystrokes change nothing, so the amounts stay those of
            // quantity 4.
            EXPECT_DOUBLE_EQ(f->birimfiyat()->value(), 10);
            EXPECT_DOUBLE_EQ(f->edindirim1()->value(), 0);
            EXPECT_EQ(f->geneltutar()->text(), u"48,00"_s);
        }
    }
}

TEST_F(StokAyrinti, AmountFieldsRefuseWhatIsNotAnAmountAndRatesAbove100)
{
    auto f = pencere(10, 1, 20);
    f->KullaniciTipiniUygula(1, true);
    f->show();
    f->birimfiyat()->selectAll();
    // The minus sign and the letter are dropped, leaving 12.
    QTest::keyClicks(f->birimfiyat(), u"-1a2"_s);
    EXPECT_EQ(f->birimfiyat()->text(), u"12"_s);
    EXPECT_DOUBLE_EQ(f->birimfiyat()->value(), 12);
    f->edindirim1()->selectAll();
    // The third digit would make 150, above 100, so it is refused and 15 remains.
    QTest::keyClicks(f->edindirim1(), u"150"_s);
    EXPECT_EQ(f->edindirim1()->text(), u"15"_s);
    // Finishing the entry shows the value in the money format again.
    QTest::keyClick(f->edindirim1(), Qt::Key_Return);
    EXPECT_EQ(f->edindirim1()->text(), u"15,00"_s);
    // Return in a rate box does not close the window, unlike Return in the quantity box.
    EXPECT_TRUE(f->isVisible());
}

TEST_F(StokAyrinti, F4TakesTheStandardVatOffThePriceFromAnyAmountFieldForStaffOnly)
{
    struct Case
    {
        const char *alan;
        int musteriTipi;
        QString fiyat;
        QString kdvdahil;
        QString genel;
    };
    // A dealer's price is the server's whatever the window sends: F4 leaves it as it is.
    const Case cases[] = {
        { "birimfiyat", 1, u"100,00"_s, u"110,00"_s, u"220,00"_s },
        { "geneltutar", 2, u"100,00"_s, u"110,00"_s, u"220,00"_s },
        { "edindirim4", 1, u"100,00"_s, u"110,00"_s, u"220,00"_s },
        { "birimfiyat", 0, u"120,00"_s, u"132,00"_s, u"264,00"_s },
        { "kdvdahiltutar", 3, u"120,00"_s, u"132,00"_s, u"264,00"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.alan) + " kind " + std::to_string(c.musteriTipi));
        auto f = pencere(120, 2, 10);
        f->KullaniciTipiniUygula(c.musteriTipi, true);
        f->show();
        auto *kutu = f->findChild<ParaKutusu *>(QString::fromLatin1(c.alan));
        ASSERT_TRUE(kutu);
        kutu->setFocus();
        // Only a key release is sent, and the expected amounts show the window acts on it.
        QTest::keyRelease(kutu, Qt::Key_F4);
        EXPECT_EQ(f->birimfiyat()->text(), c.fiyat);
        EXPECT_EQ(f->kdvdahiltutar()->text(), c.kdvdahil);
        EXPECT_EQ(f->geneltutar()->text(), c.genel);
    }
}

TEST_F(StokAyrinti, F4GivesAPriceInKurusSoTheOpenerReadsThePriceShown)
{
    // 100 / 1.2 has no two-decimal form: the price becomes 83.33, and the amounts are those of
    // 1,000 pieces at 83.33, as the basket line will be stored.
    auto f = pencere(100, 1000, 20, { 10 });
    f->KullaniciTipiniUygula(1, true);
    f->show();
    // The window is made active before focus is set, so the key goes to the price box of the
    // active window.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->birimfiyat()->setFocus();
    QTest::keyRelease(f->birimfiyat(), Qt::Key_F4);

    // Compared exactly: the price is kept in whole kuruş, not as 83,333...
    EXPECT_EQ(f->birimfiyat()->value(), 83.33);
    EXPECT_EQ(f->birimfiyat()->text(), u"83,33"_s);
    // 83,33 less 10 % is 74,997 a piece; 1000 pieces give 83.330,00 gross and 74.997,00 net, so
    // the discount is 8.333,00.
    EXPECT_EQ(f->indtutar()->text(), u"8.333,00"_s);
    // 74,997 with 20 % VAT is 89,9964, shown as 90,00 a piece; the line is 74.997,00 plus
    // 14.999,40 VAT.
    EXPECT_EQ(f->kdvdahiltutar()->text(), u"90,00"_s);
    EXPECT_EQ(f->geneltutar()->text(), u"89.996,40"_s);

    f->adet()->setFocus();
    f->findChild<QPushButton *>(u"ParcaliTus1"_s)->click();
    // Accepting keeps the rounded price, so the window's opener reads 83,33.
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(f->birimfiyat()->value(), 83.33);
}

TEST_F(StokAyrinti, TypedRatesReplaceTheDiscountCaptionAndShowTheDiscountRow)
{
    auto f = pencere(441.68, 5, 20, { 20, 2 });
    f->indirimoran()->setText(u"İndirim: %20+2"_s);
    f->KullaniciTipiniUygula(1, true);
    f->show();
    f->edindirim1()->selectAll();
    QTest::keyClicks(f->edindirim1(), u"30"_s);
    // Typing a rate rewrites the caption from the four rates, replacing the 20 set on it before.
    EXPECT_EQ(f->indirimoran()->text(), u"İndirim: %30+2"_s);
    // 2.208,40 less 30 % and 2 %: 1.514,96 net, 302,99 VAT.
    EXPECT_EQ(f->indtutar()->text(), u"693,44"_s);
    EXPECT_EQ(f->geneltutar()->text(), u"1.817,95"_s);

    // A line without rates has no discount row until rates are typed.
    auto bos = pencere(100, 1, 20);
    bos->KullaniciTipiniUygula(2, true);
    bos->show();
    EXPECT_FALSE(bos->indirimoran()->isVisible());
    bos->edindirim2()->selectAll();
    QTest::keyClicks(bos->edindirim2(), u"2,5"_s);
    // Only rate 2 is set, and the caption shows it with a decimal comma and no empty rates.
    EXPECT_EQ(bos->indirimoran()->text(), u"İndirim: %2,5"_s);
    EXPECT_TRUE(bos->indirimoran()->isVisible());
    EXPECT_TRUE(bos->indtutar()->isVisible());
    // 100 less 2,5 % leaves 97,50, a discount of 2,50.
    EXPECT_EQ(bos->indtutar()->text(), u"2,50"_s);
}

TEST_F(StokAyrinti, EnterInTheQuantityAcceptsWithTheTypedQuantityButNotInThePrice)
{
    auto f = pencere(10, 1, 20);
    f->KullaniciTipiniUygula(1, true);
    f->show();
    // Return in the price box does not accept the window.
    QTest::keyClick(f->birimfiyat(), Qt::Key_Return);
    EXPECT_TRUE(f->isVisible());
    // The quantity text starts selected, so typing 7 replaces 1 instead of making 17.
    QTest::keyClicks(f->adet(), u"7"_s);
    QTest::keyClick(f->adet(), Qt::Key_Return);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(f->adet()->text().toInt(), 7);
}

TEST_F(StokAyrinti, ShowModalAnswersOkForSiparisEkleAndCancelOtherwise)
{
    struct Case
    {
        const char *name;
        const char *tus; // null: the window is closed
        int sonuc;
    };
    const Case cases[] = {
        { "Sipariş ekle", "ParcaliTus1", mrOk },
        { "Vazgeç", "ParcaliTus2", mrCancel },
        { "closed", nullptr, mrCancel },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto f = pencere(10, 1, 20);
        // The timer fires inside ShowModal's event loop after the window is up, while f and c are
        // still alive on this iteration.
        QTimer::singleShot(0, f.get(), [&f, &c] {
            if (c.tus)
                f->findChild<QPushButton *>(QString::fromLatin1(c.tus))->click();
            else
                f->close();
        });
        // A closed window counts as cancelled, like Vazgeç.
        EXPECT_EQ(f->ShowModal(), c.sonuc);
    }
}

TEST_F(StokAyrinti, KoliadetSetsStepMinimumAndValueAndAcceptingRoundsUpToWholePackages)
{
    Tstokayarinti f(nullptr, 5);
    // The package size 6 becomes the quantity's step, minimum and starting value.
    f.Setkoliadet(6);
    EXPECT_EQ(f.adet()->singleStep(), 6);
    EXPECT_EQ(f.adet()->minimum(), 6);
    EXPECT_EQ(f.adet()->value(), 6);
    f.show();
    f.adet()->setValue(13);
    f.ParcaliTus1()->click();
    // 13 pieces round up to three packages of 6, 18, when the window is accepted.
    EXPECT_EQ(f.adet()->value(), 18);
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(StokAyrinti, WindowCarriesItsCaptionLabelsAndControlNames)
{
    Tstokayarinti f(nullptr, 5);
    EXPECT_EQ(f.windowTitle(), u"Sepete Ekle"_s);
    EXPECT_EQ(f.stokno(), 5);
    const std::pair<const char *, QString> labels[] = {
        { "Label1", u"Adet:"_s },         { "Label2", u"Fiyat:"_s },
        { "indirimoran", u"İndirim:"_s }, { "Label3", u"KDV Dahil:"_s },
        { "sLabel6", u"Tutar:"_s },       { "barkodEtiket", u"Barkod:"_s },
        { "adiEtiket", u"Açıklama:"_s },  { "finishkodEtiket", u"Finish Kod:"_s },
        { "markaEtiket", u"Marka:"_s },   { "modelEtiket", u"Model:"_s },
        { "Labeledindirim2", u"İsk2"_s },
    };
    for (const auto &[name, text] : labels) {
        auto *label = f.findChild<QLabel *>(QString::fromLatin1(name));
        ASSERT_TRUE(label) << name;
        EXPECT_EQ(label->text(), text);
    }
    EXPECT_EQ(f.ParcaliTus1()->text(), u"Sipariş ekle"_s);
    EXPECT_EQ(f.ParcaliTus2()->text(), u"Vazgeç"_s);
    for (const char *name : { "barkod", "adi", "finishkod", "marka", "model", "Image1",
                              "AsyncResim1", "adet", "birimfiyat", "indtutar", "kdvdahiltutar",
                              "geneltutar", "edindirim1", "edindirim4", "GridPanel2" })
        EXPECT_TRUE(f.findChild<QWidget *>(QString::fromLatin1(name))) << name;
    // The price stays read-only until KullaniciTipiniUygula grants staff editing.
    EXPECT_TRUE(f.birimfiyat()->isReadOnly());
    EXPECT_EQ(f.adet()->value(), 1);
    // A new window starts at quantity 1 with at most 10000.
    EXPECT_EQ(f.adet()->maximum(), 10000);
}
