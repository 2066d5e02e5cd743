/*
 * Drives the report form and the date dialog through their widgets and checks the grids against
 * queries on the test database. Each report test opens a fresh form with ac. goster then sets both
 * date edits, clicks the show button and waits for background work, so the grids are read only
 * after the answer arrives. Tests that check dates record each server method whose name starts
 * with Rapor through sunucuyuIzle, sharing that list with the test body under kilit. Messages
 * shown to the user collect in mesajlar.
 */
#include "common/parabicimi.h"
#include "orders/raporform.h"
#include "orders/tarihsec.h"
#include "platform/core/numberformat.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/gridview.h"
#include "tests/app/anapencere.h"
#include "tests/support/xlssheet.h"

#include <QAction>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The reports of a representative of kind 2 (every customer) against the stand-in server; the
// figures are checked against the database.
class Raporlar : public AnaPencereTesti
{
protected:
    // Each call builds a new form on the server that duzenek gives for DEMO-TEMSILCI-2. Assigning
    // m_rapor destroys any earlier form, and the fixed size and show lay the grids out before they
    // are read.
    Traporform &ac()
    {
        SekmeDuzenegi &d = duzenek(u"DEMO-TEMSILCI-2"_s);
        m_rapor = std::make_unique<Traporform>(d.sunucu);
        m_rapor->resize(1366, 700);
        m_rapor->show();
        return *m_rapor;
    }

    void goster(QDate ilk, QDate son)
    {
        m_rapor->tarih1()->setDate(ilk);
        m_rapor->tarih2()->setDate(son);
        m_rapor->gosterDugmesi()->click();
        // ASSERT_TRUE in this void helper only returns from the helper, so the calling test goes
        // on if waiting fails; the failure is still recorded.
        ASSERT_TRUE(BackgroundTask::waitForIdle());
    }

