#include "app/form1.h"
#include "common/ayarlar.h"
#include "common/identity.h"
#include "platform/core/errorlog.h"
#include "platform/widgets/application.h"
#include "platform/widgets/messagedialog.h"
#include "signin/girisformu.h"
#include "ui/artwork.h"
#include "ui/style.h"
#include "ui/websayfasi.h"

#include <QLocale>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-v") == 0)) {
        std::printf("Korvani B2B %s\n", KORVANI_VERSION);
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("Kullanım: korvani [--version | --bilgisayar-id]\n\n"
                    "Korvani B2B sipariş programı. Seçeneksiz giriş penceresini açar.\n"
                    "  -v, --version     Sürümü yazar.\n"
                    "  --bilgisayar-id   Bu bilgisayarın sunucuya kaydedilen kimliğini yazar.\n");
        return 0;
    }
    // For the demo script, which registers this computer with the stand-in server.
    if (argc == 2 && std::strcmp(argv[1], "--bilgisayar-id") == 0) {
        QTextStream(stdout) << BilgisayarIdAl() << Qt::endl;
        return 0;
    }

#ifdef Q_OS_UNIX
    // The embedded browser's sandbox refuses to run as root, and a page of the web without it
    // could reach the whole machine: as root the pages open in the system's browser instead.
    if (geteuid() == 0)
        WebSayfasi::setGomuluVarsayilan(false,
                                        u"Program yönetici (root) olarak çalıştığı için "
                                        u"sayfa burada gösterilmiyor."_s);
#endif
    SertifikaKurulusunuAyarla(dagitimAyarlari());

    Application app(argc, argv);
    QApplication::setApplicationVersion(QString::fromLatin1(KORVANI_VERSION));
    // The desktop entry's name: the window system shows its icon for the program's windows.
    QGuiApplication::setDesktopFileName(u"com.korvani.B2B"_s);
    QApplication::setWindowIcon(Artwork::programIcon());
    const std::unique_ptr<QTranslator> toolkitTexts = installToolkitTranslation();
    // A machine with no locale chosen ("C") gets Turkish number and date conventions, the
    // program's own language, rather than the bare POSIX ones.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    installDialogPresenter();
    // Message boxes speak to the dealer; what a developer needs to know goes here.
    if (const QString klasor = AyarKlasoru(); !klasor.isEmpty())
        ErrorLog::setFile(klasor + u"/hata.log"_s);
    applyStyle(app, u"Ostrel"_s);

    TForm1 form;
    setMessageMainWindow(&form);
    form.FormCreate();
    setMaximized(form);
    form.show();
    return app.exec();
}
