/*
 * Builds a one-sheet .xls file in memory. setColumns fixes the columns, registers their number
 * formats and cell XFs, and writes the bold captions into row 0. Each addRow then appends LABELSST
 * and NUMBER records to m_cells, pooling every text in the shared string table. data() assembles
 * the workbook stream (fonts, formats, XFs and string table, then the worksheet holding the
 * buffered cells) and wraps it in a compound document, which save() writes through QSaveFile.
 * setColumns must precede addRow, and a row that throws is rolled back, so the writer stays
 * usable.
 */
#include "platform/core/xlswriter.h"

#include "platform/core/clientdataset.h"
#include "platform/core/error.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>
#include <QTime>

#include <algorithm>
#include <bit>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Record types of the workbook stream.
enum : quint16 {
    recBof = 0x0809,
    recEof = 0x000A,
    recCodepage = 0x0042,
    recWindow1 = 0x003D,
    recDatemode = 0x0022,
    recFont = 0x0031,
    recFormat = 0x041E,
    recXf = 0x00E0,
    recStyle = 0x0293,
    recBoundsheet = 0x0085,
    recSst = 0x00FC,
    recExtsst = 0x00FF,
    recContinue = 0x003C,
    recColinfo = 0x007D,
    recDimensions = 0x0200,
    recWindow2 = 0x023E,
    recLabelsst = 0x00FD,
    recNumber = 0x0203,
};

// The largest body one record may carry; record() asserts it, and the string table splits into
// CONTINUE records at this size.
constexpr int maxRecordData = 8224;
// Custom number formats are numbered from here in order of first use, so the first one is 164 and
// the second 165.
constexpr quint16 firstCustomFormat = 164;
// workbookStream writes XFs 0 to 14 as style XFs and XF 15 as the plain cell XF that cells use
// when they need no font or format of their own.
constexpr quint16 defaultCellXf = 15;
// Entries of m_cellFormats are written right after XF 15, so entry i is XF 16 + i.
constexpr quint16 firstOwnXf = 16;
constexpr quint16 boldFont = 5; // font index 4 does not exist in this format
const QString defaultDateFormat = u"dd.mm.yyyy"_s;
// The 1900 date system counts a 29 February 1900 that never was; from 1 March 1900 (day 61) its
// serial numbers and our day numbers agree. Its last day is 9999-12-31.
constexpr double firstExactDay = 61;
// The last day, counted in the same day numbers; addValue writes any day from lastDay + 1 on as
// text.
constexpr double lastDay = 2958465;

void put8(QByteArray &out, quint8 v)
{
    out.append(char(v));
}

// Little-endian, low byte first: 0x1234 is written as 34 12. put32 and putDouble build on this.
void put16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void put32(QByteArray &out, quint32 v)
{
    put16(out, quint16(v & 0xFFFF));
    put16(out, quint16(v >> 16));
}

void putDouble(QByteArray &out, double v)
{
    const auto bits = std::bit_cast<quint64>(v);
    put32(out, quint32(bits & 0xFFFFFFFFu));
    put32(out, quint32(bits >> 32));
}

// Overwrites four bytes already written, low byte first; used to patch the sheet offset after it
// becomes known.
void set32(QByteArray &out, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((v >> (8 * i)) & 0xFF);
}

// Writes UTF-16 code units one by one, so a character outside the BMP takes two units, and the
// length fields count units.
void putUtf16(QByteArray &out, const QString &text)
{
    for (const QChar c : text)
        put16(out, c.unicode());
}

// Each record is a 16-bit type and a 16-bit body length followed by the body; the assert guards
// the 8224-byte limit.
void record(QByteArray &out, quint16 type, const QByteArray &body)
{
    Q_ASSERT(body.size() <= maxRecordData);
    put16(out, type);
    put16(out, quint16(body.size()));
    out.append(body);
}

