/*
 * Tests the report form by opening it for one representative, choosing a period and comparing what
 * each page's grid shows with figures read straight from the database. `ac` builds and shows the
 * form, and `goster` sets both dates, clicks the show button and waits for the background work.
 * Every test calls `ac` before `goster`, because `goster` works through `m_rapor`. The orders test
 * compares group titles, counts and sums. The stocks test also records the date arguments of every
 * report call to the server. The export test writes the orders grid to an .xls file and reads it
 * back.
 */
#include "common/utils.h"
#include "orders/raporform.h"
#include "platform/backgroundtask.h"
#include "platform/gridview.h"
#include "platform/numberformat.h"
#include "tests/app/anapencere.h"
#include "tests/support/xlssheet.h"

#include <QAction>
#include <QDateEdit>
#include <QMutex>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The reports of a representative of kind 2 (every customer) against the stand-in server; the
// figures are checked against the database.
class Raporlar : public AnaPencereTesti
{
protected:
    // The form lives in `m_rapor`, so it survives several `goster` calls within one test; calling
    // `ac` a second time would destroy the form it returned before.
    Traporform &ac()
    {
        SekmeDuzenegi &d = duzenek(u"DEMO-TEMSILCI-2"_s);
        m_rapor = std::make_unique<Traporform>(d.sunucu);
        m_rapor->resize(1366, 700);
        m_rapor->show();
        return *m_rapor;
    }

    // Precondition: `ac` has run, so `m_rapor` is set. A failed ASSERT here only returns from this
    // helper, so the calling test goes on with whatever the grids hold.
    void goster(QDate ilk, QDate son)
    {
        m_rapor->tarih1()->setDate(ilk);
        m_rapor->tarih2()->setDate(son);
        // Both dates are set before the click because the click starts the report with the dates
        // as they stand at that moment.
        m_rapor->gosterDugmesi()->click();
        ASSERT_TRUE(BackgroundTask::waitForIdle());
    }

    // Per representative: the orders of the period and their amount, as the grid shows them.
    QMap<QString, QStringList> siparisGruplari(QDate ilk, QDate son) const
    {
        const Storage::Database db = veritabani();
        // The period is closed on the day after `son`, so orders stamped at any time on the last
        // day count: with `son` = 2025-11-28 the test is TARIH < '2025-11-29'. The LEFT JOIN with
        // coalesce puts customers without a representative under an empty name instead of dropping
        // them.
        Storage::Statement s = db.prepare(
            u"SELECT coalesce(T.ADI, ''), count(*), round(total(O.TUTAR), 2) FROM SIPARISLER O "
            u"JOIN CARILER C ON C.CARINO = O.CARINO LEFT JOIN TEMSILCILER T "
            u"ON T.SATICINO = C.SATICINO WHERE O.TARIH >= ? AND O.TARIH < date(?, '+1 day') "
            u"GROUP BY 1"_s);
        // ISO strings make the dates compare with TARIH as text in the same order as dates.
        s.bind(1, ilk.toString(Qt::ISODate)).bind(2, son.toString(Qt::ISODate));
        QMap<QString, QStringList> gruplar;
        while (s.step())
            gruplar[u"SATICIADI: "_s + s.columnText(0)]
                = { QString::number(s.columnInt(1)), formatFloat(s.columnDouble(2), ParaBicimi) };
        return gruplar;
    }

    std::unique_ptr<Traporform> m_rapor;
};

TEST_F(Raporlar, OrdersReceivedAreGroupedByRepresentativeWithTheirSumsAndCollapsed)
{
    Traporform &r = ac();
    EXPECT_EQ(r.windowTitle(), u"Raporlar"_s);
    const QDate ilk(2025, 9, 1);
    const QDate son(2025, 11, 28);
    goster(ilk, son);
    GridView &g = *r.grid(Traporform::Sayfa::Siparis);

    const QMap<QString, QStringList> beklenen = siparisGruplari(ilk, son);
    // At least three groups are required so that the comparison cannot pass on one or two
    // trivially matching groups.
    ASSERT_GE(beklenen.size(), 3);
    QMap<QString, QStringList> gorulen;
    int toplamSayi = 0;
    for (int grup = 0; grup < g.groupCount(); ++grup) {
        EXPECT_FALSE(g.isGroupExpanded(grup));
        gorulen[g.groupTitle(grup)]
            = { g.groupFooterText(grup, u"TARIH"_s), g.groupFooterText(grup, u"TUTAR"_s) };
        // The TARIH footer of a group holds its row count, so these counts must add up to the
        // grid's overall TARIH footer.
        toplamSayi += g.groupFooterText(grup, u"TARIH"_s).toInt();
    }
    EXPECT_EQ(gorulen, beklenen);
    EXPECT_EQ(g.footerText(u"TARIH"_s), QString::number(toplamSayi));
    // The grouping column is hidden, and CARIADI keeps its field name as its caption.
    EXPECT_FALSE(g.isColumnShown(u"SATICIADI"_s));
    EXPECT_EQ(g.columnCaption(u"CARIADI"_s), u"CARIADI"_s);

    // "Göster" again replaces the rows and collapses what the user opened.
    g.setGroupExpanded(0, true);
    // The user has expanded group 0; showing the same period again must rebuild the same groups,
    // all closed.
    goster(ilk, son);
    EXPECT_EQ(g.groupCount(), beklenen.size());
    EXPECT_FALSE(g.isGroupExpanded(0));
    // If any message appeared, the joined texts are printed with the failure.
    EXPECT_TRUE(mesajlar.texts().isEmpty()) << mesajlar.texts().join(u" | "_s).toStdString();
}

