#include "platform/widgets/backgroundtask.h"
#include "promotion/acilisreklam.h"
#include "tests/promotion/iletisimsunucusu.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class AcilisReklamlari : public Iletisim
{
protected:
    // The adverts as the server holds them: title and search word, in their order.
    QList<std::pair<QString, QString>> reklamlar() const
    {
        const Storage::Database db(m_yol);
        Storage::Statement s = db.prepare(
            u"SELECT BASLIK, ARAMA FROM DUYURULAR WHERE ACILIS = 1 ORDER BY SIRA, SIRANO"_s);
        QList<std::pair<QString, QString>> liste;
        while (s.step())
            liste << std::pair { s.columnText(0), s.columnText(1) };
        return liste;
    }
};

// The arrows leaf through the adverts and stop at the ends; the counter, the title and the word
// follow the advert shown.
TEST_F(AcilisReklamlari, TheArrowsLeafThroughTheAdvertsAndStopAtTheEnds)
{
    const auto beklenen = reklamlar();
    ASSERT_GE(beklenen.size(), 2);
    const QString adet = QString::number(beklenen.size());
    Tacilisreklam p(m_erisim);
    p.show();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(p.Label2()->text(), u"1 / "_s + adet);
    EXPECT_EQ(p.Label1()->text(), beklenen[0].first);
    EXPECT_FALSE(p.cxImage1()->pixmap().isNull());

    QTest::keyClick(&p, Qt::Key_Left); // the first: nothing
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(p.sirasi(), 1);
    for (int i = 2; i <= beklenen.size(); ++i) {
        QTest::keyClick(&p, Qt::Key_Right);
        ASSERT_TRUE(BackgroundTask::waitForIdle());
        EXPECT_EQ(p.Label2()->text(), QString::number(i) + u" / " + adet);
        EXPECT_EQ(p.Label1()->text(), beklenen[i - 1].first);
        EXPECT_EQ(p.arama(), beklenen[i - 1].second);
    }
    p.Button2Click(); // the last: nothing
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    EXPECT_EQ(p.sirasi(), beklenen.size());

    // An advert that cannot be read leaves the one shown, with its counter and word.
    FaultSettings ariza;
    ariza.failingMethods = { u"AcilisREklamVer"_s };
    m_sunucu->setFaults(ariza);
    p.Button1Click();
    ASSERT_TRUE(BackgroundTask::waitForIdle());
    m_sunucu->setFaults({});
    EXPECT_EQ(p.Label2()->text(), adet + u" / " + adet);
    EXPECT_EQ(p.arama(), beklenen.last().second);
    EXPECT_TRUE(p.isVisible());
    EXPECT_TRUE(m_mesajlar.texts().isEmpty());
}

// A click on a picture with a word accepts; on one without, or any other key, the window closes
// with nothing to do.
TEST_F(AcilisReklamlari, AClickOnAnAdvertWithAWordChoosesIt)
{
    const auto beklenen = reklamlar();
    int kelimeli = -1;
    int kelimesiz = -1;
    for (int i = 0; i < beklenen.size(); ++i)
        (beklenen[i].second.trimmed().isEmpty() ? kelimesiz : kelimeli) = i + 1;
    ASSERT_GT(kelimeli, 0);
    ASSERT_GT(kelimesiz, 0);
    const auto ac = [&](int sira, Tacilisreklam &p) {
        p.show();
        EXPECT_TRUE(BackgroundTask::waitForIdle());
        for (int i = 1; i < sira; ++i) {
            p.Button2Click();
            EXPECT_TRUE(BackgroundTask::waitForIdle());
        }
    };
    {
        Tacilisreklam p(m_erisim);
        ac(kelimeli, p);
        QTest::mouseClick(p.cxImage1(), Qt::LeftButton);
        EXPECT_EQ(p.result(), QDialog::Accepted);
        EXPECT_EQ(p.arama(), beklenen[kelimeli - 1].second);
    }
    {
        Tacilisreklam p(m_erisim);
        ac(kelimesiz, p);
        QTest::mouseClick(p.cxImage1(), Qt::LeftButton);
        EXPECT_EQ(p.result(), QDialog::Rejected);
        EXPECT_FALSE(p.isVisible());
    }
    for (const Qt::Key tus : { Qt::Key_Escape, Qt::Key_Return, Qt::Key_A }) {
        Tacilisreklam p(m_erisim);
        ac(kelimeli, p);
        QTest::keyClick(&p, tus);
        EXPECT_FALSE(p.isVisible()) << tus;
        EXPECT_EQ(p.result(), QDialog::Rejected) << tus;
    }
}

} // namespace