// The kind tells the globals block from the worksheet: workbookStream passes 0x0005 for the former
// and 0x0010 for the latter.
QByteArray bof(quint16 kind)
{
    QByteArray b;
    put16(b, 0x0600); // BIFF8
    put16(b, kind);
    put16(b, 0x0DBB); // build
    put16(b, 1996); // build year
    put32(b, 0); // file history
    put32(b, 0x0006); // lowest version that can read the file
    return b;
}

// A string with an 8-bit length, always in 16-bit characters.
QByteArray shortString(const QString &text)
{
    // The length is a single byte, so callers must keep text to 255 units; the sheet name (at most
    // 31) and the font name stay far below this.
    QByteArray b;
    put8(b, quint8(text.size()));
    put8(b, 0x01);
    putUtf16(b, text);
    return b;
}

// workbookStream writes this four times in plain weight, then once in bold, so the bold font ends
// up at index 5.
QByteArray font(bool bold)
{
    QByteArray b;
    put16(b, 200); // 10 points in twips
    put16(b, 0); // no italic, strike-out, ...
    put16(b, 0x7FFF); // automatic colour
    put16(b, bold ? 700 : 400);
    put16(b, 0); // no super- or subscript
    put8(b, 0); // no underline
    put8(b, 0); // family
    put8(b, 0); // character set: the text is Unicode anyway
    put8(b, 0);
    b.append(shortString(u"Arial"_s));
    return b;
}

// The font and format are indices: a font index as in boldFont, and a format index of 0 (General)
// or one from formatIndex.
QByteArray xf(quint16 font, quint16 format, bool style)
{
    QByteArray b;
    put16(b, font);
    put16(b, format);
    // Locked; a style XF has parent 0xFFF, a cell XF the Normal style (XF 0).
    put16(b, style ? 0xFFF5 : 0x0001);
    put8(b, 0x20); // aligned to the bottom, general horizontal alignment
    put8(b, 0); // no rotation
    put8(b, 0); // no indent
    // Which attribute groups the XF sets itself: for a cell XF all of them, for a style XF
    // (where the bits mean the opposite) all but the Normal style's.
    put8(b, style ? 0xF4 : 0xFC);
    put32(b, 0); // no borders
    put32(b, 0);
    put16(b, 0x20C0); // default pattern colours
    return b;
}

void requireText(const QString &text)
{
    // Counted in UTF-16 units, like every length field this file writes.
    if (text.size() > XlsWriter::maxTextLength)
        throw Error(u"Excel hücresine en fazla %1 karakter yazılabilir; metin %2 karakter."_s
                        .arg(XlsWriter::maxTextLength)
                        .arg(text.size()));
}

