/*
 * Tests stock search end to end. searchWords folds text into upper-case ASCII words and codeKey
 * strips codes down to letters and digits. stockSearchDocument builds the ARAMA text stored with
 * each stock, stockMatchExpression turns user input into a match expression, and findStocks runs
 * it and returns stock numbers in ascending order. The fixture stores four stocks whose names and
 * codes are written in mixed spellings, each with its ARAMA document, so every search goes through
 * the stored document.
 */
#include "appserver/storage/database.h"
#include "appserver/storage/schema.h"
#include "appserver/storage/searchkey.h"
#include "platform/core/error.h"
#include "queries.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using Storage::Database;

namespace {

struct FixtureStock
{
    int number;
    QString name;
    QString make;
    QString model;
    QString makerCode;
    QString barcode;
    QString oem;
};

// A handful of stocks whose texts and codes are written the many ways users type them.
const FixtureStock Stocks[] = {
    { 1, u"Ön Fren Balatası"_s, u"Fiat"_s, u"Doblo"_s, u"FN 12.345"_s, u"8691000000011"_s,
      u"77 01 206 339"_s },
    { 2, u"Şanzıman Yağı 75W-90 1 L"_s, u"Tüm Markalar"_s, QString(), u"LB 2201"_s,
      u"8692500000027"_s, QString() },
    { 3, u"Amortisör Ön Sol"_s, u"Renault"_s, u"Clio"_s, u"SP 40211"_s, u"8691300000035"_s,
      u"543024601R"_s },
    { 4, u"Arka Fren Balatası"_s, u"Ford"_s, u"Transit"_s, u"BK-0042"_s, u"8691100000049"_s,
      u"1 234 567"_s },
};

class SearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db.emplace(Storage::openStore(m_dir.filePath(u"search.db"_s)));
        // Name, make and model go into the document as word texts and the codes as code texts; KOD
        // is written both into its column and into the document, so it is searchable too.
        for (const FixtureStock &s : Stocks) {
            db().prepare(u"INSERT INTO STOKLAR (STOKNO, KOD, ADI, MARKA, MODEL, URETICIKODU, "
                         u"BARKOD, OEM1, "
                         u"LISTEFIYAT, ARAMA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 100, ?)")
                .bind(1, s.number)
                .bind(2, u"K-%1"_s.arg(s.number))
                .bind(3, s.name)
                .bind(4, s.make)
                .bind(5, s.model)
                .bind(6, s.makerCode)
                .bind(7, s.barcode)
                .bind(8, s.oem)
                .bind(9,
                      Storage::stockSearchDocument(
                          { s.name, s.make, s.model },
                          { u"K-%1"_s.arg(s.number), s.makerCode, s.barcode, s.oem }))
                .execute();
        }
    }

    Database &db() { return *m_db; }

    // A limit of 100 is far above the four fixture stocks, so it never cuts a result here.
    QList<qint64> find(const QString &text) { return Storage::findStocks(db(), text, 100); }

    QTemporaryDir m_dir;
    std::optional<Database> m_db;
};

} // namespace

TEST(SearchKey, FoldsTurkishAndAccentedLettersAndSplitsOnEverythingElse)
{
    struct Case
    {
        QString text;
        QStringList words;
    };
    // Turkish letters and accents fold to plain capitals (Ş to S, both İ and ı to I, ë to E). Any
    // other character, including a hyphen, comma or quote, ends a word and is dropped, so "0,5"
    // gives "0" and "5", and pure punctuation gives no words.
    const Case cases[] = {
        { u"Şanzıman"_s, { u"SANZIMAN"_s } },
        { u"ŞANZIMAN şanzıman"_s, { u"SANZIMAN"_s, u"SANZIMAN"_s } },
        { u"İzmir ılık Işık"_s, { u"IZMIR"_s, u"ILIK"_s, u"ISIK"_s } },
        { u"çĞüÖ"_s, { u"CGUO"_s } },
        { u"Citroën C-Elysée"_s, { u"CITROEN"_s, u"C"_s, u"ELYSEE"_s } },
        { u"75W-90 0,5 L"_s, { u"75W"_s, u"90"_s, u"0"_s, u"5"_s, u"L"_s } },
        { u"  \t\"*()^_ "_s, {} },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Storage::searchWords(c.text), c.words) << c.text.toStdString();
    // Spaces, hyphens, dots and slashes are removed and letters are upper-cased, so differently
    // typed codes give the same key.
    EXPECT_EQ(Storage::codeKey(u"77 01-206.339"_s), u"7701206339"_s);
    EXPECT_EQ(Storage::codeKey(u"fn 12/345"_s), u"FN12345"_s);
}

