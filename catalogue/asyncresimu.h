#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>

class Downloader;
struct DownloadResult;

// A picture control that fetches its own picture over HTTP in the background. Setting `Url`
// starts a GET request on a worker; the answer is decoded on the UI thread by its Content-Type
// (image/png, image/bmp, image/jpeg, image/jpg) and drawn scaled with its proportions, centred.
// The control is transparent: as long as no usable picture has arrived (empty body, HTTP error,
// another content type, a body that does not decode, a transport error) whatever lies beneath
// it stays visible, and nothing is reported.
//
// Destroying the control drops a download still under way: the worker aborts the transfer at its
// next progress call and its result never reaches the control.
class TAsyncResim : public QWidget
{
    Q_OBJECT

public:
    explicit TAsyncResim(QWidget *AOwner = nullptr);
    ~TAsyncResim() override;

    QString Url() const { return FUrl; }
    // Starts a request when `url` differs from the current address and is not empty; the same
    // address again does nothing, an empty one only clears the address.
    void SetUrl(const QString &url);

    // The picture shown; null while there is none.
    const QImage &Resim() const { return m_resim; }

    // Picks the decoder for a Content-Type value and loads `body` with it; false (and the
    // picture unchanged) for another type or a body that does not decode.
    bool ResimTuruSec(const QByteArray &contentType, const QByteArray &body);

Q_SIGNALS:
    // A picture has been decoded and is shown.
    void ResimDegisti();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Geldi(const DownloadResult &download);

    QString FUrl;
    QImage m_resim;
    // The request whose answer is awaited; answers of earlier addresses are dropped.
    std::shared_ptr<Downloader> m_download;
};
