/*
 * Tests the account statement tab. Two rules are checked first with no window: the running balance
 * and its side letter, recomputed over a data set, and the document kind derived from a movement's
 * type name. The fixture builds the tab for the demo dealer, waits for its background load, and
 * passes every dialog the tab shows to the hook in m_gosterilince. ac then picks a movement row by
 * type name and opens its document. sekme must run before ac, because ac reads m_sekme, which only
 * sekme sets.
 */
#include "app/cariekstre.h"
#include "common/belgeac.h"
#include "common/parabicimi.h"
#include "orders/evrakfatura.h"
#include "orders/evrakparcalari.h"
#include "orders/evraktahsilat.h"
#include "platform/core/numberformat.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/gridview.h"
#include "tests/app/anapencere.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each row is appended with a balance of 999 and side "X", so the checks pass only if
// BakiyeHesapla rewrites both from BORC and ALACAK in row order. For example, a debit of 100 and
// then a credit of 30 gives 70 on side "B".
TEST(CariEkstreKurallari, TheRunningBalanceAndItsSideInTheServersOrder)
{
    struct Hareket
    {
        double borc;
        double alacak;
        double bakiye;
        const char *taraf;
    };
    // Each expected balance is built with the same double arithmetic as a plain running sum, so
    // EXPECT_DOUBLE_EQ holds only if nothing is rounded. Per the table, a positive balance has
    // side "B", a negative one "A", and one shown as zero a space.
    const Hareket hareketler[] = {
        { 100, 0, 100, "B" },
        { 0, 30, 70, "B" },
        { 0, 70, 0, " " },
        { 0, 10, -10, "A" },
        { 10.1, 0, -10 + 10.1, "B" }, // no rounding on the way
        // Back to zero but for the binary remainder of the decimals: shown 0,00, no side.
        { 0.2, 0, -10 + 10.1 + 0.2, "B" },
        { 0, 0.3, -10 + 10.1 + 0.2 - 0.3, " " },
    };
    ClientDataSet ekstre;
    ekstre.CreateDataSet({ { u"BORC"_s, FieldType::Float },
                           { u"ALACAK"_s, FieldType::Float },
                           { u"BAKIYE"_s, FieldType::Float },
                           { u"D"_s, FieldType::String } });
    for (const Hareket &h : hareketler) {
        ekstre.Append();
        ekstre.FieldByName(u"BORC"_s)->SetAsFloat(h.borc);
        ekstre.FieldByName(u"ALACAK"_s)->SetAsFloat(h.alacak);
        // What the server wrote there is overwritten.
        ekstre.FieldByName(u"BAKIYE"_s)->SetAsFloat(999);
        ekstre.FieldByName(u"D"_s)->SetAsString(u"X"_s);
        ekstre.Post();
    }
    // One call covers the whole set; the cursor is then put back on the first row, because the
    // loop below walks forward with Next in the table's order.
    CariEkstre::BakiyeHesapla(ekstre);
    ekstre.First();
    for (const Hareket &h : hareketler) {
        SCOPED_TRACE(h.bakiye);
        EXPECT_DOUBLE_EQ(ekstre.FieldByName(u"BAKIYE"_s)->AsFloat(), h.bakiye);
        EXPECT_EQ(ekstre.FieldByName(u"D"_s)->AsString(), QString::fromLatin1(h.taraf));
        ekstre.Next();
    }
}

// Per these cases, kind 1 needs the exact text "Tahsilat" or "Tediye", and kind 2 takes any name
// containing "Fatura" with a capital F. Everything else, including a null string, gives 0.
TEST(CariEkstreKurallari, TheDocumentKindFromTheMovementsTypeName)
{
    const std::pair<QString, int> durumlar[] = {
        { u"Tahsilat"_s, 1 },
        { u"Tediye"_s, 1 },
        { u"Satış Faturası"_s, 2 },
        { u"Fatura"_s, 2 },
        { u"İade Faturası (Alış)"_s, 2 },
        { u"Tahsilat Makbuzu"_s, 0 }, // only the exact text counts
        { u"tahsilat"_s, 0 },
        { u"satış faturası"_s, 0 }, // "Fatura" with a capital F only
        { u" Tediye"_s, 0 },
        { u"Virman"_s, 0 },
        { QString(), 0 },
    };
    for (const auto &[turAdi, tur] : durumlar)
        EXPECT_EQ(EvrakTuruBul(turAdi), tur) << turAdi.toStdString();
}

class CariEkstreTesti : public AnaPencereTesti
{
protected:
    void SetUp() override
    {
        AnaPencereTesti::SetUp();
        // The receipts go to the documents folder of a home of the test's own.
        m_eskiEv = qgetenv("HOME");
        qputenv("HOME", m_ev.path().toUtf8());
        // Opening a document only records its path and reports success, so a test can check which
        // receipt would have been opened.
        setBelgeAcici([this](const QString &yol) {
            m_acilanlar << yol;
            return true;
        });
    }

