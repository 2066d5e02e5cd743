/*
 * Exercises the Tgirisform login window end to end against an AppServer whose method handler,
 * answer(), builds the server's reply from a ServerRecord held under m_mutex and logs each
 * computer id asked for. The same server's web handler serves a small signed setup so the update
 * path can run. Tests open the window through open(), which wires in the SqlConnection and the
 * session object, type with key events, and wait in login() until the attempt ends in the retry
 * state, a closed window or an ended program. The cases cover field checks, exact matching, server
 * faults, version gates, the update and request-page paths, customer selection, the remembered
 * settings file, and the demo database's own handlers.
 */
#include "appserver/demodata/demodata.h"
#include "appserver/httpserver.h"
#include "appserver/methods/servermethods.h"
#include "common/mesaj.h"
#include "platform/remote/sqlconnection.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/gridview.h"
#include "platform/widgets/messagedialog.h"
#include "server/baglantiu.h"
#include "signin/ayardosyasi.h"
#include "signin/dosyaindiru.h"
#include "signin/formistekyeniu.h"
#include "signin/girisformu.h"
#include "signin/seccari.h"
#include "tests/signin/signinfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Messages that several tests expect word for word.
const QString hataliGiris = u"Kullanıcı Adı ve Şifre Hatalı Lütfen Tekrar Deneyiniz !"_s;
const QString baglantiYok = u"Bağlantı Kurulamadı !"_s;

// What the stand-in server keeps for this computer in a test: the fields the login reads.
struct ServerRecord
{
    QString adi = u"AHMET"_s;
    QString sifre = u"GIZLI1"_s;
    int aktif = 1;
    bool varmi = true;
    // Equal to the program's own version, as the older-version message shows, so by default
    // neither an update nor a refusal happens.
    int version = 6;
    // 0 is the plain case; the representative tests set 1 and 2.
    int musteriTipi = 0;
};

// Acts on the next modal window of type T once its event loop runs.
class ModalDriver
{
public:
    // A modal window blocks the test inside its own event loop, and this 5 ms timer keeps firing
    // there. Once the active modal widget is a T, it stops and then acts, so act runs once. The
    // driver must outlive the window, since the timer's lambda uses this; a second call replaces
    // the earlier timer.
    template<class T>
    void whenShown(std::function<void(T *)> act)
    {
        m_timer = std::make_unique<QTimer>();
        m_timer->setInterval(5);
        QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this, act] {
            if (auto *window = qobject_cast<T *>(QApplication::activeModalWidget())) {
                m_timer->stop();
                act(window);
            }
        });
        m_timer->start();
    }

private:
    std::unique_ptr<QTimer> m_timer;
};

