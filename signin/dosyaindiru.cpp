#include "signin/dosyaindiru.h"

#include "common/ayarlar.h"
#include "common/mesaj.h"
#include "platform/core/setupsignature.h"
#include "platform/remote/downloader.h"
#include "platform/widgets/backgroundtask.h"
#include "platform/widgets/dialogseam.h"
#include "ui/style.h"
#include "ui/windowparts.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <climits>

using namespace Qt::StringLiterals;

namespace {

const QString kurulumDosyasi = u"KorvaniSetup.exe"_s;
// Each download gets a new folder of its own, readable by the user alone, named after this.
const QString kurulumKlasoru = u"KorvaniSetup-"_s;
constexpr int ilerlemeAraligiMs = 100;
// A setup is a few tens of megabytes; a body far larger is no setup.
constexpr qint64 enBuyukKurulum = qint64(512) * 1024 * 1024;
// The signature file is one line of base64.
constexpr qint64 enBuyukImza = 4096;

// The request as a browser sends it. The connect time-out and the silence limit are generous:
// a large setup on a slow line may take longer than a minute as long as bytes keep coming.
DownloadOptions indirmeAyarlari()
{
    DownloadOptions options;
    options.connectTimeoutMs = 60000;
    options.silenceTimeoutS = 60;
    options.maxRedirects = 10;
    options.userAgent = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 "
                        "(KHTML, like Gecko) Chrome/60.0.3112.32 Safari/537.36";
    options.headers = {
        "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,image/apng,"
        "*/*;q=0.8",
        "Accept-Language: en-US,tr-TR;q=0.8,tr;q=0.6,en;q=0.4",
    };
    options.acceptEncoding = "gzip, deflate";
    // However the download began, a redirect never leads it to plain http.
    options.redirectProtocols = "https";
    return options;
}

} // namespace

std::unique_ptr<Tdosyaindir> Tdosyaindir::Yeni(QWidget *AOwner, int _y, GirisOrtami ortam)
{
    return std::unique_ptr<Tdosyaindir>(new Tdosyaindir(AOwner, _y, std::move(ortam)));
}

