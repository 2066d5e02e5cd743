#pragma once

#include "appserver/methods/servermethods.h"
#include "appserver/storage/database.h"
#include "platform/remote/sqlconnection.h"
#include "server/proxim.h"
#include "tests/support/demoserver.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

// A fresh copy of a session record, as every call that takes one gets.
std::unique_ptr<TSonucBilgisi> copyOf(const TSonucBilgisi &record);

// The stand-in server on a free loopback port, over its own copy of a small demo database
// (500 stocks, the demo accounts of docs/demo-database.md), with a client connection and proxy.
// Every test gets a fresh copy, so changes made by one never reach another.
class StandInServer : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    TServerMethods1Client &proxy() { return *m_proxy; }
    // The test's database file, opened beside the server to check what a call stored.
    Storage::Database &db() { return *m_db; }
    const QString &databasePath() const { return m_server->databasePath(); }
    int port() const { return m_server->port(); }
    ServerMethods &methods() { return m_server->methods(); }

    // A new open client connection to the server.
    std::unique_ptr<SqlConnection> connect() const { return m_server->connect(); }
    // The session record the server gives a computer id, as the login keeps it.
    std::unique_ptr<TSonucBilgisi> session(const QString &computerId);

    // The first column of the first row; -1 when there is none. :KEY takes `key`.
    qint64 scalar(QStringView sql, qint64 key);
    qint64 scalar(QStringView sql);

private:
    std::unique_ptr<DemoServer> m_server;
    std::unique_ptr<Storage::Database> m_db;
    std::unique_ptr<SqlConnection> m_connection;
    std::unique_ptr<TServerMethods1Client> m_proxy;
};
