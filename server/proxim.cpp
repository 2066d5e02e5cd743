/*
 * Client proxy for server methods. Each wrapper passes its arguments to call<R>, which takes or
 * lazily prepares one DbxCommand per Method, binds the inputs to parameters by position, executes,
 * copies the Out arguments back and reads the result from the parameter after the last argument.
 * Commands stay in m_commands for the client's whole life, so each method is prepared once and
 * then reused. Transfer objects sent as arguments are marshalled to JSON and then destroyed; those
 * received are parsed from JSON and owned by the command, so the caller gets a pointer it must not
 * delete. A reply that does not parse throws Error.
 */
#include "server/proxim.h"

#include "platform/core/error.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

// Each setInput overload uses the typed setter for one kind of argument. call picks the overload
// from the argument's C++ type, so an int goes out as a 32-bit integer and a double as a
// floating-point value.
void setInput(DbxParameter &p, const QString &value)
{
    p.Value().SetWideString(value);
}
void setInput(DbxParameter &p, int value)
{
    p.Value().SetInt32(value);
}
void setInput(DbxParameter &p, double value)
{
    p.Value().SetDouble(value);
}
// Bool arguments, such as the four flags of StokAraGetirQorm, go out as boolean values, not as
// integers.
void setInput(DbxParameter &p, bool value)
{
    p.Value().SetBoolean(value);
}
// The callback pointer is not handed to the parameter; the parameter is only marked as a callback
// value.
void setInput(DbxParameter &p, DbxCallback *)
{
    p.Value().SetCallbackValue();
}

template<class T>
void setInput(DbxParameter &p, std::unique_ptr<T> object)
{
    // A null object becomes a null parameter. Otherwise the whole object is marshalled into one
    // JSON value.
    if (object)
        p.Value().SetJSONValue(marshal(*object));
    else
        p.Value().SetNull();
    // `object` goes out of scope here: the proxy destroys its arguments once they are marshalled.
}

// readOutput covers the output kinds that call accepts as Out wrappers: text, 32- and 64-bit
// integers, double and bool. Each overwrites its target with the parameter's value.
void readOutput(const DbxParameter &p, QString &value)
{
    value = p.value.GetWideString();
}
void readOutput(const DbxParameter &p, int &value)
{
    value = p.value.GetInt32();
}
void readOutput(const DbxParameter &p, qint64 &value)
{
    value = p.value.GetInt64();
}
void readOutput(const DbxParameter &p, double &value)
{
    value = p.value.GetDouble();
}
void readOutput(const DbxParameter &p, bool &value)
{
    value = p.value.GetBoolean();
}

// Maps the declared return type to one parameter getter at compile time. Any type not listed must
// be a pointer to a TransferObject subclass, and that value is read as JSON.
template<class R>
R readResult(DbxCommand &command, DbxParameter &p)
{
    if constexpr (std::is_same_v<R, QString>)
        return p.value.GetWideString();
    else if constexpr (std::is_same_v<R, int>)
        return p.value.GetInt32();
    else if constexpr (std::is_same_v<R, bool>)
        return p.value.GetBoolean();
    else if constexpr (std::is_same_v<R, DbxReader *>)
        return p.value.GetDBXReader();
    else if constexpr (std::is_same_v<R, QIODevice *>)
        return p.value.GetStream();
    else if constexpr (std::is_same_v<R, DataPacket>)
        return p.value.TakeDataPacket();
    else if constexpr (std::is_same_v<R, QJsonArray>)
        return p.value.GetJSONArray();
    else {
        // Any other R fails to compile here; call<qint64>, for example, matches no branch and is
        // not a pointer.
        static_assert(std::is_pointer_v<R>);
        using T = std::remove_pointer_t<R>;
        // Also makes sure T has the staticClassDescription used to build the error message below.
        static_assert(std::is_base_of_v<TransferObject, T>);
        // A null reply yields nullptr without any parsing, so callers of object-returning methods
        // must check the pointer before use.
        if (p.value.IsNull())
            return nullptr;
        // Filled by fromJson and read only to build the error message.
        QJsonParseError error {};
        const QJsonDocument json = QJsonDocument::fromJson(p.value.GetJSONValue(), &error);
        // A reply that fails to parse gives a null document. The thrown message names the expected
        // class, for example TMobilStok, and the error is marked as a bad answer.
        if (json.isNull())
            throw Error(u"%1 okunamadı: %2"_s.arg(T::staticClassDescription().className,
                                                  error.errorString()),
                        Error::Kind::BadAnswer);
        // The object is built from the top-level JSON object; by Qt's rules a top-level array
        // would arrive here as an empty object.
        std::unique_ptr<T> object = unmarshalAs<T>(json.object());
        T *result = object.get();
        // The command takes ownership and only the raw pointer is returned, so the object lives as
        // long as the command keeps it and goes with the command in the client's destructor.
        command.FreeOnExecute(std::move(object));
        return result;
    }
}

} // namespace

// Delegates with AInstanceOwner set to true.
TServerMethods1Client::TServerMethods1Client(DbxConnection *ADBXConnection)
    : TServerMethods1Client(ADBXConnection, true)
{
}

