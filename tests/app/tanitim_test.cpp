/*
 * Runs the main window's start-up task against a test server and checks what it leaves behind: the
 * scrolling text, two GIF animators, the picture marquee and the bottom panel's height. The
 * fixture `Tanitim` writes the BANNERLAR rows and the scrolling-text setting straight into the
 * server's database. `basla` then logs in, declines every advert dialog and waits for background
 * work to settle. The tests read the widgets back by object name. One test answers the banner
 * calls with streams one byte shorter than promised, and another stops the server so that each
 * step reports the connection message.
 */
#include "appserver/demodata/pictures.h"
#include "appserver/demodata/vocabulary.h"
#include "appserver/storage/schema.h"
#include "platform/widgets/gifanimator.h"
#include "platform/widgets/marquee.h"
#include "promotion/acilisreklam.h"
#include "tests/app/anapencere.h"

#include <QBuffer>
#include <QDialog>
#include <QFrame>
#include <QImage>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A picture of the given size in a file format.
QByteArray resim(int genislik, int yukseklik, const char *bicim)
{
    // Encodes a solid RGB32 image of the given size into bytes through an in-memory QBuffer.
    // `bicim` is a Qt image format name, so resim(500, 100, "BMP") yields a BMP whose header gives
    // 500 by 100.
    QImage image(genislik, yukseklik, QImage::Format_RGB32);
    image.fill(QColor(0x1F, 0x5F, 0xA8));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, bicim);
    return bytes;
}

class Tanitim : public AnaPencereTesti
{
protected:
    // Logs in as the demo dealer and runs the start-up task to its end (the adverts declined);
    // `sunucuGider` takes the server away before the task starts.
    void basla(bool sunucuGider = false)
    {
        girisYap(u"BAYI1"_s);
        // Registered before the task runs, so each advert dialog it opens is answered Rejected at
        // once instead of waiting for a user.
        dialoglar.every<Tacilisreklam>([](Tacilisreklam &) { return int(QDialog::Rejected); });
        // The server is stopped before the task starts, not during it, so each of the task's
        // server calls fails the same way.
        if (sunucuGider)
            m_sunucu->stop();
        m_form->BaslangicGoreviniBaslat();
        // Every widget check below reads state the task left behind, so the test stops here if
        // background work never settles.
        ASSERT_TRUE(BackgroundTask::waitForIdle());
    }

    // The server's banner `no` from now on; nothing for none.
    void banner(int no, const std::optional<QByteArray> &bytes)
    {
        const Storage::Database db = veritabani();
        // Deleting first means the insert never meets an existing row with the same number, and an
        // empty optional leaves banner `no` absent altogether.
        Storage::Statement sil = db.prepare(u"DELETE FROM BANNERLAR WHERE BANNERNO = ?");
        sil.bind(1, no).execute();
        if (!bytes)
            return;
        Storage::Statement ekle
            = db.prepare(u"INSERT INTO BANNERLAR (BANNERNO, RESIM, MIMETURU) VALUES (?, ?, ?)");
        // The MIME type is image/bmp whatever the bytes are, so rows whose bytes are no picture
        // still carry that type.
        ekle.bind(1, no).bind(2, *bytes).bind(3, u"image/bmp"_s).execute();
    }

    void kayanYazi(const QString &yazi)
    {
        const Storage::Database db = veritabani();
        Storage::Statement s = db.prepare(u"UPDATE AYARLAR SET DEGER = ? WHERE ANAHTAR = ?");
        s.bind(1, yazi).bind(2, Storage::SettingScrollingText).execute();
    }

    template<typename T>
    T *parca(const QString &ad) const
    {
        // EXPECT_NE rather than ASSERT: a missing child is reported with its name, and the pointer
        // is still returned.
        T *p = m_form->findChild<T *>(ad);
        EXPECT_NE(p, nullptr) << qPrintable(ad);
        return p;
    }
    Marquee *yazi() const { return parca<Marquee>(u"kayanyazi"_s); }
    Marquee *resimBandi() const { return parca<Marquee>(u"RealTimeMarquee1"_s); }
    GifAnimator *baslik() const { return parca<GifAnimator>(u"RxGIFAnimator1"_s); }
    GifAnimator *serit() const { return parca<GifAnimator>(u"RxGIFAnimator2"_s); }
    // The bottom panel's height is read from its maximum height: 40 with no picture line,
    // otherwise 40 plus the picture line's height, as the tests below check.
    int panelYuksekligi() const { return parca<QFrame>(u"Panel5"_s)->maximumHeight(); }
};