// Only numeric type ids count; a QString holding digits, or a bool, is refused by Number and Date
// columns.
bool isNumeric(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A day number outside the spreadsheet's exact range as readable text.
QString dayNumberText(double day)
{
    // Splits the value into whole days and a fraction. Day 10.25 gives the date 10 days after day
    // 0 and 21,600,000 ms, which shows as 06:00:00.
    const double whole = std::trunc(day);
    const QDate date = dateOfDayNumber(0).addDays(qint64(whole));
    // Rounding can reach a full day (86,400,000 ms), so the value is capped at the last
    // millisecond to keep the time from wrapping to midnight.
    const auto ms = qint64(std::llround(std::abs(day - whole) * 86400000.0));
    QString text = date.toString(u"dd.MM.yyyy"_s);
    if (ms > 0)
        text += u' '
            + QTime::fromMSecsSinceStartOfDay(int(std::min<qint64>(ms, 86399999)))
                  .toString(u"HH:mm:ss"_s);
    return text;
}

// ---- The compound document ----

constexpr int sectorSize = 512;
constexpr quint32 freeSect = 0xFFFFFFFF;
constexpr quint32 endOfChain = 0xFFFFFFFE;
constexpr quint32 fatSect = 0xFFFFFFFD;
constexpr quint32 difSect = 0xFFFFFFFC;
constexpr quint32 noStream = 0xFFFFFFFF;
constexpr int entriesPerSector = sectorSize / 4;
constexpr int headerDifatEntries = 109;
// Version 3 documents address sectors with 32 bits; stay well inside what readers accept.
constexpr qint64 maxStreamSize = qint64(1) << 30;

// Each entry is 128 bytes: a 64-byte UTF-16 name and 64 bytes of fields, so the four entries below
// fill exactly one sector.
QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 start,
                          quint32 size)
{
    QByteArray b;
    putUtf16(b, name);
    b.append(64 - b.size(), '\0');
    // The stored length is in bytes and includes the terminating zero: "Workbook" gives 18.
    put16(b, name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
    put8(b, type);
    put8(b, 1); // black
    put32(b, noStream); // left sibling
    put32(b, noStream); // right sibling
    put32(b, child);
    b.append(16, '\0'); // class id
    put32(b, 0); // state bits
    b.append(16, '\0'); // creation and modification times
    put32(b, start);
    put32(b, size);
    put32(b, 0);
    return b;
}

// Wraps the workbook stream in a compound document of 512-byte sectors: the stream's sectors,
// one directory sector, the FAT sectors and, for a FAT longer than the header holds, DIFAT
// sectors. The stream is padded to 4096 bytes so that it never belongs in the mini stream.
QByteArray compoundDocument(QByteArray stream)
{
    // Streams shorter than the 4096-byte cut-off written in the header would belong in the mini
    // stream, which this writer does not build.
    if (stream.size() < 4096)
        stream.append(4096 - stream.size(), '\0');
    if (stream.size() > maxStreamSize)
        throw Error(u"Excel dosyası çok büyük; daha az satır ile tekrar deneyin."_s);
    // Pads up to whole sectors: 4100 bytes become 4608.
    stream.append((sectorSize - stream.size() % sectorSize) % sectorSize, '\0');

    const auto streamSectors = quint32(stream.size() / sectorSize);
    quint32 fatSectors = 0;
    quint32 difatSectors = 0;
    // FAT sectors must hold entries for the stream, the directory, the FAT sectors themselves and
    // the DIFAT sectors, so the counts are raised until they stop changing. A 4096-byte stream
    // gives 8 sectors, 9 with the directory, so 1 FAT sector; 10 sectors still need only 1, and
    // the loop ends.
    for (;;) {
        const quint32 total = streamSectors + 1 + fatSectors + difatSectors;
        const quint32 needFat = (total + entriesPerSector - 1) / entriesPerSector;
        // Each DIFAT sector lists 127 FAT sectors and holds one link to the next, so 110 FAT
        // sectors need (1 + 126) / 127 = 1.
        const quint32 needDifat = needFat > headerDifatEntries
            ? (needFat - headerDifatEntries + entriesPerSector - 2) / (entriesPerSector - 1)
            : 0;
        if (needFat == fatSectors && needDifat == difatSectors)
            break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    // Sector numbers start after the 512-byte header: the stream takes sectors 0 onwards, then
    // come the directory sector, the FAT and the DIFAT.
    const quint32 directorySector = streamSectors;
    const quint32 firstFat = directorySector + 1;
    const quint32 firstDifat = firstFat + fatSectors;

    QByteArray out;
    out.reserve(sectorSize * qsizetype(1 + streamSectors + 1 + fatSectors + difatSectors));

    // Header.
    out.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // The header fields through the 109 DIFAT entries add up to exactly 512 bytes, so stream
    // sector 0 begins right after it.
    out.append(16, '\0');
    put16(out, 0x003E);
    put16(out, 0x0003);
    put16(out, 0xFFFE); // little-endian
    put16(out, 9); // 512-byte sectors
    put16(out, 6); // 64-byte mini sectors
    out.append(6, '\0');
    put32(out, 0); // directory sectors (always 0 in version 3)
    put32(out, fatSectors);
    put32(out, directorySector);
    put32(out, 0);
    put32(out, 4096); // mini stream cut-off
    put32(out, endOfChain); // no mini FAT
    put32(out, 0);
    put32(out, difatSectors ? firstDifat : endOfChain);
    put32(out, difatSectors);
    for (quint32 i = 0; i < headerDifatEntries; ++i)
        put32(out, i < fatSectors ? firstFat + i : freeSect);

    out.append(stream);

    // Root Entry has no stream of its own (no mini stream) and names entry 1, the workbook stream,
    // as its only child.
    QByteArray directory = directoryEntry(u"Root Entry"_s, 5, 1, endOfChain, 0);
    directory.append(directoryEntry(u"Workbook"_s, 2, noStream, 0, quint32(stream.size())));
    directory.append(directoryEntry(QString(), 0, noStream, 0, 0));
    directory.append(directoryEntry(QString(), 0, noStream, 0, 0));
    out.append(directory);

    const qsizetype fatStart = out.size();
    // The stream is one contiguous chain: each sector points to the next, and the last ends the
    // chain.
    for (quint32 s = 0; s < streamSectors; ++s)
        put32(out, s + 1 < streamSectors ? s + 1 : endOfChain);
    put32(out, endOfChain); // the directory
    for (quint32 s = 0; s < fatSectors; ++s)
        put32(out, fatSect);
    for (quint32 s = 0; s < difatSectors; ++s)
        put32(out, difSect);
    // Fills the rest of the last FAT sector with free entries, so the FAT part spans exactly
    // fatSectors sectors.
    while (out.size() - fatStart < qsizetype(fatSectors) * sectorSize)
        put32(out, freeSect);

    for (quint32 d = 0; d < difatSectors; ++d) {
        for (quint32 i = 0; i < entriesPerSector - 1; ++i) {
            const quint32 fat = headerDifatEntries + d * (entriesPerSector - 1) + i;
            put32(out, fat < fatSectors ? firstFat + fat : freeSect);
        }
        put32(out, d + 1 < difatSectors ? firstDifat + d + 1 : endOfChain);
    }
    return out;
}

} // namespace

// The name rules are checked here, before any rows exist.
XlsWriter::XlsWriter(const QString &sheetName)
    : m_sheetName(sheetName)
{
    static const QString forbidden = u"[]:*?/\\"_s;
    if (sheetName.isEmpty() || sheetName.size() > 31
        || std::any_of(sheetName.begin(), sheetName.end(),
                       [](QChar c) { return forbidden.contains(c); })
        || sheetName.startsWith(u'\'') || sheetName.endsWith(u'\''))
        throw Error(u"Geçersiz Excel sayfa adı: \"%1\". Ad 1-31 karakter olmalı ve [ ] : * ? / \\ "
                    "içermemelidir."_s.arg(sheetName));
}

quint16 XlsWriter::formatIndex(const QString &format)
{
    // An empty or General format maps to built-in format 0 and adds no FORMAT record.
    if (format.isEmpty() || format.compare(u"General"_s, Qt::CaseInsensitive) == 0)
        return 0;
    requireText(format);
    if (format.size() > 255)
        throw Error(u"Excel sayı biçimi en fazla 255 karakter olabilir: \"%1\""_s.arg(format));
    // A linear search dedupes formats, so columns that share a format share its index and its
    // FORMAT record.
    for (const auto &[index, text] : m_formats)
        if (text == format)
            return index;
    const auto index = quint16(firstCustomFormat + m_formats.size());
    m_formats.emplace_back(index, format);
    return index;
}

quint16 XlsWriter::cellFormat(quint16 font, quint16 format)
{
    // Plain cells share XF 15. Any other pair gets its own XF, deduped, so each distinct font and
    // format pair is written once.
    if (font == 0 && format == 0)
        return defaultCellXf;
    for (std::size_t i = 0; i < m_cellFormats.size(); ++i)
        if (m_cellFormats[i].font == font && m_cellFormats[i].format == format)
            return quint16(firstOwnXf + i);
    m_cellFormats.push_back({ font, format });
    return quint16(firstOwnXf + m_cellFormats.size() - 1);
}

quint32 XlsWriter::sharedString(const QString &text)
{
    // Every use is counted, including repeats; workbookStream writes this total in the SST header
    // next to the count of distinct strings.
    ++m_stringUses;
    const auto found = m_stringIndex.constFind(text);
    if (found != m_stringIndex.constEnd())
        return *found;
    // Indices follow first use, and m_strings keeps that order, because a LABELSST record refers
    // to a string by its position in the SST.
    const auto index = quint32(m_strings.size());
    m_strings.push_back(text);
    m_stringIndex.insert(text, index);
    return index;
}

// A LABELSST record has a 10-byte body: row, column, XF and a 32-bit string index. Data texts
// always use the plain XF 15.
void XlsWriter::addText(quint16 row, quint16 column, const QString &text)
{
    put16(m_cells, recLabelsst);
    put16(m_cells, 10);
    put16(m_cells, row);
    put16(m_cells, column);
    put16(m_cells, defaultCellXf);
    put32(m_cells, sharedString(text));
}

// A NUMBER record has a 14-byte body: row, column, XF and the 8-byte double.
void XlsWriter::addNumber(quint16 row, quint16 column, quint16 xf, double value)
{
    put16(m_cells, recNumber);
    put16(m_cells, 14);
    put16(m_cells, row);
    put16(m_cells, column);
    put16(m_cells, xf);
    putDouble(m_cells, value);
}

void XlsWriter::setColumns(std::vector<XlsColumn> columns)
{
    // Rows already in m_cells refer to the old columns' XFs and strings, so changing columns then
    // would break them.
    if (m_rowCount > 0)
        throw Error(u"Excel sütunları satırlar eklendikten sonra değiştirilemez."_s);
    if (columns.empty() || columns.size() > std::size_t(maxColumns))
        throw Error(
            u"Excel sayfası 1 ile %1 arasında sütun içerebilir; %2 sütun verildi."_s.arg(maxColumns)
                .arg(columns.size()));
    for (const XlsColumn &c : columns)
        requireText(c.caption);

    // Every check has passed before anything is reset, so a refused call leaves the writer
    // unchanged. A repeat call before any row starts over from a clean state.
    m_columns = std::move(columns);
    m_formats.clear();
    m_cellFormats.clear();
    m_strings.clear();
    m_stringIndex.clear();
    m_stringUses = 0;
    m_cells.clear();
    m_columnXf.clear();

    // Taken first, so the caption XF is always 16. Columns Text, Number "#,##0.00" and Date with
    // no format then yield XF 15, XF 17 with format 164, and XF 18 with format 165.
    m_captionXf = cellFormat(boldFont, 0);
    for (const XlsColumn &c : m_columns) {
        switch (c.kind) {
        case XlsColumn::Text:
            m_columnXf.push_back(defaultCellXf);
            break;
        case XlsColumn::Number:
            m_columnXf.push_back(cellFormat(0, formatIndex(c.numberFormat)));
            break;
        case XlsColumn::Date:
            m_columnXf.push_back(cellFormat(
                0, formatIndex(c.numberFormat.isEmpty() ? defaultDateFormat : c.numberFormat)));
            break;
        }
    }

    for (std::size_t col = 0; col < m_columns.size(); ++col) {
        // An empty caption leaves no cell in row 0 and adds nothing to the string table.
        if (m_columns[col].caption.isEmpty())
            continue;
        put16(m_cells, recLabelsst);
        put16(m_cells, 10);
        put16(m_cells, 0);
        put16(m_cells, quint16(col));
        put16(m_cells, m_captionXf);
        put32(m_cells, sharedString(m_columns[col].caption));
    }
}

void XlsWriter::addValue(quint16 row, quint16 column, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return;
    const XlsColumn &c = m_columns[column];
    const quint16 xf = m_columnXf[column];
    // The message is built only when an error is thrown, not for every value.
    const auto where = [&] {
        return u"Excel'e yazılan %1. satır, \"%2\" sütunu: "_s.arg(row).arg(c.caption);
    };

    switch (c.kind) {
    case XlsColumn::Text: {
        const QString text = value.toString();
        if (!text.isEmpty()) {
            // Repeats requireText's limit here, but with the row and column in the message.
            if (text.size() > maxTextLength)
                throw Error(where() + u"metin %1 karakterden uzun."_s.arg(maxTextLength));
            addText(row, column, text);
        }
        return;
    }
    case XlsColumn::Number: {
        if (!isNumeric(value))
            throw Error(where() + u"sayı bekleniyordu, \"%1\" verildi."_s.arg(value.toString()));
        const double number = value.toDouble();
        if (!std::isfinite(number))
            throw Error(where() + u"sayı sonlu değil."_s);
        addNumber(row, column, xf, number);
        return;
    }
    case XlsColumn::Date: {
        double day = 0;
        if (value.typeId() == QMetaType::QDate) {
            const QDate date = value.toDate();
            if (!date.isValid())
                return;
            day = dayNumberOfDate(date);
        } else if (value.typeId() == QMetaType::QDateTime) {
            const QDateTime stamp = value.toDateTime();
            if (!stamp.isValid())
                return;
            // The time is added as a fraction of a day: 18:00 is 64,800,000 / 86,400,000 = 0.75.
            day = dayNumberOfDate(stamp.date()) + stamp.time().msecsSinceStartOfDay() / 86400000.0;
        } else if (isNumeric(value)) {
            day = value.toDouble();
            if (!std::isfinite(day))
                throw Error(where() + u"tarih sonlu bir gün sayısı değil."_s);
        } else {
            throw Error(where() + u"tarih bekleniyordu, \"%1\" verildi."_s.arg(value.toString()));
        }
        // Outside the spreadsheet's exact date range the date goes in as text, so it is not
        // silently shown as another day.
        if (day < firstExactDay || day >= lastDay + 1)
            addText(row, column, dayNumberText(day));
        else
            addNumber(row, column, xf, day);
        return;
    }
    }
}

void XlsWriter::addRow(const std::vector<QVariant> &values)
{
    if (m_columns.empty())
        throw Error(u"Excel satırı eklenmeden önce sütunlar belirlenmelidir."_s);
    if (values.size() != m_columns.size())
        throw Error(u"Excel satırında %1 değer var; sütun sayısı %2."_s.arg(values.size())
                        .arg(m_columns.size()));
    if (m_rowCount >= maxRows)
        throw Error(
            u"Excel (.xls) sayfası en fazla %1 satır alır; liste daha uzun."_s.arg(maxRows));

    // Row 0 holds the captions, so data row n is sheet row n + 1; maxRows keeps this within 16
    // bits.
    const auto row = quint16(m_rowCount + 1);
    const qsizetype before = m_cells.size();
    const quint32 usesBefore = m_stringUses;
    const std::size_t stringsBefore = m_strings.size();
    // Values are written in column order, and a later column can fail after earlier ones have
    // already written cells and strings.
    try {
        for (std::size_t col = 0; col < values.size(); ++col)
            addValue(row, quint16(col), values[col]);
    } catch (...) {
        // A refused row leaves the sheet as it was.
        m_cells.truncate(before);
        m_stringUses = usesBefore;
        // Only strings this row introduced are popped, newest first, from both the list and the
        // hash. Strings that existed before keep their indices, which cells already written refer
        // to.
        while (m_strings.size() > stringsBefore) {
            m_stringIndex.remove(m_strings.back());
            m_strings.pop_back();
        }
        throw;
    }
    ++m_rowCount;
}

// Record order matters: globals (BOF, codepage, window, date mode, fonts, formats, XFs, style,
// boundsheet, SST, ExtSST, EOF) come first, then the worksheet substream, whose start the
// BOUNDSHEET record points to.
QByteArray XlsWriter::workbookStream() const
{
    QByteArray out;

    // ---- Workbook globals ----
    record(out, recBof, bof(0x0005));
    {
        QByteArray b;
        put16(b, 1200); // UTF-16
        record(out, recCodepage, b);
    }
    {
        QByteArray b;
        put16(b, 0);
        put16(b, 0);
        put16(b, 0x4000);
        put16(b, 0x2000);
        put16(b, 0x0038); // horizontal and vertical scroll bars, sheet tabs
        put16(b, 0); // active sheet
        put16(b, 0); // first visible tab
        put16(b, 1); // selected sheets
        put16(b, 600); // tab bar width ratio
        record(out, recWindow1, b);
    }
    {
        QByteArray b;
        put16(b, 0); // the 1900 date system
        record(out, recDatemode, b);
    }
    for (int i = 0; i < 4; ++i)
        record(out, recFont, font(false));
    record(out, recFont, font(true));
    for (const auto &[index, text] : m_formats) {
        QByteArray b;
        put16(b, index);
        put16(b, quint16(text.size()));
        put8(b, 0x01);
        putUtf16(b, text);
        record(out, recFormat, b);
    }
    record(out, recXf, xf(0, 0, true));
    for (int i = 1; i < 15; ++i)
        record(out, recXf, xf(i <= 2 ? 1 : i <= 4 ? 2 : 0, 0, true));
    record(out, recXf, xf(0, 0, false));
    for (const CellFormat &f : m_cellFormats)
        record(out, recXf, xf(f.font, f.format, false));
    {
        QByteArray b;
        put16(b, 0x8000); // built-in style on XF 0
        put8(b, 0); // Normal
        put8(b, 0xFF);
        record(out, recStyle, b);
    }
    qsizetype sheetOffsetAt = 0;
    {
        QByteArray b;
        put32(b, 0); // the sheet's offset, set below
        put16(b, 0); // visible worksheet
        b.append(shortString(m_sheetName));
        // The offset field is the first field of the body, right after the 4-byte record header;
        // set32 fills it once the worksheet's position is known.
        sheetOffsetAt = out.size() + 4;
        record(out, recBoundsheet, b);
    }

    // The shared string table. A string may run on in a CONTINUE record; its character count
    // and flags stay together, and the continued part starts with the flags again.
    {
        const quint32 unique = quint32(m_strings.size());
        // The ExtSST index marks every perBucket-th string. There are at least 8 strings per
        // bucket, and more when needed to keep about 128 buckets: 2000 strings give (2000 + 127) /
        // 128 = 16.
        const quint32 perBucket = std::max<quint32>(8, (unique + 127) / 128);
        QByteArray buckets;

        qsizetype recordStart = out.size();
        // The length field is written as 0 and patched by finish(), because a record's size is
        // known only once it is full or the strings run out.
        const auto begin = [&](quint16 type) {
            recordStart = out.size();
            put16(out, type);
            put16(out, 0);
        };
        const auto finish = [&] {
            const auto length = quint16(out.size() - recordStart - 4);
            out[recordStart + 2] = char(length & 0xFF);
            out[recordStart + 3] = char(length >> 8);
        };
        const auto room = [&] {
            // The body bytes still free in the current record.
            return maxRecordData - int(out.size() - recordStart - 4);
        };

        begin(recSst);
        put32(out, m_stringUses);
        put32(out, unique);
        for (quint32 i = 0; i < unique; ++i) {
            const QString &s = m_strings[i];
            // The character count and flags (3 bytes) must stay in the same record, along with the
            // first character of a non-empty string (2 more), so the string starts in a new
            // CONTINUE record when less room is left.
            if (room() < 3 + (s.isEmpty() ? 0 : 2)) {
                finish();
                begin(recContinue);
            }
            if (i % perBucket == 0) {
                // Each bucket holds the string's absolute position in the stream and its offset
                // from the start of the current record.
                put32(buckets, quint32(out.size()));
                put16(buckets, quint16(out.size() - recordStart));
                put16(buckets, 0);
            }
            put16(out, quint16(s.size()));
            put8(out, 0x01);
            qsizetype pos = 0;
            while (pos < s.size()) {
                // Writes as many whole UTF-16 units as fit: with 5 bytes of room, 2 characters go
                // in and the rest continue.
                const qsizetype chars = std::min<qsizetype>(s.size() - pos, room() / 2);
                if (chars == 0) {
                    finish();
                    begin(recContinue);
                    // A continued part begins with its flags byte again; the character count is
                    // not repeated.
                    put8(out, 0x01);
                    continue;
                }
                putUtf16(out, s.mid(pos, chars));
                pos += chars;
            }
        }
        finish();

        QByteArray b;
        put16(b, quint16(perBucket));
        b.append(buckets);
        record(out, recExtsst, b);
    }
    record(out, recEof, {});

    // ---- The worksheet ----
    set32(out, sheetOffsetAt, quint32(out.size()));
    record(out, recBof, bof(0x0010));
    for (std::size_t col = 0; col < m_columns.size(); ++col) {
        const int width = m_columns[col].widthChars;
        if (width <= 0)
            continue;
        QByteArray b;
        put16(b, quint16(col));
        put16(b, quint16(col));
        // Column widths are in 1/256 of a character: 20 characters become 5120. Values above 255
        // are cut so the result fits in 16 bits.
        put16(b, quint16(std::min(width, 255) * 256));
        put16(b, defaultCellXf);
        put16(b, 0);
        put16(b, 0);
        record(out, recColinfo, b);
    }
    {
        QByteArray b;
        put32(b, 0);
        // The row range starts at 0 and ends one past the last row, so the caption row and 3 data
        // rows give 4.
        put32(b, quint32(m_rowCount + 1)); // one past the last row
        put16(b, 0);
        put16(b, quint16(m_columns.size())); // one past the last column
        put16(b, 0);
        record(out, recDimensions, b);
    }
    // The cells go in as buffered: the captions first, then each row in the order it was added.
    out.append(m_cells);
    {
        QByteArray b;
        put16(b, 0x06B6); // grid, headers, zeros, outline symbols, selected, shown
        put16(b, 0); // top row
        put16(b, 0); // left column
        put32(b, 64); // automatic grid line colour
        put16(b, 0);
        put16(b, 0);
        put32(b, 0);
        record(out, recWindow2, b);
    }
    record(out, recEof, {});
    return out;
}

QByteArray XlsWriter::data() const
{
    if (m_columns.empty())
        throw Error(u"Excel dosyası için sütun belirlenmedi."_s);
    // Each call rebuilds the whole file from the writer's state, so data() may be called again
    // after more rows.
    return compoundDocument(workbookStream());
}

void XlsWriter::save(const QString &path) const
{
    const QByteArray bytes = data();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the target as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(u"Excel dosyası \"%1\" yazılamadı: %2"_s.arg(path, file.errorString()));
    // A short write is refused before committing, so a partial file never replaces the target.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw Error(u"Excel dosyası \"%1\" yazılamadı: %2"_s.arg(path, file.errorString()));
}

QString xlsDosyaAdi(const QString &chosen)
{
    const QFileInfo info(chosen);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A leading dot (".liste") marks a hidden file, not an extension.
    if (dot <= 0)
        return chosen + u".xls"_s;
    // Only the part of the name from the last dot on is replaced: "rapor.csv" gives "rapor.xls".
    // In "dir.v2/liste" the name has no dot, so the result is "dir.v2/liste.xls", and ".liste"
    // gives ".liste.xls".
    return chosen.left(chosen.size() - (name.size() - dot)) + u".xls"_s;
}