TServerMethods1Client::TServerMethods1Client(DbxConnection *ADBXConnection, bool AInstanceOwner)
    : m_connection(ADBXConnection)
    , m_instanceOwner(AInstanceOwner)
{
    // A null connection is rejected at once, because prepared calls m_connection->CreateCommand on
    // the first call of every method.
    if (!m_connection)
        throw Error(u"Sunucu vekili bağlantı olmadan oluşturulamaz"_s);
}

// The explicit loop fixes the order; destroying the member alone would not promise ascending slot
// order.
TServerMethods1Client::~TServerMethods1Client()
{
    // In slot order, each command with the results it holds.
    for (std::unique_ptr<DbxCommand> &command : m_commands)
        command.reset();
}

// Returns the cached command for method, or null when that method has not been called yet. It
// never prepares a command.
const DbxCommand *TServerMethods1Client::command(Method method) const
{
    return m_commands[std::size_t(method)].get();
}

DbxCommand &TServerMethods1Client::prepared(Method method)
{
    // The enum value indexes m_commands directly, so each Method has exactly one slot.
    std::unique_ptr<DbxCommand> &slot = m_commands[std::size_t(method)];
    // The slot is filled only after Prepare returns, so if Prepare throws, the local command is
    // dropped and the next call of the same method tries again.
    if (!slot) {
        auto command = m_connection->CreateCommand();
        // The command type is set before Prepare, which receives the method's description from
        // methodInfo.
        command->CommandType = u"DataSnap.ServerMethod"_s;
        command->Prepare(methodInfo(method));
        slot = std::move(command);
    }
    return *slot;
}

// The arguments must come in the server's parameter order; Out wrappers mark the ones the server
// fills.
template<class R, class... Args>
R TServerMethods1Client::call(Method method, Args &&...args)
{
    DbxCommand &command = prepared(method);

    // ordinal counts every argument, input and output alike, so each argument's parameter index is
    // its position in the call. BelgeIndir, for example, binds sirano to 0, leaves 1 and 2 to its
    // Out wrappers and reads the result from 3.
    int ordinal = 0;
    // Marked maybe_unused because wrappers without arguments, such as DuyuruVer, expand the fold
    // to nothing and never use bind.
    [[maybe_unused]] const auto bind = [&](auto &&arg) {
        using A = std::remove_cvref_t<decltype(arg)>;
        // Out wrappers are skipped here but still advance ordinal, so only inputs are written
        // before execution.
        if constexpr (
            !std::is_same_v<
                A,
                Out<QString>> && !std::is_same_v<A, Out<int>> && !std::is_same_v<A, Out<qint64>> && !std::is_same_v<A, Out<double>> && !std::is_same_v<A, Out<bool>>)
            setInput(command.Parameters(ordinal), std::forward<decltype(arg)>(arg));
        ++ordinal;
    };
    (bind(std::forward<Args>(args)), ...);

    // Runs the server method. Outputs and the result are read only after it returns.
    command.ExecuteUpdate();

    // Reset so that the second pass walks the same positions as the first.
    ordinal = 0;
    // Takes the arguments as lvalues. bind forwarded them but never passed an Out wrapper on, so
    // the wrappers are still intact here, while the moved-from unique_ptr inputs are never
    // touched.
    [[maybe_unused]] const auto collect = [&](auto &arg) {
        using A = std::remove_cvref_t<decltype(arg)>;
        // Only the five Out kinds that readOutput handles are read, each into the wrapper built
        // around the caller's variable.
        if constexpr (
            std::is_same_v<
                A,
                Out<QString>> || std::is_same_v<A, Out<int>> || std::is_same_v<A, Out<qint64>> || std::is_same_v<A, Out<double>> || std::is_same_v<A, Out<bool>>)
            readOutput(command.Parameters(ordinal), arg.value);
        ++ordinal;
    };
    (collect(args), ...);

    // After the pass, ordinal equals the argument count, which is the result's index: EchoString
    // reads it from 1 and KurlariAl from 2. Void methods read nothing.
    if constexpr (!std::is_void_v<R>)
        return readResult<R>(command, command.Parameters(ordinal));
}

void TServerMethods1Client::DSServerModuleCreate(std::unique_ptr<TransferObject> Sender)
{
    // Any transfer object can be sent; it is marshalled into parameter 0 and destroyed once the
    // call is made.
    return call<void>(Method::DSServerModuleCreate, std::move(Sender));
}

QString TServerMethods1Client::EchoString(const QString &Value)
{
    // Value goes into parameter 0 and the text result comes from parameter 1.
    return call<QString>(Method::EchoString, Value);
}

QString TServerMethods1Client::ReverseString(const QString &Value)
{
    return call<QString>(Method::ReverseString, Value);
}

DbxReader *TServerMethods1Client::StokAra(const QString &kod, const QString &carino, int satici)
{
    // kod, carino and satici fill parameters 0 to 2, and the reader comes from parameter 3.
    return call<DbxReader *>(Method::StokAra, kod, carino, satici);
}

DbxReader *TServerMethods1Client::SepetVer(int carino)
{
    return call<DbxReader *>(Method::SepetVer, carino);
}

