/*
 * Pins down the transfer classes the server exchanges: the registry's set of classes and each
 * class's field names, kinds and order. It also checks constructor defaults, what Kopyala copies,
 * ownership of object arrays, and the exact JSON of a few objects. Every registered class must
 * survive a marshal round trip without loss. Checks that cover whole classes go through fillFields
 * and the describe helpers from the fixtures, so they reach fields no test names.
 */
#include "server/baglantiu.h"
#include "server/mobilstokunit.h"
#include "server/transferclasses.h"
#include "tests/server/transferfixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The server unmarshals by these names, kinds and this order; any change breaks the wire.
const std::vector<std::pair<QString, QString>> wireContract = {
    { u"baglantiu.TSonucBilgisi"_s,
      u"FBILGISAYARID string, FSaticiMail string, FSirano integer, FCariAdi string, "
      u"FSIFRE string, FSaticiNo integer, FCARINO integer, FAKTIF integer, "
      u"FKullanicimail string, FADI string, FSaticiTelefon string, Fcarikod string, "
      u"FVarmi boolean, FSaticiAdi string, FBilgiSayarAdi string, FDisip string, "
      u"FIcip string, FBilgisayarKullanici string, FMusteriTipi integer, FVersion integer"_s },
    { u"baglantiu.TSiparisDipAyrinti"_s,
      u"FSizinMesaj string, FDurumu string, FVeren string, FKargo string, "
      u"FBizimMesaj string, FTeslimCinsi string, FKargoCinsi string, FSaticiNotu string"_s },
    { u"baglantiu.TTusSonuclari"_s,
      u"FAlindi integer, FOnaylandi integer, FParcaliHazirlandi integer, "
      u"FSevkEdildi integer, FHazirlandi integer, FGoruldu integer"_s },
    { u"mobilstokunit.TAcilisEkran"_s,
      u"FSiraNo integer, FResim string, FBaslik string, FArama string"_s },
    { u"mobilstokunit.TAcilisEkranlar"_s, u"FItems object array"_s },
    { u"mobilstokunit.TAcilisEkranlariki"_s, u"FEkranlar object array"_s },
    { u"mobilstokunit.TMobilCariBilgisi"_s,
      u"FBILGISAYARID string, FSEHIR string, FFAX1 string, FSATICIMAIL string, "
      u"FSATICIADI string, FCARIADI string, FEMAIL string, FVERGIDAIRESI string, "
      u"FYETKILI string, FAltGrup string, FTEL2 string, FSIFRE string, FGSM string, "
      u"FTEL1 string, FADRES2 string, FTLBORC double, FTLALACAK double, FADRES1 string, "
      u"FULKE string, FAnaGrup string, FCARINO integer, FTLBAKIYE double, FVERGINO string, "
      u"FMAIL string, FOzelKod string, FKULLANICIADI string, FSATICITELEFON string, "
      u"FCARIKOD string, FFAX2 string, FILCE string"_s },
    { u"mobilstokunit.TMobilStok"_s,
      u"FStokNo integer, FResimVar integer, FResim string, FYeni integer, "
      u"FDepartman string, FVerilenSiparis double, FAltGrup string, FDurum integer, "
      u"FRenk string, FBirim string, FKDV double, FAlinanSiparis double, FIsk2 double, "
      u"FAnaGrup string, FKod string, FIsk3 double, FListeFiyati double, FBeden string, "
      u"FNetFiyat double, FIsk1 double, FKDVliFiyat double, FIsk4 double, FOzelKod string, "
      u"FKampnayali integer, FBarkod string, FIndirimOran double, FKalan double, "
      u"FUreticiKod string, FKampanyaliFiyat double, FOemNo string, FBarkodNo integer, "
      u"FPKod string, FDpKod string, FAdi string, FFiyat double"_s },
    { u"mobilstokunit.TMobilStoklar"_s, u"FItems object array"_s },
    { u"mobilstokunit.TMobilSepet"_s,
      u"FKARGOID integer, FStokNo integer, FTARIH date, FSIRANO integer, FCARIADI string, "
      u"FVERILISTARIHI date, FDurum integer, FMIKTAR double, FVERENIDNO integer, "
      u"FNETTUTAR double, FKDVLITUTAR double, FKDV double, FAKTAR integer, FSAAT string, "
      u"FVERGITUTARI double, FPKod string, FMODEL string, FINDIRIMTUTAR double, "
      u"FSTOK_STOKNO integer, FBIRIMFIYAT double, FSEC integer, FOEM2 string, FOEM3 string, "
      u"FAnaGrup string, FMARKA string, FVEREN string, FSTOKADI string, FOEM1 string, "
      u"FCARINO integer, FVERENSIRANO integer, FACIKLAMA integer, FINDIRIMORANI2 double, "
      u"FOEM4 string, FKUR string, FINDIRIMORANI3 double, FSIPARISNO integer, FIDNO double, "
      u"FOzelKod string, FDpKod string, FKURTL double, FINDIRIMORANI1 double, "
      u"FDIGERADI string, FBarkod string, FTUTAR double, FURETICIKODU string, "
      u"FKalan double, FFINISHKOD string, FCARIKOD string, FNETBIRIMFIYAT double, "
      u"FOemNo string, FTESLIMID integer, FResimVar integer, FResim string"_s },
    { u"mobilstokunit.TMobilSepetler"_s, u"FItems object array"_s },
};

