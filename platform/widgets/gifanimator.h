#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

class QBuffer;
class QMovie;

// An animated GIF picture. It plays while it has a picture, is animated and is visible (a hidden
// animation costs nothing); with no picture it draws nothing. The picture is drawn at its own
// size, centred or at the top left, or stretched over the whole control.
class GifAnimator : public QWidget
{
    Q_OBJECT

public:
    explicit GifAnimator(QWidget *parent = nullptr);
    ~GifAnimator() override;

    // Loads a GIF from bytes or from a file (":/..." for a resource). Anything that is not a
    // readable GIF leaves the control empty and returns false.
    bool loadFromData(const QByteArray &bytes);
    bool setGifFile(const QString &fileName);
    void clear();

    bool isEmpty() const;
    QSize pictureSize() const;
    int frameCount() const;

    // Whether the picture runs (on by default); play and stop switch it.
    void setAnimate(bool animate);
    bool animate() const { return m_animate; }
    void play() { setAnimate(true); }
    void stop() { setAnimate(false); }
    bool isPlaying() const;

    // With auto size on, the control takes its picture's size, 0 × 0 when empty. Switching it
    // off leaves the size as it is.
    void setAutoSize(bool autoSize);
    bool autoSize() const { return m_autoSize; }

    void setStretch(bool stretch);
    bool stretch() const { return m_stretch; }
    void setCenter(bool center);
    bool center() const { return m_center; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateRunning();
    void fitToPicture();

    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QMovie> m_movie;
    bool m_animate = true;
    bool m_autoSize = false;
    bool m_stretch = false;
    bool m_center = true;
};
