/*
 * Tests the main window TForm1 and the tab loader. GirisYapilmis builds a window whose login
 * dialog is accepted with a filled session record, points the server settings at a port, and
 * records connection waits instead of sleeping through them. The tests cover how the user kind
 * shapes the tabs, buttons, report action and grid columns; ending on a failed login or a blank
 * external address; the exit question; the start-up header and badges from a local AppServer; and
 * a tab load against a port where nothing listens.
 */
#include "app/form1.h"
#include "app/kullanicikurallari.h"
#include "app/tabloader.h"
#include "appserver/httpserver.h"
#include "common/serveraccess.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/datasource.h"
#include "platform/widgets/gifanimator.h"
#include "platform/widgets/gridview.h"
#include "promotion/acilisreklam.h"
#include "server/baglantiu.h"
#include "signin/girisformu.h"
#include "tests/support/dialoganswers.h"
#include "tests/support/messagerecorder.h"
#include "tests/support/turkishlocale.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A main window whose login is already done: the record is what the server would have sent.
struct GirisYapilmis
{
    explicit GirisYapilmis(int musteriTipi, int port = 1)
    {
        // Waits are recorded rather than slept, so retries cost no time and their count and length
        // can be checked.
        form.setBaglantiBeklemesi([this](int ms) { beklemeler.append(ms); });
        // Every login dialog is filled with this session record and accepted. Tests that need
        // another login outcome register their own Tgirisform handler.
        dialoglar.every<Tgirisform>([musteriTipi](Tgirisform &giris) {
            TSonucBilgisi &b = *giris.Bilgim;
            b.SetMusteriTipi(musteriTipi);
            b.SetADI(u"BAYI1"_s);
            b.SetCariAdi(u"Öztürk Oto Yedek Parça"_s);
            b.SetSaticiAdi(u"Ayşe Kaya"_s);
            b.SetSaticiTelefon(u"0232 555 00 00"_s);
            b.SetSaticiMail(u"ayse@example.com"_s);
            b.SetDisip(u"122"_s);
            return int(QDialog::Accepted);
        });
        // qputenv changes the whole process, so these values stay set for the tests that come
        // after.
        qputenv("KORVANI_SUNUCU", "127.0.0.1");
        qputenv("KORVANI_PORT", QByteArray::number(port));
    }

    // Only visible tabs are counted, because tabs hidden by the user kind stay inside the
    // QTabWidget.
    QStringList sekmeBasliklari()
    {
        auto *sekmeler = form.findChild<QTabWidget *>(u"sPageControl1"_s);
        QStringList basliklar;
        for (int i = 0; i < sekmeler->count(); ++i) {
            if (sekmeler->isTabVisible(i))
                basliklar << sekmeler->tabText(i);
        }
        return basliklar;
    }

    // The exit code the program ended with; -1 while it has not ended.
    int bitisKodu() const { return dialoglar.exits().isEmpty() ? -1 : dialoglar.exits().last(); }

    MessageRecorder mesajlar;
    DialogAnswers dialoglar;
    TForm1 form;
    QList<int> beklemeler;
};

// Port 0 lets the system pick a free port. Stopping the server leaves a port with nothing
// listening, which the loader test uses for the no-connection path.
int kapaliPort()
{
    AppServer server([](MethodCall &) {});
    server.start(u"127.0.0.1"_s, 0);
    const int port = server.port();
    server.stop();
    return port;
}

} // namespace

TEST(TForm1, AppliesTheUserKindRules)
{
    struct Durum
    {
        int tip;
        int sekmeSayisi;
        bool baskaCariSec;
        bool raporlar;
    };
    // Kinds 0 to 3 show 9 tabs and kind 4 shows 8, without "Kampanyalı Stoklar". Only kinds 1 and
    // 2 get the other-account button and the reports action.
    const Durum durumlar[] = {
        { 0, 9, false, false }, { 1, 9, true, true },   { 2, 9, true, true },
        { 3, 9, false, false }, { 4, 8, false, false },
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.tip);
        GirisYapilmis g(d.tip);
        // Runs the login and then applies the rules; an exit code of -1 means the program carried
        // on.
        g.form.OturumaGoreAyarla();
        EXPECT_EQ(g.bitisKodu(), -1);
        EXPECT_EQ(g.sekmeBasliklari().size(), d.sekmeSayisi);
        EXPECT_EQ(g.sekmeBasliklari().contains(u"Kampanyalı Stoklar"_s), d.tip != 4);
        EXPECT_EQ(g.form.findChild<QPushButton *>(u"musteritus"_s)->isVisibleTo(&g.form),
                  d.baskaCariSec);
        EXPECT_EQ(g.form.findChild<QAction *>(u"R1"_s)->isVisible(), d.raporlar);
    }
}

