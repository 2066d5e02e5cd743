#pragma once

#include "appserver/httpserver.h"
#include "appserver/methodcall.h"
#include "server/methodcatalogue.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <memory>

namespace Methods {
class ConnectionPool;
}

// The stand-in server's behaviour: every method of the catalogue answered from one database,
// and the vendor's web pages beside them. Calls may come from any number of threads at once;
// each borrows a database connection of its own for its length.
class ServerMethods
{
public:
    // Opens the database, bringing its schema up to date; throws Error when it cannot be used.
    explicit ServerMethods(const QString &databasePath);
    ~ServerMethods();
    ServerMethods(const ServerMethods &) = delete;
    ServerMethods &operator=(const ServerMethods &) = delete;

    // Answers one call through the method's handler. A method without a handler of its own is
    // left as it is, so that it answers the empty value of its declared kind. Input that does not
    // fit throws Error, which the HTTP layer turns into an error answer.
    void dispatch(MethodCall &call) const;

    // A GET path of the vendor's web server (its last part, such as "resimgoster.ashx", compared
    // without case). False for a path that is not served.
    bool serveWebPage(const QString &path, const QMap<QString, QString> &query, QByteArray &body,
                      QByteArray &contentType) const;

    AppServer::Dispatcher dispatcher() const;
    AppServer::WebHandler webHandler() const;

    static bool hasHandler(Method method);

private:
    std::unique_ptr<Methods::ConnectionPool> m_pool;
};