class Giris : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_server.setWebHandler([](const QString &path, const QMap<QString, QString> &,
                                  QByteArray &body, QByteArray &contentType) {
            // Built once per process. Its signature is for version 7, the version the update test
            // puts on the server record.
            static const QByteArray setup(64 * 1024, 'K');
            contentType = "application/octet-stream";
            if (path == u"exe/KorvaniSetup.exe"_s)
                body = setup;
            else if (path == u"exe/KorvaniSetup.exe.sig"_s)
                body = signatureOf(setup, 7);
            else
                return false;
            return true;
        });
        m_server.start(u"127.0.0.1"_s, 0);
        // KORVANI_SUNUCU names the login server, KORVANI_INDIRME the download host and KORVANI_WEB
        // the base of the request page.
        qputenv("KORVANI_SUNUCU", "127.0.0.1");
        qputenv("KORVANI_INDIRME", "127.0.0.1:" + QByteArray::number(m_server.port()));
        qputenv("KORVANI_WEB", "http://127.0.0.1:" + QByteArray::number(m_server.port()) + "/web/");
        m_connection.Params().SetValues(u"HostName"_s, u"bilinmeyen.example"_s);
        m_connection.Params().SetValues(u"Port"_s, QString::number(m_server.port()));
    }

    void TearDown() override
    {
        // Background work finishes before the window is destroyed, and the window goes before the
        // variables it reads are unset.
        EXPECT_TRUE(BackgroundTask::waitForIdle());
        m_window.reset();
        for (const char *name : { "KORVANI_SUNUCU", "KORVANI_INDIRME", "KORVANI_WEB" })
            qunsetenv(name);
    }

    void setRecord(std::optional<ServerRecord> record)
    {
        // answer() reads the record while serving calls, so it is swapped under the same mutex.
        QMutexLocker lock(&m_mutex);
        m_record = std::move(record);
    }

    QStringList askedIds()
    {
        QMutexLocker lock(&m_mutex);
        return m_askedIds;
    }

    // Replaces any earlier window, so calling it again behaves like the program's next start. The
    // disk serial becomes the computer id that the server is asked about.
    Tgirisform &open(const QString &diskSerial = u"DEMO-BAYI-1"_s)
    {
        m_window
            = std::make_unique<Tgirisform>(nullptr, m_ended.environment(m_home.path(), diskSerial));
        m_window->bagim = &m_connection;
        m_window->Bilgim = &m_session;
        m_window->show();
        m_window->activateWindow();
        // Key clicks and focus checks rely on the window being active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return *m_window;
    }

    template<class T>
    T *child(const QString &name) const
    {
        T *widget = m_window->findChild<T *>(name);
        // EXPECT rather than ASSERT, so a value can be returned; a missing child is reported and
        // the caller gets nullptr.
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QLineEdit *adi() const { return child<QLineEdit>(u"adi"_s); }
    QLineEdit *sifre() const { return child<QLineEdit>(u"sifre"_s); }
    QCheckBox *benihatirla() const { return child<QCheckBox>(u"benihatirla"_s); }
    QPushButton *button1() const { return child<QPushButton>(u"Button1"_s); }

    // Both fields are cleared first. Keys then go through the edits' own input handling, so
    // upper-casing applies as it would for a user.
    void type(const QString &name, const QString &password)
    {
        adi()->clear();
        sifre()->clear();
        QTest::keyClicks(adi(), name);
        QTest::keyClicks(sifre(), password);
    }

    // Starts a login with Enter in the password and waits until it has come to an end: back in
    // the retry state, closed, or the program ended.
    bool login()
    {
        QTest::keyClick(sifre(), Qt::Key_Return);
        // The three conditions are the three ways an attempt ends, and the limit is generous
        // because some attempts retry before they end.
        return QTest::qWaitFor(
            [this] { return button1()->isEnabled() || !m_window->isVisible() || m_ended.ended(); },
            60000);
    }

    QString ayarIni() const { return m_home.path() + u"/Roaming/korvani/ayar.ini"_s; }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The retry state differs from the first start by the '!' on the button. The user name is
    // focused and fully selected, so the next typing replaces it.
    void expectRetryState()
    {
        EXPECT_TRUE(m_window->isVisible());
        EXPECT_TRUE(button1()->isEnabled());
        EXPECT_EQ(button1()->text(), u"Giriş!"_s);
        EXPECT_TRUE(adi()->hasFocus());
        EXPECT_EQ(adi()->selectedText(), adi()->text());
        EXPECT_FALSE(m_ended.ended());
    }

    // Only SepetSayisi, TusSonuclariVer and BuyukGetir get a result; any other call returns
    // without one. Every BuyukGetir call logs its idsi before answering.
    void answer(MethodCall &call)
    {
        // The customer selection's counts: none in baskets, 3 orders taken, 1 dispatched.
        if (call.method().method == Method::SepetSayisi) {
            call.setResult(qint32(0));
            return;
        }
        if (call.method().method == Method::TusSonuclariVer) {
            TTusSonuclari counts;
            counts.SetAlindi(3);
            counts.SetSevkEdildi(1);
            call.setResultObject(&counts);
            return;
        }
        if (call.method().method != Method::BuyukGetir)
            return;
        QMutexLocker lock(&m_mutex);
        m_askedIds.append(call.text(u"idsi"));
        // With no record, a null object is returned; the failed-fetch test expects that to reach
        // the user as one error message.
        if (!m_record) {
            call.setResultObject(nullptr);
            return;
        }
        TSonucBilgisi record;
        record.SetADI(m_record->adi);
        record.SetSIFRE(m_record->sifre);
        record.SetAKTIF(m_record->aktif);
        record.SetVarmi(m_record->varmi);
        record.SetVersion(m_record->version);
        record.SetMusteriTipi(m_record->musteriTipi);
        // Fields the tests do not vary get fixed values. The login test shows that the session
        // ends up with this computer's own name and Disip, not the SUNUCUNUN-BILDIGI name or the
        // sunucu Disip sent here.
        record.SetCARINO(1042);
        record.SetCariAdi(u"ÖRNEK OTOMOTİV"_s);
        record.SetBilgiSayarAdi(u"SUNUCUNUN-BILDIGI"_s);
        record.SetDisip(u"sunucu"_s);
        call.setResultObject(&record);
    }

    QMutex m_mutex;
    std::optional<ServerRecord> m_record = ServerRecord {};
    QStringList m_askedIds;
    // Declared after m_mutex, m_record and m_askedIds, which answer() uses, since members are
    // built in declaration order.
    AppServer m_server { [this](MethodCall &call) {
        answer(call);
    } };
    QTemporaryDir m_home;
    SigninRecord m_ended;
    MessageRecorder m_messages;
    SqlConnection m_connection;
    TSonucBilgisi m_session;
    std::unique_ptr<Tgirisform> m_window;
};

} // namespace