TEST(TForm1, ShowsOrHidesGridColumnsThroughTheRuleTable)
{
    GirisYapilmis g(1);
    // The grid gets the object name the rule table refers to. Its DEPOBIRADET column starts hidden
    // and locked, so each check below can only pass because a rule for kind 1 changed it.
    auto *grid = new GridView(g.form.findChild<QWidget *>(u"sstoklistesi"_s));
    grid->setObjectName(u"cxGrid1DBTableView1"_s);
    const GridColumn kolonlar[] = {
        { .field = u"ADI"_s, .caption = u"Stok Adı"_s },
        { .field = u"DEPOBIRADET"_s, .caption = u"Depo"_s, .shown = false, .customizable = false },
    };
    grid->setColumns(kolonlar);

    g.form.OturumaGoreAyarla();
    EXPECT_TRUE(grid->isColumnShown(u"DEPOBIRADET"_s));
    EXPECT_TRUE(grid->isColumnCustomizable(u"DEPOBIRADET"_s));
    EXPECT_EQ(grid->columnCaption(u"DEPOBIRADET"_s), u"IZMIRADET"_s);
}

TEST(TForm1, EndsWhenTheLoginFailsOrLeavesNoExternalAddress)
{
    {
        GirisYapilmis g(0);
        g.dialoglar.every<Tgirisform>([](Tgirisform &) { return int(QDialog::Rejected); });
        g.form.OturumaGoreAyarla();
        EXPECT_EQ(g.bitisKodu(), 0);
    }
    {
        GirisYapilmis g(0);
        g.dialoglar.every<Tgirisform>([](Tgirisform &giris) {
            // A disip of only spaces counts as no external address, and the program ends with code
            // 0, just as for a rejected login.
            giris.Bilgim->SetDisip(u"  "_s);
            return int(QDialog::Accepted);
        });
        g.form.OturumaGoreAyarla();
        EXPECT_EQ(g.bitisKodu(), 0);
    }
}

TEST(TForm1, AsksBeforeExitingAndStaysOnNo)
{
    GirisYapilmis g(0);
    g.form.show();
    g.mesajlar.answer({ mrNo });
    // Answering No makes close return false and leaves the window open and running. Both questions
    // are recorded, and the first one is checked.
    EXPECT_FALSE(g.form.close());
    EXPECT_TRUE(g.form.isVisible());
    EXPECT_EQ(g.bitisKodu(), -1);

    g.mesajlar.answer({ mrYes });
    g.form.close();
    EXPECT_EQ(g.bitisKodu(), 0);
    ASSERT_EQ(g.mesajlar.count(), 2);
    const MessageRequest soru = g.mesajlar.shown().front();
    EXPECT_EQ(soru.text, u"Programdan Çıkmak İstiyor musunuz ?"_s);
    EXPECT_EQ(soru.type, mtConfirmation);
    EXPECT_EQ(soru.buttons, buttonSet({ mbYes, mbNo }));
    EXPECT_EQ(soru.defaultButton, mbYes);
}

class TForm1Baslangic : public TurkishLocaleTest
{
};