TEST_F(Tanitim, AfterLoginTheTextScrollsAndTheThreeBannersShow)
{
    basla();
    EXPECT_TRUE(yazi()->isActive());
    ASSERT_EQ(yazi()->count(), 1);
    EXPECT_EQ(yazi()->itemText(0), DemoData::Vocabulary::ScrollingText.toString());

    EXPECT_FALSE(baslik()->isEmpty());
    EXPECT_EQ(baslik()->frameCount(), 3);
    EXPECT_EQ(serit()->maximumHeight(), 24);
    EXPECT_EQ(serit()->pictureSize().height(), 24);
    EXPECT_FALSE(resimBandi()->isHidden());
    EXPECT_TRUE(resimBandi()->isActive());
    EXPECT_EQ(resimBandi()->lineWidth(), 1000);
    EXPECT_EQ(resimBandi()->maximumHeight(), 60);
    // 40 for the panel plus the 60-high picture line checked just above.
    EXPECT_EQ(panelYuksekligi(), 100);
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

TEST_F(Tanitim, WhatTheServerHoldsSetsTheStripAndTheBottomPanel)
{
    struct Satir
    {
        const char *ad;
        QString yazi;
        std::optional<QByteArray> serit;
        std::optional<QByteArray> alt;
        int yaziSayisi;
        int seritYuksekligi;
        int panelYuksekligi; // the picture line shows when this is over 40
    };
    // For the 500×100 BMP, the picture line becomes 100 high and the panel 40 + 100 = 140. Bytes
    // that are no picture leave the line hidden and the panel at 40.
    const Satir satirlar[] = {
        { "blank text, no strip, no bottom picture", u"   "_s, {}, {}, 0, 0, 40 },
        { "plain text, a bottom picture 100 high",
          u"Hoş geldiniz"_s,
          {},
          resim(500, 100, "BMP"),
          1,
          0,
          140 },
        { "a bottom banner of ten bytes", u"x"_s, {}, QByteArray(10, 'B'), 1, 0, 40 },
        { "a bottom banner that is no picture", u"x"_s, {}, QByteArray(500, 'B'), 1, 0, 40 },
        { "a strip that is no picture", u"x"_s, QByteArray(500, 'G'), {}, 1, 0, 40 },
    };
    // Rows run one after another on the same database and window, so each row overwrites the text
    // and both banners before the task runs again.
    for (const Satir &s : satirlar) {
        SCOPED_TRACE(s.ad);
        kayanYazi(s.yazi);
        banner(2, s.serit);
        banner(3, s.alt);
        basla();
        EXPECT_TRUE(yazi()->isActive());
        EXPECT_EQ(yazi()->count(), s.yaziSayisi);
        EXPECT_EQ(serit()->maximumHeight(), s.seritYuksekligi);
        EXPECT_EQ(panelYuksekligi(), s.panelYuksekligi);
        // The picture line is hidden exactly when the panel stays at its base height of 40.
        EXPECT_EQ(resimBandi()->isHidden(), s.panelYuksekligi == 40);
        if (s.panelYuksekligi > 40) {
            EXPECT_EQ(resimBandi()->maximumHeight(), s.panelYuksekligi - 40);
        }
        EXPECT_TRUE(mesajlar.texts().isEmpty());
        // Lets any work this row started finish before the next row changes the database.
        ASSERT_TRUE(BackgroundTask::waitForIdle());
    }
}

TEST_F(Tanitim, AStreamShorterThanItsSizeChangesNothingOnScreen)
{
    // Only the three banner methods are answered here. Returning false hands every other call, the
    // scrolling text included, to the server.
    sunucuYerineCevapla([](MethodCall &call) {
        const Method m = call.method().method;
        if (m != Method::BannerResimVer && m != Method::BannerResimVer2
            && m != Method::BannerResimVer3)
            return false;
        // Banner 3 gets a real 300×50 picture, so the picture line would show had the client
        // accepted the short stream.
        const QByteArray gonderilen = m == Method::BannerResimVer3 ? resim(300, 50, "BMP")
            : m == Method::BannerResimVer2                         ? DemoData::stripBanner()
                                                                   : DemoData::headerBanner();
        // The promised size is one byte more than the stream carries, so the client sees a stream
        // that ends early.
        call.setOut(u"size", qint64(gonderilen.size() + 1));
        call.setResultStream(gonderilen);
        return true;
    });
    basla();
    EXPECT_TRUE(baslik()->isEmpty());
    EXPECT_EQ(serit()->maximumHeight(), 0);
    EXPECT_TRUE(resimBandi()->isHidden());
    EXPECT_EQ(panelYuksekligi(), 40);
    EXPECT_EQ(yazi()->count(), 1); // the text came whole
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

TEST_F(Tanitim, WithoutTheServerEachStepSaysSoOnceAndNothingChanges)
{
    basla(true);
    // The text, the three banners, the advert count and the badges: one message each.
    EXPECT_EQ(mesajlar.texts(),
              QStringList(6, u"Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"_s));
    // A failed text call adds no item to the marquee.
    EXPECT_EQ(yazi()->count(), 0);
    EXPECT_TRUE(baslik()->isEmpty());
    EXPECT_EQ(serit()->maximumHeight(), 0);
    EXPECT_EQ(panelYuksekligi(), 40);
    EXPECT_TRUE(resimBandi()->isHidden());
}

} // namespace