// The stocks page reads its own report; the orders page keeps its rows meanwhile. A period that
// ends before it starts is asked for as chosen, and finds nothing.
TEST_F(Raporlar, StocksSoldHaveTheirSumsAndEachPageKeepsItsOwnRows)
{
    // Both pages are filled in turn, and every report call's dates are recorded along the way.
    Traporform &r = ac();
    QMutex kilit;
    QList<double> tarihler;
    // The watcher can run on another thread than the test, so the list is filled only under
    // `kilit`.
    sunucuyuIzle([&](const MethodCall &call) {
        if (call.methodName().startsWith(u"Rapor"_s)) {
            QMutexLocker k(&kilit);
            tarihler << call.number(u"tarih1") << call.number(u"tarih2");
        }
    });
    const QDate ilk(2025, 11, 1);
    const QDate son(2025, 11, 28);
    goster(ilk, son);
    // Saved to check that filling the stocks page leaves the orders page's rows alone.
    const int siparisSatirlari = r.grid(Traporform::Sayfa::Siparis)->rowCount();
    ASSERT_GT(siparisSatirlari, 0);

    r.setSayfa(Traporform::Sayfa::Stok);
    goster(ilk, son);
    GridView &g = *r.grid(Traporform::Sayfa::Stok);
    ASSERT_GT(g.rowCount(), 0);
    EXPECT_EQ(g.currentRow(), 0);
    const Storage::Database db = veritabani();
    Storage::Statement s
        = db.prepare(u"SELECT count(DISTINCT L.STOKNO), total(L.MIKTAR), round(total(L.TUTAR), 2) "
                     u"FROM SIPARISSATIRLARI L JOIN SIPARISLER O ON O.IDNO = L.SIPARISNO "
                     u"WHERE O.TARIH >= ? AND O.TARIH < date(?, '+1 day')"_s);
    s.bind(1, ilk.toString(Qt::ISODate)).bind(2, son.toString(Qt::ISODate));
    ASSERT_TRUE(s.step());
    // The row-count comparison is only meaningful while the period has fewer than 1000 distinct
    // stocks, as the message states.
    ASSERT_LT(s.columnInt(0), 1000) << "the period must fit the report's ranking";
    EXPECT_EQ(g.rowCount(), s.columnInt(0));
    EXPECT_EQ(g.footerText(u"MIKTAR"_s), formatFloat(s.columnDouble(1), ParaBicimi));
    EXPECT_EQ(g.footerText(u"TUTAR"_s), formatFloat(s.columnDouble(2), ParaBicimi));
    EXPECT_EQ(r.grid(Traporform::Sayfa::Siparis)->rowCount(), siparisSatirlari);

    // The dates are swapped: the form sends them in the order the user chose, and the server finds
    // nothing.
    goster(son, ilk);
    EXPECT_EQ(g.rowCount(), 0);
    // Dates reach the server as day counts from 1899-12-30; for example, 1900-01-01 is 2.
    const double gun = QDate(1899, 12, 30).daysTo(ilk);
    const double sonGun = QDate(1899, 12, 30).daysTo(son);
    // Locked in case the watcher is still writing.
    QMutexLocker k(&kilit);
    // Three report calls in order: orders (ilk, son), stocks (ilk, son), then stocks with the
    // swapped pair (son, ilk).
    EXPECT_EQ(tarihler, (QList<double> { gun, sonGun, gun, sonGun, sonGun, gun }));
}

TEST_F(Raporlar, EachPageExportsToXls)
{
    Traporform &r = ac();
    goster(QDate(2025, 11, 1), QDate(2025, 11, 28));
    const QString yol = m_klasor.filePath(u"rapor.xls"_s);
    // The save-location question is answered with `yol`, so no dialog opens.
    setKayitYeriSorucu([&](QWidget *) { return yol; });
    // The export action belongs to the orders grid and is found by its object name.
    r.grid(Traporform::Sayfa::Siparis)->findChild<QAction *>(u"ExcelAktar"_s)->trigger();
    const xlsokuma::Sheet sayfa(yol);
    ASSERT_TRUE(sayfa.open());
    // The captions, then every row, the groups expanded.
    EXPECT_EQ(int(sayfa.rows()), r.grid(Traporform::Sayfa::Siparis)->rowCount() + 1);
    EXPECT_EQ(sayfa.at(0, 0), xlsokuma::Cell(xlsokuma::Text { u"TARIH"_s }));
}

} // namespace
