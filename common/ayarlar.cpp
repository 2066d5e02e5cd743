#include "common/ayarlar.h"
#include "common/ayarlar_varsayilan.h"

#include <QByteArray>

using namespace Qt::StringLiterals;

namespace {

QString fromEnvironment(const char *name, const char *builtIn)
{
    const QString value = qEnvironmentVariable(name).trimmed();
    return value.isEmpty() ? QString::fromUtf8(builtIn) : value;
}

} // namespace

DagitimAyarlari dagitimAyarlari()
{
    DagitimAyarlari a;
    a.sunucu = fromEnvironment("KORVANI_SUNUCU", KORVANI_DEFAULT_SUNUCU);
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("KORVANI_PORT", &ok);
    if (ok && port > 0 && port <= 65535)
        a.port = port;
    a.webAdresi = fromEnvironment("KORVANI_WEB", KORVANI_DEFAULT_WEB);
    if (!a.webAdresi.endsWith(u'/'))
        a.webAdresi += u'/';
    a.indirme = fromEnvironment("KORVANI_INDIRME", KORVANI_DEFAULT_INDIRME);
    return a;
}
