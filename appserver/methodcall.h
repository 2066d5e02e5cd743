#pragma once

#include "platform/core/clientdataset.h"
#include "platform/core/jsonmarshal.h"
#include "server/methodcatalogue.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

// One call of a server method as the stand-in server sees it: the in parameters read from the
// request, checked against the catalogue, and the outputs the handler fills. Parameters are named
// as the catalogue names them; asking for a name the method does not have is a programming error
// and throws.
class MethodCall
{
public:
    // `inputs` are the in parameters in declaration order; missing trailing ones count as null,
    // extra ones are an Error.
    MethodCall(const MethodInfo &method, const QJsonArray &inputs);

    const MethodInfo &method() const { return m_method; }
    QString methodName() const;

    // The raw in parameters by declared ordinal (undefined for out parameters).
    const std::vector<QJsonValue> &inputs() const { return m_inputs; }
    bool isNull(QStringView name) const;
    QString text(QStringView name) const; // null gives an empty text
    qint32 int32(QStringView name) const; // null gives 0
    qint64 int64(QStringView name) const;
    double number(QStringView name) const;
    bool boolean(QStringView name) const;
    // The object argument unmarshalled into its declared class; nullptr when it was sent as null.
    template<class T>
    std::unique_ptr<T> object(QStringView name) const
    {
        const QJsonValue v = input(name, ParamType::Object);
        return v.isNull() || v.isUndefined() ? nullptr : unmarshalAs<T>(v);
    }

    void setOut(QStringView name, qint64 value);
    void setOut(QStringView name, double value);
    void setOut(QStringView name, bool value);
    void setOut(QStringView name, const QString &value);

    void setResult(const QString &value);
    void setResult(qint32 value);
    void setResult(bool value);
    void setResultStream(QByteArray bytes);
    void setResultTable(const ClientDataSet &table);
    void setResultObject(const TransferObject *object); // nullptr sends null
    void setResultArray(const QJsonArray &array);

    // {"result":[outs..., result]}; outputs a handler left unset go out as their type's empty
    // value, so every answer has the shape the catalogue declares.
    QByteArray answer() const;
    // The stream result alone, for clients that take raw streams.
    bool hasOnlyStreamOutput() const;
    QByteArray streamResult() const;

private:
    QJsonValue input(QStringView name, ParamType type) const;
    std::size_t outputIndex(QStringView name) const;

    using Output = std::variant<std::monostate, qint64, double, bool, QString>;

    const MethodInfo &m_method;
    std::vector<QJsonValue> m_inputs; // by declared ordinal; out parameters stay undefined
    std::vector<Output> m_outputs; // by declared ordinal
    QByteArray m_resultJson; // the encoded result value, empty until set
    QByteArray m_stream;
};

// The in parameters of a call as its request carries them, for MethodCall to check. A POST body
// is {"_parameters":[...]} or empty; any other body throws Error. A GET path is the part after
// the method's name ("/1/FREN/"): one segment per in parameter, read as the method declares it
// ("null" is null, a number or an object that does not read stays text, for MethodCall to
// refuse), extra segments as texts.
QJsonArray requestInputs(QStringView methodName, const QByteArray &body);
QJsonArray pathInputs(const MethodInfo &method, const QString &path);