Tdosyaindir::Tdosyaindir(QWidget *AOwner, int _y, GirisOrtami ortam)
    : QDialog(AOwner)
    , m_ortam(std::move(ortam))
    , m_surum(_y)
{
    setObjectName(u"dosyaindir"_s);
    setWindowTitle(u"Dosya İndir"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setFixedSize(clientWidth, clientHeight);
    QFont font = programFont();
    font.setBold(false);
    setFont(font);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_sLabel1 = new QLabel(this);
    m_sLabel1->setObjectName(u"sLabel1"_s);
    m_sLabel1->setAlignment(Qt::AlignCenter);
    m_sLabel1->setWordWrap(true);
    QFont labelFont = font;
    labelFont.setPixelSize(20);
    labelFont.setBold(true);
    m_sLabel1->setFont(labelFont);
    QPalette labelPalette = m_sLabel1->palette();
    labelPalette.setColor(QPalette::WindowText, QColor(0x0E, 0x4A, 0x7E));
    m_sLabel1->setPalette(labelPalette);
    m_sLabel1->setText(u"Korvani B2B Programının\r\nYeni versiyonu indirilecektir\r\n"
                       u"Lütfen Bekleyiniz...!\r\nVersion: "_s
                       + QString::number(_y) + u'-' + QString::number(ProgramSurumu));
    layout->addWidget(m_sLabel1, 1);

    QFrame *panel = addBottomPanel(this, layout, u"sPanel1"_s);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(12, 8, 12, 12);
    panelLayout->setSpacing(6);
    m_bilgi = new QLabel(panel);
    m_bilgi->setObjectName(u"bilgi"_s);
    panelLayout->addWidget(m_bilgi);
    m_ProgressBar1 = new QProgressBar(panel);
    m_ProgressBar1->setObjectName(u"ProgressBar1"_s);
    m_ProgressBar1->setRange(0, 100);
    m_ProgressBar1->setValue(0);
    m_ProgressBar1->setTextVisible(false);
    m_ProgressBar1->setFixedHeight(22);
    panelLayout->addWidget(m_ProgressBar1);

    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(ilerlemeAraligiMs);
    connect(m_progressTimer, &QTimer::timeout, this, &Tdosyaindir::showProgress);

    m_url = IndirmeAdresi(dagitimAyarlari().indirme);
    // YerelVeriKlasoru of the window's identity sources.
    m_folder = m_ortam.kimlik->localDataFolder();
}

Tdosyaindir::~Tdosyaindir()
{
    if (m_download)
        m_download->cancel();
}

QUrl Tdosyaindir::IndirmeAdresi(const QString &host)
{
    const QString trimmed = host.trimmed();
    QString address = trimmed;
    if (!trimmed.contains(u"://"_s)) {
        address = u"https://"_s + trimmed;
        if (yerelAdresMi(QUrl(address).host()))
            address = u"http://"_s + trimmed;
    }
    while (address.endsWith(u'/'))
        address.chop(1);
    return QUrl(address + u"/exe/"_s + kurulumDosyasi);
}

QString Tdosyaindir::IlerlemeMetni(qint64 AContentLength, qint64 AReadCount)
{
    // Two decimals in the user's locale and no thousands grouping, as "%f" formats.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto number = [&](double value) {
        return locale.toString(value, 'f', 2);
    };
    const double percent = double(AReadCount) / double(AContentLength) * 100.0;
    constexpr double mb = 1024.0 * 1024.0;
    return u"Bilgi: %"_s + number(percent) + u"  İndirilen: "_s + number(double(AReadCount) / mb)
        + u'/' + number(double(AContentLength) / mb) + u" Mb"_s;
}

void Tdosyaindir::showEvent(QShowEvent *event)
{
    centreOnScreen(this);
    QDialog::showEvent(event);
    // Activation is the window manager's business and may not come at all; the first show
    // starts the download just the same (FormActivate runs it once only).
    QTimer::singleShot(0, this, &Tdosyaindir::FormActivate);
}