TEST_F(SearchTest, FindsStocksByNameWordsCodesAndBarcodesHoweverTyped)
{
    struct Case
    {
        QString text;
        QList<qint64> found;
    };
    // Every typed word must match, and words match as prefixes. "BAL" finds both brake pads, and
    // "FREN BALATASI DOBLO" finds only stock 1, whose model is Doblo. Codes and barcodes are found
    // by prefix too, whether typed with spaces, hyphens or dots: "869250" finds stock 2, and
    // "77-01-206-339" finds the OEM code of stock 1.
    const Case cases[] = {
        { u"fren balatası"_s, { 1, 4 } },
        { u"FREN BALATASI DOBLO"_s, { 1 } },
        { u"ön fren"_s, { 1 } },
        { u"BAL"_s, { 1, 4 } },
        { u"şanzıman"_s, { 2 } },
        { u"SANZIMAN"_s, { 2 } },
        { u"ŞANZIMAN YAĞI"_s, { 2 } },
        { u"AMORTISOR ON SOL"_s, { 3 } },
        { u"transit"_s, { 4 } },
        { u"7701206339"_s, { 1 } },
        { u"77 01 206"_s, { 1 } },
        { u"77-01-206-339"_s, { 1 } },
        { u"FN12"_s, { 1 } },
        { u"fn 12.345"_s, { 1 } },
        { u"8692500000027"_s, { 2 } },
        { u"869250"_s, { 2 } },
        { u"543024"_s, { 3 } },
        { u"1234567"_s, { 4 } },
        { u"xyz"_s, {} },
        { u"  ...  "_s, {} },
    };
    for (const Case &c : cases)
        EXPECT_EQ(find(c.text), c.found) << c.text.toStdString();
}

TEST_F(SearchTest, QueryLanguageCharactersFromTheUserAreJustSeparators)
{
    struct Case
    {
        QString text;
        QList<qint64> found;
    };
    // Quote, star, caret and minus act only as separators, so "fren" still finds 1 and 4. OR, NEAR
    // and ARAMA: become plain words that no stock has, and since all words must match, nothing is
    // found.
    const Case cases[] = {
        { u"\"fren"_s, { 1, 4 } }, { u"fren*"_s, { 1, 4 } },
        { u"^fren"_s, { 1, 4 } },  { u"-fren"_s, { 1, 4 } },
        { u"fren OR"_s, {} },      { u"NEAR(fren"_s, {} },
        { u"ARAMA:fren"_s, {} },   { u"'; DROP TABLE STOKLAR; --"_s, {} },
        { u"\"\"\""_s, {} },
    };
    for (const Case &c : cases) {
        const QString expression = Storage::stockMatchExpression(c.text);
        // For each case, every character of the expression is a digit, a capital A to Z, a space
        // or one of " *(), so the user's own punctuation never reaches the match syntax.
        for (const QChar ch : expression) {
            EXPECT_TRUE(ch.isDigit() || (ch >= u'A' && ch <= u'Z')
                        || QStringView(u" \"*()").contains(ch))
                << c.text.toStdString() << " gave " << expression.toStdString();
        }
        // The SQL-looking input finds nothing and, as the count after the loop shows, leaves all
        // four rows in place.
        EXPECT_EQ(find(c.text), c.found) << c.text.toStdString();
    }
    EXPECT_EQ(queryInt(db(), u"SELECT count(*) FROM STOKLAR"), 4);
}

TEST_F(SearchTest, IndexFollowsChangedAndDeletedStocks)
{
    // The caller writes ARAMA together with ADI; the search follows the new document, so the old
    // name no longer finds the stock.
    db().prepare(u"UPDATE STOKLAR SET ADI = ?, ARAMA = ? WHERE STOKNO = 3")
        .bind(1, u"Helezon Yayı"_s)
        .bind(2, Storage::stockSearchDocument({ u"Helezon Yayı"_s }, {}))
        .execute();
    EXPECT_EQ(find(u"amortisör"_s), QList<qint64>());
    EXPECT_EQ(find(u"helezon"_s), QList<qint64>({ 3 }));
    // Deleting a stock also removes it from the search.
    db().execute(u"DELETE FROM STOKLAR WHERE STOKNO = 4");
    EXPECT_EQ(find(u"transit"_s), QList<qint64>());
    EXPECT_EQ(find(u"fren balatasi"_s), QList<qint64>({ 1 }));
    // With several matches, a limit of 1 keeps the lowest stock number and a limit of 0 returns
    // nothing.
    EXPECT_EQ(Storage::findStocks(db(), u"fren"_s, 1), QList<qint64>({ 1 }));
    EXPECT_EQ(Storage::findStocks(db(), u"fren"_s, 0), QList<qint64>());
}
