#include "app/cariekstre.h"
#include "platform/backgroundtask.h"
#include "platform/gridview.h"
#include "tests/app/anapencere.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(CariEkstreKurallari, TheRunningBalanceAndItsSideInTheServersOrder)
{
    struct Hareket
    {
        double borc;
        double alacak;
        double bakiye;
        const char *taraf;
    };
    const Hareket hareketler[] = {
        { 100, 0, 100, "B" },
        { 0, 30, 70, "B" },
        { 0, 70, 0, " " },
        { 0, 10, -10, "A" },
        { 10.005, 0, -10 + 10.005, "B" }, // no rounding on the way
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
    CariEkstre::BakiyeHesapla(ekstre);
    ekstre.First();
    for (const Hareket &h : hareketler) {
        SCOPED_TRACE(h.bakiye);
        EXPECT_DOUBLE_EQ(ekstre.FieldByName(u"BAKIYE"_s)->AsFloat(), h.bakiye);
        EXPECT_EQ(ekstre.FieldByName(u"D"_s)->AsString(), QString::fromLatin1(h.taraf));
        ekstre.Next();
    }
}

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
};

TEST_F(CariEkstreTesti, TheTabShowsEveryMovementWithTheBalanceOfTheDatabase)
{
    SekmeDuzenegi &d = duzenek(u"DEMO-BAYI-1"_s);
    CariEkstre &sekme = d.kur<CariEkstre>(u"sccariekstre"_s, u"gifekstre"_s);
    d.pencere.resize(1366, 700);
    d.pencere.show();
    d.etkinlestir(u"sccariekstre"_s);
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
    EXPECT_NEAR(grid.cellValue(son, u"BAKIYE"_s).toDouble(), s.columnDouble(1), 0.005);
    for (int r = 0; r < grid.rowCount(); ++r) {
        for (const QString &alan : { u"TARIH"_s, u"BORC"_s, u"ALACAK"_s, u"BAKIYE"_s })
            EXPECT_TRUE(grid.cellTextFits(r, alan)) << alan.toStdString() << " row " << r;
    }
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

} // namespace
