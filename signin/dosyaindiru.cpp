#include "signin/dosyaindiru.h"

#include "common/ayarlar.h"
#include "common/mesaj.h"
#include "platform/backgroundtask.h"
#include "platform/downloader.h"
#include "platform/style.h"
#include "platform/windowparts.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <climits>

using namespace Qt::StringLiterals;

namespace {

const QString kurulumDosyasi = u"KorvaniSetup.exe"_s;
constexpr int ilerlemeAraligiMs = 100;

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
    const QString folder = m_ortam.kimlik->localDataFolder();
    if (!folder.isEmpty())
        m_path = QDir(folder).filePath(kurulumDosyasi);
}

Tdosyaindir::~Tdosyaindir()
{
    if (m_download)
        m_download->cancel();
}

QUrl Tdosyaindir::IndirmeAdresi(const QString &host)
{
    const QString trimmed = host.trimmed();
    const bool hasScheme = trimmed.contains(u"://"_s);
    QString address = hasScheme ? trimmed : u"http://"_s + trimmed;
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
    if (m_path.isEmpty()) {
        NetHTTPClient1RequestError(u"Yerel uygulama verisi klasörü bulunamadı."_s);
        return;
    }
    if (QFile::exists(m_path))
        QFile::remove(m_path);
    QDir().mkpath(QFileInfo(m_path).absolutePath());

    m_download
        = std::make_shared<Downloader>(m_url, DownloadTarget::file(m_path), indirmeAyarlari());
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
    if (download->result().ok)
        KurulumCalistir();
    else
        NetHTTPClient1RequestError(download->result().error);
}

void Tdosyaindir::NetHTTPClient1RequestError(const QString &AError)
{
    MesajGoster(u"Hata Oluştu !\r\nHata: "_s + AError, mtError, buttonSet({ mbOK }), mbOK);
    programiBitir();
}

void Tdosyaindir::KurulumCalistir()
{
    if (m_ortam.kurulumuBaslat)
        m_ortam.kurulumuBaslat(m_path);
    programiBitir();
}

void Tdosyaindir::programiBitir()
{
    m_bitti = true;
    m_ortam.sonlandir(0);
    // Reached only when the replacement for ending the process returns.
    done(QDialog::Rejected);
}