    void TearDown() override
    {
        // The opener is cleared first so nothing later calls a lambda that captures this finished
        // fixture.
        setBelgeAcici({});
        qputenv("HOME", m_eskiEv);
        AnaPencereTesti::TearDown();
    }

    CariEkstre &sekme()
    {
        SekmeDuzenegi &d = duzenek(u"DEMO-BAYI-1"_s);
        m_sekme = &d.kur<CariEkstre>(SekmeKimligi::CariEkstre);
        // The hook is read each time a dialog is shown, so a test can set m_gosterilince after
        // sekme returns and still see the dialogs that ac opens.
        dialoglar.every<QDialog>([this](QDialog &p) {
            if (m_gosterilince)
                m_gosterilince(p);
        });
        d.etkinlestir(SekmeKimligi::CariEkstre);
        // Activating the tab starts a background load; waiting makes sure the grid rows exist
        // before ac searches them.
        EXPECT_TRUE(BackgroundTask::waitForIdle());
        return *m_sekme;
    }

    // Focuses the first movement of the type and opens its document.
    int ac(const QString &turAdi)
    {
        GridView &grid = *m_sekme->grid();
        // The first row whose TURADI matches wins. Its IDNO is returned so the caller can find the
        // record in the database; 0 with a test failure means no row matched.
        for (int r = 0; r < grid.rowCount(); ++r) {
            if (grid.cellValue(r, u"TURADI"_s).toString() == turAdi) {
                grid.setCurrentRow(r);
                // H1Click opens the focused row's document, and the hook runs inside it while the
                // dialog is shown; the wait lets that dialog's own loads finish.
                m_sekme->H1Click();
                EXPECT_TRUE(BackgroundTask::waitForIdle());
                return grid.cellValue(r, u"IDNO"_s).toInt();
            }
        }
        ADD_FAILURE() << "no " << turAdi.toStdString();
        return 0;
    }

    QTemporaryDir m_ev;
    QByteArray m_eskiEv;
    QStringList m_acilanlar;
    CariEkstre *m_sekme = nullptr;
    // Called with each dialog while it is shown; if left empty, the dialogs are not inspected.
    std::function<void(QDialog &)> m_gosterilince;
};

TEST_F(CariEkstreTesti, TheTabShowsEveryMovementWithTheBalanceOfTheDatabase)
{
    SekmeDuzenegi &d = duzenek(u"DEMO-BAYI-1"_s);
    CariEkstre &sekme = d.kur<CariEkstre>(SekmeKimligi::CariEkstre);
    // The window is given a fixed size so the checks that cell and footer text fits are made at a
    // known width.
    d.pencere.resize(1366, 700);
    d.pencere.show();
    d.etkinlestir(SekmeKimligi::CariEkstre);
    ASSERT_TRUE(BackgroundTask::waitForIdle());

    const Storage::Database db = veritabani();
    Storage::Statement s
        = db.prepare(u"SELECT count(*), round(total(BORC) - total(ALACAK), 2) FROM CARIHAREKETLER "
                     u"WHERE CARINO = 1"_s);
    ASSERT_TRUE(s.step());
    GridView &grid = *sekme.grid();
    ASSERT_GT(s.columnInt(0), 0);
    EXPECT_EQ(grid.rowCount(), s.columnInt(0));
    const int son = grid.rowCount() - 1;
    // The last row's running balance covers every movement, so it must match total debit minus
    // credit rounded to two decimals, within half a cent.
    EXPECT_NEAR(grid.cellValue(son, u"BAKIYE"_s).toDouble(), s.columnDouble(1), 0.005);
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (const QString &alan : { u"TARIH"_s, u"BORC"_s, u"ALACAK"_s, u"BAKIYE"_s })
            EXPECT_TRUE(grid.cellTextFits(r, alan)) << alan.toStdString() << " row " << r;
    }
    EXPECT_TRUE(grid.footerTextFits(u"BORC"_s));
    EXPECT_TRUE(grid.footerTextFits(u"ALACAK"_s));
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