DataPacket TServerMethods1Client::SepetVer2(int carino)
{
    // carino is parameter 0 and the data packet is read from parameter 1.
    return call<DataPacket>(Method::SepetVer2, carino);
}

DataPacket TServerMethods1Client::SepetVerDravik(int carino)
{
    return call<DataPacket>(Method::SepetVerDravik, carino);
}

DataPacket TServerMethods1Client::SepetVerLunor(int carino)
{
    return call<DataPacket>(Method::SepetVerLunor, carino);
}

DbxReader *TServerMethods1Client::OncekiSiparisler(int carino)
{
    return call<DbxReader *>(Method::OncekiSiparisler, carino);
}

DbxReader *TServerMethods1Client::OncekiSiparisler2(int carino)
{
    return call<DbxReader *>(Method::OncekiSiparisler2, carino);
}

DbxReader *TServerMethods1Client::CariEkstreVer(int carino)
{
    return call<DbxReader *>(Method::CariEkstreVer, carino);
}

DbxReader *TServerMethods1Client::CariEkstreVer2(int carino, double TARIH1, double TARIH2)
{
    // TARIH1 and TARIH2 go out as plain doubles in parameters 1 and 2, and the reader is parameter
    // 3.
    return call<DbxReader *>(Method::CariEkstreVer2, carino, TARIH1, TARIH2);
}

DbxReader *TServerMethods1Client::CariEkstreVer2Baslik(int carino, double tarih1)
{
    return call<DbxReader *>(Method::CariEkstreVer2Baslik, carino, tarih1);
}

DbxReader *TServerMethods1Client::YenilerVer(int carino)
{
    return call<DbxReader *>(Method::YenilerVer, carino);
}

DbxReader *TServerMethods1Client::FaskoYenilerVer(int carino)
{
    return call<DbxReader *>(Method::FaskoYenilerVer, carino);
}

DbxReader *TServerMethods1Client::YenilerVerMobile(int carino)
{
    return call<DbxReader *>(Method::YenilerVerMobile, carino);
}

DbxReader *TServerMethods1Client::KampanyaliVer(int cario, int satici)
{
    return call<DbxReader *>(Method::KampanyaliVer, cario, satici);
}

DataPacket TServerMethods1Client::KampanyaliVer2(int cario, int satici)
{
    return call<DataPacket>(Method::KampanyaliVer2, cario, satici);
}

DataPacket TServerMethods1Client::KampanyaliVer2Lunor(int cario, int satici)
{
    return call<DataPacket>(Method::KampanyaliVer2Lunor, cario, satici);
}

DbxReader *TServerMethods1Client::FaskoKampanyaliVer(int cario, int satici)
{
    return call<DbxReader *>(Method::FaskoKampanyaliVer, cario, satici);
}

DbxReader *TServerMethods1Client::KampanyaliVermMobil(int cario, int satici)
{
    return call<DbxReader *>(Method::KampanyaliVermMobil, cario, satici);
}

DbxReader *TServerMethods1Client::DuyuruVer()
{
    // There are no arguments, so the reader comes from parameter 0.
    return call<DbxReader *>(Method::DuyuruVer);
}

DbxReader *TServerMethods1Client::DuyuruVer2()
{
    return call<DbxReader *>(Method::DuyuruVer2);
}

DbxReader *TServerMethods1Client::BakiyelerVer(int carino)
{
    return call<DbxReader *>(Method::BakiyelerVer, carino);
}

DbxReader *TServerMethods1Client::BakiyelerVer2(int carino)
{
    return call<DbxReader *>(Method::BakiyelerVer2, carino);
}

TSonucBilgisi *TServerMethods1Client::BuyukGetir(const QString &idsi)
{
    // The result is parsed from JSON and owned by this method's command; it is null when the
    // server sends null.
    return call<TSonucBilgisi *>(Method::BuyukGetir, idsi);
}

QIODevice *TServerMethods1Client::ResimVer5(int stokno, qint64 &boy)
{
    // boy is filled from parameter 1 after execution, and the stream is read from parameter 2.
    return call<QIODevice *>(Method::ResimVer5, stokno, Out<qint64> { boy });
}

QIODevice *TServerMethods1Client::SAnalPosPdfVer(int sirano, qint64 &boy)
{
    return call<QIODevice *>(Method::SAnalPosPdfVer, sirano, Out<qint64> { boy });
}

QJsonArray TServerMethods1Client::ResimVer6(int stokno, qint64 &boy)
{
    // Same layout as ResimVer5, but the result is read as a JSON array.
    return call<QJsonArray>(Method::ResimVer6, stokno, Out<qint64> { boy });
}

DbxReader *TServerMethods1Client::StokAraDravik(const QString &kod,
                                                std::unique_ptr<TSonucBilgisi> bilgi)
{
    // bilgi is marshalled into parameter 1 and destroyed during the call, so the caller cannot use
    // it afterwards.
    return call<DbxReader *>(Method::StokAraDravik, kod, std::move(bilgi));
}

