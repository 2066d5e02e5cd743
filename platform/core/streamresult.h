#pragma once

#include <QByteArray>

#include <optional>

class QIODevice;

// Takes a stream result whose size the server also sent as an out parameter. A size of 0 reads
// nothing. Otherwise the stream is read from its start in blocks of 1024 bytes until a read
// returns less than a block, and the bytes are accepted only when their count equals `size`
// exactly; a short, long or unreadable stream gives nothing, silently, as the callers expect
// (a missing banner or document is simply not shown).
std::optional<QByteArray> readStreamResult(QIODevice *stream, qint64 size);
