// Decoding a large stock list: decodeTable against a bare on-demand walk of the same bytes, and
// the memory the decoded dataset keeps against the size of its JSON.
//
//   table_decode [rows] [runs]      (defaults: 100000 rows, 5 runs; the best run counts)

#include "platform/core/clientdataset.h"
#include "platform/core/tablecodec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <malloc.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;
namespace od = simdjson::ondemand;

namespace {

// Reads the second field of /proc/self/statm, the count of resident pages, and multiplies it by
// the page size. If the file cannot be read, both counts stay 0 and the result is 0.
std::size_t residentSetBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * std::size_t(sysconf(_SC_PAGESIZE));
}

// Converts a steady_clock duration to fractional seconds as a double, so runs can be compared with
// std::min and divided into byte counts.
double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// 40 columns shaped like the stock search result: codes, names, brands, OEM numbers, prices,
// discounts, quantities and flags, with the occasional null.
void buildStockList(ClientDataSet &ds, int rows)
{
    // Column order fixes the positions used through f[0]..f[39] below, so inserting or reordering
    // a definition shifts every one of those indexes.
    const std::vector<FieldDef> defs = {
        { u"STOKNO"_s, FieldType::Integer },     { u"KOD"_s, FieldType::String },
        { u"ADI"_s, FieldType::String },         { u"MARKA"_s, FieldType::String },
        { u"OEMNO"_s, FieldType::String },       { u"URETICIKOD"_s, FieldType::String },
        { u"BARKOD"_s, FieldType::String },      { u"ANAGRUP"_s, FieldType::String },
        { u"ALTGRUP"_s, FieldType::String },     { u"DEPARTMAN"_s, FieldType::String },
        { u"RENK"_s, FieldType::String },        { u"BIRIM"_s, FieldType::String },
        { u"OZELKOD"_s, FieldType::String },     { u"PKOD"_s, FieldType::String },
        { u"DPKOD"_s, FieldType::String },       { u"RESIM"_s, FieldType::String },
        { u"BEDEN"_s, FieldType::String },       { u"RESIMVAR"_s, FieldType::Integer },
        { u"YENI"_s, FieldType::Integer },       { u"DURUM"_s, FieldType::Integer },
        { u"KAMPANYALI"_s, FieldType::Integer }, { u"BARKODNO"_s, FieldType::Integer },
        { u"DEPOID"_s, FieldType::Integer },     { u"MINSIPARIS"_s, FieldType::Integer },
        { u"SIRANO"_s, FieldType::LargeInt },    { u"VERILENSIPARIS"_s, FieldType::Float },
        { u"KDV"_s, FieldType::Float },          { u"ALINANSIPARIS"_s, FieldType::Float },
        { u"ISK1"_s, FieldType::Float },         { u"ISK2"_s, FieldType::Float },
        { u"ISK3"_s, FieldType::Float },         { u"ISK4"_s, FieldType::Float },
        { u"LISTEFIYATI"_s, FieldType::Float },  { u"NETFIYAT"_s, FieldType::Float },
        { u"KDVLIFIYAT"_s, FieldType::Float },   { u"INDIRIMORAN"_s, FieldType::Float },
        { u"KALAN"_s, FieldType::Float },        { u"KAMPANYALIFIYAT"_s, FieldType::Float },
        { u"FIYAT"_s, FieldType::Float },        { u"KAYITTARIHI"_s, FieldType::Date },
    };
    // The dataset must have its fields before the Append/Post loop, which reads them back by
    // index.
    ds.CreateDataSet(defs);

    // The fixed seed makes every run build the same rows, so the JSON size and timings stay
    // comparable from run to run.
    std::mt19937 rng(20240302);
    // uniform_int_distribution includes both ends, so pick(0, 1) yields 0 or 1 and pick(0, size -
    // 1) covers every list entry.
    auto pick = [&rng](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    auto chance = [&rng](double p) {
        return std::bernoulli_distribution(p)(rng);
    };
    // Draws whole cents and divides by 100. For example, price(5, 9000) picks from 500..900000 and
    // gives 5.00..9000.00.
    auto price = [&](int lo, int hi) {
        return pick(lo * 100, hi * 100) / 100.0;
    };
    const QStringList brands = { u"BOSCH"_s,         u"VALEO"_s,     u"MANN-FILTER"_s, u"SACHS"_s,
                                 u"FEBI BILSTEIN"_s, u"LEMFÖRDER"_s, u"TRW"_s,         u"NGK"_s,
                                 u"MAHLE"_s,         u"GATES"_s,     u"SKF"_s,         u"VALEO"_s };
    const QStringList parts
        = { u"Fren balatası"_s, u"Yağ filtresi"_s,  u"Hava filtresi"_s, u"Polen filtresi"_s,
            u"Amortisör"_s,     u"Debriyaj seti"_s, u"Triger kayışı"_s, u"Su pompası"_s,
            u"Rot başı"_s,      u"Salıncak"_s,      u"Buji"_s,          u"Termostat"_s };
    const QStringList models
        = { u"ön"_s, u"arka"_s, u"sol"_s, u"sağ"_s, u"ön sol"_s, u"arka sağ"_s };
    const QStringList cars = { u"Fiat Doblo 1.3 Multijet"_s, u"Renault Clio IV 1.5 dCi"_s,
                               u"Ford Focus III 1.6 TDCi"_s, u"VW Passat B7 2.0 TDI"_s,
                               u"Toyota Corolla 1.4 D-4D"_s, u"Hyundai Accent Blue 1.6"_s };
    const QStringList groups
        = { u"FREN"_s, u"FİLTRE"_s, u"SÜSPANSİYON"_s, u"MOTOR"_s, u"ELEKTRİK"_s, u"ŞANZIMAN"_s };
    // Builds `count` random decimal digits, and leading zeros can occur. It is used for
    // fixed-width codes such as the 10 digits after "869" in BARKOD.
    auto digits = [&](int count) {
        QString s;
        for (int i = 0; i < count; ++i)
            s.append(QChar(u'0' + pick(0, 9)));
        return s;
    };

    // Caches the field pointers in column order so each row sets values by position rather than
    // looking fields up by name.
    std::vector<Field *> f;
    for (int c = 0; c < ds.FieldCount(); ++c)
        f.push_back(ds.Fields(c));
    // Each row is one Append, then the field values, then Post. Fields that the row skips (OEMNO,
    // RENK, BEDEN, KAMPANYALIFIYAT) are left unset in that row.
    for (int row = 0; row < rows; ++row) {
        ds.Append();
        const QString brand = brands[pick(0, int(brands.size()) - 1)];
        const QString part = parts[pick(0, int(parts.size()) - 1)];
        const double list = price(5, 9000);
        // ISK1 is one of 0, 5, 10, 15 or 20.
        const double isk1 = pick(0, 4) * 5.0;
        // This is the list price less ISK1 percent, rounded to cents. For example, list 200.00
        // with ISK1 15 gives 200 × 85 = 17000, so net is 170.00.
        const double net = double(qRound64(list * (100 - isk1))) / 100.0;
        f[0]->SetAsInteger(100000 + row);
        f[1]->SetAsString(u"KRV-"_s + digits(6));
        f[2]->SetAsString(part + u' ' + models[pick(0, int(models.size()) - 1)] + u' '
                          + cars[pick(0, int(cars.size()) - 1)]);
        f[3]->SetAsString(brand);
        // OEMNO is left unset in about one row in ten.
        if (!chance(0.1))
            f[4]->SetAsString(digits(3) + u' ' + digits(3) + u' ' + digits(3) + u" A"_s);
        f[5]->SetAsString(brand.left(2) + digits(8));
        f[6]->SetAsString(u"869"_s + digits(10));
        f[7]->SetAsString(groups[pick(0, int(groups.size()) - 1)]);
        f[8]->SetAsString(part.toUpper());
        f[9]->SetAsString(u"OTOMOTİV"_s);
        // RENK is set in about three rows in ten, split evenly between the two colours.
        if (!chance(0.7))
            f[10]->SetAsString(chance(0.5) ? u"SİYAH"_s : u"GRİ"_s);
        f[11]->SetAsString(u"ADET"_s);
        f[12]->SetAsString(u"OZ"_s + digits(3));
        f[13]->SetAsString(u"P"_s + digits(2));
        f[14]->SetAsString(u"D"_s + digits(2));
        // The picture name repeats the row's STOKNO value, so it is unique per row.
        f[15]->SetAsString(QString::number(100000 + row) + u".jpg"_s);
        if (chance(0.2))
            f[16]->SetAsString(u"STD"_s);
        f[17]->SetAsInteger(pick(0, 1));
        f[18]->SetAsInteger(chance(0.05) ? 1 : 0);
        f[19]->SetAsInteger(pick(0, 5));
        f[20]->SetAsInteger(chance(0.1) ? 1 : 0);
        // About half the rows get 0; the others get 1..99999.
        f[21]->SetAsInteger(pick(0, 1) ? pick(1, 99999) : 0);
        f[22]->SetAsInteger(pick(1, 12));
        f[23]->SetAsInteger(pick(1, 10));
        // The row is cast to qint64 before multiplying, so large row counts cannot overflow int.
        // For example, 300000 rows would reach about 2.4e9.
        f[24]->SetAsLargeInt(qint64(row) * 7919 + 1);
        f[25]->SetAsFloat(pick(0, 200));
        f[26]->SetAsFloat(20);
        f[27]->SetAsFloat(pick(0, 50));
        f[28]->SetAsFloat(isk1);
        f[29]->SetAsFloat(pick(0, 2) * 2.5);
        f[30]->SetAsFloat(0);
        f[31]->SetAsFloat(0);
        f[32]->SetAsFloat(list);
        f[33]->SetAsFloat(net);
        // KDVLIFIYAT is net plus 20% in cents. For example, net 170.00 gives 170 × 120 = 20400,
        // which is 204.00.
        f[34]->SetAsFloat(double(qRound64(net * 120)) / 100.0);
        f[35]->SetAsFloat(isk1);
        f[36]->SetAsFloat(pick(0, 500));
        // In about one row in ten, KAMPANYALIFIYAT is set to 90% of net, rounded to cents.
        if (chance(0.1))
            f[37]->SetAsFloat(double(qRound64(net * 90)) / 100.0);
        f[38]->SetAsFloat(net);
        f[39]->SetAsDateTime(44000 + pick(0, 1500));
        ds.Post();
    }
}

// Accumulates what the walk reads so its work feeds the printed checksum instead of being
// discarded.
struct WalkSums
{
    double numbers = 0;
    std::size_t textBytes = 0;
    std::size_t values = 0;
};

// Declared ahead because walk and walkArray call each other for nested arrays.
bool walk(od::value value, WalkSums &sums);

bool walkArray(od::array array, WalkSums &sums)
{
    for (auto element : array) {
        od::value value;
        // Each element must be turned into a value before walking it. Any error, or a failed
        // nested walk, ends the whole walk with false.
        if (std::move(element).get(value) || !walk(value, sums))
            return false;
    }
    return true;
}

// Touches every value once: numbers summed, text lengths summed.
bool walk(od::value value, WalkSums &sums)
{
    od::json_type type;
    if (value.type().get(type))
        return false;
    // Every value is counted, containers included, before descending into them.
    ++sums.values;
    switch (type) {
    case od::json_type::array: {
        od::array array;
        return !value.get_array().get(array) && walkArray(array, sums);
    }
    case od::json_type::object: {
        od::object object;
        if (value.get_object().get(object))
            return false;
        // On-demand objects are read member by member in order; each key's unescaped length is
        // added to textBytes.
        for (auto member : object) {
            od::field field;
            std::string_view key;
            if (std::move(member).get(field) || field.unescaped_key().get(key))
                return false;
            sums.textBytes += key.size();
            if (!walk(field.value(), sums))
                return false;
        }
        return true;
    }
    case od::json_type::number: {
        od::number number;
        if (value.get_number().get(number))
            return false;
        // Integers and floats alike go through as_double, so their sum is a double.
        sums.numbers += number.as_double();
        return true;
    }
    case od::json_type::string: {
        std::string_view text;
        if (value.get_string().get(text))
            return false;
        sums.textBytes += text.size();
        return true;
    }
    case od::json_type::boolean: {
        bool b = false;
        if (value.get_bool().get(b))
            return false;
        // A boolean adds 0 or 1 to the numeric sum.
        sums.numbers += b;
        return true;
    }
    case od::json_type::null:
        return true;
    }
    // Reached only for a type value not listed in the switch.
    return false;
}

// The parser is given the buffer's capacity as its allocated length; main reserves
// SIMDJSON_PADDING extra bytes so the parser can read past the end in place without a copy. Any
// parse or walk error ends the program.
WalkSums walkDocument(const QByteArray &json, od::parser &parser)
{
    WalkSums sums;
    od::document doc;
    if (parser.iterate(json.constData(), std::size_t(json.size()), std::size_t(json.capacity()))
            .get(doc)) {
        std::fprintf(stderr, "baseline: parse failed\n");
        std::exit(1);
    }
    od::object object;
    if (doc.get_object().get(object)) {
        std::fprintf(stderr, "baseline: not an object\n");
        std::exit(1);
    }
    for (auto member : object) {
        od::field field;
        std::string_view key;
        if (std::move(member).get(field) || field.unescaped_key().get(key)
            || !walk(field.value(), sums)) {
            std::fprintf(stderr, "baseline: walk failed\n");
            std::exit(1);
        }
        sums.textBytes += key.size();
    }
    return sums;
}

// How long the first touch of `bytes` of new memory takes here. The decoded dataset is new memory
// on every decode; on some virtual machines that first touch costs more than the decoding.
double firstTouchSeconds(std::size_t bytes)
{
    // The timed span covers only the zero-filled allocation, which writes every byte and so
    // touches each new page once.
    const auto start = std::chrono::steady_clock::now();
    std::vector<char> memory(bytes);
    const double elapsed = seconds(std::chrono::steady_clock::now() - start);
    // The read through a volatile keeps the buffer in use after the timer stops.
    volatile char sink = memory[bytes / 2];
    (void)sink;
    return elapsed;
}

struct Timings
{
    // Starts high so the first std::min takes the first run's real time. Only the best run is
    // kept.
    double decode = 1e9;
    double walk = 1e9;
    // Sums record counts and walk totals over all runs and is printed, so neither the decode nor
    // the walk goes unused.
    double checksum = 0;
};

Timings measure(const QByteArray &json, int runs)
{
    Timings t;
    od::parser parser;
    for (int run = 0; run < runs; ++run) {
        {
            ClientDataSet ds;
            const auto start = std::chrono::steady_clock::now();
            // The same parser object is reused for every walk, so only the first run pays for
            // sizing its buffers.
            decodeTable(json, ds);
            t.decode = std::min(t.decode, seconds(std::chrono::steady_clock::now() - start));
            t.checksum += ds.RecordCount();
        }
        const auto start = std::chrono::steady_clock::now();
        const WalkSums sums = walkDocument(json, parser);
        t.walk = std::min(t.walk, seconds(std::chrono::steady_clock::now() - start));
        t.checksum += sums.numbers + double(sums.textBytes);
    }
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    // runs is at least 1, so each Timings field holds a measured value rather than its 1e9 start.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    QByteArray json;
    int columns = 0;
    {
        ClientDataSet source;
        buildStockList(source, rows);
        columns = source.FieldCount();
        json = encodeTable(source);
    }
    // Room for the parser's padding, as a body read from the network has: both sides read the
    // bytes in place.
    json.reserve(json.size() + qsizetype(simdjson::SIMDJSON_PADDING));

    // Memory: what one decoded dataset keeps, after a first decode has sized the thread's parser.
    std::size_t datasetBytes = 0;
    // Resident memory gained across one decode, for comparison with the dataset's own
    // residentBytes figure.
    std::size_t rssDelta = 0;
    {
        // The warm-up decode sizes the thread's parser, so that growth is not counted against the
        // dataset measured next.
        ClientDataSet warmUp;
        decodeTable(json, warmUp);
    }
    // Returns freed heap to the system so the "before" reading does not include warm-up leftovers.
    malloc_trim(0);
    {
        const std::size_t before = residentSetBytes();
        ClientDataSet ds;
        decodeTable(json, ds);
        // Trims again before the second reading, so memory freed during decoding is not counted as
        // kept.
        malloc_trim(0);
        rssDelta = residentSetBytes() - before;
        datasetBytes = ds.residentBytes();
        // The decoded shape must match the built table; otherwise the timings would describe a
        // different table.
        if (ds.RecordCount() != rows || ds.FieldCount() != columns) {
            std::fprintf(stderr, "decoded %d rows x %d columns, expected %d x %d\n",
                         ds.RecordCount(), ds.FieldCount(), rows, columns);
            return 1;
        }
    }

    // This uses the allocator's default settings, under which each decode may get new pages from
    // the system and pay their first touch.
    const Timings fresh = measure(json, runs);
    // The first-touch cost of an allocation as large as one decoded dataset, best of `runs`,
    // printed beside the fresh decode time.
    double touch = 1e9;
    for (int run = 0; run < runs; ++run)
        touch = std::min(touch, firstTouchSeconds(datasetBytes));
    // The same once the allocator keeps freed memory for the next decode, as a long-running
    // program's heap may: the first touch of new pages is left out.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    // The 1 GiB mmap threshold keeps large blocks on the heap, and the maximum trim threshold
    // keeps freed heap memory mapped, so later decodes reuse pages that were already touched.
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    const Timings reused = measure(json, runs);

    // Uses the size, not the capacity, so the padding is left out of the per-row and per-MB
    // figures.
    const double jsonBytes = double(json.size());
    std::printf("table: %d rows x %d columns, JSON %.1f MB (%.0f bytes/row), best of %d runs\n",
                rows, columns, jsonBytes / 1e6, jsonBytes / rows, runs);
    std::printf("on-demand walk (baseline):    %7.1f ms  %4.0f MB/s\n", reused.walk * 1e3,
                jsonBytes / reused.walk / 1e6);
    // The decode is compared with the bare walk over the same bytes when memory is reused. The
    // printed goal is at most twice the walk time.
    std::printf("decodeTable, memory reused:   %7.1f ms  ratio %.2f (goal <= 2.0)\n",
                reused.decode * 1e3, reused.decode / reused.walk);
    std::printf("decodeTable, new memory:      %7.1f ms  ratio %.2f\n", fresh.decode * 1e3,
                fresh.decode / fresh.walk);
    std::printf("  first touch of the dataset's %.1f MB here: %.1f ms (%.2f ms/MB)\n",
                double(datasetBytes) / 1e6, touch * 1e3,
                touch * 1e3 / (double(datasetBytes) / 1e6));
    // The dataset's own memory figure per row and as a multiple of the JSON size, against the
    // printed goal of 1.5.
    std::printf("dataset residentBytes:        %7.0f bytes/row = %.2f x JSON (goal <= 1.5)\n",
                double(datasetBytes) / rows, double(datasetBytes) / jsonBytes);
    std::printf("RSS growth of one decode:     %7.0f bytes/row = %.2f x JSON\n",
                double(rssDelta) / rows, double(rssDelta) / jsonBytes);
    std::printf("(checksum %.0f)\n", fresh.checksum + reused.checksum);
    return 0;
}
