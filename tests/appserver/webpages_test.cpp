#include "appserver/methods/pdfdocument.h"
#include "tests/appserver/standinserver.h"

#include <QMap>

#include <httplib.h>

using namespace Qt::StringLiterals;

TEST_F(StandInServer, ProductPictureComesWithItsContentTypeAndNothingForAStockWithout)
{
    // Picks the lowest-numbered stock that has a JPEG picture, and next the lowest stock that has
    // no picture at all.
    Storage::Statement picture = db().prepare(
        u"SELECT S.STOKNO, R.VERI, R.MIMETURU FROM STOKLAR S JOIN RESIMLER R "
        u"ON R.RESIMNO = S.RESIMNO WHERE R.MIMETURU = 'image/jpeg' ORDER BY S.STOKNO LIMIT 1");
    ASSERT_TRUE(picture.step());
    const QString stock = QString::number(picture.columnInt(0));
    const QByteArray data = picture.columnBlob(1);
    picture.reset();
    const QString without
        = QString::number(scalar(u"SELECT min(STOKNO) FROM STOKLAR WHERE RESIMNO IS NULL"));

    struct Case
    {
        const char *name;
        QString path;
        QString id;
        bool served;
        QByteArray body;
        QByteArray type;
    };
    // The page name matches in any case and under any folder, but only as the whole name, since
    // "baskaresimgoster.ashx" is not served. An unknown, non-numeric or missing id is still
    // served, just with an empty body.
    const Case cases[] = {
        { "picture", u"resimgoster.ashx"_s, stock, true, data, "image/jpeg" },
        { "under a folder, any case", u"b2b/ResimGoster.ASHX"_s, stock, true, data, "image/jpeg" },
        { "stock without a picture", u"resimgoster.ashx"_s, without, true, {}, {} },
        { "unknown stock", u"resimgoster.ashx"_s, u"9999999"_s, true, {}, {} },
        { "not a number", u"resimgoster.ashx"_s, u"1 OR 1=1"_s, true, {}, {} },
        { "no id", u"resimgoster.ashx"_s, QString(), true, {}, {} },
        { "another page", u"baskaresimgoster.ashx"_s, stock, false, {}, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QMap<QString, QString> query;
        // A null id means no id parameter at all, which is different from an empty one.
        if (!c.id.isNull())
            query.insert(u"id"_s, c.id);
        QByteArray body;
        QByteArray type;
        EXPECT_EQ(methods().serveWebPage(c.path, query, body, type), c.served);
        EXPECT_EQ(body, c.body);
        // The type is only checked where a picture is expected; an empty body carries no type to
        // compare.
        if (!c.type.isEmpty()) {
            EXPECT_EQ(type, c.type);
        }
    }

    // And over HTTP, as the client's picture control fetches it.
    httplib::Client client("127.0.0.1", port());
    const auto reply = client.Get(QString(u"/resimgoster.ashx?id="_s + stock).toStdString());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->get_header_value("Content-Type"), "image/jpeg");
    EXPECT_EQ(QByteArray::fromStdString(reply->body), data);
    const auto empty = client.Get(QString(u"/resimgoster.ashx?id="_s + without).toStdString());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->body.empty());
}

