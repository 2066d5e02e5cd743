/*
 * Runs eight threads, each with its own connection and client, against four dealer sessions. Each
 * thread searches, adds one item to its dealer's basket and reads the basket back for twenty
 * rounds, while thread 0 also runs customer searches. Errors are gathered under a mutex and
 * reported together. At the end, the basket quantity of each dealer must have grown by exactly the
 * number of additions made for it, so no concurrent addition was lost.
 */
#include "platform/core/error.h"
#include "tests/appserver/standinserver.h"

#include <QMutex>

#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

// Clients calling at once, each on its own connection, as the desktop clients of many dealers
// do: no call fails, and additions to one basket from several clients all count.
TEST_F(StandInServer, ManyClientsSearchAndFillBasketsAtOnce)
{
    constexpr int Threads = 8;
    constexpr int Rounds = 20;
    const QString computers[]
        = { u"DEMO-BAYI-1"_s, u"DEMO-BAYI-2"_s, u"DEMO-BAYI-3"_s, u"DEMO-BAYI-4"_s };
    std::vector<std::unique_ptr<TSonucBilgisi>> sessions;
    for (const QString &id : computers)
        sessions.push_back(session(id));
    auto staff = session(u"DEMO-TEMSILCI-1"_s);
    // A single stock shared by all threads, so additions from threads using the same account
    // collide on the same basket rows.
    const int stock = int(scalar(u"SELECT max(STOKNO) FROM STOKLAR"));
    // Reads the basket straight from the database; coalesce gives 0 when the account has no line
    // for the stock yet.
    const auto quantity = [&](int account) {
        Storage::Statement q = db().prepare(
            u"SELECT coalesce(sum(MIKTAR), 0) FROM SEPET WHERE STOKNO = ? AND CARINO = ?");
        q.bind(1, stock).bind(2, account);
        q.step();
        return q.columnInt64(0);
    };
    std::vector<qint64> before;
    for (const auto &s : sessions)
        before.push_back(quantity(s->CARINO()));

    QMutex mutex;
    QStringList errors;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            try {
                const auto connection = connect();
                TServerMethods1Client client(connection->DBXConnection());
                // Threads t and t+4 share a session, so two clients fill each basket at once.
                const TSonucBilgisi &me = *sessions[std::size_t(t) % sessions.size()];
                for (int i = 0; i < Rounds; ++i) {
                    const DataPacket found
                        = client.StokAraGetirLortax(i % 2 ? u"FREN"_s : u"FILTRE"_s, copyOf(me));
                    if (!found.data || found.data->RecordCount() == 0)
                        throw Error(u"boş arama"_s);
                    // Each call must return 1. The final check expects each successful call to
                    // raise the account's MIKTAR sum by one.
                    if (client.SepetEkle2(copyOf(me), me.CARINO(), stock, {}, {}, 1, 20, 0, 0, 0, 0,
                                          0, 0, 0)
                        != 1)
                        throw Error(u"sepete eklenmedi"_s);
                    if (client.SepetVer2(me.CARINO()).data->RecordCount() == 0)
                        throw Error(u"boş sepet"_s);
                    // Mixes staff reads into the load on one thread only.
                    if (t == 0)
                        client.CariAra(copyOf(*staff), u"oto"_s);
                }
            } catch (const Error &e) {
                QMutexLocker lock(&mutex);
                errors += e.message();
            }
        });
    }
    for (std::thread &t : threads)
        t.join();

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u"; "_s).toStdString();
    for (std::size_t s = 0; s < sessions.size(); ++s) {
        // 8 threads over 4 sessions gives 2 clients per account; with 20 rounds, each basket must
        // grow by 40.
        const int clients = Threads / int(sessions.size());
        EXPECT_EQ(quantity(sessions[s]->CARINO()), before[s] + clients * Rounds)
            << sessions[s]->ADI().toStdString();
    }
}