DataPacket TServerMethods1Client::StokAraGetir(const QString &kod,
                                               std::unique_ptr<TSonucBilgisi> bilgi)
{
    return call<DataPacket>(Method::StokAraGetir, kod, std::move(bilgi));
}

DataPacket TServerMethods1Client::StokAraGetirZelbo(const QString &kod,
                                                    std::unique_ptr<TSonucBilgisi> bilgi)
{
    return call<DataPacket>(Method::StokAraGetirZelbo, kod, std::move(bilgi));
}

DataPacket TServerMethods1Client::StokAraGetirPimra(const QString &kod,
                                                    std::unique_ptr<TSonucBilgisi> bilgi)
{
    return call<DataPacket>(Method::StokAraGetirPimra, kod, std::move(bilgi));
}

DataPacket TServerMethods1Client::StokAraGetirGostaval(const QString &kod,
                                                       std::unique_ptr<TSonucBilgisi> bilgi)
{
    return call<DataPacket>(Method::StokAraGetirGostaval, kod, std::move(bilgi));
}

DataPacket TServerMethods1Client::StokAraGetirLunor(const QString &kod,
                                                    std::unique_ptr<TSonucBilgisi> bilgi)
{
    return call<DataPacket>(Method::StokAraGetirLunor, kod, std::move(bilgi));
}

DataPacket TServerMethods1Client::StokAraGetirHolvik(const QString &kod,
                                                     std::unique_ptr<TSonucBilgisi> bilgi)
{
    return call<DataPacket>(Method::StokAraGetirHolvik, kod, std::move(bilgi));
}

DataPacket TServerMethods1Client::StokAraGetirJendel(const QString &kod,
                                                     std::unique_ptr<TSonucBilgisi> bilgi)
{
    return call<DataPacket>(Method::StokAraGetirJendel, kod, std::move(bilgi));
}

DataPacket TServerMethods1Client::StokAraGetirKimbra(const QString &kod,
                                                     std::unique_ptr<TSonucBilgisi> bilgi)
{
    return call<DataPacket>(Method::StokAraGetirKimbra, kod, std::move(bilgi));
}

DataPacket TServerMethods1Client::StokAraGetirLortax(const QString &kod,
                                                     std::unique_ptr<TSonucBilgisi> bilgi)
{
    return call<DataPacket>(Method::StokAraGetirLortax, kod, std::move(bilgi));
}

DataPacket TServerMethods1Client::StokAraMervok2(const QString &kod,
                                                 std::unique_ptr<TSonucBilgisi> bilgi)
{
    return call<DataPacket>(Method::StokAraMervok2, kod, std::move(bilgi));
}

DataPacket TServerMethods1Client::YenilerVer2(int carino)
{
    return call<DataPacket>(Method::YenilerVer2, carino);
}

DataPacket TServerMethods1Client::YenilerVer2Lunor(int carino)
{
    return call<DataPacket>(Method::YenilerVer2Lunor, carino);
}

DbxReader *TServerMethods1Client::Nubrel(const QString &kod, std::unique_ptr<TSonucBilgisi> bilgi)
{
    return call<DbxReader *>(Method::Nubrel, kod, std::move(bilgi));
}

DbxReader *TServerMethods1Client::DravikStokAra(const QString &kod,
                                                std::unique_ptr<TSonucBilgisi> bilgi)
{
    return call<DbxReader *>(Method::DravikStokAra, kod, std::move(bilgi));
}

DbxReader *TServerMethods1Client::StokAraFasko(const QString &kod,
                                               std::unique_ptr<TSonucBilgisi> bilgi)
{
    return call<DbxReader *>(Method::StokAraFasko, kod, std::move(bilgi));
}

DbxReader *TServerMethods1Client::StokAraMervok(const QString &kod,
                                                std::unique_ptr<TSonucBilgisi> bilgi)
{
    return call<DbxReader *>(Method::StokAraMervok, kod, std::move(bilgi));
}

DbxReader *TServerMethods1Client::TeslimVer()
{
    return call<DbxReader *>(Method::TeslimVer);
}

DbxReader *TServerMethods1Client::KargoVer()
{
    return call<DbxReader *>(Method::KargoVer);
}

DbxReader *TServerMethods1Client::KargolarVer(int gn)
{
    return call<DbxReader *>(Method::KargolarVer, gn);
}

int TServerMethods1Client::SepetEkle(std::unique_ptr<TSonucBilgisi> bilgim, int carino, int stokno,
                                     const QString &barkod, const QString &stokadi, double miktar,
                                     double kdv, double fiyat, double indirim, int verenid, int k)
{
    // All eleven arguments are inputs, with bilgim first, so the integer result comes from
    // parameter 11.
    return call<int>(Method::SepetEkle, std::move(bilgim), carino, stokno, barkod, stokadi, miktar,
                     kdv, fiyat, indirim, verenid, k);
}

int TServerMethods1Client::SepetEkle2(std::unique_ptr<TSonucBilgisi> bilgim, int carino, int stokno,
                                      const QString &barkod, const QString &stokadi, double miktar,
                                      double kdv, double fiyat, double ind1, int verenid, int k,
                                      double ind2, double ind3, double ind4)
{
    // ind2 to ind4 follow k, which moves the result to parameter 14.
    return call<int>(Method::SepetEkle2, std::move(bilgim), carino, stokno, barkod, stokadi, miktar,
                     kdv, fiyat, ind1, verenid, k, ind2, ind3, ind4);
}

