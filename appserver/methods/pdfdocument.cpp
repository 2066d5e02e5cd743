/*
 * Renders a title and lines of plain text as a minimal PDF in the built-in Courier font. textPdf
 * wraps the lines, splits them into pages and adds objects in a fixed numbering: catalog, page
 * tree, font, then a page and its content stream for each page. PdfBuilder appends each object
 * while recording its byte offset, then writes the cross-reference table and trailer from those
 * offsets.
 */
#include "appserver/methods/pdfdocument.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace Methods {

namespace {

constexpr int PageWidth = 595; // A4 in points
constexpr int PageHeight = 842;
constexpr int Margin = 50;
constexpr int FontSize = 9;
constexpr int Leading = 11;
constexpr int TitleSize = 13;
// Courier glyphs are 0.6 em wide: 91 characters of 9 points fill the 495 points between margins.
constexpr int LineWidth = 90;
// Body lines per page after the margins and three leadings for the title: (842 - 100 - 33) / 11 =
// 64.
constexpr int LinesPerPage = (PageHeight - 2 * Margin - 3 * Leading) / Leading;

// WinAnsiEncoding has no Turkish ğ, ı, İ and ş: they take over codes 128-133 through the
// font's encoding differences.
constexpr struct
{
    char16_t character;
    unsigned char code;
} TurkishCodes[] = {
    { u'Ğ', 128 }, { u'ğ', 129 }, { u'İ', 130 }, { u'ı', 131 }, { u'Ş', 132 }, { u'ş', 133 },
};

// Characters the encoding cannot show, including newlines and control characters other than tab,
// print as '?'.
QByteArray encodedText(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    out += '(';
    // By code point, so that a character outside the basic plane prints as one "?".
    for (const char32_t u : text.toUcs4()) {
        int code = -1;
        if (u == u'(' || u == u')' || u == u'\\') {
            out += '\\';
            code = int(u);
        } else if (u >= 32 && u < 127) {
            code = int(u);
        } else if (u == u'\t') {
            code = ' ';
        } else if (u >= 0xA0 && u <= 0xFF) {
            // From A0 to FF WinAnsiEncoding uses the Latin-1 codes, so the code point is the code.
            code = int(u);
        } else {
            for (const auto &t : TurkishCodes) {
                if (char32_t(t.character) == u)
                    code = t.code;
            }
        }
        if (code < 0)
            code = '?';
        if (code < 128) {
            out += char(code);
        } else {
            // Octal escapes keep the content stream plain ASCII.
            out += '\\';
            // For example ş maps to 133 and is written as \205.
            out += QByteArray::number(code, 8);
        }
    }
    out += ')';
    return out;
}

// Cuts each line into pieces of LineWidth UTF-16 units: 200 characters give 90, 90 and 20. The
// do-while keeps an empty line as one blank line.
QStringList wrapped(const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines) {
        QString rest = line;
        do {
            out += rest.left(LineWidth);
            rest = rest.mid(LineWidth);
        } while (!rest.isEmpty());
    }
    return out;
}

class PdfBuilder
{
public:
    // The header, then a comment line of bytes above 127, which by convention marks the file as
    // binary.
    PdfBuilder() { m_data = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }

    // Objects are numbered from 1 in the order they are added.
    void add(const QByteArray &body)
    {
        // The offset is taken before the object is written, where its cross-reference entry must
        // point.
        m_offsets.push_back(m_data.size());
        m_data
            += QByteArray::number(qsizetype(m_offsets.size())) + " 0 obj\n" + body + "\nendobj\n";
    }

    QByteArray finish(int root)
    {
        const qsizetype xref = m_data.size();
        // One more than the objects, for the free entry 0.
        const qsizetype count = qsizetype(m_offsets.size()) + 1;
        m_data += "xref\n0 " + QByteArray::number(count) + "\n0000000000 65535 f \n";
        // Each entry is exactly 20 bytes: a ten-digit offset, generation, type and a two-character
        // line end.
        for (const qsizetype offset : m_offsets)
            m_data += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        m_data += "trailer\n<< /Size " + QByteArray::number(count) + " /Root "
            + QByteArray::number(root) + " 0 R >>\nstartxref\n" + QByteArray::number(xref)
            + "\n%%EOF\n";
        return m_data;
    }

private:
    QByteArray m_data;
    std::vector<qsizetype> m_offsets;
};

} // namespace

QByteArray textPdf(const QString &title, const QStringList &lines)
{
    const QStringList body = wrapped(lines);
    // At least one page, so an empty list still gives a page with the title; 130 lines give (130 +
    // 63) / 64 = 3 pages.
    const qsizetype pages = std::max<qsizetype>(1, (body.size() + LinesPerPage - 1) / LinesPerPage);

    // 1 catalog, 2 page tree, 3 font, then a page and its content for every page.
    PdfBuilder pdf;
    pdf.add("<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kids;
    // Page p becomes object 4 + 2p and its content 5 + 2p, matching the order of the adds in the
    // loop below.
    for (qsizetype p = 0; p < pages; ++p)
        kids += QByteArray::number(4 + 2 * p) + " 0 R ";
    pdf.add("<< /Type /Pages /Kids [ " + kids + "] /Count " + QByteArray::number(pages) + " >>");
    pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding << /Type /Encoding "
            "/BaseEncoding /WinAnsiEncoding /Differences [ 128 /Gbreve /gbreve /Idotaccent "
            "/dotlessi /Scedilla /scedilla ] >> >>");

    for (qsizetype p = 0; p < pages; ++p) {
        QByteArray content = "BT /F1 " + QByteArray::number(TitleSize) + " Tf "
            + QByteArray::number(Margin) + ' ' + QByteArray::number(PageHeight - Margin) + " Td "
            + encodedText(title) + " Tj ET\n";
        // Page numbers appear only when there is more than one page, at x 485, y 25.
        if (pages > 1) {
            content += "BT /F1 " + QByteArray::number(FontSize) + " Tf "
                + QByteArray::number(PageWidth - Margin - 60) + ' ' + QByteArray::number(Margin / 2)
                + " Td " + encodedText(u"Sayfa %1/%2"_s.arg(p + 1).arg(pages)) + " Tj ET\n";
        }
        // TL sets the leading that T* moves down by after each line; the body starts three
        // leadings below the title.
        content += "BT /F1 " + QByteArray::number(FontSize) + " Tf " + QByteArray::number(Leading)
            + " TL " + QByteArray::number(Margin) + ' '
            + QByteArray::number(PageHeight - Margin - 3 * Leading) + " Td\n";
        const qsizetype first = p * LinesPerPage;
        const qsizetype end = std::min<qsizetype>(body.size(), first + LinesPerPage);
        for (qsizetype i = first; i < end; ++i)
            content += encodedText(body.at(i)) + " Tj T*\n";
        content += "ET";
        pdf.add("<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 " + QByteArray::number(PageWidth)
                + ' ' + QByteArray::number(PageHeight)
                + " ] /Resources << /Font << /F1 3 0 R >> >> " + "/Contents "
                + QByteArray::number(5 + 2 * p) + " 0 R >>");
        pdf.add("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content
                + "\nendstream");
    }
    return pdf.finish(1);
}

} // namespace Methods