TEST_F(Giris, OpensAsGivenWithEmptyFieldsAndTheBoxCheckedWhenNothingIsRemembered)
{
    Tgirisform &w = open();
    EXPECT_EQ(w.windowTitle(), u"Giriş"_s);
    EXPECT_EQ(w.size(), QSize(368, 550));
    EXPECT_TRUE(w.font().bold());
    EXPECT_EQ(w.font().pixelSize(), 13);
    EXPECT_TRUE(adi()->hasFocus());
    EXPECT_TRUE(adi()->text().isEmpty());
    EXPECT_TRUE(sifre()->text().isEmpty());
    EXPECT_TRUE(benihatirla()->isChecked());
    EXPECT_EQ(benihatirla()->text(), u"Beni hatırla"_s);
    EXPECT_EQ(child<QLabel>(u"Label1"_s)->text(), u" Kullanıcı Adı:"_s);
    EXPECT_EQ(child<QLabel>(u"Label2"_s)->text(), u" Şifre:"_s);
    EXPECT_EQ(button1()->text(), u"Giriş"_s);
    EXPECT_EQ(child<QPushButton>(u"Button2"_s)->text(), u"Vazgeç"_s);
    // The animation stays hidden until an attempt waits for the server.
    EXPECT_FALSE(child<QWidget>(u"RxGIFAnimator1"_s)->isVisible());
    EXPECT_EQ(child<QWidget>(u"RxGIFAnimator1"_s)->size(), QSize(28, 28));

    // Both edits force upper case; the password shows as "*".
    type(u"ahmet yilmaz"_s, u"gizli1"_s);
    EXPECT_EQ(adi()->text(), u"AHMET YILMAZ"_s);
    EXPECT_EQ(sifre()->text(), u"GIZLI1"_s);
    EXPECT_EQ(sifre()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(sifre()->displayText(), u"******"_s);
}

TEST_F(Giris, EnterInAnEmptyFieldWarnsAndKeepsTheFocusThereWithoutCallingTheServer)
{
    struct Case
    {
        const char *name;
        QString adi;
        QString sifre;
        const char *field;
        QString message;
    };
    // A name of only spaces counts as empty, and so does a password of only spaces. The warning
    // goes to the field that is missing.
    const Case cases[] = {
        { "empty user name", u""_s, u""_s, "adi", u"Lütfen kullanıcı adını giriniz !"_s },
        { "blank user name", u"   "_s, u""_s, "adi", u"Lütfen kullanıcı adını giriniz !"_s },
        { "blank password", u"AHMET"_s, u"  "_s, "sifre",
          u"Lütfen kullanıcı şifresini giriniz !"_s },
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.clear();
        type(c.adi, c.sifre);
        // Enter is pressed in the field under test, because Enter in a filled name field moves on
        // to the password, as the end of this test shows.
        QLineEdit *field = m_window->findChild<QLineEdit *>(QString::fromLatin1(c.field));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);

        ASSERT_EQ(m_messages.shown().size(), 1);
        EXPECT_EQ(m_messages.shown().front().text, c.message);
        EXPECT_EQ(m_messages.shown().front().type, mtWarning);
        EXPECT_TRUE(field->hasFocus());
        EXPECT_EQ(field->selectedText(), field->text());
        EXPECT_TRUE(button1()->isEnabled());
        EXPECT_EQ(button1()->text(), u"Giriş"_s);
    }
    // None of the warnings reached the server.
    EXPECT_TRUE(askedIds().isEmpty());

    // A user name moves on to the password.
    type(u"AHMET"_s, u"X"_s);
    adi()->setFocus();
    QTest::keyClick(adi(), Qt::Key_Return);
    EXPECT_TRUE(sifre()->hasFocus());
    EXPECT_EQ(sifre()->selectedText(), u"X"_s);
}

TEST_F(Giris, AMatchingActiveDealerIsLoggedInWithTheServerRecordAndThisComputersIdentity)
{
    open();
    // Typed in lower case; the edits raise it to AHMET and GIZLI1, which match the default record.
    type(u"ahmet"_s, u"gizli1"_s);
    // A second Enter while the first attempt runs starts nothing.
    QTest::keyClick(sifre(), Qt::Key_Return);
    ASSERT_TRUE(login());

    EXPECT_EQ(m_window->result(), QDialog::Accepted);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_FALSE(m_ended.ended());
    EXPECT_TRUE(m_messages.shown().isEmpty());
    // The only id asked for is the disk serial that open() passed on.
    EXPECT_EQ(askedIds(), QStringList { u"DEMO-BAYI-1"_s });

    EXPECT_EQ(m_session.CARINO(), 1042);
    EXPECT_EQ(m_session.CariAdi(), u"ÖRNEK OTOMOTİV"_s);
    EXPECT_EQ(m_session.ADI(), u"AHMET"_s);
    // The session takes CARINO, CariAdi and ADI from the server's record, but the computer name,
    // user, addresses and id from this computer's environment.
    EXPECT_EQ(m_session.BilgiSayarAdi(), u"BAYIPC"_s);
    EXPECT_EQ(m_session.BilgisayarKullanici(), u"bayi"_s);
    EXPECT_EQ(m_session.Icip(), u"10.1.2.3"_s);
    EXPECT_EQ(m_session.BILGISAYARID(), u"DEMO-BAYI-1"_s);
    EXPECT_EQ(m_session.Disip(), u"122"_s);
    EXPECT_EQ(m_connection.Params().Values(u"HostName"_s), u"127.0.0.1"_s);
    EXPECT_FALSE(m_connection.Connected()) << "the login worked on a clone";

    // The box is checked by default, so the matching name and password are saved.
    const auto ayar = AyarDosyasiOku(ayarIni());
    ASSERT_TRUE(ayar);
    EXPECT_EQ(ayar->isim, u"AHMET"_s);
    EXPECT_EQ(ayar->sifre, u"GIZLI1"_s);
    EXPECT_TRUE(ayar->hatirla);
}