void Tdosyaindir::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void Tdosyaindir::closeEvent(QCloseEvent *event)
{
    // The program ends when the download ends; going back to the old version is not offered.
    if (!m_bitti)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void Tdosyaindir::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void Tdosyaindir::FormActivate()
{
    if (m_basladi)
        return;
    m_basladi = true;
    IndirBaslat();
}

void Tdosyaindir::IndirBaslat()
{
    if (m_folder.isEmpty()) {
        NetHTTPClient1RequestError(u"Yerel uygulama verisi klasörü bulunamadı."_s);
        return;
    }
    // Over plain http anyone on the way could hand over another file; only this machine itself
    // (the demo, the tests) is reached without https.
    if (m_url.scheme() != u"https"_s && !yerelAdresMi(m_url.host())) {
        NetHTTPClient1RequestError(
            u"Kurulum programı yalnız güvenli bağlantıyla (https) indirilir: %1"_s.arg(
                m_url.toDisplayString()));
        return;
    }
    // What earlier downloads left: the setup where it used to be saved, and earlier folders.
    QDir yerel(m_folder);
    yerel.remove(kurulumDosyasi);
    for (const QString &eski : yerel.entryList({ kurulumKlasoru + u'*' }, QDir::Dirs))
        QDir(yerel.filePath(eski)).removeRecursively();
    QDir().mkpath(m_folder);
    QTemporaryDir klasor(yerel.filePath(kurulumKlasoru + u"XXXXXX"_s));
    if (!klasor.isValid()) {
        NetHTTPClient1RequestError(u"%1 içinde kurulum klasörü açılamadı: %2"_s.arg(
            QDir::toNativeSeparators(m_folder), klasor.errorString()));
        return;
    }
    klasor.setAutoRemove(false); // the setup runs from it after this program has ended
    m_path = QDir(klasor.path()).filePath(kurulumDosyasi);

    m_download = std::make_shared<Downloader>(m_url, DownloadTarget::file(m_path, enBuyukKurulum),
                                              indirmeAyarlari());
    m_progressTimer->start();
    BackgroundTask::Run(
        this, [download = m_download] { download->run(); }, [this] { downloadFinished(); });
}

void Tdosyaindir::showProgress()
{
    if (!m_download)
        return;
    const qint64 length = m_download->total();
    if (length > 0)
        NetHTTPClient1ReceiveData(length, m_download->received());
}

void Tdosyaindir::NetHTTPClient1ReceiveData(qint64 AContentLength, qint64 AReadCount)
{
    if (AContentLength <= 0)
        return;
    m_bilgi->setText(IlerlemeMetni(AContentLength, AReadCount));
    // The bar counts in ints: lengths past 2 GiB are counted in KiB.
    const int shift = AContentLength > INT_MAX ? 10 : 0;
    m_ProgressBar1->setMaximum(int(AContentLength >> shift));
    m_ProgressBar1->setValue(int(qBound<qint64>(0, AReadCount, AContentLength) >> shift));
}

void Tdosyaindir::downloadFinished()
{
    m_progressTimer->stop();
    showProgress();
    const std::shared_ptr<Downloader> download = std::move(m_download);
    if (!download->result().ok) {
        NetHTTPClient1RequestError(download->result().error);
        return;
    }
    // The signature beside the setup, then the check.
    auto imza = std::make_shared<Downloader>(
        QUrl(m_url.toString() + u".sig"_s), DownloadTarget::memory(enBuyukImza), indirmeAyarlari());
    m_download = imza;
    BackgroundTask::Run(
        this, [imza] { imza->run(); },
        [this, imza] {
            m_download.reset();
            imzaGeldi(imza->result());
        });
}

void Tdosyaindir::imzaGeldi(const DownloadResult &imza)
{
    using SetupSignature::Result;
    const Result sonuc = imza.ok
        ? SetupSignature::verify(m_ortam.guncellemeAnahtari, imza.body, m_surum, m_path)
        : Result::Unreadable;
    switch (sonuc) {
    case Result::Valid:
        KurulumCalistir();
        return;
    case Result::NoKey:
    case Result::Unsupported:
        reddet(u"Bu program indirilen güncellemeleri doğrulayamıyor; kurulum programı "
               u"çalıştırılmadı ve silindi."_s);
        return;
    case Result::Unreadable:
    case Result::Mismatch:
        reddet(u"İndirilen kurulum programının imzası doğrulanamadı; güvenliğiniz için "
               u"çalıştırılmadı ve silindi."_s);
        return;
    }
}

void Tdosyaindir::reddet(const QString &neden)
{
    QDir(QFileInfo(m_path).absolutePath()).removeRecursively();
    MesajGoster(neden + u"\r\nLütfen dağıtıcınıza başvurun."_s, mtError, buttonSet({ mbOK }), mbOK);
    programiBitir();
}

void Tdosyaindir::NetHTTPClient1RequestError(const QString &AError)
{
    if (!m_path.isEmpty())
        QDir(QFileInfo(m_path).absolutePath()).removeRecursively();
    MesajGoster(u"Hata Oluştu !\r\nHata: "_s + AError, mtError, buttonSet({ mbOK }), mbOK);
    programiBitir();
}

void Tdosyaindir::KurulumCalistir()
{
    DialogSeam::launch(m_path, KurulumuSistemleBaslat);
    programiBitir();
}

void Tdosyaindir::programiBitir()
{
    m_bitti = true;
    DialogSeam::exitNow(0);
    // Reached only where a test took note of the end in the process's place.
    done(QDialog::Rejected);
}
