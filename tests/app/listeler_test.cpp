/*
 * Drives the new-stock, campaign and announcement tabs of a test window against a server whose
 * faults the tests switch on and off. The tests check what each tab reads, what its badge counts
 * and where it leads. The fixture's kur builds a window for a given computer name with a BosSekme
 * on the stock-list page, so goster can switch away to that page and back and force a fresh read.
 * sayi reads one integer from the database behind the server to give each expected count. The last
 * test goes through the login form and its opening adverts instead of the fixture's window.
 */
#include "app/aramacubugu.h"
#include "app/duyurularsekmesi.h"
#include "app/form1.h"
#include "app/hazirlistesekmesi.h"
#include "app/sepetservisi.h"
#include "catalogue/stokayarintiU.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/gridview.h"
#include "promotion/acilisreklam.h"
#include "tests/app/anapencere.h"
#include "tests/app/sekmeduzenegi.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The new-stock, campaign and announcement tabs against the stand-in server, each on a page of
// its own beside the stock list's page name.
class Listeler : public AnaPencereTesti
{
protected:
    // Builds a new window for the given computer name and keeps pointers to its three list tabs. A
    // test that loops over cases calls it once per case, so the members point at the tabs of the
    // most recent window. The fixed 1366 px width is what the cut-cell expectations rely on.
    SekmeDuzenegi &kur(const QString &bilgisayar)
    {
        SekmeDuzenegi &d = duzenek(bilgisayar);
        d.kur<BosSekme>(SekmeKimligi::StokListesi);
        m_yeni = &d.kur<YeniStoklar>(SekmeKimligi::YeniStoklar);
        m_kampanya = &d.kur<KampanyaliStoklar>(SekmeKimligi::KampanyaliStoklar);
        m_duyurular = &d.kur<Duyurular>(SekmeKimligi::Duyurular);
        d.pencere.resize(1366, 700);
        d.pencere.show();
        return d;
    }

    // Activates the stock-list page first so the target tab is activated anew even when it is
    // already current, then waits for the read that activation starts. The KampanyaliVer2
    // call-count check in the first test depends on this switch.
    void goster(SekmeKimligi sekme)
    {
        m_duzenek->etkinlestir(SekmeKimligi::StokListesi);
        m_duzenek->etkinlestir(sekme);
        ASSERT_TRUE(BackgroundTask::waitForIdle());
    }

    // Runs a query expected to yield one row and returns its first column as an int; a query that
    // yields no row is reported as a failure together with the query text.
    int sayi(const QString &sorgu) const
    {
        const Storage::Database db = veritabani();
        Storage::Statement s = db.prepare(sorgu);
        EXPECT_TRUE(s.step()) << sorgu.toStdString();
        return s.columnInt(0);
    }

    YeniStoklar *m_yeni = nullptr;
    KampanyaliStoklar *m_kampanya = nullptr;
    Duyurular *m_duyurular = nullptr;
};

