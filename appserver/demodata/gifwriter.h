#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace DemoData {

// Writes frames of one size as a GIF89a picture, looping for ever when there is more than one
// frame. The frames must be 8-bit indexed images sharing one colour table of at most 256
// colours (the table of the first frame is written). Qt reads GIF but cannot write it; the
// banners the client shows are animated GIFs.
QByteArray writeGif(const QList<QImage> &frames, int delayCentiseconds);

} // namespace DemoData
