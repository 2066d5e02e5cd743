#pragma once

#include <QString>

// libcurl's process-wide set-up, done once before the first handle whatever thread comes first.
// Every user of libcurl in the program calls it.
void initCurlOnce();

// A file of certificate authorities (PEM) trusted besides the system's, for a distributor whose
// certificates come from an authority of its own (and for the tests' authority). Empty: the
// system's authorities alone. Set once at start; every handle set up afterwards uses it.
void setExtraAuthorityFile(const QString &path);
QString extraAuthorityFile();

// What every handle that may speak TLS gets: the extra authority file when there is one. The
// peer's certificate and its host name are always checked (libcurl's defaults, never turned off).
void applyTrust(void *curlHandle);

// When `code` is a failure of the secure connection to `host`, the message for the user: what is
// wrong (an unknown authority, a certificate for another name, an expired one, an unreadable
// authority file) and whom to ask. Empty for any other code. `curlHandle` is the handle that
// failed, `detail` its error buffer. (libcurl's types stay out of this header: the settings above
// are set by code that does not see libcurl.)
QString tlsFailureMessage(void *curlHandle, int curlCode, const char *detail, const QString &host);