int TServerMethods1Client::SepetGuncelle(std::unique_ptr<TSonucBilgisi> bilgim, int carino,
                                         int stokno, const QString &barkod, const QString &stokadi,
                                         double miktar, double kdv, double fiyat, double indirim,
                                         int verenid, int _sepetsirano)
{
    // _sepetsirano takes the place of k in SepetEkle, and the result is again at 11.
    return call<int>(Method::SepetGuncelle, std::move(bilgim), carino, stokno, barkod, stokadi,
                     miktar, kdv, fiyat, indirim, verenid, _sepetsirano);
}

int TServerMethods1Client::SepetGuncelle2(std::unique_ptr<TSonucBilgisi> bilgim, int carino,
                                          int stokno, const QString &barkod, const QString &stokadi,
                                          double miktar, double kdv, double fiyat, double ind1,
                                          int verenid, int _sepetsirano, double ind2, double ind3,
                                          double ind4)
{
    return call<int>(Method::SepetGuncelle2, std::move(bilgim), carino, stokno, barkod, stokadi,
                     miktar, kdv, fiyat, ind1, verenid, _sepetsirano, ind2, ind3, ind4);
}

int TServerMethods1Client::SepetHepsiniSil(std::unique_ptr<TSonucBilgisi> bilgi)
{
    return call<int>(Method::SepetHepsiniSil, std::move(bilgi));
}

void TServerMethods1Client::CikisGonder(std::unique_ptr<TSonucBilgisi> bilgi)
{
    // A void call: the object is sent and nothing is read back.
    return call<void>(Method::CikisGonder, std::move(bilgi));
}

int TServerMethods1Client::SepetSatirSil(std::unique_ptr<TSonucBilgisi> bilgi, int satirno,
                                         const QString &aciklamam)
{
    return call<int>(Method::SepetSatirSil, std::move(bilgi), satirno, aciklamam);
}

bool TServerMethods1Client::SiparisKaydet(std::unique_ptr<TSonucBilgisi> BB, int _carino,
                                          int _teslim, int _kargo, const QString &_aciklama,
                                          int _verenid, int _kargoyeni)
{
    // Seven inputs, so the bool result is read from parameter 7.
    return call<bool>(Method::SiparisKaydet, std::move(BB), _carino, _teslim, _kargo, _aciklama,
                      _verenid, _kargoyeni);
}

DbxReader *TServerMethods1Client::Oncekiler(int carino)
{
    return call<DbxReader *>(Method::Oncekiler, carino);
}

DbxReader *TServerMethods1Client::SiparisAyrintisi(int carino, int idnosu)
{
    return call<DbxReader *>(Method::SiparisAyrintisi, carino, idnosu);
}

DbxReader *TServerMethods1Client::SiparisAyrintisi2(int carino, int idnosu)
{
    return call<DbxReader *>(Method::SiparisAyrintisi2, carino, idnosu);
}

DbxReader *TServerMethods1Client::FaturaGetir(int carino, int idnosu)
{
    return call<DbxReader *>(Method::FaturaGetir, carino, idnosu);
}

DbxReader *TServerMethods1Client::FaturaAltGetir(int idnosu)
{
    return call<DbxReader *>(Method::FaturaAltGetir, idnosu);
}

DbxReader *TServerMethods1Client::Tahsilat(int idnosu)
{
    return call<DbxReader *>(Method::Tahsilat, idnosu);
}

int TServerMethods1Client::SanalposSiranoVer(int idnosu)
{
    return call<int>(Method::SanalposSiranoVer, idnosu);
}

int TServerMethods1Client::BakiyeDuzenle(std::unique_ptr<TSonucBilgisi> k, int stokno,
                                         int sepetsirano, int siparissirano, double Adet,
                                         double Bakiye, const QString &barkod)
{
    // Adet and Bakiye go out as doubles, barkod is parameter 6 and the result is at 7.
    return call<int>(Method::BakiyeDuzenle, std::move(k), stokno, sepetsirano, siparissirano, Adet,
                     Bakiye, barkod);
}

int TServerMethods1Client::BakiyeDegistir(std::unique_ptr<TSonucBilgisi> k, int stokno,
                                          int sepetsirano, int siparissirano, double Adet,
                                          double Bakiye, const QString &barkod)
{
    return call<int>(Method::BakiyeDegistir, std::move(k), stokno, sepetsirano, siparissirano, Adet,
                     Bakiye, barkod);
}

int TServerMethods1Client::BakiyeFiyatDegistir(std::unique_ptr<TSonucBilgisi> k, int stokno,
                                               int sepetsirano, int siparissirano, double Adet,
                                               double Bakiye, const QString &barkod, double fiyat,
                                               double ind)
{
    return call<int>(Method::BakiyeFiyatDegistir, std::move(k), stokno, sepetsirano, siparissirano,
                     Adet, Bakiye, barkod, fiyat, ind);
}

