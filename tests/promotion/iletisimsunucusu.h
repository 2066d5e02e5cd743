/*
 * Fixture for the communication windows. Each test gets a fresh DemoServer on a demo database of
 * 100 stock items and 5 customers, a connection pointed at it, and the server's session for
 * DEMO-BAYI-1 copied into m_bilgi. m_erisim joins that connection and session for the windows
 * under test, with a pause that does nothing. istekler and cariAlani open the server's database
 * file directly to read back what a window caused to be stored.
 */
#pragma once

#include "appserver/storage/database.h"
#include "common/serveraccess.h"
#include "platform/remote/sqlconnection.h"
#include "platform/widgets/backgroundtask.h"
#include "server/baglantiu.h"
#include "tests/support/demoserver.h"
#include "tests/support/messagerecorder.h"
#include "tests/support/qtprinters.h"
#include "tests/support/turkishlocale.h"

#include <QMap>

#include <gtest/gtest.h>

#include <memory>

// The communication windows against the stand-in server on a copy of a small demo database, as
// the dealer of DEMO-BAYI-1; the requests the server stored can be read back.
class Iletisim : public TurkishLocaleTest
{
protected:
    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        TurkishLocaleTest::SetUp();
        DemoData::Options secenekler;
        secenekler.stockCount = 100;
        secenekler.customerCount = 5;
        // The server must exist before its database path and connection details can be read from
        // it.
        m_sunucu = std::make_unique<DemoServer>(secenekler);
        m_yol = m_sunucu->databasePath();
        m_sunucu->pointAt(m_bagc);
        m_bilgi.Kopyala(*m_sunucu->session(u"DEMO-BAYI-1"_s));
        m_erisim.setPause([](int) {});
    }

    void TearDown() override
    {
        // Background work still running may use the server, so it is drained before the server is
        // destroyed.
        EXPECT_TRUE(BackgroundTask::waitForIdle());
        m_sunucu.reset();
        TurkishLocaleTest::TearDown();
    }

    // The stored requests of a kind: column → value, oldest first.
    QList<QMap<QString, QString>> istekler(const QString &tur) const
    {
        using namespace Qt::StringLiterals;
        const Storage::Database db(m_yol);
        Storage::Statement s = db.prepare(
            u"SELECT BILGISAYARID, BASLIK, KONU, FIRMAADI, ADRES1, ADRES2, YETKILI, KULLANICIADI, "
            u"SIFRE, MAIL FROM ISTEKLER WHERE TUR = ? ORDER BY SIRANO"_s);
        s.bind(1, tur);
        const QStringList adlar
            = { u"BILGISAYARID"_s, u"BASLIK"_s,  u"KONU"_s,         u"FIRMAADI"_s, u"ADRES1"_s,
                u"ADRES2"_s,       u"YETKILI"_s, u"KULLANICIADI"_s, u"SIFRE"_s,    u"MAIL"_s };
        QList<QMap<QString, QString>> satirlar;
        while (s.step()) {
            QMap<QString, QString> satir;
            // Keys follow the order of the SELECT list, so adlar and the query must change
            // together.
            for (int i = 0; i < adlar.size(); ++i)
                satir[adlar[i]] = s.columnText(i);
            satirlar << satir;
        }
        return satirlar;
    }

    QString cariAlani(const QString &alan) const
    {
        using namespace Qt::StringLiterals;
        const Storage::Database db(m_yol);
        Storage::Statement s
            = db.prepare(QString(u"SELECT "_s + alan + u" FROM CARILER WHERE CARINO = 1"));
        EXPECT_TRUE(s.step());
        return s.columnText(0);
    }

    QString m_yol;
    std::unique_ptr<DemoServer> m_sunucu;
    SqlConnection m_bagc;
    TSonucBilgisi m_bilgi;
    // Declared after m_bagc and m_bilgi, so both are constructed before it takes them.
    ServerAccess m_erisim { m_bagc, m_bilgi };
    MessageRecorder m_mesajlar;
};
