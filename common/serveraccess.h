#pragma once

#include <functional>
#include <memory>

class SqlConnection;
class TSonucBilgisi;

// The way to the application server that the main window shares with its tabs and side windows:
// clones of its connection `bagc`, copies of its session record `sbilgi`, and the pause of the
// connect-with-retry rule. Nothing here hands out `bagc` itself: every call runs on a worker,
// on a clone of its own, so the UI thread never waits for the network.
class ServerAccess
{
public:
    using Pause = std::function<void(int milliseconds)>;

    // Both are owned by the caller and outlive this object.
    ServerAccess(const SqlConnection &bagc, const TSonucBilgisi &sbilgi);

    // The same server for a window that works for another account than the session's:
    // `sbilgi`, owned by the caller and outliving the result, stands for the session record.
    ServerAccess withSession(const TSonucBilgisi &sbilgi) const;

    // UI thread: they read `bagc` and `sbilgi`, which only the UI thread uses.
    std::unique_ptr<SqlConnection> connectionCopy() const;
    std::unique_ptr<TSonucBilgisi> sessionCopy() const;

    // The pause between two connection attempts (BaglantiKur's 500 ms; tests make it instant).
    // A worker takes a copy of it when its task starts.
    const Pause &pause() const { return m_pause; }
    void setPause(Pause pause);

private:
    const SqlConnection &m_bagc;
    const TSonucBilgisi &m_sbilgi;
    Pause m_pause;
};