TEST_F(Giris, NameOrPasswordThatDoNotMatchExactlyLeaveTheWindowInTheRetryState)
{
    struct Case
    {
        const char *name;
        ServerRecord record;
        QString adi;
        QString sifre;
    };
    ServerRecord lowerCase;
    lowerCase.adi = u"ahmet"_s;
    ServerRecord spaced;
    spaced.sifre = u"GIZLI1 "_s;
    // Matching is exact. The edits upper-case what is typed, so a lower-case name on the server
    // never matches, and the server password's trailing space is not trimmed away. Empty fields
    // sent by the button, not by Enter, get no field warning; they reach the server and fail
    // against the named record.
    const Case cases[] = {
        { "wrong password", ServerRecord {}, u"AHMET"_s, u"YANLIS"_s },
        { "wrong name", ServerRecord {}, u"MEHMET"_s, u"GIZLI1"_s },
        { "lower-case name on the server never matches", lowerCase, u"ahmet"_s, u"GIZLI1"_s },
        { "no trimming", spaced, u"AHMET"_s, u"GIZLI1"_s },
        { "empty fields against a named record", ServerRecord {}, u""_s, u""_s },
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.clear();
        setRecord(c.record);
        type(c.adi, c.sifre);
        button1()->click();
        // These attempts never close the window, so waiting for the button alone is enough.
        ASSERT_TRUE(QTest::qWaitFor([this] { return button1()->isEnabled(); }, 60000));

        ASSERT_EQ(m_messages.texts(), QStringList { hataliGiris });
        EXPECT_EQ(m_messages.shown().front().type, mtWarning);
        expectRetryState();
        // A mismatch writes no settings file.
        EXPECT_FALSE(QFile::exists(ayarIni()));
    }
}

TEST_F(Giris, AnInactiveAccountIsRefusedAfterTheSettingsFileWasRewritten)
{
    ASSERT_TRUE(QDir().mkpath(m_home.path() + u"/Roaming/korvani"_s));
    // A remembered name and password are planted so that the rewrite can be seen.
    ASSERT_TRUE(AyarDosyasiYaz(ayarIni(), { u"ESKI"_s, u"ESKI"_s, true }));
    ServerRecord record;
    record.aktif = 0;
    setRecord(record);
    open();
    type(u"AHMET"_s, u"GIZLI1"_s);
    // Unchecked, so the rewritten file must keep the name but not the password.
    benihatirla()->setChecked(false);
    ASSERT_TRUE(login());

    // Name and password match, but aktif is 0. The refusal uses the same message as a wrong
    // password, yet the file was already rewritten, so saving comes before the account check.
    EXPECT_EQ(m_messages.texts(), QStringList { hataliGiris });
    expectRetryState();
    const auto ayar = AyarDosyasiOku(ayarIni());
    ASSERT_TRUE(ayar);
    EXPECT_EQ(ayar->isim, u"AHMET"_s);
    EXPECT_TRUE(ayar->sifre.isEmpty()) << "no password is kept with the box unchecked";
    EXPECT_FALSE(ayar->hatirla);
}

TEST_F(Giris, AnUnreachableServerIsReportedAfterElevenAttemptsAndAllowsARetry)
{
    FaultSettings faults;
    faults.refuseConnections = true;
    m_server.setFaults(faults);
    open();
    type(u"AHMET"_s, u"GIZLI1"_s);
    ASSERT_TRUE(login());

    // Exactly 11 pauses are recorded by the environment before the message appears.
    EXPECT_EQ(*m_ended.pauses, 11);
    ASSERT_EQ(m_messages.texts(), QStringList { baglantiYok });
    EXPECT_EQ(m_messages.shown().front().type, mtError);
    expectRetryState();

    // Once the server is back, the same window logs in.
    m_server.setFaults({});
    m_messages.clear();
    ASSERT_TRUE(login());
    EXPECT_EQ(m_window->result(), QDialog::Accepted);
    EXPECT_TRUE(m_messages.shown().isEmpty());
}

TEST_F(Giris, PlainHttpToAnotherHostIsRefusedBeforeAnythingIsSent)
{
    // Plain http to a name other than this machine must be refused before any call. No id is asked
    // for and no pause is recorded, unlike the unreachable case.
    qputenv("KORVANI_SUNUCU", "http://b2b.example:" + QByteArray::number(m_server.port()));
    open();
    type(u"AHMET"_s, u"GIZLI1"_s);
    ASSERT_TRUE(login());

    ASSERT_EQ(m_messages.texts().size(), 1);
    EXPECT_TRUE(m_messages.texts().front().startsWith(u"Sunucu adresi güvenli değil"_s));
    EXPECT_TRUE(askedIds().isEmpty());
    EXPECT_EQ(*m_ended.pauses, 0);
    expectRetryState();

    // With this machine's address the same window logs in.
    qputenv("KORVANI_SUNUCU", "127.0.0.1");
    m_messages.clear();
    ASSERT_TRUE(login());
    EXPECT_EQ(m_window->result(), QDialog::Accepted);
}

