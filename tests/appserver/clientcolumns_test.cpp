#include "tests/appserver/standinserver.h"

#include <QDate>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

// The tables the client's windows read carry the columns those windows read, under the same
// names and with the field classes the windows rely on (money as Float, dates as Date, flags and
// states as Integer).

namespace {

using Columns = std::map<QString, FieldType>;

// Maps each column name of the reader to its type. A null reader gives an empty map, so every
// expected column is then reported missing. If a name repeats, the last column with it wins.
Columns columnsOf(DbxReader *reader)
{
    Columns columns;
    if (reader) {
        for (int i = 0; i < reader->ColumnCount(); ++i)
            columns[reader->ColumnName(i)] = reader->ColumnType(i);
    }
    return columns;
}

// Same map as above, built from the fields of an already fetched data set.
Columns columnsOf(const ClientDataSet &table)
{
    Columns columns;
    for (int i = 0; i < table.FieldCount(); ++i)
        columns[table.Fields(i)->FieldName()] = table.Fields(i)->DataType();
    return columns;
}

// "I: A B; F: C" - the expected columns by class: I Integer, F Float, S String, D Date,
// T DateTime.
Columns expected(QStringView layout)
{
    // Unknown class letters make at() throw std::out_of_range, so a typo in a layout string fails
    // the test loudly.
    static const std::map<QChar, FieldType> classes = {
        { u'I', FieldType::Integer }, { u'F', FieldType::Float },    { u'S', FieldType::String },
        { u'D', FieldType::Date },    { u'T', FieldType::DateTime },
    };
    Columns columns;
    // Example: "I: A B; F: C" splits into "I: A B" and " F: C". After trimming, 'I' gives Integer
    // for A and B, and 'F' gives Float for C. A name listed again in a later group takes that
    // group's class.
    for (const QStringView group : layout.split(u';', Qt::SkipEmptyParts)) {
        const QStringView trimmed = group.trimmed();
        const FieldType type = classes.at(trimmed.front());
        // mid(2) skips the class letter and its colon; splitting on spaces with SkipEmptyParts
        // tolerates the extra blanks and the line breaks joined into the string literals.
        for (const QStringView name : trimmed.mid(2).split(u' ', Qt::SkipEmptyParts))
            columns[name.toString()] = type;
    }
    return columns;
}

// Shared by the three stock lists; the campaign case appends two more Float columns to it.
const QString stockList = u"I: STOK_STOKNO KDV K DEPOBIRDURUM DEPOIKIDURUM DURUM Y RESIM "
                          u"BARKOD_BARKODNO; "
                          u"F: FIYAT LISTEFIYAT1 KAMPFIYAT NETFIYAT KDVDAHIL IND1 IND2 IND3 IND4 "
                          u"KALAN DEPOBIRADET DEPOIKIADET ALINANSIPARIS VERILENSIPARIS; "
                          u"S: BARKOD ADI MARKA MODEL FINISHKOD INDIRIMYAZI OEM1 OEM2 OEM3 OEM4 "
                          u"URETICIKODU DIGERADI DPKOD OEMNO BIRIM ANAGRUP OZELKOD PKOD"_s;

// Shared by the order lines, backorder balances and all-orders cases, which must therefore return
// the same columns.
const QString orderLines
    = u"I: SIRANO SIPARISNO CARINO STOKNO KDV IDNO STOK_STOKNO STOKHAR_NO "
      u"DURUM VERENIDNO TESLIMID KARGOID VERENSIRANO AKTAR; "
      u"F: MIKTAR BIRIMFIYAT ILKFIYAT TUTAR INDIRIMORANI1 INDIRIMORANI2 "
      u"INDIRIMORANI3 INDIRIMORANI4 INDIRIMTUTAR NETBIRIMFIYAT VERGITUTARI "
      u"NETTUTAR KURTL TESLIMEDILEN KALAN ELDEKI ALINANSIPARIS "
      u"VERILENSIPARIS; "
      u"S: BARKOD FINISHKOD OEMNO STOKADI INDIRIMYAZI KUR SAAT ACIKLAMA VEREN "
      u"CARIKOD CARIADI OEM1 OEM2 OEM3 OEM4 DIGERADI DPKOD PKOD URETICIKODU "
      u"MARKA MODEL ANAGRUP OZELKOD TESLIM KARGO; D: VERILISTARIHI; T: TARIH"_s;

// Shared by the customer search and the customers-by-state list.
const QString customers = u"I: CARINO SEPET ALINDI ONAYLANDI GORULDU HAZIRLANDI PARCALIHAZIRLANDI "
                          u"VADE VADEKONTROLGUN VADEKONTROLAY; F: TLBAKIYE INDIRIM; "
                          u"S: CARIKOD CARIADI SATICISI DURUM OZELKOD KOD1 KOD2 KOD3 KOD4 KOD5 "
                          u"TEL1 TEL2 ILCE IL GSM YETKILI VERGIDAIRESI VERGINO ADRES1 ADRES2 "
                          u"ANAGRUP ALTGRUP FAX1 FAX2 EMAIL"_s;

// Counts whole days from 30 December 1899, the numbering the date arguments of the reports use.
// For example, 1 January 1900 gives 2.
double dayNumber(QDate date)
{
    return double(QDate(1899, 12, 30).daysTo(date));
}

} // namespace

