/*
 * Constant tables of words and numbers for the demo data. They cover part kinds (name pattern,
 * positions, two-level group, unit, price range, drawing shape), vehicle makes (models, weights,
 * price factors, OEM number patterns), part manufacturers (the main groups they make, a code
 * pattern, a price factor), sales regions, and lists of names, addresses, delivery and carrier
 * texts, notes, banks and adverts. Every entry is a constexpr QStringView over a string literal,
 * so the tables need no start-up work and stay valid for the whole run. Several fields pack a list
 * into one string with ';' separators, and the patterns use placeholder characters described
 * beside them.
 */
#pragma once

#include "appserver/demodata/pictures.h"

#include <QStringView>

#include <array>

// Word lists of the demo data. The distributor, the part manufacturers, the carriers, banks and
// people are invented; the vehicle makes are real makes, as parts are sold by the car they fit.
namespace DemoData::Vocabulary {

// A constexpr view over a literal, usable wherever a QStringView is accepted.
inline constexpr QStringView CompanyName = u"Deryal Otomotiv Yedek Parça San. ve Tic. A.Ş.";

// One kind of stock item. The pattern and positions give its names, mainGroup and subGroup place
// it in a two-level grouping, and the price range and shape describe its price and picture.
struct PartKind
{
    // In every entry of PartKinds, a pattern contains "{}" exactly when positions is non-empty.
    // For example, "{} Fren Diski" with "Ön;Arka" stands for "Ön Fren Diski" and "Arka Fren
    // Diski".
    QStringView pattern; // "{}" stands for the position, if any
    QStringView positions; // ';'-separated; empty when the part has none
    // Upper-case group text, spelled exactly as in the groups lists of Manufacturers. Every main
    // group used in PartKinds is listed by at least one manufacturer.
    QStringView mainGroup;
    // Several kinds can share a subgroup: "Polen Filtresi" and "Karbonlu Polen Filtresi" are both
    // "POLEN FİLTRESİ".
    QStringView subGroup;
    // Across PartKinds this is either "ADET" or "TAKIM".
    QStringView unit;
    // Whole-number bounds; minPrice is below maxPrice in every entry.
    int minPrice;
    int maxPrice;
    // The outline handed to the picture code, so several kinds share one drawing.
    PartShape shape;
    // Only the last nine entries of PartKinds set this.
    bool universal; // fits every car: no make or model
};

// The element type and count are deduced from the initialisers, so a row can be added or removed
// without touching a size.
inline constexpr std::array PartKinds = {
    PartKind { u"{} Fren Balatası", u"Ön;Arka", u"FREN SİSTEMİ", u"BALATA", u"TAKIM", 450, 2200,
               PartShape::Pad, false },
    PartKind { u"{} Fren Diski", u"Ön;Arka", u"FREN SİSTEMİ", u"DİSK", u"ADET", 600, 3500,
               PartShape::Disc, false },
    PartKind { u"Arka Fren Kampanası", u"", u"FREN SİSTEMİ", u"KAMPANA", u"ADET", 700, 2600,
               PartShape::Disc, false },
    PartKind { u"Arka Fren Pabucu", u"", u"FREN SİSTEMİ", u"PABUÇ", u"TAKIM", 400, 1600,
               PartShape::Pad, false },
    PartKind { u"Fren Hortumu {}", u"Ön Sol;Ön Sağ;Arka", u"FREN SİSTEMİ", u"HORTUM", u"ADET", 120,
               450, PartShape::Belt, false },
    PartKind { u"Fren Ana Merkezi", u"", u"FREN SİSTEMİ", u"MERKEZ", u"ADET", 900, 3800,
               PartShape::Can, false },
    PartKind { u"El Freni Teli {}", u"Sol;Sağ;Orta", u"FREN SİSTEMİ", u"TEL", u"ADET", 180, 700,
               PartShape::Belt, false },
    PartKind { u"ABS Sensörü {}", u"Ön Sol;Ön Sağ;Arka Sol;Arka Sağ", u"FREN SİSTEMİ", u"SENSÖR",
               u"ADET", 350, 1800, PartShape::Box, false },
    PartKind { u"Yağ Filtresi", u"", u"FİLTRE", u"YAĞ FİLTRESİ", u"ADET", 90, 450,
               PartShape::Filter, false },
    PartKind { u"Hava Filtresi", u"", u"FİLTRE", u"HAVA FİLTRESİ", u"ADET", 120, 650,
               PartShape::Box, false },
    PartKind { u"Polen Filtresi", u"", u"FİLTRE", u"POLEN FİLTRESİ", u"ADET", 90, 400,
               PartShape::Box, false },
    PartKind { u"Karbonlu Polen Filtresi", u"", u"FİLTRE", u"POLEN FİLTRESİ", u"ADET", 150, 600,
               PartShape::Box, false },
    PartKind { u"Yakıt Filtresi", u"", u"FİLTRE", u"YAKIT FİLTRESİ", u"ADET", 140, 900,
               PartShape::Filter, false },
    PartKind { u"Amortisör {}", u"Ön Sol;Ön Sağ;Arka", u"SÜSPANSİYON", u"AMORTİSÖR", u"ADET", 900,
               4200, PartShape::Can, false },
    PartKind { u"{} Amortisör Takozu", u"Ön;Arka", u"SÜSPANSİYON", u"TAKOZ", u"ADET", 250, 1100,
               PartShape::Disc, false },
    PartKind { u"Rotil {}", u"Sol;Sağ", u"SÜSPANSİYON", u"ROTİL", u"ADET", 180, 800,
               PartShape::Disc, false },
    PartKind { u"Salıncak {}", u"Ön Sol;Ön Sağ", u"SÜSPANSİYON", u"SALINCAK", u"ADET", 700, 3200,
               PartShape::Box, false },
    PartKind { u"Viraj Demiri Lastiği", u"", u"SÜSPANSİYON", u"BURÇ", u"ADET", 60, 300,
               PartShape::Disc, false },
    PartKind { u"{} Helezon Yayı", u"Ön;Arka", u"SÜSPANSİYON", u"YAY", u"ADET", 500, 1900,
               PartShape::Spring, false },
    PartKind { u"Rot Başı {}", u"Sol;Sağ", u"SÜSPANSİYON", u"ROT", u"ADET", 200, 900,
               PartShape::Disc, false },
    PartKind { u"Aks Körüğü {}", u"Dış;İç", u"SÜSPANSİYON", u"KÖRÜK", u"ADET", 90, 400,
               PartShape::Can, false },
    PartKind { u"Debriyaj Seti", u"", u"DEBRİYAJ", u"SET", u"TAKIM", 2500, 9500, PartShape::Disc,
               false },
    PartKind { u"Debriyaj Baskı Balata", u"", u"DEBRİYAJ", u"BASKI", u"TAKIM", 1800, 7000,
               PartShape::Disc, false },
    PartKind { u"Debriyaj Rulmanı", u"", u"DEBRİYAJ", u"RULMAN", u"ADET", 350, 1500,
               PartShape::Disc, false },
    PartKind { u"Debriyaj Teli", u"", u"DEBRİYAJ", u"TEL", u"ADET", 150, 600, PartShape::Belt,
               false },
    PartKind { u"Çift Kütleli Volant", u"", u"DEBRİYAJ", u"VOLANT", u"ADET", 6500, 18000,
               PartShape::Disc, false },
    PartKind { u"Triger Kayışı", u"", u"MOTOR", u"TRİGER", u"ADET", 250, 1200, PartShape::Belt,
               false },
    PartKind { u"Triger Seti", u"", u"MOTOR", u"TRİGER", u"TAKIM", 1200, 4800, PartShape::Belt,
               false },
    PartKind { u"Devirdaim Pompası", u"", u"MOTOR", u"POMPA", u"ADET", 600, 2800, PartShape::Can,
               false },
    PartKind { u"V Kayışı", u"", u"MOTOR", u"KAYIŞ", u"ADET", 120, 500, PartShape::Belt, false },
    PartKind { u"Silindir Kapak Contası", u"", u"MOTOR", u"CONTA", u"ADET", 400, 2200,
               PartShape::Box, false },
    PartKind { u"Külbütör Kapak Contası", u"", u"MOTOR", u"CONTA", u"ADET", 150, 700,
               PartShape::Box, false },
    PartKind { u"Motor Takozu {}", u"Sağ;Sol;Arka", u"MOTOR", u"TAKOZ", u"ADET", 350, 1600,
               PartShape::Box, false },
    PartKind { u"Krank Keçesi {}", u"Ön;Arka", u"MOTOR", u"KEÇE", u"ADET", 80, 350, PartShape::Disc,
               false },
    PartKind { u"Eksantrik Mili Sensörü", u"", u"MOTOR", u"SENSÖR", u"ADET", 300, 1400,
               PartShape::Box, false },
    PartKind { u"Turbo Hortumu", u"", u"MOTOR", u"HORTUM", u"ADET", 450, 1800, PartShape::Belt,
               false },
    PartKind { u"Buji", u"", u"ATEŞLEME", u"BUJİ", u"ADET", 60, 350, PartShape::Bulb, false },
    PartKind { u"Buji Kablosu Takımı", u"", u"ATEŞLEME", u"KABLO", u"TAKIM", 250, 900,
               PartShape::Belt, false },
    PartKind { u"Ateşleme Bobini", u"", u"ATEŞLEME", u"BOBİN", u"ADET", 450, 2200, PartShape::Box,
               false },
    PartKind { u"Kızdırma Bujisi", u"", u"ATEŞLEME", u"BUJİ", u"ADET", 120, 500, PartShape::Bulb,
               false },
    PartKind { u"Radyatör", u"", u"SOĞUTMA", u"RADYATÖR", u"ADET", 1500, 6500, PartShape::Box,
               false },
    PartKind { u"Termostat", u"", u"SOĞUTMA", u"TERMOSTAT", u"ADET", 200, 900, PartShape::Can,
               false },
    PartKind { u"Radyatör Fan Motoru", u"", u"SOĞUTMA", u"FAN", u"ADET", 900, 3800, PartShape::Disc,
               false },
    PartKind { u"Radyatör Hortumu {}", u"Üst;Alt", u"SOĞUTMA", u"HORTUM", u"ADET", 150, 650,
               PartShape::Belt, false },
    PartKind { u"Radyatör Yedek Su Deposu", u"", u"SOĞUTMA", u"DEPO", u"ADET", 300, 1100,
               PartShape::Can, false },
    PartKind { u"Kalorifer Radyatörü", u"", u"SOĞUTMA", u"RADYATÖR", u"ADET", 700, 2600,
               PartShape::Box, false },
    PartKind { u"Marş Motoru", u"", u"ELEKTRİK", u"MARŞ", u"ADET", 2500, 8500, PartShape::Can,
               false },
    PartKind { u"Alternatör", u"", u"ELEKTRİK", u"ŞARJ", u"ADET", 3000, 11000, PartShape::Disc,
               false },
    PartKind { u"Cam Krikosu {}", u"Ön Sol;Ön Sağ;Arka Sol;Arka Sağ", u"ELEKTRİK", u"KRİKO",
               u"ADET", 600, 2400, PartShape::Box, false },
    PartKind { u"Silecek Motoru", u"", u"ELEKTRİK", u"MOTOR", u"ADET", 900, 3200, PartShape::Can,
               false },
    PartKind { u"Oksijen Sensörü", u"", u"ELEKTRİK", u"SENSÖR", u"ADET", 800, 3500, PartShape::Bulb,
               false },
    PartKind { u"Far {}", u"Sol;Sağ", u"AYDINLATMA", u"FAR", u"ADET", 1500, 9000, PartShape::Bulb,
               false },
    PartKind { u"Stop Lambası {}", u"Sol;Sağ", u"AYDINLATMA", u"STOP", u"ADET", 500, 2500,
               PartShape::Box, false },
    PartKind { u"Sis Farı {}", u"Sol;Sağ", u"AYDINLATMA", u"SİS", u"ADET", 350, 1500,
               PartShape::Bulb, false },
    PartKind { u"Silecek Süpürgesi {}", u"Ön Sol;Ön Sağ;Arka", u"KAPORTA", u"SİLECEK", u"ADET", 90,
               450, PartShape::Pad, false },
    PartKind { u"Yan Ayna {}", u"Sol;Sağ", u"KAPORTA", u"AYNA", u"ADET", 600, 3200, PartShape::Box,
               false },
    PartKind { u"Ön Tampon", u"", u"KAPORTA", u"TAMPON", u"ADET", 1500, 6500, PartShape::Box,
               false },
    PartKind { u"Arka Tampon", u"", u"KAPORTA", u"TAMPON", u"ADET", 1500, 6500, PartShape::Box,
               false },
    PartKind { u"Çamurluk {}", u"Ön Sol;Ön Sağ", u"KAPORTA", u"ÇAMURLUK", u"ADET", 900, 3800,
               PartShape::Box, false },
    PartKind { u"Kapı Kolu {}", u"Ön Sol;Ön Sağ;Arka Sol;Arka Sağ", u"KAPORTA", u"KOL", u"ADET",
               120, 600, PartShape::Box, false },
    PartKind { u"Egzoz Susturucusu {}", u"Orta;Arka", u"EGZOZ", u"SUSTURUCU", u"ADET", 800, 3500,
               PartShape::Can, false },
    PartKind { u"Katalitik Konvertör", u"", u"EGZOZ", u"KATALİZÖR", u"ADET", 4500, 16000,
               PartShape::Can, false },
    PartKind { u"Egzoz Manifold Contası", u"", u"EGZOZ", u"CONTA", u"ADET", 80, 400, PartShape::Box,
               false },
    PartKind { u"Direksiyon Kutusu", u"", u"DİREKSİYON", u"KUTU", u"ADET", 5000, 17000,
               PartShape::Box, false },
    PartKind { u"Hidrolik Direksiyon Pompası", u"", u"DİREKSİYON", u"POMPA", u"ADET", 2500, 8000,
               PartShape::Can, false },
    PartKind { u"Rot Mili {}", u"Sol;Sağ", u"DİREKSİYON", u"ROT", u"ADET", 300, 1200,
               PartShape::Spring, false },
    PartKind { u"Motor Yağı 10W-40 4 L", u"", u"YAĞ VE KİMYASAL", u"MOTOR YAĞI", u"ADET", 700, 1300,
               PartShape::Can, true },
    PartKind { u"Motor Yağı 5W-30 5 L", u"", u"YAĞ VE KİMYASAL", u"MOTOR YAĞI", u"ADET", 1100, 2100,
               PartShape::Can, true },
    PartKind { u"Şanzıman Yağı 75W-90 1 L", u"", u"YAĞ VE KİMYASAL", u"ŞANZIMAN YAĞI", u"ADET", 250,
               550, PartShape::Can, true },
    PartKind { u"Fren Hidroliği DOT 4 0,5 L", u"", u"YAĞ VE KİMYASAL", u"HİDROLİK", u"ADET", 120,
               280, PartShape::Can, true },
    PartKind { u"Antifriz -37 °C 3 L", u"", u"YAĞ VE KİMYASAL", u"ANTİFRİZ", u"ADET", 250, 520,
               PartShape::Can, true },
    PartKind { u"Akü 60 Ah", u"", u"ELEKTRİK", u"AKÜ", u"ADET", 2200, 3800, PartShape::Box, true },
    PartKind { u"Akü 72 Ah", u"", u"ELEKTRİK", u"AKÜ", u"ADET", 2700, 4600, PartShape::Box, true },
    PartKind { u"Far Ampulü H7 12 V", u"", u"AYDINLATMA", u"AMPUL", u"ADET", 60, 250,
               PartShape::Bulb, true },
    PartKind { u"Sinyal Ampulü 21 W", u"", u"AYDINLATMA", u"AMPUL", u"ADET", 15, 60,
               PartShape::Bulb, true },
};

// The make text that goes with the universal flag of PartKind, standing for every make at once.
inline constexpr QStringView UniversalMake = u"Tüm Markalar";

// A leading '*' marks a light commercial vehicle. In OEM patterns D is a digit, X a letter,
// everything else stands for itself.
struct Make
{
    QStringView name;
    // Models are ';'-separated, and each marked light commercial model carries its '*' as the
    // first character of its own entry.
    QStringView models;
    // A relative weight. The weights in Makes add up to 108, so a make of weight 14 has a share of
    // 14/108, about 13 %, when a make is drawn by weight.
    int weight;
    // A multiplier around 1.0; the values in Makes range from 0.7 to 1.6.
    double priceFactor;
    // Patterns are ';'-separated. "DDDD.XD" stands for four digits, a dot, a letter and a digit.
    QStringView oemPatterns;
};

// Type and size are deduced from the rows, as in PartKinds.
inline constexpr std::array Makes = {
    Make { u"Fiat", u"*Doblo;Egea;Linea;Palio;Albea;*Fiorino;*Ducato;Punto", 14, 1.0,
           u"DDDDDDDD;DDDDDDDDDD" },
    Make { u"Renault", u"Clio;Megane;Symbol;Fluence;*Kangoo;Laguna;*Master;Captur", 14, 1.0,
           u"77DDDDDDDD;DDDDDDDDDX" },
    Make { u"Ford", u"*Transit;Focus;Fiesta;*Transit Connect;*Transit Courier;Mondeo;Ranger", 12,
           1.05, u"DDDDDDD;XXDD-DDDDD-XX" },
    Make { u"Toyota", u"Corolla;Yaris;Auris;Hilux;C-HR", 8, 1.15, u"DDDDD-DDDDD" },
    Make { u"Volkswagen", u"Passat;Golf;Polo;Jetta;*Caddy;*Transporter;Tiguan", 10, 1.2,
           u"DXD DDD DDD X;DXD DDD DDD" },
    Make { u"Opel", u"Astra;Corsa;Vectra;Insignia;*Combo", 6, 1.0, u"DDDDDDDD;DD DD DDD" },
    Make { u"Hyundai", u"Accent;i20;i30;Elantra;Tucson", 6, 1.05, u"DDDDD-DXDDD" },
    Make { u"Peugeot", u"206;207;301;308;3008;*Partner;*Boxer", 6, 1.05, u"DDDD.XD;DDDD.DD" },
    Make { u"Citroën", u"C3;C4;C-Elysée;*Berlingo;*Jumper", 5, 1.05, u"DDDD.XD;DDDD.DD" },
    Make { u"Dacia", u"Logan;Sandero;Duster;Lodgy", 5, 0.9, u"DDDDDDDDDX" },
    Make { u"Honda", u"Civic;City;Jazz;CR-V", 4, 1.15, u"DDDDD-XXX-DDD" },
    Make { u"Mercedes-Benz", u"*Sprinter;*Vito;C 180;E 200", 4, 1.6, u"X DDD DDD DD DD" },
    Make { u"BMW", u"3 Serisi;5 Serisi;X1", 3, 1.6, u"DD DD D DDD DDD" },
    Make { u"Nissan", u"Qashqai;Micra;Navara", 3, 1.1, u"DDDDD-XXDDX" },
    Make { u"Skoda", u"Octavia;Fabia;Superb", 3, 1.15, u"DXD DDD DDD X" },
    Make { u"Kia", u"Rio;Ceed;Sportage", 3, 1.05, u"DDDDD-DXDDD" },
    Make { u"Tofaş", u"Şahin;Doğan;Kartal", 2, 0.7, u"DDDDDDD" },
};

// The declared size must match the number of literals. More literals fail to compile, and fewer
// leave null views at the end of the array. The same holds for the other arrays here that give an
// explicit size.
inline constexpr std::array<QStringView, 14> Engines = {
    u"1.2 Benzinli", u"1.3 Multijet", u"1.4 Benzinli", u"1.6 Benzinli", u"1.5 dCi",
    u"1.6 TDI",      u"2.0 TDI",      u"1.4 TSI",      u"1.6 16V",      u"2.2 TDCi",
    u"1.5 BlueHDi",  u"1.6 D-4D",     u"1.0 Turbo",    u"2.3 Dizel",
};

// Manufacturers of parts, each making some main groups. Codes follow their own pattern.
struct Manufacturer
{
    QStringView name;
    // Each entry uses three capital letters.
    QStringView shortCode;
    // Names must be spelled as in PartKind::mainGroup, including the dotted capital İ, or the two
    // will not match.
    QStringView groups; // ';'-separated main groups
    QStringView codePattern;
    // A multiplier from 0.75 to 1.2 in the entries shown.
    double priceFactor;
};

// A main group can have several manufacturers: "FİLTRE" and "SOĞUTMA" each have two, and
// "ELEKTRİK" has three.
inline constexpr std::array Manufacturers = {
    Manufacturer { u"Frenova", u"FRN", u"FREN SİSTEMİ", u"FN DD.DDD", 1.0 },
    Manufacturer { u"Brakona", u"BRK", u"FREN SİSTEMİ;SÜSPANSİYON", u"BK-DDDD", 0.85 },
    Manufacturer { u"Filtrano", u"FLT", u"FİLTRE", u"FX DDDD", 0.9 },
    Manufacturer { u"Anadolu Filtre", u"ANF", u"FİLTRE", u"AF-DDDDD", 0.75 },
    Manufacturer { u"Suspentra", u"SPT", u"SÜSPANSİYON;DİREKSİYON", u"SP DDDDD", 1.1 },
    Manufacturer { u"Yıldız Süspansiyon", u"YLD", u"SÜSPANSİYON", u"YS.DDDD", 0.8 },
    Manufacturer { u"Kuplara", u"KPL", u"DEBRİYAJ", u"KP DDD DDDD DD", 1.15 },
    Manufacturer { u"Elvolta", u"ELV", u"ELEKTRİK;ATEŞLEME;AYDINLATMA", u"EV DDDDDDDD", 1.2 },
    Manufacturer { u"Ege Oto Elektrik", u"EOE", u"ELEKTRİK;AYDINLATMA;ATEŞLEME", u"EOE-DDDD", 0.8 },
    Manufacturer { u"Radiyon", u"RDY", u"SOĞUTMA", u"RY DDDD.DD", 1.0 },
    Manufacturer { u"Toros Radyatör", u"TRS", u"SOĞUTMA", u"TR-DDDD", 0.8 },
    Manufacturer { u"Boğaziçi Conta", u"BGC", u"MOTOR;EGZOZ", u"BC DDD.DDD", 0.8 },
    Manufacturer { u"Pistoria", u"PST", u"MOTOR;DEBRİYAJ", u"PS DDDDD", 1.1 },
    Manufacturer { u"Akdeniz Egzoz", u"AKE", u"EGZOZ", u"AE DDDD", 0.85 },
    Manufacturer { u"Karoset", u"KRS", u"KAPORTA;AYDINLATMA", u"KR DDDDDDD", 0.9 },
    Manufacturer { u"Lubrika", u"LBK", u"YAĞ VE KİMYASAL", u"LB DDDD", 1.0 },
    Manufacturer { u"Enerjiks", u"ENJ", u"ELEKTRİK", u"EJ-DDDX", 1.0 },
};

// A province served by one representative, with its phone area code and districts.
struct Region
{
    // Values run from 1 to 3, matching the number of entries in Representatives.
    int representative;
    QStringView city;
    // Three digits in every entry.
    QStringView areaCode;
    QStringView districts; // ';'-separated
    // In the rows shown, each group text belongs to exactly one representative number: 1, 2 and 3
    // each have their own group.
    QStringView group;
};

// Nine provinces in three groups, holding four, three and two provinces under representatives 3, 2
// and 1.
inline constexpr std::array Regions = {
    Region { 1, u"İZMİR", u"232", u"Bornova;Karşıyaka;Buca;Konak;Çiğli;Torbalı;Menemen",
             u"İZMİR BÖLGE" },
    Region { 1, u"MANİSA", u"236", u"Yunusemre;Şehzadeler;Akhisar;Turgutlu", u"İZMİR BÖLGE" },
    Region { 2, u"ANTALYA", u"242", u"Muratpaşa;Kepez;Konyaaltı;Alanya;Manavgat;Serik",
             u"ANTALYA BÖLGE" },
    Region { 2, u"ISPARTA", u"246", u"Merkez;Eğirdir", u"ANTALYA BÖLGE" },
    Region { 2, u"BURDUR", u"248", u"Merkez;Bucak", u"ANTALYA BÖLGE" },
    Region { 3, u"AYDIN", u"256", u"Efeler;Nazilli;Söke", u"İÇ EGE BÖLGE" },
    Region { 3, u"DENİZLİ", u"258", u"Merkezefendi;Pamukkale", u"İÇ EGE BÖLGE" },
    Region { 3, u"MUĞLA", u"252", u"Menteşe;Bodrum;Fethiye", u"İÇ EGE BÖLGE" },
    Region { 3, u"UŞAK", u"276", u"Merkez;Banaz", u"İÇ EGE BÖLGE" },
};

// Thirty surnames; the explicit size must follow any edit to the list.
inline constexpr std::array<QStringView, 30> Surnames = {
    u"Yılmaz", u"Kaya",    u"Demir",  u"Şahin",  u"Çelik",  u"Yıldız",  u"Yıldırım", u"Öztürk",
    u"Aydın",  u"Özdemir", u"Arslan", u"Doğan",  u"Kılıç",  u"Aslan",   u"Çetin",    u"Kara",
    u"Koç",    u"Kurt",    u"Özkan",  u"Şimşek", u"Polat",  u"Korkmaz", u"Güneş",    u"Aksoy",
    u"Tekin",  u"Bulut",   u"Akın",   u"Uçar",   u"Karaca", u"Ergün",
};

// Twenty-four first names.
inline constexpr std::array<QStringView, 24> FirstNames = {
    u"Ahmet",  u"Mehmet", u"Mustafa", u"Ali",  u"Hüseyin", u"Hasan", u"İbrahim", u"Murat",
    u"Emre",   u"Serkan", u"Oğuz",    u"Cem",  u"Burak",   u"Tolga", u"Ayşe",    u"Fatma",
    u"Zeynep", u"Elif",   u"Gül",     u"Şule", u"Derya",   u"Özlem", u"Ümit",    u"Çağlar",
};

// Words describing the kind of business in a dealer's name.
inline constexpr std::array<QStringView, 6> DealerKinds = {
    u"Oto Yedek Parça", u"Otomotiv",        u"Oto Servis",
    u"Oto Elektrik",    u"Motorlu Araçlar", u"Oto Sanayi",
};

// One of the four entries is an empty view.
inline constexpr std::array<QStringView, 4> LegalForms = {
    u"Ltd. Şti.",
    u"San. ve Tic. Ltd. Şti.",
    u"Tic. A.Ş.",
    u"",
};

// Street names, each ending in its abbreviated street type.
inline constexpr std::array<QStringView, 10> Streets = {
    u"Atatürk Cad.",      u"Cumhuriyet Cad.",    u"İstiklal Cad.",  u"Gazi Bulvarı",
    u"Fevzi Çakmak Cad.", u"Mustafa Kemal Cad.", u"Ankara Asfaltı", u"Sanayi Cad.",
    u"Çınarlı Sok.",      u"Menekşe Sok.",
};

// Neighbourhood names, each ending in the abbreviation "Mah.".
inline constexpr std::array<QStringView, 10> Neighbourhoods = {
    u"Yeşilova Mah.", u"Çamdibi Mah.",   u"Kazımdirik Mah.", u"Altındağ Mah.",   u"Güzelyalı Mah.",
    u"Sanayi Mah.",   u"Yenişehir Mah.", u"Fatih Mah.",      u"Cumhuriyet Mah.", u"Gültepe Mah.",
};

// Contact details for one sales representative.
struct Representative
{
    QStringView name;
    QStringView phone;
    QStringView mail;
};

// Three representatives, as many as the representative numbers used in Regions.
inline constexpr std::array Representatives = {
    Representative { u"Murat Aksoy", u"0532 410 22 31", u"murat.aksoy@example.com" },
    Representative { u"Elif Tunç", u"0533 612 48 90", u"elif.tunc@example.com" },
    Representative { u"Serkan Uysal", u"0535 274 65 12", u"serkan.uysal@example.com" },
};

// Three delivery kinds.
inline constexpr std::array<QStringView, 3> DeliveryKinds = {
    u"Depodan Teslim",
    u"Kargo ile Gönderim",
    u"Servis Aracımızla",
};

// Three cargo kinds, one for each value of Carrier::kind.
inline constexpr std::array<QStringView, 3> CargoKinds = {
    u"Alıcı Ödemeli",
    u"Gönderici Ödemeli",
    u"Ambar ile",
};

struct Carrier
{
    // Runs from 1 to 3. Kinds 1 and 3 have several carriers, while kind 2 has one.
    int kind;
    // A name can appear under two kinds, as the first name does under kinds 1 and 2, so a name
    // alone does not identify a row.
    QStringView name;
    // Free text kept with the carrier row.
    QStringView note;
};

// Kind 2 has a single carrier, which the client then selects by itself.
inline constexpr std::array Carriers = {
    Carrier { 1, u"Anka Kargo",
              u"Saat 16:00'ya kadar verilen siparişler aynı gün kargoya verilir." },
    Carrier { 1, u"Çınar Kargo", u"Teslimat 1-2 iş günü sürer." },
    Carrier { 1, u"Körfez Lojistik", u"Hacimli paketlerde desi farkı alıcıdan tahsil edilir." },
    Carrier { 2, u"Anka Kargo", u"Gönderici ödemeli gönderimler anlaşmalı tarifeyle yapılır." },
    Carrier { 3, u"Ege Ambarı", u"Ambar teslimlerinde teslim adresi ambarın şubesidir." },
    Carrier { 3, u"Akdeniz Nakliyat", u"Antalya ve çevresine her gün sevkiyat yapılır." },
};

// Canned order messages written from the customer's side.
inline constexpr std::array<QStringView, 5> CustomerMessages = {
    u"Acil gönderim rica ederiz.",      u"Faturayı şirket adına kesiniz.",
    u"Eksik ürün varsa haber veriniz.", u"Öğleden sonra teslim alınacak.",
    u"Muadil ürün göndermeyiniz.",
};

// Canned notes from whoever took the order.
inline constexpr std::array<QStringView, 4> TakerNotes = {
    u"Ürünler eksiksiz hazırlandı.",
    u"Kalan ürünler tedarik edilince gönderilecek.",
    u"Kargo fişi faturanın ekindedir.",
    u"Müşteri aranarak teslim saati teyit edildi.",
};

// Canned notes from the seller.
inline constexpr std::array<QStringView, 3> SellerNotes = {
    u"Müşteriye özel iskonto uygulandı.",
    u"Vade farkı bir sonraki faturaya yansıtılacak.",
    u"Bakiye ürünler için müşteri bilgilendirildi.",
};

// Three invented bank names.
inline constexpr std::array<QStringView, 3> Banks = {
    u"Anadolu Ticaret Bankası",
    u"Marmara Katılım Bankası",
    u"Ege Yatırım Bankası",
};

// One announcement advert: its title and the search it triggers.
struct Advert
{
    QStringView title;
    // The plain search words are written with an undotted I, as in "FILTRE", while
    // PartKind::mainGroup spells "FİLTRE".
    QStringView search;
};

// "#KAMPANYA#" and "#YENİ#" lead the client to its campaign and new-stock lists.
inline constexpr std::array Adverts = {
    Advert { u"Fren Sistemlerinde Kampanya", u"#KAMPANYA#" },
    Advert { u"Yeni Ürünlerimiz Raflarda", u"#YENİ#" },
    Advert { u"Triger Setlerinde Geniş Stok", u"TRIGER SETI" },
    Advert { u"Filtre Grubunda Yeni Fiyatlar", u"FILTRE" },
    Advert { u"Kargo Bilgilendirmesi", u"" },
};

// The text carries HTML markup: bold, non-breaking spaces and a coloured font. A display that
// shows plain text would show the tags themselves.
inline constexpr QStringView ScrollingText
    = u"<b>Deryal Otomotiv</b> &nbsp;&nbsp; Fren balatası ve disklerinde %20'ye varan kampanya! "
      u"&nbsp;&nbsp; <font color=\"#c00000\">Saat 16:00'ya kadar verilen siparişler aynı gün "
      u"kargoda.</font>";

} // namespace DemoData::Vocabulary
