/*
 * Opens a connection with retries: a transport failure is retried after a pause, while any other
 * Error is logged and rethrown at once. The two-argument form pauses by sleeping the calling
 * thread.
 */
#include "common/baglantikur.h"

#include "common/mesaj.h"
#include "platform/core/error.h"
#include "platform/core/errorlog.h"
#include "platform/remote/sqlconnection.h"

#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

bool BaglantiKur(SqlConnection &connection, int showMessage)
{
    return BaglantiKur(connection, showMessage,
                       [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
}

bool BaglantiKur(SqlConnection &connection, int showMessage,
                 const std::function<void(int milliseconds)> &pause)
{
    connection.Close();
    bool result = false;
    int attempts = 0;
    do {
        try {
            connection.Open();
            result = true;
        } catch (const Error &e) {
            // A bad address or a certificate the program does not trust comes back the same on
            // every attempt, and its message says more than the connection message.
            if (e.kind() != Error::Kind::Transport) {
                connection.Close();
                ErrorLog::record(e, u"Bağlantı"_s);
                throw;
            }
            // Only the last failed attempt is logged, so a call that never connects leaves one log
            // entry, not eleven.
            if (attempts + 1 == baglantiDenemeSayisi)
                ErrorLog::record(e, u"Bağlantı"_s);
            connection.Close();
            ++attempts;
            // The pause follows every failed attempt, the last one included, before the loop ends.
            pause(baglantiBeklemeMs);
            result = false;
        }
    } while (!result && attempts < baglantiDenemeSayisi);

    if (!result && showMessage == 1) {
        MesajGoster(Error::connectionMessage(), mtError, buttonSet({ mbOK }), mbOK);
    }
    return result;
}