// Renders a description as 'name kind' pairs in declaration order, the same form as the
// wireContract strings, so one comparison checks names, kinds and order together.
QString fieldList(const ClassDescription &description)
{
    QStringList fields;
    for (const FieldDescription &field : description.fields)
        fields << field.name + u' ' + fieldKindName(field.kind);
    return fields.join(u", ");
}

TEST(TransferClasses, RegistryHoldsExactlyTheServerClassesWithTheirWireFields)
{
    const ClassRegistry &registry = transferClasses();
    // Sizes are compared first because the loop looks up contract names only; a registered class
    // missing from the contract fails here.
    ASSERT_EQ(registry.classes().size(), wireContract.size());
    for (const auto &[name, fields] : wireContract) {
        SCOPED_TRACE(name.toStdString());
        const ClassDescription *description = registry.find(name);
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(fieldList(*description), fields);
        // The object create builds must report the same qualified name that was looked up.
        EXPECT_EQ(registry.create(name)->classDescription().qualifiedName(), name);
    }
}

TEST(TransferClasses, NewSessionRecordIsCustomerKindOneVersionOneAndOtherwiseEmpty)
{
    // Also fixes, through the marshalled text, the field order and the id 1 given to the top-level
    // object.
    const TSonucBilgisi record;
    EXPECT_EQ(record.MusteriTipi(), 1);
    EXPECT_EQ(record.Version(), 1);
    EXPECT_FALSE(record.Varmi());
    // The whole record, order and defaults, exactly as it goes on the wire.
    EXPECT_EQ(marshal(record).toStdString(),
              R"({"type":"baglantiu.TSonucBilgisi","id":1,"fields":{"FBILGISAYARID":"",)"
              R"("FSaticiMail":"","FSirano":0,"FCariAdi":"","FSIFRE":"","FSaticiNo":0,"FCARINO":0,)"
              R"("FAKTIF":0,"FKullanicimail":"","FADI":"","FSaticiTelefon":"","Fcarikod":"",)"
              R"("FVarmi":false,"FSaticiAdi":"","FBilgiSayarAdi":"","FDisip":"","FIcip":"",)"
              R"("FBilgisayarKullanici":"","FMusteriTipi":1,"FVersion":1}})");
}

TEST(TransferClasses, NewStockItemCountsInPiecesWithTwentyPercentVat)
{
    const TMobilStok stock;
    EXPECT_EQ(stock.Birim(), u"ADET"_s);
    EXPECT_EQ(stock.KDV(), 20.0);
    // TMobilStok has only text, integer and double fields, and a zero double prints as "0", so
    // these two texts cover every remaining default.
    for (const FieldDescription &field : TMobilStok::staticClassDescription().fields) {
        if (field.name == u"FBirim" || field.name == u"FKDV")
            continue;
        const QString value = describeField(stock, field);
        EXPECT_TRUE(value == u"0"_s || value == u"\"\""_s)
            << field.name.toStdString() << " = " << value.toStdString();
    }
}

TEST(TransferClasses, StockKopyalaKeepsTheReceiversPKodAndDpKodAndCopiesTheRest)
{
    TMobilStok source;
    // Seeds 1 and 2 give every field different values in source and target, so any field Kopyala
    // skips would show.
    fillFields(source, 1);
    TMobilStok target;
    fillFields(target, 2);
    const QString pKod = target.PKod();
    const QString dpKod = target.DpKod();

    target.Kopyala(source);

    EXPECT_EQ(target.PKod(), pKod);
    EXPECT_EQ(target.DpKod(), dpKod);
    for (const FieldDescription &field : TMobilStok::staticClassDescription().fields) {
        if (field.name != u"FPKod" && field.name != u"FDpKod") {
            EXPECT_EQ(describeField(target, field), describeField(source, field))
                << field.name.toStdString();
        }
    }
}

TEST(TransferClasses, SessionKopyalaCopiesKnownComputerAndExternalAddress)
{
    TSonucBilgisi source;
    source.SetVarmi(true);
    source.SetDisip(u"85.105.12.7"_s);
    TSonucBilgisi copy;
    copy.Kopyala(source);
    EXPECT_TRUE(copy.Varmi());
    EXPECT_EQ(copy.Disip(), u"85.105.12.7"_s);
}

// Works for a class whose Kopyala takes the same class. TMobilStok is not in the list below
// because its Kopyala keeps FPKod and FDpKod.
template<class T>
void expectKopyalaCopiesEveryField()
{
    T source;
    fillFields(source, 1);
    T target;
    fillFields(target, 2);
    target.Kopyala(source);
    EXPECT_EQ(describeObject(target), describeObject(source));
}