// The server's faults during a login, one row each: the one message the user reads, and the same
// login succeeding once the fault has ended. While the login waits, the button says
// "Bağlanıyor..." and the animation turns, until the answer has come.
TEST_F(Giris, ServerFaultsGiveOneMessageAndTheNextLoginSucceeds)
{
    struct Row
    {
        const char *name;
        FaultSettings faults;
        QString message; // empty: the login goes through
    };
    // Refused and cut connections share the no-connection text, unreadable JSON has its own text,
    // and a failing method shows the server's error text. The slow server is no fault at all.
    FaultSettings refused;
    refused.refuseConnections = true;
    FaultSettings cut;
    cut.cutResponses = true;
    FaultSettings garbled;
    garbled.malformedJson = true;
    FaultSettings failing;
    failing.failingMethods = { u"BuyukGetir"_s };
    FaultSettings slow;
    slow.delayMs = 300;
    const Row rows[] = {
        { "connections refused", refused, baglantiYok },
        { "answer cut", cut, baglantiYok },
        { "answer not JSON", garbled,
          u"Sunucudan gelen yanıt okunamadı. Lütfen tekrar deneyin."_s },
        { "BuyukGetir refused", failing, u"BuyukGetir bilerek hata verdi"_s },
        { "slow server", slow, {} },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        m_messages.clear();
        m_server.setFaults(row.faults);
        // Each row opens a fresh window, so one row's retry state cannot carry into the next.
        open();
        type(u"AHMET"_s, u"GIZLI1"_s);

        // Whenever the login is under way, it shows that it is.
        int waiting = 0, unmarked = 0;
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
            if (button1()->isEnabled() || !m_window->isVisible())
                return;
            ++waiting;
            if (button1()->text() != u"Bağlanıyor..."_s
                || !child<QWidget>(u"RxGIFAnimator1"_s)->isVisible())
                ++unmarked;
        });
        watch.start();
        ASSERT_TRUE(login());
        watch.stop();
        // Only the 300 ms row is sure to be sampled mid-login; the others may end before the first
        // tick.
        if (row.faults.delayMs > 0) {
            EXPECT_GT(waiting, 0) << "the slow answer was waited for";
        }
        EXPECT_EQ(unmarked, 0);

        if (row.message.isEmpty()) {
            EXPECT_TRUE(m_messages.texts().isEmpty());
            EXPECT_EQ(m_window->result(), QDialog::Accepted);
            continue;
        }
        EXPECT_EQ(m_messages.texts(), QStringList { row.message });
        EXPECT_EQ(m_messages.shown().front().type, mtError);
        expectRetryState();

        // The fault is lifted and the same window logs in without being reopened.
        m_server.setFaults({});
        m_messages.clear();
        ASSERT_TRUE(login());
        EXPECT_EQ(m_window->result(), QDialog::Accepted);
        EXPECT_TRUE(m_messages.texts().isEmpty());
    }
}

// Keys typed while an attempt waits for the server change neither field: the name and password
// checked are those that stood there when the login started. The retry state takes input again.
TEST_F(Giris, KeysTypedWhileTheLoginWaitsChangeNothing)
{
    FaultSettings slow;
    slow.delayMs = 300;
    m_server.setFaults(slow);
    open();
    // The 300 ms delay keeps the attempt waiting while 9 and X are sent straight after Enter. The
    // fields must still hold what was typed before Enter.
    const auto attempt = [this](const QString &sifreMetni) {
        type(u"AHMET"_s, sifreMetni);
        QTest::keyClick(sifre(), Qt::Key_Return);
        EXPECT_EQ(button1()->text(), u"Bağlanıyor..."_s);
        QTest::keyClicks(sifre(), u"9"_s);
        QTest::keyClicks(adi(), u"X"_s);
        EXPECT_EQ(adi()->text(), u"AHMET"_s);
        EXPECT_EQ(sifre()->text(), sifreMetni);
        return QTest::qWaitFor([this] { return button1()->isEnabled() || !m_window->isVisible(); },
                               60000);
    };

    ASSERT_TRUE(attempt(u"YANLIS"_s));
    EXPECT_EQ(m_messages.texts(), QStringList { hataliGiris });
    expectRetryState();
    QTest::keyClicks(adi(), u"Z"_s);
    EXPECT_EQ(adi()->text(), u"Z"_s) << "the selected name is typed over";

    m_messages.clear();
    ASSERT_TRUE(attempt(u"GIZLI1"_s));
    EXPECT_EQ(m_window->result(), QDialog::Accepted);
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u" | "_s).toStdString();
    // The saved password is the one the successful attempt started with, with no 9 added.
    const auto ayar = AyarDosyasiOku(ayarIni());
    ASSERT_TRUE(ayar);
    EXPECT_EQ(ayar->sifre, u"GIZLI1"_s);
}