namespace {

// Checks the cross-reference table: every object starts exactly where the table says.
void expectConsistentStructure(const QByteArray &pdf, int objects)
{
    ASSERT_TRUE(pdf.startsWith("%PDF-1.4\n"));
    ASSERT_TRUE(pdf.endsWith("%%EOF\n"));
    // "startxref\n" is 10 characters long, so start points at the first digit of the table's
    // offset.
    const qsizetype start = pdf.lastIndexOf("startxref\n") + 10;
    const qsizetype xref = pdf.mid(start, pdf.indexOf('\n', start) - start).toLongLong();
    ASSERT_TRUE(
        pdf.mid(xref).startsWith(QByteArray("xref\n0 " + QByteArray::number(objects + 1) + '\n')));
    const QList<QByteArray> entries = pdf.mid(xref).split('\n').mid(3, objects);
    for (int i = 0; i < objects; ++i) {
        // The first 10 characters of each entry hold the zero-padded byte offset of the object.
        const qsizetype offset = entries.at(i).left(10).toLongLong();
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray(QByteArray::number(i + 1) + " 0 obj\n")))
            << i + 1;
    }
    qsizetype from = 0;
    // For each "/Length n", the n bytes after "stream\n" must be followed directly by
    // "\nendstream".
    while ((from = pdf.indexOf("/Length ", from)) >= 0) {
        const qsizetype length
            = pdf.mid(from + 8, pdf.indexOf(' ', from + 8) - from - 8).toLongLong();
        const qsizetype body = pdf.indexOf("stream\n", from) + 7;
        EXPECT_EQ(pdf.mid(body + length, 10), QByteArray("\nendstream"));
        from = body;
    }
}

} // namespace

TEST_F(StandInServer, ServesTheRegistrationPageAndTheDemoSetupOverHttp)
{
    httplib::Client client("127.0.0.1", port());
    // The id carries an encoded <b> tag, and the page must show it escaped as text, not as markup.
    const auto page = client.Get("/formmailgonder.aspx?carino=0&kullanici=%20&id=%3Cb%3EPC-1");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    const QString html = QString::fromStdString(page->body);
    EXPECT_TRUE(html.contains(u"&lt;b&gt;PC-1"_s)) << "the computer id is shown as text";
    EXPECT_FALSE(html.contains(u"<b>PC-1"_s));

    const auto setup = client.Get("/exe/KorvaniSetup.exe");
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->status, 200);
    EXPECT_FALSE(setup->body.empty());
}

TEST(TextPdf, ObjectsSitWhereTheTableSaysAndTurkishLettersUseTheFontsGlyphs)
{
    // Characters the fonts have no glyph for become "?", as the emoji does, and parentheses and
    // backslashes are escaped.
    const QByteArray pdf = Methods::textPdf(u"Başlık"_s, { u"ğüşıöç ĞÜŞİÖÇ"_s, u"(a) \\ 😀"_s });
    expectConsistentStructure(pdf, 5);
    EXPECT_TRUE(pdf.contains("(Ba\\205l\\203k) Tj"));
    EXPECT_TRUE(pdf.contains("(\\201\\374\\205\\203\\366\\347 \\200\\334\\204\\202\\326\\307) Tj"));
    EXPECT_TRUE(pdf.contains("(\\(a\\) \\\\ ?) Tj")) << "parentheses and backslash escaped";
    // The same input gives the same bytes, so the output can be compared exactly.
    EXPECT_EQ(Methods::textPdf(u"Başlık"_s, { u"x"_s }), Methods::textPdf(u"Başlık"_s, { u"x"_s }));
}

TEST(TextPdf, LongTextRunsOverPagesAndLongLinesWrap)
{
    QStringList lines;
    for (int i = 0; i < 150; ++i)
        lines += u"Satır %1"_s.arg(i);
    lines += QString(200, u'x');
    const QByteArray pdf = Methods::textPdf(u"Rapor"_s, lines);
    // 150 short lines and one long line fill three pages. Each page adds two objects to the three
    // fixed ones, so 3 + 2 * 3 = 9, and a single page gives 5.
    expectConsistentStructure(pdf, 3 + 2 * 3);
    EXPECT_TRUE(pdf.contains("/Count 3 "));
    EXPECT_TRUE(pdf.contains("(Sayfa 3/3) Tj"));
    // The 200-character line wraps at 90 characters into 90 + 90 + 20.
    EXPECT_TRUE(pdf.contains(QByteArray('(' + QByteArray(90, 'x') + ") Tj")));
    EXPECT_TRUE(pdf.contains(QByteArray('(' + QByteArray(20, 'x') + ") Tj")));
    // An empty title with no lines still makes one page of 5 objects.
    expectConsistentStructure(Methods::textPdf(QString(), {}), 5);
}
