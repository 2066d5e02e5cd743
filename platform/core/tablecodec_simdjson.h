#pragma once

#include "platform/core/tablecodec.h"

#include <simdjson.h>

// Decodes a table that sits inside a larger document being read on demand (a value of a remote
// call's `result` array). Same rules as decodeTable(const QByteArray &, ClientDataSet &); the
// value is consumed.
void decodeTable(simdjson::ondemand::value value, ClientDataSet &target);