TEST_F(Giris, AFailedFetchShowsOneMessageWithItsReasonOnTheUiThread)
{
    struct Case
    {
        const char *name;
        bool failingMethod;
        QString reason;
    };
    const Case cases[] = {
        { "no record for this computer", false, u"kayıt göndermedi"_s },
        { "server error", true, u"BuyukGetir bilerek hata verdi"_s },
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.clear();
        // The first case has no record. The second restores a record, so its failure comes from
        // the method fault and not from a missing record.
        setRecord(std::nullopt);
        FaultSettings faults;
        if (c.failingMethod) {
            setRecord(ServerRecord {});
            faults.failingMethods.insert(u"BuyukGetir"_s);
        }
        m_server.setFaults(faults);
        type(u"AHMET"_s, u"GIZLI1"_s);
        ASSERT_TRUE(login());

        ASSERT_EQ(m_messages.shown().size(), 1);
        EXPECT_TRUE(m_messages.shown().at(0).text.contains(c.reason))
            << m_messages.shown().at(0).text.toStdString();
        EXPECT_EQ(m_messages.shown().at(0).type, mtError);
        EXPECT_TRUE(m_messages.onUiThread()) << "no dialog is shown from a worker";
        expectRetryState();
    }
    m_server.setFaults({});
}

TEST_F(Giris, AnotherVersionOnTheServerRunsTheUpdateBeforeAnyPasswordCheck)
{
    ServerRecord record;
    // Version 7 differs from the program's 6 and the password differs too. The update runs without
    // a password warning, which shows that the version is checked first.
    record.version = 7;
    record.sifre = u"BASKA"_s;
    setRecord(record);
    open();
    type(u"AHMET"_s, u"GIZLI1"_s);
    ASSERT_TRUE(login());

    EXPECT_EQ(m_ended.endCalls(), 1);
    EXPECT_EQ(m_ended.exitCode(), 0);
    ASSERT_EQ(m_ended.setupsStarted().size(), 1);
    // The started setup lies in a fresh KorvaniSetup- folder under Local, as in the download
    // tests.
    EXPECT_TRUE(QRegularExpression(u"/Local/KorvaniSetup-[^/]+/KorvaniSetup\\.exe$"_s)
                    .match(m_ended.setupsStarted().front())
                    .hasMatch())
        << m_ended.setupsStarted().front().toStdString();
    EXPECT_TRUE(m_messages.shown().isEmpty()) << "no password warning after the update";
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_NE(m_window->result(), QDialog::Accepted);
    // No settings file exists, since the run never reached the password check.
    EXPECT_FALSE(QFile::exists(ayarIni()));
}

// A server that names an older version than the program's gets no downgrade: a setup signed
// long ago would undo every fix since.
TEST_F(Giris, AnOlderVersionOnTheServerEndsTheProgramWithoutAnUpdate)
{
    ServerRecord record;
    record.version = 5;
    setRecord(record);
    open();
    type(u"AHMET"_s, u"GIZLI1"_s);
    ASSERT_TRUE(login());

    EXPECT_EQ(m_ended.endCalls(), 1);
    EXPECT_TRUE(m_ended.setupsStarted().isEmpty());
    EXPECT_EQ(
        m_messages.texts(),
        QStringList { u"Sunucu bu programın sürümünden (6) eski bir sürüm (5) bildiriyor; "
                      u"program eski sürüme döndürülmez.\r\nLütfen dağıtıcınıza başvurun."_s });
    EXPECT_FALSE(m_window->isVisible());
}

TEST_F(Giris, AnUnregisteredComputerOpensTheRequestPageAndEndsTheProgram)
{
    ServerRecord record;
    record.varmi = false;
    setRecord(record);
    // The id holds a letter outside ASCII, a space and an ampersand. The request URL below must
    // percent-encode them, so that '&' cannot start a new query item.
    open(u"YENİ PC&1"_s);
    type(u"AHMET"_s, u"GIZLI1"_s);

    QUrl requested;
    QString caption;
    ModalDriver driver;
    // The page is modal, so the driver inspects it while it is shown and closes it with its own
    // button.
    driver.whenShown<Tformistekyeni>([&](Tformistekyeni *page) {
        requested = page->url();
        caption = page->windowTitle();
        EXPECT_EQ(page->size(), QSize(780, 555));
        EXPECT_NE(page->findChild<QWidget *>(u"sitem"_s), nullptr);
        EXPECT_EQ(m_ended.endCalls(), 0) << "the page is shown before the end";
        page->findChild<QPushButton *>(u"Button1"_s)->click();
    });
    ASSERT_TRUE(login());

    EXPECT_EQ(caption, u"Korvani B2B İstek Formu"_s);
    // carino is 0 and kullanici a single space here, followed by the encoded computer id.
    EXPECT_EQ(
        requested.toString(QUrl::FullyEncoded),
        u"http://127.0.0.1:%1/web/formmailgonder.aspx?carino=0&kullanici=%20&id=YEN%C4%B0PC%261"_s
            .arg(m_server.port()));
    EXPECT_EQ(m_ended.endCalls(), 1);
    EXPECT_EQ(m_ended.exitCode(), 0);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_FALSE(QFile::exists(ayarIni()));
}

