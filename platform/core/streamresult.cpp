/*
 * Reads a stream from its start in 1 KiB blocks and returns the bytes only when their count equals
 * the announced size; a zero size, null stream, failed open or failed rewind gives no value.
 */
#include "platform/core/streamresult.h"

#include <QIODevice>

std::optional<QByteArray> readStreamResult(QIODevice *stream, qint64 size)
{
    if (size == 0 || !stream)
        return std::nullopt;
    if (!stream->isOpen() && !stream->open(QIODevice::ReadOnly))
        return std::nullopt;
    if (!stream->isSequential() && !stream->seek(0))
        return std::nullopt;

    constexpr qint64 blockSize = 1024;
    QByteArray data;
    char block[blockSize];
    for (;;) {
        const qint64 n = stream->read(block, blockSize);
        if (n > 0)
            data.append(block, n);
        if (n < blockSize)
            break;
    }
    if (qint64(data.size()) != size)
        return std::nullopt;
    return data;
}