// The invoice dialog's line count, document number and grand total must match the FATURALAR row
// whose id the opened movement carries. The total is compared as text formatted with ParaBicimi.
TEST_F(CariEkstreTesti, AnInvoiceOpensWithItsLinesAndTheDocumentsOwnTotals)
{
    sekme();
    int satirlar = -1;
    QString genel, evrakNo;
    m_gosterilince = [&](QDialog &p) {
        auto *fatura = qobject_cast<Tayrinti_fatura *>(&p);
        ASSERT_NE(fatura, nullptr);
        satirlar = fatura->grid()->rowCount();
        genel = fatura->toplamlar().geneltoplaml->text();
        evrakNo = fatura->evrakno()->text();
    };
    const int idno = ac(u"Satış Faturası"_s);

    const Storage::Database db = veritabani();
    Storage::Statement s = db.prepare(
        u"SELECT (SELECT count(*) FROM FATURASATIRLARI WHERE FATURANO = F.IDNO), F.KDVDAHIL, "
        u"F.EVRAKNO FROM FATURALAR F WHERE F.IDNO = ?"_s);
    s.bind(1, idno);
    ASSERT_TRUE(s.step());
    EXPECT_EQ(satirlar, s.columnInt(0));
    EXPECT_EQ(genel, formatFloat(s.columnDouble(1), ParaBicimi));
    EXPECT_EQ(evrakNo, s.columnText(2));
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

// The receipt of a web payment: kept only when it arrived exactly as large as announced (also
// when that is a whole number of 1024-byte blocks); a receipt saved before stays until then.
TEST_F(CariEkstreTesti, AWebPaymentsReceiptIsSavedWholeOrNotAtAll)
{
    struct Durum
    {
        const char *ad;
        int boy; // what the server announces; -1: the stand-in server's own receipt
        int gonderilen; // bytes sent
        bool kaydedilir;
    };
    const Durum durumlar[] = {
        { "the server's receipt", -1, 0, true },
        { "two whole blocks", 2048, 2048, true },
        { "announced larger", 3000, 2048, false },
        { "announced smaller", 1000, 2048, false },
        { "empty", 0, 0, false },
    };
    sekme();
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        mesajlar.clear();
        m_acilanlar.clear();
        // For a size of 0 or more, only SAnalPosPdfVer gets a replaced reply: the announced size
        // as an out value and gonderilen bytes of 'P'. Other methods are left to the default
        // server.
        if (d.boy >= 0) {
            sunucuYerineCevapla([d](MethodCall &call) {
                if (call.methodName() != u"SAnalPosPdfVer"_s)
                    return false;
                call.setOut(u"boy", qint64(d.boy));
                call.setResultStream(QByteArray(d.gonderilen, 'P'));
                return true;
            });
        }
        QString yol;
        QByteArray onceki;
        // The file is read before the click, so a failed fetch can be shown to have left it byte
        // for byte as it was.
        m_gosterilince = [&](QDialog &p) {
            auto *tahsilat = qobject_cast<Tayrinti_tahsilat *>(&p);
            ASSERT_NE(tahsilat, nullptr);
            ASSERT_TRUE(tahsilat->belgeyaz()->isVisibleTo(tahsilat));
            yol = Tayrinti_tahsilat::MakbuzYolu(tahsilat->sirano());
            QFile f(yol);
            if (f.open(QIODevice::ReadOnly))
                onceki = f.readAll();
            tahsilat->belgeyaz()->click();
            // The window is open, as it would be in its own loop: the fetch ends inside it.
            ASSERT_FALSE(tahsilat->belgeyaz()->isEnabled());
            ASSERT_TRUE(QTest::qWaitFor([&] { return tahsilat->belgeyaz()->isEnabled(); }, 30000));
        };
        ac(u"Tahsilat"_s);
        // The override is removed so it cannot answer calls in the next case.
        sunucuYerineCevapla({});
        QFile dosya(yol);
        // A failing case relies on a file that an earlier successful case saved, so the successful
        // cases must stay first in durumlar.
        ASSERT_TRUE(d.kaydedilir || dosya.exists()) << "the earlier receipt stays";
        ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
        const QByteArray icerik = dosya.readAll();
        if (d.kaydedilir) {
            EXPECT_EQ(m_acilanlar, QStringList { yol });
            EXPECT_TRUE(mesajlar.texts().isEmpty());
            if (d.boy < 0)
                EXPECT_TRUE(icerik.startsWith("%PDF"));
            else
                EXPECT_EQ(icerik, QByteArray(d.gonderilen, 'P'));
        } else {
            EXPECT_TRUE(m_acilanlar.isEmpty());
            EXPECT_EQ(icerik, onceki);
            // A failed fetch shows exactly one message and opens nothing.
            ASSERT_EQ(mesajlar.count(), 1);
            EXPECT_TRUE(mesajlar.texts().front().startsWith(u"Ödeme makbuzu alınamadı"_s));
        }
    }
}

// Every web payment row is deleted first, so the collection opened below has none. The scope keeps
// the database handle only for the delete.
TEST_F(CariEkstreTesti, ACollectionWithoutAWebPaymentHasNoReceiptButton)
{
    {
        Storage::Database db = veritabani();
        db.execute(u"DELETE FROM SANALPOSODEMELERI"_s);
    }
    sekme();
    bool dugmeVar = true;
    int satirlar = -1;
    m_gosterilince = [&](QDialog &p) {
        auto *tahsilat = qobject_cast<Tayrinti_tahsilat *>(&p);
        ASSERT_NE(tahsilat, nullptr);
        dugmeVar = tahsilat->belgeyaz()->isVisibleTo(tahsilat);
        satirlar = tahsilat->grid()->rowCount();
    };
    ac(u"Tahsilat"_s);
    EXPECT_FALSE(dugmeVar);
    // The collection still shows its lines even though it has no receipt button.
    EXPECT_GT(satirlar, 0);
}

} // namespace