// Each list is read every time its tab is shown, its badge the row count; a user of kind 4 sees
// no campaign and reads "0=Kampanyalı".
TEST_F(Listeler, EachListIsReadWhenItsTabIsShownAndCountsInItsBadge)
{
    // One case: the computer name the window is built for, the tab to show, the badge text that
    // must follow the row count, and the query that gives the expected row count.
    struct Durum
    {
        const char *ad;
        QString bilgisayar;
        SekmeKimligi sekme;
        QString rozet;
        QString sorgu;
    };
    // The kind-4 case gets its expected count from a constant query, so its grid must be empty and
    // its badge must still carry the count of zero.
    const Durum durumlar[] = {
        { "new stocks", u"DEMO-BAYI-1"_s, SekmeKimligi::YeniStoklar, u"=Yeni Stoklar"_s,
          u"SELECT count(*) FROM STOKLAR WHERE YENI = 1 AND AKTIF = 1"_s },
        { "campaign stocks", u"DEMO-BAYI-1"_s, SekmeKimligi::KampanyaliStoklar, u"=Kampanyalı"_s,
          u"SELECT count(*) FROM STOKLAR WHERE KAMPANYA = 1 AND AKTIF = 1"_s },
        { "no campaigns for kind 4", u"DEMO-BAYI-4"_s, SekmeKimligi::KampanyaliStoklar,
          u"=Kampanyalı"_s, u"SELECT 0"_s },
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        kur(d.bilgisayar);
        goster(d.sekme);
        const int beklenen = sayi(d.sorgu);
        // Both list tabs share the HazirListeSekmesi base that provides grid(); the new-stock case
        // picks m_yeni and every other case m_kampanya, which covers each entry in the table.
        HazirListeSekmesi *sekme = d.sekme == SekmeKimligi::YeniStoklar
            ? static_cast<HazirListeSekmesi *>(m_yeni)
            : m_kampanya;
        EXPECT_EQ(sekme->grid()->rowCount(), beklenen);
        EXPECT_EQ(m_duzenek->rozetler[d.sekme], QString::number(beklenen) + d.rozet);
        EXPECT_TRUE(sekme->grid()->cutCells().empty()) << "amounts are never cut at 1366 px";
    }
    // Showing the campaign tab once more must add exactly one KampanyaliVer2 call, so the tab
    // reads its list again instead of keeping the one it has.
    const int cagrilarOnce = int(cagrilar().count(u"KampanyaliVer2"_s));
    goster(SekmeKimligi::KampanyaliStoklar);
    EXPECT_EQ(cagrilar().count(u"KampanyaliVer2"_s), cagrilarOnce + 1);
    EXPECT_TRUE(mesajlar.texts().isEmpty()) << mesajlar.texts().join(u" | "_s).toStdString();
}

// A campaign stock goes into the basket through the quantity window in its campaign mode; the
// same stock again opens the change of its basket line. A list that cannot be read keeps the
// shown one and its badge.
TEST_F(Listeler, ACampaignStockIsAddedOnceThenItsLineIsChanged)
{
    kur(u"DEMO-BAYI-1"_s);
    goster(SekmeKimligi::KampanyaliStoklar);
    GridView &g = *m_kampanya->grid();
    ASSERT_GT(g.rowCount(), 0);
    // Snapshot of the account's basket taken before any add, mapping stock number to quantity. It
    // is used to pick a campaign stock that is not yet in the basket and to predict the basket
    // badge as its size plus one.
    const std::map<int, double> onceki = [&] {
        std::map<int, double> m;
        const Storage::Database db = veritabani();
        Storage::Statement s = db.prepare(u"SELECT STOKNO, MIKTAR FROM SEPET WHERE CARINO = 1"_s);
        while (s.step())
            m[s.columnInt(0)] = s.columnDouble(1);
        return m;
    }();
    int satir = 0;
    // Skips rows whose stock already has a basket line, so the first add makes a new line instead
    // of changing an existing one.
    while (satir < g.rowCount() && onceki.contains(g.cellValue(satir, u"STOK_STOKNO"_s).toInt()))
        ++satir;
    ASSERT_LT(satir, g.rowCount());
    const int stokno = g.cellValue(satir, u"STOK_STOKNO"_s).toInt();

    QList<MiktarModu> modlar;
    // Replaces the quantity window with a callback that records the mode it was opened in and
    // always answers a quantity of 2, so no dialog is shown.
    m_duzenek->sepet->setMiktarPenceresi(
        [&](QWidget *, const ClientDataSet &, int, MiktarModu mod) {
            modlar << mod;
            return std::optional(MiktarGirisi { .miktar = 2 });
        });
    g.setCurrentRow(satir);
    // Return on the grid adds the current row. The expected MIKTAR of 2 comes from the callback
    // above.
    QTest::keyClick(g.tableView(), Qt::Key_Return);
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(sayi(u"SELECT MIKTAR FROM SEPET WHERE CARINO = 1 AND STOKNO = %1"_s.arg(stokno)), 2);
    EXPECT_EQ(m_duzenek->rozetler[SekmeKimligi::Sepet], u"%1=Sepet"_s.arg(onceki.size() + 1));

    g.setCurrentRow(satir);
    m_kampanya->findChild<QAction *>(u"SepeteEkle"_s)->trigger();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    // The first add opened the window in campaign mode and the second in basket-line mode. The
    // stock still has exactly one basket row, so the second add changed the existing line.
    EXPECT_EQ(modlar,
              (QList<MiktarModu> { MiktarModu::KampanyaliStoklar, MiktarModu::SepetSatiri }));
    EXPECT_EQ(sayi(u"SELECT count(*) FROM SEPET WHERE CARINO = 1 AND STOKNO = %1"_s.arg(stokno)),
              1);

    // Badge and row count before the failing read. While KampanyaliVer2 fails, the shown rows and
    // the badge must stay as they were, and exactly one message must name the failing method.
    const QString rozet = m_duzenek->rozetler[SekmeKimligi::KampanyaliStoklar];
    const int satirlar = g.rowCount();
    FaultSettings ariza;
    ariza.failingMethods = { u"KampanyaliVer2"_s };
    m_sunucu->setFaults(ariza);
    goster(SekmeKimligi::KampanyaliStoklar);
    m_sunucu->setFaults({});
    EXPECT_EQ(g.rowCount(), satirlar);
    EXPECT_EQ(m_duzenek->rozetler[SekmeKimligi::KampanyaliStoklar], rozet);
    EXPECT_EQ(mesajlar.told(), QStringList { u"KampanyaliVer2 bilerek hata verdi"_s });
}