// A sales representative picks its customer before the main window; without a choice the
// program ends.
TEST_F(Giris, SalesRepresentativesPickTheirCustomerOrTheProgramEnds)
{
    // Both representative types, once with the selection cancelled and once with a customer
    // chosen.
    for (const int musteriTipi : { 1, 2 }) {
        for (const bool secer : { false, true }) {
            SCOPED_TRACE(musteriTipi);
            SCOPED_TRACE(secer);
            m_messages.clear();
            m_ended.clear();
            ServerRecord record;
            record.musteriTipi = musteriTipi;
            setRecord(record);
            bool gosterildi = false;
            GirisOrtami ortam = m_ended.environment(m_home.path(), u"DEMO-BAYI-1"_s);
            // answers.every supplies the reply for each Tseccari the environment shows. The
            // lambda's return value becomes the selection window's result, which decides whether
            // the login is accepted.
            m_ended.answers.every<Tseccari>([&](Tseccari &pencere) {
                gosterildi = true;
                // Shown from the login's own background step: wait for the window's calls.
                EXPECT_TRUE(QTest::qWaitFor([&] { return !pencere.calisiyor(); }, 60000));
                EXPECT_EQ(pencere.windowTitle(), u"Cari Seçimi"_s);
                // The button texts come from answer(): a basket count of 0 leaves button 1 blank,
                // while the 3 taken and 1 dispatched show on buttons 2 and 7.
                EXPECT_EQ(pencere.dugme(1)->text(), QString()) << "no basket count below 1";
                EXPECT_EQ(pencere.dugme(2)->text(), u"3"_s);
                EXPECT_EQ(pencere.dugme(7)->text(), u"1"_s);
                EXPECT_EQ(pencere.grid()->rowCount(), 0) << "no list until one is asked for";
                EXPECT_FALSE(pencere.bilgiler()->isVisible());
                return secer ? int(QDialog::Accepted) : int(QDialog::Rejected);
            });
            // Built here rather than with open(), so the window gets the environment whose
            // selection reply was set up above.
            m_window = std::make_unique<Tgirisform>(nullptr, ortam);
            m_window->bagim = &m_connection;
            m_window->Bilgim = &m_session;
            m_window->show();
            type(u"AHMET"_s, u"GIZLI1"_s);
            ASSERT_TRUE(login());

            EXPECT_TRUE(gosterildi);
            EXPECT_TRUE(m_messages.texts().isEmpty())
                << m_messages.texts().join(u" | "_s).toStdString();
            EXPECT_EQ(m_ended.endCalls(), secer ? 0 : 1);
            EXPECT_EQ(m_window->result() == QDialog::Accepted, secer);
            EXPECT_TRUE(QFile::exists(ayarIni()))
                << "name and password matched before the selection";
        }
    }
}

TEST_F(Giris, RemembersNameAndPasswordOnlyWhileTheBoxIsChecked)
{
    struct Case
    {
        const char *name;
        QByteArray file;
        QString adi;
        QString sifre;
        bool checked;
    };
    // A file the reader refuses counts as absent: empty fields and the box checked, as on a first
    // start. With hatirla 0, even the stored name stays out of the field.
    const Case cases[] = {
        { "checked", "[kullanici]\nisim=AHMET\nsifre=GIZLI1\nhat\xC4\xB1rla=1\n", u"AHMET"_s,
          u"GIZLI1"_s, true },
        { "unchecked", "[kullanici]\nisim=AHMET\nsifre=GIZLI1\nhat\xC4\xB1rla=0\n", u""_s, u""_s,
          false },
        { "malformed", "\xFF\xFE[\0k\0", u""_s, u""_s, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row writes the file and then reopens, and open() replaces the previous row's
        // window.
        QDir().mkpath(m_home.path() + u"/Roaming/korvani"_s);
        QFile file(ayarIni());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.file);
        file.close();
        open();
        EXPECT_EQ(adi()->text(), c.adi);
        EXPECT_EQ(sifre()->text(), c.sifre);
        EXPECT_EQ(benihatirla()->isChecked(), c.checked);
    }
}

