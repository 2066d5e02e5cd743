#include "fuzzcheck.h"
#include "platform/core/clientdataset.h"
#include "platform/core/error.h"
#include "platform/core/tablecodec.h"

#include <QByteArray>
#include <QVariant>

#include <cstring>

// Input: one table as the server sends it (column-major JSON with its column definitions).

namespace {

// What the dataset holds before the input is decoded into it: a refused input must leave it so.
const QByteArray earlier = QByteArrayLiteral(
    R"({"table":[["ADI",26,0,0,0,5,5,0,true,false,0,false,false],)"
    R"(["SAYI",6,1,0,0,4,0,0,true,false,0,false,false]],"ADI":["önce",null],"SAYI":[1,2]})");

bool isDayOrNumber(FieldType type)
{
    switch (type) {
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return true;
    default:
        return false;
    }
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Same columns, same rows, same values: doubles bit for bit, since both sides of a round trip
// must agree exactly, not nearly.
bool sameTable(const ClientDataSet &a, const ClientDataSet &b)
{
    if (a.Active() != b.Active() || a.FieldCount() != b.FieldCount()
        || a.RecordCount() != b.RecordCount())
        return false;
    for (int c = 0; c < a.FieldCount(); ++c) {
        if (a.Fields(c)->FieldName() != b.Fields(c)->FieldName()
            || a.Fields(c)->DataType() != b.Fields(c)->DataType())
            return false;
        const bool numeric = isDayOrNumber(a.Fields(c)->DataType());
        for (int row = 0; row < a.RecordCount(); ++row) {
            if (a.isNull(row, c) != b.isNull(row, c))
                return false;
            const QVariant x = a.value(row, c);
            const QVariant y = b.value(row, c);
            if (numeric ? !sameBits(x.toDouble(), y.toDouble()) : x != y)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray json(reinterpret_cast<const char *>(data), qsizetype(size));
    // The transport hands over bodies with spare room that the parser reads in place; other
    // callers' bytes are copied first. Both ways are taken.
    if (size % 2 == 1)
        json.reserve(json.size() + 64);

    ClientDataSet target;
    decodeTable(earlier, target);
    const QByteArray before = encodeTable(target);
    try {
        decodeTable(json, target);
    } catch (const Error &) {
        fuzzCheck(encodeTable(target) == before, "a refused table changed the dataset");
        return 0;
    }

    fuzzCheck(target.Active(), "a decoded table is not open");
    fuzzCheck(target.RecordCount() == 0 || target.RecNo() == 1,
              "the cursor of a decoded table is not on its first row");
    QByteArray once;
    try {
        once = encodeTable(target);
    } catch (const Error &) {
        fuzzCheck(false, "a decoded table does not encode");
    }
    ClientDataSet again;
    try {
        decodeTable(once, again);
    } catch (const Error &) {
        fuzzCheck(false, "an encoded table does not decode");
    }
    fuzzCheck(sameTable(target, again), "a table changed on its way out and back");
    fuzzCheck(encodeTable(again) == once, "encoding a decoded table is not stable");
    return 0;
}
