#pragma once

#include <QByteArray>

class ClientDataSet;

// The wire form of a table: `{"table":[meta, ...], "<COL>":[v, ...], ...}`, one array per column
// (docs/table-codec.md gives the type mapping, the error rules and the memory layout).

// Decodes a JSON document that is one table and assigns it whole to `target` (as SetData does).
// Malformed, truncated or inconsistent input throws Error naming the column and what was wrong;
// `target` is then left exactly as it was.
void decodeTable(const QByteArray &json, ClientDataSet &target);

// Writes the columns and rows of `source` in the same form. Texts go as WideString, blobs as
// BinaryBlob. A NaN or infinite double cannot be written in JSON and throws Error; so does a day
// number outside the years 1 to 9999. An inactive dataset gives the empty table `{"table":[]}`.
QByteArray encodeTable(const ClientDataSet &source);