// A password remembered earlier is wiped from the file too when the box is unchecked.
TEST_F(Giris, ALoginWithTheBoxUncheckedKeepsNoPasswordAndTheNextStartShowsEmptyFields)
{
    ASSERT_TRUE(QDir().mkpath(m_home.path() + u"/Roaming/korvani"_s));
    ASSERT_TRUE(AyarDosyasiYaz(ayarIni(), { u"AHMET"_s, u"GIZLI1"_s, true }));
    open();
    benihatirla()->setChecked(false);
    // Nothing is typed; the login uses the name and password that open() filled in from the file.
    ASSERT_TRUE(login());
    ASSERT_EQ(m_window->result(), QDialog::Accepted);
    const QByteArray stored = contents(ayarIni());
    EXPECT_TRUE(stored.contains("isim=AHMET\n")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("GIZLI1")) << stored.toStdString();

    // Reopening reads the rewritten file as the next start would.
    open();
    EXPECT_TRUE(adi()->text().isEmpty());
    EXPECT_TRUE(sifre()->text().isEmpty());
    EXPECT_FALSE(benihatirla()->isChecked());
}

TEST_F(Giris, VazgecEndsTheProgramAtOnce)
{
    open();
    // Cancel ends the program at once, without any server call.
    child<QPushButton>(u"Button2"_s)->click();
    EXPECT_EQ(m_ended.endCalls(), 1);
    EXPECT_EQ(m_ended.exitCode(), 0);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_NE(m_window->result(), QDialog::Accepted);
    EXPECT_TRUE(askedIds().isEmpty());
}

// The login against the stand-in server's own handlers and demo database.
TEST(GirisDemoSunucusu, DemoAccountsPassOrStopAtTheirGates)
{
    QTemporaryDir dataDir;
    const QString database = dataDir.filePath(u"demo.db"_s);
    DemoData::Options options;
    options.stockCount = 200;
    options.customerCount = 5;
    // A small database of 200 stocks and 5 customers, served through ServerMethods' own dispatcher
    // and web handler, so the login runs against those handlers.
    DemoData::createDemoDatabase(database, options, false);
    ServerMethods methods(database);
    AppServer server(methods.dispatcher());
    server.setWebHandler(methods.webHandler());
    server.start(u"127.0.0.1"_s, 0);
    qputenv("KORVANI_SUNUCU", "127.0.0.1");
    qputenv("KORVANI_WEB", "http://127.0.0.1:" + QByteArray::number(server.port()) + "/");

    struct Case
    {
        const char *name;
        QString computerId;
        QString adi;
        bool accepted;
        QStringList messages;
        bool ended;
    };
    const Case cases[] = {
        { "dealer", u"DEMO-BAYI-1"_s, u"BAYI1"_s, true, {}, false },
        { "inactive account",
          u"DEMO-PASIF"_s,
          u"PASIF"_s,
          false,
          { u"Kullanıcı Adı ve Şifre Hatalı Lütfen Tekrar Deneyiniz !"_s },
          false },
        { "representative", u"DEMO-TEMSILCI-1"_s, u"TEMSILCI1"_s, true, {}, false },
        { "unregistered computer", u"PC-KAYITSIZ"_s, u"BAYI1"_s, false, {}, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        SigninRecord record;
        MessageRecorder messages;
        SqlConnection connection;
        // Only the port is set; the host name comes from KORVANI_SUNUCU.
        connection.Params().SetValues(u"Port"_s, QString::number(server.port()));
        TSonucBilgisi session;
        GirisOrtami ortam = record.environment(home.path(), c.computerId);
        // A representative lists its customers with an empty search and takes the first.
        record.answers.every<Tseccari>([](Tseccari &pencere) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !pencere.calisiyor(); }, 60000));
            pencere.CariListele();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !pencere.calisiyor(); }, 60000));
            EXPECT_GT(pencere.grid()->rowCount(), 0);
            EXPECT_TRUE(pencere.bilgiler()->isVisibleTo(&pencere));
            pencere.CariSec();
            return pencere.result();
        });
        Tgirisform w(nullptr, ortam);
        w.bagim = &connection;
        w.Bilgim = &session;
        w.show();
        ModalDriver driver;
        // Only the unregistered computer shows the request page, which is accepted. In other rows
        // the driver's timer keeps polling until the driver goes out of scope.
        driver.whenShown<Tformistekyeni>([](Tformistekyeni *page) { page->accept(); });
        auto *button = w.findChild<QPushButton *>(u"Button1"_s);
        QTest::keyClicks(w.findChild<QLineEdit *>(u"adi"_s), c.adi);
        // Every demo account is logged in with the same password.
        QTest::keyClicks(w.findChild<QLineEdit *>(u"sifre"_s), u"demo1234"_s);
        button->click();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return button->isEnabled() || !w.isVisible() || record.ended(); }, 60000));
        // Background steps finish before the checks and before this pass's objects are destroyed.
        EXPECT_TRUE(BackgroundTask::waitForIdle());

        EXPECT_EQ(w.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_EQ(record.ended(), c.ended);
        if (c.accepted) {
            // Each accepted demo account is expected to land on customer number 1.
            EXPECT_EQ(session.CARINO(), 1);
            EXPECT_EQ(session.BILGISAYARID(), c.computerId);
        }
    }
    // This test has no fixture TearDown, so it unsets its own variables.
    qunsetenv("KORVANI_SUNUCU");
    qunsetenv("KORVANI_WEB");
}
