#pragma once

// libcurl's process-wide set-up, done once before the first handle whatever thread comes first.
// Every user of libcurl in the program calls it.
void initCurlOnce();