    // Per representative: the orders of the period and their amount, as the grid shows them.
    QMap<QString, QStringList> siparisGruplari(QDate ilk, QDate son) const
    {
        // Groups the period's orders by representative name, and coalesce puts customers without a
        // representative under an empty name. The upper bound date(son, '+1 day') with < keeps
        // every time on the last day: for 2025-11-28 the test is TARIH < '2025-11-29'. SQLite's
        // total gives 0.0 rather than null. The key prefix and the ParaBicimi format match the way
        // the grid writes group titles and footers.
        const Storage::Database db = veritabani();
        Storage::Statement s = db.prepare(
            u"SELECT coalesce(T.ADI, ''), count(*), round(total(O.TUTAR), 2) FROM SIPARISLER O "
            u"JOIN CARILER C ON C.CARINO = O.CARINO LEFT JOIN TEMSILCILER T "
            u"ON T.SATICINO = C.SATICINO WHERE O.TARIH >= ? AND O.TARIH < date(?, '+1 day') "
            u"GROUP BY 1"_s);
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
    // At least three groups stop the comparison below from passing on a near-empty period.
    ASSERT_GE(beklenen.size(), 3);
    QMap<QString, QStringList> gorulen;
    int toplamSayi = 0;
    // Each group starts collapsed; its TARIH footer holds the group's order count and its TUTAR
    // footer the summed amount, the same pair siparisGruplari builds.
    for (int grup = 0; grup < g.groupCount(); ++grup) {
        EXPECT_FALSE(g.isGroupExpanded(grup));
        gorulen[g.groupTitle(grup)]
            = { g.groupFooterText(grup, u"TARIH"_s), g.groupFooterText(grup, u"TUTAR"_s) };
        toplamSayi += g.groupFooterText(grup, u"TARIH"_s).toInt();
    }
    EXPECT_EQ(gorulen, beklenen);
    // The grand TARIH footer must equal the group counts added up.
    EXPECT_EQ(g.footerText(u"TARIH"_s), QString::number(toplamSayi));
    EXPECT_FALSE(g.isColumnShown(u"SATICIADI"_s));
    EXPECT_EQ(g.columnCaption(u"CARIADI"_s), u"CARIADI"_s);

    // "Göster" again replaces the rows and collapses what the user opened.
    g.setGroupExpanded(0, true);
    goster(ilk, son);
    EXPECT_EQ(g.groupCount(), beklenen.size());
    EXPECT_FALSE(g.isGroupExpanded(0));
    EXPECT_TRUE(mesajlar.texts().isEmpty()) << mesajlar.texts().join(u" | "_s).toStdString();
}

// The stocks page reads its own report; the orders page keeps its rows meanwhile. A period that
// ends before it starts is asked for as chosen, and finds nothing.
TEST_F(Raporlar, StocksSoldHaveTheirSumsAndEachPageKeepsItsOwnRows)
{
    Traporform &r = ac();
    QMutex kilit;
    QList<double> tarihler;
    // Each report call records its two date arguments in order, so the list grows by one pair per
    // request.
    sunucuyuIzle([&](const MethodCall &call) {
        if (call.methodName().startsWith(u"Rapor"_s)) {
            QMutexLocker k(&kilit);
            tarihler << call.number(u"tarih1") << call.number(u"tarih2");
        }
    });
    const QDate ilk(2025, 11, 1);
    const QDate son(2025, 11, 28);
    goster(ilk, son);
    // Kept to show that the stock request below leaves the orders page's rows alone.
    const int siparisSatirlari = r.grid(Traporform::Sayfa::Siparis)->rowCount();
    ASSERT_GT(siparisSatirlari, 0);

    r.setSayfa(Traporform::Sayfa::Stok);
    goster(ilk, son);
    GridView &g = *r.grid(Traporform::Sayfa::Stok);
    ASSERT_GT(g.rowCount(), 0);
    EXPECT_EQ(g.currentRow(), 0);
    const Storage::Database db = veritabani();
    // The stock page should have one row per distinct stock sold in the period, with footers
    // summing quantity and amount, under the same date bounds as siparisGruplari.
    Storage::Statement s
        = db.prepare(u"SELECT count(DISTINCT L.STOKNO), total(L.MIKTAR), round(total(L.TUTAR), 2) "
                     u"FROM SIPARISSATIRLARI L JOIN SIPARISLER O ON O.IDNO = L.SIPARISNO "
                     u"WHERE O.TARIH >= ? AND O.TARIH < date(?, '+1 day')"_s);
    s.bind(1, ilk.toString(Qt::ISODate)).bind(2, son.toString(Qt::ISODate));
    ASSERT_TRUE(s.step());
    ASSERT_LT(s.columnInt(0), 1000) << "the period must fit the report's ranking";
    EXPECT_EQ(g.rowCount(), s.columnInt(0));
    EXPECT_EQ(g.footerText(u"MIKTAR"_s), formatFloat(s.columnDouble(1), ParaBicimi));
    EXPECT_EQ(g.footerText(u"TUTAR"_s), formatFloat(s.columnDouble(2), ParaBicimi));
    EXPECT_EQ(r.grid(Traporform::Sayfa::Siparis)->rowCount(), siparisSatirlari);

    goster(son, ilk);
    EXPECT_EQ(g.rowCount(), 0);
    // Server dates are day numbers counted from 1899-12-30, the form in which call.number gives
    // them.
    const double gun = QDate(1899, 12, 30).daysTo(ilk);
    const double sonGun = QDate(1899, 12, 30).daysTo(son);
    QMutexLocker k(&kilit);
    // One pair per click: the orders page, then the stock page, then the reversed request with son
    // first; no request is sent twice or swapped.
    EXPECT_EQ(tarihler, (QList<double> { gun, sonGun, gun, sonGun, sonGun, gun }));
}

TEST_F(Raporlar, EachPageExportsToXls)
{
    Traporform &r = ac();
    goster(QDate(2025, 11, 1), QDate(2025, 11, 28));
    const QString yol = m_klasor.filePath(u"rapor.xls"_s);
    // Answers the next file dialog with yol, so the export writes there without user input.
    dialoglar.nextFileName(yol);
    r.grid(Traporform::Sayfa::Siparis)->findChild<QAction *>(u"ExcelAktar"_s)->trigger();
    const xlsokuma::Sheet sayfa(yol);
    ASSERT_TRUE(sayfa.open());
    // The captions, then every row, the groups expanded.
    EXPECT_EQ(int(sayfa.rows()), r.grid(Traporform::Sayfa::Siparis)->rowCount() + 1);
    EXPECT_EQ(sayfa.at(0, 0), xlsokuma::Cell(xlsokuma::Text { u"TARIH"_s }));
}

// A date typed into the fields is the date asked for; one that does not read as a date is
// pointed out and nothing is asked.
TEST_F(Raporlar, TypedDatesAreTheDatesAsked)
{
    Traporform &r = ac();
    QMutex kilit;
    QList<double> tarihler;
    sunucuyuIzle([&](const MethodCall &call) {
        if (call.methodName().startsWith(u"Rapor"_s)) {
            QMutexLocker k(&kilit);
            tarihler << call.number(u"tarih1") << call.number(u"tarih2");
        }
    });
    // Types as a user would: focus arrives by Tab, qWait(1) lets the focus event be handled before
    // the keys, and the closing Tab leaves the field so the typed text is taken as the date.
    const auto yaz = [](QWidget *alan, const QString &metin) {
        alan->setFocus(Qt::TabFocusReason);
        QTest::qWait(1);
        QTest::keyClicks(alan, metin);
        QTest::keyClick(alan, Qt::Key_Tab);
    };
    yaz(r.tarih1(), u"01.11.2025"_s);
    yaz(r.tarih2(), u"28.11.2025"_s);
    r.gosterDugmesi()->click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    const double gun = QDate(1899, 12, 30).daysTo(QDate(2025, 11, 1));
    const double sonGun = QDate(1899, 12, 30).daysTo(QDate(2025, 11, 28));
    {
        QMutexLocker k(&kilit);
        EXPECT_EQ(tarihler, (QList<double> { gun, sonGun }));
        // Cleared so the invalid attempt below can show that no request was sent.
        tarihler.clear();
    }
    EXPECT_GT(r.grid(Traporform::Sayfa::Siparis)->rowCount(), 0);
    EXPECT_TRUE(mesajlar.texts().isEmpty()) << mesajlar.texts().join(u" | "_s).toStdString();

    // November has no 31st, so this text does not read as a date.
    yaz(r.tarih2(), u"31.11.2025"_s);
    r.gosterDugmesi()->click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(mesajlar.texts(), QStringList { u"Lütfen geçerli bir tarih giriniz !"_s });
    // Focus returns to the faulty field.
    EXPECT_TRUE(r.tarih2()->hasFocus());
    QMutexLocker k(&kilit);
    EXPECT_TRUE(tarihler.isEmpty());
}

// "Tarih Seç" gives back the dates typed into it; both labels read "Tarih 1:", as the dealers know
// the window. "Seç" with a date that does not read as one points it out and stays open.
TEST_F(Raporlar, TarihSecGivesBackTheTypedDates)
{
    Ttarihsec t;
    t.show();
    // The first date field should hold focus once the dialog is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    EXPECT_EQ(t.findChild<QLabel *>(u"Label1"_s)->text(), u"Tarih 1:"_s);
    EXPECT_EQ(t.Label2()->text(), u"Tarih 1:"_s);
    QWidget *ilk = t.DateTimePicker1();
    QWidget *son = t.DateTimePicker2();
    EXPECT_TRUE(ilk->hasFocus());
    QTest::qWait(1);
    QTest::keyClicks(ilk, u"01.11.2025"_s);
    QTest::keyClick(ilk, Qt::Key_Tab);
    QTest::qWait(1);
    // A month of 13 makes the second date unreadable.
    QTest::keyClicks(son, u"1.13.2025"_s);
    t.findChild<QPushButton *>(u"Button1"_s)->click();
    EXPECT_EQ(mesajlar.texts(), QStringList { u"Lütfen geçerli bir tarih giriniz !"_s });
    EXPECT_TRUE(t.isVisible());
    EXPECT_TRUE(son->hasFocus());

    QTest::qWait(1);
    QTest::keyClicks(son, u"15.12.2025"_s);
    // Return accepts the dialog once both dates read correctly.
    QTest::keyClick(son, Qt::Key_Return);
    EXPECT_EQ(t.result(), QDialog::Accepted);
    EXPECT_EQ(t.tarih1(), QDate(2025, 11, 1));
    EXPECT_EQ(t.tarih2(), QDate(2025, 12, 15));
}

} // namespace
