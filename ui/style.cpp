/*
 * Builds the program font and installs the named style. The sheet is read from the resources only
 * for a plain name. Style, font and sheet are applied, in that order, only when the sheet is not
 * blank and Fusion can be created; otherwise an error message is shown and false is returned.
 */
#include "ui/style.h"

#include "platform/core/message.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

using namespace Qt::StringLiterals;

QFont programFont()
{
    QFont font;
    font.setFamilies({ u"Tahoma"_s, u"Liberation Sans"_s, u"DejaVu Sans"_s });
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

bool applyStyle(QApplication &app, const QString &name)
{
    // The name becomes part of a resource path: only a plain name can be one.
    static const QRegularExpression plainName(u"^[A-Za-z0-9_-]+$"_s);
    QString sheet;
    if (plainName.match(name).hasMatch()) {
        // The name "Ostrel", for example, opens :/style/ostrel.qss.
        QFile file(u":/style/%1.qss"_s.arg(name.toLower()));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            sheet = QString::fromUtf8(file.readAll());
    }
    std::unique_ptr<QStyle> base(QStyleFactory::create(u"Fusion"_s));
    if (sheet.trimmed().isEmpty() || !base) {
        presentMessage(
            { u"\"%1\" görsel stili yüklenemedi; program varsayılan görünümle çalışacak."_s.arg(
                  name),
              mtError, buttonSet({ mbOK }), mbOK });
        return false;
    }
    QApplication::setStyle(base.release()); // the application takes the style
    QApplication::setFont(programFont());
    app.setStyleSheet(sheet);
    return true;
}
