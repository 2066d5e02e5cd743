#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

class GifAnimator;
class QWidget;

// The program's own pictures, drawn as one family (resources/artwork, docs/ui-platform.md).
// Pixmaps are rendered from the drawings at the size asked for and cached; call on the UI
// thread.
namespace Artwork {

// The tab image list: 15 pictures, 32 × 32. Null outside 0..14.
inline constexpr int tabIconCount = 15;
QIcon tabIcon(int index);

// Availability state icons and their legend captions, for the state codes 0..5; any other code
// has no icon (a null pixmap) and no caption.
QPixmap stateIcon(int state, QSize size = QSize(24, 24));
QString stateCaption(int state);

// Yes/no flags and "has a picture" in grid cells.
QPixmap yesIcon(QSize size = QSize(24, 24));
QPixmap noIcon(QSize size = QSize(24, 24));
QPixmap pictureIcon(QSize size = QSize(24, 24));

QPixmap searchIcon(QSize size = QSize(24, 24));
QPixmap menuButton(QSize size = QSize(48, 48));

// The logo, as large as fits into `bounds` with its proportions kept.
QPixmap logo(QSize bounds = QSize(300, 80));

// The program's icon for its windows, from 16 to 256 pixels.
QIcon programIcon();

// The loading animation (28 × 27), a resource path for GifAnimator::setGifFile.
QString loadingGif();

// Renders one drawing (a resource path) at exactly `size`; null when it cannot be read.
QPixmap render(const QString &path, QSize size);

} // namespace Artwork

// The program's loading animation, 28 × 27, named `name` and hidden: a call shows it while it runs.
GifAnimator *loadingAnimation(QWidget *parent, const QString &name);