TSiparisDipAyrinti *TServerMethods1Client::SiparisAytintisiDip(int carino, int siranosu)
{
    // The returned record belongs to the command; it is null when the server sends null.
    return call<TSiparisDipAyrinti *>(Method::SiparisAytintisiDip, carino, siranosu);
}

DbxReader *TServerMethods1Client::CariAra(std::unique_ptr<TSonucBilgisi> bil, const QString &aranan)
{
    return call<DbxReader *>(Method::CariAra, std::move(bil), aranan);
}

int TServerMethods1Client::SepetSayisi(std::unique_ptr<TSonucBilgisi> bil)
{
    return call<int>(Method::SepetSayisi, std::move(bil));
}

TTusSonuclari *TServerMethods1Client::TusSonuclariVer(std::unique_ptr<TSonucBilgisi> bil)
{
    // bil is consumed, and the parsed result is owned by the command.
    return call<TTusSonuclari *>(Method::TusSonuclariVer, std::move(bil));
}

DbxReader *TServerMethods1Client::CariSepetVer(std::unique_ptr<TSonucBilgisi> bil, int n)
{
    return call<DbxReader *>(Method::CariSepetVer, std::move(bil), n);
}

QIODevice *TServerMethods1Client::DosyaIndir(qint64 &size)
{
    // The only argument is an output, so size is read from parameter 0 and the stream from 1.
    return call<QIODevice *>(Method::DosyaIndir, Out<qint64> { size });
}

QIODevice *TServerMethods1Client::BelgeIndir(int sirano, qint64 &size, QString &adi)
{
    // sirano is parameter 0, size and adi are filled from 1 and 2, and the stream comes from 3.
    return call<QIODevice *>(Method::BelgeIndir, sirano, Out<qint64> { size },
                             Out<QString> { adi });
}

QIODevice *TServerMethods1Client::BelgeIndir2(int sirano, qint64 &size, QString &adi,
                                              std::unique_ptr<TSonucBilgisi> bilgi)
{
    // bilgi follows the two outputs, so it is bound at 3 in the first pass and the stream is read
    // from 4.
    return call<QIODevice *>(Method::BelgeIndir2, sirano, Out<qint64> { size },
                             Out<QString> { adi }, std::move(bilgi));
}

QString TServerMethods1Client::KayanYaziGetir()
{
    return call<QString>(Method::KayanYaziGetir);
}

QIODevice *TServerMethods1Client::BannerResimVer(qint64 &size)
{
    return call<QIODevice *>(Method::BannerResimVer, Out<qint64> { size });
}

QIODevice *TServerMethods1Client::BannerResimVer2(qint64 &size)
{
    return call<QIODevice *>(Method::BannerResimVer2, Out<qint64> { size });
}

QIODevice *TServerMethods1Client::BannerResimVer3(qint64 &size)
{
    return call<QIODevice *>(Method::BannerResimVer3, Out<qint64> { size });
}

QIODevice *TServerMethods1Client::RaporGetir(int raporno, int bolum, int idno, int carino,
                                             const QString &saticiadi, double tarih1, double tarih2,
                                             qint64 &size)
{
    // Seven inputs come first, size is read from parameter 7 and the stream from 8.
    return call<QIODevice *>(Method::RaporGetir, raporno, bolum, idno, carino, saticiadi, tarih1,
                             tarih2, Out<qint64> { size });
}

int TServerMethods1Client::KurlariAl(double &usd, double &eur)
{
    // Both arguments are outputs: usd and eur come from parameters 0 and 1, and the integer result
    // from 2.
    return call<int>(Method::KurlariAl, Out<double> { usd }, Out<double> { eur });
}

DbxReader *TServerMethods1Client::BalonGetir(std::unique_ptr<TSonucBilgisi> bil)
{
    return call<DbxReader *>(Method::BalonGetir, std::move(bil));
}

DbxReader *TServerMethods1Client::TumSiparislerVer(int carino, int stokno)
{
    return call<DbxReader *>(Method::TumSiparislerVer, carino, stokno);
}

void TServerMethods1Client::SepetSecimGuncelle(int sirano, int secim)
{
    return call<void>(Method::SepetSecimGuncelle, sirano, secim);
}

TMobilStoklar *TServerMethods1Client::MobilStokara(const QString &kod,
                                                   std::unique_ptr<TSonucBilgisi> bilgi, int neresi,
                                                   int nekadar)
{
    // The list and its items are owned by the command, and the pointer is null when the server
    // sends null.
    return call<TMobilStoklar *>(Method::MobilStokara, kod, std::move(bilgi), neresi, nekadar);
}

TMobilStok *TServerMethods1Client::MobilStokNoAra(int stokno, std::unique_ptr<TSonucBilgisi> bilgi)
{
    return call<TMobilStok *>(Method::MobilStokNoAra, stokno, std::move(bilgi));
}

TMobilSepetler *TServerMethods1Client::SepetMobilVer(int carino)
{
    return call<TMobilSepetler *>(Method::SepetMobilVer, carino);
}

