#include "appserver/servercli.h"
#include "tests/appserver/standinserver.h"

using namespace Qt::StringLiterals;

TEST_F(StandInServer, LoginRecordComesFromTheComputerId)
{
    struct Case
    {
        QString computer;
        bool known;
        QString login;
        int kind;
        int account;
        int active;
    };
    // DEMO-PASIF is registered but has AKTIF 0, so being known and being active are checked apart.
    const Case cases[] = {
        { u"DEMO-BAYI-1"_s, true, u"BAYI1"_s, 0, 1, 1 },
        { u"DEMO-BAYI-3"_s, true, u"BAYI3"_s, 3, 3, 1 },
        { u"DEMO-TEMSILCI-2"_s, true, u"TEMSILCI2"_s, 2, 0, 1 },
        { u"DEMO-PASIF"_s, true, u"PASIF"_s, 0, 5, 0 },
        // An unregistered computer is told so (Varmi false), with the expected version, so
        // that the client offers the registration request rather than an update.
        { u"BILINMEYEN-PC"_s, false, QString(), 0, 0, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.computer.toStdString());
        const TSonucBilgisi *record = proxy().BuyukGetir(c.computer);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Varmi(), c.known);
        EXPECT_EQ(record->BILGISAYARID(), c.computer);
        // Known and unknown computers alike report the stored version, which is 6 until
        // setProgramVersion changes it.
        EXPECT_EQ(record->Version(), 6);
        EXPECT_EQ(record->ADI(), c.login);
        EXPECT_EQ(record->MusteriTipi(), c.kind);
        EXPECT_EQ(record->CARINO(), c.account);
        EXPECT_EQ(record->AKTIF(), c.active);
        // The password and the seller name are filled exactly when the computer is registered.
        EXPECT_EQ(record->SIFRE().isEmpty(), !c.known);
        EXPECT_EQ(record->SaticiAdi().isEmpty(), !c.known);
    }
    setProgramVersion(db(), 7);
    EXPECT_EQ(proxy().BuyukGetir(u"DEMO-BAYI-1"_s)->Version(), 7);
}

TEST_F(StandInServer, BannersAndAdvertsArriveWhole)
{
    struct Banner
    {
        // A pointer to member lets the three picture methods share one loop; each sets size as an
        // out parameter that must equal the bytes read.
        QIODevice *(TServerMethods1Client::*method)(qint64 &);
        QByteArray signature;
    };
    for (const Banner &b : { Banner { &TServerMethods1Client::BannerResimVer, "GIF89a" },
                             Banner { &TServerMethods1Client::BannerResimVer2, "GIF89a" },
                             Banner { &TServerMethods1Client::BannerResimVer3, "BM" } }) {
        qint64 size = -1;
        const QByteArray picture = (proxy().*b.method)(size)->readAll();
        EXPECT_EQ(picture.size(), size);
        EXPECT_TRUE(picture.startsWith(b.signature));
    }
    // With banner row 2 removed, BannerResimVer2 returns an empty device and size 0.
    db().execute(u"DELETE FROM BANNERLAR WHERE BANNERNO = 2");
    qint64 size = -1;
    EXPECT_EQ(proxy().BannerResimVer2(size)->size(), 0);
    EXPECT_EQ(size, 0) << "no strip banner: size 0";

    const int adverts = proxy().AcilisReklamAdet();
    ASSERT_GT(adverts, 1);
    // Indexes 0 to adverts − 1 each give a titled advert with a hex-coded picture; one past the
    // end and −1 give nullptr.
    for (int i = 0; i < adverts; ++i) {
        const TAcilisEkran *advert = proxy().AcilisREklamVer(i);
        ASSERT_NE(advert, nullptr);
        EXPECT_FALSE(advert->Baslik().isEmpty());
        EXPECT_TRUE(QByteArray::fromHex(advert->Resim().toLatin1()).startsWith("\xFF\xD8"))
            << "a JPEG picture";
    }
    EXPECT_EQ(proxy().AcilisREklamVer(adverts), nullptr);
    EXPECT_EQ(proxy().AcilisREklamVer(-1), nullptr);

    TAcilisEkranlariki *screens = proxy().AcilisEkranlarVer2();
    ASSERT_NE(screens, nullptr);
    // There must be one screen per DUYURULAR row, and at least one whose Arama is #KAMPANYA#.
    EXPECT_EQ(qint64(screens->Ekranlar().size()), scalar(u"SELECT count(*) FROM DUYURULAR"));
    bool campaignLink = false;
    for (const auto &screen : screens->Ekranlar())
        campaignLink = campaignLink || screen->Arama() == u"#KAMPANYA#";
    EXPECT_TRUE(campaignLink);
    EXPECT_TRUE(proxy().KayanYaziGetir().contains(u"Deryal"_s));
}