TEST_F(TForm1Baslangic, FillsTheHeaderAndTheBadgesFromTheServer)
{
    // Only the advert count and the badge row are answered; any other method gets an empty reply.
    AppServer server([](MethodCall &call) {
        switch (call.method().method) {
        case Method::AcilisReklamAdet:
            call.setResult(qint32(2));
            return;
        case Method::BalonGetir: {
            ClientDataSet satir;
            satir.CreateDataSet({ { u"SEPET"_s, FieldType::Integer },
                                  { u"YENI"_s, FieldType::Integer },
                                  { u"KAMPANYA"_s, FieldType::Integer },
                                  { u"DUYURU"_s, FieldType::Integer },
                                  { u"BAKIYE"_s, FieldType::Float } });
            satir.Append();
            // These counts become the "n=" prefixes of the basket, new, campaign and announcement
            // tabs. The balance 1250.5 shows as "1250,5" under the Turkish locale this fixture
            // sets.
            const int sayilar[] = { 3, 12, 4, 2 };
            for (int i = 0; i < 4; ++i)
                satir.Fields(i)->SetAsInteger(sayilar[i]);
            satir.Fields(4)->SetAsFloat(1250.5);
            satir.Post();
            call.setResultTable(satir);
            return;
        }
        default:
            return;
        }
    });
    server.start(u"127.0.0.1"_s, 0);
    GirisYapilmis g(0, server.port());
    int reklamlar = 0; // the opening adverts, offered once the task has ended
    g.dialoglar.every<Tacilisreklam>([&](Tacilisreklam &) {
        ++reklamlar;
        return int(QDialog::Rejected);
    });
    g.form.FormCreate();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    // With the advert count at 2, the advert dialog is offered exactly once, after the start-up
    // task ends.
    EXPECT_EQ(reklamlar, 1);

    EXPECT_EQ(g.sekmeBasliklari(),
              QStringList({ u"Stok Listesi"_s, u"3=Sepet"_s, u"Önceki Siparişler"_s,
                            u"Cari Ekstre"_s, u"12=Yeni Stoklar"_s, u"4=Kampanyalı"_s,
                            u"2=Duyurular"_s, u"1250,5=Bakiyeler"_s, u"Sanal Pos"_s }));
    EXPECT_EQ(g.form.acilisAdet(), 2);
    EXPECT_EQ(g.form.findChild<QLabel *>(u"kullanicilbl"_s)->text(), u"BAYI1"_s);
    EXPECT_EQ(g.form.findChild<QLabel *>(u"cariadilbl"_s)->text(), u"Öztürk Oto Yedek Parça"_s);
    EXPECT_EQ(g.form.findChild<QLabel *>(u"saticilbl"_s)->text(),
              u"Ayşe Kaya Telefonu: 0232 555 00 00 email: ayse@example.com"_s);
    EXPECT_TRUE(g.mesajlar.texts().isEmpty());
}

TEST(TabLoader, ReportsAnUnreachableServerAndEnablesTheGridAgain)
{
    MessageRecorder mesajlar;
    SqlConnection bagc;
    bagc.Params().SetValues(u"HostName"_s, u"127.0.0.1"_s);
    bagc.Params().SetValues(u"Port"_s, QString::number(kapaliPort()));
    TSonucBilgisi oturum;
    ServerAccess sunucu(bagc, oturum);
    QList<int> beklemeler;
    sunucu.setPause([&](int ms) { beklemeler.append(ms); });

    ClientDataSet eski;
    eski.CreateDataSet({ { u"ADI"_s, FieldType::String } });
    eski.Append();
    eski.Fields(0)->SetAsString(u"eski satır"_s);
    eski.Post();
    DataSource kaynak(&eski);
    QWidget sayfa;
    auto *grid = new GridView(&sayfa);
    const GridColumn kolonlar[] = { { .field = u"ADI"_s, .caption = u"Stok Adı"_s } };
    grid->setColumns(kolonlar);
    grid->setDataSource(&kaynak);
    auto *animasyon = new GifAnimator(&sayfa);
    animasyon->hide();

    // While it runs, the loader disables the grid, shows the animation and detaches the data
    // source. All three are undone when the load ends, and the old row is shown again.
    TabLoader yukleyici(sunucu, &sayfa, { animasyon, grid, grid, &kaynak });
    bool bitti = false;
    bool cagrildi = false;
    ASSERT_TRUE(yukleyici.start([&](CallScope &) { cagrildi = true; },
                                [&](const CallOutcome &sonuc) {
                                    bitti = true;
                                    EXPECT_EQ(sonuc.status, CallOutcome::NoConnection);
                                }));
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_TRUE(animasyon->isVisibleTo(&sayfa));
    EXPECT_EQ(grid->dataSource(), nullptr);
    // A second start on the same tab returns false while the first is still running.
    EXPECT_FALSE(yukleyici.start([](CallScope &) {}, {}))
        << "a second load of the same tab waits for the first";

    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_TRUE(bitti);
    EXPECT_FALSE(cagrildi);
    // The load is retried: eleven pauses of 500 ms are recorded before it gives up. The call body
    // never runs and a single connection message is shown.
    EXPECT_EQ(beklemeler, QList<int>(11, 500));
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_FALSE(animasyon->isVisibleTo(&sayfa));
    EXPECT_EQ(grid->dataSource(), &kaynak);
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(mesajlar.texts(),
              QStringList { u"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s });
}