int TServerMethods1Client::MailGonserCari(const QString &idsi, const QString &baslik,
                                          const QString &firmaadi, const QString &adres1,
                                          const QString &adres2, const QString &ilce,
                                          const QString &sehir, const QString &telefon,
                                          const QString &fax, const QString &vd, const QString &vn,
                                          const QString &yetkili, const QString &kullaniciadi,
                                          const QString &sifre, const QString &mail,
                                          const QString &kargoambar)
{
    // Sixteen text inputs in the order shown, so the result is read from parameter 16.
    return call<int>(Method::MailGonserCari, idsi, baslik, firmaadi, adres1, adres2, ilce, sehir,
                     telefon, fax, vd, vn, yetkili, kullaniciadi, sifre, mail, kargoambar);
}

int TServerMethods1Client::MailGonserCariNormal(
    const QString &idsi, const QString &baslik, const QString &firmaadi, const QString &adres1,
    const QString &adres2, const QString &ilce, const QString &sehir, const QString &telefon,
    const QString &fax, const QString &vd, const QString &vn, const QString &yetkili,
    const QString &kullaniciadi, const QString &sifre, const QString &mail,
    const QString &kargoambar, const QString &konu)
{
    // konu is added as the seventeenth input, which moves the result to 17.
    return call<int>(Method::MailGonserCariNormal, idsi, baslik, firmaadi, adres1, adres2, ilce,
                     sehir, telefon, fax, vd, vn, yetkili, kullaniciadi, sifre, mail, kargoambar,
                     konu);
}

TMobilCariBilgisi *TServerMethods1Client::MobilCariBilgisiGetir(int sirano, const QString &_idsi)
{
    return call<TMobilCariBilgisi *>(Method::MobilCariBilgisiGetir, sirano, _idsi);
}

int TServerMethods1Client::AcilisReklamAdet()
{
    return call<int>(Method::AcilisReklamAdet);
}

TAcilisEkran *TServerMethods1Client::AcilisREklamVer(int sira)
{
    return call<TAcilisEkran *>(Method::AcilisREklamVer, sira);
}

TAcilisEkranlar *TServerMethods1Client::AcilisEkranlarVer()
{
    return call<TAcilisEkranlar *>(Method::AcilisEkranlarVer);
}

TAcilisEkranlariki *TServerMethods1Client::AcilisEkranlarVer2()
{
    // The screens stay inside the returned holder, which the command owns; TakeEkranlar moves them
    // out when they must outlive the holder.
    return call<TAcilisEkranlariki *>(Method::AcilisEkranlarVer2);
}

int TServerMethods1Client::MobilStokaraGeri(const QString &kod,
                                            std::unique_ptr<TSonucBilgisi> bilgi, int neresi,
                                            int nekadar, DbxCallback *geri)
{
    // geri is bound at 4 as a callback value, and the result is at 5.
    return call<int>(Method::MobilStokaraGeri, kod, std::move(bilgi), neresi, nekadar, geri);
}

TMobilStoklar *TServerMethods1Client::MobilStokaraAdimli(const QString &kod,
                                                         std::unique_ptr<TSonucBilgisi> bilgi,
                                                         int neresi, int nekadar, int ilk, int Adet,
                                                         bool &kalan, int &toplam)
{
    // kod to Adet fill 0 to 5, kalan and toplam are read from 6 and 7, and the list comes from 8.
    return call<TMobilStoklar *>(Method::MobilStokaraAdimli, kod, std::move(bilgi), neresi, nekadar,
                                 ilk, Adet, Out<bool> { kalan }, Out<int> { toplam });
}

DbxReader *TServerMethods1Client::DepartmanlariGetir()
{
    return call<DbxReader *>(Method::DepartmanlariGetir);
}

DbxReader *TServerMethods1Client::FaskodeAra(const QString &s)
{
    return call<DbxReader *>(Method::FaskodeAra, s);
}

DbxReader *TServerMethods1Client::DosyaListesi()
{
    return call<DbxReader *>(Method::DosyaListesi);
}

DbxReader *TServerMethods1Client::DosyaListesi2()
{
    return call<DbxReader *>(Method::DosyaListesi2);
}

DbxReader *TServerMethods1Client::AcilisEkranlariVerData()
{
    return call<DbxReader *>(Method::AcilisEkranlariVerData);
}

QString TServerMethods1Client::BuyukResimVer(int stokno, int &boy)
{
    // boy is read from parameter 1 as a 32-bit integer, and the text result from 2.
    return call<QString>(Method::BuyukResimVer, stokno, Out<int> { boy });
}

void TServerMethods1Client::HttpResimVer(int stokno)
{
    return call<void>(Method::HttpResimVer, stokno);
}

void TServerMethods1Client::HttpResimVer2(int stokno)
{
    return call<void>(Method::HttpResimVer2, stokno);
}

void TServerMethods1Client::HttpResimVer3(int stokno)
{
    return call<void>(Method::HttpResimVer3, stokno);
}

QString TServerMethods1Client::KucukResimVer(int stokno)
{
    return call<QString>(Method::KucukResimVer, stokno);
}