TEST_F(StandInServer, RequestsAreKeptWithTheAccountThatSentThem)
{
    TMobilCariBilgisi kept;
    {
        const TMobilCariBilgisi *answer = proxy().MobilCariBilgisiGetir(0, u"DEMO-BAYI-1"_s);
        ASSERT_NE(answer, nullptr);
        kept.Kopyala(*answer); // the proxy releases its answer at the next call
    }
    const TMobilCariBilgisi *account = &kept;
    EXPECT_EQ(account->CARINO(), 1);
    EXPECT_EQ(account->CARIKOD(), u"120.01.001"_s);
    EXPECT_EQ(account->KULLANICIADI(), u"BAYI1"_s);
    EXPECT_FALSE(account->ADRES1().isEmpty());
    EXPECT_FALSE(account->SEHIR().isEmpty());
    EXPECT_TRUE(account->SIFRE().isEmpty()) << "the password is not handed out here";
    EXPECT_EQ(proxy().MobilCariBilgisiGetir(0, u"BILINMEYEN-PC"_s), nullptr);

    // The last argument holds quotes and a comma, and it must arrive unchanged in KONU.
    EXPECT_EQ(proxy().MailGonserCariNormal(u"DEMO-BAYI-1"_s, u"Fatura"_s, account->CARIADI(),
                                           account->ADRES1(), {}, {}, {}, {}, {}, {}, {}, {},
                                           u"BAYI1"_s, u"DEMO1234"_s, {}, {}, u"\"a b\",c"_s),
              1);
    EXPECT_EQ(proxy().MailGonserCari(u"DEMO-BAYI-1"_s, u"Şifre Değiştirme İsteği"_s, {}, {}, {}, {},
                                     {}, {}, {}, {}, {}, u"Ayşe"_s, u"BAYI1"_s, u"YENI123"_s,
                                     u"a@b.c"_s, {}),
              1);
    // Rows come back in SIRANO order, so the mail request comes first and the password request
    // second; only the second stores a SIFRE.
    Storage::Statement requests = db().prepare(
        u"SELECT TUR, BASLIK, KONU, SIFRE, FIRMAADI, YETKILI FROM ISTEKLER ORDER BY SIRANO");
    ASSERT_TRUE(requests.step());
    EXPECT_EQ(requests.columnText(0), u"MAIL"_s);
    EXPECT_EQ(requests.columnText(2), u"\"a b\",c"_s);
    EXPECT_EQ(requests.columnText(3), QString()) << "a message needs no password";
    EXPECT_EQ(requests.columnText(4), account->CARIADI());
    ASSERT_TRUE(requests.step());
    EXPECT_EQ(requests.columnText(0), u"SIFRE"_s);
    EXPECT_EQ(requests.columnText(1), u"Şifre Değiştirme İsteği"_s);
    EXPECT_EQ(requests.columnText(3), u"YENI123"_s);
    EXPECT_EQ(requests.columnText(5), u"Ayşe"_s);
}
