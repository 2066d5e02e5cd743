#pragma once

#include <QByteArray>

namespace DemoData {

// Outline drawn for a kind of part, so that a picture hints at what it shows.
enum class PartShape { Disc, Pad, Filter, Spring, Belt, Bulb, Box, Can };

// Pictures drawn from shapes only: text would need fonts and a GUI session, which the server
// does not have. Each function gives the same bytes for the same arguments.

// A 320 × 240 product picture, PNG or JPEG; variant changes the colours.
QByteArray partPicture(PartShape shape, int variant, bool png);

// A 600 × 400 JPEG for an announcement / opening advert.
QByteArray advertPicture(int index);

// The header banner: an animated 409 × 100 GIF.
QByteArray headerBanner();

// The strip under the header: an animated 1000 × 24 GIF.
QByteArray stripBanner();

// The footer banner: a 1000 × 60 BMP.
QByteArray footerBanner();

} // namespace DemoData