bool TServerMethods1Client::SifremiUnuttum(const QString &idsi, int &mailvarmi)
{
    // mailvarmi is filled from parameter 1, and the bool result from 2.
    return call<bool>(Method::SifremiUnuttum, idsi, Out<int> { mailvarmi });
}

int TServerMethods1Client::BalonGetir2(int carino, int &sepet, int &yenistok, int &kampnayali,
                                       int &duyuru, int &Bakiye, int &dosya)
{
    // carino is the only input; the six counters are filled from parameters 1 to 6, and the result
    // comes from 7.
    return call<int>(Method::BalonGetir2, carino, Out<int> { sepet }, Out<int> { yenistok },
                     Out<int> { kampnayali }, Out<int> { duyuru }, Out<int> { Bakiye },
                     Out<int> { dosya });
}

int TServerMethods1Client::MobilSiparisKaydet(int idnosu)
{
    return call<int>(Method::MobilSiparisKaydet, idnosu);
}

DbxReader *TServerMethods1Client::RaporAlinanSiparisler(std::unique_ptr<TSonucBilgisi> bilgi,
                                                        double tarih1, double tarih2)
{
    // The dates go out as doubles in parameters 1 and 2, and the reader comes from 3.
    return call<DbxReader *>(Method::RaporAlinanSiparisler, std::move(bilgi), tarih1, tarih2);
}

DbxReader *TServerMethods1Client::RaporEnCokSatilanStoklar(std::unique_ptr<TSonucBilgisi> bilgi,
                                                           double tarih1, double tarih2)
{
    return call<DbxReader *>(Method::RaporEnCokSatilanStoklar, std::move(bilgi), tarih1, tarih2);
}

QString TServerMethods1Client::CariDurumVer(int carino)
{
    return call<QString>(Method::CariDurumVer, carino);
}

void TServerMethods1Client::AramaGonderAl(std::unique_ptr<TSonucBilgisi> b, const QString &kod,
                                          int Adet)
{
    // A void call: b, kod and Adet fill parameters 0 to 2, and nothing is read back.
    return call<void>(Method::AramaGonderAl, std::move(b), kod, Adet);
}

QJsonArray TServerMethods1Client::CarileriVer()
{
    // No arguments, so the JSON array is read from parameter 0.
    return call<QJsonArray>(Method::CarileriVer);
}

QIODevice *TServerMethods1Client::UmbrixVer()
{
    return call<QIODevice *>(Method::UmbrixVer);
}

QString TServerMethods1Client::SiparisAlinirmi(int carino)
{
    return call<QString>(Method::SiparisAlinirmi, carino);
}

QString TServerMethods1Client::CariVadeGunGecmismiBul(int carino)
{
    return call<QString>(Method::CariVadeGunGecmismiBul, carino);
}

QString TServerMethods1Client::CariVadeGunGecmismiPravik(int carino)
{
    return call<QString>(Method::CariVadeGunGecmismiPravik, carino);
}

QString TServerMethods1Client::DepartmanlariVer()
{
    return call<QString>(Method::DepartmanlariVer);
}

QString TServerMethods1Client::AnaGrupVer()
{
    return call<QString>(Method::AnaGrupVer);
}

QString TServerMethods1Client::AltGrupVer(const QString &anagrup)
{
    return call<QString>(Method::AltGrupVer, anagrup);
}

DataPacket TServerMethods1Client::StokAraGetirQorm(const QString &kod, const QString &_deparman,
                                                   const QString &_anagrup, const QString &_altgrup,
                                                   bool _kampanya, bool _yeni, bool _var,
                                                   bool _resim,
                                                   std::unique_ptr<TSonucBilgisi> bilgi)
{
    // Four text inputs and four bools fill 0 to 7, bilgi is 8, and the packet is read from 9.
    return call<DataPacket>(Method::StokAraGetirQorm, kod, _deparman, _anagrup, _altgrup, _kampanya,
                            _yeni, _var, _resim, std::move(bilgi));
}

DataPacket TServerMethods1Client::SartelStokAraGetir(const QString &kod,
                                                     std::unique_ptr<TSonucBilgisi> bilgi)
{
    return call<DataPacket>(Method::SartelStokAraGetir, kod, std::move(bilgi));
}

QString TServerMethods1Client::EkfiyatIndirimVer()
{
    return call<QString>(Method::EkfiyatIndirimVer);
}

bool TServerMethods1Client::SiparisKaydetJendel(std::unique_ptr<TSonucBilgisi> BB, int _carino,
                                                int _teslim, int _kargo, const QString &_aciklama,
                                                int _verenid, int _kargoyeni, double ekindirim,
                                                const QString &ebilgi)
{
    // SiparisKaydet's seven inputs are followed by ekindirim and ebilgi, so the bool result is at
    // 9.
    return call<bool>(Method::SiparisKaydetJendel, std::move(BB), _carino, _teslim, _kargo,
                      _aciklama, _verenid, _kargoyeni, ekindirim, ebilgi);
}

DataPacket TServerMethods1Client::StokHareketVer(int carino, int stokno)
{
    // carino and stokno are parameters 0 and 1, and the packet is read from 2.
    return call<DataPacket>(Method::StokHareketVer, carino, stokno);
}
