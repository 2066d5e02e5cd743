#pragma once

#include <QByteArray>
#include <QString>

class ClientDataSet;

// Shared routines of every window.

// Money patterns: the display format of money columns and the two rounding patterns of Yuvarla
// (two and three decimals). The rounding patterns have no '0' before the decimal point, so a
// value below 1 formats as ",57"; Yuvarla reads that back as 0.57. The amounts of basket and
// order lines and their totals are not rounded here but by the server's rule, platform/money.h.
inline const QString ParaBicimi = QStringLiteral("#,###,##0.00");
inline const QString IkiHaneBicimi = QStringLiteral("#,###,##.00");
inline const QString UcHaneBicimi = QStringLiteral("#,###,##.000");

// Rounds the way the number texts round: formats `value` with `pattern` under the default
// locale, drops the group separators and reads the text back under the same locale.
// Throws Error when the text does not read back as a number (a pattern with literal text, or
// one that shows no digits at all); NaN and infinities come back unchanged.
double Yuvarla(double value, const QString &pattern);

// Sets the money display format on every field of class exactly Float (Currency fields keep
// theirs).
void ParaBicimiUygula(ClientDataSet &dataSet);

// True when the dataset is open and has at least one row.
bool VeriVarmi(const ClientDataSet &dataSet);

// True when a row has SEC = 1; the cursor is left on the first such row, or at the end when
// there is none. A dataset with rows but no SEC field throws the dataset's Error.
bool SeciliVarmi(ClientDataSet &dataSet);

// The five totals of the selected lines of a basket or an order, as the server stores them for
// the order (TUTAR, INDIRIMTUTAR, NETTUTAR, VERGI, GENELTOPLAM).
struct SepetToplamlari
{
    double araToplam = 0; // gross
    double indirim = 0;
    double netTutar = 0; // before VAT
    double vergi = 0;
    double genelToplam = 0;
};

// The totals of the lines whose SEC is 1: the order they would make, with the lines' stored
// TUTAR, INDIRIMTUTAR, NETTUTAR and VERGITUTARI added up by the money rule (platform/money.h),
// so the VAT is each line's own. The cursor stays. Throws Error when a field is missing.
SepetToplamlari SepetToplamlariniHesapla(const ClientDataSet &sepet);
// The same totals over every line of an order (the order detail), whatever its marks.
SepetToplamlari SiparisToplamlariniHesapla(const ClientDataSet &satirlar);

// The grand total of an order: at least two integer digits ("05,00").
inline const QString GenelToplamBicimi = QStringLiteral("#,###,##00.00");

// Percent-encodes the path, query and fragment of a complete, not yet encoded address as UTF-8
// and leaves the scheme, the authority and the separators as they are. '%' is encoded too: the
// input is raw text (a customer name may contain "%"), so "%20" becomes "%2520". In the query
// '+' is encoded as well, because servers read a bare '+' there as a space.
QString UrlKodla(const QString &url);

// Hexadecimal text to bytes: two digits per byte from the start, upper or lower case; a single
// digit left at the end is a byte by itself. Throws Error naming the first character that is
// not a hexadecimal digit.
QByteArray HexCoz(const QString &text);