TEST(TransferClasses, KopyalaCopiesEveryField)
{
    expectKopyalaCopiesEveryField<TSonucBilgisi>();
    expectKopyalaCopiesEveryField<TSiparisDipAyrinti>();
    expectKopyalaCopiesEveryField<TTusSonuclari>();
    expectKopyalaCopiesEveryField<TMobilCariBilgisi>();
    expectKopyalaCopiesEveryField<TMobilSepet>();
}

// Only the order number and title differ between screens; the picture text and search tag are
// fixed.
std::unique_ptr<TAcilisEkran> screen(qint32 siraNo, const QString &baslik)
{
    auto result = std::make_unique<TAcilisEkran>();
    result->SetSiraNo(siraNo);
    result->SetResim(u"FFD8FF"_s);
    result->SetBaslik(baslik);
    result->SetArama(u"#kampanya"_s);
    return result;
}

TEST(TransferClasses, AnnouncementHolderCarriesScreensAsAnArrayOfMarshalledObjects)
{
    TAcilisEkranlariki holder;
    ObjectArray<TAcilisEkran> screens;
    screens.push_back(screen(1, u"Yeni ürünler"_s));
    screens.push_back(screen(2, u"Kampanya"_s));
    holder.SetEkranlar(std::move(screens));

    // Ids follow writing order: the holder gets 1, then its screens get 2 and 3.
    EXPECT_EQ(
        marshal(holder).toStdString(),
        R"({"type":"mobilstokunit.TAcilisEkranlariki","id":1,"fields":{"FEkranlar":[)"
        R"({"type":"mobilstokunit.TAcilisEkran","id":2,"fields":{"FSiraNo":1,"FResim":"FFD8FF",)"
        R"("FBaslik":"Yeni ürünler","FArama":"#kampanya"}},)"
        R"({"type":"mobilstokunit.TAcilisEkran","id":3,"fields":{"FSiraNo":2,"FResim":"FFD8FF",)"
        R"("FBaslik":"Kampanya","FArama":"#kampanya"}}]}})");
}

TEST(TransferClasses, HolderOwnsItsScreensUntilTheyAreTakenOut)
{
    auto holder = std::make_unique<TAcilisEkranlariki>();
    ObjectArray<TAcilisEkran> screens;
    screens.push_back(screen(7, u"Duyuru"_s));
    holder->SetEkranlar(std::move(screens));

    // TakeEkranlar moves the screens out and leaves the holder's list empty, so destroying the
    // holder afterwards must leave them intact.
    ObjectArray<TAcilisEkran> kept = holder->TakeEkranlar();
    EXPECT_TRUE(holder->Ekranlar().empty());
    holder.reset();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->Baslik(), u"Duyuru"_s);
}

TEST(TransferClasses, OwningListsWriteTheirItemsAsFItems)
{
    TMobilStoklar list;
    auto stock = std::make_unique<TMobilStok>();
    stock->SetKod(u"FR-1001"_s);
    list.append(std::move(stock));

    // The JSON is parsed back rather than compared as text, so only FItems and the item's type and
    // FKod are checked.
    const QJsonObject json = QJsonDocument::fromJson(marshal(list)).object();
    const QJsonArray items = json[u"fields"][u"FItems"].toArray();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0][u"type"].toString(), u"mobilstokunit.TMobilStok"_s);
    EXPECT_EQ(items[0][u"fields"][u"FKod"].toString(), u"FR-1001"_s);
}

// Every class, every field non-default: what is written reads back the same and writes the same
// bytes again.
TEST(TransferClasses, EveryClassSurvivesARoundTripWithEveryFieldSet)
{
    const ClassRegistry &registry = transferClasses();
    for (const ClassDescription *description : registry.classes()) {
        SCOPED_TRACE(description->qualifiedName().toStdString());
        std::unique_ptr<TransferObject> original = description->create();
        fillFields(*original, 1);
        const std::unique_ptr<TransferObject> fresh = description->create();
        // Guards fillFields itself: a field still at its default would make the round trip prove
        // nothing for that field.
        for (const FieldDescription &field : description->fields)
            EXPECT_NE(describeField(*original, field), describeField(*fresh, field))
                << field.name.toStdString();

        const QByteArray bytes = marshal(*original);
        // unmarshal resolves the class through the registry by the type name written in the bytes.
        const std::unique_ptr<TransferObject> back = unmarshal(bytes, registry);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(describeObject(*back), describeObject(*original));
        // Writing the read-back object must give identical bytes, which also checks ids and field
        // order.
        EXPECT_EQ(marshal(*back), bytes);
        // cloneObject must give the same field-by-field description as the original.
        EXPECT_EQ(describeObject(*cloneObject(*original)), describeObject(*original));
    }
}

} // namespace
