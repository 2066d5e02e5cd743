/*
 * A function-local once_flag makes concurrent first callers run curl_global_init just once.
 */
#include "platform/curlglobal.h"

#include <curl/curl.h>

#include <mutex>

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