// The key is matched exactly: letter case, the dotted capital İ and surrounding spaces all count.
// Any other non-blank key becomes a search, while a blank or null key leads nowhere.
TEST(DuyuruAnahtari, LeadsWhereTheKeySaysAsItStands)
{
    const struct
    {
        QString anahtar;
        Duyurular::Hedef hedef;
    } durumlar[] = {
        { u"#KAMPANYA#"_s, Duyurular::Hedef::Kampanya },
        { u"#YENİ#"_s, Duyurular::Hedef::Yeni },
        { u"#yeni#"_s, Duyurular::Hedef::Arama },
        { u"#YENI#"_s, Duyurular::Hedef::Arama }, // a dotless capital I is another key
        { u" #KAMPANYA#"_s, Duyurular::Hedef::Arama },
        { u"FREN  "_s, Duyurular::Hedef::Arama },
        { u"   "_s, Duyurular::Hedef::Hicbiri },
        { QString(), Duyurular::Hedef::Hicbiri },
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(Duyurular::hedefi(d.anahtar), d.hedef) << d.anahtar.toStdString();
}

// The announcements arrive with their pictures; a double click leads to the campaign tab, the
// new-stock tab or a search with the key as it stands.
TEST_F(Listeler, AnnouncementsShowTheirPicturesAndLeadWhereTheirKeysSay)
{
    kur(u"DEMO-BAYI-1"_s);
    goster(SekmeKimligi::Duyurular);
    GridView &g = *m_duyurular->grid();
    ASSERT_EQ(g.rowCount(), sayi(u"SELECT count(*) FROM DUYURULAR"_s));
    QSignalSpy aramalar(m_duzenek->cubuk, &AramaCubugu::araIstendi);
    QMap<QString, QString> gidilen; // key → page or search text
    // Opens each row with a non-blank key using Return on a freshly shown announcements tab. If
    // the search bar's araIstendi signal fired, the row counts as a search and its text is
    // recorded; otherwise the name of the page that became active is recorded.
    for (int r = 0; r < g.rowCount(); ++r) {
        const QString anahtar = g.cellValue(r, u"arama"_s).toString();
        // Rows with a blank key lead nowhere and are skipped; every other row must carry picture
        // bytes in its duyuru field.
        if (anahtar.trimmed().isEmpty())
            continue;
        EXPECT_FALSE(g.cellValue(r, u"duyuru"_s).toByteArray().isEmpty()) << r;
        goster(SekmeKimligi::Duyurular);
        g.setCurrentRow(r);
        const int onceki = int(aramalar.count());
        QTest::keyClick(g.tableView(), Qt::Key_Return);
        gidilen[anahtar]
            = aramalar.count() > onceki ? m_duzenek->cubuk->metin() : m_duzenek->etkinSayfa();
    }
    // The campaign and new-stock keys must land on those pages by object name, and at least one
    // more key must have been seen. Each key that does not start with '#' must have become the
    // search text that aramaMetni makes of it.
    EXPECT_EQ(gidilen.value(u"#KAMPANYA#"_s), u"skampanyali"_s);
    EXPECT_EQ(gidilen.value(u"#YENİ#"_s), u"syeniler"_s);
    EXPECT_GE(gidilen.size(), 3);
    for (auto i = gidilen.cbegin(); i != gidilen.cend(); ++i) {
        if (!i.key().startsWith(u'#')) {
            EXPECT_EQ(i.value(), AramaCubugu::aramaMetni(i.key())) << i.key().toStdString();
        }
    }
    ASSERT_TRUE(BackgroundTask::waitForIdle());
}

// After login the opening adverts come once; a click on the campaign advert leads to the campaign
// stocks, from where a stock goes into the basket and the basket's badge follows.
TEST_F(Listeler, TheCampaignAdvertLeadsToTheCampaignStocks)
{
    // Logs in as the first demo dealer and starts the start-up task by hand, so the advert handler
    // below runs during this call.
    TForm1 &form = girisYap(u"DEMO-BAYI-1"_s);
    form.resize(1366, 768);
    form.show();
    int gosterilen = 0;
    dialoglar.every<Tacilisreklam>([&](Tacilisreklam &p) {
        ++gosterilen;
        p.show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !p.yukleniyor(); }, 60000));
        // Pages through the adverts with Button2Click, waiting up to a minute for each load. The
        // sirasi < adet bound stops paging after the last advert; if no advert is the campaign
        // advert, the next expectation fails.
        while (p.arama() != u"#KAMPANYA#" && p.sirasi() < p.adet()) {
            p.Button2Click();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !p.yukleniyor(); }, 60000));
        }
        EXPECT_EQ(p.arama(), u"#KAMPANYA#"_s);
        QTest::mouseClick(p.cxImage1(), Qt::LeftButton);
        return p.result();
    });
    form.BaslangicGoreviniBaslat();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(gosterilen, 1);
    auto *sekmeler = form.findChild<QTabWidget *>(u"sPageControl1"_s);
    ASSERT_EQ(sekmeler->currentWidget()->objectName(), u"skampanyali"_s);
    ASSERT_TRUE(BackgroundTask::waitForIdle());

    auto &kampanya = *form.findChild<KampanyaliStoklar *>();
    GridView &g = *kampanya.grid();
    ASSERT_GT(g.rowCount(), 0);
    int satir = 0;
    // Picks a campaign row whose stock has no basket row yet, so the add makes a new line and the
    // basket count grows by exactly one.
    while (satir < g.rowCount()
           && sayi(u"SELECT count(*) FROM SEPET WHERE CARINO = 1 AND STOKNO = %1"_s.arg(
                  g.cellValue(satir, u"STOK_STOKNO"_s).toInt()))
               > 0)
        ++satir;
    ASSERT_LT(satir, g.rowCount());
    const int once = sayi(u"SELECT count(*) FROM SEPET WHERE CARINO = 1"_s);
    // While the quantity window is shown, Return in its quantity box accepts the values it was
    // filled with.
    dialoglar.whileShown<Tstokayarinti>(
        [](Tstokayarinti &p) { QTest::keyClick(p.adet(), Qt::Key_Return); });
    g.setCurrentRow(satir);
    kampanya.SepeteEkle();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(sayi(u"SELECT count(*) FROM SEPET WHERE CARINO = 1"_s), once + 1);
    // The basket badge is read from the tab text of the ssepet page, which must carry the new line
    // count.
    EXPECT_EQ(sekmeler->tabText(sekmeler->indexOf(form.findChild<QWidget *>(u"ssepet"_s))),
              u"%1=Sepet"_s.arg(once + 1));

    // Once per run: the start-up task again shows no advert.
    form.BaslangicGoreviniBaslat();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(gosterilen, 1);
}

} // namespace
