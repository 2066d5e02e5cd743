#pragma once

#include "platform/core/clientdataset.h"
#include "platform/core/methodsignature.h"

#include <QBuffer>
#include <QByteArray>
#include <QJsonArray>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

class DbxConnection;
class TransferObject;
class Transport;

// A table result read row by row. The rows are decoded once, when the call returns.
class DbxReader final : public DataReader
{
public:
    explicit DbxReader(std::unique_ptr<ClientDataSet> rows);

    int ColumnCount() const override;
    QString ColumnName(int column) const override;
    FieldType ColumnType(int column) const override;
    bool Next() override;
    bool IsNull(int column) const override;
    QVariant Value(int column) const override;

    // The decoded rows themselves, for callers that take the whole table at once.
    ClientDataSet &rows() { return *m_rows; }

private:
    std::unique_ptr<ClientDataSet> m_rows;
    bool m_started = false;
};

// A whole table handed over as one value; assigned to a dataset with SetData.
struct DataPacket
{
    std::unique_ptr<ClientDataSet> data;
};

// The value of one command parameter: what goes out before the call, what came back after it.
class DbxValue
{
public:
    bool IsNull() const;
    void SetNull();
    void SetWideString(const QString &value);
    void SetInt32(qint32 value);
    void SetInt64(qint64 value);
    void SetDouble(double value);
    void SetBoolean(bool value);
    void SetJSONValue(QByteArray marshalled); // a marshalled object
    void SetCallbackValue(); // refused at execution: this wire has no callbacks
    void SetStream(QByteArray bytes);
    void SetDBXReader(std::unique_ptr<ClientDataSet> rows);
    void SetDataPacket(std::unique_ptr<ClientDataSet> rows);
    void SetJSONArray(QJsonArray array);

    QString GetWideString() const;
    qint32 GetInt32() const;
    qint64 GetInt64() const;
    double GetDouble() const;
    bool GetBoolean() const;
    QByteArray GetJSONValue() const;
    DbxReader *GetDBXReader() const; // owned by the parameter
    QIODevice *GetStream() const; // owned by the parameter
    DataPacket TakeDataPacket(); // moves the table out
    QJsonArray GetJSONArray() const;

private:
    friend class DbxCommand;
    struct Json
    {
        QByteArray text;
    };
    struct Callback
    {
    };
    using Stored = std::variant<std::monostate, QString, qint32, qint64, double, bool, Json,
                                Callback, std::unique_ptr<DbxReader>, std::unique_ptr<QBuffer>,
                                std::unique_ptr<ClientDataSet>, QJsonArray>;
    Stored m_value;
};

struct DbxParameter
{
    ParamInfo info;
    DbxValue value;
    DbxValue &Value() { return value; }
};

// One server method call, prepared once per proxy and reused for every call of that method.
class DbxCommand
{
public:
    explicit DbxCommand(DbxConnection *connection);
    ~DbxCommand();

    QString CommandType;
    QString Text;

    // Takes the method Text names ("TServerMethods1.<Method>"; an empty Text is set to it) and
    // lays out its parameters: the declared ones by ordinal, then the result. The command must be
    // prepared before its parameters are set.
    void Prepare(const MethodSignature &method);
    bool Prepared() const { return m_method != nullptr; }
    int ParameterCount() const { return int(m_parameters.size()); }
    DbxParameter &Parameters(int ordinal);
    const MethodSignature &method() const { return *m_method; }

    // Sends the in parameters, waits for the answer and fills the out and result parameters.
    // Throws Error for every failure: refused, time-out, a server-side error, a malformed answer.
    void ExecuteUpdate();

    // Keeps `object` until the command executes again or is destroyed.
    void FreeOnExecute(std::unique_ptr<TransferObject> object);
    std::size_t ownedObjectCount() const { return m_owned.size(); }

private:
    QByteArray requestBody() const;
    void readAnswer(QByteArray &body);

    DbxConnection *m_connection;
    const MethodSignature *m_method = nullptr;
    std::vector<DbxParameter> m_parameters;
    std::vector<std::unique_ptr<TransferObject>> m_owned;
};

// The command factory of an open SqlConnection: the wire and the server's session id.
class DbxConnection
{
public:
    DbxConnection(std::unique_ptr<Transport> transport, QString context);
    ~DbxConnection();

    std::unique_ptr<DbxCommand> CreateCommand();

private:
    friend class DbxCommand;
    std::unique_ptr<Transport> m_transport;
    QString m_context; // "datasnap/"
    QByteArray m_sessionId;
};
