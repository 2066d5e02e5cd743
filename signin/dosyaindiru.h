#pragma once

#include "signin/girisortami.h"

#include <QDialog>
#include <QUrl>

#include <memory>

class Downloader;
struct DownloadResult;
class QLabel;
class QProgressBar;
class QTimer;

// The self-update window: downloads the new setup program with a progress display into a private
// folder of its own under the local application-data folder, checks the distributor's signature
// over the file and the version, starts it in silent mode and ends the program. A setup that
// comes over plain http from another machine, is larger than any setup, or whose signature does
// not verify is deleted and never started. There is no way back: a download error or a refused
// setup ends the program too, and the next start asks the server again.
class Tdosyaindir : public QDialog
{
    Q_OBJECT

public:
    // `_y` is the version the server expects; it shows in the explanation.
    static std::unique_ptr<Tdosyaindir> Yeni(QWidget *AOwner, int _y, GirisOrtami ortam = {});
    ~Tdosyaindir() override;

    // Starts the download once per window, however often the window is activated.
    void FormActivate();
    // Progress of the download (bytes received of the content length; nothing when the length
    // is unknown).
    void NetHTTPClient1ReceiveData(qint64 AContentLength, qint64 AReadCount);
    // A failed download: the error box, then the end of the program.
    void NetHTTPClient1RequestError(const QString &AError);

    bool basladi() const { return m_basladi; }
    // The window has ended the program (or a test took note of the end in its place).
    bool bitti() const { return m_bitti; }
    QUrl downloadUrl() const { return m_url; }
    // Where the setup goes: a new private folder for each download; empty before it starts.
    QString targetPath() const { return m_path; }

    // "https://" + host + "/exe/KorvaniSetup.exe" ("http://" for this machine itself); a host
    // that already names its scheme keeps it.
    static QUrl IndirmeAdresi(const QString &host);
    // "Bilgi: %50,00  İndirilen: 1,50/3,00 Mb" in the default locale.
    static QString IlerlemeMetni(qint64 AContentLength, qint64 AReadCount);

    static constexpr int clientWidth = 543;
    static constexpr int clientHeight = 309;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Tdosyaindir(QWidget *AOwner, int _y, GirisOrtami ortam);
    void IndirBaslat();
    void showProgress();
    void downloadFinished();
    void imzaGeldi(const DownloadResult &imza);
    void reddet(const QString &neden);
    void KurulumCalistir();
    void programiBitir();

    GirisOrtami m_ortam;
    int m_surum;
    QUrl m_url;
    QString m_folder; // the local application-data folder
    QString m_path;
    bool m_basladi = false;
    bool m_bitti = false;
    std::shared_ptr<Downloader> m_download;

    QLabel *m_sLabel1 = nullptr;
    QLabel *m_bilgi = nullptr;
    QProgressBar *m_ProgressBar1 = nullptr;
    QTimer *m_progressTimer = nullptr;
};
