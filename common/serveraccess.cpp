/*
 * Holds references to the main connection and session record, and hands out clones and copies of
 * them along with the retry pause that workers copy.
 */
#include "common/serveraccess.h"

#include "platform/remote/sqlconnection.h"
#include "server/baglantiu.h"

#include <QThread>

ServerAccess::ServerAccess(const SqlConnection &bagc, const TSonucBilgisi &sbilgi)
    : m_bagc(bagc)
    , m_sbilgi(sbilgi)
    , m_pause([](int ms) { QThread::msleep(ulong(ms)); })
{
}

ServerAccess ServerAccess::withSession(const TSonucBilgisi &sbilgi) const
{
    ServerAccess other(m_bagc, sbilgi);
    // The pause is carried over so that a test's instant pause also holds for the derived access;
    // the constructor alone would reset it to a thread sleep.
    other.m_pause = m_pause;
    return other;
}

std::unique_ptr<SqlConnection> ServerAccess::connectionCopy() const
{
    return m_bagc.CloneConnection();
}

std::unique_ptr<TSonucBilgisi> ServerAccess::sessionCopy() const
{
    auto kopya = std::make_unique<TSonucBilgisi>();
    kopya->Kopyala(m_sbilgi);
    return kopya;
}

void ServerAccess::setPause(Pause pause)
{
    m_pause = std::move(pause);
}