TEST_F(StandInServer, TablesCarryTheColumnsTheClientWindowsRead)
{
    const auto dealer = session(u"DEMO-BAYI-1"_s);
    auto staff = session(u"DEMO-TEMSILCI-1"_s);
    // Both demo sessions must exist, or every call below would be made with an invalid session.
    ASSERT_TRUE(dealer && staff);
    // Sets the staff session's CARINO to 1, the same account the order, invoice and collection
    // numbers below are taken from.
    staff->SetCARINO(1);
    // The newest order of account 1. Invoices and collections are found through their
    // CARIHAREKETLER row, since that table carries the account number.
    const int order = int(scalar(u"SELECT max(IDNO) FROM SIPARISLER WHERE CARINO = 1"));
    const int invoice = int(scalar(u"SELECT min(F.IDNO) FROM FATURALAR F "
                                   u"JOIN CARIHAREKETLER H ON H.IDNO = F.IDNO WHERE H.CARINO = 1"));
    const int collection = int(scalar(u"SELECT min(IDNO) FROM TAHSILATSATIRLARI T "
                                      u"WHERE EXISTS (SELECT 1 FROM CARIHAREKETLER H "
                                      u"WHERE H.IDNO = T.IDNO AND H.CARINO = 1)"));
    // Report period passed as day numbers (see dayNumber); the demo data is expected to have
    // orders and sales inside it.
    const double from = dayNumber(QDate(2025, 6, 1));
    const double to = dayNumber(QDate(2025, 11, 28));
    auto &p = proxy();

    struct Case
    {
        const char *name;
        // Writes the number of returned rows through the reference, or -1 when the call returned
        // nothing, and returns the column map.
        std::function<Columns(int &rows)> fetch;
        QString columns;
    };
    // Adapter for calls that answer with a DbxReader; a null reader gives -1 rows, which fails the
    // row check below.
    const auto reader = [](DbxReader *r, int &rows) {
        rows = r ? r->rows().RecordCount() : -1;
        return columnsOf(r);
    };
    // Adapter for calls that answer with a DataPacket; a packet without data gives -1 rows and an
    // empty map.
    const auto packet = [](const DataPacket &d, int &rows) {
        rows = d.data ? d.data->RecordCount() : -1;
        return d.data ? columnsOf(*d.data) : Columns();
    };
    const Case cases[] = {
        { "stock search",
          [&](int &n) { return packet(p.StokAraGetirLortax(u"FREN"_s, copyOf(*dealer)), n); },
          stockList },
        { "new stocks", [&](int &n) { return packet(p.YenilerVer2(1), n); }, stockList },
        { "campaign stocks", [&](int &n) { return packet(p.KampanyaliVer2(1, 0), n); },
          stockList + u"; F: ESKIFIYAT INDIRIM" },
        { "basket", [&](int &n) { return packet(p.SepetVer2(1), n); },
          u"I: SIRANO STOKNO SEC KDV MIKTAR DEPOBIRDURUM DEPOIKIDURUM DURUM SIPARISNO CARINO AKTAR "
          u"VERENIDNO TESLIMID KARGOID IDNO VERENSIRANO STOK_STOKNO; "
          u"F: BIRIMFIYAT NETBIRIMFIYAT INDIRIMORANI1 INDIRIMORANI2 INDIRIMORANI3 INDIRIMORANI4 "
          u"TUTAR INDIRIMTUTAR VERGITUTARI NETTUTAR KURTL KALAN; "
          u"S: BARKOD STOKADI MARKA MODEL FINISHKOD OEMNO INDIRIMYAZI VEREN KUR SAAT ACIKLAMA "
          u"OEM1 OEM2 OEM3 OEM4 DIGERADI DPKOD ANAGRUP OZELKOD PKOD CARIKOD CARIADI "
          u"URETICIKODU; D: VERILISTARIHI; T: TARIH"_s },
        { "previous orders", [&](int &n) { return reader(p.OncekiSiparisler(1), n); },
          u"I: CARINO IDNO VERENIDNO; F: KURTL VERGI NETTUTAR TUTAR; "
          u"S: KUR KARGO TESLIM VEREN CARIKOD CARIADI DURUM KARGOADI VERENINNOTU ALANNOTU; "
          u"T: TARIH"_s },
        { "order lines", [&](int &n) { return reader(p.SiparisAyrintisi2(1, order), n); },
          orderLines },
        { "backorder balances", [&](int &n) { return reader(p.BakiyelerVer2(1), n); }, orderLines },
        { "all orders of the account", [&](int &n) { return reader(p.TumSiparislerVer(1, 0), n); },
          orderLines },
        { "statement", [&](int &n) { return reader(p.CariEkstreVer(1), n); },
          u"I: CARINO IDNO; F: BORC ALACAK BAKIYE; S: TURADI EVRAK KUR D ACIKLAMA; D: TARIH"_s },
        { "invoice lines", [&](int &n) { return reader(p.FaturaGetir(1, invoice), n); },
          u"I: KDV STOKHAR_VADE; "
          u"F: STOKHAR_MIKTAR STOKHAR_TLBIRIMFIYATI STOKHAR_TLVERGI STOKHAR_TLTUTAR "
          u"STOKHAR_INDIRIM1 STOKHAR_INDIRIM2 STOKHAR_TOPLAMINDIRIM STOKHAR_TOPLAMMASRAF "
          u"STOKHAR_NETTLBIRIMFIYATI STOKHAR_NETTLTUTAR; "
          u"S: OEMNO STOKADI FINISHKOD MARKA MODEL ANAGRUP OZELKOD BIRIM BARKOD "
          u"STOKHAR_HAREKETTIPI2 EVRAKNO IRSALIYEEVRAKNO SATIRACIKLMASI STOKHAR_SAAT "
          u"SIPARISEVRAKNO IRSALIYETIP2 SATICIADI; "
          u"D: STOKHAR_HAREKETTARIHI STOKHAR_IRSTARIHI SIPARISTARIHI"_s },
        { "invoice totals", [&](int &n) { return reader(p.FaturaAltGetir(invoice), n); },
          u"F: TOPLAM TOPLAMINDIRIM MATRAH KDVDAHIL KDVTUTAR"_s },
        { "collection", [&](int &n) { return reader(p.Tahsilat(collection), n); },
          u"F: Tutar KurTL; S: Türü Cins EvrakNo Kur Açıklama Ref Saat; D: Tarih Vade"_s },
        { "carriers", [&](int &n) { return reader(p.KargolarVer(1), n); },
          u"I: SIRANO; S: ADI UYARI"_s },
        { "customer search", [&](int &n) { return reader(p.CariAra(copyOf(*staff), {}), n); },
          customers },
        { "customers by state",
          [&](int &n) { return reader(p.CariSepetVer(copyOf(*staff), 7), n); }, customers },
        { "received-orders report",
          [&](int &n) { return reader(p.RaporAlinanSiparisler(copyOf(*staff), from, to), n); },
          u"I: CARINO VERENIDNO; F: IDNO KURTL VERGI NETTUTAR TUTAR; "
          u"S: SATICIADI KUR KARGO TESLIM VEREN CARIKOD CARIADI DURUM KARGOADI; D: TARIH"_s },
        { "best-selling report",
          [&](int &n) { return reader(p.RaporEnCokSatilanStoklar(copyOf(*staff), from, to), n); },
          u"F: MIKTAR NETTUTAR TLVERGI TUTAR; S: BARKOD KOD ADI DEPARTMAN"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int rows = -1;
        const Columns actual = c.fetch(rows);
        // Checked even when columns match: an empty result could still report the right columns
        // while the list query itself is broken.
        EXPECT_GT(rows, 0) << "the demo data has rows for every list here";
        // Only the expected columns are looked up, so a call may return more columns than the
        // layout names.
        for (const auto &[name, type] : expected(c.columns)) {
            const auto found = actual.find(name);
            if (found == actual.end())
                ADD_FAILURE() << "no column " << name.toStdString();
            else
                EXPECT_EQ(fieldTypeName(found->second), fieldTypeName(type)) << name.toStdString();
        }
    }
}

TEST_F(StandInServer, ListsAnsweredByPositionHaveTheirValuesInPlace)
{
    // Delivery and cargo kinds: column 0 the id, column 1 the text.
    for (DbxReader *kinds : { proxy().TeslimVer(), proxy().KargoVer() }) {
        // Each kind list must hold at least two columns in the order the client reads by position:
        // Integer id first, String text second.
        ASSERT_NE(kinds, nullptr);
        ASSERT_GE(kinds->ColumnCount(), 2);
        EXPECT_EQ(kinds->ColumnType(0), FieldType::Integer);
        EXPECT_EQ(kinds->ColumnType(1), FieldType::String);
        EXPECT_GT(kinds->rows().RecordCount(), 0);
    }
    // The badges: basket lines, new stocks, campaign stocks and announcements, then the amount of
    // the open balances with VAT.
    const auto dealer = session(u"DEMO-BAYI-1"_s);
    // The badge row is read by position: four Integer counts, then a Float amount in column 4.
    // Column 2 (campaign stocks) is checked only for its type.
    DbxReader *badges = proxy().BalonGetir(copyOf(*dealer));
    ASSERT_NE(badges, nullptr);
    ASSERT_EQ(badges->ColumnCount(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(badges->ColumnType(i), FieldType::Integer) << i;
    EXPECT_EQ(badges->ColumnType(4), FieldType::Float);
    ASSERT_TRUE(badges->Next());
    EXPECT_EQ(badges->Value(0).toInt(), 5); // BAYI1's demo basket has five lines
    // The counts are compared with the database directly, so the test follows the demo data
    // instead of fixed numbers.
    EXPECT_EQ(badges->Value(1).toInt(), scalar(u"SELECT count(*) FROM STOKLAR WHERE YENI = 1"));
    EXPECT_EQ(badges->Value(3).toInt(), scalar(u"SELECT count(*) FROM DUYURULAR"));
    // Values each open line at its remaining share. For example, NETTUTAR 100, VERGITUTARI 20,
    // MIKTAR 4 and KALAN 1 count as 30. total() returns 0.0 rather than NULL when no line is open.
    Storage::Statement open
        = db().prepare(u"SELECT total((L.NETTUTAR + L.VERGITUTARI) * L.KALAN / L.MIKTAR), count(*) "
                       u"FROM SIPARISSATIRLARI L JOIN SIPARISLER O ON O.IDNO = L.SIPARISNO "
                       u"WHERE O.CARINO = 1 AND L.KALAN > 0");
    ASSERT_TRUE(open.step());
    // At least one open line is required, so the amount check below is not trivially comparing
    // zero with zero.
    ASSERT_GT(open.columnInt(1), 0);
    // Allows one cent of rounding per open line; with 12 open lines, the server's sum may differ
    // by up to 0.12.
    EXPECT_NEAR(badges->Value(4).toDouble(), open.columnDouble(0), 0.01 * open.columnInt(1));
    // The badges are a single row.
    EXPECT_FALSE(badges->Next());
}

TEST_F(StandInServer, SearchWithoutMatchesStillNamesItsColumns)
{
    const auto dealer = session(u"DEMO-BAYI-1"_s);
    // A text that matches nothing, a blank-only text, and characters that are special in SQL
    // quoting and LIKE patterns.
    for (const QString &text : { u"QXZQXZ"_s, u"  "_s, u"%*\")"_s }) {
        SCOPED_TRACE(text.toStdString());
        const DataPacket packet = proxy().StokAraGetirLortax(text, copyOf(*dealer));
        ASSERT_NE(packet.data, nullptr);
        EXPECT_EQ(packet.data->RecordCount(), 0);
        // IND1 comes from the full stock list layout; finding it in an empty result shows the
        // packet still carries the column definitions.
        EXPECT_NE(packet.data->FindField(u"IND1"_s), nullptr);
    }
}
