/*
 * Plays a GIF held in memory through a QMovie that reads from a QBuffer; the widget owns both.
 * Loading clears first and checks the data by decoding the first frame. Only then does it take the
 * buffer and movie. Every change of state (load, clear, the animate flag, show, hide) goes through
 * updateRunning, which starts, resumes or pauses the movie. Size changes go through fitToPicture.
 * Painting reads the movie's current frame, and frameChanged keeps that fresh by asking for a
 * repaint.
 */
#include "platform/widgets/gifanimator.h"

#include <QBuffer>
#include <QFile>
#include <QMovie>
#include <QPainter>

using namespace Qt::StringLiterals;

GifAnimator::GifAnimator(QWidget *parent)
    : QWidget(parent)
{
}

GifAnimator::~GifAnimator() = default;

bool GifAnimator::loadFromData(const QByteArray &bytes)
{
    clear();
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    auto movie = std::make_unique<QMovie>(buffer.get(), "gif"_ba);
    // A picture that cannot be read is no picture; the first frame proves the rest is a GIF.
    if (!movie->isValid() || !movie->jumpToFrame(0) || movie->currentPixmap().isNull()) {
        // The control is already cleared here, so with auto size on it shrinks to 0 × 0; the local
        // buffer and movie are freed on return.
        fitToPicture();
        return false;
    }
    connect(movie.get(), &QMovie::frameChanged, this, [this] { update(); });
    m_buffer = std::move(buffer);
    m_movie = std::move(movie);
    fitToPicture();
    updateRunning();
    update();
    return true;
}

bool GifAnimator::setGifFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        clear();
        return false;
    }
    return loadFromData(file.readAll());
}

void GifAnimator::clear()
{
    // The movie goes before the buffer it reads from; member destruction keeps the same order,
    // since m_movie is declared after m_buffer.
    m_movie.reset();
    m_buffer.reset();
    fitToPicture();
    update();
}

bool GifAnimator::isEmpty() const
{
    return !m_movie;
}

QSize GifAnimator::pictureSize() const
{
    return m_movie ? m_movie->currentPixmap().size() : QSize(0, 0);
}

int GifAnimator::frameCount() const
{
    return m_movie ? m_movie->frameCount() : 0;
}

void GifAnimator::setAnimate(bool animate)
{
    m_animate = animate;
    updateRunning();
}

bool GifAnimator::isPlaying() const
{
    return m_movie && m_movie->state() == QMovie::Running;
}

void GifAnimator::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    fitToPicture();
}

void GifAnimator::setStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

void GifAnimator::setCenter(bool center)
{
    m_center = center;
    update();
}

QSize GifAnimator::sizeHint() const
{
    return pictureSize();
}

void GifAnimator::paintEvent(QPaintEvent *)
{
    if (!m_movie)
        return;
    const QPixmap frame = m_movie->currentPixmap();
    QPainter painter(this);
    if (m_stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), frame);
    } else if (m_center) {
        // At its own size and centred; a picture larger than the control overhangs equally on each
        // side and is clipped.
        QRect target(QPoint(0, 0), frame.size());
        target.moveCenter(rect().center());
        painter.drawPixmap(target.topLeft(), frame);
    } else {
        painter.drawPixmap(0, 0, frame);
    }
}

void GifAnimator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateRunning();
}

void GifAnimator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    updateRunning();
}

void GifAnimator::updateRunning()
{
    if (!m_movie)
        return;
    // A single-frame picture is never started, so it keeps the first frame that loading jumped to.
    const bool run = m_animate && isVisible() && m_movie->frameCount() != 1;
    if (run && m_movie->state() == QMovie::NotRunning)
        m_movie->start();
    else if (run && m_movie->state() == QMovie::Paused)
        m_movie->setPaused(false);
    else if (!run && m_movie->state() == QMovie::Running)
        m_movie->setPaused(true);
}

void GifAnimator::fitToPicture()
{
    if (m_autoSize) {
        setFixedSize(pictureSize());
        updateGeometry();
    }
}
